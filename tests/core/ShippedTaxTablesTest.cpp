#include "CalcFixture.h"
#include "calc/StateWithholding.h"
#include "support/TempFolder.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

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

struct StateExample {
    const char* name;
    const char* state;
    int frequency;
    double wages;
    int allowances;
    bool married;
    double expected;
};

class ShippedStateExample : public ::testing::TestWithParam<StateExample> {};

// Each shipped state's withholding on an example of its own publication.
TEST_P(ShippedStateExample, Withholds) {
    const StateExample& x = GetParam();
    TMemoryTaxTables tables;
    tables.states = ShippedStates();
    TEmployeeRec e = NewEmployee(x.frequency, x.state);
    e.set(Emp::Married, x.married);
    e.set(Emp::StateEarning.cur(), x.wages);
    e.set(Emp::StWithAllow, x.allowances);
    ComputeStateTax(e, tables);
    EXPECT_CENTS(e.get(Emp::StateTax.cur()), x.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Publications, ShippedStateExample,
    ::testing::Values(
        // IL-700-T automated method: (1000 - 2850/52) x 4.95 % = 46.787; the
        // program rounds state tax to tenths, so 46.80 (the booklet: 46.79).
        StateExample{"IllinoisWeeklyOneAllowance", "IL", 1, 1000.00, 1, false, 46.80},
        // Pennsylvania: 3.07 % of 2000.00 biweekly = 61.40.
        StateExample{"PennsylvaniaBiweekly", "PA", 2, 2000.00, 0, true, 61.40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tablegen, RefusesAMalformedSourceAndWritesNothing) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"NJ.txt", "WithValue = 1,000\n", "not a plain decimal number"},
        {"NJ.txt", "Nonsense = 1\n", "not a field"},
        {"NJ.txt", "brackets single\n0 100 1\n200 max 2\nend\n", "contiguous"},
        {"NJ.txt", "brackets single\n0 100 1\nend\n", "must end at \"max\""},
        {"NJ.txt", "brackets single\n0 max 1\n", "has no \"end\""},
        {"NJ.txt", "WholeDollar = maybe\n", "yes or no"},
        {"XX.txt", "WithValue = 1\n", "must be a state code"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        QDir().mkpath(dir.file(QStringLiteral("states")));
        QDir().mkpath(dir.file(QStringLiteral("cities")));
        TempFolder::write(dir.file(QStringLiteral("states/")) + QLatin1String(c.file), c.text);
        QProcess run;
        run.start(QStringLiteral(TALLYRA_BIN_DIR "/tablegen"),
                  {dir.file(QStringLiteral("states")), dir.file(QStringLiteral("cities")),
                   dir.file(QStringLiteral("OUT.ST")), dir.file(QStringLiteral("OUT.CIT"))});
        ASSERT_TRUE(run.waitForFinished());
        EXPECT_EQ(run.exitCode(), 1) << c.text;
        EXPECT_TRUE(
            QString::fromLocal8Bit(run.readAllStandardError()).contains(QLatin1String(c.message)))
            << c.text;
        EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("OUT.ST"))));
        EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("OUT.CIT"))));
    }
}

} // namespace
