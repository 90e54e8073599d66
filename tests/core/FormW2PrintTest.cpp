// The printed Forms W-2 and W-3: the parameters of each copy, the slots of
// the four-up and two-up sheets with their void marks, and the templates
// reading exactly the names the print routines set.
#include "PrintFixture.h"

#include "common/StateTable.h"
#include "forms/FormW2Print.h"
#include "model/TCompanyRec.h"

namespace {

TCompanyRec Employer(bool tradeName) {
    TCompanyRec co;
    co.set(Co::Name, QStringLiteral("Acme Tools & Dies Inc"));
    if (tradeName)
        co.set(Co::TradeName, QStringLiteral("Acme Tools"));
    co.set(Co::Address, QStringLiteral("100 Main St"));
    co.set(Co::SuiteNum, QStringLiteral("200"));
    co.set(Co::City, QStringLiteral("Erie"));
    co.set(Co::State, QStringLiteral("PA"));
    co.set(Co::ZipCode, QStringLiteral("16501"));
    co.set(Co::FederalID, QStringLiteral("12-3456789"));
    return co;
}

// A W-2 with every box filled, so that between them the copies set every
// name a template can read.
TFormW2 FullW2(int number, const char* last) {
    TFormW2 w;
    w.EmployeeNum = number;
    w.SSN = QStringLiteral("401-23-4567");
    w.EIN = QStringLiteral("12-3456789");
    w.ControlNumber = QStringLiteral("A-17");
    w.FirstName = QStringLiteral("Maria");
    w.MiddleName = QStringLiteral("Jane");
    w.MiddleInitial = QStringLiteral("J");
    w.LastName = QString::fromLatin1(last);
    w.Suffix = QStringLiteral("Jr");
    w.Address = QStringLiteral("12 Oak Ave");
    w.CityStateZip = QStringLiteral("Erie PA 16502");
    for (int b : {1, 2, 3, 4, 5, 6, 7, 8, 10})
        w.Box[size_t(b)] = 1000.0 * b + 0.25;
    w.Box12 = {TW2Code{QStringLiteral("D"), 100},
               {QStringLiteral("DD"), 200},
               {QStringLiteral("C"), 300},
               {QStringLiteral("W"), 400}};
    w.Statutory = w.RetirementPlan = w.ThirdPartySickPay = true;
    w.Box14 = {TW2Other{QStringLiteral("Union dues"), 10},
               {QStringLiteral("SDI"), 20},
               {QStringLiteral("FLI"), 30}};
    w.State[0] = {QStringLiteral("PA"),  QStringLiteral("1234-5678"), 50000, 1535, 50000, 500,
                  QStringLiteral("Erie")};
    w.State[1] = {QStringLiteral("NJ"),    QStringLiteral("12345678901"), 15000, 450, 100, 10,
                  QStringLiteral("Newark")};
    return w;
}

TEST(W2Params, EachCopyAsThePrintRulesSay) {
    const TFormW2 w = FullW2(1, "Okafor");
    const TCompanyRec co = Employer(false);

    TFormParams p = W2Params(w, co, TW2Copy::Employee, true);
    EXPECT_EQ(p[QStringLiteral("Boxa")], QStringLiteral("***-**-4567"));
    EXPECT_EQ(p[QStringLiteral("Boxc1")], QStringLiteral("ACME TOOLS & DIES INC"));
    EXPECT_EQ(p[QStringLiteral("Boxc2")], QStringLiteral("100 MAIN ST STE 200"));
    EXPECT_EQ(p[QStringLiteral("Boxc3")], QStringLiteral("ERIE PA 16501"));
    EXPECT_FALSE(p.count(QStringLiteral("Boxc4")));
    EXPECT_EQ(p[QStringLiteral("Boxe1")], QStringLiteral("MARIA JANE"));
    EXPECT_EQ(p[QStringLiteral("Box1")], QStringLiteral("1,000.25"));
    EXPECT_EQ(p[QStringLiteral("Box12b1")], QStringLiteral("DD"));
    EXPECT_EQ(p[QStringLiteral("Box14a1")], QStringLiteral("UNION DUES"));
    EXPECT_EQ(p[QStringLiteral("Box20b")], QStringLiteral("NEWARK"));

    // The state copy: never masked, middle initial; slot names.
    p = W2Params(w, co, TW2Copy::State, true, 3);
    EXPECT_EQ(p[QStringLiteral("Boxa3")], QStringLiteral("401-23-4567"));
    EXPECT_EQ(p[QStringLiteral("Boxe1_3")], QStringLiteral("MARIA J"));
    EXPECT_EQ(p[QStringLiteral("Box1_3")], QStringLiteral("1,000.25"));
    EXPECT_EQ(p[QStringLiteral("Box12a1_3")], QStringLiteral("D"));
    EXPECT_EQ(p[QStringLiteral("FormType3")],
              QStringLiteral("Copy 1 — For State, City, or Local Tax Department"));

    // The SSA copy: plain amounts, the name in Boxc2 without a trade name.
    p = W2Params(w, co, TW2Copy::SSA, true, 2);
    EXPECT_EQ(p[QStringLiteral("Box1_2")], QStringLiteral("1000.25"));
    EXPECT_FALSE(p.count(QStringLiteral("Boxc1_2")));
    EXPECT_EQ(p[QStringLiteral("Boxc2_2")], QStringLiteral("ACME TOOLS & DIES INC"));

    // A zero box 1 prints; other zero boxes and codes without amounts do not.
    TFormW2 z = w;
    z.Box[1] = 0;
    z.Box[2] = 0;
    z.Box12[0].Amount = 0;
    p = W2Params(z, co, TW2Copy::Employee, false);
    EXPECT_EQ(p[QStringLiteral("Box1")], QStringLiteral("0.00"));
    EXPECT_FALSE(p.count(QStringLiteral("Box2")));
    EXPECT_FALSE(p.count(QStringLiteral("Box12a1")));
}

class W2Pages : public ::testing::Test {
protected:
    void SetUp() override { SetFormProjectFile(ShippedForms); }
    void TearDown() override { SetFormProjectFile(QString()); }
};

TEST_F(W2Pages, FiveOnTheEmployerCopyVoidTheLastThreeSlots) {
    std::vector<TFormW2> five;
    for (int n = 1; n <= 5; ++n)
        five.push_back(FullW2(n, "Okafor"));
    TPageList pages;
    PrintW2Copies(pages, five, Employer(true), TW2Copy::Employer, true);
    ASSERT_EQ(pages.Pages.size(), 2u);
    const QString voided = QStringLiteral("******* VOID *******");
    EXPECT_TRUE(FindTexts(pages, voided, 0).empty());
    ExpectTextAt(pages, voided, 6.3, 1.83, TAlign::Centre, 1);
    ExpectTextAt(pages, voided, 2.2, 7.25, TAlign::Centre, 1);
    ExpectTextAt(pages, voided, 6.3, 7.25, TAlign::Centre, 1);
    EXPECT_EQ(FindTexts(pages, QStringLiteral("Copy D — For Employer"), 0).size(), 4u);
}

TEST_F(W2Pages, SsaCopyInNameOrderTwoToAPageAndTheOddLastVoided) {
    const std::vector<TFormW2> three = {FullW2(1, "Young"), FullW2(2, "Abel"), FullW2(3, "Moss")};
    TPageList pages;
    PrintW2Copies(pages, three, Employer(true), TW2Copy::SSA, true);
    ASSERT_EQ(pages.Pages.size(), 2u);
    EXPECT_EQ(FindTexts(pages, QStringLiteral("ABEL"), 0).size(), 1u);
    EXPECT_EQ(FindTexts(pages, QStringLiteral("MOSS"), 0).size(), 1u);
    EXPECT_EQ(FindTexts(pages, QStringLiteral("YOUNG"), 1).size(), 1u);
    EXPECT_EQ(FindTexts(pages, QStringLiteral("******* VOID *******"), 1).size(), 1u);
    EXPECT_TRUE(FindTexts(pages, QStringLiteral("******* VOID *******"), 0).empty());
}

TEST_F(W2Pages, WorksheetEightToAPageWithTheW3TotalsUnderTheLast) {
    std::vector<TFormW2> nine;
    for (int n = 1; n <= 9; ++n)
        nine.push_back(FullW2(n, "Okafor"));
    TPageList pages;
    PrintW2Copies(pages, nine, Employer(true), TW2Copy::Worksheet, true);
    ASSERT_EQ(pages.Pages.size(), 2u);
    EXPECT_EQ(FindTexts(pages, QStringLiteral("Employee 8"), 0).size(), 1u);
    EXPECT_EQ(FindTexts(pages, QStringLiteral("Employee 9"), 1).size(), 1u);
    // Nine times box 1 of 1,000.25.
    EXPECT_TRUE(FindTexts(pages, QStringLiteral("9,002.25"), 0).empty());
    EXPECT_EQ(FindTexts(pages, QStringLiteral("9,002.25"), 1).size(), 1u);
    EXPECT_EQ(FindTexts(pages, QStringLiteral("9 Forms W-2"), 1).size(), 1u);
}

TEST_F(W2Pages, NothingToPrintGivesNoPage) {
    TPageList pages;
    PrintW2Copies(pages, {}, Employer(true), TW2Copy::Employer, true);
    EXPECT_TRUE(pages.Pages.empty());
}

TEST(W2Templates, ReadExactlyTheNamesThePrintRoutinesSet) {
    TFormProject project(ShippedForms);
    project.Open();
    const std::vector<TFormW2> w2s = {FullW2(1, "Okafor")};
    QStringList employee, d1, ssa;
    for (bool trade : {false, true}) {
        const TCompanyRec co = Employer(trade);
        employee << ParamNames(W2Params(w2s[0], co, TW2Copy::Employee, true));
        for (int slot = 1; slot <= 4; ++slot)
            d1 << ParamNames(W2Params(w2s[0], co, TW2Copy::Employer, true, slot));
        for (int slot = 1; slot <= 2; ++slot)
            ssa << ParamNames(W2Params(w2s[0], co, TW2Copy::SSA, false, slot));
    }
    ssa << QStringLiteral("Void2");
    // Eight full rows with two state lines each and the totals.
    const std::vector<TFormW2> eight(8, w2s[0]);
    TW3Totals totals = W3Totals(eight, Employer(true));
    QStringList worksheet = ParamNames(W2WorksheetParams(eight, 0, 1, totals, Employer(true)));
    ExpectSameParams(*project.Template(QStringLiteral("W2Worksheet")), worksheet);
    ExpectSameParams(*project.Template(QStringLiteral("FormW2Face")), employee);
    ExpectSameParams(*project.Template(QStringLiteral("FormW2")), employee);
    ExpectSameParams(*project.Template(QStringLiteral("FormW2_CopyD1")), d1);
    ExpectSameParams(*project.Template(QStringLiteral("FormW2_SSA")), ssa);

    TW3Totals t;
    t.FormsW2 = 3;
    for (int b : {1, 2, 3, 4, 5, 6, 7, 8, 10, 12})
        t.Amount[size_t(b)] = 100.0 * b;
    t.Box16 = 1;
    t.Box17 = 2;
    TW3Entries e;
    e.CtrlNum = QStringLiteral("X1");
    e.Mark.fill(true);
    e.EstNumber = QStringLiteral("0001");
    e.OtherID = QStringLiteral("98-7654321");
    e.Box13 = QStringLiteral("Third-Party Sick Pay Recap");
    e.Box14 = 5;
    e.Box18 = 3;
    e.Box19 = 4;
    e.Contact = QStringLiteral("Pat Payne");
    TCompanyRec co = Employer(true);
    const int pa = StateIndex(QStringLiteral("PA")) + 1;
    co.set(Co::CurrentState, pa);
    co.set(Co::StateID[pa], QStringLiteral("1234-5678"));
    co.set(Co::PhoneNumber, QStringLiteral("814-555-0100"));
    co.set(Co::FaxNumber, QStringLiteral("814-555-0101"));
    co.set(Co::EmailAddress, QStringLiteral("pay@acme.example"));
    co.set(Co::SignForm, true);
    co.set(Co::SignerName, QStringLiteral("Pat Payne"));
    co.set(Co::SignerTitle, QStringLiteral("Owner"));
    TFormPrint filing;
    filing.PrintDate = QStringLiteral("01/15/2026");
    TFormPrint file;
    file.FormCopy = QStringLiteral("FILE COPY — KEEP FOR YOUR RECORDS");
    QStringList w3 = ParamNames(W3Params(t, e, co, filing)) + ParamNames(W3Params(t, e, co, file));
    EXPECT_EQ(W3Params(t, e, co, filing)[QStringLiteral("Box15")], QStringLiteral("PA"));
    ExpectSameParams(*project.Template(QStringLiteral("FormW3")), w3);
}

} // namespace
