// Form 944: the lines from the employees' year-to-date totals, the monthly
// liabilities from their pay history, the line arithmetic, the print checks
// and the parameters of the templates.
#include "CalcFixture.h"
#include "PrintFixture.h"

#include "common/Rounding.h"
#include "forms/Form944.h"
#include "reports/TPageList.h"

#include <functional>

namespace {

// Year-to-date values of one employee.
struct Ytd {
    double federal = 0, federalTax = 0, ssWages = 0, tips = 0, ssTax = 0, ssEmployer = 0,
           sickPaySs = 0, medicareWages = 0, medicareTax = 0, medicareEmployer = 0,
           sickPayMedicare = 0, additionalWages = 0, additionalTax = 0;
};

TEmployeeRec Employee(const Ytd& y) {
    TEmployeeRec e = NewEmployee();
    e.set(Emp::FedEarnings.ytd(), y.federal);
    e.set(Emp::FederalTax.ytd(), y.federalTax);
    e.set(Emp::FICAEarnings.ytd(), y.ssWages);
    e.set(Emp::Tips.ytd(), y.tips);
    e.set(Emp::FICATax.ytd(), y.ssTax);
    e.set(Emp::FICALib.ytd(), y.ssEmployer);
    e.set(Emp::TPSPFICATax.ytd(), y.sickPaySs);
    e.set(Emp::MedEarnings.ytd(), y.medicareWages);
    e.set(Emp::MedicareTax.ytd(), y.medicareTax);
    e.set(Emp::MedicareLib.ytd(), y.medicareEmployer);
    e.set(Emp::TPSPMedTax.ytd(), y.sickPayMedicare);
    e.set(Emp::AddMedWages.ytd(), y.additionalWages);
    e.set(Emp::AddMedTax.ytd(), y.additionalTax);
    return e;
}

TForm944 Filled(const std::vector<TEmployeeRec>& employees, const TCompanyRec& co = {}) {
    TForm944Totals totals(co);
    for (const TEmployeeRec& e : employees)
        totals.Add(e);
    TForm944 f = Form944FromCompany(co);
    totals.FillInto(f);
    Form944LineArithmetic(f);
    return f;
}

struct TipCase {
    const char* name;
    double ssWages, tips;
    double line4a, line4b, line4bTax;
};

void PrintTo(const TipCase& c, std::ostream* os) {
    *os << c.name;
}

const TipCase TipCases[] = {
    {"TipsInsideTheWages", 20000, 1000, 19000, 1000, 124.00},
    // Tips beyond the social security wages are no social security tips.
    {"TipsPastTheWageBase", 5000, 6000, 0, 5000, 620.00},
    {"ExemptEmployeesTips", 0, 500, 0, 0, 0},
};

class Form944Tips : public ::testing::TestWithParam<TipCase> {};

TEST_P(Form944Tips, SplitSocialSecurityWagesFromTips) {
    const TipCase& c = GetParam();
    const TForm944 f = Filled({Employee({.ssWages = c.ssWages, .tips = c.tips})});
    EXPECT_CENTS(f.Amount[3], c.line4a);
    EXPECT_CENTS(f.Amount[5], c.line4b);
    EXPECT_CENTS(f.Amount[6], c.line4bTax);
}

INSTANTIATE_TEST_SUITE_P(Cases, Form944Tips, ::testing::ValuesIn(TipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Form944Test, ColumnTwoIsColumnOneAtTheRatesWithTheCentsOnLineSix) {
    // 12,345.67 of wages; withheld and matched 2 cents more social security
    // tax than 12.4 % of the year's wages, and 50,000 of wages past the
    // additional Medicare threshold.
    const TForm944 f = Filled({Employee({.federal = 11000,
                                         .federalTax = 900,
                                         .ssWages = 12345.67,
                                         .ssTax = 765.44,
                                         .ssEmployer = 765.44,
                                         .medicareWages = 12345.67,
                                         .medicareTax = 179.01 + 450,
                                         .medicareEmployer = 179.01,
                                         .additionalWages = 50000,
                                         .additionalTax = 450})});
    EXPECT_CENTS(f.Amount[4], 1530.86);
    EXPECT_CENTS(f.Amount[8], 358.02);
    EXPECT_CENTS(f.Amount[9], 50000);
    EXPECT_CENTS(f.Amount[10], 450.00);
    EXPECT_CENTS(f.Amount[11], 1530.86 + 358.02 + 450.00);
    EXPECT_CENTS(f.FractionsOfCents, 0.02);
    EXPECT_CENTS(f.Amount[13], 0.02);
    // Line 9 is what was withheld and matched.
    EXPECT_CENTS(f.Amount[16], 900 + 765.44 * 2 + 179.01 * 2 + 450);
}

TEST(Form944Test, OutsidePayersSickPayTaxIsAnAdjustmentAndNoLiability) {
    // Sick pay of 1,000 from an outside payer, who withheld the employee's
    // 62.00 and 14.50; the employer owes the matching shares.
    TCompanyRec co;
    co.set(Co::PPPCount, 1);
    co.set(Co::PPPPayDate[1], QStringLiteral("03/14/2025"));
    TEmployeeRec e = Employee({.federal = 5000,
                               .ssWages = 5000,
                               .ssTax = 248.00,
                               .ssEmployer = 310.00,
                               .sickPaySs = 62.00,
                               .medicareWages = 5000,
                               .medicareTax = 58.00,
                               .medicareEmployer = 72.50,
                               .sickPayMedicare = 14.50});
    const std::pair<AccumField, double> march[] = {
        {Emp::FICATax, 248.00},    {Emp::FICALib, 310.00},    {Emp::TPSPFICATax, 62.00},
        {Emp::MedicareTax, 58.00}, {Emp::MedicareLib, 72.50}, {Emp::TPSPMedTax, 14.50}};
    for (const auto& [field, value] : march)
        e.set(field.history(1), value);
    const TForm944 f = Filled({e}, co);
    EXPECT_CENTS(f.Amount[4], 620.00);
    EXPECT_CENTS(f.Amount[8], 145.00);
    EXPECT_CENTS(f.SickPay, -76.50);
    EXPECT_CENTS(f.Amount[13], -76.50);
    EXPECT_CENTS(f.TaxLib[3], 248.00 + 310.00 + 58.00 + 72.50);
    EXPECT_CENTS(f.Amount[16], f.TotalLib);
    EXPECT_TRUE(Form944Problems(f).empty());
}

TEST(Form944Test, PayDatesOfOneMonthAddToItsLiability) {
    TCompanyRec co;
    co.set(Co::PPPCount, 3);
    co.set(Co::PPPPayDate[1], QStringLiteral("01/15/2025"));
    co.set(Co::PPPPayDate[2], QStringLiteral("01/31/2025"));
    co.set(Co::PPPPayDate[3], QStringLiteral("05/15/2025"));
    // Beyond the count: not a stored period.
    co.set(Co::PPPPayDate[4], QStringLiteral("06/15/2025"));
    TEmployeeRec e = NewEmployee();
    for (int k = 1; k <= 4; ++k) {
        e.set(Emp::FederalTax.history(k), 10.0 * k);
        e.set(Emp::FICATax.history(k), 1.0);
        e.set(Emp::MedicareLib.history(k), 0.25);
    }
    const TForm944 f = Filled({e, e}, co);
    EXPECT_CENTS(f.TaxLib[1], 2 * (10 + 20 + 2 * 1.25));
    EXPECT_CENTS(f.TaxLib[5], 2 * 31.25);
    EXPECT_EQ(f.TaxLib[6], 0.0);
    EXPECT_CENTS(f.TotalLib, 2 * (10 + 20 + 30 + 3 * 1.25));
}

struct BoundaryCase {
    const char* name;
    double line9;
    bool lessThan, orMore;
};

void PrintTo(const BoundaryCase& c, std::ostream* os) {
    *os << c.name;
}

const BoundaryCase BoundaryCases[] = {
    {"JustBelow", 2499.99, true, false},
    {"ExactlyTwentyFiveHundredIsOrMore", 2500.00, false, true},
    {"JustAbove", 2500.01, false, true},
    {"Nothing", 0, true, false},
};

class Form944Boundary : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(Form944Boundary, ChecksOneBoxOfLineThirteen) {
    const BoundaryCase& c = GetParam();
    TForm944 f;
    f.Amount[2] = c.line9;
    f.TaxLib[4] = c.line9;
    Form944LineArithmetic(f);
    EXPECT_EQ(f.ChkMark[4], c.lessThan);
    EXPECT_EQ(f.ChkMark[5], c.orMore);
    // The months are printed with the second box only, 13m then even at 0.
    const TFormParams p = Form944Params(f, TCompanyRec(), TPreparer(), TFormPrint());
    EXPECT_EQ(p.count(QStringLiteral("F944ChkMark4")), c.lessThan ? 1u : 0u);
    EXPECT_EQ(p.count(QStringLiteral("F944ChkMark5")), c.orMore ? 1u : 0u);
    EXPECT_EQ(p.count(QStringLiteral("F944TotalLib")), c.orMore ? 1u : 0u);
    EXPECT_EQ(p.count(QStringLiteral("F944TaxLib4")), c.orMore ? 1u : 0u);
    EXPECT_EQ(p.count(QStringLiteral("F944TaxLib1")), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, Form944Boundary, ::testing::ValuesIn(BoundaryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The checks of Print in their order, each with the field it focuses.
struct CheckCase {
    const char* name;
    std::function<void(TForm944&)> edit;
    QString message, field;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

const CheckCase CheckCases[] = {
    {"NoSocialSecurityWagesYetLineFourE", [](TForm944& f) { f.ChkMark[1] = true; },
     "Unable to print Form 944.~You have checked the box on line 3, however, line 4e is greater "
     "than  0.",
     "F944ChkMark1"},
    {"OverpaymentOfADollarWithoutABox",
     [](TForm944& f) {
         f.Amount[17] = f.Amount[16] + 1.00;
         Form944LineArithmetic(f);
     },
     "Unable to print Form 944.~Line 12 shows an overpayment, however, you have notchecked to "
     "have it applied to next return or refunded.",
     "F944ChkMark2"},
    {"CorrectedMonthDisagrees",
     [](TForm944& f) {
         f.TaxLib[2] += 0.01;
         Form944LineArithmetic(f);
     },
     "Unable to print Form 944.~Line 9 does not equal line 13m (Total liability for year).",
     "F944TaxLib1"},
    {"FinalDateInvalid",
     [](TForm944& f) {
         f.ChkMark[6] = true;
         f.EndDate = QStringLiteral("02/30/2025");
     },
     "Unable to print Form 944.~The final date wages paid is invalid.", "F944EndDate"},
};

class Form944Checks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Form944Checks, RefusePrintWithTheMessageAndTheField) {
    const CheckCase& c = GetParam();
    TForm944 f;
    f.Amount[2] = 100;
    f.Amount[3] = 1000;
    f.Amount[4] = 124;
    f.Amount[11] = 124;
    f.TaxLib[2] = 224;
    Form944LineArithmetic(f);
    ASSERT_TRUE(Form944Problems(f).empty());
    c.edit(f);
    const auto problems = Form944Problems(f);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Message, c.message);
    EXPECT_EQ(problems[0].Field, c.field);
}

INSTANTIATE_TEST_SUITE_P(Cases, Form944Checks, ::testing::ValuesIn(CheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Form944Test, FiftyCentsOverpaidNeedsNoBoxAndClearsNothing) {
    TForm944 f;
    f.Amount[2] = 100;
    f.TaxLib[1] = 100;
    f.Amount[17] = 100.50;
    f.ChkMark[3] = true;
    Form944LineArithmetic(f);
    EXPECT_CENTS(f.Amount[19], 0.50);
    EXPECT_TRUE(f.ChkMark[3]);
    EXPECT_TRUE(Form944Problems(f).empty());
    f.Amount[17] = 100;
    Form944LineArithmetic(f);
    EXPECT_FALSE(f.ChkMark[3]); // no overpayment, no box
}

TEST(Form944Test, OnlyTheOperatorsEntriesAreStored) {
    TCompanyRec co;
    co.set(Co::PPPCount, 1);
    co.set(Co::PPPPayDate[1], QStringLiteral("01/15/2025"));
    TEmployeeRec e = Employee({.ssWages = 1000, .ssTax = 62.01, .ssEmployer = 62.01});
    e.set(Emp::FICATax.history(1), 62.01);
    e.set(Emp::FICALib.history(1), 62.01);
    TForm944 f = Filled({e}, co);
    EXPECT_CENTS(f.FractionsOfCents, 0.02);
    // The operator adds 5.00 of his own to line 6, corrects January and
    // finishes the year.
    f.Adjustment = 5.00;
    f.Amount[15] = 1.25;
    f.Amount[17] = 200;
    f.TaxLib[1] = 1.00;
    f.ChkMark[6] = true;
    f.EndDate = QStringLiteral("12/31/2025");
    Form944LineArithmetic(f);
    EXPECT_CENTS(f.Amount[13], 5.02);
    f.ChkMark[2] = true;
    Form944ToCompany(f, co);
    EXPECT_CENTS(co.get(Co::F944Amount13), 5.00);

    const TForm944 again = Filled({e}, co);
    EXPECT_CENTS(again.Amount[13], 5.02);
    EXPECT_CENTS(again.Amount[15], 1.25);
    EXPECT_CENTS(again.Amount[17], 200);
    EXPECT_TRUE(again.ChkMark[2]);
    EXPECT_TRUE(again.ChkMark[6]);
    EXPECT_EQ(again.EndDate, QStringLiteral("12/31/2025"));
    EXPECT_CENTS(again.TaxLib[1], 124.02); // the correction lasted only while open
    // Unchecking line 14 blanks its date.
    f.ChkMark[6] = false;
    Form944ToCompany(f, co);
    EXPECT_EQ(co.get(Co::F944EndDate), QString());
}

TEST(Form944Test, VoucherForADollarOrMoreWithTheSuiteInTheAddress) {
    TForm944 f;
    f.Amount[2] = 300;
    f.TaxLib[1] = 300;
    f.Amount[17] = 299;
    Form944LineArithmetic(f);
    const TCompanyRec co = SampleW4Company(QStringLiteral("200"));
    const TFormParams v = Form944VParams(f, co, TFormPrint());
    EXPECT_EQ(v.at(QStringLiteral("Address")), QStringLiteral("1200 OCEAN AVENUE STE 200"));
    EXPECT_EQ(v.at(QStringLiteral("F944VBalDue1")), QStringLiteral("1"));
    EXPECT_EQ(v.at(QStringLiteral("F944VBalDue2")), QStringLiteral("00"));
    SetFormProjectFile(ShippedForms);
    TPageList pages;
    PrintForm944(pages, f, co, TPreparer(), TFormPrint());
    EXPECT_EQ(pages.Pages.size(), 3u);
    f.Amount[17] = 299.01;
    Form944LineArithmetic(f);
    TPageList under;
    PrintForm944(under, f, co, TPreparer(), TFormPrint());
    SetFormProjectFile(QString());
    EXPECT_EQ(under.Pages.size(), 2u);
}

// A return that sets every parameter its templates read.
TEST(Form944Test, TemplatesReadExactlyTheParametersTheCodeSets) {
    TForm944 f;
    for (int n = 1; n <= 19; ++n)
        f.Amount[n] = 10.0 * n;
    for (int m = 1; m <= 12; ++m)
        f.TaxLib[m] = m;
    f.TotalLib = 78;
    f.ChkMark = {false, true, true, true, true, true, true};
    f.EndDate = QStringLiteral("12/31/2025");
    TCompanyRec co = SampleW4Company(QStringLiteral("200"));
    co.set(Co::TradeName, QStringLiteral("Harbor Point"));
    co.set(Co::City, QStringLiteral("Asbury Park"));
    co.set(Co::State, QStringLiteral("NJ"));
    co.set(Co::ZipCode, QStringLiteral("07712"));
    co.set(Co::Designee, true);
    co.set(Co::DesigneeName, QStringLiteral("Lee Park"));
    co.set(Co::DesigneePhone, QStringLiteral("732-555-0101"));
    co.set(Co::DesigneePIN, QStringLiteral("12345"));
    co.set(Co::SignerName, QStringLiteral("Ana Ruiz"));
    co.set(Co::SignerTitle, QStringLiteral("Owner"));
    co.set(Co::SignForm, true);
    co.set(Co::PhoneNumber, QStringLiteral("732-555-0100"));
    TCompanyRec foreign = co;
    foreign.set(Co::ForeignAdr, true);
    foreign.set(Co::ForeignCountry, QStringLiteral("CA"));
    foreign.set(Co::ForeignProvCo, QStringLiteral("Ontario"));
    foreign.set(Co::ForeignZipCode, QStringLiteral("K1A 0B1"));
    TCompanyRec noDesignee = co;
    noDesignee.set(Co::Designee, false);
    TPreparer prep{QStringLiteral("Dana Whitfield"),
                   QStringLiteral("Whitfield Bookkeeping"),
                   QStringLiteral("18 Mill Street"),
                   QStringLiteral("Trenton"),
                   QStringLiteral("NJ"),
                   QStringLiteral("08611"),
                   QStringLiteral("609-555-0199"),
                   QStringLiteral("12-3456789"),
                   QStringLiteral("P01234567")};
    prep.SelfEmployed = prep.SignForm = true;
    TFormPrint print;
    print.PrintDate = QStringLiteral("01/30/2026");
    TFormPrint fileCopy = print;
    fileCopy.FormCopy = QStringLiteral("FILE COPY");

    TFormProject project(ShippedForms);
    project.Open();
    QStringList set, voucher;
    for (const TCompanyRec* c : {&co, &foreign, &noDesignee})
        for (const TFormPrint* p : {&print, &fileCopy}) {
            set << ParamNames(Form944Params(f, *c, prep, *p));
            voucher << ParamNames(Form944VParams(f, *c, *p));
        }
    ExpectSameParams(*project.Template(QStringLiteral("Form944")), set);
    ExpectSameParams(*project.Template(QStringLiteral("Form944V")), voucher);
}

} // namespace
