// Edges of the reports over the saved pay periods, on small files made for
// each case: the range refusals, third-party sick pay alone, the ledgers'
// page breaks and the label sheet.
#include "PayrollFixture.h"

#include "common/Exceptions.h"
#include "reports/HistoryReports.h"
#include "reports/TPageList.h"

namespace {

class HistoryReports : public PayrollFixture {
protected:
    // Saved periods with these pay dates, biweekly from 01/06/2025.
    void savePeriods(std::initializer_list<const char*> payDates) {
        TCompanyRec& co = dm.Company;
        int k = 0;
        for (const char* date : payDates) {
            ++k;
            co.set(Co::PPPDateFrom[k],
                   QStringLiteral("01/%1/2025").arg(k, 2, 10, QLatin1Char('0')));
            co.set(Co::PPPDateTo[k],
                   QStringLiteral("01/%1/2025").arg(k + 10, 2, 10, QLatin1Char('0')));
            co.set(Co::PPPPayDate[k], QString::fromLatin1(date));
        }
        co.set(Co::PPPCount, k);
        dm.RSCompany.PostRec();
    }
    void setHistory(int record, int k, std::initializer_list<std::pair<AccumField, double>> values,
                    int check = 0) {
        TEmployeeRec& e = employee(record);
        for (const auto& [field, value] : values)
            e.set(field.history(k), value);
        e.set(Emp::PPPCheckNumber[k], check);
        dm.RSEmployee.PostRec();
    }
    QString refusal(const THistoryRequest& r) {
        try {
            BuildHistoryReport(dm, r);
        } catch (const EFieldException& e) {
            return e.message();
        }
        return QString();
    }
};

const QString Reversed =
    QStringLiteral("The pay date from cannot be~greater than the pay date to.");
const QString NoData =
    QStringLiteral("There is no payroll data available for the period selected.");

TEST_F(HistoryReports, RangesTheWindowsRefuse) {
    const int ann = hire(1, "Ann Able", Biweekly, 20, 40);
    EXPECT_EQ(refusal({THistoryReport::Register, 1, 1}),
              QStringLiteral("There are no saved pay periods."));
    // Periods 2 and 3 share a pay date (a second run on the same day).
    savePeriods({"01/10/2025", "01/24/2025", "01/24/2025"});
    for (int k : {1, 2, 3})
        setHistory(ann, k, {{Emp::GrossWages, 100.0 * k}, {Emp::NetPay, 90.0 * k}}, 1000 + k);
    const struct {
        const char* what;
        int from, to;
        QString message;
    } cases[] = {
        {"dates in reverse", 2, 1, Reversed},
        {"same date, places in reverse", 3, 2, Reversed},
        {"same date in order", 2, 3, QString()},
        {"one period", 2, 2, QString()},
        {"no period 0", 0, 2,
         QStringLiteral("Pay period 0 is not saved: the saved pay periods are 1 to 3.")},
        {"no period 4", 1, 4,
         QStringLiteral("Pay period 4 is not saved: the saved pay periods are 1 to 3.")},
    };
    for (const auto& c : cases)
        for (THistoryReport report :
             {THistoryReport::Register, THistoryReport::Custom, THistoryReport::CustomJournal,
              THistoryReport::IndividualJournal}) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(refusal({report, c.from, c.to, ann}), c.message);
        }
    // The register of the two same-day periods lists both, the range alone.
    const TReportData d = BuildHistoryReport(dm, {THistoryReport::Register, 2, 3});
    ASSERT_EQ(d.Tables[0].Rows.size(), 3u);
    EXPECT_EQ(d.Tables[0].Rows[0][2].Printed(), QStringLiteral("1002"));
    EXPECT_EQ(d.Tables[0].Rows[2][3].Printed(), QStringLiteral("500.00"));
}

// Third-party sick pay alone is pay: the period can be reprinted, and the
// employee's statements and journal found; a period nobody was paid in is not.
TEST_F(HistoryReports, SickPayAloneIsPayrollData) {
    const int ann = hire(1, "Ann Able", Biweekly, 20, 40);
    const int ben = hire(2, "Ben Baker", Biweekly, 20, 40);
    savePeriods({"01/10/2025", "01/24/2025", "02/07/2025"});
    setHistory(ann, 2, {{Emp::TPSPGross, 250.0}, {Emp::TPSPTaxable, 250.0}});
    setHistory(ben, 3, {{Emp::GrossWages, 800.0}, {Emp::NetPay, 700.0}}, 1007);

    EXPECT_EQ(refusal({THistoryReport::PriorStatements, 1, 1}), NoData);
    EXPECT_EQ(refusal({THistoryReport::IndividualJournal, 1, 1, ann}), NoData);
    EXPECT_EQ(refusal({THistoryReport::IndividualStatements, 1, 1, ann}), NoData);
    EXPECT_EQ(refusal({THistoryReport::IndividualJournal, 1, 1, 7}),
              QStringLiteral("There is no employee record 7."));

    const THistoryRequest prior{THistoryReport::PriorStatements, 2, 2};
    const TReportData d = BuildHistoryReport(dm, prior);
    ASSERT_EQ(d.Tables[0].Rows.size(), 2u); // Ann and the totals
    EXPECT_EQ(d.Tables[0].Rows[0][1].Printed(), QStringLiteral("N/A"));
    TPageList list;
    PrintHistoryReport(dm, d, prior, list);
    ASSERT_EQ(list.Pages.size(), 2u); // her statement, then the summary
    EXPECT_TRUE(list.PageText(0).contains(QStringLiteral("Third-Party Sick Pay\n250.00\n")));
    EXPECT_TRUE(list.PageText(1).contains(QStringLiteral("Total employees processed\n1\n")));

    const THistoryRequest mine{THistoryReport::IndividualStatements, 1, 3, ann};
    TPageList own;
    PrintHistoryReport(dm, BuildHistoryReport(dm, mine), mine, own);
    EXPECT_EQ(own.Pages.size(), 1u);
    // The journal lists only the periods she was paid in.
    const TReportData journal =
        BuildHistoryReport(dm, {THistoryReport::IndividualJournal, 1, 3, ann});
    EXPECT_EQ(journal.Tables[0].Rows.size(), 2u);
    // The current employee is the same afterwards.
    EXPECT_EQ(dm.RSEmployee.CurrentRecord(), ben);
}

// The register starts a new page once a line ends at or below 8 inches
// (line 50 of a page); a journal after every 48th line, also the last.
TEST_F(HistoryReports, LedgersBreakTheirPages) {
    const int ann = hire(1, "Ann Able", Biweekly, 20, 40);
    std::vector<const char*> dates(60, "01/10/2025");
    TCompanyRec& co = dm.Company;
    for (int k = 1; k <= 60; ++k) {
        co.set(Co::PPPDateFrom[k], QStringLiteral("01/01/2025"));
        co.set(Co::PPPDateTo[k], QStringLiteral("01/01/2025"));
        co.set(Co::PPPPayDate[k], QStringLiteral("01/10/2025"));
    }
    co.set(Co::PPPCount, 60);
    dm.RSCompany.PostRec();
    for (int k = 1; k <= 60; ++k)
        setHistory(ann, k, {{Emp::GrossWages, 10.0}, {Emp::NetPay, 9.0}}, k);
    auto linesPerPage = [&](const THistoryRequest& r) {
        TPageList list;
        PrintHistoryReport(dm, BuildHistoryReport(dm, r), r, list);
        std::vector<int> lines;
        for (int p = 0; p < int(list.Pages.size()); ++p)
            lines.push_back(int(list.PageText(p).count(QStringLiteral("\n9.00\n"))));
        return lines;
    };
    EXPECT_EQ(linesPerPage({THistoryReport::Register, 1, 60}), (std::vector<int>{50, 10}));
    EXPECT_EQ(linesPerPage({THistoryReport::IndividualJournal, 1, 48, ann}),
              (std::vector<int>{48, 0}));
    EXPECT_EQ(linesPerPage({THistoryReport::IndividualJournal, 1, 49, ann}),
              (std::vector<int>{48, 1}));
}

// A ZIP+4 gets its POSTNET bars (a frame bar, five per digit for nine
// digits and the check digit, a frame bar) and the text 0.13 higher; a
// five-digit ZIP code neither.
TEST_F(HistoryReports, LabelsCarryBarsForZipPlusFour) {
    const struct {
        const char* name;
        const char* zip;
    } people[] = {{"Ann Able", "19103-1234"}, {"Ben Baker", "19103"}, {"Cy Cole", "1910"}};
    int n = 0;
    for (const auto& p : people) {
        const int record = hire(++n, p.name, Biweekly, 20, 40);
        TEmployeeRec& e = employee(record);
        e.set(Emp::FirstName, QString::fromLatin1(p.name).section(QLatin1Char(' '), 0, 0));
        e.set(Emp::LastName, QString::fromLatin1(p.name).section(QLatin1Char(' '), 1));
        e.set(Emp::Address, QStringLiteral("12 Elm St"));
        e.set(Emp::ZipCode, QString::fromLatin1(p.zip));
        e.set(Emp::CityStateZip, QStringLiteral("Philadelphia, PA ") + QString::fromLatin1(p.zip));
        dm.RSEmployee.PostRec();
    }
    const THistoryRequest r{THistoryReport::Labels};
    TPageList list;
    PrintHistoryReport(dm, BuildHistoryReport(dm, r), r, list);
    ASSERT_EQ(list.Pages.size(), 1u);
    std::map<QString, double> firstLine; // the street line's baseline and x, by label
    int bars = 0;
    for (const TPageItem& it : list.Pages[0].Items) {
        if (it.kind == TPageItem::Kind::Fill)
            ++bars;
        if (it.kind == TPageItem::Kind::Text && it.Text == QStringLiteral("12 Elm St"))
            firstLine[QString::number(it.X1, 'f', 3)] = it.Y1;
    }
    EXPECT_EQ(bars, 52);
    ASSERT_EQ(firstLine.size(), 3u);
    // Left edges 0.188 + 2.75 per column, plus the inner border.
    EXPECT_NEAR(firstLine[QStringLiteral("0.318")] + 0.13, firstLine[QStringLiteral("3.068")],
                1e-9);
    EXPECT_NEAR(firstLine[QStringLiteral("3.068")], firstLine[QStringLiteral("5.818")], 1e-9);
}

} // namespace
