#include "processing/YearToDateReport.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// One item per line: "y x align caption", or "rule y x-x2" for a rule; fonts
// of the header are checked on their own.
QStringList Dump(const std::vector<TYtdItem>& items) {
    QStringList lines;
    for (const TYtdItem& item : items) {
        if (item.Kind == TYtdItem::Rule) {
            lines << QStringLiteral("rule %1 %2-%3")
                         .arg(item.Y, 0, 'f', 2)
                         .arg(item.X, 0, 'f', 2)
                         .arg(item.X2, 0, 'f', 2);
            continue;
        }
        const char* align = item.Align == TYtdItem::Left    ? "L"
                            : item.Align == TYtdItem::Right ? "R"
                                                            : "C";
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(item.Y, 0, 'f', 2)
                     .arg(item.X, 0, 'f', 2)
                     .arg(QLatin1String(align))
                     .arg(item.Caption);
    }
    return lines;
}

class YearToDateReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        co.set(Co::Name, QStringLiteral("  Acme Bakery "));
        co.set(Co::TradeName, QStringLiteral("Acme Sweets"));
        co.set(Co::PayDateFrom, QStringLiteral("03/01/2024"));
        co.set(Co::IncludeTips, true);
        e.set(Emp::FirstName, QStringLiteral("Ann"));
        e.set(Emp::LastName, QStringLiteral("Able"));
        e.set(Emp::WorkState, QStringLiteral("PA"));
        e.set(Emp::Wages.ytd(), 1000.0);
        e.set(Emp::Bonus.ytd(), 250.5);
        e.set(Emp::FICATax.ytd(), 77.5);
        e.set(Emp::FederalTax.ytd(), 100.0);
        e.set(Emp::StateTax.ytd(), 22.5);
        e.set(Emp::FICALib.ytd(), 77.5);
        e.set(Emp::HoursPaid.ytd(), 80.25);
        // Stale totals that the report must recompute.
        e.set(Emp::GrossWages.ytd(), 1.0);
        e.set(Emp::NetPay.ytd(), 1.0);
    }
    TCompanyRec co;
    TEmployeeRec e;
};

TEST_F(YearToDateReportTest, PageOfAnHourlyEmployee) {
    const QStringList expected = {
        QStringLiteral("0.50 4.25 C Acme Bakery Acme Sweets"),
        QStringLiteral("0.67 4.25 C Year-to-Date Payroll Report"),
        QStringLiteral("0.84 4.25 C Of Employee Ann Able"),
        QStringLiteral("1.01 4.25 C As of February 29, 2024"),
        QStringLiteral("1.51 2.00 L Earnings:"),
        QStringLiteral("1.68 2.50 L Regular wages"),
        QStringLiteral("1.68 6.50 R 1,000.00"),
        QStringLiteral("1.85 2.50 L Bonuses"),
        QStringLiteral("1.85 6.50 R 250.50"),
        QStringLiteral("rule 1.88 5.50-6.50"),
        QStringLiteral("2.02 2.00 L Total earnings"),
        QStringLiteral("2.02 6.50 R 1,250.50"),
        QStringLiteral("rule 2.05 5.50-6.50"),
        QStringLiteral("2.35 2.00 L Deductions:"),
        QStringLiteral("2.52 2.50 L F.I.C.A. tax"),
        QStringLiteral("2.52 6.50 R 77.50"),
        QStringLiteral("2.69 2.50 L Federal income tax"),
        QStringLiteral("2.69 6.50 R 100.00"),
        QStringLiteral("2.86 2.50 L PA state income tax"),
        QStringLiteral("2.86 6.50 R 22.50"),
        QStringLiteral("rule 2.89 5.50-6.50"),
        QStringLiteral("3.03 2.00 L Total deductions"),
        QStringLiteral("3.03 6.50 R 200.00"),
        QStringLiteral("rule 3.06 5.50-6.50"),
        QStringLiteral("3.20 2.00 L Net amount paid"),
        QStringLiteral("3.20 6.50 R 1,050.50"),
        QStringLiteral("rule 3.23 5.50-6.50"),
        QStringLiteral("rule 3.26 5.50-6.50"),
        QStringLiteral("3.53 2.00 L Employer tax liabilities:"),
        QStringLiteral("3.70 2.50 L F.I.C.A. Tax"),
        QStringLiteral("3.70 6.50 R 77.50"),
        QStringLiteral("rule 3.73 5.50-6.50"),
        QStringLiteral("3.87 2.00 L Total employer liabilities"),
        QStringLiteral("3.87 6.50 R 77.50"),
        QStringLiteral("rule 3.90 5.50-6.50"),
        QStringLiteral("rule 3.93 5.50-6.50"),
        QStringLiteral("4.20 2.00 L Other:"),
        QStringLiteral("4.37 2.50 L Hours paid"),
        QStringLiteral("4.37 6.50 R 80.250000"),
    };
    const std::vector<TYtdItem> items = YearToDateReport(e, co);
    EXPECT_EQ(Dump(items), expected);

    // Header in 14 and 12 point bold, the body in 10 point regular.
    EXPECT_EQ(items[0].PointSize, 14);
    EXPECT_EQ(items[1].PointSize, 12);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(items[k].Bold) << k;
    EXPECT_EQ(items[4].PointSize, 10);
    EXPECT_FALSE(items[4].Bold);
    // The employee passed in is left as it was.
    EXPECT_EQ(e.get(Emp::GrossWages.ytd()), 1.0);
}

TEST_F(YearToDateReportTest, CaptionsFollowTheEmployeeAndTheCompany) {
    e.set(Emp::Salaried, true);
    e.set(Emp::OtherRateDesc, QStringLiteral("Piece work"));
    e.set(Emp::OtherTimePay.ytd(), 40.0);
    e.set(Emp::OtherTimePaid.ytd(), 1.5);
    e.set(Emp::CityName, QStringLiteral("PHILA"));
    e.set(Emp::CityTax.ytd(), 9.0);
    e.set(Emp::DisbLib.ytd(), 3.0);
    co.set(Co::UserDeduct2, QStringLiteral("Uniform "));
    e.set(Emp::UserDeduct2.ytd(), 12.0);
    const QStringList dump = Dump(YearToDateReport(e, co));
    for (const char* caption : {"Regular salary", "Piece work", "Piece work paid",
                                "PHILA city income tax", "PA state disability tax", "Uniform"}) {
        const QString suffix = QStringLiteral(" L ") + QLatin1String(caption);
        EXPECT_TRUE(std::any_of(dump.begin(), dump.end(), [&](const QString& line) {
            return line.endsWith(suffix);
        })) << caption;
    }
    EXPECT_EQ(dump.filter(QStringLiteral(" R 1.500000")).size(), 1);
}

TEST(LongDateText, WritesTheMonthInFull) {
    EXPECT_EQ(LongDateText(QStringLiteral("01/09/2025")), QStringLiteral("January 9, 2025"));
    EXPECT_EQ(LongDateText(QStringLiteral("12/31/2024")), QStringLiteral("December 31, 2024"));
    EXPECT_EQ(LongDateText(QStringLiteral("  /  /    ")), QString());
}

} // namespace
