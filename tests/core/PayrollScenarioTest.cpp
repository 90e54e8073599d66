#include "PayrollFixture.h"

#include "common/Exceptions.h"
#include "processing/AutomaticProcessing.h"
#include "processing/PayrollState.h"
#include "processing/Posting.h"
#include "processing/PriorPeriods.h"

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
    const QString backup = settings.BackupFolder + QStringLiteral("ACME.P25");
    const TPostingFault fault = [&](int written) {
        if (written == 2) {
            QFile::rename(backup, backup + QStringLiteral(".moved"));
            throw ERecordSetException(QStringLiteral("Input/output error"));
        }
    };
    try {
        PostPayroll(dm, settings, fault);
        ADD_FAILURE() << "posting went through";
    } catch (const EProcessException& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Restore the copy made before posting")))
            << e.message().toStdString();
    }
    // The copy made before posting is still whole and holds the unposted payroll.
    QFile::rename(backup + QStringLiteral(".moved"), backup);
    dm.CloseClientFile();
    QFile::remove(clientFile());
    ASSERT_TRUE(QFile::copy(backup, clientFile()));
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

} // namespace
