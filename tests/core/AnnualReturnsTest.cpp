// Forms 940 and 944 of a year paid and posted through the program's own
// calculation: the identities that must hold between the returns and the
// totals they are filled from.
#include "PayrollFixture.h"

#include "common/DateText.h"
#include "common/Rounding.h"
#include "forms/Form940.h"
#include "forms/Form944.h"
#include "processing/AutomaticProcessing.h"
#include "processing/Posting.h"

#include <array>

namespace {

// A year of monthly payrolls for employees with everything the FUTA wages
// treat apart: elective deferrals, a nonqualified plan, dependent care, a
// cafeteria plan, group-term life insurance, a fringe benefit, an employee
// exempt from federal income tax and one exempt from FUTA.
class AnnualReturns : public PayrollFixture {
protected:
    void SetUp() override {
        PayrollFixture::SetUp();
        dm.Company.set(Co::UserDeduct1, QStringLiteral("Health premium"));
        dm.Company.set(Co::F940StateCode, QStringLiteral("PA"));
        dm.Company.set(Co::F940States[ScheduleABox(QStringLiteral("PA"))], true);
        dm.RSCompany.PostRec();
        hire(1, "Deferral", Monthly, 25.0, 160);
        edit([](TEmployeeRec& e) { e.set(Emp::Plan401kPct, 6.0); });
        hire(2, "Nonqualified", Monthly, 20.0, 160);
        edit([](TEmployeeRec& e) { e.set(Emp::RNonQualPlan, 125.0); });
        hire(3, "Dependent Care", Monthly, 15.0, 160);
        edit([](TEmployeeRec& e) { e.set(Emp::RDepCareBen, 200.0); });
        hire(4, "Cafeteria", Monthly, 18.0, 160);
        edit([](TEmployeeRec& e) {
            e.set(Emp::RUserDeduct1, 150.0);
            e.set(Emp::UserMaxAmt[6], 999999.99);
            e.set(Emp::UserCafePlan[6], true);
        });
        hire(5, "Group Term", Monthly, 22.0, 160);
        edit([](TEmployeeRec& e) {
            e.set(Emp::RGTLIAmount, 24.35);
            e.set(Emp::RFringeBen, 40.0);
        });
        hire(6, "Federal Exempt", Monthly, 16.0, 160);
        edit([](TEmployeeRec& e) { e.set(Emp::FedExempt, true); });
        hire(7, "Futa Exempt", Monthly, 12.5, 150);
        edit([](TEmployeeRec& e) { e.set(Emp::FUTAExempt, true); });
    }

    template <class Edit> void edit(Edit change) {
        change(dm.Employee);
        dm.RSEmployee.PostRec();
    }

    double sum(AccumField field, int slot = Ytd) {
        double total = 0;
        for (int n = 1; n <= dm.RSEmployee.RecordCount(); ++n)
            total += employee(n).get(field.slot(slot));
        return total;
    }

    // Pays and posts January to December on the last day of each month; the
    // deposit liability and the FUTA tax of each month as the processed
    // payroll holds them.
    void payYear() {
        for (int m = 1; m <= 12; ++m) {
            const QString from = JoinDate(m, 1, 2025);
            const QString to = AddDays(AddMonths(from, 1), -1);
            const QByteArray f = from.toLatin1(), t = to.toLatin1();
            setPeriod(f.constData(), t.constData(), t.constData(), 1000 + 10 * m, Monthly);
            ASSERT_EQ(ProcessAutomatic(dm), 7);
            for (AccumField a :
                 {Emp::FederalTax, Emp::FICATax, Emp::FICALib, Emp::MedicareTax, Emp::MedicareLib})
                liability[size_t(m)] += sum(a, Cur);
            futa[size_t((m + 2) / 3)] += sum(Emp::FUTALib, Cur);
            ASSERT_TRUE(PostPayroll(dm, settings));
        }
    }

    std::array<double, 13> liability{};
    std::array<double, 5> futa{};
};

TEST_F(AnnualReturns, Form940PaymentsLessExemptionsAndExcessAreTheFutaWages) {
    payYear();
    TForm940 f = Form940FromCompany(dm.Company);
    const int current = dm.RSEmployee.CurrentRecord();
    FillForm940(f, dm);
    EXPECT_EQ(dm.RSEmployee.CurrentRecord(), current);

    const double futaWages = sum(Emp::FUTAEarnings);
    EXPECT_CENTS(f.Amount[1] - f.Amount[2] - f.Amount[3], RoundValue(futaWages, 2));
    EXPECT_CENTS(f.Amount[5], RoundValue(futaWages, 2));
    // The deferrals, the nonqualified plan and the benefits were all paid.
    EXPECT_GT(sum(Emp::PensionPlans), 0);
    EXPECT_GT(sum(Emp::NonQualPlan), 0);
    EXPECT_GT(sum(Emp::CafePlan), 0);
    EXPECT_GT(sum(Emp::GTLIAmount), 0);
    EXPECT_CENTS(f.Amount[1], RoundValue(sum(Emp::GrossWages) + sum(Emp::GTLIAmount), 2));
    // The FUTA-exempt employee's pay, the benefits and the cafeteria plan.
    const double exemptPay = employee(7).get(Emp::GrossWages.ytd());
    EXPECT_CENTS(f.Amount[2], RoundValue(exemptPay + 12 * (200 + 150 + 24.35 + 40), 2));
    EXPECT_EQ(f.Exempt, (std::array<bool, 6>{false, true, true, false, true, true}));
    // All but the FUTA-exempt employee passed the wage base.
    EXPECT_CENTS(f.Amount[5], 6 * 7000.0);
    EXPECT_CENTS(f.Amount[6], RoundValue(f.Amount[5] * 0.006, 2));

    // The quarters as posted, but for the rounding carried into the last.
    for (int q = 1; q <= 3; ++q)
        EXPECT_CENTS(f.Amount[13 + q], RoundValue(futa[size_t(q)], 2)) << "quarter " << q;
    EXPECT_LT(std::abs(f.Carried), 1.0);
    EXPECT_CENTS(f.Amount[17], RoundValue(futa[4] + f.Carried, 2));
    EXPECT_CENTS(f.Amount[18], f.Amount[10]);
    EXPECT_TRUE(Form940Problems(f).empty()) << Form940Problems(f).front().Message.toStdString();
}

TEST_F(AnnualReturns, Form944MonthsAreThePostedLiabilitiesAndMakeLineNine) {
    payYear();
    TForm944 f = Form944FromCompany(dm.Company);
    FillForm944(f, dm);
    for (int m = 1; m <= 12; ++m)
        EXPECT_CENTS(f.TaxLib[m], RoundValue(liability[size_t(m)], 2)) << "month " << m;
    EXPECT_CENTS(f.Amount[1], RoundValue(sum(Emp::FedEarnings), 2));
    EXPECT_CENTS(f.Amount[2], RoundValue(sum(Emp::FederalTax), 2));
    EXPECT_CENTS(f.Amount[3], RoundValue(sum(Emp::FICAEarnings), 2));
    EXPECT_CENTS(f.Amount[7], RoundValue(sum(Emp::MedEarnings), 2));
    EXPECT_LT(std::abs(f.Amount[13]), 1.0); // fractions of cents only
    EXPECT_CENTS(f.Amount[16], f.TotalLib);
    EXPECT_TRUE(f.ChkMark[5]);
    EXPECT_TRUE(Form944Problems(f).empty()) << Form944Problems(f).front().Message.toStdString();
}

} // namespace
