// Form 941 and Schedule B: the return filled from a posted quarter, the line
// rules one employee at a time, the line arithmetic and line 16, the checks
// of Print, and the parameters of the templates.
#include "Form941Fixture.h"
#include "PrintFixture.h"

#include "common/Rounding.h"
#include "forms/Form941.h"
#include "forms/ScheduleB.h"

namespace {

// An employee record with these quarter-to-date values.
TEmployeeRec Quarter(std::initializer_list<std::pair<AccumField, double>> values) {
    TEmployeeRec e;
    for (const auto& [field, value] : values)
        e.set(field.qtd(), value);
    return e;
}

TForm941 Filled(std::initializer_list<TEmployeeRec> employees) {
    T941Totals totals;
    for (const TEmployeeRec& e : employees)
        totals.Add(e, {});
    TForm941 f;
    Fill941(f, totals);
    Calc941(f);
    return f;
}

// An employee's quarter paid in full: wages W in every wage base, the taxes
// each paycheck rounded, as posting leaves them.
TEmployeeRec Paid(double wages, double fica, double medicare, double federal) {
    return Quarter({{Emp::FedEarnings, wages},
                    {Emp::FICAEarnings, wages},
                    {Emp::MedEarnings, wages},
                    {Emp::FederalTax, federal},
                    {Emp::FICATax, fica},
                    {Emp::FICALib, fica},
                    {Emp::MedicareTax, medicare},
                    {Emp::MedicareLib, medicare}});
}

} // namespace

// The identities of the return over a quarter posted through the core, and
// the figures worked by hand: 5a and 5c on 18,884.40 of wages (Ann 3 x 800,
// Ben 2 x 2,000, Cal 2 x 5,200 for a month of 40-hour weeks, Dee 3 x 694.80).
TEST_F(PostedQuarter, ReturnAgreesWithThePayrollAndTheLiabilitiesOfTheQuarter) {
    const T941State s = Open941(dm);
    const TForm941& f = s.Form;
    EXPECT_CENTS(f.A(1), RoundValue(quarterSum(Emp::FedEarnings), 2));
    EXPECT_CENTS(f.A(1), 18884.40 - 2 * 100.0); // Ben's 401(k) is not federal wages
    EXPECT_CENTS(f.A(2), RoundValue(quarterSum(Emp::FederalTax), 2));
    EXPECT_CENTS(f.A(3), 18884.40);
    EXPECT_CENTS(f.A(4), 2341.67); // 18,884.40 x 0.124 = 2,341.6656
    EXPECT_CENTS(f.A(7), 18884.40);
    EXPECT_CENTS(f.A(8), 547.65); // 18,884.40 x 0.029 = 547.6476
    EXPECT_CENTS(f.A(11), 2341.67 + 547.65);
    // Withheld and owed, check by check: social security 2,341.68 (Dee's
    // 43.08 twice a check), Medicare 547.62 (Dee's 10.07 twice a check).
    EXPECT_CENTS(f.A(14), (2341.68 - 2341.67) + (547.62 - 547.65));
    EXPECT_CENTS(f.A(14), RoundValue(quarterSum(Emp::FICATax) + quarterSum(Emp::FICALib) +
                                         quarterSum(Emp::MedicareTax) +
                                         quarterSum(Emp::MedicareLib) - f.A(11),
                                     2));
    // Line 12 is the quarter's liability, as Schedule B adds it up.
    double posted = 0;
    for (const auto& [date, amount] : liability)
        posted += amount;
    EXPECT_CENTS(f.A(19), RoundValue(posted, 2));
    EXPECT_CENTS(f.A(19), RoundValue(dm.Company.get(Co::TaxLibQtr), 2));
    EXPECT_TRUE(Form941Problems(f, dm.Company, s.QuarterListEnabled(), 0).empty());
    // Only Ann and Dee were paid for the pay period including March 12.
    EXPECT_EQ(f.NumEmps, 2);
    EXPECT_EQ(s.Totals.WithWages, 4);
    EXPECT_FALSE(s.QuarterListEnabled());
    // No deposits yet: line 12 is due, above 2,500 by the monthly schedule.
    EXPECT_CENTS(f.A(21), f.A(19));
    EXPECT_TRUE(f.ChkMark[5]);
    EXPECT_FALSE(f.ChkMark[4]);
}

TEST_F(PostedQuarter, ScheduleBHoldsEachPayDatesLiabilityOnItsDay) {
    TScheduleB b = ReadScheduleB(dm.Company);
    const struct {
        const char* date;
        int month, day;
    } days[] = {{"01/17/2025", 1, 17}, {"02/14/2025", 2, 14}, {"03/21/2025", 3, 21}};
    double entered = 0;
    for (const auto& d : days) {
        EXPECT_CENTS(RoundValue(b.Day[size_t(d.month)][size_t(d.day)], 2),
                     RoundValue(liability.at(QString::fromLatin1(d.date)), 2))
            << d.date;
        entered += b.Day[size_t(d.month)][size_t(d.day)];
    }
    // Nothing else in the table.
    double all = 0;
    for (int m = 1; m <= 3; ++m)
        for (int d = 1; d <= 31; ++d)
            all += b.Day[size_t(m)][size_t(d)];
    EXPECT_CENTS(all, entered);
    CalcScheduleB(b);
    EXPECT_CENTS(b.Quarter, Form941Line12(dm));
    EXPECT_TRUE(ScheduleBProblems(b, dm.Company, Form941Line12(dm)).empty());

    // An edited day no longer matches line 12.
    b.Day[2][14] += 10;
    CalcScheduleB(b);
    EXPECT_EQ(ScheduleBProblems(b, dm.Company, Form941Line12(dm)),
              QStringList{QStringLiteral("Unable to print Schedule B.~Total liability for the "
                                         "quarter does~not equal line 12 on Form 941.")});
}

TEST_F(PostedQuarter, ClosingTheQuarterLeavesAZeroEmployeesReturn) {
    CloseQuarter(dm, settings);
    const T941State s = Open941(dm);
    EXPECT_EQ(s.Form.NumEmps, 0);
    EXPECT_TRUE(s.QuarterListEnabled());
    EXPECT_EQ(s.Form.A(19), 0.0);
    const auto problems = Form941Problems(s.Form, dm.Company, true, 0);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].Message,
              QStringLiteral("Unable to print Form 941.~You must select the applicable quarter."));
    EXPECT_TRUE(Form941Problems(s.Form, dm.Company, true, 2).empty());
    EXPECT_EQ(ScheduleBProblems(ReadScheduleB(dm.Company), dm.Company, 0).value(0),
              QStringLiteral("Unable to print Schedule B.~None of the \"Report for this "
                             "Quarter\" boxes have been checked."));
}

// Lines 5a and 5b one employee at a time: tips count only inside his social
// security wages.
TEST(Form941Lines, TipsAreSocialSecurityTipsOnlyInsideSocialSecurityWages) {
    struct Case {
        const char* name;
        std::vector<TEmployeeRec> employees;
        double wages, tips;
    };
    const Case cases[] = {
        {"two employees with tips of 100.00 and 50.00",
         {Quarter({{Emp::FICAEarnings, 1000}, {Emp::Tips, 100}}),
          Quarter({{Emp::FICAEarnings, 800}, {Emp::Tips, 50}})},
         1650,
         150},
        {"tips of an employee exempt from social security",
         {Quarter({{Emp::FICAEarnings, 0}, {Emp::Tips, 300}}), Quarter({{Emp::FICAEarnings, 500}})},
         500,
         0},
        {"tips beyond the wages left under the wage base",
         {Quarter({{Emp::FICAEarnings, 400}, {Emp::Tips, 900}})},
         0,
         400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        T941Totals t;
        for (const TEmployeeRec& e : c.employees)
            t.Add(e, {});
        TForm941 f;
        Fill941(f, t);
        EXPECT_CENTS(f.A(3), c.wages);
        EXPECT_CENTS(f.A(5), c.tips);
        EXPECT_CENTS(f.A(6), RoundValue(c.tips * 0.124, 2));
        EXPECT_GE(f.A(3), 0.0);
    }
    // The Part's example: 150.00 of tips give 18.60.
    T941Totals t;
    for (const TEmployeeRec& e : cases[0].employees)
        t.Add(e, {});
    TForm941 f;
    Fill941(f, t);
    EXPECT_CENTS(f.A(6), 18.60);
}

// Column 2 is column 1 times the rate; line 7 takes what the paychecks'
// rounding left, so that line 12 is the tax withheld and owed.
TEST(Form941Lines, ColumnTwoIsTheRateAndLineSevenTheFractionsOfCents) {
    // Two employees with 100.05 each: 6.20 and 1.45 a side, every check.
    const TForm941 f = Filled({Paid(100.05, 6.20, 1.45, 10), Paid(100.05, 6.20, 1.45, 10)});
    EXPECT_CENTS(f.A(4), 24.81); // 200.10 x 0.124 = 24.8124
    EXPECT_CENTS(f.A(8), 5.80);  // 200.10 x 0.029 = 5.8029
    EXPECT_CENTS(f.A(14), -0.01);
    EXPECT_CENTS(f.A(19), 20 + 24.80 + 5.80);

    // Additional Medicare tax: line 5d at 0.9 %, taken out of 5c's tax.
    TEmployeeRec high = Paid(10000, 620, 145 + 9, 2000);
    high.set(Emp::MedicareLib.qtd(), 145); // the employer pays no additional tax
    high.set(Emp::AddMedWages.qtd(), 1000);
    high.set(Emp::AddMedTax.qtd(), 9);
    const TForm941 g = Filled({high});
    EXPECT_CENTS(g.A(9), 1000);
    EXPECT_CENTS(g.A(10), 9);
    EXPECT_CENTS(g.A(8), 290);
    EXPECT_CENTS(g.A(14), 0);
    EXPECT_CENTS(g.A(19), 2000 + 1240 + 290 + 9);
}

TEST(Form941Lines, SickPayOfAnOutsidePayerIsTakenBackOnLineEight) {
    TEmployeeRec e = Paid(1000, 62, 14.50, 100);
    // 200.00 of the wages came from the insurer, which withheld the
    // employee's 12.40 and 2.90.
    e.set(Emp::TPSPTaxable.qtd(), 200);
    e.set(Emp::TPSPFICATax.qtd(), 12.40);
    e.set(Emp::TPSPMedTax.qtd(), 2.90);
    e.set(Emp::FICATax.qtd(), 49.60);
    e.set(Emp::MedicareTax.qtd(), 11.60);
    T941Totals t;
    t.Add(e, {});
    EXPECT_TRUE(t.OutsideSickPay);
    TForm941 f;
    Fill941(f, t);
    Calc941(f);
    EXPECT_CENTS(f.A(4), 124.00);
    EXPECT_CENTS(f.A(8), 29.00);
    EXPECT_CENTS(f.A(15), -15.30);
    EXPECT_CENTS(f.A(14), 0);
    // What the employer withheld and owes: the insurer deposited the rest.
    EXPECT_CENTS(f.A(19), 100 + 49.60 + 62 + 11.60 + 14.50);
}

TEST(Form941Lines, LineOneCountsThosePaidForThePeriodOfTheTwelfth) {
    TCompanyRec co;
    co.set(Co::PPPCount, 3);
    const char* periods[][2] = {
        {"06/01/2025", "06/11/2025"}, {"06/12/2025", "06/18/2025"}, {"06/19/2025", "06/25/2025"}};
    for (int k = 1; k <= 3; ++k) {
        co.set(Co::PPPDateFrom[k], QString::fromLatin1(periods[k - 1][0]));
        co.set(Co::PPPDateTo[k], QString::fromLatin1(periods[k - 1][1]));
    }
    EXPECT_EQ(T941Totals::PeriodsOfThe12th(co, 2), std::vector<int>{2});
    EXPECT_TRUE(T941Totals::PeriodsOfThe12th(co, 1).empty());
    EXPECT_TRUE(T941Totals::PeriodsOfThe12th(co, 0).empty());

    TEmployeeRec paid12 = Quarter({{Emp::FedEarnings, 500}});
    paid12.set(Emp::GrossWages.history(2), 500.0);
    TEmployeeRec paidLater = Quarter({{Emp::FedEarnings, 500}});
    paidLater.set(Emp::GrossWages.history(3), 500.0);
    T941Totals t;
    t.Add(paid12, {2});
    t.Add(paidLater, {2});
    EXPECT_EQ(t.PaidOnThe12th, 1);
    EXPECT_EQ(t.WithWages, 2);
}

TEST(Form941Lines, LineSixteenFollowsLineTwelveFromTwoThousandFiveHundredOn) {
    const struct {
        double line12;
        bool semiweekly;
        bool less, monthly, semi;
    } cases[] = {
        {2499.99, false, true, false, false}, {2500.00, false, false, true, false},
        {2500.01, false, false, true, false}, {2499.99, true, false, false, true},
        {2500.00, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line12);
        TForm941 f;
        f.A(19) = c.line12;
        SetDepositSchedule(f, c.semiweekly);
        EXPECT_EQ(f.ChkMark[4], c.less);
        EXPECT_EQ(f.ChkMark[5], c.monthly);
        EXPECT_EQ(f.ChkMark[6], c.semi);
    }
    // The operator's first box: cleared at 2,500 or more the monthly box
    // takes over; below 2,500 it cannot be cleared.
    TForm941 f;
    f.A(19) = 2500;
    ChangeLessThan2500(f, false);
    EXPECT_TRUE(f.ChkMark[5]);
    EXPECT_FALSE(f.ChkMark[4]);
    ChangeLessThan2500(f, true);
    EXPECT_FALSE(f.ChkMark[5]);
    EXPECT_TRUE(f.ChkMark[4]);
    f.A(19) = 2499.99;
    ChangeLessThan2500(f, false);
    EXPECT_TRUE(f.ChkMark[4]);
}

TEST(Form941Lines, DepositsGiveABalanceDueOrAnOverpayment) {
    const struct {
        double deposits;
        double due, over;
        bool voucher, needsBox;
    } cases[] = {
        {1000.00, 200.00, 0, true, false}, {1200.00, 0, 0, false, false},
        {1200.50, 0, 0.50, false, false},  {1201.00, 0, 1.00, false, true},
        {1199.01, 0.99, 0, false, false},
    };
    TCompanyRec co;
    co.set(Co::TaxLibQtr, 1200.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deposits);
        TForm941 f;
        f.A(2) = 1200;
        f.A(20) = c.deposits;
        f.ChkMark[2] = true; // cleared when there is no overpayment
        Calc941(f);
        EXPECT_CENTS(f.A(19), 1200.00);
        EXPECT_CENTS(f.A(21), c.due);
        EXPECT_CENTS(f.A(22), c.over);
        EXPECT_EQ(Form941VoucherDue(f), c.voucher);
        EXPECT_EQ(f.ChkMark[2], c.over != 0);
        f.ChkMark[2] = false;
        const auto problems = Form941Problems(f, co, false, 0);
        EXPECT_EQ(!problems.empty(), c.needsBox);
        if (c.needsBox)
            EXPECT_EQ(problems[0].Field, T941Field::Overpayment);
    }
}

TEST(Form941Checks, PrintRefusesAnInconsistentReturnInTheScreensOrder) {
    TCompanyRec co;
    co.set(Co::TaxLibQtr, 100.0);
    TForm941 f;
    f.A(11) = 50;
    f.A(19) = 100;
    EXPECT_TRUE(Form941Problems(f, co, false, 0).empty());

    f.ChkMark[1] = true; // line 4 with taxes on 5e
    f.A(22) = 5;         // an overpayment without a box
    f.A(19) = 100.01;    // not the liabilities
    f.ChkMark[7] = true; // closed, without a date
    f.EndDate = QStringLiteral("02/30/2025");
    const auto problems = Form941Problems(f, co, true, 0);
    std::vector<T941Field> fields;
    for (const T941Problem& p : problems)
        fields.push_back(p.Field);
    EXPECT_EQ(fields, (std::vector<T941Field>{T941Field::Quarter, T941Field::NoWagesBox,
                                              T941Field::Overpayment, T941Field::Line12,
                                              T941Field::EndDate}));
    EXPECT_EQ(problems[1].Message, QStringLiteral("Unable to print Form 941.~You have checked the "
                                                  "box on line 4, however, line 5e is greater "
                                                  "than 0."));
    EXPECT_EQ(problems[2].Message,
              QStringLiteral("Unable to print Form 941.~Line 15 shows an overpayment, however, "
                             "you have not checkedto have it applied to next return or "
                             "refunded."));
    EXPECT_EQ(problems[3].Message, QStringLiteral("Unable to print Form 941.~Line 12 does not "
                                                  "equal line 16 (Total liability for quarter)."));
    EXPECT_EQ(problems[4].Message,
              QStringLiteral("Unable to print Form 941.~The final date wages paid is invalid."));

    // A payroll waiting to be posted keeps Print off.
    co.set(Co::PayrollPosted, true);
    EXPECT_FALSE(Form941PrintBlocked(co));
    co.set(Co::PayrollPosted, false);
    EXPECT_TRUE(Form941PrintBlocked(co));
}

namespace {

TCompanyRec Employer(bool foreign) {
    TCompanyRec co;
    co.set(Co::Name, QStringLiteral("Harbor Point Marine Supply"));
    co.set(Co::TradeName, QStringLiteral("Harbor Point"));
    co.set(Co::Address, QStringLiteral("1200 Ocean Avenue"));
    co.set(Co::SuiteNum, QStringLiteral("200"));
    co.set(Co::City, QStringLiteral("Asbury Park"));
    co.set(Co::State, QStringLiteral("NJ"));
    co.set(Co::ZipCode, QStringLiteral("07712"));
    co.set(Co::CityStateZip, QStringLiteral("Asbury Park, NJ 07712"));
    co.set(Co::ForeignAdr, foreign);
    co.set(Co::ForeignCountry, QStringLiteral("CA"));
    co.set(Co::ForeignProvCo, QStringLiteral("Ontario"));
    co.set(Co::ForeignZipCode, QStringLiteral("K1A 0B1"));
    co.set(Co::FederalID, QStringLiteral("22-1234567"));
    co.set(Co::PhoneNumber, QStringLiteral("732-555-0100"));
    co.set(Co::SignerName, QStringLiteral("Dana Whitfield"));
    co.set(Co::SignerTitle, QStringLiteral("President"));
    co.set(Co::SignForm, true);
    co.set(Co::Designee, !foreign);
    co.set(Co::DesigneeName, QStringLiteral("Lee Park"));
    co.set(Co::DesigneePhone, QStringLiteral("732-555-0199"));
    co.set(Co::DesigneePIN, QStringLiteral("40721"));
    co.set(Co::CurrentQuarter, 2);
    co.set(Co::PayrollPosted, true);
    for (int m = 1; m <= 3; ++m)
        co.set(Co::TaxLibMonth(m), 1000.0 * m);
    co.set(Co::TaxLibQtr, 6000.0);
    return co;
}

TPreparer Preparer() {
    TPreparer p;
    p.PrepName = QStringLiteral("Rita Moreno");
    p.FirmName = QStringLiteral("Moreno Tax Service");
    p.Address = QStringLiteral("9 Bay Street");
    p.City = QStringLiteral("Red Bank");
    p.State = QStringLiteral("NJ");
    p.ZipCode = QStringLiteral("07701");
    p.Phone = QStringLiteral("732-555-0142");
    p.EIN = QStringLiteral("22-7654321");
    p.PTIN = QStringLiteral("P01234567");
    p.SelfEmployed = true;
    p.SignForm = true;
    return p;
}

// A return with an entry on every line and every box checked.
TForm941 EveryLine() {
    TForm941 f;
    f.NumEmps = 12;
    for (int k = 1; k <= 22; ++k)
        f.A(k) = 100.0 * k + 0.25;
    f.A(14) = -0.02;
    for (int k = 1; k <= 8; ++k)
        f.ChkMark[size_t(k)] = true;
    f.EndDate = QStringLiteral("06/27/2025");
    return f;
}

TFormPrint Filing() {
    TFormPrint p;
    p.PrintDate = QStringLiteral("07/15/2025");
    p.Today = QDate(2025, 7, 20);
    return p;
}

TFormPrint FileCopy() {
    TFormPrint p = Filing();
    p.FormCopy = QStringLiteral("FILE COPY — KEEP FOR YOUR RECORDS");
    return p;
}

} // namespace

TEST(Form941Params, TheReturnPrintsTheScreensEntriesAsThePartSetsThem) {
    const TCompanyRec co = Employer(false);
    TPreparer prep = Preparer();
    TFormParams p = Form941Params(EveryLine(), co, prep, Filing(), 0);
    EXPECT_EQ(p.at(QStringLiteral("EIN1")), QStringLiteral("2"));
    EXPECT_EQ(p.at(QStringLiteral("EIN9")), QStringLiteral("7"));
    EXPECT_EQ(p.at(QStringLiteral("FederalID")), QStringLiteral("22-1234567"));
    EXPECT_EQ(p.at(QStringLiteral("CompName")), QStringLiteral("HARBOR POINT MARINE SUPPLY"));
    EXPECT_EQ(p.at(QStringLiteral("SuiteNum")), QStringLiteral("200"));
    EXPECT_EQ(p.at(QStringLiteral("State")), QStringLiteral("NJ"));
    EXPECT_FALSE(p.count(QStringLiteral("ForeignCountry")));
    EXPECT_EQ(p.at(QStringLiteral("F941CurQtr2")), QStringLiteral("X"));
    EXPECT_FALSE(p.count(QStringLiteral("F941CurQtr1")));
    EXPECT_EQ(p.at(QStringLiteral("F941NumEmps")), QStringLiteral("12"));
    EXPECT_EQ(p.at(QStringLiteral("F941Amount19")), QStringLiteral("1900.25"));
    EXPECT_EQ(p.at(QStringLiteral("F941Amount14")), QStringLiteral("-0.02"));
    EXPECT_EQ(p.at(QStringLiteral("TaxLibMonth3")), QStringLiteral("3000.00"));
    EXPECT_EQ(p.at(QStringLiteral("F941EndDate")), QStringLiteral("06/27/2025"));
    EXPECT_EQ(p.at(QStringLiteral("DesigneeYes")), QStringLiteral("X"));
    EXPECT_EQ(p.at(QStringLiteral("DesigneeName")), QStringLiteral("LEE PARK"));
    EXPECT_EQ(p.at(QStringLiteral("DesigneePin3")), QStringLiteral("7"));
    EXPECT_FALSE(p.count(QStringLiteral("DesigneeNo")));
    EXPECT_EQ(p.at(QStringLiteral("PrepFirmName")), QStringLiteral("MORENO TAX SERVICE"));
    EXPECT_EQ(p.at(QStringLiteral("PrepSignature")), QStringLiteral("RITA MORENO"));
    EXPECT_EQ(p.at(QStringLiteral("PrepPrintDate")), QStringLiteral("07/15/2025"));
    EXPECT_EQ(p.at(QStringLiteral("Signature")), QStringLiteral("Dana Whitfield"));
    EXPECT_EQ(p.at(QStringLiteral("SignerTitle")), QStringLiteral("PRESIDENT"));
    EXPECT_EQ(p.at(QStringLiteral("Date")), QStringLiteral("07/15/2025"));
    EXPECT_FALSE(p.count(QStringLiteral("FormCopy")));

    // Amounts that round to 0 print nothing; the monthly amounts only for a
    // monthly depositor.
    TForm941 f = EveryLine();
    f.A(12) = 0.004;
    f.ChkMark[5] = false;
    p = Form941Params(f, co, prep, Filing(), 0);
    EXPECT_FALSE(p.count(QStringLiteral("F941Amount12")));
    EXPECT_FALSE(p.count(QStringLiteral("TaxLibMonth1")));

    // The file copy: no preparer, no signature, the preparer's date still.
    prep.PrintDate = true;
    p = Form941Params(EveryLine(), co, prep, FileCopy(), 0);
    EXPECT_EQ(p.at(QStringLiteral("FormCopy")),
              QStringLiteral("FILE COPY — KEEP FOR YOUR RECORDS"));
    EXPECT_FALSE(p.count(QStringLiteral("PrepName")));
    EXPECT_FALSE(p.count(QStringLiteral("Signature")));
    EXPECT_FALSE(p.count(QStringLiteral("Date")));
    EXPECT_EQ(p.at(QStringLiteral("PrepPrintDate")), QStringLiteral("07/20/2025"));

    // Without a firm the preparer's block stays empty, as it does when the
    // operator asks not to print it.
    TPreparer noFirm = Preparer();
    noFirm.FirmName.clear();
    EXPECT_FALSE(
        Form941Params(EveryLine(), co, noFirm, Filing(), 0).count(QStringLiteral("PrepName")));
    TFormPrint skip = Filing();
    skip.SkipPreparer = true;
    EXPECT_FALSE(
        Form941Params(EveryLine(), co, Preparer(), skip, 0).count(QStringLiteral("PrepName")));

    // A zero employees return marks the quarter chosen in the list too.
    p = Form941Params(EveryLine(), co, prep, Filing(), 4);
    EXPECT_EQ(p.at(QStringLiteral("F941CurQtr4")), QStringLiteral("X"));
}

TEST(Form941Params, TheVoucherCarriesTheBalanceDueAndTheQuarter) {
    TCompanyRec co = Employer(false);
    TForm941 f;
    f.A(21) = 1234.5;
    const TFormParams p = Form941VParams(f, co, Filing(), 2);
    EXPECT_EQ(p.at(QStringLiteral("F941VBalDue1")), QStringLiteral("1234"));
    EXPECT_EQ(p.at(QStringLiteral("F941VBalDue2")), QStringLiteral("50"));
    EXPECT_EQ(p.at(QStringLiteral("Address")), QStringLiteral("1200 OCEAN AVENUE STE 200"));
    EXPECT_EQ(p.at(QStringLiteral("CityStateZip")), QStringLiteral("ASBURY PARK, NJ 07712"));
    EXPECT_EQ(p.at(QStringLiteral("F941CurQtr2")), QStringLiteral("X"));
    EXPECT_EQ(p.size(), 7u);
}

TEST(Form941Params, TemplatesReadExactlyTheParametersTheCodeSets) {
    TFormProject project(ShippedForms);
    project.Open();
    QStringList set941, set941V, setB;
    for (bool foreign : {false, true})
        for (const TFormPrint& print : {Filing(), FileCopy()})
            for (int q = 1; q <= 4; ++q) {
                TPreparer prep = Preparer();
                set941 << ParamNames(Form941Params(EveryLine(), Employer(foreign), prep, print, q));
                set941V << ParamNames(Form941VParams(EveryLine(), Employer(foreign), print, q));
            }
    TScheduleB b;
    for (int m = 1; m <= 3; ++m)
        for (int d = 1; d <= 32; ++d)
            b.Day[size_t(m)][size_t(d)] = d;
    b.Quarter = 1;
    for (const TFormPrint& print : {Filing(), FileCopy()})
        for (int q = 1; q <= 4; ++q) {
            TCompanyRec co = Employer(false);
            co.set(Co::CurrentQuarter, q);
            setB << ParamNames(ScheduleBParams(b, co, print));
        }
    ExpectSameParams(*project.Template(QStringLiteral("Form941")), set941);
    ExpectSameParams(*project.Template(QStringLiteral("Form941V")), set941V);
    ExpectSameParams(*project.Template(QStringLiteral("ScheduleB")), setB);
}

TEST(Form941Pages, ReturnAndVoucherCarryTheirAmountsInTheirBoxes) {
    SetFormProjectFile(ShippedForms);
    TPageList pages;
    TForm941 f = EveryLine();
    f.A(20) = 0;
    Calc941(f);
    PrintForm941(pages, f, Employer(false), Preparer(), Filing(), 0);
    SetFormProjectFile(QString());
    ASSERT_EQ(pages.Pages.size(), 3u); // two pages and the voucher
    // Line 12 in its box, on page 1; the voucher's dollars and cents.
    ExpectTextAt(pages, FormMoney(f.A(19)), 7.95, 8.47, TAlign::Right, 0);
    // Line 14: 2,500.75 on line 6, less 0.02, plus 3,100.50 on lines 8 and
    // 9, less 1,800.25 on line 11.
    EXPECT_CENTS(f.A(21), 3800.98);
    ExpectTextAt(pages, QStringLiteral("3800"), 7.5, 8.8, TAlign::Right, 2);
    ExpectTextAt(pages, QStringLiteral("98"), 7.6, 8.8, TAlign::Left, 2);
    ExpectTextAt(pages, QStringLiteral("LEE PARK"), 3.35, 5.65, TAlign::Left, 1);
    // The second quarter's circle is filled: a wide-pen ellipse in its box.
    int filled = 0;
    for (const TPageItem& it : pages.Pages[2].Items)
        if (it.kind == TPageItem::Kind::Ellipse && it.PenWidth == 105) {
            ++filled;
            EXPECT_NEAR(it.X1 - it.PenWidth / 2000.0, 0.68, 1e-9);
            EXPECT_NEAR(it.Y2 + it.PenWidth / 2000.0, 9.66, 1e-9);
        }
    EXPECT_EQ(filled, 1);

    // Without a balance due, no voucher.
    TPageList without;
    f.A(20) = f.A(19);
    Calc941(f);
    SetFormProjectFile(ShippedForms);
    PrintForm941(without, f, Employer(false), Preparer(), Filing(), 0);
    SetFormProjectFile(QString());
    EXPECT_EQ(without.Pages.size(), 2u);
}
