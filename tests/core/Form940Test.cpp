// Form 940 and Schedule A: the payment lines from the employees' year-to-date
// totals, the line arithmetic, the credit reduction, the print checks and the
// parameters of the templates.
#include "CalcFixture.h"
#include "PrintFixture.h"

#include "common/Rounding.h"
#include "forms/Form940.h"
#include "forms/ScheduleAStates.h"
#include "reports/TPageList.h"

#include <functional>

namespace {

// An employee with year-to-date values only, as posting leaves them.
struct Ytd {
    double gross = 0, tips = 0, fringe = 0, groupTermLife = 0, dependentCare = 0, cafePlan = 0,
           sickPay = 0, pension = 0, federal = 0, futa = 0, futaTax = 0;
    bool futaExempt = false;
    const char* state = "PA";
};

TEmployeeRec Employee(const Ytd& y) {
    TEmployeeRec e = NewEmployee(1, y.state);
    e.set(Emp::GrossWages.ytd(), y.gross);
    e.set(Emp::Tips.ytd(), y.tips);
    e.set(Emp::FringeBen.ytd(), y.fringe);
    e.set(Emp::GTLIAmount.ytd(), y.groupTermLife);
    e.set(Emp::DepCareBen.ytd(), y.dependentCare);
    e.set(Emp::CafePlan.ytd(), y.cafePlan);
    e.set(Emp::TPSPTaxable.ytd(), y.sickPay);
    e.set(Emp::PensionPlans.ytd(), y.pension);
    e.set(Emp::FedEarnings.ytd(), y.federal);
    e.set(Emp::FUTAEarnings.ytd(), y.futa);
    e.set(Emp::FUTALib.ytd(), y.futaTax);
    e.set(Emp::FUTAExempt, y.futaExempt);
    return e;
}

TForm940 Filled(const std::vector<TEmployeeRec>& employees, bool includeTips = true) {
    TForm940Payments payments(includeTips);
    for (const TEmployeeRec& e : employees)
        payments.Add(e);
    TForm940 f;
    payments.FillInto(f);
    Form940LineArithmetic(f);
    return f;
}

struct PaymentCase {
    const char* name;
    Ytd employee;
    bool includeTips;
    double line3, line4, line5, line7, line8;
    std::array<bool, 6> boxes; // 4a to 4e at 1 to 5
};

void PrintTo(const PaymentCase& c, std::ostream* os) {
    *os << c.name;
}

const PaymentCase PaymentCases[] = {
    // The Part's worked case.
    {"PaidPastTheWageBase",
     {.gross = 10000, .federal = 10000, .futa = 7000, .futaTax = 42},
     true,
     10000,
     0,
     3000,
     7000,
     42,
     {}},
    // Deferrals are FUTA wages: gross 5,000 with 500 to a 401(k).
    {"ElectiveDeferralIsNoExemptPayment",
     {.gross = 5000, .pension = 500, .federal = 4500, .futa = 5000, .futaTax = 30},
     true,
     5000,
     0,
     0,
     5000,
     30,
     {}},
    {"JustBelowTheWageBaseAddsNothingOver",
     {.gross = 6999.99, .federal = 6999.99, .futa = 6999.99},
     true,
     6999.99,
     0,
     0,
     6999.99,
     42,
     {}},
    // Measured against the FUTA wages, not a comparison with 7,000.
    {"WagesOfTheBaseLessAFractionOfACent",
     {.gross = 9000, .federal = 9000, .futa = 6999.999999},
     true,
     9000,
     0,
     2000,
     7000,
     42,
     {}},
    // Federal wages are 0 for him; his payments are not.
    {"FederalExemptEmployeeStillPaid",
     {.gross = 8000, .futa = 7000, .futaTax = 42},
     true,
     8000,
     0,
     1000,
     7000,
     42,
     {}},
    {"FutaExemptEmployeeIsAllExempt",
     {.gross = 8000, .fringe = 100, .federal = 8000, .futaExempt = true},
     true,
     8000,
     8000,
     0,
     0,
     0,
     {false, false, false, false, false, true}},
    {"ExemptBenefitsAreCountedAndBoxed",
     {.gross = 6000,
      .fringe = 200,
      .groupTermLife = 150,
      .dependentCare = 300,
      .cafePlan = 400,
      .federal = 5250,
      .futa = 5100},
     true,
     6150,
     1050,
     0,
     5100,
     30.60,
     {false, true, true, false, true, true}},
    // Gross pay without the tips the company leaves out of it.
    {"TipsOutsideGrossPayAreStillPayments",
     {.gross = 6000, .tips = 1500, .federal = 7500, .futa = 7000},
     false,
     7500,
     0,
     500,
     7000,
     42,
     {}},
    {"ThirdPartySickPayIsAPayment",
     {.gross = 3000, .sickPay = 1000, .federal = 4000, .futa = 4000},
     true,
     4000,
     0,
     0,
     4000,
     24,
     {}},
};

class Form940Payments : public ::testing::TestWithParam<PaymentCase> {};

TEST_P(Form940Payments, FillLinesThreeToEightAndTheExemptBoxes) {
    const PaymentCase& c = GetParam();
    const TForm940 f = Filled({Employee(c.employee)}, c.includeTips);
    EXPECT_CENTS(f.Amount[1], c.line3);
    EXPECT_CENTS(f.Amount[2], c.line4);
    EXPECT_CENTS(f.Amount[3], c.line5);
    EXPECT_CENTS(f.Amount[4], c.line4 + c.line5);
    EXPECT_CENTS(f.Amount[5], c.line7);
    EXPECT_CENTS(f.Amount[6], c.line8);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(f.Exempt[n], c.boxes[size_t(n)]) << "box 4" << char('a' + n - 1);
    // Payments less exempt payments less the part over the base are the FUTA
    // wages, whenever the calculation's wages are consistent with the totals.
    if (!c.employee.futaExempt)
        EXPECT_CENTS(f.Amount[1] - f.Amount[2] - f.Amount[3], RoundValue(c.employee.futa, 2));
}

INSTANTIATE_TEST_SUITE_P(Cases, Form940Payments, ::testing::ValuesIn(PaymentCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Form940Test, LineEightIsLineSevenAtTheFormsRateNotThePostedTax) {
    // Three employees whose posted FUTA rounded per pay period to 1 cent more.
    std::vector<TEmployeeRec> employees;
    for (double wages : {1234.56, 2345.67, 3456.78})
        employees.push_back(Employee({.gross = wages, .futa = wages, .futaTax = 99}));
    const TForm940 f = Filled(employees);
    EXPECT_CENTS(f.Amount[5], 7037.01);
    EXPECT_CENTS(f.Amount[6], 42.22);
}

TEST(Form940Test, AllWagesExcludedFromStateTaxGiveLineNine) {
    TForm940 f = Filled({Employee({.gross = 7000, .futa = 7000})});
    f.NoWages = true;
    Form940LineArithmetic(f);
    EXPECT_CENTS(f.Amount[7], 378.00);
    EXPECT_CENTS(f.Amount[10], 42.00 + 378.00);
    f.Amount[8] = 10;
    Form940LineArithmetic(f);
    f.Amount[14] = f.Amount[10];
    Form940LineArithmetic(f);
    f.StateCode = QStringLiteral("PA");
    f.States[ScheduleABox(QStringLiteral("PA"))] = true;
    const auto problems = Form940Problems(f);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Message,
              QStringLiteral("When line 9 has an entry, line 10 must be blank."));
    EXPECT_EQ(problems[0].Field, QStringLiteral("F940Amount8"));
}

// Deposits against a line 12 of 42.00, with the quarterly liability posted.
struct DepositCase {
    const char* name;
    double deposits, balance, overpayment;
    bool overpaymentBoxNeeded, voucher;
};

void PrintTo(const DepositCase& c, std::ostream* os) {
    *os << c.name;
}

const DepositCase DepositCases[] = {
    {"ShortByTwoDollars", 40.00, 2.00, 0, false, true},
    {"ShortByLessThanADollar", 41.50, 0.50, 0, false, false},
    {"FiftyCentsOverNeedsNoBox", 42.50, 0, 0.50, false, false},
    {"ADollarOverNeedsABox", 43.00, 0, 1.00, true, false},
};

class Form940Deposits : public ::testing::TestWithParam<DepositCase> {};

TEST_P(Form940Deposits, GiveTheBalanceOrTheOverpayment) {
    const DepositCase& c = GetParam();
    TForm940 f = Filled({Employee({.gross = 10000, .futa = 7000})});
    f.StateCode = QStringLiteral("PA");
    f.Amount[11] = c.deposits;
    f.Amount[16] = 42.00;
    f.OverPay1 = f.OverPay2 = true;
    Form940LineArithmetic(f);
    EXPECT_CENTS(f.Amount[12], c.balance);
    EXPECT_CENTS(f.Amount[13], c.overpayment);
    // The boxes of line 15 go with an overpayment.
    EXPECT_EQ(f.OverPay1, c.overpayment > 0);
    f.OverPay1 = f.OverPay2 = false;
    const auto problems = Form940Problems(f);
    if (c.overpaymentBoxNeeded) {
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].Field, QStringLiteral("F940OverPay1"));
    } else {
        EXPECT_TRUE(problems.empty()) << problems.front().Message.toStdString();
    }
    const TFormParams p = Form940Params(f, TCompanyRec(), TPreparer(), TFormPrint());
    EXPECT_EQ(p.count(QStringLiteral("F940Amount12")), c.balance > 0 ? 1u : 0u);
    TPageList pages;
    SetFormProjectFile(ShippedForms);
    PrintForm940(pages, f, TCompanyRec(), TPreparer(), TFormPrint());
    SetFormProjectFile(QString());
    EXPECT_EQ(pages.Pages.size(), c.voucher ? 3u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Cases, Form940Deposits, ::testing::ValuesIn(DepositCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CarryCase {
    const char* name;
    std::array<double, 4> posted; // 16a to 16d
    double line12;
    std::array<double, 4> expected;
    int carriedTo;
};

void PrintTo(const CarryCase& c, std::ostream* os) {
    *os << c.name;
}

const CarryCase CarryCases[] = {
    {"CentsMoreGoToTheLastQuarterWithALiability",
     {20.00, 21.99, 0, 0},
     42.02,
     {20.00, 22.02, 0, 0},
     15},
    {"CentsLessAreTakenFromIt",
     {10.50, 10.50, 10.50, 10.53},
     42.00,
     {10.50, 10.50, 10.50, 10.50},
     17},
    {"ADollarOrMoreIsLeftForTheOperator", {20.00, 21.00, 0, 0}, 42.00, {20.00, 21.00, 0, 0}, 0},
    {"NoLiabilityNothingToCarryInto", {0, 0, 0, 0}, 0.40, {0, 0, 0, 0}, 0},
    {"AgreeingLinesStayAsPosted", {21.00, 21.00, 0, 0}, 42.00, {21.00, 21.00, 0, 0}, 0},
};

class Form940Carry : public ::testing::TestWithParam<CarryCase> {};

TEST_P(Form940Carry, SettlesADifferenceUnderADollarInLineSixteen) {
    const CarryCase& c = GetParam();
    TForm940 f;
    f.Amount[6] = c.line12;
    for (int q = 0; q < 4; ++q)
        f.Amount[14 + q] = c.posted[size_t(q)];
    Form940LineArithmetic(f);
    CarryLine16Difference(f);
    for (int q = 0; q < 4; ++q)
        EXPECT_CENTS(f.Amount[14 + q], c.expected[size_t(q)]) << "16" << char('a' + q);
    EXPECT_EQ(f.CarriedTo, c.carriedTo);
    if (c.carriedTo) {
        EXPECT_CENTS(f.Amount[18], f.Amount[10]);
        EXPECT_CENTS(f.Carried, c.line12 - (c.posted[0] + c.posted[1] + c.posted[2] + c.posted[3]));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Form940Carry, ::testing::ValuesIn(CarryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Form940Test, ScheduleAStatesAreInTheFormsOrderWithTheYearsReductions) {
    EXPECT_EQ(ScheduleAState(1), QStringLiteral("AK"));
    EXPECT_EQ(ScheduleAState(27), QStringLiteral("MT"));
    EXPECT_EQ(ScheduleAState(28), QStringLiteral("NC"));
    EXPECT_EQ(ScheduleAState(52), QStringLiteral("PR"));
    EXPECT_EQ(ScheduleAState(53), QStringLiteral("VI"));
    EXPECT_EQ(ScheduleAState(54), QString());
    EXPECT_EQ(ScheduleABox(QStringLiteral("ca")), 5);
    EXPECT_EQ(ScheduleABox(QStringLiteral("GU")), 0);
    EXPECT_EQ(ScheduleABox(QString()), 0);
    // Every state of the program but Guam has its box.
    for (const QString& code : StateCodes())
        EXPECT_EQ(ScheduleABox(code) == 0, code == QStringLiteral("GU")) << code.toStdString();
    // The Labor Department's final 2025 list.
    for (int b = 1; b <= ScheduleABoxes; ++b) {
        const QString code = ScheduleAState(b);
        const double expected = code == QStringLiteral("CA")   ? 0.012
                                : code == QStringLiteral("VI") ? 0.045
                                                               : 0.0;
        EXPECT_EQ(CreditReductionRate(b), expected) << code.toStdString();
    }
}

TEST(Form940Test, CaliforniaWagesCarryTheCreditReduction) {
    const TForm940 f = Filled({Employee({.gross = 30000, .futa = 7000, .state = "CA"}),
                               Employee({.gross = 9000, .futa = 7000, .state = "CA"}),
                               Employee({.gross = 4000, .futa = 4000, .state = "VI"}),
                               Employee({.gross = 8000, .futa = 7000, .state = "NV"})});
    const int ca = ScheduleABox(QStringLiteral("CA")), vi = ScheduleABox(QStringLiteral("VI")),
              nv = ScheduleABox(QStringLiteral("NV"));
    EXPECT_CENTS(f.CRWages[ca], 14000.00);
    EXPECT_EQ(f.CRRate[ca], 0.012);
    EXPECT_CENTS(f.CRAmount[ca], 168.00);
    EXPECT_CENTS(f.CRWages[vi], 4000.00);
    EXPECT_CENTS(f.CRAmount[vi], 180.00);
    EXPECT_EQ(f.CRWages[nv], 0.0);
    EXPECT_TRUE(f.States[ca] && f.States[vi]);
    EXPECT_FALSE(f.States[nv]); // the operator's to check
    EXPECT_TRUE(f.SchAChk2);
    EXPECT_CENTS(f.TCRAmount, 348.00);
    EXPECT_CENTS(f.Amount[9], 348.00);
    // 25,000 of FUTA wages at 0.6 % plus the reductions.
    EXPECT_CENTS(f.Amount[10], 150.00 + 348.00);
}

TEST(Form940Test, ACaliforniaEmployerPaysOneHundredTwentySixPerEmployeeAtTheBase) {
    std::vector<TEmployeeRec> employees;
    for (int n = 0; n < 3; ++n)
        employees.push_back(Employee({.gross = 40000, .futa = 7000, .futaTax = 42, .state = "CA"}));
    TForm940 f = Filled(employees);
    EXPECT_CENTS(f.Amount[10], 3 * 126.00);
    // A single-state employer in California: Schedule A and line 2, no 1b.
    f.StateCode = QStringLiteral("CA");
    f.Amount[17] = f.Amount[10];
    Form940LineArithmetic(f);
    EXPECT_TRUE(Form940Problems(f).empty());
    TPageList pages;
    SetFormProjectFile(ShippedForms);
    PrintForm940(pages, f, TCompanyRec(), TPreparer(), TFormPrint());
    SetFormProjectFile(QString());
    // Form 940, its voucher and Schedule A.
    ASSERT_EQ(pages.Pages.size(), 4u);
    // Line 12 and, with nothing deposited, the balance due of line 14.
    EXPECT_EQ(FindTexts(pages, QStringLiteral("378.00"), 0).size(), 2u);
    EXPECT_EQ(FindTexts(pages, QStringLiteral("x 0.012"), 3).size(), 1u);
    EXPECT_EQ(FindTexts(pages, QStringLiteral("252.00"), 3).size(), 2u); // CA and the total
}

// The checks of Print in their order, each with the field it focuses.
struct CheckCase {
    const char* name;
    std::function<void(TForm940&)> edit;
    QString message, field;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

TForm940 Consistent() {
    TForm940 f;
    f.StateCode = QStringLiteral("PA");
    f.States[ScheduleABox(QStringLiteral("PA"))] = true;
    f.Amount[5] = 7000;
    f.Amount[6] = 42;
    f.Amount[14] = 42;
    Form940LineArithmetic(f);
    return f;
}

const int CA = ScheduleABox(QStringLiteral("CA"));

const CheckCase CheckCases[] = {
    {"StateAndMultiState",
     [](TForm940& f) {
         f.SchAChk1 = true;
         f.States[1] = true;
     },
     "Box 1b must not be checked when box 1a has an entry.", "F940StateCode"},
    {"NeitherStateNorMultiState", [](TForm940& f) { f.StateCode.clear(); },
     "Box 1a or 1b must be completed.", "F940StateCode"},
    {"MultiStateWithOneState",
     [](TForm940& f) {
         f.StateCode.clear();
         f.SchAChk1 = true;
     },
     "When the multi-state employer box has been checked,~you must also check atleast 2 states on "
     "Schedule A.",
     "F940States1"},
    {"TwoStatesWithoutMultiState", [](TForm940& f) { f.States[1] = true; },
     "When the multi-state employer box has not been checked,~you must not check more than one "
     "state on Schedule A.",
     "F940States1"},
    {"CreditReductionBoxWithoutWages", [](TForm940& f) { f.SchAChk2 = true; },
     "When the credit reduction box has been checked, you must~also complete the FUTA Taxable "
     "Wages on Schedule A.",
     "F940States1"},
    {"CreditReductionWagesWithoutTheBox", [](TForm940& f) { f.TCRAmount = 84; },
     "When the credit reduction box has not been checked, you~must not complete the FUTA Taxable "
     "Wages on Schedule A.",
     "F940States1"},
    {"CheckedReductionStateWithoutWages",
     [](TForm940& f) {
         f.StateCode.clear();
         f.SchAChk1 = true;
         f.States[CA] = true;
         f.CRRate[CA] = 0.012;
     },
     "You have checked state(s) subject to credit reduction,~but no corresponding FUTA taxable "
     "wages entered.",
     "F940States1"},
    {"ReductionWagesOfAnUncheckedState",
     [](TForm940& f) {
         f.StateCode.clear();
         f.SchAChk1 = true;
         f.States[1] = true;
         f.SchAChk2 = true;
         f.CRRate[CA] = 0.012;
         f.CRWages[CA] = 100;
         f.CRAmount[CA] = 1.20;
         f.TCRAmount = 1.20;
         f.Amount[9] = 1.20;
         f.Amount[15] = 1.20;
         Form940LineArithmetic(f);
     },
     "You have not checked state(s) subject to credit reduction, but~FUTA taxable wages have been "
     "entered for that state.",
     "F940States1"},
    {"ReductionWagesAboveLineSeven",
     [](TForm940& f) {
         f.StateCode = QStringLiteral("CA");
         f.States = {};
         f.States[CA] = true;
         f.SchAChk2 = true;
         f.CRRate[CA] = 0.012;
         f.CRWages[CA] = 7000.01;
         f.CRAmount[CA] = 84;
         f.TCRAmount = 84;
         f.Amount[9] = 84;
         f.Amount[15] = 84;
         Form940LineArithmetic(f);
     },
     "FUTA Taxable Wages for credit reduction state cannot~be greater than the Total taxable FUTA "
     "wages (line 7).",
     "F940CRWages5"},
    {"LineTwelveAgainstSeventeen",
     [](TForm940& f) {
         f.Amount[14] = 41.99;
         Form940LineArithmetic(f);
     },
     "Line 12 must equal line 17.", "F940Amount14"},
};

class Form940Checks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Form940Checks, RefusePrintWithTheMessageAndTheField) {
    const CheckCase& c = GetParam();
    TForm940 f = Consistent();
    ASSERT_TRUE(Form940Problems(f).empty());
    c.edit(f);
    const auto problems = Form940Problems(f);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Message, c.message);
    EXPECT_EQ(problems[0].Field, c.field);
}

INSTANTIATE_TEST_SUITE_P(Cases, Form940Checks, ::testing::ValuesIn(CheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Form940Test, PartFiveIsPrintedOnlyAboveFiveHundred) {
    TForm940 f;
    f.Amount[6] = 500.00;
    f.Amount[14] = 500.00;
    Form940LineArithmetic(f);
    TFormParams p = Form940Params(f, TCompanyRec(), TPreparer(), TFormPrint());
    EXPECT_EQ(p.count(QStringLiteral("F940Amount10")), 1u);
    EXPECT_EQ(p.count(QStringLiteral("F940Amount14")), 0u);
    EXPECT_EQ(p.count(QStringLiteral("F940Amount18")), 0u);
    f.Amount[6] = 500.01;
    f.Amount[14] = 500.01;
    Form940LineArithmetic(f);
    p = Form940Params(f, TCompanyRec(), TPreparer(), TFormPrint());
    EXPECT_EQ(p.at(QStringLiteral("F940Amount14")), QStringLiteral("500.01"));
    EXPECT_EQ(p.at(QStringLiteral("F940Amount18")), QStringLiteral("500.01"));
}

TEST(Form940Test, StoredBlockReadsBackAsEntered) {
    TForm940 f = Filled({Employee({.gross = 9000, .futa = 7000, .state = "CA"})});
    f.Type[2] = f.Type[4] = true;
    f.StateCode = QStringLiteral("ca");
    f.NoWages = true;
    f.Amount[11] = 12.34;
    f.Amount[16] = 56.78;
    f.OverPay2 = true;
    f.States[7] = true;
    TCompanyRec co;
    Form940ToCompany(f, co);
    const TForm940 back = Form940FromCompany(co);
    EXPECT_EQ(back.StateCode, QStringLiteral("CA"));
    EXPECT_EQ(back.Type, f.Type);
    EXPECT_EQ(back.Amount, f.Amount);
    EXPECT_EQ(back.Exempt, f.Exempt);
    EXPECT_EQ(back.States, f.States);
    EXPECT_EQ(back.CRWages, f.CRWages);
    EXPECT_EQ(back.CRRate, f.CRRate);
    EXPECT_EQ(back.CRAmount, f.CRAmount);
    EXPECT_EQ(back.TCRAmount, f.TCRAmount);
    EXPECT_TRUE(back.NoWages && back.OverPay2 && !back.OverPay1 && back.SchAChk2);
}

// A return that sets every parameter its templates read: two states of
// Schedule A, one with a credit reduction, a designee, a signer, a paid
// preparer and a voucher.
TEST(Form940Test, TemplatesReadExactlyTheParametersTheCodeSets) {
    TForm940 f = Filled(
        {Employee({.gross = 90000, .fringe = 100, .futa = 7000, .futaTax = 42, .state = "CA"}),
         Employee({.gross = 90000, .futa = 7000, .futaTax = 42, .state = "NV"})});
    f.Type = {false, true, true, true, true};
    f.Exempt = {false, true, true, true, true, true};
    f.NoWages = true;
    f.StateCode = QStringLiteral("CA");
    f.SchAChk1 = true;
    f.States[ScheduleABox(QStringLiteral("NV"))] = true;
    f.Amount[8] = 700;
    f.Amount[11] = 100;
    f.Amount[14] = f.Amount[15] = f.Amount[16] = f.Amount[17] = 200;
    f.Exempt[3] = true;
    Form940LineArithmetic(f);
    // Both ways at once, for the parameter names only.
    f.Amount[13] = 5;
    f.OverPay1 = f.OverPay2 = true;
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
    TCompanyRec foreign = co;
    foreign.set(Co::ForeignAdr, true);
    foreign.set(Co::ForeignCountry, QStringLiteral("CA"));
    foreign.set(Co::ForeignProvCo, QStringLiteral("Ontario"));
    foreign.set(Co::ForeignZipCode, QStringLiteral("K1A 0B1"));
    TCompanyRec noDesignee = co;
    noDesignee.set(Co::Designee, false);
    TFormPrint fileCopy = print;
    fileCopy.FormCopy = QStringLiteral("FILE COPY");

    TFormProject project(ShippedForms);
    project.Open();
    QStringList set;
    for (const TCompanyRec* c : {&co, &foreign, &noDesignee})
        for (const TFormPrint* p : {&print, &fileCopy})
            set << ParamNames(Form940Params(f, *c, prep, *p));
    ExpectSameParams(*project.Template(QStringLiteral("Form940")), set);
    ExpectSameParams(*project.Template(QStringLiteral("Form940V")),
                     ParamNames(Form940VParams(f, co)));
    // Every box of Schedule A in use.
    TForm940 all;
    for (int b = 1; b <= ScheduleABoxes; ++b) {
        all.States[b] = true;
        all.CRWages[b] = 100;
        all.CRRate[b] = 0.003;
        all.CRAmount[b] = 0.30;
    }
    all.TCRAmount = 15.90;
    ExpectSameParams(*project.Template(QStringLiteral("ScheduleA")),
                     ParamNames(ScheduleAParams(all, co)));
}

} // namespace
