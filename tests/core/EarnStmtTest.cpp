#include "PrintFixture.h"
#include "common/MoneyText.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "reports/RptEarnStmt.h"
#include "reports/TReportCanvas.h"

namespace {

const QString CutLine = QString(75, QLatin1Char('-'));

void Unprocess(TEmployeeRec& e) {
    for (int g = 0; g < AccumField::Groups; ++g)
        e.set(AccumField{g}.cur(), 0);
}

} // namespace

using EarnStmtTest = SamplePayrollTest;

TEST_F(EarnStmtTest, StandardLayoutSharesPagesWithACutLine) {
    TSampleOptions o;
    o.Employees = 4;
    OpenSample(o);
    EditEmployee(2, Unprocess);
    TPageList pages;
    EXPECT_EQ(PrintEarningsStatements(DataModule(), pages, TStatementLayout::Standard), 3);
    ASSERT_EQ(pages.Pages.size(), 3u);
    const auto titles = FindTexts(pages, QStringLiteral("Earnings Statement"), 0);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_DOUBLE_EQ(titles[0]->Y1, 0.5);
    EXPECT_DOUBLE_EQ(titles[1]->Y1, 5.875);
    EXPECT_EQ(titles[0]->Font, (TTextFont{QStringLiteral("Arial"), 14, true, false}));
    ExpectTextAt(pages, CutLine, 0.5, 5.578125, TAlign::Left, 0);
    EXPECT_EQ(FindTexts(pages, CutLine, 0)[0]->Font.Name, QStringLiteral("Courier New"));
    // The third statement on top of page 2, with its cut line; the summary next.
    ExpectTextAt(pages, QStringLiteral("Earnings Statement"), 4.25, 0.5, TAlign::Centre, 1);
    EXPECT_EQ(FindTexts(pages, CutLine, 1).size(), 1u);
    ExpectTextAt(pages, QStringLiteral("Payroll Summary"), 4.25, 0.6667, TAlign::Centre, 2);
    ExpectTextAt(pages, QStringLiteral("3"), 6.5,
                 FindTexts(pages, QStringLiteral("Total Employees Processed"), 2)[0]->Y1,
                 TAlign::Right, 2);
}

TEST_F(EarnStmtTest, StandardStatementBlocks) {
    TSampleOptions o;
    o.Employees = 1;
    OpenSample(o);
    EditEmployee(1, [](TEmployeeRec& e) { e.set(Emp::CheckNumber, 0); });
    TPageList pages;
    PrintEarningsStatements(DataModule(), pages, TStatementLayout::Standard, true);
    ASSERT_EQ(pages.Pages.size(), 2u);
    // In the lower half, without a cut line or a check number.
    const double t = 6.0;
    ExpectTextAt(pages, QStringLiteral("Earnings Statement"), 4.25, t - 0.125, TAlign::Centre);
    EXPECT_TRUE(FindTexts(pages, CutLine).empty());
    EXPECT_TRUE(FindTexts(pages, QStringLiteral("Check #:")).empty());
    ExpectTextAt(pages, QStringLiteral("HARBOR POINT MARINE SUPPLY"), 0.5, t + 0.2, TAlign::Left);
    ExpectTextAt(pages, QStringLiteral("HARBOR POINT"), 0.5, t + 0.35, TAlign::Left);
    ExpectTextAt(pages, QStringLiteral("1200 OCEAN AVENUE STE 4B"), 0.5, t + 0.5, TAlign::Left);
    ExpectTextAt(pages, QStringLiteral("ASBURY PARK NJ 07712"), 0.5, t + 0.65, TAlign::Left);
    ExpectTextAt(pages, QStringLiteral("Pay Date:"), 5.25, t + 0.35, TAlign::Left);
    ExpectTextAt(pages, QStringLiteral("Employee Number:"), 0.5, t + 0.95, TAlign::Left);
    ExpectTextAt(pages, QStringLiteral("MARIA OKAFOR "), 5.25, t + 0.95, TAlign::Left);
    ExpectTextAt(pages, QStringLiteral("Warehouse/Clerk"), 2.25, t + 1.1, TAlign::Left);
    ExpectTextAt(pages, QStringLiteral("Single/01"), 2.25, t + 1.4, TAlign::Left);
    // The grid below: its heading row and the statement's own health line text.
    ExpectTextAt(pages, QStringLiteral("Rates, Hours and Earnings"), 2.75, t + 1.55 + 0.138,
                 TAlign::Centre);
    ExpectTextAt(pages, QStringLiteral("Gross Pay Year-to-Date"), 1.4375,
                 t + 1.55 + 0.138 + 0.1667 + 2.3333, TAlign::Centre);
}

// The standard statement's grid reads as the stub's but for "Health
// Insurance"; only the condensed template has the short disability label.
TEST_F(EarnStmtTest, StandardStatementNamesTheDisabilityTaxAsTheStubDoes) {
    TSampleOptions o;
    o.Employees = 7;
    OpenSample(o);
    EditEmployee(7, [](TEmployeeRec& e) {
        e.set(Emp::DisbTax.cur(), 3.1);
        e.set(Emp::HealthIns.cur(), 20.0);
    });
    TPageList pages;
    PrintEarningsStatements(DataModule(), pages, TStatementLayout::Standard);
    EXPECT_EQ(FindTexts(pages, QStringLiteral("NY State TDI Tax")).size(), 1u);
    EXPECT_TRUE(FindTexts(pages, QStringLiteral("NY TDI Tax")).empty());
    EXPECT_EQ(FindTexts(pages, QStringLiteral("NJ TDI/FLI Tax")).size(), 6u);
    EXPECT_EQ(FindTexts(pages, QStringLiteral("Health Insurance"), 3).size(), 1u);
}

TEST_F(EarnStmtTest, CondensedLayoutFillsFiveAreasAPageAndGreysTheRest) {
    struct Row {
        int employees;
        size_t pages; // statement pages, then the summary
        double greyTop, endLine;
    };
    for (const Row r : {Row{7, 2, 5.16, 6}, Row{5, 1, 0, 0}, Row{1, 1, 3.38, 4}}) {
        SCOPED_TRACE(r.employees);
        TSampleOptions o;
        o.Employees = r.employees;
        DataModule().CloseClientFile();
        QFile::remove(folder.file(QStringLiteral("HARBOR.P25")));
        QFile::remove(folder.file(QStringLiteral("HARBOR.C25")));
        OpenSample(o);
        TPageList pages;
        EXPECT_EQ(PrintEarningsStatements(DataModule(), pages, TStatementLayout::Condensed),
                  r.employees);
        ASSERT_EQ(pages.Pages.size(), r.pages + 1);
        const QString last = QStringLiteral("Page %1 of %1").arg(r.pages);
        EXPECT_EQ(FindTexts(pages, last, int(r.pages) - 1).size(), 1u);
        const TPage& page = pages.Pages[r.pages - 1];
        if (r.greyTop == 0) {
            EXPECT_EQ(CountKind(page, TPageItem::Kind::Fill), 0);
            continue;
        }
        ASSERT_EQ(CountKind(page, TPageItem::Kind::Fill), 1);
        const TPageItem& grey = page.Items[0];
        EXPECT_EQ(grey.Colour, 0xD9D9D9u);
        EXPECT_DOUBLE_EQ(grey.Y1, r.greyTop);
        EXPECT_DOUBLE_EQ(grey.Y2, 10.5);
        ExpectTextAt(pages, QStringLiteral("***** End of Report *****"), 4.25, r.endLine,
                     TAlign::Centre, int(r.pages) - 1);
        // No drawing of the template reaches into the grey area.
        for (size_t i = 1; i < page.Items.size(); ++i)
            if (page.Items[i].Text != QLatin1String("***** End of Report *****"))
                EXPECT_LT(std::max(page.Items[i].Y1, page.Items[i].Y2), r.greyTop);
    }
}

TEST(EarnStmtParamsTest, CondensedParametersFollowTheLineRules) {
    TSampleOptions o;
    TCompanyRec co;
    FillSampleCompany(co, o);
    TFormProject p;
    struct Row {
        int employee;
        const char* name;
        const char* value; // nullptr: not set
    };
    const Row rows[] = {
        {2, "EmpName3", "James Whitfield "},
        {2, "EmpNum3", "002"},
        {2, "DepPos3", "Warehouse/Driver"},
        {2, "SSN3", "***-**-6002"},
        {2, "WHStat3", "Married/02"},
        {2, "ChkNum3", "1002"},
        {2, "RegRate3", "21.000000"},
        {2, "RegHrs3", "80.000000"},
        {2, "RegPay3", "1,680.00"},
        {2, "RegPayYTD3", "10,080.00"},
        {2, "OTRate3", "31.500000"},
        {2, "BonusPay3", nullptr},
        {2, "StateTax3", "NJ State Tax"},
        {2, "DITax3", "NJ TDI/FLI Tax"},
        {2, "CityTax3", nullptr},
        {2, "UserDed3_1", "Union Dues"},
        {2, "UserDedAmt3_1", "12.50"},
        {2, "UserDedAmtYTD3_1", "75.00"},
        {5, "RegRate3", nullptr},
        {5, "RegHrs3", nullptr},
        {5, "RegPay3", "2,450.00"},
        {7, "DITax3", nullptr},
        {6, "BonusPay3", "150.00"},
        {6, "BonusPayYTD3", "150.00"},
    };
    for (const Row& r : rows) {
        TEmployeeRec e;
        FillSampleEmployee(e, r.employee, o);
        p.ClearParams();
        SetStatementParams(p, co, e, 3);
        const QString name = QString::fromLatin1(r.name);
        EXPECT_EQ(p.Param(name).toStdString(), r.value ? r.value : "")
            << "employee " << r.employee << " " << r.name;
    }
    TEmployeeRec ny;
    FillSampleEmployee(ny, 7, o);
    ny.set(Emp::DisbTax.cur(), 2);
    ny.set(Emp::CheckNumber, 0);
    SetStatementParams(p, co, ny, 1);
    EXPECT_EQ(p.Param(QStringLiteral("DITax1")), QStringLiteral("NY TDI Tax"));
    EXPECT_EQ(p.Param(QStringLiteral("ChkNum1")), QStringLiteral("N/A"));
    EXPECT_EQ(p.Param(QStringLiteral("DITaxAmtYTD1")), QStringLiteral("2.00"));

    SetStatementPageParams(p, co, 2, 3);
    EXPECT_EQ(p.Param(QStringLiteral("PageCount")), QStringLiteral("Page 2 of 3"));
    EXPECT_EQ(p.Param(QStringLiteral("PayPeriod")),
              QStringLiteral("Pay Period:  03/02/2025  to  03/15/2025"));
    EXPECT_EQ(p.Param(QStringLiteral("PayDate")), QStringLiteral("Pay Date:  03/21/2025"));
}

TEST_F(EarnStmtTest, PayrollSummaryAddsTheCurrentPeriodOfEveryEmployee) {
    TSampleOptions o;
    o.Employees = 6;
    OpenSample(o);
    double wages = 0, net = 0, hours = 0, days = 0;
    for (int n = 1; n <= 6; ++n) {
        TEmployeeRec e;
        FillSampleEmployee(e, n, o);
        wages += e.get(Emp::Wages.cur());
        net += e.get(Emp::NetPay.cur());
        (e.get(Emp::Salaried) ? days : hours) += e.get(Emp::RegularTime);
    }
    TPageList pages;
    PrintEarningsStatements(DataModule(), pages, TStatementLayout::Standard);
    const int last = int(pages.Pages.size()) - 1;
    auto valueOf = [&](const char* caption) {
        const auto found = FindTexts(pages, QString::fromLatin1(caption), last);
        if (found.size() != 1)
            return QStringLiteral("(missing)");
        for (const TPageItem& it : pages.Pages[size_t(last)].Items)
            if (it.kind == TPageItem::Kind::Text && it.Y1 == found[0]->Y1 && it.X1 == 6.5 &&
                it.Align == TAlign::Right)
                return it.Text;
        return QStringLiteral("(no amount)");
    };
    EXPECT_EQ(valueOf("Regular Wages and Salaries"), FormatAmount(wages, 2));
    EXPECT_EQ(valueOf("Net Amount Paid"), FormatAmount(net, 2));
    EXPECT_EQ(valueOf("Hours Paid"), FormatAmount(hours, 6));
    EXPECT_EQ(valueOf("Days Paid"), FormatAmount(days, 6));
    EXPECT_EQ(valueOf("Bonuses"), QStringLiteral("150.00"));
    EXPECT_EQ(valueOf("Total Employees Processed"), QStringLiteral("6"));
    // Sums of zero print no line.
    EXPECT_TRUE(FindTexts(pages, QStringLiteral("Holiday Pay"), last).empty());
    EXPECT_TRUE(FindTexts(pages, QStringLiteral("City Income Tax"), last).empty());
    ExpectTextAt(pages, QStringLiteral("Earnings:"), 2, 1.3335, TAlign::Left, last);
    ExpectTextAt(pages, QStringLiteral("Pay Date 03/21/2025"), 4.25, 1.0001, TAlign::Centre, last);
}
