#include "PrintFixture.h"
#include "SamplePayroll.h"
#include "calc/Calculate.h"
#include "model/TCompanyRec.h"
#include "model/TFederalTable.h"
#include "reports/TFormProject.h"
#include "reports/TPageList.h"
#include "shell/TAppSettings.h"
#include "shell/TCommandLine.h"
#include "storage/TFrmDataModule.h"
#include "support/TempFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

struct CliRun {
    int status;
    QString out, err;
};

class CommandLineTest : public ::testing::Test {
protected:
    CliRun run(const QStringList& args) {
        QString out, err;
        QTextStream o(&out), e(&err);
        TCommandLine cli(o, e);
        const int status = cli.Run(args, program.path());
        o.flush();
        e.flush();
        return {status, out, err};
    }
    QString dataFile(const QString& name) { return Settings().DataFolder + name; }

    TempFolder program;
};

TEST_F(CommandLineTest, NewThenInfoShowsTheCreatedClient) {
    const CliRun created = run({QStringLiteral("new"), QStringLiteral("Baker & Sons, Inc")});
    ASSERT_EQ(created.status, 0) << created.err.toStdString();
    const QString p25 = dataFile(QStringLiteral("Baker & Sons, Inc.P25"));
    EXPECT_TRUE(QFile::exists(p25));
    EXPECT_TRUE(QFile::exists(dataFile(QStringLiteral("Baker & Sons, Inc.C25"))));

    const CliRun info = run({QStringLiteral("info"), p25, QStringLiteral("--json")});
    ASSERT_EQ(info.status, 0) << info.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(info.out.toUtf8()).object();
    EXPECT_EQ(root[QStringLiteral("Name")].toString(), QStringLiteral("Baker & Sons, Inc"));
    const QJsonObject records = root[QStringLiteral("Records")].toObject();
    EXPECT_EQ(records[QStringLiteral("Company")].toInt(), 1);
    EXPECT_EQ(records[QStringLiteral("Employee")].toInt(), 1);
    EXPECT_EQ(records[QStringLiteral("State")].toInt(), 54);
    EXPECT_EQ(records[QStringLiteral("City")].toInt(), 1);
    const QJsonObject payroll = root[QStringLiteral("Payroll")].toObject();
    EXPECT_EQ(payroll[QStringLiteral("State")].toString(), QStringLiteral("no active pay period"));
    EXPECT_TRUE(payroll[QStringLiteral("PayrollPosted")].toBool());
    EXPECT_EQ(root[QStringLiteral("Employees")].toArray().size(), 1);

    const CliRun text = run({QStringLiteral("info"), p25});
    ASSERT_EQ(text.status, 0);
    EXPECT_TRUE(text.out.contains(QStringLiteral("Company:          Baker & Sons, Inc\n")));
    EXPECT_TRUE(text.out.contains(QStringLiteral("states 54, cities 1")));
}

struct Refusal {
    const char* name;
    QStringList args;
    const char* message;
    friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
};

class CommandLineRefusalTest : public CommandLineTest,
                               public ::testing::WithParamInterface<Refusal> {};

TEST_P(CommandLineRefusalTest, RefusesWithAMessageAndCreatesNothing) {
    Settings().InitFolders(program.path());
    const QStringList before = QDir(Settings().DataFolder).entryList(QDir::Files);
    const CliRun r = run(GetParam().args);
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.err.contains(QLatin1String(GetParam().message))) << r.err.toStdString();
    EXPECT_EQ(QDir(Settings().DataFolder).entryList(QDir::Files), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRefusalTest,
    ::testing::Values(Refusal{"NoCommand", {}, "usage:"},
                      Refusal{"UnknownCommand", {QStringLiteral("frobnicate")}, "usage:"},
                      Refusal{"NameWithASlash",
                              {QStringLiteral("new"), QStringLiteral("../evil")},
                              "not a valid client file name"},
                      Refusal{"BlankName",
                              {QStringLiteral("new"), QStringLiteral("   ")},
                              "not a valid client file name"},
                      Refusal{"NameTooLong",
                              {QStringLiteral("new"), QString(51, QLatin1Char('A'))},
                              "not a valid client file name"},
                      Refusal{"InfoOfAMissingFile",
                              {QStringLiteral("info"), QStringLiteral("/nonexistent/X.P25")},
                              "File not found"},
                      Refusal{"InfoWithoutAFile", {QStringLiteral("info")}, "usage:"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandLineTest, NewRefusesAnExistingClient) {
    ASSERT_EQ(run({QStringLiteral("new"), QStringLiteral("Twice")}).status, 0);
    const QString p25 = dataFile(QStringLiteral("Twice.P25"));
    const QByteArray before = TempFolder::read(p25);
    const CliRun again = run({QStringLiteral("new"), QStringLiteral("Twice")});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err.trimmed(), QStringLiteral("File already exists!"));
    EXPECT_EQ(TempFolder::read(p25), before);
}

TEST_F(CommandLineTest, InfoRefusesADamagedFileAndLeavesItAlone) {
    ASSERT_EQ(run({QStringLiteral("new"), QStringLiteral("Torn")}).status, 0);
    const QString p25 = dataFile(QStringLiteral("Torn.P25"));
    const QByteArray torn = TempFolder::read(p25).left(1000);
    TempFolder::write(p25, torn);
    const CliRun r = run({QStringLiteral("info"), p25});
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("is damaged")));
    EXPECT_EQ(TempFolder::read(p25), torn);
}

// A federal table that is missing, blank or damaged would withhold no federal
// tax at all: nothing is calculated with it, opening a client file says so,
// and the commands that do not calculate still serve.
TEST_F(CommandLineTest, WithoutAUsableFederalTableNoPayIsCalculated) {
    Settings().InitFolders(program.path());
    const QString ftt = program.file(QStringLiteral("TALLYRA.FTT"));
    const QString p25 = dataFile(QStringLiteral("HARBOR.P25"));
    const QString c25 = dataFile(QStringLiteral("HARBOR.C25"));
    struct Case {
        const char* what;
        std::optional<QByteArray> table;
        const char* warning;
    };
    const Case cases[] = {
        {"missing", std::nullopt, "TALLYRA.FTT is missing"},
        {"blank", QByteArray(760, '\0'), "social security rate and wage base are missing"},
        {"damaged", QByteArray(100, '\0'), "TALLYRA.FTT is damaged"},
    };
    for (const Case& c : cases) {
        QFile::remove(ftt);
        if (c.table)
            TempFolder::write(ftt, *c.table);
        QFile::remove(p25);
        QFile::remove(c25);
        ASSERT_TRUE(WriteSamplePayroll(DataModule(), p25, TSampleOptions()));
        const QByteArray before = TempFolder::read(c25) + TempFolder::read(p25);
        FederalTable().set(Fed::FICARate, 6.2);

        const CliRun info = run({QStringLiteral("info"), p25});
        EXPECT_EQ(info.status, 0) << c.what;
        EXPECT_TRUE(info.err.contains(QLatin1String(c.warning)))
            << c.what << ": " << info.err.toStdString();
        EXPECT_EQ(FederalTable().get(Fed::FICARate), 0) << c.what << ": a table is left over";
        const QStringList refused[] = {
            {QStringLiteral("calc"), p25, QStringLiteral("--employee"), QStringLiteral("1")},
            {QStringLiteral("process"), p25},
            {QStringLiteral("express"), p25, QStringLiteral("--from"), QStringLiteral("03/16/2025"),
             QStringLiteral("--to"), QStringLiteral("03/29/2025"), QStringLiteral("--pay-date"),
             QStringLiteral("04/04/2025"), QStringLiteral("--yes")},
        };
        for (const QStringList& args : refused) {
            const CliRun r = run(args);
            EXPECT_EQ(r.status, 1) << c.what << ": " << args[0].toStdString();
            EXPECT_TRUE(r.err.contains(QStringLiteral("Payroll cannot be calculated")))
                << c.what << ": " << r.err.toStdString();
        }
        EXPECT_EQ(TempFolder::read(c25) + TempFolder::read(p25), before) << c.what;
        EXPECT_EQ(QFile::exists(ftt), c.table.has_value()) << c.what;
        if (c.table) {
            EXPECT_EQ(TempFolder::read(ftt), *c.table) << c.what;
        }
    }
}

} // namespace

namespace {

TEST_F(CommandLineTest, CalcPrintsTheWorkedPaycheckAndSavesNothing) {
    for (const char* table : {"TALLYRA.FTT", "TALLYRA.ST"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TALLYRA_BIN_DIR "/") + QLatin1String(table),
                                program.file(QLatin1String(table))));
    ASSERT_EQ(run({QStringLiteral("new"), QStringLiteral("Calc Co")}).status, 0);
    const QString p25 = dataFile(QStringLiteral("Calc Co.P25"));
    {
        TFrmDataModule& dm = DataModule();
        ASSERT_TRUE(dm.OpenClientFile(p25));
        TEmployeeRec& e = dm.Employee;
        e.set(Emp::EmployeeNum, 7);
        e.set(Emp::FullName, QStringLiteral("Ada Park"));
        e.set(Emp::Frequency, std::uint8_t(1));
        e.set(Emp::Single, true);
        e.set(Emp::RegularRate, 25.0);
        e.set(Emp::RegularTime, 40.0);
        e.set(Emp::WorkState, QStringLiteral("IL"));
        e.set(Emp::WorkStateIndex, 16);
        e.set(Emp::FW4Process, true);
        dm.RSEmployee.PostRec();
        dm.CloseClientFile();
    }
    const QByteArray before = TempFolder::read(p25);

    const CliRun json = run({QStringLiteral("calc"), p25, QStringLiteral("--employee"),
                             QStringLiteral("7"), QStringLiteral("--json")});
    ASSERT_EQ(json.status, 0) << json.err.toStdString();
    const QJsonObject a = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(a.size(), 75);
    EXPECT_DOUBLE_EQ(a[QStringLiteral("GrossWages")].toDouble(), 1000.00);
    // Single, 2020 Form W-4: 52000 - 8600 = 43400; 1192.50 + 12 % of 25075 =
    // 4201.50 a year; / 52 = 80.80, withheld in whole dollars.
    EXPECT_DOUBLE_EQ(a[QStringLiteral("FederalTax")].toDouble(), 81.00);
    EXPECT_DOUBLE_EQ(a[QStringLiteral("FICATax")].toDouble(), 62.00);
    EXPECT_DOUBLE_EQ(a[QStringLiteral("MedicareTax")].toDouble(), 14.50);
    // Illinois: 4.95 % of 52000 = 2574 a year, 49.50 a week.
    EXPECT_DOUBLE_EQ(a[QStringLiteral("StateTax")].toDouble(), 49.50);
    EXPECT_DOUBLE_EQ(a[QStringLiteral("NetPay")].toDouble(), 793.00);

    const CliRun explained =
        run({QStringLiteral("calc"), p25, QStringLiteral("--employee"), QStringLiteral("7"),
             QStringLiteral("--hours"), QStringLiteral("20"), QStringLiteral("--explain")});
    ASSERT_EQ(explained.status, 0) << explained.err.toStdString();
    EXPECT_TRUE(explained.out.contains(QStringLiteral("GrossWages              500.00")))
        << explained.out.toStdString();
    EXPECT_TRUE(explained.out.contains(QStringLiteral("single standard schedule, row 1")))
        << explained.out.toStdString();
    EXPECT_TRUE(explained.out.contains(QStringLiteral("Taxable annual wage")));
    EXPECT_EQ(TempFolder::read(p25), before);

    const CliRun missing =
        run({QStringLiteral("calc"), p25, QStringLiteral("--employee"), QStringLiteral("8")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("There is no employee number 8")));
}

} // namespace

class PrintCommandTest : public CommandLineTest {
protected:
    void SetUp() override {
        Settings().InitFolders(program.path());
        SetFormProjectFile(QStringLiteral(TALLYRA_BIN_DIR "/TAXFORMS.RAV"));
    }
    void TearDown() override { SetFormProjectFile(QString()); }
    QString sample(const TSampleOptions& o) {
        const QString p25 = dataFile(QStringLiteral("HARBOR.P25"));
        // The data folder outlives the test: a file left by an earlier one
        // would keep employees beyond those written now.
        QFile::remove(p25);
        QFile::remove(dataFile(QStringLiteral("HARBOR.C25")));
        EXPECT_TRUE(WriteSamplePayroll(DataModule(), p25, o));
        return p25;
    }
};

TEST_F(PrintCommandTest, WritesTheSnapshotAndLeavesTheClientFileAlone) {
    TSampleOptions o;
    o.Employees = 3;
    o.Generated = true;
    const QString p25 = sample(o);
    const QByteArray company = TempFolder::read(dataFile(QStringLiteral("HARBOR.C25")));
    const QString ndr = program.file(QStringLiteral("checks.ndr"));
    const CliRun r =
        run({QStringLiteral("print"), QStringLiteral("checks"), p25, QStringLiteral("--ndr"), ndr});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Checks: 3, pages: 3\n"));
    const TPageList pages = TPageList::LoadSnapshot(ndr);
    EXPECT_EQ(pages.Title, QStringLiteral("Payroll Check Report"));
    EXPECT_EQ(pages.Pages.size(), 3u);
    EXPECT_EQ(TempFolder::read(dataFile(QStringLiteral("HARBOR.C25"))), company);

    const CliRun text = run({QStringLiteral("print"), QStringLiteral("statements"), p25});
    ASSERT_EQ(text.status, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.startsWith(QStringLiteral("--- page 1 of 3 ---\nEarnings Statement\n")));
    EXPECT_TRUE(text.out.contains(QStringLiteral("Payroll Summary\n")));
}

TEST_F(PrintCommandTest, VoidsTheCheckOfAnEmployeeWithoutNetPayAndSaysWhose) {
    TSampleOptions o;
    o.Employees = 3;
    const QString p25 = sample(o);
    // Employee 2 is paid only in tips, which gross pay leaves out, and asked
    // for extra federal withholding: his net pay is below zero.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TALLYRA_BIN_DIR "/TALLYRA.FTT"),
                            program.file(QStringLiteral("TALLYRA.FTT"))));
    TFrmDataModule& dm = DataModule();
    const TFederalRec federal = FederalTable();
    LoadFederalTable(QStringLiteral(TALLYRA_BIN_DIR "/TALLYRA.FTT"), FederalTable());
    ASSERT_TRUE(dm.OpenClientFile(p25));
    dm.Company.set(Co::IncludeTips, false);
    dm.RSCompany.PostRec();
    dm.RSEmployee.setCurrentRecord(2);
    dm.RSEmployee.GetRec();
    for (int g = 0; g < AccumField::Groups; ++g)
        dm.Employee.set(AccumField{g}.cur(), 0);
    for (F64Field time : {Emp::RegularTime, Emp::OverTime, Emp::HolidayTime, Emp::VacationTime,
                          Emp::SickTime, Emp::OtherTime})
        dm.Employee.set(time, 0.0);
    dm.Employee.set(Emp::Tips.cur(), 120.0);
    dm.Employee.set(Emp::FedAddTax, 10.0);
    CalculateManual(dm);
    FederalTable() = federal;
    ASSERT_LT(dm.Employee.get(Emp::NetPay.cur()), 0);
    dm.RSEmployee.PostRec();
    dm.CloseClientFile();

    const QString ndr = program.file(QStringLiteral("checks.ndr"));
    const CliRun r =
        run({QStringLiteral("print"), QStringLiteral("checks"), p25, QStringLiteral("--ndr"), ndr});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Checks: 3, pages: 3\n"
                                    "Void check (net pay zero or less): James Whitfield\n"));
    const TPageList pages = TPageList::LoadSnapshot(ndr);
    ASSERT_EQ(pages.Pages.size(), 3u);
    const auto voidOn = [&](int page) {
        for (const TPageItem& it : pages.Pages[size_t(page)].Items)
            if (it.Text == QLatin1String("***VOID***"))
                return true;
        return false;
    };
    EXPECT_FALSE(voidOn(0));
    EXPECT_TRUE(voidOn(1));
    EXPECT_FALSE(voidOn(2));

    // Processing the period again says so too.
    const CliRun processed = run({QStringLiteral("process"), p25});
    ASSERT_EQ(processed.status, 0) << processed.err.toStdString();
    EXPECT_TRUE(processed.out.endsWith(
        QStringLiteral("\nVoid check (net pay zero or less): James Whitfield\n")))
        << processed.out.toStdString();
}

TEST_F(PrintCommandTest, RefusesWhatItCannotPrint) {
    TSampleOptions o;
    o.Employees = 1;
    const QString p25 = sample(o);
    struct Row {
        const char* name;
        QStringList args;
        const char* message;
    };
    const Row rows[] = {
        {"pdf without the renderers",
         {QStringLiteral("print"), QStringLiteral("checks"), p25, QStringLiteral("--pdf"),
          program.file(QStringLiteral("x.pdf"))},
         "This build cannot write PDF files."},
        {"unknown document", {QStringLiteral("print"), QStringLiteral("forms"), p25}, "usage:"},
    };
    for (const Row& r : rows) {
        const CliRun out = run(r.args);
        EXPECT_NE(out.status, 0) << r.name;
        EXPECT_TRUE(out.err.contains(QLatin1String(r.message))) << r.name << out.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(program.file(QStringLiteral("x.pdf"))));

    // Incomplete pre-printed positions, then no processed employee at all.
    ASSERT_TRUE(DataModule().OpenClientFile(p25));
    DataModule().Company.set(Co::hpAmount, 0);
    DataModule().CloseClientFile();
    CliRun out = run({QStringLiteral("print"), QStringLiteral("checks"), p25});
    EXPECT_NE(out.status, 0);
    EXPECT_TRUE(out.err.contains(QStringLiteral("check printing setup is not complete")));
    ASSERT_TRUE(DataModule().OpenClientFile(p25));
    DataModule().RSEmployee.setCurrentRecord(1);
    DataModule().RSEmployee.GetRec();
    for (int g = 0; g < AccumField::Groups; ++g)
        DataModule().Employee.set(AccumField{g}.cur(), 0);
    DataModule().RSEmployee.PostRec();
    DataModule().CloseClientFile();
    out = run({QStringLiteral("print"), QStringLiteral("statements"), p25});
    EXPECT_NE(out.status, 0);
    EXPECT_TRUE(out.err.contains(QStringLiteral("There are no processed employees to print.")));
}

TEST_F(PrintCommandTest, PrintsOneEmployeesFormW4AndLeavesTheClientFileAlone) {
    TSampleOptions o;
    o.Employees = 3;
    const QString p25 = sample(o);
    ASSERT_TRUE(DataModule().OpenClientFile(p25));
    DataModule().RSEmployee.setCurrentRecord(3);
    DataModule().RSEmployee.GetRec();
    DataModule().Employee.set(Emp::Address, QString());
    DataModule().RSEmployee.PostRec();
    DataModule().CloseClientFile();
    const QByteArray employees = TempFolder::read(p25);
    const QByteArray company = TempFolder::read(dataFile(QStringLiteral("HARBOR.C25")));

    const QString ndr = program.file(QStringLiteral("w4.ndr"));
    const CliRun r =
        run({QStringLiteral("print"), QStringLiteral("w4"), p25, QStringLiteral("--employee"),
             QStringLiteral("2"), QStringLiteral("--ndr"), ndr});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Forms W-4: 1, pages: 1\n"));
    const TPageList pages = TPageList::LoadSnapshot(ndr);
    EXPECT_EQ(pages.Title, QStringLiteral("Form W-4"));
    ExpectTextAt(pages, QStringLiteral("WHITFIELD"), 4.05, 1.63, TAlign::Left);
    ExpectTextAt(pages, QStringLiteral("123-45-6002"), 6.3, 1.63, TAlign::Left);
    ExpectTextAt(pages, QStringLiteral("X"), 2.01, 2.83, TAlign::Centre); // married
    ExpectTextAt(pages, QStringLiteral("HARBOR POINT MARINE SUPPLY"), 1.65, 8.8, TAlign::Left);

    struct Row {
        const char* name;
        QStringList args;
        const char* message;
    };
    const Row rows[] = {
        {"no such employee",
         {QStringLiteral("print"), QStringLiteral("w4"), p25, QStringLiteral("--employee"),
          QStringLiteral("9")},
         "There is no employee number 9 in"},
        {"no employee named", {QStringLiteral("print"), QStringLiteral("w4"), p25}, "usage:"},
        {"employee number that is none",
         {QStringLiteral("print"), QStringLiteral("w4"), p25, QStringLiteral("--employee"),
          QStringLiteral("two")},
         "\"two\" is not an employee number"},
        {"a form the screen would refuse",
         {QStringLiteral("print"), QStringLiteral("w4"), p25, QStringLiteral("--employee"),
          QStringLiteral("3"), QStringLiteral("--ndr"), program.file(QStringLiteral("bad.ndr"))},
         "Employee's street address is missing"},
    };
    for (const Row& row : rows) {
        const CliRun out = run(row.args);
        EXPECT_NE(out.status, 0) << row.name;
        EXPECT_TRUE(out.err.contains(QLatin1String(row.message)))
            << row.name << out.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(program.file(QStringLiteral("bad.ndr"))));
    EXPECT_EQ(TempFolder::read(p25), employees);
    EXPECT_EQ(TempFolder::read(dataFile(QStringLiteral("HARBOR.C25"))), company);
}
