#include "ProcessingClient.h"

#include "common/Exceptions.h"
#include "common/ui/TDateEdit.h"
#include "processing/AutomaticProcessing.h"
#include "processing/PayrollState.h"
#include "processing/Posting.h"
#include "processing/ui/TFrmPayPeriod.h"
#include "processing/ui/TFrmPostPayrollDlg.h"
#include "shell/ui/TScreens.h"
#include "support/GuiTestMain.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

using Command = void (*)(TFrmDataModule&, TAppSettings&, QWidget*);

// The other subsystems' commands the processing commands start, standing in
// for them: each notes that it ran and does what the test asks.
QStringList Ran;
std::function<void()> ManualEntryDoes;
std::function<void()> BackupDoes;

void RegisterStandIns() {
    const std::pair<TCommand, const char*> standIns[] = {
        {TCommand::UpdateCheck, "web update"},
        {TCommand::ManualEntry, "manual entry"},
        {TCommand::ReportStandard, "earnings statements"},
        {TCommand::ReportJournal, "journal"},
        {TCommand::ReportDepartmental, "departmental"},
        {TCommand::Checks, "checks"},
        {TCommand::Backup, "backup"}};
    for (const auto& [command, name] : standIns)
        Screens().Register(command, [command, name](QWidget*) {
            Ran << QString::fromLatin1(name);
            if (command == TCommand::ManualEntry && ManualEntryDoes)
                ManualEntryDoes();
            if (command == TCommand::Backup && BackupDoes)
                BackupDoes();
        });
}

// The pay period screen filled in and processed.
std::function<int(QDialog&)> SetUpPeriod(const char* from, const char* to, const char* payDate) {
    return [=](QDialog& d) {
        auto& s = dynamic_cast<TFrmPayPeriod&>(d);
        s.PayDateFrom->setDateText(QString::fromLatin1(from));
        s.PayDateTo->setDateText(QString::fromLatin1(to));
        s.PayDate->setDateText(QString::fromLatin1(payDate));
        s.BtnProcessClick();
        return s.result();
    };
}

std::function<int(QDialog&)> CancelPeriod() {
    return [](QDialog& d) {
        dynamic_cast<TFrmPayPeriod&>(d).BtnCancelClick();
        return d.result();
    };
}

std::function<int(QDialog&)> Answer(int result) {
    return [result](QDialog&) { return result; };
}

} // namespace

class ProcessingCommandsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProcessingClient> c;
    int ann = 0, ben = 0;

    void run(Command command) { command(*c->dm, c->settings, nullptr); }

    // Processes the active pay period without asking.
    void process() {
        c->setPeriod("01/06/2025", "01/12/2025", "01/17/2025", 1001);
        QVERIFY(ProcessAutomatic(*c->dm) > 0);
    }

private Q_SLOTS:
    void initTestCase() { RegisterStandIns(); }
    void init() {
        Ran.clear();
        ManualEntryDoes = nullptr;
        BackupDoes = nullptr;
        SetProcessingClock([] { return QDate(2025, 6, 20); });
        c = std::make_unique<ProcessingClient>();
        ann = c->hire(1, "Ann Able", Weekly, 20.0);
        ben = c->hire(2, "Ben Baker", Weekly, 25.0);
    }
    void cleanup() {
        c.reset();
        SetProcessingClock(nullptr);
    }

    void everyCommandRefusesInBrowseMode() {
        // Another opener holds the file: this data module only browses it.
        c->dm->CloseClientFile();
        TAppSettings firstSettings;
        firstSettings.InitFolders(c->program.path());
        TFrmDataModule first(firstSettings);
        QVERIFY(first.OpenClientFile(c->file));
        QVERIFY(c->dm->OpenClientFile(c->file));
        QVERIFY(c->dm->BrowseOnly());
        const QStringList before = c->ui.texts();
        for (Command command :
             {&RunPayPeriodCommand, &RunAutomaticCommand, &RunExpressCommand, &RunCancelCommand,
              &RunPostingCommand, &RunCloseMonthCommand, &RunCloseQuarterCommand}) {
            try {
                run(command);
                QFAIL("the command ran in browse mode");
            } catch (const ERecordSetException& e) {
                QCOMPARE(e.message(), QStringLiteral("Function is not executable in browse mode."));
            }
        }
        // Refused at once: nothing asked, no window, no update check.
        QCOMPARE(c->ui.texts(), before);
        QVERIFY(c->windows.isEmpty());
        QVERIFY(!c->settings.OpenRegistry()->contains(QStringLiteral("Update/LastChecked")));
        first.CloseClientFile();
    }

    void payPeriodChecksForUpdatesEveryFewDays_data() {
        QTest::addColumn<QString>("lastChecked");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("updates");
        QTest::addColumn<QString>("afterwards");
        QTest::newRow("first time only remembers today")
            << QString() << QDate(2025, 6, 20) << false << "06/20/2025";
        QTest::newRow("14 days in summer is too soon")
            << "06/06/2025" << QDate(2025, 6, 20) << false << "06/06/2025";
        QTest::newRow("15 days in summer")
            << "06/05/2025" << QDate(2025, 6, 20) << true << "06/20/2025";
        QTest::newRow("5 days at the turn of the year")
            << "01/05/2025" << QDate(2025, 1, 10) << true << "01/10/2025";
        QTest::newRow("unreadable date starts again from today")
            << "junk" << QDate(2025, 6, 20) << false << "06/20/2025";
    }
    void payPeriodChecksForUpdatesEveryFewDays() {
        QFETCH(QString, lastChecked);
        QFETCH(QDate, today);
        QFETCH(bool, updates);
        QFETCH(QString, afterwards);
        SetProcessingClock([today] { return today; });
        if (!lastChecked.isEmpty())
            c->settings.OpenRegistry()->setValue(QStringLiteral("Update/LastChecked"), lastChecked);
        c->onWindows({[](QDialog& d) {
            // The check comes before the screen.
            if (Ran.isEmpty())
                Ran << QStringLiteral("no update before the screen");
            return d.result();
        }});
        run(&RunPayPeriodCommand);
        QCOMPARE(Ran.contains(QStringLiteral("web update")), updates);
        QCOMPARE(Ran.size(), 1);
        QCOMPARE(c->windows, QStringList{QStringLiteral("Payroll Processing Setup")});
        QCOMPARE(c->settings.OpenRegistry()->value(QStringLiteral("Update/LastChecked")).toString(),
                 afterwards);
    }

    void automaticAsksThenProcesses() {
        c->setPeriod("01/06/2025", "01/12/2025", "01/17/2025", 1001);
        c->ui.answers = {MsgResult::Cancel};
        run(&RunAutomaticCommand);
        QCOMPARE(c->ui.texts(), QStringList{QString::fromLatin1(AutomaticQuestion)});
        QCOMPARE(int(c->ui.shown[0].style.icon), int(MsgIcon::Question));
        QCOMPARE(CountProcessed(*c->dm), 0);

        c->ui.answers = {MsgResult::Ok};
        run(&RunAutomaticCommand);
        QCOMPARE(c->ui.texts().size(), 2);
        QCOMPARE(CountProcessed(*c->dm), 2);
        QCOMPARE(c->employee(ben).get(Emp::CheckNumber), 1002);
        QVERIFY(!c->storedCompany().get(Co::PayrollPosted));
        QCOMPARE(c->ui.busyDepth, 0);
    }

    void automaticWarnsByNameOfEveryEmployeeWhoseCheckIsVoid() {
        // Cy works no standard hours; his tips, which gross pay leaves out,
        // are federal wages all the same, and he asked for extra withholding.
        const int cy = c->hire(3, "Cy Tipper", Weekly, 12.0, 0);
        c->employee(cy).set(Emp::Tips.cur(), 200.0);
        c->dm->Employee.set(Emp::FedAddTax, 10.0);
        c->dm->RSEmployee.PostRec();
        c->setPeriod("01/06/2025", "01/12/2025", "01/17/2025", 1001);
        c->ui.answers = {MsgResult::Ok};
        run(&RunAutomaticCommand);
        QCOMPARE(CountProcessed(*c->dm), 3);
        // 200 a week on a pre-2020 Form W-4, single, no allowances: 10 % of
        // (10,400 - 6,400) a year is 7.69 a week, withheld as 8.00, and the
        // 10.00 extra; then 12.40 social security and 2.90 Medicare.
        QCOMPARE(c->employee(cy).get(Emp::FederalTax.cur()), 18.0);
        QCOMPARE(c->employee(cy).get(Emp::NetPay.cur()), -33.3);
        QCOMPARE(c->ui.texts().last(),
                 QStringLiteral(
                     "The net pay of Cy Tipper is zero or less,~so the check will print VOID."));
        QCOMPARE(int(c->ui.shown.back().style.icon), int(MsgIcon::Warning));
    }

    void automaticWithNobodyEligibleSaysSo() {
        c->setPeriod("01/06/2025", "01/12/2025", "01/17/2025", 1001);
        c->dm->Company.set(Co::ProcessFrequency, std::uint8_t(Monthly));
        c->dm->RSCompany.PostRec();
        c->ui.answers = {MsgResult::Ok};
        run(&RunAutomaticCommand);
        QCOMPARE(c->ui.texts().last(), QString::fromLatin1(NoValidEmployees));
        QCOMPARE(int(c->ui.shown.back().style.icon), int(MsgIcon::Error));
        QVERIFY(c->storedCompany().get(Co::PayrollPosted));
    }

    void expressRunsTheWholeCycleInOrder() {
        c->onWindows(
            {SetUpPeriod("01/06/2025", "01/12/2025", "01/17/2025"), Answer(QDialog::Rejected)});
        c->ui.answers = {MsgResult::Ok};
        run(&RunExpressCommand);
        QCOMPARE(c->windows, (QStringList{QStringLiteral("Payroll Processing Setup"),
                                          QStringLiteral("Tallyra Payroll Post Current Payroll")}));
        QCOMPARE(Ran, (QStringList{"manual entry", "earnings statements", "journal", "departmental",
                                   "checks"}));
        QCOMPARE(c->ui.texts(), QStringList{QString::fromLatin1(AutomaticQuestion)});
        // The post dialog was cancelled: the payroll waits, processed.
        QCOMPARE(CountProcessed(*c->dm), 2);
        QCOMPARE(c->storedCompany().get(Co::PPPCount), 0);
    }

    void expressPostsWhenThePostDialogSaysSo() {
        c->onWindows(
            {SetUpPeriod("01/06/2025", "01/12/2025", "01/17/2025"), Answer(QDialog::Accepted)});
        c->ui.answers = {MsgResult::Ok};
        run(&RunExpressCommand);
        QCOMPARE(CountProcessed(*c->dm), 0);
        const TCompanyRec& co = c->storedCompany();
        QCOMPARE(co.get(Co::PPPCount), 1);
        QVERIFY(co.get(Co::PayrollPosted));
        QCOMPARE(co.get(Co::PayDateFrom), QStringLiteral("01/13/2025"));
    }

    void expressStops_data() {
        QTest::addColumn<bool>("cancelPeriod");
        QTest::addColumn<QStringList>("ran");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("when the pay period is cancelled") << true << QStringList{} << QStringList{};
        QTest::newRow("when manual entry leaves nobody paid")
            << false << QStringList{"manual entry"}
            << QStringList{QString::fromLatin1(AutomaticQuestion),
                           QStringLiteral("No employees have been processed.~Express Processing "
                                          "terminated.")};
    }
    void expressStops() {
        QFETCH(bool, cancelPeriod);
        QFETCH(QStringList, ran);
        QFETCH(QStringList, said);
        ManualEntryDoes = [this] { ResetPayroll(*c->dm, 1); };
        c->onWindows({cancelPeriod ? CancelPeriod()
                                   : SetUpPeriod("01/06/2025", "01/12/2025", "01/17/2025")});
        c->ui.answers = {MsgResult::Ok};
        run(&RunExpressCommand);
        QCOMPARE(Ran, ran);
        QCOMPARE(c->ui.texts(), said);
        QCOMPARE(c->windows.size(), 1);
    }

    // Express is offered on a backup copy and on the sample file, where its
    // processing and posting steps are not: it refuses before doing anything.
    void expressRefusesWhereItsStepsWould_data() {
        QTest::addColumn<bool>("backupCopy");
        QTest::newRow("a copy in the backup folder") << true;
        QTest::newRow("the sample client file") << false;
    }
    void expressRefusesWhereItsStepsWould() {
        QFETCH(bool, backupCopy);
        if (backupCopy) {
            c->dm->CloseClientFile();
            for (const char* ext : {".P25", ".C25"}) {
                const QString name = QStringLiteral("ACME") + QLatin1String(ext);
                QFile::remove(c->settings.BackupFolder + name);
                QVERIFY(
                    QFile::copy(c->settings.DataFolder + name, c->settings.BackupFolder + name));
            }
            c->file = c->settings.BackupFolder + QStringLiteral("ACME.P25");
            QVERIFY(c->dm->OpenClientFile(c->file));
        } else {
            c->settings.TemplateFileName = c->file;
        }
        c->onWindows({SetUpPeriod("01/06/2025", "01/12/2025", "01/17/2025")});
        c->ui.answers = {MsgResult::Ok, MsgResult::Ok};
        const auto bytes = [&] {
            QByteArray all;
            for (const QString& path :
                 {c->file, c->file.left(c->file.size() - 3) + QStringLiteral("C25")}) {
                QFile f(path);
                f.open(QIODevice::ReadOnly);
                all += f.readAll();
            }
            return all;
        };
        const QByteArray before = bytes();
        try {
            run(&RunExpressCommand);
            QFAIL("express ran");
        } catch (const EProcessException& e) {
            QCOMPARE(e.message(), QStringLiteral("Payrolls are not processed in the sample client "
                                                 "file or in the copies kept in the backup and "
                                                 "quarterly data folders."));
        }
        QVERIFY(c->windows.isEmpty());
        QVERIFY(Ran.isEmpty());
        QVERIFY(c->ui.texts().isEmpty());
        QCOMPARE(bytes(), before);
    }

    void cancelUndoesTheProcessedPayroll() {
        process();
        TEmployeeRec& e = c->employee(ann);
        e.set(Emp::GrossWages.ytd(), 500.0);
        c->dm->RSEmployee.PostRec();
        c->ui.answers = {MsgResult::Cancel};
        run(&RunCancelCommand);
        QCOMPARE(c->ui.texts(), QStringList{QString::fromLatin1(CancelQuestion)});
        QCOMPARE(int(c->ui.shown[0].style.defaultButton), int(MsgResult::Cancel));
        QCOMPARE(CountProcessed(*c->dm), 2);

        c->ui.answers = {MsgResult::Ok};
        run(&RunCancelCommand);
        QCOMPARE(CountProcessed(*c->dm), 0);
        QCOMPARE(c->employee(ann).get(Emp::CheckNumber), 0);
        QCOMPARE(c->employee(ann).get(Emp::RegularTime), 0.0);
        QCOMPARE(c->employee(ann).get(Emp::GrossWages.ytd()), 500.0);
        const TCompanyRec& co = c->storedCompany();
        QCOMPARE(co.get(Co::PayDate), QStringLiteral("  /  /    "));
        QCOMPARE(co.get(Co::LastCheckNum), 0);
        QVERIFY(co.get(Co::PayrollPosted));
        QCOMPARE(co.get(Co::PayDateFrom), QStringLiteral("01/06/2025"));
    }

    void postingGoesThroughItsDialog() {
        process();
        c->onWindows({Answer(QDialog::Rejected)});
        run(&RunPostingCommand);
        QCOMPARE(c->windows, QStringList{QStringLiteral("Tallyra Payroll Post Current Payroll")});
        QCOMPARE(CountProcessed(*c->dm), 2);
        QVERIFY(!QFile::exists(c->settings.BackupFolder + QStringLiteral("ACME.P25")));

        c->onWindows({Answer(QDialog::Accepted)});
        run(&RunPostingCommand);
        QCOMPARE(CountProcessed(*c->dm), 0);
        QCOMPARE(c->storedCompany().get(Co::PPPCount), 1);
        QCOMPARE(c->employee(ben).get(Emp::PPPCheckNumber[1]), 1002);
        QVERIFY(QFile::exists(c->settings.BackupFolder + QStringLiteral("ACME.P25")));
    }

    void aFailedBackupCopyPostsNothingAndSaysWhy() {
        process();
        // A file where the backup folder should be: the copy cannot be made.
        QDir(c->settings.BackupFolder).removeRecursively();
        QFile blocker(QDir::cleanPath(c->settings.BackupFolder));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        c->onWindows({Answer(QDialog::Accepted)});
        run(&RunPostingCommand);
        QCOMPARE(c->ui.texts().size(), 1);
        QVERIFY(c->ui.texts()[0].startsWith(
            QStringLiteral("The following error occured during the copy file process:~")));
        QVERIFY(c->dm->RSEmployee.Active());
        QCOMPARE(CountProcessed(*c->dm), 2);
        QCOMPARE(c->storedCompany().get(Co::PPPCount), 0);
    }

    void closeMonthAndQuarterConfirmFirst_data() {
        QTest::addColumn<bool>("quarter");
        QTest::newRow("month") << false;
        QTest::newRow("quarter") << true;
    }
    void closeMonthAndQuarterConfirmFirst() {
        QFETCH(bool, quarter);
        TEmployeeRec& e = c->employee(ann);
        for (int slot = Mtd; slot <= Ytd; ++slot)
            e.set(Emp::GrossWages.slot(slot), 900.0);
        c->dm->RSEmployee.PostRec();
        c->dm->Company.set(Co::CurrentQuarter, 2);
        c->dm->RSCompany.PostRec();
        const Command command = quarter ? &RunCloseQuarterCommand : &RunCloseMonthCommand;
        const QString question =
            QString::fromLatin1(quarter ? CloseQuarterQuestion : CloseMonthQuestion);
        const QString done =
            QString::fromLatin1(quarter ? QuarterClosedMessage : MonthClosedMessage);
        c->ui.answers = {MsgResult::Cancel};
        run(command);
        QCOMPARE(c->ui.texts(), QStringList{question});
        QCOMPARE(c->employee(ann).get(Emp::GrossWages.mtd()), 900.0);

        c->ui.answers = {MsgResult::Ok};
        run(command);
        QCOMPARE(c->ui.texts(), (QStringList{question, question, done}));
        QCOMPARE(int(c->ui.shown.back().style.icon), int(MsgIcon::None));
        QCOMPARE(c->employee(ann).get(Emp::GrossWages.mtd()), 0.0);
        QCOMPARE(c->employee(ann).get(Emp::GrossWages.qtd()), quarter ? 0.0 : 900.0);
        QCOMPARE(c->employee(ann).get(Emp::GrossWages.ytd()), 900.0);
        QCOMPARE(QFile::exists(c->settings.QuarterlyDataFolder + QStringLiteral("ACME_2Q.P25")),
                 quarter);
        QCOMPARE(QFile::exists(c->settings.QuarterlyDataFolder + QStringLiteral("ACME_2Q.C25")),
                 quarter);
    }

    void postDialogOffersABackupFirst() {
        TFrmPostPayrollDlg dialog(c->settings);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Tallyra Payroll Post Current Payroll"));
        QStringList shown;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            if (!label->text().isEmpty())
                shown << label->text();
        QCOMPARE(shown, TFrmPostPayrollDlg::TextLines());
        QCOMPARE(shown.size(), 11);
        QCOMPARE(shown.first(), QStringLiteral("POST THE CURRENT PAYROLL?"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.BtnBackup));

        // A backup that fails leaves the focus where it was.
        QTest::mouseClick(dialog.BtnBackup, Qt::LeftButton);
        QCOMPARE(Ran, QStringList{"backup"});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.BtnBackup));

        BackupDoes = [this] { c->settings.BackupDone = true; };
        QTest::mouseClick(dialog.BtnBackup, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.BtnPost));
        QVERIFY(dialog.isVisible());
        QTest::keyClick(dialog.BtnPost, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
};

TALLYRA_GUI_TEST_MAIN(ProcessingCommandsTest)
#include "ProcessingCommandsTest.moc"
