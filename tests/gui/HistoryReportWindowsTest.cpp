#include "SamplePayroll.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "reports/TPageList.h"
#include "reports/ui/TFrmCustomPayRpt.h"
#include "reports/ui/TFrmIndEmpPayRpt.h"
#include "reports/ui/TFrmPriorPayDatesRpt.h"
#include "reports/ui/TFrmReconcileRpt.h"
#include "reports/ui/TFrmReports.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"
#include "support/GuiTestMain.h"
#include "support/ReportCapture.h"
#include "support/ScriptedInterface.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

// The windows of the reports over the saved pay periods, on the sample
// payroll whose processed period is saved twice: on 03/07/2025 (1) and
// 03/21/2025 (2).
class HistoryReportWindowsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<ScriptedInterface> m_ui;

    TFrmDataModule& open() {
        TFrmDataModule& dm = DataModule();
        const QString p25 = m_program->filePath(QStringLiteral("HARBOR.P25"));
        TSampleOptions o;
        o.Employees = 4;
        if (!WriteSamplePayroll(dm, p25, o) || !dm.OpenClientFile(p25))
            qFatal("cannot open the sample payroll");
        const char* payDates[] = {"03/07/2025", "03/21/2025"};
        for (int k = 1; k <= 2; ++k) {
            dm.Company.set(Co::PPPDateFrom[k], QStringLiteral("02/17/2025"));
            dm.Company.set(Co::PPPDateTo[k], QStringLiteral("03/02/2025"));
            dm.Company.set(Co::PPPPayDate[k], QString::fromLatin1(payDates[k - 1]));
        }
        dm.Company.set(Co::PPPCount, 2);
        dm.RSCompany.PostRec();
        dm.RSEmployee.RootRec();
        for (int i = 0; i < dm.RSEmployee.RecordCount(); ++i) {
            dm.RSEmployee.NextRec();
            for (int k = 1; k <= 2; ++k) {
                for (int g = 0; g < AccumField::HistoryGroups; ++g)
                    dm.Employee.set(AccumField{g}.history(k), dm.Employee.get(AccumField{g}.cur()));
                dm.Employee.set(Emp::PPPCheckNumber[k], 100 * k + i);
            }
            dm.RSEmployee.PostRec();
        }
        dm.RSEmployee.PopRec();
        return dm;
    }

private Q_SLOTS:
    void init() {
        m_program = std::make_unique<QTemporaryDir>();
        Settings().InitFolders(m_program->path());
        m_ui = std::make_unique<ScriptedInterface>();
        TFrmReports::RememberedDescription().clear();
        TFrmCustomPayRpt::RememberedName().clear();
    }
    void cleanup() {
        DataModule().CloseClientFile();
        m_ui.reset();
    }

    void registerRefusesAReversedRangeAndStaysOpen() {
        TFrmDataModule& dm = open();
        TFrmReports::RememberedDescription() = QStringLiteral("March payrolls");
        TFrmReconcileRpt w(dm);
        QCOMPARE(w.CbxPayDateFrom->count(), 2);
        QCOMPARE(w.CbxPayDateFrom->currentText(), QStringLiteral("03/07/2025 (1)"));
        QCOMPARE(w.CbxPayDateTo->currentText(), QStringLiteral("03/21/2025 (2)"));
        QCOMPARE(w.CustPayPerRpt->text(), QStringLiteral("March payrolls"));
        w.CbxPayDateFrom->setCurrentIndex(1);
        w.CbxPayDateTo->setCurrentIndex(0);
        ReportCapture reports;
        w.BtnOk->click();
        QCOMPARE(m_ui->texts(), QStringList{QStringLiteral(
                                    "The pay date from cannot be~greater than the pay date to.")});
        QVERIFY(reports.setups.isEmpty());

        w.CbxPayDateFrom->setCurrentIndex(0);
        w.CbxPayDateTo->setCurrentIndex(1);
        w.CustPayPerRpt->setText(QStringLiteral("Both March payrolls"));
        w.BtnOk->click();
        QCOMPARE(reports.setups, QStringList{QStringLiteral("Payroll Register Report Setup")});
        QCOMPARE(reports.previewed.size(), size_t(1));
        const auto& [system, list] = reports.previewed[0];
        QCOMPARE(list.Title, QStringLiteral("Payroll Reconciliation Report"));
        QVERIFY(list.Landscape());
        QVERIFY(!system.ApplyOrientation);
        QVERIFY(list.PageText(0).contains(QStringLiteral("Both March payrolls\n")));
        QCOMPARE(w.result(), 0); // still open for the next range
        w.reject();
        QCOMPARE(TFrmReports::RememberedDescription(), QStringLiteral("Both March payrolls"));
    }

    void customReportPrintsTheChosenTypeAndRemembersItsName() {
        TFrmDataModule& dm = open();
        TFrmCustomPayRpt w(dm);
        QVERIFY(w.ChkStandard->isChecked());
        w.CustPayPerRptName->setText(QStringLiteral("March in review"));
        ReportCapture reports;
        w.BtnOk->click();
        w.ChkJournal->setChecked(true);
        w.BtnOk->click();
        QCOMPARE(reports.setups,
                 (QStringList{QStringLiteral("Custom Period Payroll Report Setup"),
                              QStringLiteral("Custom Period Payroll Report Journal Setup")}));
        QCOMPARE(reports.previewed.size(), size_t(2));
        QVERIFY(!reports.previewed[0].Pages.Landscape());
        QVERIFY(reports.previewed[0].System.ApplyOrientation);
        QVERIFY(reports.previewed[0].Pages.PageText(0).contains(
            QStringLiteral("March in review\nFor the period 02/17/2025 to 03/02/2025\n")));
        QVERIFY(reports.previewed[1].Pages.Landscape());
        w.reject();
        TFrmCustomPayRpt next(dm);
        QCOMPARE(next.CustPayPerRptName->text(), QStringLiteral("March in review"));
    }

    void individualStatementsStartWithTheFirstPeriod() {
        TFrmDataModule& dm = open();
        TFrmIndEmpPayRpt w(dm);
        QCOMPARE(w.CbxEmployee->count(), 4);
        QVERIFY(w.RbStatement->isChecked());
        QVERIFY(!w.CbxPayDateFrom->isEnabled());
        QCOMPARE(w.CbxPayDateFrom->currentIndex(), 0);
        QCOMPARE(w.CbxPayDateTo->currentIndex(), 1);
        w.RbJournal->click();
        QVERIFY(w.CbxPayDateFrom->isEnabled());
        w.CbxPayDateFrom->setCurrentIndex(1);
        w.RbStatement->click();
        QCOMPARE(w.CbxPayDateFrom->currentIndex(), 0);

        w.CbxEmployee->setCurrentIndex(2);
        const int chosen = w.CbxEmployee->currentData().toInt() + 1;
        ReportCapture reports;
        w.BtnOk->click();
        QCOMPARE(reports.previewed.size(), size_t(1));
        QCOMPARE(reports.previewed[0].Pages.Title, QStringLiteral("Employee Earnings Statement"));
        // Both saved periods of the employee share the page.
        QCOMPARE(reports.previewed[0].Pages.PageText(0).count(QStringLiteral("Marital Status:")),
                 2);
        QCOMPARE(dm.RSEmployee.CurrentRecord(), chosen);
    }

    void priorWindowReprintsTheLastPeriod() {
        TFrmDataModule& dm = open();
        TFrmPriorPayDatesRpt w(dm);
        QVERIFY(w.RbStandard->isChecked());
        QCOMPARE(w.CbxPayDate->currentText(), QStringLiteral("03/21/2025 (2)"));
        ReportCapture reports;
        w.RbJournal->setChecked(true);
        w.BtnOk->click();
        QCOMPARE(reports.previewed.size(), size_t(1));
        const TPageList& list = reports.previewed[0].Pages;
        QVERIFY(list.Landscape());
        QVERIFY(list.PageText(0).contains(QStringLiteral(
            "For the Pay Period: 02/17/2025 to 03/02/2025, Pay Date: 03/21/2025\n")));
        QVERIFY(list.PageText(0).contains(QStringLiteral("\n201\n")));
    }
};

TALLYRA_GUI_TEST_MAIN(HistoryReportWindowsTest)
#include "HistoryReportWindowsTest.moc"
