#include "PayrollFixture.h"

#include "common/Exceptions.h"
#include "processing/AutomaticProcessing.h"
#include "processing/ClientFileRewrite.h"
#include "processing/PayrollState.h"
#include "processing/Posting.h"
#include "processing/PriorPeriods.h"

#include "support/FaultyDisk.h"

#include <QFileInfo>

namespace {

// The federal deposit liability of the processed payroll, read back from the
// employees the way the Schedule B day must add it up.
double DepositLiability(TFrmDataModule& dm) {
    double sum = 0;
    dm.RSEmployee.RootRec();
    for (int n = dm.RSEmployee.RecordCount(); n > 0; --n) {
        dm.RSEmployee.NextRec();
        const TEmployeeRec& e = dm.Employee;
        sum += e.get(Emp::FICATax.cur()) + e.get(Emp::FICALib.cur()) +
               e.get(Emp::MedicareTax.cur()) + e.get(Emp::MedicareLib.cur()) +
               e.get(Emp::FederalTax.cur());
    }
    dm.RSEmployee.PopRec();
    return sum;
}

double Sum(TFrmDataModule& dm, F64Field field) {
    double sum = 0;
    dm.RSEmployee.RootRec();
    for (int n = dm.RSEmployee.RecordCount(); n > 0; --n) {
        dm.RSEmployee.NextRec();
        sum += dm.Employee.get(field);
    }
    dm.RSEmployee.PopRec();
    return sum;
}

class PayrollScenario : public PayrollFixture {
protected:
    void SetUp() override {
        PayrollFixture::SetUp();
        weekly = hire(1, "Ann Able", Weekly, 20.0, 40);
        biweekly = hire(2, "Ben Baker", Biweekly, 25.0, 40, "NJ");
        dm.Employee.set(Emp::Plan401kPct, 5.0);
        dm.RSEmployee.PostRec();
        monthly = hire(3, "Cal Cole", Monthly, 30.0, 40);
        late = hire(4, "Dee Dunn", Weekly, 18.0, 40);
        dm.Employee.set(Emp::DateHired, QStringLiteral("02/01/2025"));
        dm.RSEmployee.PostRec();
    }
    int weekly = 0, biweekly = 0, monthly = 0, late = 0;
};

TEST_F(PayrollScenario, AutomaticProcessingPaysTheEligibleAndNumbersTheirChecks) {
    setPeriod("01/06/2025", "01/12/2025", "01/17/2025", 1001);
    employee(late).set(Emp::CheckNumber, 77);
    dm.RSEmployee.PostRec();
    employee(monthly).set(Emp::RegularTime, 30.0);
    dm.RSEmployee.PostRec();
    dm.RSEmployee.setCurrentRecord(biweekly);
    dm.RSEmployee.GetRec();

    EXPECT_EQ(ProcessAutomatic(dm), 3);
    EXPECT_EQ(dm.RSEmployee.CurrentRecord(), biweekly);
    EXPECT_EQ(dm.Company.get(Co::LastCheckNum), 1003);
    EXPECT_FALSE(dm.Company.get(Co::PayrollPosted));

    EXPECT_EQ(employee(weekly).get(Emp::CheckNumber), 1001);
    EXPECT_EQ(dm.Employee.get(Emp::RegularTime), 40.0);
    EXPECT_EQ(dm.Employee.get(Emp::Wages.cur()), 800.0);
    EXPECT_CENTS(dm.Employee.get(Emp::FICATax.cur()), 49.60);
    EXPECT_CENTS(dm.Employee.get(Emp::MedicareTax.cur()), 11.60);
    EXPECT_EQ(employee(biweekly).get(Emp::CheckNumber), 1002);
    EXPECT_EQ(dm.Employee.get(Emp::Wages.cur()), 2000.0);
    EXPECT_CENTS(dm.Employee.get(Emp::Plan401k.cur()), 100.0);
    // Time already entered stays.
    EXPECT_EQ(employee(monthly).get(Emp::RegularTime), 30.0);
    EXPECT_EQ(dm.Employee.get(Emp::Wages.cur()), 900.0);
    EXPECT_EQ(employee(late).get(Emp::CheckNumber), 77);
    EXPECT_EQ(dm.Employee.get(Emp::GrossWages.cur()), 0.0);
    EXPECT_EQ(CountProcessed(dm), 3);
}

TEST_F(PayrollScenario, NoEligibleEmployeeChangesOnlyTheLastCheckNumber) {
    setPeriod("01/06/2025", "01/12/2025", "01/17/2025", 500, Semimonthly);
    const QByteArray employees = TempFolder::read(clientFile());
    EXPECT_EQ(ProcessAutomatic(dm), 0);
    EXPECT_EQ(dm.Company.get(Co::LastCheckNum), 499);
    EXPECT_TRUE(dm.Company.get(Co::PayrollPosted));
    EXPECT_EQ(TempFolder::read(clientFile()), employees);
}

// Employees processed by an earlier run keep their checks when a second run
// finds nobody to pay, so the last check number must keep counting them.
TEST_F(PayrollScenario, ReprocessingWithNobodyEligibleKeepsTheEarlierChecksCounted) {
    setPeriod("01/06/2025", "01/12/2025", "01/17/2025", 500);
    const int paid = ProcessAutomatic(dm);
    ASSERT_GT(paid, 0);
    ASSERT_EQ(dm.Company.get(Co::LastCheckNum), 499 + paid);
    setPeriod("01/06/2025", "01/12/2025", "01/17/2025", 500, Semimonthly);
    EXPECT_EQ(ProcessAutomatic(dm), 0);
    EXPECT_EQ(dm.Company.get(Co::LastCheckNum), 499 + paid);
}

TEST_F(PayrollScenario, CancelClearsTheCurrentPeriodOnly) {
    setPeriod("01/06/2025", "01/12/2025", "01/17/2025", 1001);
    employee(weekly).set(Emp::GrossWages.ytd(), 123.0);
    dm.RSEmployee.PostRec();
    ProcessAutomatic(dm);
    CancelPayroll(dm);
    for (int n : {weekly, biweekly, monthly}) {
        const TEmployeeRec& e = employee(n);
        for (int g = 0; g < AccumField::Groups; ++g)
            EXPECT_EQ(e.get(AccumField{g}.cur()), 0.0) << n << " group " << g;
        EXPECT_EQ(e.get(Emp::RegularTime), 0.0);
        EXPECT_EQ(e.get(Emp::CheckNumber), 0);
    }
    EXPECT_EQ(employee(weekly).get(Emp::GrossWages.ytd()), 123.0);
    EXPECT_EQ(dm.Company.get(Co::PayDate), BlankPayDate);
    EXPECT_EQ(dm.Company.get(Co::LastCheckNum), 0);
    EXPECT_TRUE(dm.Company.get(Co::PayrollPosted));
    EXPECT_EQ(dm.Company.get(Co::PayDateFrom), QStringLiteral("01/06/2025"));
}

// A quarter of payrolls through the core routines, checked after each step.
TEST_F(PayrollScenario, QuarterOfPayrolls) {
    // 1. January 17: everyone but the late hire.
    setPeriod("01/06/2025", "01/12/2025", "01/17/2025", 1001);
    ProcessAutomatic(dm);
    const double liability1 = DepositLiability(dm);
    const double futa1 = Sum(dm, Emp::FUTALib.cur());
    const double stateTax1 = Sum(dm, Emp::StateTax.cur());
    const TEmployeeRec paid = employee(biweekly);
    TPostSummary s;
    ASSERT_TRUE(PostPayroll(dm, settings, nullptr, &s));
    EXPECT_EQ(s.HistorySlot, 1);
    EXPECT_EQ(s.EmployeesPaid, 3);
    EXPECT_EQ(s.NJEmployeesPaid, 1);

    TCompanyRec& co = dm.Company;
    EXPECT_EQ(co.get(Co::PPPCount), 1);
    EXPECT_EQ(co.get(Co::PPPPayDate[1]), QStringLiteral("01/17/2025"));
    EXPECT_EQ(co.get(Co::PPPDateFrom[1]), QStringLiteral("01/06/2025"));
    EXPECT_CENTS(co.get(Co::TaxLibDay(1, 17)), liability1);
    EXPECT_CENTS(co.get(Co::TaxLibMonth1), liability1);
    EXPECT_CENTS(co.get(Co::TaxLibQtr), liability1);
    EXPECT_CENTS(co.get(Co::F940Amount[14]), futa1);
    EXPECT_CENTS(co.get(Co::F940Amount[18]), futa1);
    EXPECT_CENTS(co.get(Co::StateTaxMonth1), stateTax1);
    EXPECT_EQ(co.get(Co::CurrentQuarter), 1);
    EXPECT_EQ(co.get(Co::QuarterEndDate), QStringLiteral("03/31/2025"));
    EXPECT_EQ(co.get(Co::CurrentMonth), 1);
    EXPECT_EQ(co.get(Co::EmpsPaidMonth1), 3);
    EXPECT_EQ(co.get(Co::NJEmpsPaidMonth1), 1);
    EXPECT_EQ(co.get(Co::PayDate), BlankPayDate);
    EXPECT_EQ(co.get(Co::PayDateFrom), QStringLiteral("01/13/2025"));
    EXPECT_EQ(co.get(Co::PayDateTo), QStringLiteral("01/19/2025"));
    EXPECT_EQ(co.get(Co::StartChkNum), 1004);
    EXPECT_TRUE(co.get(Co::PayrollPosted));
    // The file agrees with the working record.
    dm.RSCompany.GetRec();
    EXPECT_EQ(co.get(Co::StartChkNum), 1004);

    const TEmployeeRec& ben = employee(biweekly);
    EXPECT_EQ(ben.get(Emp::PPPCheckNumber[1]), 1002);
    EXPECT_EQ(ben.get(Emp::Wages.history(1)), 2000.0);
    EXPECT_EQ(ben.get(Emp::NetPay.history(1)), paid.get(Emp::NetPay.cur()));
    EXPECT_EQ(ben.get(Emp::HoursPaid.history(1)), 80.0);
    for (int slot : {Mtd, Qtd, Ytd}) {
        EXPECT_EQ(ben.get(Emp::GrossWages.slot(slot)), paid.get(Emp::GrossWages.cur()));
        EXPECT_EQ(ben.get(Emp::HoursPaid.slot(slot)), 80.0);
    }
    EXPECT_EQ(ben.get(Emp::GrossWages.cur()), 0.0);
    EXPECT_EQ(ben.get(Emp::RegularTime), 0.0);
    EXPECT_EQ(ben.get(Emp::CheckNumber), 0);
    EXPECT_EQ(ben.get(Emp::FW2Box12Code1), QStringLiteral("D"));
    EXPECT_CENTS(ben.get(Emp::FW2Box12Amt1), 100.0);
    EXPECT_TRUE(ben.get(Emp::FW2Box13Chk2));
    EXPECT_EQ(employee(late).get(Emp::PPPCheckNumber[1]), 0);
    EXPECT_EQ(CountProcessed(dm), 0);
    ASSERT_EQ(ui.texts().size(), 0); // the 17th is no month end

    // 2. January 31, weekly only: the late hire is still not eligible.
    setPeriod("01/20/2025", "01/26/2025", "01/31/2025", 1004, Weekly);
    EXPECT_EQ(ProcessAutomatic(dm), 1);
    const double liability2 = DepositLiability(dm);
    ASSERT_TRUE(PostPayroll(dm, settings, nullptr, &s));
    EXPECT_EQ(s.HistorySlot, 2);
    EXPECT_EQ(s.EmployeesPaid, 1);
    EXPECT_CENTS(co.get(Co::TaxLibDay(1, 31)), liability2);
    EXPECT_CENTS(co.get(Co::TaxLibMonth1), liability1 + liability2);
    EXPECT_EQ(co.get(Co::EmpsPaidMonth1), 3); // a smaller payroll never lowers it
    EXPECT_EQ(co.get(Co::StartChkNum), 1005);
    EXPECT_EQ(employee(weekly).get(Emp::GrossWages.mtd()), 1600.0);
    EXPECT_EQ(employee(biweekly).get(Emp::Wages.history(2)), 0.0);
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("\"Close Month\"")));

    // 3. Month close: month-to-date gone, the rest stays.
    CloseMonth(dm);
    EXPECT_EQ(employee(weekly).get(Emp::GrossWages.mtd()), 0.0);
    EXPECT_EQ(dm.Employee.get(Emp::GrossWages.qtd()), 1600.0);
    EXPECT_EQ(dm.Employee.get(Emp::GrossWages.ytd()), 1600.0);
    EXPECT_EQ(co.get(Co::CurrentMonth), 1);

    // 4. February 14: everyone, the late hire now too.
    setPeriod("02/03/2025", "02/09/2025", "02/14/2025", 1005);
    EXPECT_EQ(ProcessAutomatic(dm), 4);
    const double liability3 = DepositLiability(dm);
    ASSERT_TRUE(PostPayroll(dm, settings, nullptr, &s));
    EXPECT_EQ(s.HistorySlot, 3);
    EXPECT_CENTS(co.get(Co::TaxLibDay(2, 14)), liability3);
    EXPECT_CENTS(co.get(Co::TaxLibQtr), liability1 + liability2 + liability3);
    EXPECT_EQ(co.get(Co::EmpsPaidMonth2), 4);
    EXPECT_EQ(co.get(Co::CurrentMonth), 2);
    EXPECT_EQ(employee(late).get(Emp::PPPCheckNumber[3]), 1008);
    const double futaYear = co.get(Co::F940Amount[18]);

    // The summary of a saved period adds every employee's slot.
    const TPeriodSums feb = SumAllEmployees(dm, 3);
    EXPECT_EQ(feb.Earnings[0], 800.0 + 2000.0 + 5200.0 + 720.0);

    // 5. Quarter close: copies first, then month and quarter totals and the
    // quarter's return data go; year-to-date, history and FUTA stay.
    CloseQuarter(dm, settings);
    EXPECT_TRUE(QFileInfo::exists(settings.QuarterlyDataFolder + QStringLiteral("ACME_1Q.C25")));
    EXPECT_TRUE(QFileInfo::exists(settings.QuarterlyDataFolder + QStringLiteral("ACME_1Q.P25")));
    const TEmployeeRec& ann = employee(weekly);
    for (int g = 0; g < AccumField::Groups; ++g) {
        EXPECT_EQ(ann.get(AccumField{g}.mtd()), 0.0);
        EXPECT_EQ(ann.get(AccumField{g}.qtd()), 0.0);
    }
    EXPECT_EQ(ann.get(Emp::GrossWages.ytd()), 2400.0);
    EXPECT_EQ(ann.get(Emp::BaseWeeks), 0);
    EXPECT_EQ(co.get(Co::CurrentQuarter), 0);
    EXPECT_EQ(co.get(Co::TaxLibQtr), 0.0);
    EXPECT_EQ(co.get(Co::TaxLibDay(1, 17)), 0.0);
    EXPECT_EQ(co.get(Co::EmpsPaidMonth2), 0);
    EXPECT_EQ(co.get(Co::QuarterEndDate), QString());
    EXPECT_EQ(co.get(Co::F940Amount[18]), futaYear);
    EXPECT_EQ(co.get(Co::PPPCount), 3);
}

TEST_F(PayrollScenario, BaseWeeksCountWeeksPaidAtLeastTheStatesQualifyingWage) {
    dm.RSState.setCurrentRecord(StateNumber("PA"));
    dm.RSState.GetRec();
    dm.State.set(St::BaseWages, 250.0);
    TCompanyRec co = dm.Company;
    co.set(Co::PayDate, QStringLiteral("01/17/2025"));
    co.set(Co::IncludeTips, true);
    struct Case {
        int frequency;
        double gross;
        int weeks;
    } cases[] = {{Weekly, 400, 1},
                 {Monthly, 1200, 4},
                 {Monthly, 900, 0},
                 {Biweekly, 500, 2},
                 {Semimonthly, 499.98, 0}};
    for (const Case& c : cases) {
        std::vector<TEmployeeRec> one(1);
        one[0].set(Emp::Frequency, std::uint8_t(c.frequency));
        one[0].set(Emp::GrossWages.cur(), c.gross);
        one[0].set(Emp::Wages.cur(), c.gross);
        TCompanyRec copy = co;
        PostInMemory(copy, one, dm.State, true);
        EXPECT_EQ(one[0].get(Emp::BaseWeeks), c.weeks) << c.frequency << " " << c.gross;
    }
}

TEST_F(PayrollScenario, AFullPayHistoryAsksAndThenKeepsItsSlots) {
    dm.Company.set(Co::PPPCount, 65);
    dm.Company.set(Co::PPPPayDate[65], QStringLiteral("12/26/2025"));
    dm.RSCompany.PostRec();
    setPeriod("01/06/2025", "01/12/2025", "01/17/2025");
    ProcessAutomatic(dm);
    const QByteArray before = clientBytes();

    ui.answers = {MsgResult::Cancel};
    EXPECT_FALSE(PostPayroll(dm, settings));
    EXPECT_EQ(clientBytes(), before);
    EXPECT_TRUE(QFileInfo::exists(settings.BackupFolder + QStringLiteral("ACME.P25")));

    ui.answers = {MsgResult::Ok};
    TPostSummary s;
    EXPECT_TRUE(PostPayroll(dm, settings, nullptr, &s));
    EXPECT_EQ(s.HistorySlot, 0);
    EXPECT_EQ(dm.Company.get(Co::PPPCount), 65);
    EXPECT_EQ(dm.Company.get(Co::PPPPayDate[65]), QStringLiteral("12/26/2025"));
    EXPECT_EQ(employee(weekly).get(Emp::Wages.history(65)), 0.0);
    EXPECT_EQ(dm.Employee.get(Emp::Wages.ytd()), 800.0);
}

// A disk that fails part-way leaves the payroll unposted, byte for byte, and
// says so; the backup copy was complete before anything changed.
TEST_F(PayrollScenario, AFailedWriteLeavesTheUnpostedPayroll) {
    setPeriod("01/06/2025", "01/12/2025", "01/17/2025", 1001);
    ProcessAutomatic(dm);
    dm.RSEmployee.setCurrentRecord(monthly);
    dm.RSEmployee.GetRec();
    const QByteArray before = clientBytes();
    const int records = dm.RSEmployee.RecordCount();

    for (int failAt : {1, 2, records, records + 1}) {
        SCOPED_TRACE(failAt);
        const TPostingFault fault = [failAt](int written) {
            if (written == failAt)
                throw ERecordSetException(QStringLiteral("No space left on device"));
        };
        try {
            PostPayroll(dm, settings, fault);
            ADD_FAILURE() << "posting went through";
        } catch (const EProcessException& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("No space left on device")));
            EXPECT_TRUE(e.message().contains(QStringLiteral("Nothing has been posted")));
        }
        EXPECT_EQ(clientBytes(), before);
        EXPECT_EQ(TempFolder::read(settings.BackupFolder + QStringLiteral("ACME.P25")),
                  TempFolder::read(clientFile()));
        EXPECT_EQ(dm.RSEmployee.CurrentRecord(), monthly);
        EXPECT_EQ(dm.Employee.get(Emp::EmployeeNum), 3);
        EXPECT_FALSE(dm.Company.get(Co::PayrollPosted));
    }
    // The same payroll then posts.
    EXPECT_TRUE(PostPayroll(dm, settings));
    EXPECT_EQ(dm.Company.get(Co::PPPCount), 1);
}

TEST_F(PayrollScenario, APostingThatCannotBePutBackSaysWhereTheBackupIs) {
    setPeriod("01/06/2025", "01/12/2025", "01/17/2025");
    ProcessAutomatic(dm);
    // The disk fills up after two employees and stays full.
    try {
        FaultyDisk disk(QStringLiteral(".P25"), 2);
        PostPayroll(dm, settings);
        ADD_FAILURE() << "posting went through";
    } catch (const EProcessException& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("put back the copy made before posting")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(settings.BackupFolder)));
    }
    // The copy made before posting is still whole and holds the unposted payroll.
    dm.CloseClientFile();
    for (const char* name : {"ACME.P25", "ACME.C25"}) {
        QFile::remove(data.file(QLatin1String(name)));
        ASSERT_TRUE(QFile::copy(settings.BackupFolder + QLatin1String(name),
                                data.file(QLatin1String(name))));
    }
    ASSERT_TRUE(dm.OpenClientFile(clientFile()));
    EXPECT_EQ(employee(weekly).get(Emp::Wages.cur()), 800.0);
    EXPECT_EQ(dm.Employee.get(Emp::Wages.ytd()), 0.0);
}

TEST_F(PayrollScenario, PostingWritesTheDirectDepositFileFromTheProcessedPay) {
    dm.Company.set(Co::DirDeposit, true);
    dm.Company.set(Co::AccountID, QStringLiteral("ACM"));
    TEmployeeRec& ben = employee(biweekly);
    ben.set(Emp::DirDeposit, true);
    ben.set(Emp::BankAcctNum, QStringLiteral("12345678901234567"));
    ben.set(Emp::BankRouting, QStringLiteral("021000021"));
    ben.set(Emp::AccountType, QStringLiteral("Checking"));
    dm.RSEmployee.PostRec();
    setPeriod("01/06/2025", "01/12/2025", "01/17/2025");
    ProcessAutomatic(dm);
    const QString net = QString::number(employee(biweekly).get(Emp::NetPay.cur()), 'f', 2);
    ASSERT_TRUE(PostPayroll(dm, settings));
    const QByteArray file = TempFolder::read(data.file(QStringLiteral("ACME.txt")));
    EXPECT_TRUE(file.startsWith("ACM,Ben Baker"));
    EXPECT_TRUE(file.contains("," + net.toLatin1() + ",")) << file.toStdString();
    EXPECT_EQ(file.count("\r\n"), 1);
}

TEST_F(PayrollScenario, AFailedBackupCopyStopsBeforeAnythingChanges) {
    setPeriod("01/06/2025", "01/12/2025", "01/17/2025");
    ProcessAutomatic(dm);
    const QByteArray before = clientBytes();
    // A file where the backup folder should be: no copy can go there.
    settings.BackupFolder = data.file(QStringLiteral("blocked/"));
    TempFolder::write(data.file(QStringLiteral("blocked")), "x");
    EXPECT_THROW(PostPayroll(dm, settings), ECopyFileException);
    EXPECT_EQ(clientBytes(), before);
    EXPECT_FALSE(dm.Company.get(Co::PayrollPosted));
}

TEST_F(PayrollScenario, ASecondOpenerIsBrowseOnlyAndCannotPost) {
    setPeriod("01/06/2025", "01/12/2025", "01/17/2025");
    ProcessAutomatic(dm);
    const QByteArray before = clientBytes();

    TFrmDataModule second(settings);
    ASSERT_TRUE(second.OpenClientFile(clientFile()));
    EXPECT_TRUE(second.BrowseOnly());
    for (const auto& command : std::initializer_list<std::function<void()>>{
             [&] { PostPayroll(second, settings); }, [&] { ProcessAutomatic(second); },
             [&] { CancelPayroll(second); }, [&] { CloseMonth(second); },
             [&] { CloseQuarter(second, settings); }}) {
        try {
            command();
            ADD_FAILURE() << "a browse-only file ran a payroll command";
        } catch (const ERecordSetException& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Function is not executable in browse mode."));
        }
    }
    second.CloseClientFile();
    EXPECT_EQ(clientBytes(), before);
}

// Another program took the company file while this one asked for the
// password: the employee file alone was writable, so posting used to write
// the employees, drop the company's liabilities and say it had posted.
TEST_F(PayrollScenario, AHeldCompanyFileAloneMakesThePayrollBrowseOnly) {
    setPeriod("01/06/2025", "01/12/2025", "01/17/2025");
    ProcessAutomatic(dm);
    dm.CloseClientFile();
    TSharedFile other;
    ASSERT_TRUE(other.open(companyFile(), TSharedFile::Access::ReadWrite,
                           TSharedFile::Sharing::DenyWrite,
                           TSharedFile::Disposition::OpenExisting));
    ASSERT_TRUE(dm.OpenClientFile(clientFile()));
    const QByteArray before = clientBytes();
    try {
        PostPayroll(dm, settings);
        ADD_FAILURE() << "posting went through";
    } catch (const ERecordSetException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Function is not executable in browse mode."));
    }
    EXPECT_EQ(clientBytes(), before);
}

// Stands for the program stopping part-way (a crash, a power cut): unlike a
// failing write, nothing after it runs, not even the roll-back.
struct PowerCut {};

TPostingFault PowerCutAfter(int employees) {
    return [employees](int written) {
        if (written == employees)
            throw PowerCut{};
    };
}

class InterruptedCommand : public PayrollScenario {
protected:
    // The files as the stopped command left them, then opened afresh.
    void reopenAfterPowerCut() {
        const QByteArray company = TempFolder::read(companyFile());
        const QByteArray employees = TempFolder::read(clientFile());
        try {
            dm.CloseClientFile();
        } catch (const EPayrollException&) {
        }
        TempFolder::write(companyFile(), company);
        TempFolder::write(clientFile(), employees);
        ui.shown.clear();
        ASSERT_TRUE(dm.OpenClientFile(clientFile()));
    }

    void expectRefused(const std::function<void()>& command, const char* what) {
        try {
            command();
            ADD_FAILURE() << "an interrupted file ran a payroll command";
        } catch (const EProcessException& e) {
            EXPECT_TRUE(e.message().startsWith(QLatin1String(what))) << e.what();
        }
    }
};

// A posting stopped after some employees must not be posted again over
// itself: the second run would overwrite the backup the operator needs and
// post the cleared employees as zeros. The file refuses until the copy taken
// before posting is put back; then the same payroll posts.
TEST_F(InterruptedCommand, AnInterruptedPostingIsPutBackBeforeItCanBePostedAgain) {
    setPeriod("01/06/2025", "01/12/2025", "01/17/2025", 1001);
    ProcessAutomatic(dm);
    const QByteArray before = clientBytes();
    EXPECT_THROW(PostPayroll(dm, settings, PowerCutAfter(2)), PowerCut);
    reopenAfterPowerCut();
    EXPECT_EQ(dm.Company.get(Co::CommandInProgress), PostingCommand);
    const QByteArray halfPosted = clientBytes();
    EXPECT_NE(halfPosted, before);

    const char* interrupted = "A posting of this client file was interrupted";
    expectRefused([&] { PostPayroll(dm, settings); }, interrupted);
    expectRefused([&] { ProcessAutomatic(dm); }, interrupted);
    expectRefused([&] { CloseQuarter(dm, settings); }, interrupted);
    EXPECT_EQ(clientBytes(), halfPosted);
    EXPECT_EQ(TempFolder::read(settings.BackupFolder + QStringLiteral("ACME.P25")),
              before.mid(TCompanyRec::Size));

    ui.answers = {MsgResult::No};
    EXPECT_FALSE(OfferToResolveInterruption(dm, settings));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(ui.texts()[0].startsWith(QLatin1String(interrupted)));
    EXPECT_EQ(clientBytes(), halfPosted);

    ui.answers = {MsgResult::Yes};
    EXPECT_TRUE(OfferToResolveInterruption(dm, settings));
    EXPECT_EQ(clientBytes(), before);
    EXPECT_EQ(dm.Company.get(Co::CommandInProgress), NoCommand);
    ASSERT_TRUE(PostPayroll(dm, settings));
    EXPECT_EQ(dm.Company.get(Co::PPPCount), 1);
    EXPECT_EQ(employee(weekly).get(Emp::Wages.ytd()), 800.0);
    EXPECT_EQ(employee(weekly).get(Emp::Wages.history(1)), 800.0);
}

// The offer is made only with the copy this posting took; another copy
// (here, a later backup of an unrelated state) is not put back.
TEST_F(InterruptedCommand, ACopyThatDoesNotBelongIsNotPutBack) {
    setPeriod("01/06/2025", "01/12/2025", "01/17/2025");
    ProcessAutomatic(dm);
    EXPECT_THROW(PostPayroll(dm, settings, PowerCutAfter(1)), PowerCut);
    reopenAfterPowerCut();
    const QByteArray halfPosted = clientBytes();
    TempFolder::write(settings.BackupFolder + QStringLiteral("ACME.C25"), QByteArray(100, 'x'));
    ui.answers = {MsgResult::Yes};
    EXPECT_FALSE(OfferToResolveInterruption(dm, settings));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("is missing or does not belong")));
    EXPECT_EQ(clientBytes(), halfPosted);
}

// Close Quarter writes as posting does: a failed write leaves the quarter as
// it was, and a close stopped part-way is refused until its quarterly copy is
// put back, so a retry never copies a half-cleared file over that copy.
TEST_F(InterruptedCommand, CloseQuarterIsAllOrNothingAndNeverRetriedOverItsCopy) {
    setPeriod("01/06/2025", "01/12/2025", "01/17/2025");
    ProcessAutomatic(dm);
    ASSERT_TRUE(PostPayroll(dm, settings));
    const QByteArray before = clientBytes();
    const QString copy = settings.QuarterlyDataFolder + QStringLiteral("ACME_1Q.P25");
    const QString copyCompany = settings.QuarterlyDataFolder + QStringLiteral("ACME_1Q.C25");
    const auto copyBytes = [&] { return TempFolder::read(copyCompany) + TempFolder::read(copy); };

    const int employees = dm.RSEmployee.RecordCount();
    for (int failAt : {1, 2, employees + 1}) {
        SCOPED_TRACE(failAt);
        const TPostingFault fault = [failAt](int written) {
            if (written == failAt)
                throw ERecordSetException(QStringLiteral("No space left on device"));
        };
        try {
            CloseQuarter(dm, settings, fault);
            ADD_FAILURE() << "the quarter closed";
        } catch (const EProcessException& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("Nothing has been closed")))
                << e.what();
        }
        EXPECT_EQ(clientBytes(), before);
        EXPECT_EQ(copyBytes(), before);
    }

    EXPECT_THROW(CloseQuarter(dm, settings, PowerCutAfter(2)), PowerCut);
    reopenAfterPowerCut();
    EXPECT_EQ(dm.Company.get(Co::CommandInProgress), CloseQuarterCommand);
    expectRefused([&] { CloseQuarter(dm, settings); },
                  "A quarter close of this client file was interrupted");
    EXPECT_EQ(copyBytes(), before);
    ui.answers = {MsgResult::Yes};
    ASSERT_TRUE(OfferToResolveInterruption(dm, settings));
    EXPECT_EQ(clientBytes(), before);
    CloseQuarter(dm, settings);
    EXPECT_EQ(dm.Company.get(Co::CurrentQuarter), 0);
    EXPECT_EQ(employee(weekly).get(Emp::Wages.qtd()), 0.0);
    EXPECT_EQ(dm.Employee.get(Emp::Wages.ytd()), 800.0);
    EXPECT_EQ(copyBytes(), before);
}

// Automatic processing, Cancel and Close Month are all or nothing too, and
// report success only once their writes are on the disk.
TEST_F(PayrollScenario, TheOtherPayrollCommandsAreAllOrNothingAndSynced) {
    using Op = TSharedFile::Operation;
    struct Command {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> run;
    };
    const Command commands[] = {
        {"automatic", [&] { setPeriod("01/06/2025", "01/12/2025", "01/17/2025", 1001); },
         [&] { ProcessAutomatic(dm); }},
        {"cancel",
         [&] {
             setPeriod("01/06/2025", "01/12/2025", "01/17/2025", 1001);
             ProcessAutomatic(dm);
         },
         [&] { CancelPayroll(dm); }},
        {"close month",
         [&] {
             setPeriod("01/06/2025", "01/12/2025", "01/17/2025");
             ProcessAutomatic(dm);
             PostPayroll(dm, settings);
         },
         [&] { CloseMonth(dm); }},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        c.prepare();
        const QByteArray before = clientBytes();
        {
            FaultyDisk disk(QStringLiteral(".P25"), 1, 1, Op::Write);
            try {
                c.run();
                ADD_FAILURE() << "a failed write went unnoticed";
            } catch (const EProcessException& e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("the client file is as it was")))
                    << e.what();
            }
            EXPECT_EQ(disk.failed(), 1);
        }
        EXPECT_EQ(clientBytes(), before);
        {
            FaultyDisk disk(QStringLiteral(".P25"), 0, INT_MAX, Op::Sync);
            EXPECT_THROW(c.run(), EProcessException);
            EXPECT_GT(disk.failed(), 0);
        }
        c.run();
    }
}

// A posting that is rolled back takes its bank file back with it: the
// operator must not send a deposit file for a payroll that was not posted.
TEST_F(PayrollScenario, ARolledBackPostingTakesBackItsDirectDepositFile) {
    dm.Company.set(Co::DirDeposit, true);
    dm.Company.set(Co::AccountID, QStringLiteral("ACM"));
    TEmployeeRec& ben = employee(biweekly);
    ben.set(Emp::DirDeposit, true);
    ben.set(Emp::AccountType, QStringLiteral("Checking"));
    dm.RSEmployee.PostRec();
    setPeriod("01/06/2025", "01/12/2025", "01/17/2025");
    ProcessAutomatic(dm);
    const QString deposit = data.file(QStringLiteral("ACME.txt"));
    const TPostingFault fault = [](int written) {
        if (written == 2)
            throw ERecordSetException(QStringLiteral("No space left on device"));
    };
    struct Row {
        const char* name;
        std::optional<QByteArray> earlier;
        const char* said;
    };
    const Row rows[] = {
        {"no earlier file", std::nullopt, "has been removed"},
        {"an earlier payroll's file", QByteArray("ACM,Ben Baker,,,,512.34,10,22,\r\n"),
         "has been put back as it was before posting"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(deposit);
        if (row.earlier)
            TempFolder::write(deposit, *row.earlier);
        try {
            PostPayroll(dm, settings, fault);
            ADD_FAILURE() << "posting went through";
        } catch (const EProcessException& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("Nothing has been posted")));
            EXPECT_TRUE(e.message().contains(QLatin1String(row.said))) << e.what();
        }
        EXPECT_EQ(QFile::exists(deposit), row.earlier.has_value());
        if (row.earlier)
            EXPECT_EQ(TempFolder::read(deposit), *row.earlier);
    }
}

// Posting's backup copy never replaces a copy that another program has open
// (an operator looking at the last backup): that program would lose what it
// writes. Posting stops before anything changed.
TEST_F(PayrollScenario, PostingRefusesToReplaceABackupAnotherProgramHolds) {
    setPeriod("01/06/2025", "01/12/2025", "01/17/2025");
    ProcessAutomatic(dm);
    QDir().mkpath(settings.BackupFolder);
    const QString backup = settings.BackupFolder + QStringLiteral("ACME.P25");
    for (const char* name : {"ACME.P25", "ACME.C25"}) {
        QFile::remove(settings.BackupFolder + QLatin1String(name));
        ASSERT_TRUE(QFile::copy(data.file(QLatin1String(name)),
                                settings.BackupFolder + QLatin1String(name)));
    }
    TAppSettings otherSettings;
    otherSettings.InitFolders(program.path());
    TFrmDataModule viewer(otherSettings);
    ASSERT_TRUE(viewer.OpenClientFile(backup));
    const QByteArray before = clientBytes();
    try {
        PostPayroll(dm, settings);
        ADD_FAILURE() << "the backup held by another program was replaced";
    } catch (const ECopyFileException& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("is in use by another program")));
    }
    EXPECT_EQ(clientBytes(), before);
    viewer.Employee.set(Emp::LastName, QStringLiteral("Viewed"));
    viewer.RSEmployee.PostRec();
    EXPECT_TRUE(TempFolder::read(backup).contains("Viewed"));
    viewer.CloseClientFile();
}

} // namespace
