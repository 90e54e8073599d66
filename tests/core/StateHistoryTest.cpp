#include "CalcFixture.h"
#include "calc/StateWithholding.h"
#include "common/Exceptions.h"
#include "model/TStateHistory.h"
#include "shell/TAppSettings.h"
#include "shell/TCommandLine.h"
#include "storage/TFrmDataModule.h"
#include "support/TempFolder.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// A Virginia table whose standard deduction tells the versions apart.
TStateVersionRec Version(const char* from, double deduction, const char* code = "VA") {
    TStateRec table;
    table.set(St::StateCode, QString::fromLatin1(code));
    table.set(St::StateNumber, StateNumber(code));
    table.set(St::MinStdDeduct1, deduction);
    TStateVersionRec v;
    v.set(StV::EffectiveDate, QString::fromLatin1(from));
    v.SetTable(table);
    return v;
}

QByteArray Bytes(const TRecord& r) {
    return QByteArray(reinterpret_cast<const char*>(r.data()), r.size());
}

TEST(StateHistory, PayDateChoosesTheVersionInForce) {
    TStateHistory history;
    history.add(Version("10/01/2025", 300));
    history.add(Version("01/01/2025", 100));
    history.add(Version("07/01/2025", 200));
    TStateRec screen = Version("01/01/2025", 999).Table();

    struct Row {
        const char* payDate;
        double deduction;
        bool shipped;
    } rows[] = {
        {"12/31/2024", 100, true}, // before the first version: the first
        {"01/01/2025", 100, true},  {"06/30/2025", 100, true},  {"07/01/2025", 200, true},
        {"09/30/2025", 200, true},  {"10/01/2025", 999, false}, // the screen's from its date on
        {"12/31/2025", 999, false}, {"", 999, false},           // no pay date: the screen's
        {"13/45/2025", 999, false},
    };
    for (const Row& r : rows) {
        const TStateHistory::InForce in =
            history.TableInForce(screen, QString::fromLatin1(r.payDate));
        EXPECT_EQ(in.table->get(St::MinStdDeduct1), r.deduction) << r.payDate;
        EXPECT_EQ(in.shipped, r.shipped) << r.payDate;
        ASSERT_NE(in.rules, nullptr) << r.payDate;
        // The screen's table keeps the last version's rules.
        EXPECT_EQ(in.rules->Table().get(St::MinStdDeduct1), r.shipped ? r.deduction : 300)
            << r.payDate;
    }
    const auto middle = history.TableInForce(screen, QStringLiteral("08/15/2025"));
    EXPECT_EQ(middle.from, QDate(2025, 7, 1));
    EXPECT_EQ(middle.until, QDate(2025, 10, 1));
    EXPECT_EQ(history.TableInForce(screen, QStringLiteral("08/15/2025")).shipped, true);
    EXPECT_EQ(history.TableInForce(screen, QString()).from, QDate(2025, 10, 1));

    // A state with one version, or none, uses the screen's table every day.
    history.add(Version("01/01/2025", 50, "NC"));
    TStateRec nc = Version("01/01/2025", 60, "NC").Table();
    const auto single = history.TableInForce(nc, QStringLiteral("02/14/2025"));
    EXPECT_EQ(single.table, &nc);
    EXPECT_FALSE(single.from.isValid());
    ASSERT_NE(single.rules, nullptr);
    TStateRec pa = Version("01/01/2025", 70, "PA").Table();
    const auto none = history.TableInForce(pa, QStringLiteral("02/14/2025"));
    EXPECT_EQ(none.table, &pa);
    EXPECT_EQ(none.rules, nullptr);
}

TEST(StateHistory, ScreenNoteNamesTheDatesOfTheScreensTable) {
    TStateHistory history;
    history.add(Version("01/01/2025", 100));
    history.add(Version("07/01/2025", 200));
    history.add(Version("01/01/2025", 100, "NC"));
    EXPECT_EQ(history.ScreenNote(StateNumber("VA")),
              QStringLiteral("This table applies to pay dates from 07/01/2025 on. Pay dates "
                             "before 07/01/2025 use the table shipped for them, which this screen "
                             "does not change."));
    history.add(Version("10/01/2025", 300));
    EXPECT_TRUE(history.ScreenNote(StateNumber("VA"))
                    .contains(QStringLiteral("before 07/01/2025, and 07/01/2025 to 09/30/2025")));
    EXPECT_EQ(history.ScreenNote(StateNumber("NC")),
              QStringLiteral("This table applies to every pay date."));
    EXPECT_EQ(history.ScreenNote(StateNumber("PA")),
              QStringLiteral("This table applies to every pay date."));
}

TEST(StateHistory, LoadRefusesADamagedFileAndTakesAMissingOneAsEmpty) {
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("TALLYRA.STH"));
    EXPECT_TRUE(TStateHistory::Load(file).all().empty());

    const QByteArray va1 = Bytes(Version("01/01/2025", 100));
    const QByteArray va2 = Bytes(Version("07/01/2025", 200));
    TempFolder::write(file, va1 + va2);
    EXPECT_EQ(TStateHistory::Load(file).Versions(StateNumber("VA")).size(), 2u);

    TStateVersionRec noState = Version("01/01/2025", 100);
    TStateRec table = noState.Table();
    table.set(St::StateNumber, 55);
    noState.SetTable(table);
    TStateVersionRec noDate = Version("", 100);
    TStateVersionRec notANumber = Version("01/01/2025", std::nan(""));
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"torn", va1 + va2.left(100), "not a whole number of records"},
        {"out of order", va2 + va1, "record 2 is out of order"},
        {"twice the same date", va1 + va1, "record 2 is out of order"},
        {"no state", Bytes(noState), "record 1 belongs to no state"},
        {"no date", Bytes(noDate), "record 1 has no valid effective date"},
        {"damaged table", Bytes(notANumber), "record 1"},
    };
    for (const auto& c : cases) {
        TempFolder::write(file, c.bytes);
        try {
            TStateHistory::Load(file);
            ADD_FAILURE() << c.name << " was loaded";
        } catch (const EInOutError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.message)))
                << c.name << ": " << e.message().toStdString();
        }
    }
}

// The calculation takes the table in force on the pay date it is given, and
// the state's unemployment and disability steps get that version as well.
TEST(StateHistory, CalculationUsesTheTableInForceOnThePayDate) {
    TMemoryTaxTables tables;
    TStateRec& va = tables.state("VA");
    va.set(St::S_ButNotOver[1], 999999999999.0);
    va.set(St::S_TaxRate[1], 5.0);
    va.set(St::MinStdDeduct1, 8750.0);
    va.set(St::MaxStdDeduct1, 8750.0);
    TStateVersionRec january = Version("01/01/2025", 8500);
    TStateRec old = va;
    old.set(St::MinStdDeduct1, 8500.0);
    old.set(St::MaxStdDeduct1, 8500.0);
    old.set(St::DisbTaxRate, 1.0);
    january.SetTable(old);
    tables.history.add(january);
    TStateVersionRec july = Version("07/01/2025", 8750);
    july.SetTable(va);
    tables.history.add(july);

    TEmployeeRec e = NewEmployee(4, "VA");
    e.set(Emp::StateEarning.cur(), 5000.0);
    // (60000 - 8500) x 5 % / 12 = 214.58; (60000 - 8750) x 5 % / 12 = 213.54
    const TStateRec& february = ComputeStateTax(e, tables, QStringLiteral("02/14/2025"));
    EXPECT_EQ(e.get(Emp::StateTax.cur()), 214.6);
    EXPECT_EQ(february.get(St::DisbTaxRate), 1.0);
    const TStateRec& august = ComputeStateTax(e, tables, QStringLiteral("08/15/2025"));
    EXPECT_EQ(e.get(Emp::StateTax.cur()), 213.5);
    EXPECT_EQ(august.get(St::DisbTaxRate), 0.0);
    // What the operator changes on the State screen applies from July on.
    tables.states[StateNumber("VA") - 1].set(St::S_TaxRate[1], 6.0);
    ComputeStateTax(e, tables, QStringLiteral("08/15/2025"));
    EXPECT_EQ(e.get(Emp::StateTax.cur()), 256.3); // 51250 x 6 % / 12 = 256.25
    ComputeStateTax(e, tables, QStringLiteral("02/14/2025"));
    EXPECT_EQ(e.get(Emp::StateTax.cur()), 214.6);
}

// tablegen turns "from" sections into dated versions: each a copy of the one
// before with what its lines name replaced; TALLYRA.ST gets the last.
TEST(Tablegen, DatedSectionsBecomeVersionsAndTheLastIsTheScreensTable) {
    TempFolder dir;
    QDir().mkpath(dir.file(QStringLiteral("states")));
    QDir().mkpath(dir.file(QStringLiteral("cities")));
    TempFolder::write(dir.file(QStringLiteral("states/VA.txt")),
                      "brackets single\n0 3000 2\n3000 max 3\nend\n"
                      "MinStdDeduct1 = 8500\nWithValue = 930\n"
                      "federal-tax-limit single\n0 8500\n125000 6800\nend\n"
                      "BaseAmountUpTo = 50000\n"
                      "from 07/01/2025  # the new deduction\n"
                      "MinStdDeduct1 = 8750\n"
                      "brackets single\n0 max 4\nend\n");
    QProcess run;
    run.start(QStringLiteral(TALLYRA_BIN_DIR "/tablegen"),
              {dir.file(QStringLiteral("states")), dir.file(QStringLiteral("cities")),
               dir.file(QStringLiteral("OUT.ST")), dir.file(QStringLiteral("OUT.CIT")),
               dir.file(QStringLiteral("OUT.STH"))});
    ASSERT_TRUE(run.waitForFinished());
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();

    const TStateHistory history = TStateHistory::Load(dir.file(QStringLiteral("OUT.STH")));
    ASSERT_EQ(history.all().size(), 2u);
    const auto versions = history.Versions(StateNumber("VA"));
    ASSERT_EQ(versions.size(), 2u);
    const TStateRec& first = versions[0]->table;
    const TStateRec& second = versions[1]->table;
    EXPECT_EQ(versions[0]->rec.get(StV::EffectiveDate), QStringLiteral("01/01/2025"));
    EXPECT_EQ(versions[1]->rec.get(StV::EffectiveDate), QStringLiteral("07/01/2025"));
    EXPECT_EQ(first.get(St::MinStdDeduct1), 8500.0);
    EXPECT_EQ(second.get(St::MinStdDeduct1), 8750.0);
    EXPECT_EQ(second.get(St::WithValue), 930.0); // carried over
    EXPECT_EQ(first.get(St::S_TaxRate[2]), 3.0);
    EXPECT_EQ(first.get(St::S_TaxAmount[2]), 60.0);
    EXPECT_EQ(second.get(St::S_TaxRate[1]), 4.0);
    EXPECT_EQ(second.get(St::S_ButNotOver[1]), 999999999999.0);
    EXPECT_EQ(second.get(St::S_TaxRate[2]), 0.0); // the new table replaces the old whole
    EXPECT_EQ(second.get(St::S_Over[2]), 0.0);
    for (const auto* v : versions) {
        EXPECT_TRUE(v->rec.get(StV::FedLimited));
        EXPECT_EQ(v->rec.get(StV::FedLimitFrom1[2]), 125000.0);
        EXPECT_EQ(v->rec.get(StV::FedLimit1[2]), 6800.0);
        EXPECT_EQ(v->rec.get(StV::BaseAmountUpTo), 50000.0);
    }
    const QByteArray st = TempFolder::read(dir.file(QStringLiteral("OUT.ST")));
    ASSERT_EQ(st.size(), StateCount * TStateRec::Size);
    EXPECT_EQ(st.mid((StateNumber("VA") - 1) * TStateRec::Size, TStateRec::Size), Bytes(second));
}

TEST(Tablegen, RefusesDatedSectionsAndLimitsThatMakeNoSense) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;
        const char* folder = "states";
    };
    const Case cases[] = {
        {"VA.txt", "from 7/1/2025\n", "is not a date mm/dd/yyyy"},
        {"VA.txt", "from 07/01/2026\n", "a version must start in 2025"},
        {"VA.txt", "from 01/01/2025\n", "must start after 01/01/2025"},
        {"VA.txt", "from 07/01/2025\nfrom 03/01/2025\n", "must start after 07/01/2025"},
        {"VA.txt", "from 07/01/2025\nWithValue = 1\nWithValue = 2\n", "given twice"},
        {"VA.txt", "federal-tax-limit single\n100 5000\nend\n", "starts at 0"},
        {"VA.txt", "federal-tax-limit single\n0 5000\n0 4000\nend\n", "rising wages"},
        {"VA.txt", "federal-tax-limit single\n0 5000 1\nend\n", "from-wages limit"},
        {"VA.txt", "federal-tax-limit head\n0 5000\nend\n", "\"single\" and \"married\""},
        {"VA.txt", "EffectiveDate = 1\n", "not a field"},
        {"VA.txt", "FedLimited = yes\n", "not a field"},
        {"1-TOWN.txt", "from 07/01/2025\n", "for state tables only", "cities"},
        {"1-TOWN.txt", "BaseAmountUpTo = 5\n", "not a field", "cities"},
        // Every version must pass the State screen's row rules.
        {"VA.txt", "from 07/01/2025\nbrackets single\n0 100 0\n100 max 2\nend\n", "row rules"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        QDir().mkpath(dir.file(QStringLiteral("states")));
        QDir().mkpath(dir.file(QStringLiteral("cities")));
        TempFolder::write(dir.file(QString::fromLatin1(c.folder)) + QLatin1Char('/') +
                              QLatin1String(c.file),
                          c.text);
        QProcess run;
        run.start(QStringLiteral(TALLYRA_BIN_DIR "/tablegen"),
                  {dir.file(QStringLiteral("states")), dir.file(QStringLiteral("cities")),
                   dir.file(QStringLiteral("OUT.ST")), dir.file(QStringLiteral("OUT.CIT")),
                   dir.file(QStringLiteral("OUT.STH"))});
        ASSERT_TRUE(run.waitForFinished());
        EXPECT_EQ(run.exitCode(), 1) << c.text;
        EXPECT_TRUE(
            QString::fromLocal8Bit(run.readAllStandardError()).contains(QLatin1String(c.message)))
            << c.text;
        EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("OUT.STH"))));
    }
}

} // namespace

namespace {

// The command line's calculation of a Virginia employee in February and in
// August: the real engine over the shipped tables and history, and the
// explanation naming the table used.
TEST(StateHistoryCommandLine, CalcExplainsTheTableOfThePayDate) {
    TempFolder program;
    for (const char* table : {"TALLYRA.FTT", "TALLYRA.ST", "TALLYRA.CIT", "TALLYRA.STH"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TALLYRA_BIN_DIR "/") + QLatin1String(table),
                                program.file(QLatin1String(table))));
    const auto run = [&](const QStringList& args) {
        QString out, err;
        QTextStream o(&out), e(&err);
        TCommandLine cli(o, e);
        const int status = cli.Run(args, program.path());
        o.flush();
        e.flush();
        EXPECT_EQ(status, 0) << err.toStdString();
        return out;
    };
    run({QStringLiteral("new"), QStringLiteral("Dated Co")});
    const QString p25 = Settings().DataFolder + QStringLiteral("Dated Co.P25");
    {
        TFrmDataModule& dm = DataModule();
        ASSERT_TRUE(dm.OpenClientFile(p25));
        TEmployeeRec& e = dm.Employee;
        e.set(Emp::EmployeeNum, 3);
        e.set(Emp::FullName, QStringLiteral("Vera Hall"));
        e.set(Emp::Frequency, std::uint8_t(1));
        e.set(Emp::Single, true);
        e.set(Emp::RegularRate, 25.0);
        e.set(Emp::RegularTime, 40.0);
        e.set(Emp::StdRegTime, 40.0);
        e.set(Emp::WorkState, QStringLiteral("VA"));
        e.set(Emp::WorkStateIndex, StateNumber("VA"));
        e.set(Emp::StWithAllow, 3);
        e.set(Emp::FW4Process, true);
        e.set(Emp::DateHired, QStringLiteral("01/01/2020"));
        dm.RSEmployee.PostRec();
        dm.CloseClientFile();
    }
    const auto calc = [&](const char* from, const char* payDate) {
        run({QStringLiteral("period"), p25, QStringLiteral("--from"), QString::fromLatin1(from),
             QStringLiteral("--to"), QString::fromLatin1(payDate), QStringLiteral("--pay-date"),
             QString::fromLatin1(payDate)});
        const QString json = run({QStringLiteral("calc"), p25, QStringLiteral("--employee"),
                                  QStringLiteral("3"), QStringLiteral("--json")});
        const QString explained = run({QStringLiteral("calc"), p25, QStringLiteral("--employee"),
                                       QStringLiteral("3"), QStringLiteral("--explain")});
        return std::pair{
            QJsonDocument::fromJson(json.toUtf8()).object()[QStringLiteral("StateTax")].toDouble(),
            explained};
    };
    // 52000 - 3 x 930, less 8500 before July 1: 720 + 5.75 % of 23710 =
    // 2083.33 / 52 = 40.06; less 8750 from then on: 2068.95 / 52 = 39.79.
    const auto [february, februaryText] = calc("02/08/2025", "02/14/2025");
    EXPECT_DOUBLE_EQ(february, 40.10);
    EXPECT_TRUE(februaryText.contains(
        QStringLiteral("Table: VA: the table shipped for pay dates before 07/01/2025 (pay date "
                       "02/14/2025); the State screen's table applies from 07/01/2025")))
        << februaryText.toStdString();
    const auto [august, augustText] = calc("08/09/2025", "08/15/2025");
    EXPECT_DOUBLE_EQ(august, 39.80);
    EXPECT_TRUE(augustText.contains(QStringLiteral(
        "Table: VA: the State screen's table, in force from 07/01/2025 (pay date 08/15/2025)")))
        << augustText.toStdString();
}

} // namespace
