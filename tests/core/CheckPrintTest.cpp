#include "CalcFixture.h"
#include "PrintFixture.h"
#include "calc/TPayrollCalc.h"
#include "checks/CheckLayout.h"
#include "checks/PostnetBarCode.h"
#include "checks/RptPrintChecks.h"
#include "common/MoneyText.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "processing/NoNetPay.h"
#include "reports/TReportCanvas.h"

namespace {

const QString CityLine = QStringLiteral("Asbury Park NJ 07712");

// One check of sample employee n on a page of its own.
TPageList OneCheck(const TSampleOptions& o, int n, bool advice = false,
                   void (*edit)(TCompanyRec&, TEmployeeRec&) = nullptr) {
    TCompanyRec co;
    FillSampleCompany(co, o);
    if (o.Generated)
        SetGeneratedCheckLayout(co);
    TEmployeeRec e;
    FillSampleEmployee(e, n, o);
    if (edit)
        edit(co, e);
    TPageList list;
    TReportCanvas canvas(list);
    TFormProject project(ShippedForms);
    project.Bind(&canvas);
    project.Open();
    PrintCheck(canvas, &project, TCheckJob{co, CityLine, advice}, e);
    return list;
}

} // namespace

TEST(CheckPrintTest, WrittenAmountFollowsTheStock) {
    struct Row {
        double amount;
        bool generated;
        const char* text;
    };
    const Row rows[] = {
        {1234.56, true, "***ONE THOUSAND TWO HUNDRED THIRTY FOUR AND 56/100 DOLLARS***"},
        {1234.56, false, "***ONE THOUSAND TWO HUNDRED THIRTY FOUR AND 56/100***"},
        {0.5, false, "***ZERO AND 50/100***"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(WrittenAmount(r.amount, r.generated).toStdString(), r.text) << r.amount;
}

TEST(CheckPrintTest, PrePrintedCheckPutsEachItemAtItsMeasuredPosition) {
    TSampleOptions o;
    const TPageList list = OneCheck(o, 1);
    TEmployeeRec e;
    FillSampleEmployee(e, 1, o);
    const double net = e.get(Emp::NetPay.cur());
    // Payee twice: pay line and address block; the net pay without closing stars.
    EXPECT_EQ(FindTexts(list, QStringLiteral("MARIA OKAFOR ")).size(), 2u);
    ExpectTextAt(list, QStringLiteral("101 BAYVIEW ROAD"), 1, 2.33, TAlign::Left);
    ExpectTextAt(list, QStringLiteral("NEPTUNE NJ 07753"), 1, 2.33 + 0.1667, TAlign::Left);
    ExpectTextAt(list, QStringLiteral("03/21/2025"), 6.1, 0.75, TAlign::Left);
    ExpectTextAt(list, QStringLiteral("***") + FormatAmount(net, 2), 6.3, 1.4, TAlign::Left);
    const auto words = FindTexts(list, WrittenAmount(net, false));
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0]->Font, (TTextFont{QStringLiteral("Arial"), 10, false, false}));
    // No template, company block or MICR line on pre-printed stock.
    EXPECT_TRUE(FindTexts(list, QStringLiteral("HARBOR POINT MARINE SUPPLY")).empty());
    for (const TPageItem& it : list.Pages[0].Items)
        EXPECT_NE(it.Font.Name, QStringLiteral("MICR"));
}

TEST(CheckPrintTest, StubHeaderAndColumns) {
    TSampleOptions o;
    const TPageList list = OneCheck(o, 2);
    const double y = 3.72;
    ExpectTextAt(list, QStringLiteral("Company Name:"), 1.4, y, TAlign::Right);
    ExpectTextAt(list, QStringLiteral("Harbor Point Marine Supply Harbor Point"), 1.45, y,
                 TAlign::Left);
    ExpectTextAt(list, QStringLiteral("03/02/2025 to 03/15/2025"), 6.7, y, TAlign::Left);
    ExpectTextAt(list, QStringLiteral("***-**-6002"), 1.45, y + 0.24, TAlign::Left);
    ExpectTextAt(list, QStringLiteral("1002"), 6.7, y + 0.24, TAlign::Left);
    ExpectTextAt(list, QStringLiteral("002"), 1.45, y + 0.36, TAlign::Left);
    ExpectTextAt(list, QStringLiteral("Married/Deps. = 2"), 6.7, y + 0.36, TAlign::Left);
    const auto bold = FindTexts(list, QStringLiteral("Tax Withholding Status:"));
    ASSERT_EQ(bold.size(), 1u);
    EXPECT_TRUE(bold[0]->Font.Bold);
    EXPECT_EQ(bold[0]->Font.Size, 8);

    // Employee 2 earns 21.00 an hour: 80 regular hours and 5 overtime hours,
    // with five such periods before this one.
    const double h = y + 0.36 + 0.03125;
    const double first = h + 0.138 + 0.1667 + 0.1667;
    ExpectTextAt(list, QStringLiteral("Regular Wages"), 0.6, first, TAlign::Left);
    ExpectTextAt(list, QStringLiteral("21.000000"), 2.45, first, TAlign::Right);
    ExpectTextAt(list, QStringLiteral("80.000000"), 3.15, first, TAlign::Right);
    ExpectTextAt(list, QStringLiteral("1,680.00"), 4.05, first, TAlign::Right);
    ExpectTextAt(list, QStringLiteral("10,080.00"), 4.9, first, TAlign::Right);
    ExpectTextAt(list, QStringLiteral("Over Time Wages"), 0.6, first + 0.125, TAlign::Left);
    ExpectTextAt(list, QStringLiteral("31.500000"), 2.45, first + 0.125, TAlign::Right);
    ExpectTextAt(list, QStringLiteral("F.I.C.A. Tax"), 5.1, first, TAlign::Left);
    ExpectTextAt(list, QStringLiteral("Union Dues"), 5.1, first + 6 * 0.125, TAlign::Left);
    ExpectTextAt(list, QStringLiteral("NJ TDI/FLI Tax"), 5.1, first + 5 * 0.125, TAlign::Left);
    ExpectTextAt(list, QStringLiteral("Net Pay This Period"), 7.0625, h + 0.138 + 0.1667 + 2.273,
                 TAlign::Centre);
}

TEST(CheckPrintTest, StubLinesFollowTheEmployee) {
    TSampleOptions o;
    // A salaried employee's regular line shows neither rate nor hours.
    const TPageList salaried = OneCheck(o, 5);
    EXPECT_EQ(FindTexts(salaried, QStringLiteral("Salary")).size(), 1u);
    EXPECT_TRUE(FindTexts(salaried, QStringLiteral("10.000000")).empty());

    // First payroll of the year: the year-to-date column equals this period.
    const TPageList first = OneCheck(o, 1, false, [](TCompanyRec&, TEmployeeRec& e) {
        for (int g = 0; g < AccumField::Groups; ++g)
            e.set(AccumField{g}.ytd(), 0);
    });
    EXPECT_EQ(FindTexts(first, QStringLiteral("1,580.00")).size(), 2u);

    // The disability line names the work state and NJ's own tax.
    const TPageList ny = OneCheck(
        o, 7, false, [](TCompanyRec&, TEmployeeRec& e) { e.set(Emp::DisbTax.cur(), 3.1); });
    EXPECT_EQ(FindTexts(ny, QStringLiteral("NY State TDI Tax")).size(), 1u);
    EXPECT_EQ(FindTexts(OneCheck(o, 1), QStringLiteral("NJ TDI/FLI Tax")).size(), 1u);
}

TEST(CheckPrintTest, GeneratedCheckCarriesCompanyBankAndMicrLine) {
    TSampleOptions o;
    o.Generated = true;
    const TPageList list = OneCheck(o, 3);
    ExpectTextAt(list, QStringLiteral("1003"), 7.5, 0.75, TAlign::Centre);
    ExpectTextAt(list, QStringLiteral("HARBOR POINT MARINE SUPPLY"), 2.25, 0.63, TAlign::Centre);
    ExpectTextAt(list, QStringLiteral("HARBOR POINT"), 2.25, 0.8, TAlign::Centre);
    ExpectTextAt(list, QStringLiteral("1200 OCEAN AVENUE STE 4B"), 2.25, 0.97, TAlign::Centre);
    ExpectTextAt(list, QStringLiteral("ASBURY PARK NJ 07712"), 2.25, 1.12, TAlign::Centre);
    ExpectTextAt(list, QStringLiteral("732-555-0147"), 2.25, 1.27, TAlign::Centre);
    ExpectTextAt(list, QStringLiteral("FIRST SHORE SAVINGS BANK"), 4.75, 0.63, TAlign::Centre);
    ExpectTextAt(list, QStringLiteral("55-7890/2212"), 4.75, 1.17, TAlign::Centre);
    ExpectTextAt(list, QStringLiteral("o1003o"), 2.7, 3.25, TAlign::Right);
    ExpectTextAt(list, QStringLiteral("t021200339t 4471093385o"), 2.8, 3.25, TAlign::Left);
    EXPECT_EQ(FindTexts(list, QStringLiteral("o1003o"))[0]->Font.Name, QStringLiteral("MICR"));
    // The check number after the account when the company asks for it there.
    const TPageList after =
        OneCheck(o, 3, false, [](TCompanyRec& co, TEmployeeRec&) { co.set(Co::ChkNumPos, 2); });
    ExpectTextAt(after, QStringLiteral("t021200339t 4471093385 1003o"), 2.8, 3.25, TAlign::Left);
    // The template's own drawing comes first: the signature line's caption.
    EXPECT_EQ(FindTexts(list, QStringLiteral("AUTHORIZED SIGNATURE")).size(), 1u);
    TEmployeeRec e;
    FillSampleEmployee(e, 3, o);
    EXPECT_EQ(FindTexts(list, WrittenAmount(e.get(Emp::NetPay.cur()), true)).size(), 1u);
    ExpectTextAt(list,
                 QStringLiteral("***") + FormatAmount(e.get(Emp::NetPay.cur()), 2) +
                     QStringLiteral("***"),
                 6.3, 1.4, TAlign::Left);
}

TEST(CheckPrintTest, GeneratedLayoutSitsInTheChosenThird) {
    struct Row {
        int position;
        double name, stub;
    };
    for (const Row r : {Row{0, 1.47, 3.72}, Row{1, 4.97, 7.22}, Row{2, 8.47, 3.72}}) {
        TCompanyRec co;
        co.set(Co::CheckPosition, std::uint8_t(r.position));
        SetGeneratedCheckLayout(co);
        EXPECT_DOUBLE_EQ(co.get(Co::hpFullName), r.name) << r.position;
        EXPECT_DOUBLE_EQ(co.get(Co::hpCheckStub), r.stub) << r.position;
        EXPECT_DOUBLE_EQ(co.get(Co::vpCheckStub), 0.1);
        EXPECT_TRUE(CheckSetupComplete(co));
    }
}

TEST(CheckPrintTest, DepositAdviceReplacesTheNegotiableParts) {
    TSampleOptions o;
    o.Generated = true;
    o.DirectDeposit = true;
    const TPageList advice = OneCheck(o, 1, true);
    ExpectTextAt(advice, QStringLiteral("***VOID***"), 7, 1.4, TAlign::Centre);
    ExpectTextAt(advice,
                 QStringLiteral("***VOID***THIS IS NOT A CHECK***VOID***THIS IS NOT A CHECK***"),
                 0.3, 1.83, TAlign::Left);
    ExpectTextAt(advice, QStringLiteral("FOR DIRECT DEPOSIT ADVICE ONLY"), 6.75, 2.63,
                 TAlign::Centre);
    ExpectTextAt(advice, QStringLiteral("DEPOSIT ACCOUNT: 0055501"), 2, 3.25, TAlign::Left);
    TEmployeeRec e;
    FillSampleEmployee(e, 1, o);
    ExpectTextAt(advice,
                 QStringLiteral("DEPOSIT AMOUNT: ***") + FormatAmount(e.get(Emp::NetPay.cur()), 2),
                 4.5, 3.25, TAlign::Left);
    for (const TPageItem& it : advice.Pages[0].Items)
        EXPECT_NE(it.Font.Name, QStringLiteral("MICR"));

    // The box cleared: a normal check with its MICR line.
    const TPageList check = OneCheck(o, 1, false);
    EXPECT_TRUE(FindTexts(check, QStringLiteral("***VOID***")).empty());
    EXPECT_EQ(FindTexts(check, QStringLiteral("o1001o")).size(), 1u);
}

// Sample employee paid only in tips this period, which the company leaves out
// of gross pay: the taxes on the tips make the net pay negative.
void TipsOnlyNotIncluded(TCompanyRec& co, TEmployeeRec& e) {
    co.set(Co::IncludeTips, false);
    for (int g = 0; g < AccumField::Groups; ++g)
        e.set(AccumField{g}.cur(), 0);
    for (F64Field time : {Emp::RegularTime, Emp::OverTime, Emp::HolidayTime, Emp::VacationTime,
                          Emp::SickTime, Emp::OtherTime})
        e.set(time, 0.0);
    e.set(Emp::Tips.cur(), 200.0);
    TMemoryTaxTables tables;
    TPayrollCalc(e, co, ShippedFederal(), tables).CalculateManual();
}

TEST(CheckPrintTest, NoNetPayGivesAVoidCheckWithItsStub) {
    for (const bool generated : {false, true}) {
        SCOPED_TRACE(generated ? "generated" : "pre-printed");
        TSampleOptions o;
        o.Generated = generated;
        o.DirectDeposit = true; // even a deposit advice gives way to VOID
        TCompanyRec co;
        TEmployeeRec e;
        FillSampleCompany(co, o);
        FillSampleEmployee(e, 1, o);
        TipsOnlyNotIncluded(co, e);
        ASSERT_LT(e.get(Emp::NetPay.cur()), 0);
        ASSERT_TRUE(HasNoNetPay(e));

        const TPageList list = OneCheck(o, 1, generated, TipsOnlyNotIncluded);
        ExpectTextAt(list, QStringLiteral("***VOID***"), 6.3, 1.4, TAlign::Left);
        ExpectTextAt(list, QStringLiteral("***VOID***VOID***VOID***VOID***"), 0.3, 1.83,
                     TAlign::Left);
        const QString amount = QStringLiteral("***") + FormatAmount(e.get(Emp::NetPay.cur()), 2);
        EXPECT_TRUE(FindTexts(list, amount).empty());
        EXPECT_TRUE(FindTexts(list, amount + QStringLiteral("***")).empty());
        for (const TPageItem& it : list.Pages[0].Items) {
            EXPECT_FALSE(it.Text.contains(QStringLiteral("/100"))) << it.Text.toStdString();
            EXPECT_FALSE(it.Text.startsWith(QStringLiteral("DEPOSIT"))) << it.Text.toStdString();
            EXPECT_NE(it.Font.Name, QStringLiteral("MICR"));
        }
        if (generated) {
            ExpectTextAt(list, QStringLiteral("VOID"), 6.75, 2.63, TAlign::Centre);
            ExpectTextAt(list, QStringLiteral("NOT NEGOTIABLE"), 6.75, 2.8, TAlign::Centre);
        }
        // The stub still tells the employee what was earned and withheld.
        EXPECT_EQ(FindTexts(list, QStringLiteral("Tips")).size(), 1u);
        EXPECT_EQ(FindTexts(list, FormatAmount(e.get(Emp::NetPay.cur()), 2)).size(), 1u);
    }
}

TEST(CheckPrintTest, PostnetBarCodeOnlyForZipPlusFour) {
    TSampleOptions o;
    // Employee 4 has 07753-2210, employee 3 only 07753.
    EXPECT_EQ(CountKind(OneCheck(o, 3).Pages[0], TPageItem::Kind::Fill), 0);
    const TPageList barred = OneCheck(o, 4);
    EXPECT_EQ(CountKind(barred.Pages[0], TPageItem::Kind::Fill), 52);
    const TPageItem* firstBar = nullptr;
    for (const TPageItem& it : barred.Pages[0].Items)
        if (it.kind == TPageItem::Kind::Fill && !firstBar)
            firstBar = &it;
    EXPECT_DOUBLE_EQ(firstBar->X1, 1);
    EXPECT_NEAR(firstBar->Y2, 2.33 + 0.4167, 1e-12);
    EXPECT_NEAR(firstBar->Y2 - firstBar->Y1, 0.13, 1e-12);
    EXPECT_NEAR(firstBar->X2 - firstBar->X1, 0.02, 1e-12);

    // 0 7 7 5 3 2 2 1 0 sums to 27: check digit 3. Frame bars are tall.
    const std::vector<bool> bars = PostnetBars(QStringLiteral("07753-2210"));
    ASSERT_EQ(bars.size(), 52u);
    const std::vector<bool> three = {false, false, true, true, false};
    EXPECT_TRUE(std::equal(three.begin(), three.end(), bars.begin() + 46));
    EXPECT_TRUE(bars.front() && bars.back());
}

TEST(CheckPrintTest, SetupCompletenessNeedsTheRequiredPositionsOnly) {
    TCompanyRec co;
    TSampleOptions o;
    FillSampleCompany(co, o);
    co.set(Co::vpAddress1, 0);
    co.set(Co::hpAddress2, 0);
    EXPECT_TRUE(CheckSetupComplete(co));
    co.set(Co::hpCheckStub, 0);
    EXPECT_FALSE(CheckSetupComplete(co));
    co.set(Co::PrintStub, false);
    EXPECT_TRUE(CheckSetupComplete(co));
    co.set(Co::vpAmountText, 0);
    EXPECT_FALSE(CheckSetupComplete(co));
}

using CheckRunTest = SamplePayrollTest;

TEST_F(CheckRunTest, PrintAllGivesOnePagePerProcessedEmployeeAndReturnsToTheRecord) {
    TSampleOptions o;
    o.Employees = 4;
    o.Generated = true;
    OpenSample(o);
    EditEmployee(3, [](TEmployeeRec& e) {
        for (int g = 0; g < AccumField::Groups; ++g)
            e.set(AccumField{g}.cur(), 0);
    });
    TFrmDataModule& dm = DataModule();
    dm.RSEmployee.setCurrentRecord(2);
    dm.RSEmployee.GetRec();

    TPageList pages;
    EXPECT_EQ(PrintChecks(dm, pages, false), 3);
    ASSERT_EQ(pages.Pages.size(), 3u);
    ExpectTextAt(pages, QStringLiteral("1004"), 7.5, 0.75, TAlign::Centre, 2);
    EXPECT_EQ(dm.RSEmployee.CurrentRecord(), 2);
    EXPECT_EQ(dm.Employee.get(Emp::EmployeeNum), 2);
    EXPECT_DOUBLE_EQ(dm.Company.get(Co::hpAmountText), 1.83);

    TPageList one;
    EXPECT_EQ(PrintChecks(dm, one, false, 4), 1);
    ExpectTextAt(one, QStringLiteral("1004"), 7.5, 0.75, TAlign::Centre);
    TPageList none;
    EXPECT_EQ(PrintChecks(dm, none, false, 3), 0);
}

TEST_F(CheckRunTest, MissingFormProjectStopsGeneratedChecksBeforeAnything) {
    TSampleOptions o;
    o.Generated = true;
    OpenSample(o);
    TFrmDataModule& dm = DataModule();
    dm.Company.set(Co::hpAmount, 9.5);
    SetFormProjectFile(folder.file(QStringLiteral("TAXFORMS.RAV")));
    TPageList pages;
    EXPECT_THROW(PrintChecks(dm, pages, false), EPrintException);
    EXPECT_TRUE(pages.Pages.size() <= 1 && (pages.Pages.empty() || pages.Pages[0].Items.empty()));
    EXPECT_DOUBLE_EQ(dm.Company.get(Co::hpAmount), 9.5);

    TempFolder::write(folder.file(QStringLiteral("TAXFORMS.RAV")),
                      QByteArrayLiteral("TALLYRA-FORMS 1\ntemplate CheckTop\n  rect 0 0 1\nend\n"));
    try {
        PrintChecks(dm, pages, false);
        FAIL();
    } catch (const EPrintException& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("TAXFORMS.RAV, line 3: wrong number of values for rect"));
    }
}
