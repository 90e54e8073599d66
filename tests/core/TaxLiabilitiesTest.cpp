// The federal and state tax liabilities of a range of saved pay periods.
#include "Form941Fixture.h"
#include "PrintFixture.h"

#include "common/Rounding.h"
#include "forms/Form941.h"
#include "forms/TaxLiabilities.h"

namespace {

// The sum over the employees of a history entry over periods first to last.
double HistorySum(TFrmDataModule& dm, std::initializer_list<AccumField> fields, int first,
                  int last) {
    double sum = 0;
    dm.RSEmployee.RootRec();
    for (int n = dm.RSEmployee.RecordCount(); n > 0; --n) {
        dm.RSEmployee.NextRec();
        for (int k = first; k <= last; ++k)
            for (AccumField a : fields)
                sum += dm.Employee.get(a.history(k));
    }
    dm.RSEmployee.PopRec();
    return RoundValue(sum, 2);
}

} // namespace

TEST_F(PostedQuarter, LiabilitiesAddTheHistoryOfTheChosenPeriods) {
    for (const TPeriodRange range : {TPeriodRange{1, 3}, TPeriodRange{2, 3}, TPeriodRange{3, 3}}) {
        SCOPED_TRACE(range.First);
        const TTaxLiabilities t = ComputeTaxLiabilities(dm, range);
        EXPECT_CENTS(t.SocialSecurity,
                     HistorySum(dm, {Emp::FICATax, Emp::FICALib}, range.First, range.Last));
        EXPECT_CENTS(t.Medicare,
                     HistorySum(dm, {Emp::MedicareTax, Emp::MedicareLib}, range.First, range.Last));
        EXPECT_CENTS(t.TaxWithholding, HistorySum(dm, {Emp::FederalTax}, range.First, range.Last));
        EXPECT_CENTS(t.Form941, RoundValue(t.SocialSecurity + t.Medicare + t.TaxWithholding, 2));
        EXPECT_CENTS(t.Form940, HistorySum(dm, {Emp::FUTALib}, range.First, range.Last));
        EXPECT_CENTS(t.StateWithholding, HistorySum(dm, {Emp::StateTax}, range.First, range.Last));
        EXPECT_CENTS(t.StateUnemployment,
                     HistorySum(dm, {Emp::UnempTax, Emp::UnempLib}, range.First, range.Last));
        EXPECT_CENTS(t.StateDisability,
                     HistorySum(dm, {Emp::DisbTax, Emp::DisbLib}, range.First, range.Last));
        EXPECT_CENTS(t.TotalState,
                     RoundValue(t.StateWithholding + t.StateUnemployment + t.StateDisability, 2));
    }
    // March 21 paid Ann 800.00 and Dee 694.80: 49.60 + 43.08 and 11.60 +
    // 10.07 a side.
    const TTaxLiabilities march = ComputeTaxLiabilities(dm, {3, 3});
    EXPECT_CENTS(march.SocialSecurity, 2 * (49.60 + 43.08));
    EXPECT_CENTS(march.Medicare, 2 * (11.60 + 10.07));
    EXPECT_GT(march.Form940, 0.0);
    // The whole quarter is what Form 941 owes.
    EXPECT_CENTS(ComputeTaxLiabilities(dm, AllPeriods(dm.Company)).Form941, Open941(dm).Form.A(19));
    EXPECT_EQ(LiabilityPeriodLine(dm.Company, {2, 3}),
              QStringLiteral("For the period 02/03/2025 to 03/16/2025"));
    EXPECT_EQ(PayPeriodChoices(dm.Company),
              (QStringList{QStringLiteral("01/17/2025 (1)"), QStringLiteral("02/14/2025 (2)"),
                           QStringLiteral("03/21/2025 (3)")}));
}

// A range is refused by the periods' places in the history, not by their pay
// dates, which need not be in order.
TEST(TaxLiabilityRange, FromAfterToIsRefusedByPosition) {
    TCompanyRec co;
    co.set(Co::PPPCount, 3);
    co.set(Co::PPPPayDate[1], QStringLiteral("03/07/2025"));
    co.set(Co::PPPPayDate[2], QStringLiteral("02/28/2025")); // a correction, paid earlier
    co.set(Co::PPPPayDate[3], QStringLiteral("03/14/2025"));
    EXPECT_FALSE(PeriodRangeProblem(co, {1, 2}));
    EXPECT_FALSE(PeriodRangeProblem(co, {2, 2}));
    EXPECT_EQ(PeriodRangeProblem(co, {3, 2}),
              QStringLiteral("The pay date from cannot be~greater than the pay date to."));
    EXPECT_EQ(PeriodRangeProblem(co, {0, 2}),
              QStringLiteral("There is no saved pay period 0: the periods are 1 to 3."));
    EXPECT_EQ(PeriodRangeProblem(co, {1, 4}),
              QStringLiteral("There is no saved pay period 4: the periods are 1 to 3."));

    // Nothing saved: the whole (empty) history is reported as zeros.
    TCompanyRec empty;
    EXPECT_FALSE(PeriodRangeProblem(empty, AllPeriods(empty)));
    EXPECT_EQ(PeriodRangeProblem(empty, {1, 1}), QStringLiteral("There are no saved pay periods."));
    EXPECT_EQ(LiabilityPeriodLine(empty, AllPeriods(empty)), QStringLiteral("For the period  to "));
    TTaxLiabilities zero;
    zero.Finish();
    const TFormParams p = TaxLiabilityParams(empty, AllPeriods(empty), zero);
    EXPECT_EQ(p.at(QStringLiteral("SocialSecurity")), QStringLiteral("0.00"));
    EXPECT_EQ(p.at(QStringLiteral("Form941Liability")), QStringLiteral("$0.00"));
}

TEST(TaxLiabilityPage, LabelsAndAmountsSitWhereThePageHasThem) {
    TCompanyRec co;
    co.set(Co::Name, QStringLiteral("Harbor Point Marine Supply"));
    co.set(Co::PPPCount, 1);
    co.set(Co::PPPDateFrom[1], QStringLiteral("01/06/2025"));
    co.set(Co::PPPDateTo[1], QStringLiteral("01/19/2025"));
    TTaxLiabilities t;
    t.SocialSecurity = 1234.5;
    t.Medicare = 288.7;
    t.TaxWithholding = 1500;
    t.Form940 = 42;
    t.StateWithholding = 310.25;
    t.StateUnemployment = 99.1;
    t.StateDisability = 12;
    t.Finish();
    TFormProject project(ShippedForms);
    project.Open();
    const TFormParams params = TaxLiabilityParams(co, {1, 1}, t);
    ExpectSameParams(*project.Template(QStringLiteral("TaxLiability")), ParamNames(params));

    SetFormProjectFile(ShippedForms);
    TPageList pages;
    PrintTaxLiabilities(pages, co, {1, 1}, t);
    SetFormProjectFile(QString());
    ASSERT_EQ(pages.Pages.size(), 1u);
    ExpectTextAt(pages, QStringLiteral("Harbor Point Marine Supply"), 4.25, 1.0, TAlign::Centre);
    ExpectTextAt(pages, QStringLiteral("For the period 01/06/2025 to 01/19/2025"), 4.25, 1.4,
                 TAlign::Centre);
    ExpectTextAt(pages, QStringLiteral("1,234.50"), 4.0, 2.0, TAlign::Right);
    ExpectTextAt(pages, QStringLiteral("$3,023.20"), 5.0, 2.5, TAlign::Right);
    ExpectTextAt(pages, QStringLiteral("$42.00"), 5.0, 2.67, TAlign::Right);
    ExpectTextAt(pages, QStringLiteral("$421.35"), 7.0, 3.5, TAlign::Right);
    ExpectTextAt(pages, QStringLiteral("State Disability Tax"), 1.5, 3.33, TAlign::Left);
}
