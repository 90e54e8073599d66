#include "common/StateTable.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TFilterEdit.h"
#include "forms/ui/FormPrintChoice.h"
#include "forms/ui/TFrmNJUDI.h"
#include "forms/ui/TFrmNJW3.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "reports/TFormProject.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"
#include "support/GuiTestMain.h"
#include "support/ReportCapture.h"
#include "support/ScriptedInterface.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include <memory>

// The New Jersey screens on a client file with one posted payroll in the
// first quarter: two New Jersey employees and one who works in New York.
class NJScreensTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<TFrmDataModule> m_dm;
    std::unique_ptr<ScriptedInterface> m_ui;
    const int nj = StateIndex(QStringLiteral("NJ")) + 1;

    template <class W, class S> static W* control(S& screen, const QString& name) {
        auto* w = screen.template findChild<W*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }

    void paid(int number, const char* first, const char* state, double quarter, double tax) {
        TEmployeeRec& e = m_dm->Employee;
        e.set(Emp::EmployeeNum, number);
        e.set(Emp::FirstName, QString::fromLatin1(first));
        e.set(Emp::LastName, QStringLiteral("Hale"));
        e.set(Emp::SocSecNum, QStringLiteral("123-45-678%1").arg(number));
        e.set(Emp::WorkState, QString::fromLatin1(state));
        e.set(Emp::WorkStateIndex, StateIndex(QString::fromLatin1(state)) + 1);
        for (AccumField a : {Emp::Wages, Emp::GrossWages, Emp::StateEarning, Emp::UnempEarning,
                             Emp::DisbEarnings, Emp::DICompWages})
            for (int slot : {Qtd, Ytd})
                e.set(a.slot(slot), quarter);
        e.set(Emp::StateTax.qtd(), tax);
        e.set(Emp::StateTax.ytd(), tax);
        e.set(Emp::StateTax.history(1), tax);
        e.set(Emp::BaseWeeks, 13);
        m_dm->RSEmployee.PostRec();
    }

private Q_SLOTS:
    void init() {
        m_program = std::make_unique<QTemporaryDir>();
        Settings().InitFolders(m_program->path());
        m_dm = std::make_unique<TFrmDataModule>(Settings());
        m_ui = std::make_unique<ScriptedInterface>();
        m_dm->Company.clear();
        m_dm->Employee.clear();
        QVERIFY(m_dm->OpenClientFile(m_program->filePath(QStringLiteral("Hale.P25"))));
        TCompanyRec& co = m_dm->Company;
        co.set(Co::Name, QStringLiteral("Hale & Sons"));
        co.set(Co::PayrollPosted, true);
        co.set(Co::CurrentState, nj);
        co.set(Co::CurrentQuarter, 1);
        co.set(Co::PPPCount, 1);
        co.set(Co::PPPPayDate[1], QStringLiteral("02/14/2025"));
        co.set(Co::UnempTaxRate[nj], 2.8);
        co.set(Co::DisbTaxRate[nj], 0.5);
        m_dm->RSCompany.PostRec();
        paid(1, "Bo", "NJ", 10000, 200);
        m_dm->RSEmployee.NewRec();
        paid(2, "Cy", "NJ", 5000, 100);
        m_dm->RSEmployee.NewRec();
        paid(3, "Di", "NY", 7000, 300);
        SetFormProjectFile(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/TAXFORMS.RAV"));
    }
    void cleanup() {
        SetFormProjectFile(QString());
        m_dm->CloseClientFile();
        m_dm.reset();
        m_ui.reset();
    }

    void worksheetShowsTheNewJerseyQuarterAndChecksBaseWeeks() {
        TFrmNJUDI screen(*m_dm);
        QCOMPARE(control<TDollarEdit>(screen, QStringLiteral("GITMonth2"))->Value(), 300.0);
        QCOMPARE(control<TDollarEdit>(screen, QStringLiteral("GrossWages"))->Value(), 15000.0);
        QCOMPARE(control<QLineEdit>(screen, QStringLiteral("UIRate"))->text(),
                 QStringLiteral("0.032250"));
        QVERIFY(control<QPushButton>(screen, QStringLiteral("BtnPrint"))->isEnabled());
        // Three employees: the WR-30 list does not scroll.
        QCOMPARE(control<QScrollArea>(screen, QStringLiteral("ScrWR30"))->verticalScrollBarPolicy(),
                 Qt::ScrollBarAlwaysOff);

        auto* weeks = control<TFilterEdit>(screen, QStringLiteral("BaseWeeks1"));
        weeks->setText(QStringLiteral("15"));
        Q_EMIT weeks->editingFinished();
        QCOMPARE(m_ui->texts().value(0), QStringLiteral("Base Weeks cannot exceed 14"));
        QCOMPARE(weeks->text(), QStringLiteral("14"));

        // A typed payment stays through Calculate.
        auto* payment = control<TDollarEdit>(screen, QStringLiteral("Payment"));
        payment->setValue(12.34);
        screen.BtnCalculateClick();
        QCOMPARE(payment->Value(), 12.34);
    }

    void printRefusesABlankPlanThenPrintsBothForms() {
        ReportCapture capture;
        TFrmNJUDI screen(*m_dm);
        auto* plan = control<TFilterEdit>(screen, QStringLiteral("DIPlanEmployer"));
        plan->setText(QString());
        screen.BtnPrintClick();
        QCOMPARE(m_ui->texts().value(0),
                 QStringLiteral("The Disability Plan Type line 12 must not be blank."));
        QVERIFY(capture.previewed.empty());

        plan->setText(QStringLiteral("S"));
        screen.BtnPrintClick();
        QCOMPARE(capture.previewed.size(), size_t(1));
        // The NJ-927 and one WR-30 page of the two New Jersey employees.
        QCOMPARE(capture.previewed[0].Pages.Pages.size(), size_t(2));
    }

    void noPostedPayrollInTheQuarterOpensNothing() {
        m_dm->Company.set(Co::PPPPayDate[1], QStringLiteral("12/31/2024"));
        TFrmNJUDI::Open(*m_dm, nullptr);
        QCOMPARE(m_ui->texts().value(0),
                 QStringLiteral("No payroll has been posted in this quarter: there are no Forms "
                                "NJ-927 and WR-30 to prepare."));
    }

    void njw3TotalsTheNewJerseyYearAndPrints() {
        ReportCapture capture;
        FormPrintAnswer = [](const QString&, bool) {
            return std::optional<TFormPrint>(TFormPrint{});
        };
        TFrmNJW3 screen(*m_dm);
        QCOMPARE(control<QLineEdit>(screen, QStringLiteral("TotalEmployees"))->text(),
                 QStringLiteral("2"));
        QCOMPARE(control<TDollarEdit>(screen, QStringLiteral("AmountWithheld"))->Value(), 300.0);
        screen.BtnPrintClick();
        FormPrintAnswer = nullptr;
        QCOMPARE(capture.previewed.size(), size_t(1));

        // The way into the New Jersey EFW2 file checks the submitter first.
        control<QPushButton>(screen, QStringLiteral("BtnNJEFW2"))->click();
        QCOMPARE(m_ui->texts().value(0), QStringLiteral("SSA EFW2 Submitter file not found."));

        m_dm->Company.set(Co::PayrollPosted, false);
        TFrmNJW3 unposted(*m_dm);
        QVERIFY(!control<QPushButton>(unposted, QStringLiteral("BtnPrint"))->isEnabled());
    }
};

TALLYRA_GUI_TEST_MAIN(NJScreensTest)
#include "NJScreensTest.moc"
