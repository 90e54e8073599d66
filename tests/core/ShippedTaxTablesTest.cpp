#include "CalcFixture.h"
#include "calc/EmploymentTaxes.h"
#include "calc/StateWithholding.h"
#include "model/TStateHistory.h"
#include "model/TaxTableRules.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <map>
#include <optional>

#include <gtest/gtest.h>

namespace {

std::vector<TCityRec> ShippedCities();

// The state file as the build ships it: 54 records in table order.
std::vector<TStateRec> ShippedStates() {
    const QByteArray bytes = TempFolder::read(QStringLiteral(TALLYRA_BIN_DIR "/TALLYRA.ST"));
    EXPECT_EQ(bytes.size(), StateCount * TStateRec::Size);
    std::vector<TStateRec> states(StateCount);
    for (int i = 0; i < StateCount && (i + 1) * TStateRec::Size <= bytes.size(); ++i)
        states[i].assign(reinterpret_cast<const std::uint8_t*>(bytes.constData()) +
                         i * TStateRec::Size);
    return states;
}

TEST(ShippedStateTable, HoldsEveryStateInOrder) {
    const auto states = ShippedStates();
    for (int i = 0; i < StateCount; ++i) {
        EXPECT_EQ(states[i].get(St::StateCode), StateCode(i));
        EXPECT_EQ(states[i].get(St::StateNumber), i + 1);
    }
}

// The screens refuse to close on a table that breaks their row rules, so a
// shipped table that broke them would trap the operator on the screen.
TEST(ShippedStateTable, EveryTableCanLeaveTheStateScreen) {
    for (const TStateRec& state : ShippedStates())
        EXPECT_NO_THROW(ValidateStateTable(state)) << state.get(St::StateCode).toStdString();
}

// The rows of each bracket table as a source file writes them, read here
// with a reader of the test's own, so that a fault of the generator cannot
// hide behind a hand example worked from the same wrong rows.
struct SourceRow {
    double over, notOver, rate;
    std::optional<double> amount;
};
// Per version, oldest first: the "single" and "married" bracket rows and the
// federal tax limit rows ("limit single", "limit married") in force in it.
using SourceVersion = std::map<QString, std::vector<SourceRow>>;

std::vector<SourceVersion> SourceTables(const QString& file) {
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << file.toStdString();
    std::vector<SourceVersion> versions(1);
    QString table;
    std::vector<SourceRow> rows;
    const auto number = [](const QString& cell) {
        return cell == QStringLiteral("max") ? 999999999999.0 : cell.toDouble();
    };
    for (QString line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        line = line.left(line.indexOf(QLatin1Char('#'))).simplified();
        const QStringList cells = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (cells.isEmpty())
            continue;
        if (!table.isEmpty() && cells[0] == QStringLiteral("end")) {
            versions.back()[table] = rows;
            table.clear();
            rows.clear();
        } else if (!table.isEmpty()) {
            SourceRow r{number(cells[0]), number(cells[1]), cells.value(2).toDouble(),
                        std::nullopt};
            if (cells.size() == 4)
                r.amount = cells[3].toDouble();
            rows.push_back(r);
        } else if (cells[0] == QStringLiteral("brackets")) {
            table = cells[1];
        } else if (cells[0] == QStringLiteral("federal-tax-limit")) {
            table = QStringLiteral("limit ") + cells[1];
        } else if (cells[0] == QStringLiteral("from")) {
            versions.push_back(versions.back());
        }
    }
    return versions;
}

// Compares one status's bracket table of a record with the source's rows. A
// tax amount the source leaves out must be the tax of the rows below it.
void ExpectRows(const TRecord& r, const TBracketTable& t, const std::vector<SourceRow>& rows,
                const std::string& where) {
    for (int k = 1; k <= t.rows; ++k) {
        const std::string at = where + " row " + std::to_string(k);
        if (k > int(rows.size())) {
            EXPECT_EQ(r.get(t.Over[k]) + r.get(t.ButNotOver[k]) + r.get(t.TaxRate[k]) +
                          r.get(t.TaxAmount[k]),
                      0.0)
                << at << " should be empty";
            continue;
        }
        const SourceRow& s = rows[k - 1];
        EXPECT_EQ(r.get(t.Over[k]), s.over) << at;
        EXPECT_EQ(r.get(t.ButNotOver[k]), s.notOver) << at;
        EXPECT_EQ(r.get(t.TaxRate[k]), s.rate) << at;
        if (s.amount)
            EXPECT_EQ(r.get(t.TaxAmount[k]), *s.amount) << at;
        else if (k == 1)
            EXPECT_EQ(r.get(t.TaxAmount[k]), 0.0) << at;
        else
            EXPECT_NEAR(r.get(t.TaxAmount[k]),
                        r.get(t.TaxAmount[k - 1]) +
                            (s.over - r.get(t.Over[k - 1])) * r.get(t.TaxRate[k - 1]) / 100,
                        0.005 + 1e-9)
                << at;
    }
}

TEST(ShippedStateTable, EveryVersionHoldsItsSourceRowsAndTheLastIsTheScreensTable) {
    const auto states = ShippedStates();
    const TStateHistory history =
        TStateHistory::Load(QStringLiteral(TALLYRA_BIN_DIR "/TALLYRA.STH"));
    int checked = 0;
    for (int index = 0; index < StateCount; ++index) {
        const QString code = StateCode(index);
        const QString source =
            QStringLiteral(TALLYRA_SOURCE_DATA "/states/") + code + QStringLiteral(".txt");
        const auto versions = history.Versions(index + 1);
        if (!QFileInfo::exists(source)) {
            EXPECT_TRUE(versions.empty()) << code.toStdString();
            continue;
        }
        const std::vector<SourceVersion> expected = SourceTables(source);
        ASSERT_EQ(versions.size(), expected.size()) << code.toStdString();
        for (size_t v = 0; v < versions.size(); ++v) {
            const std::string where = code.toStdString() + " from " +
                                      versions[v]->rec.get(StV::EffectiveDate).toStdString();
            SourceVersion rows = expected[v];
            ExpectRows(versions[v]->table, StateSingleTable(), rows[QStringLiteral("single")],
                       where + " single");
            ExpectRows(versions[v]->table, StateMarriedTable(), rows[QStringLiteral("married")],
                       where + " married");
            for (bool married : {false, true}) {
                const auto& limit = rows[married ? QStringLiteral("limit married")
                                                 : QStringLiteral("limit single")];
                const TStateVersionRec& rec = versions[v]->rec;
                EXPECT_EQ(rec.get(StV::FedLimited), !rows[QStringLiteral("limit single")].empty())
                    << where;
                for (int k = 1; k <= StV::LimitRows; ++k) {
                    const bool used = k <= int(limit.size());
                    EXPECT_EQ(rec.get((married ? StV::FedLimitFrom2 : StV::FedLimitFrom1)[k]),
                              used ? limit[k - 1].over : 0.0)
                        << where << " limit row " << k;
                    EXPECT_EQ(rec.get((married ? StV::FedLimit2 : StV::FedLimit1)[k]),
                              used ? limit[k - 1].notOver : 0.0)
                        << where << " limit row " << k;
                }
            }
            ++checked;
        }
        EXPECT_TRUE(versions.back()->table == states[index]) << code.toStdString();
    }
    EXPECT_GT(checked, 40);
}

TEST(ShippedCityTable, EveryCityHoldsItsSourceRows) {
    const auto cities = ShippedCities();
    const QFileInfoList sources =
        QDir(QStringLiteral(TALLYRA_SOURCE_DATA "/cities"))
            .entryInfoList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    ASSERT_EQ(cities.size(), size_t(sources.size()) + 1);
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const std::vector<SourceVersion> expected = SourceTables(sources[i].filePath());
        ASSERT_EQ(expected.size(), 1u);
        SourceVersion rows = expected[0];
        const std::string where = sources[i].fileName().toStdString();
        ExpectRows(cities[i + 1], CitySingleTable(), rows[QStringLiteral("single")],
                   where + " single");
        ExpectRows(cities[i + 1], CityMarriedTable(), rows[QStringLiteral("married")],
                   where + " married");
    }
}

struct StateExample {
    const char* name;
    const char* state;
    int frequency; // 1 weekly, 2 biweekly, 3 semimonthly, 4 monthly
    double wages;
    int allowances;
    bool married;
    double expected;
    double federalTax = 0;
    // Blank: the State screen's table, the year's last version.
    const char* payDate = "";
};

class ShippedStateExample : public ::testing::TestWithParam<StateExample> {};

// Each shipped state's withholding on an example worked by the state's own
// method from the figures its source file cites, for the pay date given (the
// tables of 2025 as each state published them). The program rounds state tax
// to tenths of a dollar (whole dollars where the state says so), so the
// expected amounts are the method's result rounded that way.
TEST_P(ShippedStateExample, Withholds) {
    const StateExample& x = GetParam();
    TMemoryTaxTables tables;
    tables.states = ShippedStates();
    tables.history = TStateHistory::Load(QStringLiteral(TALLYRA_BIN_DIR "/TALLYRA.STH"));
    TEmployeeRec e = NewEmployee(x.frequency, x.state);
    e.set(Emp::Married, x.married);
    e.set(Emp::StateEarning.cur(), x.wages);
    e.set(Emp::StWithAllow, x.allowances);
    e.set(Emp::FederalTax.cur(), x.federalTax);
    ComputeStateTax(e, tables, QString::fromLatin1(x.payDate));
    EXPECT_CENTS(e.get(Emp::StateTax.cur()), x.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Publications, ShippedStateExample,
    ::testing::Values(
        // IL-700-T automated method: (1000 - 2850/52) x 4.95 % = 46.787; the
        // program rounds state tax to tenths, so 46.80 (the booklet: 46.79).
        StateExample{"IllinoisWeeklyOneAllowance", "IL", 1, 1000.00, 1, false, 46.80},
        // Pennsylvania: 3.07 % of 2000.00 biweekly = 61.40.
        StateExample{"PennsylvaniaBiweekly", "PA", 2, 2000.00, 0, true, 61.40},
        // Alabama: 48000 - std 2500 - federal 3600 - personal 1500 - 1 dependent
        // 1000 = 39400; 10 + 100 + 5 % of 36400 = 1930.00 / 12 = 160.83.
        StateExample{"AlabamaMonthlyLessFederalTax", "AL", 4, 4000.00, 1, false, 160.80, 300.00},
        // Arizona: the default 2.0 % of 2000.00 = 40.00.
        StateExample{"ArizonaDefaultRate", "AZ", 2, 2000.00, 0, false, 40.00},
        // Arkansas: 50460 - 2410 = 48050 (already a $100 midpoint); 3.9 % of
        // 48050 - 409.86 = 1464.09 - 2 x 29 = 1406.09 / 12 = 117.17.
        StateExample{"ArkansasTwoExemptions", "AR", 4, 4205.00, 2, false, 117.20},
        // Above the phase-out 3.9 % of the whole net income: 120000 - 2410 =
        // 117590 x 3.9 % = 4586.01 - 29 = 4557.01 / 12 = 379.75.
        StateExample{"ArkansasAbovePhaseOut", "AR", 4, 10000.00, 1, true, 379.80},
        // California Method B, Table 5 of 2025: 52000 - 5540 = 46460;
        // 1091.49 + 6.6 % of 6215 = 1501.68 - 163.90 = 1337.78 / 26 = 51.45.
        StateExample{"CaliforniaSingleBiweekly", "CA", 2, 2000.00, 1, false, 51.50},
        // Married: 96000 - 11080 = 84920; 2182.97 + 6.6 % of 4430 = 2475.35
        // - 3 x 163.90 = 1983.65 / 12 = 165.30.
        StateExample{"CaliforniaMarriedMonthly", "CA", 4, 8000.00, 3, true, 165.30},
        // Above the $1,000,000 surcharge limit: 1200000 - 5540 = 1194460;
        // 114834.25 + 14.63 % of 194460 = 143283.75 / 12 = 11940.31.
        StateExample{"CaliforniaAboveOneMillion", "CA", 4, 100000.00, 0, false, 11940.30},
        // Colorado: (52000 - 5000) x 4.4 % = 2068.00 / 26 = 79.54, whole dollars.
        StateExample{"ColoradoWholeDollars", "CO", 2, 2000.00, 0, false, 80.00},
        // Connecticut code A, w = 52000: no exemption above 35000; 200 + 1800
        // + 5.5 % of 2000 = 2110.00 x 0.98 = 2067.80 / 52 = 39.77.
        StateExample{"ConnecticutCodeA", "CT", 1, 1000.00, 0, false, 39.80},
        // District: 78000 - 15000 - 4150 = 58850; 400 + 1800 + 6.5 % of 18850
        // = 3425.25 / 26 = 131.74.
        StateExample{"DistrictOfColumbia", "DC", 2, 3000.00, 1, false, 131.70},
        // Delaware: 65000 - 3250 = 61750; 0 to 2000, then 66 + 195 + 480 + 260
        // + 1942.50 + 6.6 % of 1750 = 3059.00 - 110 = 2949.00 / 26 = 113.42.
        StateExample{"DelawarePersonalCredit", "DE", 2, 2500.00, 1, false, 113.40},
        // Georgia: (72000 - 12000 - 4000) x 5.39 % = 3018.40 / 24 = 125.77 in
        // February; from July 1 5.19 %: 2906.40 / 24 = 121.10.
        StateExample{"GeorgiaFebruary", "GA", 3, 3000.00, 1, false, 125.80, 0, "02/14/2025"},
        StateExample{"GeorgiaAugust", "GA", 3, 3000.00, 1, false, 121.10, 0, "08/15/2025"},
        StateExample{"GeorgiaScreensTable", "GA", 3, 3000.00, 1, false, 121.10},
        // Hawaii married: 78000 - 2 x 1144 - 1650 = 74062; 3350 + 7.2 % of
        // 2062 = 3498.46 / 26 = 134.56.
        StateExample{"HawaiiMarried", "HI", 2, 3000.00, 2, true, 134.60},
        // Iowa married: (60000 - 24050) x 3.8 % = 1366.10 - 2 x 40 = 1286.10
        // / 12 = 107.18.
        StateExample{"IowaMarriedMonthly", "IA", 4, 5000.00, 2, true, 107.20},
        // Idaho from July 1: (52000 - 15000 - 3868) x 5.3 % = 1756.00 / 52 =
        // 33.77, whole dollars. Before July 1: (52000 - 14600 - 3600) x 5.695 %
        // = 1924.91 / 52 = 37.02.
        StateExample{"IdahoFebruary", "ID", 1, 1000.00, 1, false, 37.00, 0, "02/14/2025"},
        StateExample{"IdahoAugust", "ID", 1, 1000.00, 1, false, 34.00, 0, "08/15/2025"},
        // Indiana: (60000 - 2 x 1000) x 3.0 % = 1740.00 / 24 = 72.50.
        StateExample{"IndianaStatePart", "IN", 3, 2500.00, 2, false, 72.50},
        // Kentucky: (41600 - 3270) x 4.0 % = 1533.20 / 52 = 29.48.
        // Kansas: 48000 - 9160 - 2320 = 36520; 1196 + 5.58 % of (36520 - 26605)
        // = 1749.26 / 12 = 145.77, whole dollars.
        StateExample{"KansasSingleTwoAllowances", "KS", 4, 4000.00, 2, false, 146.00},
        // Married, self, spouse and a dependent: 78000 - 18320 - 2320 = 57360;
        // 2392 + 5.58 % of (57360 - 54240) = 2566.10 / 26 = 98.70, whole dollars.
        StateExample{"KansasMarriedThreeAllowances", "KS", 2, 3000.00, 3, true, 99.00},
        StateExample{"KentuckyWeekly", "KY", 1, 800.00, 0, false, 29.50},
        // Louisiana: (52000 - 12500) x 3 % = 1185.00 / 26 = 45.58.
        StateExample{"LouisianaFlat", "LA", 2, 2000.00, 0, false, 45.60},
        // Massachusetts: 52000 - FICA held to 2000 - 4400 = 45600 x 5 % =
        // 2280.00 / 52 = 43.85.
        StateExample{"MassachusettsOneExemption", "MA", 1, 1000.00, 1, false, 43.80},
        // Maryland in February: 65000 - 15 % held to 2700 - 3200 = 59100; 90 +
        // 4.75 % of 56100 = 2754.75 / 26 = 105.95. From July 1 the flat 3350:
        // 58450; 90 + 4.75 % of 55450 = 2723.88 / 26 = 104.76.
        StateExample{"MarylandFebruary", "MD", 2, 2500.00, 1, false, 106.00, 0, "02/14/2025"},
        StateExample{"MarylandAugust", "MD", 2, 2500.00, 1, false, 104.80, 0, "08/15/2025"},
        // 720000 a year in February: 720000 - 2700 - 3200 = 714100; 12760 +
        // 5.75 % of 464100 = 39445.75 / 12 = 3287.15. In August the 6.25 %
        // bracket: 713450; 27135 + 6.25 % of 213450 = 40475.63 / 12 = 3372.97.
        StateExample{"MarylandHighFebruary", "MD", 4, 60000.00, 1, false, 3287.10, 0, "02/14/2025"},
        StateExample{"MarylandHighAugust", "MD", 4, 60000.00, 1, false, 3373.00, 0, "08/15/2025"},
        // Maine: 52000 - 12150 - 5150 = 34700; 1554 + 6.75 % of 7900 =
        // 2087.25 / 52 = 40.14, whole dollars.
        StateExample{"MaineWholeDollars", "ME", 1, 1000.00, 1, false, 40.00},
        // Michigan: (48000 - 5800) x 4.25 % = 1793.50 / 12 = 149.46.
        StateExample{"MichiganMonthly", "MI", 4, 4000.00, 1, false, 149.50},
        // Minnesota: 62400 - 2 x 5200 = 52000; 1742.50 + 6.8 % of (52000 -
        // 37120) = 2754.34 / 52 = 52.97, whole dollars.
        StateExample{"MinnesotaWholeDollars", "MN", 1, 1200.00, 2, false, 53.00},
        // Missouri: 52000 - 15000 = 37000; 256 + 4.7 % of (37000 - 9191) =
        // 1563.02 / 26 = 60.12.
        StateExample{"MissouriSingle", "MO", 2, 2000.00, 0, false, 60.10},
        // Mississippi: 52000 - 2300 - 6000 - 1500 = 42200; 4.4 % above 10000 =
        // 1416.80 / 26 = 54.49, whole dollars.
        StateExample{"MississippiOneDependent", "MS", 2, 2000.00, 1, false, 54.00},
        // Montana: 52000 - 15000 = 37000; 4.7 % of 21100 + 5.9 % of 15900 =
        // 1929.80 / 26 = 74.22, whole dollars.
        StateExample{"MontanaWholeDollars", "MT", 2, 2000.00, 0, false, 74.00},
        // North Carolina: (65000 - 12750 - 2500) x 4.25 % = 2114.38 / 26 = 81.32.
        StateExample{"NorthCarolinaMarried", "NC", 2, 2500.00, 1, true, 81.30},
        // North Dakota: (72000 - 55975) x 1.95 % = 312.49 / 12 = 26.04, whole.
        StateExample{"NorthDakotaWholeDollars", "ND", 4, 6000.00, 0, false, 26.00},
        // Nebraska: 52000 - 2360 = 49640; 1422.54 + 5.23 % of (49640 - 38740)
        // = 1992.61 / 26 = 76.64.
        StateExample{"NebraskaOneAllowance", "NE", 2, 2000.00, 1, false, 76.60},
        // New Jersey rate A: 52000 - 2000 = 50000; 795 + 6.1 % of 10000 =
        // 1405.00 / 52 = 27.02.
        StateExample{"NewJerseyRateA", "NJ", 1, 1000.00, 2, false, 27.00},
        // Rate B: 104000 - 3000 = 101000; 1830 + 6.1 % of 21000 = 3111.00 / 26
        // = 119.65.
        StateExample{"NewJerseyRateB", "NJ", 2, 4000.00, 3, true, 119.70},
        // Rate B from $1,000,000: 1200000; 80100 + 11.8 % of 200000 =
        // 103700.00 / 12 = 8641.67.
        StateExample{"NewJerseyAboveOneMillion", "NJ", 4, 100000.00, 0, true, 8641.70},
        // New Mexico: 48000 over the untaxed 7500 ... 1165.50 + 4.7 % of
        // (48000 - 41000) = 1494.50 / 12 = 124.54.
        StateExample{"NewMexicoMonthly", "NM", 4, 4000.00, 0, false, 124.50},
        // New York: 78000 - 7400 - 1000 = 69600; 600 + 5.5 % of 55700 =
        // 3663.50 / 52 = 70.45.
        StateExample{"NewYorkSingleWeekly", "NY", 1, 1500.00, 1, false, 70.50},
        // A recapture row: 150000 - 7400 - 1000 = 141600; 6014 + 7.64 % of
        // 33950 = 8607.78 / 12 = 717.32.
        StateExample{"NewYorkRecaptureRow", "NY", 4, 12500.00, 1, false, 717.30},
        // From $1,077,550 of net wages 10.45 % of all of it: 1200000 - 7400 =
        // 1192600 x 10.45 % = 124626.70 / 12 = 10385.56.
        StateExample{"NewYorkTopRate", "NY", 4, 100000.00, 0, false, 10385.60},
        // Married, the joined lowest rows: 26000 - 7950 - 2 x 1000 = 16050;
        // 600 + 5.5 % of 2150 = 718.25 / 52 = 13.81 (exact above 13900).
        StateExample{"NewYorkMarriedLow", "NY", 1, 500.00, 2, true, 13.80},
        // Ohio, the 2025 tax itself: 52000 - 650 - 26050 = 25300 x 2.75 % =
        // 695.75 / 26 = 26.76.
        StateExample{"OhioOneExemption", "OH", 2, 2000.00, 1, false, 26.80},
        // Above $100,000: 120000 - 26050 = 93950; 2.75 % of 73950 = 2033.625 +
        // 3.125 % of 20000 = 625 -> 2658.625 / 12 = 221.55.
        StateExample{"OhioTopRate", "OH", 4, 10000.00, 0, false, 221.60},
        // Oklahoma: 48000 - 1000 - 6350 = 40650; 153.50 + 4.75 % of 33450 =
        // 1742.38 / 24 = 72.60, whole dollars.
        StateExample{"OklahomaWholeDollars", "OK", 3, 2000.00, 1, false, 73.00},
        // Oregon: 39000 - federal 2600 - 2835 = 33565; 256 + 209 + 448.88 +
        // 8.75 % of 22515 = 2883.94 - 256 = 2627.94 / 26 = 101.07.
        StateExample{"OregonLessFederalTax", "OR", 2, 1500.00, 1, false, 101.10, 100.00},
        // Above $50,000 of wages without the $256 base: 52000 - federal 5200
        // - 2835 = 43965; 913.88 + 8.75 % of 32915 = 3793.94 - 256 (base) -
        // 256 (one allowance) = 3281.94 / 52 = 63.11.
        StateExample{"OregonAboveFiftyThousand", "OR", 1, 1000.00, 1, false, 63.10, 100.00},
        // Federal subtraction phased out to 5100 at 132000 of wages: 132000 -
        // 5100 - 2835 = 124065; 913.88 + 8.75 % of 113015 = 10802.69 - 256 =
        // 10546.69 / 12 = 878.89.
        StateExample{"OregonFederalPhaseOut", "OR", 4, 11000.00, 0, false, 878.90, 2000.00},
        // Single with 3 allowances, withheld as married: 39000 - 2600 - 5670
        // = 30730; 1571.75 + 8.75 % of 8630 = 2326.88 - 3 x 256 = 1558.88 /
        // 26 = 59.96.
        StateExample{"OregonSingleWithThreeAllowances", "OR", 2, 1500.00, 3, false, 60.00, 100.00},
        // Rhode Island: (78000 - 2 x 1000) x 3.75 % = 2850.00 / 52 = 54.81.
        StateExample{"RhodeIsland", "RI", 1, 1500.00, 2, false, 54.80},
        // South Carolina, the example published with the 2025 formula: 39000 -
        // 3 x 4860 - 10 % = 20520; 428.10 + 6.2 % of 2690 = 594.88 / 52 = 11.44
        // (the example's own figure; the program rounds to tenths).
        StateExample{"SouthCarolinaPublishedExample", "SC", 1, 750.00, 3, false, 11.40},
        // Utah from June 1: 4.5 % of 39000 = 1755.00 less (450 - 1.3 % of 29893
        // = 61.39) = 1693.61 / 26 = 65.14, whole dollars. Before June 1: 4.55 %
        // of 39000 = 1774.50 less (440 - 1.3 % of 30174 = 47.74) = 1726.76 /
        // 26 = 66.41.
        StateExample{"UtahFebruary", "UT", 2, 1500.00, 0, false, 66.00, 0, "02/14/2025"},
        StateExample{"UtahAugust", "UT", 2, 1500.00, 0, false, 65.00, 0, "08/15/2025"},
        // Married: 4.5 % of 72000 = 3240.00 less (900 - 1.3 % of 53787 =
        // 200.77) = 3039.23 / 12 = 253.27, whole dollars.
        StateExample{"UtahMarriedMonthly", "UT", 4, 6000.00, 0, true, 253.00},
        // Virginia from July 1: 52000 - 8750 - 3 x 930 = 40460; 60 + 60 + 600
        // + 5.75 % of 23460 = 2068.95 / 52 = 39.79. Before July 1 the 8500
        // deduction: 40710; 720 + 5.75 % of 23710 = 2083.33 / 52 = 40.06.
        StateExample{"VirginiaFebruary", "VA", 1, 1000.00, 3, false, 40.10, 0, "02/14/2025"},
        StateExample{"VirginiaAugust", "VA", 1, 1000.00, 3, false, 39.80, 0, "08/15/2025"},
        // Vermont: 62400 - 5300 = 57100; 1654.90 + 6.6 % of (57100 - 53225) =
        // 1910.65 / 52 = 36.74.
        StateExample{"VermontOneAllowance", "VT", 1, 1200.00, 1, false, 36.70},
        // Wisconsin, deduction partly phased out: 52000 - (6702 - 12 % of
        // (52000 - 17780)) = 49404.40; 1045.04 + 5.3 % of 23884.40 = 2310.91
        // / 26 = 88.88.
        StateExample{"WisconsinSlidingDeduction", "WI", 2, 2000.00, 0, false, 88.90},
        // Married: 48000 - (9461 - 20 % of (48000 - 25727)) = 42993.60;
        // 1045.04 + 5.3 % of 17473.60 = 1971.14 / 12 = 164.26.
        StateExample{"WisconsinMarriedSlidingDeduction", "WI", 4, 4000.00, 0, true, 164.30},
        // West Virginia two-earner table: 52000 - 2000 = 50000; 1540.13 + 4.82 %
        // of 5000 = 1781.13 / 52 = 34.25, whole dollars.
        StateExample{"WestVirginiaWholeDollars", "WV", 1, 1000.00, 1, false, 34.00}),
    [](const auto& info) { return std::string(info.param.name); });

// The employee's unemployment and disability contributions the shipped
// tables carry: the rate on this period's wages, held to the year's wage
// limit and trued up to its maximum where the limit is reached.
struct ContributionExample {
    const char* name;
    const char* state;
    bool disability;
    double wages, wagesBefore, taxBefore;
    double expectedWages, expectedTax;
};

class ShippedContribution : public ::testing::TestWithParam<ContributionExample> {};

TEST_P(ShippedContribution, Withholds) {
    const ContributionExample& x = GetParam();
    const TStateRec state = ShippedStates()[StateNumber(x.state) - 1];
    TEmployeeRec e = NewEmployee(1, x.state);
    const AccumField wages = x.disability ? Emp::DisbEarnings : Emp::UnempEarning;
    const AccumField tax = x.disability ? Emp::DisbTax : Emp::UnempTax;
    e.set(wages.cur(), x.wages);
    e.set(wages.ytd(), x.wagesBefore);
    e.set(tax.ytd(), x.taxBefore);
    if (x.disability)
        ComputeStateDisabilityTax(e, state);
    else
        ComputeStateUnemploymentTax(e, state);
    EXPECT_CENTS(e.get(wages.cur()), x.expectedWages);
    EXPECT_CENTS(e.get(tax.cur()), x.expectedTax);
}

INSTANTIATE_TEST_SUITE_P(
    Publications, ShippedContribution,
    ::testing::Values(
        // New Jersey UI + WF 0.425 % of 1000.00.
        ContributionExample{"NewJerseyUnemployment", "NJ", false, 1000, 0, 0, 1000, 4.25},
        // The last 300.00 below the 43300.00 base, trued to 184.03 - 182.75.
        ContributionExample{"NewJerseyUnemploymentAtBase", "NJ", false, 1000, 43000, 182.75, 300,
                            1.28},
        // TDI 0.23 % + FLI 0.33 % of 1000.00.
        ContributionExample{"NewJerseyDisabilityAndFamilyLeave", "NJ", true, 1000, 0, 0, 1000,
                            5.60},
        // California SDI 1.2 % with no wage limit.
        ContributionExample{"CaliforniaSdiWithoutLimit", "CA", true, 5000, 300000, 3600, 5000,
                            60.00},
        // Pennsylvania UC 0.07 % of all wages.
        ContributionExample{"PennsylvaniaUnemployment", "PA", false, 2000, 100000, 70, 2000, 1.40},
        // Rhode Island TDI 1.3 %: 200.00 left below 89200.00, trued to 1159.60.
        ContributionExample{"RhodeIslandTdiAtBase", "RI", true, 1000, 89000, 1157.00, 200, 2.60},
        // New York paid family leave 0.388 % of 2000.00.
        ContributionExample{"NewYorkPaidFamilyLeave", "NY", true, 2000, 0, 0, 2000, 7.76},
        // Washington paid leave, employee share 0.658 % of 2000.00.
        ContributionExample{"WashingtonPaidLeave", "WA", true, 2000, 0, 0, 2000, 13.16},
        // Alaska UI 0.5 %: 700.00 left below 51700.00, trued to 258.50 - 255.00.
        ContributionExample{"AlaskaUnemploymentAtBase", "AK", false, 1000, 51000, 255.00, 700,
                            3.50},
        // Massachusetts paid leave, employee share 0.46 % of 2000.00.
        ContributionExample{"MassachusettsPaidLeave", "MA", true, 2000, 0, 0, 2000, 9.20}),
    [](const auto& info) { return std::string(info.param.name); });

// The city file as the build ships it: "NONE" first, then the cities.
std::vector<TCityRec> ShippedCities() {
    const QByteArray bytes = TempFolder::read(QStringLiteral(TALLYRA_BIN_DIR "/TALLYRA.CIT"));
    EXPECT_EQ(bytes.size() % TCityRec::Size, 0);
    std::vector<TCityRec> cities(bytes.size() / TCityRec::Size);
    for (size_t i = 0; i < cities.size(); ++i)
        cities[i].assign(reinterpret_cast<const std::uint8_t*>(bytes.constData()) +
                         i * TCityRec::Size);
    return cities;
}

TEST(ShippedCityTable, StartsWithNoneAndEveryTableCanLeaveTheCityScreen) {
    const auto cities = ShippedCities();
    ASSERT_FALSE(cities.empty());
    EXPECT_EQ(cities[0].get(Cty::CityName), QStringLiteral("NONE"));
    for (size_t i = 1; i < cities.size(); ++i)
        EXPECT_NO_THROW(ValidateCityTable(cities[i])) << cities[i].get(Cty::CityName).toStdString();
}

struct CityExample {
    const char* name;
    const char* city;
    int frequency;
    double wages;
    int allowances;
    bool married;
    double expected;
};

class ShippedCityExample : public ::testing::TestWithParam<CityExample> {};

TEST_P(ShippedCityExample, Withholds) {
    const CityExample& x = GetParam();
    TMemoryTaxTables tables;
    tables.cities = ShippedCities();
    int number = 0;
    for (size_t i = 0; i < tables.cities.size(); ++i)
        if (tables.cities[i].get(Cty::CityName) == QLatin1String(x.city))
            number = int(i) + 1;
    ASSERT_NE(number, 0) << x.city << " is not shipped";
    TEmployeeRec e = NewEmployee(x.frequency, "NY");
    e.set(Emp::CityIndex, number);
    e.set(Emp::Married, x.married);
    e.set(Emp::CityEarnings.cur(), x.wages);
    e.set(Emp::CityWithAllow, x.allowances);
    ComputeCityTax(e, tables);
    EXPECT_CENTS(e.get(Emp::CityTax.cur()), x.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Publications, ShippedCityExample,
    ::testing::Values(
        // New York City: 78000 - 5000 - 1000 = 72000; 369.36 + 489.06 +
        // 954.75 + 3.876 % of 22000 = 2665.89 / 52 = 51.27.
        CityExample{"NewYorkCityResident", "NYC", 1, 1500.00, 1, false, 51.30},
        // Yonkers: 16.75 % of the State's 3663.50 (see NewYorkSingleWeekly) =
        // 613.64 / 52 = 11.80.
        CityExample{"YonkersResidentSurcharge", "YONKR", 1, 1500.00, 1, false, 11.80},
        // Yonkers nonresident: 0.5 % of 52000 = 260.00 / 26 = 10.00.
        CityExample{"YonkersNonresident", "YONKNR", 2, 2000.00, 0, false, 10.00},
        // Philadelphia resident: 3.75 % of 52000 = 1950.00 / 26 = 75.00.
        CityExample{"PhiladelphiaResident", "PHILR", 2, 2000.00, 0, false, 75.00},
        // Detroit resident: (52000 - 600) x 2.4 % = 1233.60 / 52 = 23.72.
        CityExample{"DetroitResident", "DETR", 1, 1000.00, 1, false, 23.70},
        // Maryland 3.20 % county, the flat deduction of July 1: (65000 - 3350
        // - 3200) x 3.2 % = 1870.40 / 26 = 71.94.
        CityExample{"MarylandCounty", "MD320", 2, 2500.00, 1, false, 71.90}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tablegen, RefusesAMalformedSourceAndWritesNothing) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;
        const char* folder = "states";
    };
    const Case cases[] = {
        {"NJ.txt", "WithValue = 1,000\n", "not a plain decimal number"},
        {"NJ.txt", "Nonsense = 1\n", "not a field"},
        {"NJ.txt", "brackets single\n0 100 1\n200 max 2\nend\n", "contiguous"},
        {"NJ.txt", "brackets single\n0 100 1\nend\n", "must end at \"max\""},
        {"NJ.txt", "brackets single\n0 max 1\n", "has no \"end\""},
        {"NJ.txt", "WholeDollar = maybe\n", "yes or no"},
        {"XX.txt", "WithValue = 1\n", "must be a state code"},
        // A 0 % first row or a zero tax amount after it would trap the
        // operator on the State screen.
        {"NJ.txt", "brackets single\n0 100 0\n100 max 2\nend\n", "row rules"},
        {"NJ.txt", "brackets single\n0 100 1\n100 max 2 0\nend\n", "row rules"},
        {"NJ.txt", "DisbTaxRate = 1\n", "row rules"},
        {"1-TOWN.txt", "brackets single\n0 100 0\n100 max 2\nend\n", "row rules", "cities"},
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
        EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("OUT.ST"))));
        EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("OUT.CIT"))));
        EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("OUT.STH"))));
    }
}

} // namespace
