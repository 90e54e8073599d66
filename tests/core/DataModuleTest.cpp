#include "common/Exceptions.h"
#include "shell/TAppSettings.h"
#include "storage/PasswordHash.h"
#include "storage/TFrmDataModule.h"
#include "support/FaultyDisk.h"
#include "support/ScriptedInterface.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(programFolder.path());
        settings.InitFolders(programFolder.path());
    }

    // A client file as File > New leaves it: cleared working records, then
    // the open that creates both files.
    void createClient(const QString& p25, const QString& name = QStringLiteral("ACME")) {
        dm.Company.clear();
        dm.Employee.clear();
        ASSERT_TRUE(dm.OpenClientFile(p25));
        dm.Company.set(Co::Name, name);
        dm.CloseClientFile();
    }

    // Writes one field straight into record n of a file, as another program would.
    template <class Field, class Value>
    static void patch(const QString& file, const RecordLayout& layout, int n, Field f, Value v) {
        QByteArray bytes = TempFolder::read(file);
        TRecord rec(layout);
        rec.assign(reinterpret_cast<const std::uint8_t*>(bytes.constData()) +
                   (n - 1) * layout.size);
        rec.set(f, v);
        std::memcpy(bytes.data() + (n - 1) * layout.size, rec.data(), layout.size);
        TempFolder::write(file, bytes);
    }

    TempFolder programFolder, data;
    TAppSettings settings;
    ScriptedInterface ui;
    TFrmDataModule dm{settings};
};

TEST_F(DataModuleTest, NewClientFileHoldsTheDefaultsAndNothingElse) {
    const QString p25 = data.file(QStringLiteral("ACME.P25"));
    createClient(p25);

    TEmployeeRec employee;
    employee.set(Emp::CityName, QStringLiteral("NONE"));
    employee.set(Emp::CityIndex, 1);
    for (int a = 1; a <= 15; ++a)
        employee.set(Emp::UserMaxAmt[a], 999999.99);
    EXPECT_EQ(TempFolder::read(p25),
              QByteArray(reinterpret_cast<const char*>(employee.data()), employee.size()));

    TCompanyRec company;
    company.set(Co::Name, QStringLiteral("ACME"));
    company.set(Co::PayrollPosted, true);
    company.set(Co::CurrentState, 1);
    EXPECT_EQ(TempFolder::read(data.file(QStringLiteral("ACME.C25"))),
              QByteArray(reinterpret_cast<const char*>(company.data()), company.size()));

    const QByteArray states = TempFolder::read(settings.StateTableFile);
    ASSERT_EQ(states.size(), 54 * TStateRec::Size);
    const char* codes[] = {"AK", "AL", "NJ", "WY"};
    const int numbers[] = {1, 2, 33, 54};
    for (int i = 0; i < 4; ++i) {
        TStateRec rec;
        rec.assign(reinterpret_cast<const std::uint8_t*>(states.constData()) +
                   (numbers[i] - 1) * TStateRec::Size);
        EXPECT_EQ(rec.get(St::StateCode), QLatin1String(codes[i]));
        EXPECT_EQ(rec.get(St::StateNumber), numbers[i]);
        EXPECT_EQ(rec.get(St::UnempMaxWage), numbers[i] == 1 ? 34100.0 : 0.0);
        EXPECT_EQ(rec.get(St::DisbMaxWage), numbers[i] == 1 ? 31300.0 : 0.0);
    }

    TCityRec none;
    none.set(Cty::CityName, QStringLiteral("NONE"));
    EXPECT_EQ(TempFolder::read(settings.CityTableFile),
              QByteArray(reinterpret_cast<const char*>(none.data()), none.size()));
}

TEST_F(DataModuleTest, MissingCompanyFileIsCreatedWithPostedStatus) {
    const QString p25 = data.file(QStringLiteral("ACME.P25"));
    createClient(p25);
    QFile::remove(data.file(QStringLiteral("ACME.C25")));
    dm.Company.set(Co::Name, QStringLiteral("Someone else's company"));

    ASSERT_TRUE(dm.OpenClientFile(p25));
    EXPECT_TRUE(dm.Company.get(Co::PayrollPosted));
    EXPECT_EQ(dm.Company.get(Co::CurrentState), 1);
    EXPECT_EQ(dm.Company.get(Co::Name), QString());
    dm.CloseClientFile();
    EXPECT_EQ(TempFolder::read(data.file(QStringLiteral("ACME.C25"))).size(), TCompanyRec::Size);
}

TEST_F(DataModuleTest, TablesKeepTheirRecordOneFixUpsAcrossOpens) {
    const QString a = data.file(QStringLiteral("A.P25"));
    const QString b = data.file(QStringLiteral("B.P25"));
    createClient(a);
    patch(settings.StateTableFile, StateLayout(), 1, St::WithValue, 4150.0);
    patch(settings.StateTableFile, StateLayout(), 1, St::StateCode, QStringLiteral("ZZ"));
    patch(settings.CityTableFile, CityLayout(), 1, Cty::WithValue, 12.5);
    createClient(b);
    ASSERT_TRUE(dm.OpenClientFile(a));
    dm.CloseClientFile();

    TStateRec state;
    state.assign(reinterpret_cast<const std::uint8_t*>(
        TempFolder::read(settings.StateTableFile).constData()));
    EXPECT_EQ(state.get(St::StateCode), QStringLiteral("AK"));
    EXPECT_EQ(state.get(St::UnempMaxWage), 34100.0);
    EXPECT_EQ(state.get(St::DisbMaxWage), 31300.0);
    EXPECT_EQ(state.get(St::WithValue), 4150.0);
    TCityRec city;
    city.assign(reinterpret_cast<const std::uint8_t*>(
        TempFolder::read(settings.CityTableFile).constData()));
    EXPECT_EQ(city.get(Cty::CityName), QStringLiteral("NONE"));

    // A table with the year's Alaska wage base keeps it.
    patch(settings.StateTableFile, StateLayout(), 1, St::UnempMaxWage, 51700.0);
    const QByteArray shipped = TempFolder::read(settings.StateTableFile);
    ASSERT_TRUE(dm.OpenClientFile(b));
    dm.CloseClientFile();
    EXPECT_EQ(TempFolder::read(settings.StateTableFile), shipped);
    EXPECT_EQ(city.get(Cty::WithValue), 12.5);
}

TEST_F(DataModuleTest, EditsOfTheWorkingRecordsAreSavedOnClose) {
    const QString p25 = data.file(QStringLiteral("ACME.P25"));
    createClient(p25);
    ASSERT_TRUE(dm.OpenClientFile(p25));
    dm.Employee.set(Emp::LastName, QStringLiteral("Okafor"));
    dm.Company.set(Co::City, QStringLiteral("Trenton"));
    dm.Company.set(Co::State, QStringLiteral("NJ"));
    dm.Company.set(Co::ZipCode, QStringLiteral("08608"));
    dm.CloseClientFile();
    EXPECT_FALSE(settings.ClientFileOpen);
    EXPECT_FALSE(dm.RSCompany.Active());
    EXPECT_FALSE(dm.RSState.Active());
    EXPECT_FALSE(dm.RSCity.Active());

    dm.Employee.clear();
    ASSERT_TRUE(dm.OpenClientFile(p25));
    EXPECT_EQ(dm.Employee.get(Emp::LastName), QStringLiteral("Okafor"));
    EXPECT_EQ(dm.CompanyCityLine, QStringLiteral("Trenton NJ 08608"));
    EXPECT_EQ(dm.EmployeeCount, 1);
}

TEST_F(DataModuleTest, CompanyCityLineJoinsItsPartsWithOneBlankEach) {
    const QString p25 = data.file(QStringLiteral("ACME.P25"));
    createClient(p25);
    patch(data.file(QStringLiteral("ACME.C25")), CompanyLayout(), 1, Co::ForeignAdr, true);
    patch(data.file(QStringLiteral("ACME.C25")), CompanyLayout(), 1, Co::City,
          QStringLiteral("Halifax"));
    patch(data.file(QStringLiteral("ACME.C25")), CompanyLayout(), 1, Co::ForeignCountry,
          QStringLiteral("CA"));
    ASSERT_TRUE(dm.OpenClientFile(p25));
    EXPECT_EQ(dm.CompanyCityLine, QStringLiteral("Halifax CA  "));
}

TEST_F(DataModuleTest, NewEmployeeGetsItsDefaultsInTheWorkingRecordOnly) {
    const QString p25 = data.file(QStringLiteral("ACME.P25"));
    createClient(p25);
    ASSERT_TRUE(dm.OpenClientFile(p25));
    dm.RSEmployee.NewRec();
    EXPECT_EQ(dm.RSEmployee.CurrentRecord(), 2);
    EXPECT_EQ(dm.Employee.get(Emp::CityName), QStringLiteral("NONE"));
    EXPECT_EQ(dm.Employee.get(Emp::CityIndex), 1);
    for (int a = 1; a <= 15; ++a)
        EXPECT_EQ(dm.Employee.get(Emp::UserMaxAmt[a]), 999999.99);
    EXPECT_EQ(dm.Employee.get(Emp::EmployeeNum), 0);
    const QByteArray onDisk = TempFolder::read(p25).mid(TEmployeeRec::Size);
    EXPECT_EQ(onDisk, QByteArray(TEmployeeRec::Size, '\0'));
}

struct PasswordCase {
    const char* name;
    std::vector<std::optional<QString>> typed;
    bool opens;
    int incorrectMessages;
    friend void PrintTo(const PasswordCase& c, std::ostream* os) { *os << c.name; }
};

class PasswordTest : public DataModuleTest, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(PasswordTest, PasswordDecidesWhetherTheFileOpens) {
    const QString p25 = data.file(QStringLiteral("ACME.P25"));
    createClient(p25);
    patch(data.file(QStringLiteral("ACME.C25")), CompanyLayout(), 1, Co::FilePassword,
          HashFilePassword(QStringLiteral("Secret")));
    const QByteArray before = TempFolder::read(data.file(QStringLiteral("ACME.C25")));

    for (const auto& t : GetParam().typed)
        ui.passwords.push_back(t);
    EXPECT_EQ(dm.OpenClientFile(p25), GetParam().opens);
    EXPECT_EQ(settings.ClientFileOpen, GetParam().opens);
    EXPECT_EQ(dm.RSCompany.Active(), GetParam().opens);
    EXPECT_EQ(dm.RSEmployee.Active(), GetParam().opens);
    EXPECT_EQ(ui.texts().count(QStringLiteral("Incorrect Password")), GetParam().incorrectMessages);
    EXPECT_EQ(ui.shown.size(), size_t(GetParam().incorrectMessages));
    if (!GetParam().opens) {
        EXPECT_TRUE(settings.ClientFileName.isEmpty());
        EXPECT_EQ(TempFolder::read(data.file(QStringLiteral("ACME.C25"))), before);
    }
    EXPECT_EQ(ui.passwordCaptions.value(0), QStringLiteral("ACME.C25"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordTest,
    ::testing::Values(
        PasswordCase{"RightFirstTime", {QStringLiteral("Secret")}, true, 0},
        PasswordCase{"RightOnTheThirdTry",
                     {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("Secret")},
                     true,
                     2},
        PasswordCase{"ThreeWrongEntries",
                     {QStringLiteral("a"), QStringLiteral("secret"), QStringLiteral("c"),
                      QStringLiteral("Secret")},
                     false,
                     3},
        PasswordCase{"CancelAtOnce", {std::nullopt}, false, 0},
        PasswordCase{"CancelAfterAWrongEntry", {QStringLiteral("a"), std::nullopt}, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataModuleTest, SuppressedPasswordOpensWithoutAsking) {
    const QString p25 = data.file(QStringLiteral("ACME.P25"));
    createClient(p25);
    patch(data.file(QStringLiteral("ACME.C25")), CompanyLayout(), 1, Co::FilePassword,
          QStringLiteral("Secret"));
    settings.SuppressPassword = true;
    EXPECT_TRUE(dm.OpenClientFile(p25));
    EXPECT_TRUE(ui.passwordCaptions.isEmpty());
}

TEST_F(DataModuleTest, EmployeeWithYearToDateNetPayCannotBeDeleted) {
    const QString p25 = data.file(QStringLiteral("ACME.P25"));
    createClient(p25);
    ASSERT_TRUE(dm.OpenClientFile(p25));
    dm.RSEmployee.NewRec();
    dm.Employee.set(Emp::NetPay.ytd(), 0.01);
    dm.RSEmployee.PostRec();
    const QByteArray before = TempFolder::read(p25);

    ui.answers.push_back(MsgResult::Ok);
    try {
        dm.RSEmployee.DeleteRec();
        FAIL() << "deletion was not refused";
    } catch (const ERecordSetException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unable  to  delete  the  current  employee  "
                                              "record!~~You cannot delete an employee with "
                                              "accumulated~year-to-date totals."));
    }
    EXPECT_EQ(TempFolder::read(p25), before);

    // With exactly zero the deletion goes on to the confirmation question.
    ui.shown.clear();
    dm.Employee.set(Emp::NetPay.ytd(), 0.0);
    dm.RSEmployee.PostRec();
    ui.answers.clear();
    ui.answers.push_back(MsgResult::Cancel);
    dm.RSEmployee.DeleteRec();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral(
                              "Confirm request.~Delete current employee from database?")});
    EXPECT_EQ(dm.RSEmployee.RecordCount(), 2);
}

TEST_F(DataModuleTest, TheNoneCityCannotBeDeleted) {
    const QString p25 = data.file(QStringLiteral("ACME.P25"));
    createClient(p25);
    ASSERT_TRUE(dm.OpenClientFile(p25));
    dm.RSCity.NewRec();
    dm.RSCity.PostRec();
    dm.RSCity.FirstRec();
    ui.answers.push_back(MsgResult::Ok);
    EXPECT_THROW(dm.RSCity.DeleteRec(), ERecordSetException);
    EXPECT_EQ(dm.RSCity.RecordCount(), 2);
}

TEST_F(DataModuleTest, SecondOpenerOfAClientFileGetsBrowseOnly) {
    const QString p25 = data.file(QStringLiteral("ACME.P25"));
    createClient(p25);
    TFrmDataModule first(settings);
    ASSERT_TRUE(first.OpenClientFile(p25));

    TAppSettings otherSettings;
    otherSettings.InitFolders(programFolder.path());
    TFrmDataModule second(otherSettings);
    ASSERT_TRUE(second.OpenClientFile(p25));
    EXPECT_TRUE(second.BrowseOnly());
    EXPECT_FALSE(first.BrowseOnly());
    ASSERT_FALSE(ui.texts().isEmpty());
    EXPECT_TRUE(ui.texts().last().endsWith(
        QStringLiteral(" is already in use!~~The file has been opened in browse only mode. You "
                       "will not be able to record any changes.")));

    // Nothing the browsing program does reaches the file.
    const QByteArray before = TempFolder::read(p25);
    second.Employee.set(Emp::LastName, QStringLiteral("Changed"));
    second.CloseClientFile();
    EXPECT_EQ(TempFolder::read(p25), before);
}

// A disk that fails half-way through opening a client file must not leave
// the company file open behind it: the next client file would be shown with
// the wrong employer, and its password never asked for.
TEST_F(DataModuleTest, AFailedOpenLeavesNothingOpenForTheNextClientFile) {
    const QString beta = data.file(QStringLiteral("BETA.P25"));
    createClient(beta, QStringLiteral("Beta"));
    patch(data.file(QStringLiteral("BETA.C25")), CompanyLayout(), 1, Co::FilePassword,
          QStringLiteral("pw"));
    const QString acme = data.file(QStringLiteral("ACME.P25"));
    createClient(acme);

    struct Row {
        const char* name;
        QString file;
        QString failing;
        bool created;
    };
    const Row rows[] = {
        {"New: the employee file cannot be written", data.file(QStringLiteral("NEW.P25")),
         QStringLiteral(".P25"), true},
        {"Open: the state table cannot be written", acme, QStringLiteral(".ST"), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(settings.StateTableFile);
        dm.Company.clear();
        dm.Employee.clear();
        {
            FaultyDisk disk(row.failing);
            EXPECT_THROW(dm.OpenClientFile(row.file), ERecordSetException);
        }
        EXPECT_FALSE(settings.ClientFileOpen);
        for (const TRecordSet* rs : {&dm.RSEmployee, &dm.RSCompany, &dm.RSState, &dm.RSCity})
            EXPECT_FALSE(rs->Active());
        if (row.created) {
            EXPECT_FALSE(QFile::exists(row.file));
            EXPECT_FALSE(QFile::exists(data.file(QStringLiteral("NEW.C25"))));
        }

        ui.passwordCaptions.clear();
        ui.passwords = {QStringLiteral("pw")};
        ASSERT_TRUE(dm.OpenClientFile(beta));
        EXPECT_EQ(dm.Company.get(Co::Name), QStringLiteral("Beta"));
        EXPECT_EQ(ui.passwordCaptions, QStringList{QStringLiteral("BETA.C25")});
        dm.CloseClientFile();
    }
}

// Both files of a client file are browse-only when another program holds
// either of them, and nothing either of them is asked to store is taken.
TEST_F(DataModuleTest, AClientFileIsBrowseOnlyWhenEitherOfItsFilesIsHeldElsewhere) {
    const QString p25 = data.file(QStringLiteral("ACME.P25"));
    const QString c25 = data.file(QStringLiteral("ACME.C25"));
    createClient(p25);
    for (const QString& held : {c25, p25}) {
        SCOPED_TRACE(held.toStdString());
        TSharedFile other;
        ASSERT_TRUE(other.open(held, TSharedFile::Access::ReadWrite,
                               TSharedFile::Sharing::DenyWrite,
                               TSharedFile::Disposition::OpenExisting));
        const QByteArray before = TempFolder::read(c25) + TempFolder::read(p25);
        ui.shown.clear();
        ASSERT_TRUE(dm.OpenClientFile(p25));
        EXPECT_TRUE(dm.BrowseOnly());
        EXPECT_TRUE(dm.RSCompany.BrowseOnly());
        EXPECT_TRUE(dm.RSEmployee.BrowseOnly());
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.texts()[0], QDir::toNativeSeparators(held) +
                                     QStringLiteral(" is already in use!~~The file has been "
                                                    "opened in browse only mode. You will not be "
                                                    "able to record any changes."));

        dm.Company.set(Co::Name, QStringLiteral("Changed"));
        dm.Employee.set(Emp::LastName, QStringLiteral("Changed"));
        for (TRecordSet* rs : {&dm.RSCompany, &dm.RSEmployee}) {
            try {
                rs->PostRec();
                ADD_FAILURE() << "a browse-only file took a change";
            } catch (const ERecordSetException& e) {
                EXPECT_EQ(e.message(), QStringLiteral("Function is not executable in browse "
                                                      "mode."));
            }
        }
        EXPECT_EQ(dm.Company.get(Co::Name), QStringLiteral("ACME"));
        EXPECT_EQ(dm.Employee.get(Emp::LastName), QString());
        EXPECT_NO_THROW(dm.CloseClientFile());
        EXPECT_EQ(TempFolder::read(c25) + TempFolder::read(p25), before);
    }
}

// An employee file whose last append was cut off by a crash opens with its
// whole records; the operator is told once, and the cut-off bytes stay until
// the next new record takes their place.
TEST_F(DataModuleTest, AnEmployeeFileWithACutOffLastRecordOpensWithoutIt) {
    const QString p25 = data.file(QStringLiteral("ACME.P25"));
    createClient(p25);
    ASSERT_TRUE(dm.OpenClientFile(p25));
    dm.Employee.set(Emp::LastName, QStringLiteral("Able"));
    dm.RSEmployee.PostRec();
    dm.CloseClientFile();
    const QByteArray tail(1000, 'x');
    TempFolder::write(p25, TempFolder::read(p25) + tail);
    const QByteArray withTail = TempFolder::read(p25);

    ui.shown.clear();
    ASSERT_TRUE(dm.OpenClientFile(p25));
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral(
                              "The file ends in an incomplete record, which was left out.")});
    EXPECT_EQ(dm.EmployeeCount, 1);
    EXPECT_EQ(dm.Employee.get(Emp::LastName), QStringLiteral("Able"));
    dm.Employee.set(Emp::FirstName, QStringLiteral("Ann"));
    dm.RSEmployee.PostRec();
    dm.CloseClientFile();
    const QByteArray edited = TempFolder::read(p25);
    EXPECT_EQ(edited.size(), withTail.size());
    EXPECT_EQ(edited.right(tail.size()), tail);

    ASSERT_TRUE(dm.OpenClientFile(p25));
    dm.RSEmployee.NewRec();
    dm.CloseClientFile();
    EXPECT_EQ(TempFolder::read(p25).size(), 2 * TEmployeeRec::Size);
}

// Closing closes every file whatever fails, and says what could not be saved.
TEST_F(DataModuleTest, CloseClosesEveryFileAndReportsWhatCouldNotBeSaved) {
    const QString p25 = data.file(QStringLiteral("ACME.P25"));
    createClient(p25);
    struct Row {
        const char* name;
        QString suffix;
        TSharedFile::Operation operation;
    };
    const Row rows[] = {
        {"the company record cannot be written", QStringLiteral(".C25"),
         TSharedFile::Operation::Write},
        {"the employee file cannot be synced", QStringLiteral(".P25"),
         TSharedFile::Operation::Sync},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(dm.OpenClientFile(p25));
        dm.Company.set(Co::City, QString::fromLatin1(row.name).left(20));
        dm.Employee.set(Emp::LastName, QString::fromLatin1(row.name).left(20));
        {
            FaultyDisk disk(row.suffix, 0, INT_MAX, row.operation);
            try {
                dm.CloseClientFile();
                ADD_FAILURE() << "the failure was not reported";
            } catch (const ERecordSetException& e) {
                EXPECT_TRUE(e.message().startsWith(QStringLiteral(
                    "The client file has been closed, but not everything could be saved:~~")));
                EXPECT_TRUE(e.message().contains(row.suffix)) << e.what();
            }
        }
        EXPECT_FALSE(settings.ClientFileOpen);
        for (const TRecordSet* rs : {&dm.RSEmployee, &dm.RSCompany, &dm.RSState, &dm.RSCity})
            EXPECT_FALSE(rs->Active());
        EXPECT_NO_THROW(dm.CloseClientFile());
    }
}

struct DamageCase {
    const char* name;
    std::function<void(const QString& p25, const QString& c25)> damage;
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedFileTest : public DataModuleTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, IsRefusedAndLeftUnchanged) {
    const QString p25 = data.file(QStringLiteral("ACME.P25"));
    const QString c25 = data.file(QStringLiteral("ACME.C25"));
    createClient(p25);
    ASSERT_TRUE(dm.OpenClientFile(p25));
    dm.RSEmployee.NewRec();
    dm.Employee.set(Emp::EmployeeNum, 2);
    dm.RSEmployee.PostRec();
    dm.CloseClientFile();
    GetParam().damage(p25, c25);
    const QByteArray employees = TempFolder::read(p25);
    const bool hadCompany = QFile::exists(c25);
    const QByteArray company = TempFolder::read(c25);
    ui.shown.clear();

    EXPECT_FALSE(dm.OpenClientFile(p25));
    EXPECT_FALSE(settings.ClientFileOpen);
    EXPECT_FALSE(dm.RSEmployee.Active());
    EXPECT_FALSE(dm.RSCompany.Active());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("is damaged")))
        << ui.texts()[0].toStdString();
    EXPECT_EQ(TempFolder::read(p25), employees);
    EXPECT_EQ(QFile::exists(c25), hadCompany);
    EXPECT_EQ(TempFolder::read(c25), company);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFileTest,
    ::testing::Values(
        DamageCase{"EmptyEmployeeFile",
                   [](const QString& p, const QString&) { TempFolder::write(p, {}); }},
        DamageCase{"LessThanOneEmployee",
                   [](const QString& p, const QString&) {
                       TempFolder::write(p, TempFolder::read(p).left(100));
                   }},
        DamageCase{"TextLongerThanItsField",
                   [](const QString& p, const QString&) {
                       QByteArray b = TempFolder::read(p);
                       b[TEmployeeRec::Size + Emp::FirstName.offset] = char(200);
                       TempFolder::write(p, b);
                   }},
        DamageCase{"NotANumberInAnAccumulator",
                   [](const QString& p, const QString&) {
                       QByteArray b = TempFolder::read(p);
                       const double nan = std::numeric_limits<double>::quiet_NaN();
                       std::memcpy(b.data() + TEmployeeRec::Size + Emp::NetPay.ytd().offset, &nan,
                                   8);
                       TempFolder::write(p, b);
                   }},
        DamageCase{"InfiniteCompanyRate",
                   [](const QString& p, const QString& c) {
                       QByteArray b = TempFolder::read(c);
                       const double inf = std::numeric_limits<double>::infinity();
                       std::memcpy(b.data() + Co::UnempTaxRate[54].offset, &inf, 8);
                       TempFolder::write(c, b);
                   }},
        DamageCase{"CompanyFileWithTwoRecords",
                   [](const QString&, const QString& c) {
                       TempFolder::write(c, TempFolder::read(c) + TempFolder::read(c));
                   }},
        DamageCase{"EmptyCompanyFileBesideNoEmployeeDamage",
                   [](const QString&, const QString& c) { TempFolder::write(c, {}); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
