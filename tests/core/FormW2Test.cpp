// Forms W-2 and W-3 from a year of wages: every box against figures worked
// by hand, who gets a W-2, the W-3 as the sum of the W-2s printed, posting's
// box 12 entries and the W-2 window's field check.
#include "W2YearFixture.h"

#include "common/Exceptions.h"
#include "common/Rounding.h"
#include "forms/FormW2.h"
#include "forms/FormW3.h"

#include <functional>
#include <stdexcept>

namespace {

struct Boxes {
    int employee;
    double b1, b2, b3, b4, b5, b6, b7, b8, b10;
};

// Worked by hand from the year set (see W2YearFixture.h). Box 3 is
// FICAEarnings less box 7, box 7 the tips up to FICAEarnings; boxes 4 and 6
// carry the tax on third-party sick pay (Hal: 620 + 124, 145 + 29).
const Boxes Expected[] = {
    {1, 47500, 4210, 50000, 3100, 50000, 725, 0, 0, 0},
    {2, 226500, 52000, 176100, 10918.20, 250000, 4075, 0, 0, 0},
    {3, 27000, 1900, 20000, 1736, 28000, 406, 8000, 1200, 0},
    // Tips of an employee without social security wages are no social
    // security tips: box 3 would otherwise be -3,000.00.
    {4, 15000, 800, 0, 0, 0, 0, 0, 0, 0},
    {5, 57480, 6000, 60480, 3749.76, 60480, 876.96, 0, 0, 5000},
    {6, 76000, 11000, 90000, 5580, 90000, 1305, 0, 0, 0},
    {7, 38500, 0, 40000, 2480, 40000, 580, 0, 0, 0},
    {8, 12000, 900, 12000, 744, 12000, 174, 0, 0, 0},
    {9, 0, 0, 5000, 310, 5000, 72.50, 0, 0, 0},
    {10, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {11, 27000, 2000, 30000, 1860, 30000, 435, 0, 0, 0},
    {12, 12345.67, 600, 12345.67, 765.43, 12345.67, 179.01, 0, 0, 0},
};

using Codes = std::vector<std::pair<QString, double>>;

Codes PrintedCodes(const TFormW2& w) {
    Codes codes;
    for (const TW2Code& c : w.Box12)
        if (c.Prints())
            codes.emplace_back(c.Code, c.Amount);
    return codes;
}

class FormW2Year : public W2YearFixture {
protected:
    std::vector<TFormW2> all() { return CollectW2(dm); }
    const TFormW2& of(const std::vector<TFormW2>& w2s, int employee) {
        for (const TFormW2& w : w2s)
            if (w.EmployeeNum == employee)
                return w;
        throw std::logic_error("no such employee");
    }
};

TEST_F(FormW2Year, BoxesOneToTenMatchTheFiguresWorkedByHand) {
    const std::vector<TFormW2> w2s = all();
    ASSERT_EQ(w2s.size(), 12u);
    for (const Boxes& x : Expected) {
        SCOPED_TRACE(x.employee);
        const TFormW2& w = of(w2s, x.employee);
        const double expected[] = {0, x.b1, x.b2, x.b3, x.b4, x.b5, x.b6, x.b7, x.b8, 0, x.b10};
        for (int b = 1; b <= 10; ++b)
            EXPECT_CENTS(w.Box[size_t(b)], expected[b]) << "box " << b;
        // Box 11 is for distributions, never the year's own deferrals
        // (Finn deferred 10,000.00 into a nonqualified plan).
        EXPECT_CENTS(w.Box[11], 0);
    }
}

TEST_F(FormW2Year, EveryEmployeeWithAnyOfBoxesOneToSevenGetsAW2) {
    const std::vector<TFormW2> w2s = all();
    // Ida has no federal wages but social security and Medicare wages;
    // Jo was paid nothing.
    EXPECT_TRUE(of(w2s, 9).GetsW2());
    EXPECT_FALSE(of(w2s, 10).GetsW2());
    std::vector<int> printed;
    for (const TFormW2& w : W2Employees(w2s))
        printed.push_back(w.EmployeeNum);
    EXPECT_EQ(printed, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}));
}

TEST_F(FormW2Year, PostingPutsEachPlansCodeBesideTheTypedOnes) {
    const std::vector<TFormW2> w2s = all();
    const struct {
        int employee;
        Codes codes;
        bool retirement, sickPay;
    } cases[] = {
        {1, {{"D", 2500}}, true, false},
        {2, {{"E", 23500}}, true, false},
        {3, {{"G", 1000}}, true, false},
        {4, {}, false, false},
        {5, {{"F", 3000}, {"C", 480}}, true, false},
        {6, {{"S", 4000}}, true, false},
        // The typed AA and DD keep their lines; D takes the first free one.
        {7, {{"AA", 2000}, {"DD", 8000}, {"D", 1500}}, true, false},
        {8, {{"J", 1000}}, false, true},
        {9, {{"E", 5000}}, true, false},
        {11, {{"D", 1000}, {"E", 2000}}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.employee);
        const TFormW2& w = of(w2s, c.employee);
        EXPECT_EQ(PrintedCodes(w), c.codes);
        EXPECT_EQ(w.RetirementPlan, c.retirement);
        EXPECT_EQ(w.ThirdPartySickPay, c.sickPay);
    }
    EXPECT_TRUE(of(w2s, 7).Statutory);
}

TEST_F(FormW2Year, StateAndLocalLines) {
    const std::vector<TFormW2> w2s = all();
    const TFormW2& ann = of(w2s, 1);
    EXPECT_EQ(ann.State[0].State, QStringLiteral("PA"));
    EXPECT_EQ(ann.State[0].StateID, QStringLiteral("1234-5678"));
    EXPECT_CENTS(ann.State[0].StateWages, 50000);
    EXPECT_CENTS(ann.State[0].StateTax, 1535);
    EXPECT_CENTS(ann.State[0].LocalWages, 50000);
    EXPECT_CENTS(ann.State[0].LocalTax, 500);
    EXPECT_EQ(ann.State[0].Locality, QStringLiteral("ERIE"));
    EXPECT_TRUE(ann.State[1].Empty());

    // The first city entry is "NONE": no locality, whatever the name says.
    EXPECT_EQ(of(w2s, 12).State[0].Locality, QString());

    const TFormW2& gus = of(w2s, 7);
    EXPECT_EQ(gus.State[1].State, QStringLiteral("NJ"));
    EXPECT_EQ(gus.State[1].StateID, QStringLiteral("12345678901"));
    EXPECT_CENTS(gus.State[1].StateWages, 15000);
    EXPECT_CENTS(gus.State[1].StateTax, 450);
    ASSERT_TRUE(gus.Box14[0].Prints());
    EXPECT_EQ(gus.Box14[0].Description, QStringLiteral("Union dues"));
    EXPECT_CENTS(gus.Box14[0].Amount, 600);

    const TFormW2& ida = of(w2s, 9);
    EXPECT_EQ(ida.State[0].State, QStringLiteral("NJ"));
    EXPECT_EQ(ida.State[0].StateID, QStringLiteral("123-456-789/000"));
    EXPECT_CENTS(ida.State[0].StateWages, 5000);
}

TEST_F(FormW2Year, W3TotalsAreTheHandSumsOfTheW2sPrinted) {
    const TW3Totals t = W3Totals(all(), dm.Company);
    EXPECT_EQ(t.FormsW2, 11);
    const std::pair<int, double> boxes[] = {
        {1, 539325.67},
        {2, 79410},
        {3, 495925.67},
        {4, 31243.39},
        {5, 577825.67},
        {6, 8828.47},
        {7, 8000},
        {8, 1200},
        {10, 5000},
        {11, 0},
        // D 2,500 + E 23,500 + G 1,000 + F 3,000 + S 4,000 + AA 2,000 + D 1,500
        // + E 5,000 + D 1,000 + E 2,000; not C, DD or J.
        {12, 45500}};
    for (const auto& [box, amount] : boxes)
        EXPECT_CENTS(t.Amount[size_t(box)], amount) << "box " << box;
    EXPECT_CENTS(t.Box16, 592825.67);
    EXPECT_CENTS(t.Box17, 18105.75);
    EXPECT_CENTS(t.Box18, 50000);
    EXPECT_CENTS(t.Box19, 500);
    EXPECT_FALSE(t.SingleState); // Ida works in NJ, Gus has an NJ line
    EXPECT_TRUE(t.ThirdPartySickPay);
}

TEST_F(FormW2Year, W3IsTheSumOfEachBoxOverTheW2sPrinted) {
    const std::vector<TFormW2> w2s = all();
    const TW3Totals t = W3Totals(w2s, dm.Company);
    for (int b : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11}) {
        double sum = 0;
        for (const TFormW2& w : W2Employees(w2s))
            sum += w.Box[size_t(b)];
        EXPECT_CENTS(t.Amount[size_t(b)], RoundValue(sum, 2)) << "box " << b;
    }
}

TEST_F(FormW2Year, StoringTheTotalsMarksThirdPartySickPayNotTheKindOfEmployer) {
    TCompanyRec co = dm.Company;
    co.set(Co::FW3ChkMark[10], true); // 501c non-govt., the operator's choice
    StoreW3Totals(W3Totals(all(), co), co);
    EXPECT_CENTS(co.get(Co::FW3Amount[1]), 539325.67);
    EXPECT_CENTS(co.get(Co::FW3Amount[12]), 45500);
    EXPECT_CENTS(co.get(Co::FW3Box19), 500);
    EXPECT_TRUE(co.get(Co::FW3ChkMark[W3SickPayMark]));
    EXPECT_FALSE(co.get(Co::FW3ChkMark[8]));
    EXPECT_TRUE(co.get(Co::FW3ChkMark[10]));
}

TEST_F(FormW2Year, SingleStateWhenEveryLineIsTheCompanysState) {
    std::vector<TFormW2> w2s = all();
    std::erase_if(w2s, [](const TFormW2& w) { return w.EmployeeNum == 7 || w.EmployeeNum == 9; });
    EXPECT_TRUE(W3Totals(w2s, dm.Company).SingleState);
}

TEST_F(FormW2Year, NegativeBoxIsRefusedNamingTheEmployee) {
    std::vector<TFormW2> w2s = all();
    TFormW2 w = of(w2s, 1);
    EXPECT_FALSE(NegativeBoxProblem(w));
    w.Box[5] = -12.5;
    const std::optional<QString> problem = NegativeBoxProblem(w);
    ASSERT_TRUE(problem);
    EXPECT_TRUE(problem->contains(QStringLiteral("Box 5")));
    EXPECT_TRUE(problem->contains(QStringLiteral("Ann Able")));
}

// Posting's box 12 rules, one employee at a time.
struct PostingCase {
    const char* name;
    std::vector<std::pair<const char*, double>> before; // lines 12a to 12d
    double k401 = 0, b403 = 0, groupTermLife = 0, sickGross = 0, sickTaxable = 0;
    std::vector<std::pair<const char*, double>> after;
    bool refused = false;
};

void PrintTo(const PostingCase& c, std::ostream* os) {
    *os << c.name;
}

class PostingBox12 : public ::testing::TestWithParam<PostingCase> {};

TEST_P(PostingBox12, PlacesCodes) {
    const PostingCase& c = GetParam();
    TEmployeeRec e = NewEmployee();
    e.set(Emp::FirstName, QStringLiteral("Ann"));
    e.set(Emp::LastName, QStringLiteral("Able"));
    e.set(Emp::EmployeeNum, 7);
    TW2Entries typed;
    for (size_t i = 0; i < c.before.size(); ++i) {
        typed.Box12Code[i] = QString::fromLatin1(c.before[i].first);
        typed.Box12Amt[i] = c.before[i].second;
    }
    WriteW2Entries(typed, e);
    e.set(Emp::Plan401k.ytd(), c.k401);
    e.set(Emp::Plan403b.ytd(), c.b403);
    e.set(Emp::GTLIAmount.ytd(), c.groupTermLife);
    e.set(Emp::TPSPGross.ytd(), c.sickGross);
    e.set(Emp::TPSPTaxable.ytd(), c.sickTaxable);
    TCompanyRec co;
    co.set(Co::PayDate, QStringLiteral("12/31/2025"));
    std::vector<TEmployeeRec> employees{e};
    if (c.refused) {
        try {
            PostInMemory(co, employees, TStateRec{}, false);
            FAIL() << "a fifth code was posted";
        } catch (const EProcessException& x) {
            EXPECT_TRUE(x.message().contains(QStringLiteral("Ann Able")));
            EXPECT_TRUE(x.message().contains(QStringLiteral("employee 7")));
        }
        return;
    }
    PostInMemory(co, employees, TStateRec{}, false);
    const TW2Entries w = ReadW2Entries(employees[0]);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto want = i < c.after.size() ? c.after[i] : std::pair<const char*, double>{"", 0};
        EXPECT_EQ(w.Box12Code[i], QString::fromLatin1(want.first));
        EXPECT_CENTS(w.Box12Amt[i], want.second);
    }
    EXPECT_EQ(w.Box13[1], c.k401 + c.b403 > 0);
    EXPECT_EQ(w.Box13[2], c.sickGross != 0);
}

INSTANTIATE_TEST_SUITE_P(
    , PostingBox12,
    ::testing::Values(
        PostingCase{"OnePlanOnTheFirstLine", {}, 500, 0, 0, 0, 0, {{"D", 500}}},
        PostingCase{"EachPlanItsOwnCode", {}, 1000, 2000, 0, 0, 0, {{"D", 1000}, {"E", 2000}}},
        PostingCase{"TypedCodesKeepTheirLines",
                    {{"DD", 8000}, {"W", 300}},
                    1500,
                    0,
                    0,
                    0,
                    0,
                    {{"DD", 8000}, {"W", 300}, {"D", 1500}}},
        // An earlier posting's D on 12c takes the new year-to-date amount.
        PostingCase{"CodeUpdatedOnItsOwnLine",
                    {{"W", 100}, {"", 0}, {"D", 300}},
                    600,
                    0,
                    0,
                    0,
                    0,
                    {{"W", 100}, {"", 0}, {"D", 600}}},
        PostingCase{"GroupTermLifeAndNontaxableSickPay",
                    {},
                    0,
                    0,
                    480,
                    3000,
                    2000,
                    {{"C", 480}, {"J", 1000}}},
        // All of the sick pay taxable: box 13 but no J with a zero amount.
        PostingCase{"TaxableSickPayOnly", {}, 0, 0, 0, 1000, 1000, {}},
        PostingCase{"FifthCodeIsRefused",
                    {{"A", 1}, {"B", 2}, {"DD", 3}, {"W", 4}},
                    100,
                    0,
                    0,
                    0,
                    0,
                    {},
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(W2FieldCheck, FirstFailureWinsInTheWindowsOrder) {
    const auto with = [](auto change) {
        TW2Entries w;
        change(w);
        return CheckW2Entries(w);
    };
    EXPECT_FALSE(with([](TW2Entries&) {}));
    EXPECT_FALSE(with([](TW2Entries& w) {
        w.Box12Code[0] = QStringLiteral("ii");
        w.Box12Amt[0] = 5;
    }));
    const struct {
        std::function<void(TW2Entries&)> change;
        TW2Field field;
        int line;
        const char* message;
    } cases[] = {
        {[](TW2Entries& w) {
             w.Box12Code[1] = QStringLiteral("AB");
             w.Box12Amt[1] = 5;
         },
         TW2Field::Box12Code, 1, "Box 12b code is invalid."},
        // An invalid code on a later line is found before a missing amount.
        {[](TW2Entries& w) {
             w.Box12Code[0] = QStringLiteral("D");
             w.Box12Code[3] = QStringLiteral("O");
             w.Box12Amt[3] = 1;
         },
         TW2Field::Box12Code, 3, "Box 12d code is invalid."},
        {[](TW2Entries& w) { w.Box12Amt[2] = 0.01; }, TW2Field::Box12Code, 2,
         "Box 12c code is missing."},
        {[](TW2Entries& w) { w.Box12Code[0] = QStringLiteral("C"); }, TW2Field::Box12Amount, 0,
         "Box 12a amount is missing."},
        {[](TW2Entries& w) { w.Box14Amt[2] = 10; }, TW2Field::Box14Desc, 2,
         "Box 14 description 3 is missing."},
        {[](TW2Entries& w) { w.Box14Desc[0] = QStringLiteral("SDI"); }, TW2Field::Box14Amount, 0,
         "Box 14 amount 1 is missing."},
    };
    for (const auto& c : cases) {
        const std::optional<TW2Problem> p = with(c.change);
        ASSERT_TRUE(p) << c.message;
        EXPECT_EQ(p->Field, c.field);
        EXPECT_EQ(p->Line, c.line);
        EXPECT_EQ(p->Message, QString::fromLatin1(c.message));
    }
}

TEST(W2Entries, SecondStateIdKeepsAllElevenCharacters) {
    TEmployeeRec e;
    TW2Entries w;
    w.StateID2 = QStringLiteral("12345678901");
    w.Box20Text = QStringLiteral("PHILADELPHIA");
    WriteW2Entries(w, e);
    const TW2Entries back = ReadW2Entries(e);
    EXPECT_EQ(back.StateID2, QStringLiteral("12345678901"));
    EXPECT_EQ(back.Box20Text, QStringLiteral("PHILAD"));
}

TEST(W3FieldCheck, KindOfPayerThenKindOfEmployerThenContact) {
    TW3Entries w;
    EXPECT_EQ(CheckW3Entries(w)->Message,
              QStringLiteral("The Kind of Payer box has not been checked."));
    w.Mark[1] = true;
    EXPECT_EQ(CheckW3Entries(w)->Message,
              QStringLiteral("The Kind of Employer box has not been checked."));
    w.Mark[8] = true;
    EXPECT_EQ(CheckW3Entries(w)->Message, QStringLiteral("Employer's contact person is missing."));
    w.Contact = QStringLiteral("Pat Payne");
    EXPECT_FALSE(CheckW3Entries(w));
}

} // namespace
