#include "common/ui/TCheckBoxEdit.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TFilterEdit.h"
#include "forms/Form1094C.h"
#include "forms/Form1095C.h"
#include "forms/FormCommon.h"
#include "forms/ui/TFrm1094C.h"
#include "forms/ui/TFrm1095C.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "shell/TAppSettings.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"
#include "storage/ui/TRSNavigator.h"
#include "support/GuiTestMain.h"
#include "support/ScriptedInterface.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

// The Form 1095-C and 1094-C windows on a client file of three employees:
// Ana (age 41) offered coverage all year, Lee (age 35) whose all-year code
// was left half typed over stored months, Ben (no date of birth, age 0).
class HealthCoverageScreensTest : public QObject {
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

    void hire(int number, const char* first, const char* last, int age,
              const std::function<void(TForm1095C&)>& form) {
        if (number > 1)
            m_dm->RSEmployee.NewRec();
        TEmployeeRec& e = m_dm->Employee;
        e.set(Emp::EmployeeNum, number);
        e.set(Emp::FirstName, QString::fromLatin1(first));
        e.set(Emp::LastName, QString::fromLatin1(last));
        e.set(Emp::SocSecNum, QStringLiteral("401-23-45%1").arg(10 + number));
        TForm1095C f;
        form(f);
        f.EmployeeAge = age;
        Write1095C(f, e);
        m_dm->RSEmployee.PostRec();
    }

    TEmployeeRec stored(int record) {
        m_dm->RSEmployee.setCurrentRecord(record);
        m_dm->RSEmployee.GetRec();
        return m_dm->Employee;
    }

private Q_SLOTS:
    void init() {
        m_program = std::make_unique<QTemporaryDir>();
        Settings().InitFolders(m_program->path());
        m_dm = std::make_unique<TFrmDataModule>(Settings());
        m_ui = std::make_unique<ScriptedInterface>();
        m_dm->Company.clear();
        m_dm->Employee.clear();
        QVERIFY(m_dm->OpenClientFile(m_program->filePath(QStringLiteral("Harbor.P25"))));
        TCompanyRec& co = m_dm->Company;
        co.set(Co::Name, QStringLiteral("Harbor & Pine"));
        co.set(Co::Address, QStringLiteral("18 Mill Street"));
        co.set(Co::SuiteNum, QStringLiteral("200"));
        co.set(Co::F1094CBox18, 40);
        m_dm->RSCompany.PostRec();
        hire(1, "Ana", "Ruiz", 41, [](TForm1095C& f) {
            f.PlanStartMonth = QStringLiteral("01");
            f.Box14[0] = QStringLiteral("1A");
        });
        hire(2, "Lee", "Park", 35, [](TForm1095C& f) {
            f.PlanStartMonth = QStringLiteral("01");
            f.Box14[0] = QStringLiteral("1");
            for (int m = 1; m <= 12; ++m) {
                f.Box14[m] = QStringLiteral("1E");
                f.Box15[m] = 60;
            }
        });
        hire(3, "Ben", "Okafor", 0, [](TForm1095C&) {});
        m_dm->RSEmployee.FirstRec();
    }
    void cleanup() {
        m_dm->CloseClientFile();
        m_dm.reset();
        m_ui.reset();
    }

    void the1095COpensOnTheEmployeeAndCannotPrint() {
        TFrm1095C screen(*m_dm);
        QCOMPARE(screen.windowTitle(), Form1095CCaption);
        QCOMPARE(control<QLabel>(screen, QStringLiteral("LblNotApproved"))->text(), WorksheetMark);
        for (const char* b : {"BtnPrintOne", "BtnPrintAll", "BtnPrintInst"})
            QVERIFY(!control<QPushButton>(screen, QLatin1String(b))->isEnabled());
        QCOMPARE(control<QLineEdit>(screen, QStringLiteral("CompAddress"))->text(),
                 QStringLiteral("18 Mill Street suite 200"));
        QCOMPARE(control<QLineEdit>(screen, QStringLiteral("F1095CBoxaFN1"))->text(),
                 QStringLiteral("Ana"));
        QVERIFY(control<QLineEdit>(screen, QStringLiteral("F1095CBoxaLN1"))->isReadOnly());
        QCOMPARE(control<QLineEdit>(screen, QStringLiteral("EmployeeAge"))->text(),
                 QStringLiteral("41"));
        // The all-year code holds the months shut.
        QVERIFY(!control<TFilterEdit>(screen, QStringLiteral("F1095CBox14_5"))->isEnabled());
    }

    void navigationChecksAndStoresTheEmployee() {
        TFrm1095C screen(*m_dm);
        auto* psm = control<TFilterEdit>(screen, QStringLiteral("F1095CPSM"));
        psm->setText(QStringLiteral("13"));
        screen.Navigator()->Perform(TRSNavigator::nbNext);
        QCOMPARE(m_ui->texts(),
                 QStringList{QStringLiteral("Plan Start Month must be a 2-digit number between 00 "
                                            "and 12")});
        QCOMPARE(m_dm->RSEmployee.CurrentRecord(), 1);
        QCOMPARE(stored(1).get(Emp::F1095CPSM), QStringLiteral("01"));
        m_dm->RSEmployee.setCurrentRecord(1);
        m_dm->RSEmployee.GetRec();

        psm->setText(QStringLiteral("00"));
        screen.Navigator()->Perform(TRSNavigator::nbNext);
        QCOMPARE(m_dm->RSEmployee.CurrentRecord(), 2);
        QCOMPARE(stored(1).get(Emp::F1095CPSM), QStringLiteral("00"));
    }

    void loadingKeepsTheMonthsOfAHalfTypedAllYearCode() {
        m_dm->RSEmployee.setCurrentRecord(2);
        m_dm->RSEmployee.GetRec();
        TFrm1095C screen(*m_dm);
        auto* march = control<TFilterEdit>(screen, QStringLiteral("F1095CBox14_3"));
        QVERIFY(march->isEnabled());
        QCOMPARE(march->text(), QStringLiteral("1E"));
        QCOMPARE(control<TDollarEdit>(screen, QStringLiteral("F1095CBox15_3"))->Value(), 60.0);

        // Completing the all-year code clears and shuts the months.
        auto* all = control<TFilterEdit>(screen, QStringLiteral("F1095CBox14_0"));
        all->setFocus();
        QTest::keyClicks(all, QStringLiteral("b"));
        QCOMPARE(all->text(), QStringLiteral("1B"));
        QVERIFY(!march->isEnabled());
        QCOMPARE(march->text(), QString());
        QCOMPARE(control<TDollarEdit>(screen, QStringLiteral("F1095CBox15_3"))->Value(), 0.0);
    }

    void aZeroContributionNeedsAYes() {
        TFrm1095C screen(*m_dm);
        control<TFilterEdit>(screen, QStringLiteral("F1095CBox14_0"))
            ->setText(QStringLiteral("1B"));
        m_ui->answers = {MsgResult::No};
        screen.Navigator()->Perform(TRSNavigator::nbNext);
        QCOMPARE(m_dm->RSEmployee.CurrentRecord(), 1);
        QCOMPARE(m_ui->texts().size(), 2);
        QCOMPARE(m_ui->texts()[1],
                 QStringLiteral("Line 15 requires an amount if Code on Line 14 is 1B, 1C, 1D, 1E, "
                                "1J, 1K, 1L, 1M, 1N, 1O, 1P, 1Q, 1T, or 1U"));
        m_dm->RSEmployee.setCurrentRecord(1);
        m_ui->answers = {MsgResult::Yes};
        screen.Navigator()->Perform(TRSNavigator::nbNext);
        QCOMPARE(m_dm->RSEmployee.CurrentRecord(), 2);
        QCOMPARE(stored(1).get(Emp::F1095CBox14[0]), QStringLiteral("1B"));
    }

    void twelveMonthsOfARowBecomeColumnD() {
        TFrm1095C screen(*m_dm);
        for (int m = 1; m <= 12; ++m)
            control<TCheckBoxEdit>(screen, QStringLiteral("F1095CBoxe2_%1").arg(m))
                ->setChecked(true);
        const TForm1095C f = screen.ControlsToForm();
        QVERIFY(f.Covered[2].AllYear);
        QVERIFY(!f.Covered[2].AnyMonth());
        QVERIFY(!control<TCheckBoxEdit>(screen, QStringLiteral("F1095CBoxe2_7"))->isEnabled());
    }

    void closingStoresInvalidEntriesAsTyped() {
        m_dm->RSEmployee.setCurrentRecord(3);
        m_dm->RSEmployee.GetRec();
        {
            TFrm1095C screen(*m_dm);
            control<TFilterEdit>(screen, QStringLiteral("F1095CPSM"))->setText(QStringLiteral("7"));
            control<TFilterEdit>(screen, QStringLiteral("F1095CBoxaFN4"))
                ->setText(QStringLiteral("Ivy"));
            screen.accept();
        }
        QVERIFY(m_ui->texts().isEmpty());
        QCOMPARE(stored(3).get(Emp::F1095CPSM), QStringLiteral("7"));
        QCOMPARE(stored(3).get(Emp::F1095CBoxaFN[4]), QStringLiteral("Ivy"));
    }

    void the1094CCountsTheFormsAndStoresOnClose() {
        {
            TFrm1094C screen(*m_dm);
            QCOMPARE(screen.windowTitle(), Form1094CCaption);
            QVERIFY(!control<QPushButton>(screen, QStringLiteral("BtnPrint"))->isEnabled());
            // Ana and Lee... Lee's all-year code is half typed, but his
            // months hold codes.
            QCOMPARE(control<QLineEdit>(screen, QStringLiteral("F1094CBox18"))->text(),
                     QStringLiteral("2"));
            QVERIFY(control<TCheckBoxEdit>(screen, QStringLiteral("F1094CBox19"))->Checked());
            QCOMPARE(control<QLineEdit>(screen, QStringLiteral("CompAddress"))->text(),
                     QStringLiteral("18 Mill Street  suite 200"));
            QCOMPARE(control<TFilterEdit>(screen, QStringLiteral("F1094CBox20"))->maxLength(), 9);
            QVERIFY(!control<TFilterEdit>(screen, QStringLiteral("F1094CPIVName1"))->isEnabled());
            control<TCheckBoxEdit>(screen, QStringLiteral("F1094CBox21Y"))->setChecked(true);
            QVERIFY(control<TFilterEdit>(screen, QStringLiteral("F1094CPIVName1"))->isEnabled());
            control<TCheckBoxEdit>(screen, QStringLiteral("F1094CBox21N"))->setChecked(true);
            QVERIFY(!control<TCheckBoxEdit>(screen, QStringLiteral("F1094CBox21Y"))->Checked());
            control<TFilterEdit>(screen, QStringLiteral("F1094CBoxb4"))
                ->setText(QStringLiteral("52"));
            control<TCheckBoxEdit>(screen, QStringLiteral("F1094CBoxaY0"))->setChecked(true);
            QCOMPARE(control<TFilterEdit>(screen, QStringLiteral("F1094CBoxb4"))->text(),
                     QString());
            QVERIFY(!control<TFilterEdit>(screen, QStringLiteral("F1094CBoxb4"))->isEnabled());
            control<TFilterEdit>(screen, QStringLiteral("F1094CBoxb0"))
                ->setText(QStringLiteral("57"));
            control<TFilterEdit>(screen, QStringLiteral("F1094CBox20"))
                ->setText(QStringLiteral("123"));
            screen.accept();
        }
        m_dm->RSCompany.GetRec();
        const TCompanyRec& co = m_dm->Company;
        QCOMPARE(co.get(Co::F1094CBox18), 2);
        QVERIFY(co.get(Co::F1094CBox19));
        QVERIFY(co.get(Co::F1094CBox21N));
        QVERIFY(co.get(Co::F1094CBoxaY[0]));
        QCOMPARE(co.get(Co::F1094CBoxb[0]), 57);
        QCOMPARE(co.get(Co::F1094CBox20), 123);
    }

    void theTaxFormsMenuOpensBothScreens() {
        InstallScreens();
        QVERIFY(Screens().Has(TCommand::Form1095C));
        QVERIFY(Screens().Has(TCommand::Form1094C));
    }
};

TALLYRA_GUI_TEST_MAIN(HealthCoverageScreensTest)
#include "HealthCoverageScreensTest.moc"
