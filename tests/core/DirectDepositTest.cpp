#include "PrintFixture.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "processing/DirectDepositFile.h"

namespace {

TEmployeeRec Depositor() {
    TEmployeeRec e;
    e.set(Emp::DirDeposit, true);
    e.set(Emp::FullName, QStringLiteral("Maria Okafor "));
    e.set(Emp::BankAcctNum, QStringLiteral("12345678901234567"));
    e.set(Emp::BankRouting, QStringLiteral("021000021"));
    e.set(Emp::EmployeeID, QStringLiteral("E-7"));
    e.set(Emp::AccountType, QStringLiteral("Checking"));
    e.set(Emp::NetPay.cur(), 1234.5);
    return e;
}

} // namespace

TEST(DirectDepositTest, LineLayout) {
    TCompanyRec co;
    co.set(Co::AccountID, QStringLiteral("HPM"));
    co.set(Co::PayDate, QStringLiteral("03/07/2025"));
    struct Row {
        const char* name;
        void (*edit)(TEmployeeRec&);
        const char* line;
    };
    const Row rows[] = {
        {"checking", [](TEmployeeRec&) {},
         "HPM,Maria Okafor ,12345678901234567,021000021,E-7,1234.50,7,22,\r\n"},
        {"lower-case checking is savings",
         [](TEmployeeRec& e) { e.set(Emp::AccountType, QStringLiteral("checking")); },
         "HPM,Maria Okafor ,12345678901234567,021000021,E-7,1234.50,7,32,\r\n"},
        {"long name cut to 22",
         [](TEmployeeRec& e) {
             e.set(Emp::FullName, QStringLiteral("Alexandria Montgomery-Fitzwilliam "));
         },
         "HPM,Alexandria Montgomery-,12345678901234567,021000021,E-7,1234.50,7,22,\r\n"},
        {"net pay 0", [](TEmployeeRec& e) { e.set(Emp::NetPay.cur(), 0); }, ""},
        {"net pay below 0", [](TEmployeeRec& e) { e.set(Emp::NetPay.cur(), -5); }, ""},
        {"not by deposit", [](TEmployeeRec& e) { e.set(Emp::DirDeposit, false); }, ""},
        {"no thousands separator, cents rounded",
         [](TEmployeeRec& e) { e.set(Emp::NetPay.cur(), 12000.125); },
         "HPM,Maria Okafor ,12345678901234567,021000021,E-7,12000.13,7,22,\r\n"},
    };
    for (const Row& r : rows) {
        TEmployeeRec e = Depositor();
        r.edit(e);
        EXPECT_EQ(DirectDepositLine(co, e).toStdString(), r.line) << r.name;
    }
    EXPECT_EQ(DirectDepositFileName(QStringLiteral("/data/ACME.P25")),
              QStringLiteral("/data/ACME.txt"));
}

using DirectDepositFileTest = SamplePayrollTest;

TEST_F(DirectDepositFileTest, ReplacesTheFileBesideTheClientFile) {
    TSampleOptions o;
    o.Employees = 4;
    o.DirectDeposit = true;
    OpenSample(o);
    const QString txt = folder.file(QStringLiteral("HARBOR.txt"));
    TempFolder::write(txt, QByteArrayLiteral("old contents that are longer than the new file"));
    TFrmDataModule& dm = DataModule();
    dm.RSEmployee.setCurrentRecord(3);
    dm.RSEmployee.GetRec();

    ASSERT_TRUE(WriteDirectDepositFile(dm));
    // Employees 1 and 4 are paid by deposit.
    QByteArray expected;
    for (int n : {1, 4}) {
        TEmployeeRec e;
        FillSampleEmployee(e, n, o);
        expected += DirectDepositLine(dm.Company, e).toLatin1();
    }
    EXPECT_EQ(TempFolder::read(txt), expected);
    EXPECT_TRUE(expected.startsWith("HPM,Maria Okafor ,0055501,021000021,E0001,"));
    EXPECT_TRUE(expected.contains(",21,22,\r\nHPM,Robert Delgado ,0055504,"));
    EXPECT_EQ(dm.RSEmployee.CurrentRecord(), 3);

    // Nobody qualifies any more: the old file goes and none is written.
    for (int n : {1, 4})
        EditEmployee(n, [](TEmployeeRec& e) { e.set(Emp::NetPay.cur(), 0); });
    EXPECT_FALSE(WriteDirectDepositFile(dm));
    EXPECT_FALSE(QFile::exists(txt));
}

TEST_F(DirectDepositFileTest, RefusesAnInvalidPayDateAndKeepsTheOldFile) {
    TSampleOptions o;
    o.DirectDeposit = true;
    OpenSample(o);
    const QString txt = folder.file(QStringLiteral("HARBOR.txt"));
    TempFolder::write(txt, QByteArrayLiteral("old"));
    DataModule().Company.set(Co::PayDate, QStringLiteral("  /  /    "));
    EXPECT_THROW(WriteDirectDepositFile(DataModule()), EProcessException);
    EXPECT_EQ(TempFolder::read(txt), QByteArrayLiteral("old"));

    // A company that does not pay by deposit leaves everything alone.
    DataModule().Company.set(Co::DirDeposit, false);
    EXPECT_FALSE(WriteDirectDepositFile(DataModule()));
    EXPECT_EQ(TempFolder::read(txt), QByteArrayLiteral("old"));
}
