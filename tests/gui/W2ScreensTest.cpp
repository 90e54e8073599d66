#include "common/ui/TCheckBoxEdit.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TFilterEdit.h"
#include "forms/ui/TFrmW2.h"
#include "forms/ui/TFrmW3.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"
#include "storage/W2ReviewState.h"
#include "storage/ui/TRSNavigator.h"
#include "support/GuiTestMain.h"
#include "support/ScriptedInterface.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <memory>

// The W-2 and W-3 windows on a posted client file of three employees: two
// paid in Pennsylvania, one paid nothing.
class W2ScreensTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<TFrmDataModule> m_dm;
    std::unique_ptr<ScriptedInterface> m_ui;

    template <class W, class S> static W* control(S& screen, const QString& name) {
        auto* w = screen.template findChild<W*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }

    static void paid(TEmployeeRec& e, int number, const char* first, double gross) {
        e.set(Emp::EmployeeNum, number);
        e.set(Emp::FirstName, QString::fromLatin1(first));
        e.set(Emp::LastName, QStringLiteral("Hale"));
        e.set(Emp::WorkState, QStringLiteral("PA"));
        e.set(Emp::WorkStateIndex, 40);
        for (AccumField a : {Emp::GrossWages, Emp::FedEarnings, Emp::FICAEarnings, Emp::MedEarnings,
                             Emp::StateEarning})
            e.set(a.ytd(), gross);
        e.set(Emp::FederalTax.ytd(), gross * 0.1);
        e.set(Emp::FICATax.ytd(), gross * 0.062);
        e.set(Emp::MedicareTax.ytd(), gross * 0.0145);
    }

    void next(TFrmW2& screen) {
        QTest::mouseClick(screen.Navigator()->button(TRSNavigator::nbNext), Qt::LeftButton);
    }

private Q_SLOTS:
    void init() {
        m_program = std::make_unique<QTemporaryDir>();
        Settings().InitFolders(m_program->path());
        m_dm = std::make_unique<TFrmDataModule>(Settings());
        m_ui = std::make_unique<ScriptedInterface>();
        m_dm->Company.clear();
        m_dm->Employee.clear();
        W2ReviewState() = 2;
        QVERIFY(m_dm->OpenClientFile(m_program->filePath(QStringLiteral("Hale.P25"))));
        QCOMPARE(W2ReviewState(), 0);
        TCompanyRec& co = m_dm->Company;
        co.set(Co::Name, QStringLiteral("Hale & Sons"));
        co.set(Co::FederalID, QStringLiteral("22-1234567"));
        co.set(Co::PayrollPosted, true);
        co.set(Co::CurrentState, 40);
        co.set(Co::SignerName, QStringLiteral("Ann Hale"));
        m_dm->RSCompany.PostRec();
        paid(m_dm->Employee, 1, "Bo", 30000);
        m_dm->RSEmployee.PostRec();
        m_dm->RSEmployee.NewRec();
        paid(m_dm->Employee, 2, "Cy", 20000);
        m_dm->RSEmployee.PostRec();
        m_dm->RSEmployee.NewRec();
        paid(m_dm->Employee, 3, "Di", 0);
        m_dm->RSEmployee.PostRec();
        m_dm->RSEmployee.setCurrentRecord(1);
        m_dm->RSEmployee.GetRec();
    }
    void cleanup() {
        m_dm->CloseClientFile();
        m_dm.reset();
        m_ui.reset();
    }

    void printAllOpensOnlyOnceEveryEmployeeWasShownAndClosingThenAdvancesTheReview() {
        TFrmW2 screen(*m_dm);
        QCOMPARE(screen.windowTitle(), QStringLiteral("Form W-2 Wage and Tax Statement 2025"));
        QCOMPARE(control<QLabel>(screen, QStringLiteral("Box1"))->text(),
                 QStringLiteral("30,000.00"));
        QVERIFY(screen.PrintOneEnabled());
        QVERIFY(!screen.PrintAllEnabled());
        next(screen);
        QVERIFY(!screen.PrintAllEnabled());
        next(screen);
        QCOMPARE(m_dm->RSEmployee.CurrentRecord(), 3);
        QVERIFY(screen.PrintAllEnabled());
        screen.accept();
        QCOMPARE(W2ReviewState(), 1);

        // Closing without paging through everyone leaves the state alone.
        TFrmW2 again(*m_dm);
        again.accept();
        QCOMPARE(W2ReviewState(), 1);
    }

    void aFailedFieldCheckKeepsTheEmployeeAndSavesNothing() {
        TFrmW2 screen(*m_dm);
        auto* code = control<TFilterEdit>(screen, QStringLiteral("FW2Box12Code1"));
        code->setText(QStringLiteral("AB"));
        control<TDollarEdit>(screen, QStringLiteral("FW2Box12Amt1"))->setValue(10);
        next(screen);
        QCOMPARE(m_ui->texts().value(0), QStringLiteral("Box 12a code is invalid."));
        QCOMPARE(m_dm->RSEmployee.CurrentRecord(), 1);
        m_dm->RSEmployee.GetRec();
        QCOMPARE(m_dm->Employee.get(Emp::FW2Box12Code1), QString());
        // A close is refused too, until the code is one of the list.
        screen.accept();
        QCOMPARE(m_ui->texts().size(), 2);
        code->setText(QStringLiteral("DD"));
        screen.accept();
        m_dm->RSEmployee.GetRec();
        QCOMPARE(m_dm->Employee.get(Emp::FW2Box12Code1), QStringLiteral("DD"));
        QCOMPARE(m_dm->Employee.get(Emp::FW2Box12Amt1), 10.0);
    }

    void theSecondStateIdTakesNoMoreThanTheRecordKeeps() {
        TFrmW2 screen(*m_dm);
        auto* id = control<TFilterEdit>(screen, QStringLiteral("FW2StateID2"));
        id->setFocus();
        QTest::keyClicks(id, QStringLiteral("1234567890123"));
        QCOMPARE(id->text(), QStringLiteral("12345678901"));
    }

    void theCodeListWritesTheChosenCode() {
        TFrmW2 screen(*m_dm);
        TFrmW2::CodeListAnswer = [] { return 29; };
        screen.CodeListFor(2);
        QCOMPARE(control<TFilterEdit>(screen, QStringLiteral("FW2Box12Code3"))->text(),
                 QStringLiteral("II"));
        TFrmW2::CodeListAnswer = [] { return -1; };
        screen.CodeListFor(2);
        QCOMPARE(control<TFilterEdit>(screen, QStringLiteral("FW2Box12Code3"))->text(),
                 QStringLiteral("II"));
        TFrmW2::CodeListAnswer = nullptr;
    }

    void theW3StoresTheTotalsAndRefusesToCloseWithoutTheKinds() {
        TFrmW3 screen(*m_dm);
        QCOMPARE(control<QLabel>(screen, QStringLiteral("Boxc"))->text(), QStringLiteral("2"));
        QCOMPARE(control<QLabel>(screen, QStringLiteral("FW3Amount1"))->text(),
                 QStringLiteral("50,000.00"));
        QCOMPARE(control<QLabel>(screen, QStringLiteral("Box15"))->text(), QStringLiteral("PA"));
        m_dm->RSCompany.GetRec();
        QCOMPARE(m_dm->Company.get(Co::FW3Amount[1]), 50000.0);
        QCOMPARE(control<TFilterEdit>(screen, QStringLiteral("FW3Contact"))->text(),
                 QStringLiteral("Ann Hale"));

        screen.accept();
        QCOMPARE(m_ui->texts().value(0),
                 QStringLiteral("The Kind of Payer box has not been checked."));
        QVERIFY(screen.result() != QDialog::Accepted || W2ReviewState() == 0);
        QCOMPARE(W2ReviewState(), 0);

        auto* k941 = control<TCheckBoxEdit>(screen, QStringLiteral("FW3ChkMark1"));
        auto* k944 = control<TCheckBoxEdit>(screen, QStringLiteral("FW3ChkMark4"));
        QTest::mouseClick(k941, Qt::LeftButton);
        QTest::mouseClick(k944, Qt::LeftButton);
        QVERIFY(!k941->Checked());
        QVERIFY(k944->Checked());
        QTest::mouseClick(k944, Qt::LeftButton); // the checked one stays checked
        QVERIFY(k944->Checked());
        QTest::mouseClick(control<TCheckBoxEdit>(screen, QStringLiteral("FW3ChkMark8")),
                          Qt::LeftButton);

        auto* box13 = control<TFilterEdit>(screen, QStringLiteral("FW3Box13"));
        box13->setFocus();
        QTest::keyClick(box13, Qt::Key_T);
        QCOMPARE(box13->text(), QStringLiteral("Third-Party Sick Pay Recap"));

        screen.accept();
        QCOMPARE(W2ReviewState(), 1);
        m_dm->RSCompany.GetRec();
        QVERIFY(m_dm->Company.get(Co::FW3ChkMark[4]));
        QCOMPARE(m_dm->Company.get(Co::FW3Box13), QStringLiteral("Third-Party Sick Pay Recap"));

        // Opening and closing it again brings the review to 2.
        TFrmW3 again(*m_dm);
        again.accept();
        QCOMPARE(W2ReviewState(), 2);
    }
};

TALLYRA_GUI_TEST_MAIN(W2ScreensTest)
#include "W2ScreensTest.moc"
