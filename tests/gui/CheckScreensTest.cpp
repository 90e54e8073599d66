#include "SamplePayroll.h"
#include "checks/TPrinterSettings.h"
#include "checks/ui/TFrmCheck.h"
#include "checks/ui/TFrmCheckSetup.h"
#include "checks/ui/TFrmPrinterSetup.h"
#include "common/Exceptions.h"
#include "common/ui/TDollarEdit.h"
#include "model/TCompanyRec.h"
#include "reports/TFormProject.h"
#include "reports/TPageList.h"
#include "shell/TAppSettings.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"
#include "support/GuiTestMain.h"
#include "support/ReportCapture.h"
#include "support/ScriptedInterface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

class CheckScreensTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<ScriptedInterface> m_ui;

    TFrmDataModule& open(const TSampleOptions& o) {
        TFrmDataModule& dm = DataModule();
        const QString p25 = m_program->filePath(QStringLiteral("HARBOR.P25"));
        if (!WriteSamplePayroll(dm, p25, o) || !dm.OpenClientFile(p25))
            qFatal("cannot open the sample payroll");
        return dm;
    }

private Q_SLOTS:
    void init() {
        m_program = std::make_unique<QTemporaryDir>();
        Settings().InitFolders(m_program->path());
        SetFormProjectFile(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/TAXFORMS.RAV"));
        m_ui = std::make_unique<ScriptedInterface>();
    }
    void cleanup() {
        DataModule().CloseClientFile();
        m_ui.reset();
    }

    void checkScreenShowsThePayrollAndPrintsEveryCheck() {
        TSampleOptions o;
        o.Employees = 12;
        TFrmDataModule& dm = open(o);
        TFrmCheck screen(dm);
        QCOMPARE(screen.windowTitle(), QStringLiteral("Payroll Check Printing"));
        QCOMPARE(screen.LblPayPeriod->text(),
                 QStringLiteral("Pay Period: 03/02/2025  to  03/15/2025"));
        QCOMPARE(screen.LblPayDate->text(), QStringLiteral("Pay Date:   03/21/2025"));
        QCOMPARE(screen.LblTotalChecks->text(), QStringLiteral("Total Checks: 12"));
        QCOMPARE(screen.LblCheckNumbers->text(), QStringLiteral("Check #:  1001  to  1012"));
        QVERIFY(!screen.ChkAdvice->isVisibleTo(&screen));
        QVERIFY(screen.BtnPrintAll->isEnabled() && screen.BtnPrintOne->isEnabled());
        QVERIFY(screen.BtnSetup->isEnabled());

        ReportCapture reports;
        screen.BtnPrintAll->click();
        QCOMPARE(reports.setups, QStringList{QStringLiteral("Payroll Check Setup")});
        QCOMPARE(reports.previewed.size(), size_t(1));
        const auto& [system, list] = reports.previewed[0];
        QCOMPARE(int(list.Pages.size()), 12);
        QCOMPARE(list.Title, QStringLiteral("Payroll Check Report"));
        QCOMPARE(system.PreviewTitle, QStringLiteral("Payroll Check Preview"));
        QVERIFY(system.ApplyOrientation);
    }

    void incompleteSetupKeepsPrintingDisabledUntilSetup() {
        TSampleOptions o;
        TFrmDataModule& dm = open(o);
        dm.Company.set(Co::hpCheckStub, 0);
        TFrmCheck screen(dm);
        QVERIFY(!screen.BtnPrintAll->isEnabled() && !screen.BtnPrintOne->isEnabled());
        screen.RunSetup = [&](QWidget*) { dm.Company.set(Co::hpCheckStub, 3.72); };
        screen.BtnSetup->click();
        QVERIFY(screen.BtnPrintAll->isEnabled());
    }

    void generatedChecksOfferTheDepositAdvice() {
        TSampleOptions o;
        o.Generated = true;
        o.DirectDeposit = true;
        o.Employees = 1;
        TFrmDataModule& dm = open(o);
        dm.Company.set(Co::StartChkNum, 0);
        TFrmCheck screen(dm);
        QVERIFY(screen.ChkAdvice->isVisibleTo(&screen));
        QVERIFY(screen.ChkAdvice->isChecked());
        QCOMPARE(screen.ChkAdvice->text(),
                 QStringLiteral("Print the following (above signature line):"));
        QCOMPARE(screen.LblCheckNumbers->text(), QString());
        QVERIFY(!screen.BtnSetup->isEnabled());
        QVERIFY(screen.BtnPrintAll->isEnabled());
        QVERIFY(!screen.BtnPrintOne->isEnabled()); // one employee only
        ReportCapture reports;
        screen.BtnPrintAll->click();
        screen.ChkAdvice->setChecked(false);
        screen.BtnPrintAll->click();
        QCOMPARE(reports.previewed.size(), size_t(2));
        QVERIFY(reports.previewed[0].Pages.PageText(0).contains(QStringLiteral("NOT NEGOTIABLE")));
        QVERIFY(!reports.previewed[1].Pages.PageText(0).contains(QStringLiteral("NOT NEGOTIABLE")));
    }

    void checkSetupProcessesOnlyACompleteSetup() {
        TSampleOptions o;
        TFrmDataModule& dm = open(o);
        TFrmCheckSetup setup(dm);
        QCOMPARE(setup.windowTitle(), QStringLiteral("Check Printing Setup"));
        QVERIFY(setup.BtnTest->isEnabled());
        QCOMPARE(setup.Positions().size(), size_t(7));
        // The stub is printed but its positions were cleared: refused.
        setup.Positions()[6].EdtTop->setValue(0);
        setup.BtnProcess->click();
        QCOMPARE(m_ui->texts(),
                 QStringList{QStringLiteral("Unable to process. One or more of the~required data "
                                            "entry fields is incomplete.")});
        QVERIFY(!setup.BtnTest->isEnabled());
        QCOMPARE(setup.BtnCancel->text(), QStringLiteral("&Cancel"));
        QCOMPARE(dm.Company.get(Co::hpCheckStub), 3.72);

        // Without the stub and without address positions the setup is complete.
        setup.ChkPrintStub->setChecked(false);
        setup.Positions()[1].EdtLeft->setValue(0);
        setup.Positions()[2].EdtTop->setValue(0);
        setup.Positions()[0].EdtLeft->setValue(1.125);
        setup.BtnProcess->click();
        QVERIFY(setup.BtnTest->isEnabled());
        QCOMPARE(setup.BtnCancel->text(), QStringLiteral("&Done"));
        QCOMPARE(dm.Company.get(Co::vpFullName), 1.125);
        QVERIFY(!dm.Company.get(Co::PrintStub));
        // Stored in the company file, not only in memory.
        dm.RSCompany.GetRec();
        QCOMPARE(dm.Company.get(Co::vpFullName), 1.125);
    }

    void printerSetupChecksAndStoresTheChoices() {
        TPrinterSettings stored;
        stored.Name = QStringLiteral("Check Printer");
        stored.Paper = QStringLiteral("Letter");
        stored.Copies = 0;
        stored.Duplex = 2;
        stored.SaveToRegistry();
        TFrmPrinterSetup::PaperSizes = [](const QString& printer) {
            return printer == QLatin1String("Check Printer")
                       ? QStringList{QStringLiteral("Letter"), QStringLiteral("Legal")}
                       : QStringList{QStringLiteral("A4")};
        };
        TFrmPrinterSetup screen(nullptr,
                                {QStringLiteral("Office"), QStringLiteral("Check Printer")});
        QCOMPARE(screen.windowTitle(), QStringLiteral("Printer Setup"));
        QCOMPARE(screen.CmbPrinter->currentText(), QStringLiteral("Check Printer"));
        QCOMPARE(screen.CmbPaper->currentText(), QStringLiteral("Letter"));
        QCOMPARE(screen.CmbSource->currentIndex(), -1);
        QVERIFY(screen.RbBook->isChecked() && screen.RbPortrait->isChecked());
        QCOMPARE(screen.EdtCopies->text(), QStringLiteral("1"));

        struct Refusal {
            std::function<void()> edit;
            const char* message;
        };
        const Refusal refusals[] = {
            {[] {}, "Paper source has not been selected"},
            {[&] {
                 screen.CmbSource->setCurrentIndex(0);
                 screen.EdtCopies->setText(QStringLiteral("0"));
             },
             "Copies must not be 0"},
        };
        for (const Refusal& r : refusals) {
            r.edit();
            try {
                screen.BtnOkClick();
                QFAIL("accepted");
            } catch (const EFieldException& e) {
                QCOMPARE(e.message(), QString::fromLatin1(r.message));
            }
        }
        // Choosing the first printer refills its lists with nothing chosen.
        screen.CmbPrinter->setCurrentIndex(0);
        QMetaObject::invokeMethod(screen.CmbPrinter, "activated", Q_ARG(int, 0));
        QCOMPARE(screen.CmbPaper->count(), 1);
        QCOMPARE(screen.CmbPaper->currentIndex(), -1);
        screen.CmbPaper->setCurrentIndex(0);
        screen.CmbSource->setCurrentIndex(0);
        screen.EdtCopies->setText(QStringLiteral("2"));
        screen.RbLandscape->setChecked(true);
        screen.BtnOkClick();
        TPrinterSettings saved;
        saved.LoadFromRegistry();
        QCOMPARE(saved.Name, QStringLiteral("Office"));
        QCOMPARE(saved.Paper, QStringLiteral("A4"));
        QCOMPARE(saved.Bin, QStringLiteral("Automatically Select"));
        QCOMPARE(saved.Orientation, 1);
        QCOMPARE(saved.Duplex, 2);
        QCOMPARE(saved.Copies, 2);
    }
};

TALLYRA_GUI_TEST_MAIN(CheckScreensTest)
#include "CheckScreensTest.moc"
