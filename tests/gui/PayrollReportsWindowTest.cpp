#include "SamplePayroll.h"
#include "common/Messages.h"
#include "common/StateTable.h"
#include "common/ui/TDateEdit.h"
#include "model/TCompanyRec.h"
#include "processing/ui/ProcessingCommands.h"
#include "reports/TPageList.h"
#include "reports/ui/TFrmReports.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"
#include "support/GuiTestMain.h"
#include "support/ReportCapture.h"
#include "support/ScriptedInterface.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

// The report date/period window over the processed, unposted sample payroll
// (pay date 03/21/2025).
class PayrollReportsWindowTest : public QObject {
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
        return dm;
    }

private Q_SLOTS:
    void init() {
        m_program = std::make_unique<QTemporaryDir>();
        Settings().InitFolders(m_program->path());
        m_ui = std::make_unique<ScriptedInterface>();
        TFrmReports::RememberedDate().clear();
        TFrmReports::RememberedDescription().clear();
    }
    void cleanup() {
        SetModalRunner(nullptr);
        DataModule().CloseClientFile();
        m_ui.reset();
    }

    void currentJournalPrintsThePayDateInLandscape() {
        TFrmDataModule& dm = open();
        TFrmReports::RememberedDescription() = QStringLiteral("Remembered");
        TFrmReports w(dm, 1);
        QCOMPARE(w.ReportName->text(), QStringLiteral("Employee Payroll Journal"));
        QCOMPARE(w.ReportDate->DateText(), QStringLiteral("03/21/2025"));
        QVERIFY(!w.ReportDate->isEnabled());
        QVERIFY(!w.ReportPeriod->isEnabled());
        QCOMPARE(w.ReportPeriod->text(), QString());
        ReportCapture reports;
        w.BtnOk->click();
        QCOMPARE(reports.setups, QStringList{QStringLiteral("Employee Payroll Journal Setup")});
        QCOMPARE(reports.previewed.size(), size_t(1));
        const auto& [system, list] = reports.previewed[0];
        QCOMPARE(system.PreviewTitle, QStringLiteral("Employee Payroll Journal Preview"));
        QCOMPARE(list.Title, QStringLiteral("To Date Report"));
        QVERIFY(list.Landscape());
        QVERIFY(!system.ApplyOrientation);
        QVERIFY(list.PageText(0).contains(QStringLiteral("Pay Date: 03/21/2025")));
        // The next report starts from today's date again.
        QCOMPARE(TFrmReports::RememberedDate(), QString());
    }

    void invalidDateKeepsTheWindowOpen() {
        TFrmDataModule& dm = open();
        TFrmReports w(dm, 6);
        QCOMPARE(w.ReportDate->DateText(),
                 QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
        w.ReportDate->setText(QStringLiteral("02/30/2025"));
        ReportCapture reports;
        w.BtnOk->click();
        QCOMPARE(m_ui->texts(), QStringList{QStringLiteral("The report date is invalid")});
        QCOMPARE(int(m_ui->shown.back().style.icon), int(MsgIcon::Error));
        QVERIFY(reports.setups.isEmpty());
        QCOMPARE(w.result(), 0);

        w.ReportDate->setDateText(QStringLiteral("03/31/2025"));
        w.ReportPeriod->setText(QStringLiteral("First quarter"));
        w.BtnOk->click();
        QCOMPARE(reports.previewed.size(), size_t(1));
        const auto& [system, list] = reports.previewed[0];
        QCOMPARE(system.PreviewTitle, QStringLiteral("Year-to-Date Detailed Report Preview"));
        QVERIFY(!list.Landscape());
        QVERIFY(list.PageText(0).contains(QStringLiteral("First quarter\n")));
        QCOMPARE(TFrmReports::RememberedDate(), QStringLiteral("03/31/2025"));
        QCOMPARE(TFrmReports::RememberedDescription(), QStringLiteral("First quarter"));

        // The next window starts from what was remembered.
        TFrmReports next(dm, 4);
        QCOMPARE(next.ReportDate->DateText(), QStringLiteral("03/31/2025"));
        QCOMPARE(next.ReportPeriod->text(), QStringLiteral("First quarter"));
    }

    void stateReportAsksForTheState() {
        TFrmDataModule& dm = open();
        TFrmReports w(dm, 8);
        w.ReportDate->setDateText(QStringLiteral("03/31/2025"));
        ReportCapture reports;
        w.RunStateList = [](QWidget*) { return -1; };
        w.BtnOk->click();
        QVERIFY(reports.setups.isEmpty()); // cancelled: nothing printed
        QCOMPARE(w.result(), int(QDialog::Accepted));

        TFrmReports again(dm, 8);
        const int nj = StateIndex(QStringLiteral("NJ"));
        again.RunStateList = [nj](QWidget*) { return nj; };
        again.BtnOk->click();
        QCOMPARE(reports.setups, QStringList{QStringLiteral("State Report Setup")});
        QCOMPARE(reports.previewed.size(), size_t(1));
        const auto& [system, list] = reports.previewed[0];
        QCOMPARE(system.PreviewTitle,
                 QStringLiteral("State Unemployment & Disability Tax Preview"));
        QCOMPARE(list.Title, QStringLiteral("State Unemp & Disb Tax Report"));
        QVERIFY(list.PageText(0).contains(
            QStringLiteral("New Jersey State Unemployment and Disability Tax Report\n")));
        QVERIFY(
            list.PageText(0).contains(QStringLiteral("For the quarter ended March 31, 2025\n")));
        QCOMPARE(dm.RSState.CurrentRecord(), nj + 1);
    }

    void unpostedPayrollIsWarnedAboutBeforeTheWindow_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("warning");
        QTest::newRow("detailed report")
            << 2
            << QStringLiteral("There is currently an un-posted payroll period.~This  will  cause "
                              "the report to reflect incorrect~payroll data.");
        QTest::newRow("state report")
            << 8
            << QStringLiteral("There is currently an un-posted payroll period.~This  will  cause "
                              "the report to reflect incorrect~state wages and tax liability.");
        QTest::newRow("current journal") << 1 << QString();
        QTest::newRow("roster") << 0 << QString();
    }
    void unpostedPayrollIsWarnedAboutBeforeTheWindow() {
        QFETCH(int, kind);
        QFETCH(QString, warning);
        open();
        QStringList windows;
        SetModalRunner([&](QDialog& d) {
            windows << d.windowTitle();
            return int(QDialog::Rejected);
        });
        RunPayrollReport(kind, nullptr);
        QCOMPARE(m_ui->texts(), warning.isEmpty() ? QStringList() : QStringList{warning});
        if (!warning.isEmpty())
            QCOMPARE(int(m_ui->shown.back().style.icon), int(MsgIcon::Warning));
        QCOMPARE(windows, QStringList{QStringLiteral("Payroll Report Date/Period Description")});
    }
};

TALLYRA_GUI_TEST_MAIN(PayrollReportsWindowTest)
#include "PayrollReportsWindowTest.moc"
