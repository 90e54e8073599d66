#include "calc/GrossPay.h"

#include "calc/CalcRules.h"
#include "common/DateText.h"
#include "common/Rounding.h"
#include "model/TCityRec.h"
#include "model/TEmployeeRec.h"
#include "model/TStateRec.h"

#include <array>

namespace {

// Which yearly limits a plan's deferrals count against. The 401(k), 403(b),
// 408(k)(6) and SIMPLE IRA deferrals share the one elective deferral limit of
// IRC 402(g), SIMPLE IRA has its own lower limit besides, and a 457(b) plan
// is limited apart from all the others.
enum class PlanLimit { Elective, ElectiveAndSimple, Own };

struct Plan {
    F64Field percent;
    AccumField amount;
    PlanLimit limit;
};

// In the order the shared limit is taken within a pay period.
constexpr std::array<Plan, 5> Plans{
    {{Emp::Plan401kPct, Emp::Plan401k, PlanLimit::Elective},
     {Emp::Plan403bPct, Emp::Plan403b, PlanLimit::Elective},
     {Emp::Plan408k6Pct, Emp::Plan408k6, PlanLimit::Elective},
     {Emp::IRASimplePct, Emp::IRASimple, PlanLimit::ElectiveAndSimple},
     {Emp::Plan457bPct, Emp::Plan457b, PlanLimit::Own}}};

// The period's deferral of each plan from its percentage of the federal
// wages, to the cent, then held to the limits the plan counts against. A
// plan whose percentage is 0 keeps the amount it holds, which still uses up
// its share of the elective limit. Returns the sum of the five deferrals.
double ComputeDeferrals(TEmployeeRec& e, double federalWages, int age) {
    const double electiveLimit = DeferralLimit(age);
    double electiveTaken = 0;
    for (const Plan& p : Plans)
        if (p.limit != PlanLimit::Own)
            electiveTaken += e.get(p.amount.ytd());

    double deferrals = 0;
    for (const Plan& p : Plans) {
        const double percent = e.get(p.percent);
        if (percent > 0) {
            double amount = RoundValue(federalWages * percent / 100, 2);
            if (p.limit == PlanLimit::Own) {
                amount = LimitToMaximum(amount, e.get(p.amount.ytd()), electiveLimit);
            } else {
                amount = LimitToMaximum(amount, electiveTaken, electiveLimit);
                if (p.limit == PlanLimit::ElectiveAndSimple)
                    amount = LimitToMaximum(amount, e.get(p.amount.ytd()), SimpleIraLimit(age));
            }
            e.set(p.amount.cur(), amount);
        }
        const double amount = e.get(p.amount.cur());
        if (p.limit != PlanLimit::Own)
            electiveTaken += amount;
        deferrals += amount;
    }
    return deferrals;
}

// The plans a state or city may tax although they are deferred federally:
// whatever its record does not allow is added back to its wages.
struct PlanExclusions {
    bool plan401k, plan403b, plan408k6, plan457b, iraSimple, cafePlan;
};

PlanExclusions ExclusionsOf(const TStateRec& r) {
    return {r.get(St::Allow401k), r.get(St::Allow403b),    r.get(St::Allow408k6),
            r.get(St::Allow457b), r.get(St::AllowIRASimp), r.get(St::AllowCafPlan)};
}

PlanExclusions ExclusionsOf(const TCityRec& r) {
    return {r.get(Cty::Allow401k), r.get(Cty::Allow403b),    r.get(Cty::Allow408k6),
            r.get(Cty::Allow457b), r.get(Cty::AllowIRASimp), r.get(Cty::AllowCafPlan)};
}

double AddBacks(const TEmployeeRec& e, const PlanExclusions& allowed, double cafePlan) {
    double sum = 0;
    if (!allowed.plan401k)
        sum += e.get(Emp::Plan401k.cur());
    if (!allowed.plan403b)
        sum += e.get(Emp::Plan403b.cur());
    if (!allowed.plan408k6)
        sum += e.get(Emp::Plan408k6.cur());
    if (!allowed.plan457b)
        sum += e.get(Emp::Plan457b.cur());
    if (!allowed.iraSimple)
        sum += e.get(Emp::IRASimple.cur());
    if (!allowed.cafePlan)
        sum += cafePlan;
    return sum;
}

double TimePay(TEmployeeRec& e, AccumField pay, F64Field rate, F64Field hours) {
    const double amount = RoundValue(e.get(rate) * e.get(hours), 2);
    e.set(pay.cur(), amount);
    return amount;
}

double Now(const TEmployeeRec& e, AccumField g) {
    return e.get(g.cur());
}

} // namespace

double GroupTermLifeRate(int age) {
    struct Band {
        int upTo;
        double rate;
    };
    static constexpr Band Bands[] = {{24, 0.05}, {29, 0.06}, {34, 0.08}, {39, 0.09},
                                     {44, 0.10}, {49, 0.15}, {54, 0.23}, {59, 0.43},
                                     {64, 0.66}, {69, 1.27}, {150, 2.06}};
    if (age < 0)
        return 0;
    for (const Band& b : Bands)
        if (age <= b.upTo)
            return b.rate;
    return 0;
}

double GroupTermLifeAmount(double faceAmount, double employeePaid, int age, int periodsPerYear) {
    const double yearlyCost = ((faceAmount - 50000) / 1000) * GroupTermLifeRate(age) * 12;
    const double taxable = yearlyCost > employeePaid ? yearlyCost - employeePaid : 0;
    return RoundValue(taxable / periodsPerYear, 2);
}

// The 2025 figures are those of IRS Notice 2024-80 (November 1, 2024; also
// IRS news release IR-2024-285): elective deferrals 23,500 with a catch-up of
// 7,500 from age 50 and of 11,250 at ages 60 to 63; SIMPLE plans 16,500 with
// a catch-up of 3,500 from age 50 and of 5,250 at ages 60 to 63. The age is
// the one reached by the end of the tax year, which is what the catch-up
// rules look at.
namespace {

double WithCatchUp(int age, double limit, double catchUp, double catchUp60To63) {
    if (age < 50)
        return limit;
    if (age >= 60 && age <= 63)
        return limit + catchUp60To63;
    return limit + catchUp;
}

} // namespace

double DeferralLimit(int age) {
    return WithCatchUp(age, 23500.00, 7500.00, 11250.00);
}

double SimpleIraLimit(int age) {
    return WithCatchUp(age, 16500.00, 3500.00, 5250.00);
}

TCalcAges AgesOf(const TEmployeeRec& e) {
    // An invalid date splits into year 0: an age beyond the premium table.
    const int year = SplitDate(e.get(Emp::DateOfBirth)).year;
    return {CalcTaxYear - year, year != 0 ? CalcTaxYear - year : 49};
}

void ComputeGrossPay(TEmployeeRec& e, const TStateRec& state, const TCityRec& city) {
    ComputeGrossPay(e, state, city, AgesOf(e));
}

void ComputeGrossPay(TEmployeeRec& e, const TStateRec& state, const TCityRec& city,
                     const TCalcAges& ages) {
    const int periods = PeriodsPerYear(e.get(Emp::Frequency));

    const double wages = TimePay(e, Emp::Wages, Emp::RegularRate, Emp::RegularTime);
    const double overTime = TimePay(e, Emp::OverTimePay, Emp::OverTimeRate, Emp::OverTime);
    const double holiday = TimePay(e, Emp::HolidayPay, Emp::RegularRate, Emp::HolidayTime);
    const double vacation = TimePay(e, Emp::VacationPay, Emp::RegularRate, Emp::VacationTime);
    const double sick = TimePay(e, Emp::SickPay, Emp::RegularRate, Emp::SickTime);
    const double otherTime = TimePay(e, Emp::OtherTimePay, Emp::OtherRate, Emp::OtherTime);

    if (e.get(Emp::GTLIAutoCalc))
        e.set(Emp::GTLIAmount.cur(),
              GroupTermLifeAmount(e.get(Emp::GTLIFaceAmt), e.get(Emp::GTLIEmpPmt),
                                  ages.groupTermLife, periods));
    const double gtli = Now(e, Emp::GTLIAmount);

    const double depCare = Now(e, Emp::DepCareBen);
    const double gross = wages + overTime + otherTime + holiday + vacation + sick +
                         Now(e, Emp::Bonus) + Now(e, Emp::Tips) + depCare + Now(e, Emp::FringeBen) +
                         Now(e, Emp::UserPay1) + Now(e, Emp::UserPay2) + Now(e, Emp::UserPay3) +
                         Now(e, Emp::UserPay4) + Now(e, Emp::UserPay5);
    e.set(Emp::GrossWages.cur(), gross);

    double federal = gross - depCare + gtli;

    const double deferrals = ComputeDeferrals(e, federal, ages.deferral);
    // A nonqualified plan is withheld like the deferrals but defers no tax,
    // so it counts in the deductions and in none of the wage bases.
    e.set(Emp::PensionPlans.cur(), deferrals + Now(e, Emp::NonQualPlan));

    double cafePlan = 0;
    for (int n = Emp::UserCafePlan.firstIndex; Emp::UserCafePlan.contains(n); ++n)
        if (e.get(Emp::UserCafePlan[n]))
            cafePlan += Now(e, AccumField{Emp::UserDeduct1.group + n - 6});
    e.set(Emp::CafePlan.cur(), cafePlan);

    const double tpsp = Now(e, Emp::TPSPTaxable);
    federal = federal - deferrals - cafePlan + tpsp;
    double stateWages = federal + AddBacks(e, ExclusionsOf(state), cafePlan);
    double cityWages = federal + AddBacks(e, ExclusionsOf(city), cafePlan);
    double fica = gross - depCare - cafePlan + tpsp + gtli;
    double medicare = fica;
    // Elective deferrals are FUTA wages like any other pay.
    double futa = federal - Now(e, Emp::FringeBen) - gtli + deferrals;
    double unemp = gross - depCare;
    double uiComp = unemp, disb = unemp, diComp = unemp;

    for (int n = Emp::UserTaxExemp.firstIndex; Emp::UserTaxExemp.contains(n); ++n) {
        if (!e.get(Emp::UserTaxExemp[n]))
            continue;
        const AccumField item = n <= 5 ? AccumField{Emp::UserPay1.group + n - 1}
                                       : AccumField{Emp::UserDeduct1.group + n - 6};
        const double amount = Now(e, item);
        for (double* base : {&federal, &stateWages, &cityWages, &fica, &medicare, &futa, &unemp,
                             &disb, &uiComp, &diComp})
            *base -= amount;
    }
    for (int n = Emp::UserTaxDefr.firstIndex; Emp::UserTaxDefr.contains(n); ++n) {
        if (!e.get(Emp::UserTaxDefr[n]))
            continue;
        const double amount = Now(e, AccumField{Emp::UserDeduct1.group + n - 6});
        federal -= amount;
        stateWages -= amount;
    }
    if (HasNoWageIncomeTax(e.get(Emp::WorkStateIndex)))
        stateWages = 0;

    e.set(Emp::FedEarnings.cur(), federal);
    e.set(Emp::StateEarning.cur(), stateWages);
    e.set(Emp::CityEarnings.cur(), cityWages);
    e.set(Emp::FICAEarnings.cur(), fica);
    e.set(Emp::MedEarnings.cur(), medicare);
    e.set(Emp::FUTAEarnings.cur(), futa);
    e.set(Emp::UnempEarning.cur(), unemp);
    e.set(Emp::UICompWages.cur(), uiComp);
    e.set(Emp::DisbEarnings.cur(), disb);
    e.set(Emp::DICompWages.cur(), diComp);
}
