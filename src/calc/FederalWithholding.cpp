#include "calc/FederalWithholding.h"

#include "calc/CalcRules.h"
#include "common/Rounding.h"
#include "model/TEmployeeRec.h"
#include "model/TFederalRec.h"

namespace {

// The upper limit the tables store for "no limit".
constexpr double OpenLimit = 999999999999.0;

struct ScheduleFields {
    ArrayField<F64Field> over, notOver, amount, rate;
};

ScheduleFields FieldsOf(TFilingStatus status) {
    switch (status) {
    case TFilingStatus::Married:
        return {Fed::MWagesOver, Fed::MWagesNotOver, Fed::MTaxAmount, Fed::MTaxRate};
    case TFilingStatus::HeadOfHousehold:
        return {Fed::HOHWagesOver, Fed::HOHWagesNotOver, Fed::HOHTaxAmount, Fed::HOHTaxRate};
    case TFilingStatus::Single:
        break;
    }
    return {Fed::SWagesOver, Fed::SWagesNotOver, Fed::STaxAmount, Fed::STaxRate};
}

TFilingStatus StatusOf(const TEmployeeRec& e) {
    if (e.get(Emp::Married))
        return TFilingStatus::Married;
    if (e.get(Emp::HOH))
        return TFilingStatus::HeadOfHousehold;
    return TFilingStatus::Single;
}

} // namespace

double FederalStandardReduction(TFilingStatus status) {
    return status == TFilingStatus::Married ? 12900.00 : 8600.00;
}

TFederalSchedule StandardSchedule(const TFederalRec& table, TFilingStatus status) {
    const ScheduleFields f = FieldsOf(status);
    TFederalSchedule s;
    for (int k = 1; k <= TFederalSchedule::Rows; ++k) {
        s.over[k] = table.get(f.over[k]);
        s.notOver[k] = table.get(f.notOver[k]);
        s.amount[k] = table.get(f.amount[k]);
        s.rate[k] = table.get(f.rate[k]);
    }
    return s;
}

TFederalSchedule CheckboxSchedule(const TFederalRec& table, TFilingStatus status) {
    // Every pass of every such employee asks for it: derived again only when
    // the standard schedule is not the one it was last derived from.
    struct Derived {
        bool filled = false;
        TFederalSchedule standard, checkbox;
    };
    static thread_local std::array<Derived, 3> last;
    Derived& d = last[std::size_t(status)];
    const TFederalSchedule standard = StandardSchedule(table, status);
    if (d.filled && d.standard == standard)
        return d.checkbox;

    const double reduction = FederalStandardReduction(status);
    const auto halfway = [reduction](double bound) {
        return bound >= OpenLimit ? bound : RoundValue((bound + reduction) / 2, 0);
    };
    TFederalSchedule s = standard;
    for (int k = 1; k <= TFederalSchedule::Rows; ++k) {
        s.over[k] = halfway(s.over[k]);
        s.notOver[k] = halfway(s.notOver[k]);
        s.amount[k] = RoundValue(s.amount[k] / 2, 2);
    }
    d = {true, standard, s};
    return s;
}

double AnnualFederalTax(const TFederalSchedule& s, double a) {
    constexpr int Last = TFederalSchedule::Rows;
    if (a < s.over[1])
        return 0;
    // Row 1 starts from nothing: its tentative amount is not added.
    if (a < s.notOver[1])
        return (a - s.over[1]) * s.rate[1] / 100;
    for (int k = 2; k < Last; ++k)
        if (s.over[k] <= a && a < s.notOver[k])
            return (a - s.over[k]) * s.rate[k] / 100 + s.amount[k];
    if (a >= s.over[Last])
        return (a - s.over[Last]) * s.rate[Last] / 100 + s.amount[Last];
    return 0;
}

void ComputeFederalTax(TEmployeeRec& e, const TFederalRec& table) {
    if (e.get(Emp::FedExempt))
        e.set(Emp::FedEarnings.cur(), 0.0);
    const double earnings = e.get(Emp::FedEarnings.cur());
    const double addTax = e.get(Emp::FedAddTax);
    // Exemption from withholding still honours the extra amount asked for.
    if (e.get(Emp::FedWithExempt) || earnings == 0) {
        e.set(Emp::FederalTax.cur(), earnings > 0 ? addTax : 0.0);
        return;
    }

    const int periods = PeriodsPerYear(e.get(Emp::Frequency));
    // Sick pay from an outside payer is taxable but withheld on by that payer.
    double annual = earnings * periods - e.get(Emp::TPSPTaxable.cur()) * periods;
    const TFilingStatus status = StatusOf(e);
    const bool newForm = e.get(Emp::FW4Process);
    const bool multipleJobs = newForm && e.get(Emp::FW4Box2c);
    if (newForm) {
        annual = annual + e.get(Emp::FW4Box4a) - e.get(Emp::FW4Box4b);
        if (!multipleJobs)
            annual -= FederalStandardReduction(status);
    } else {
        annual -= e.get(Emp::FedWithAllow) * table.get(Fed::ExemptionVal);
    }

    const TFederalSchedule schedule =
        multipleJobs ? CheckboxSchedule(table, status) : StandardSchedule(table, status);
    double tax = AnnualFederalTax(schedule, annual);
    if (newForm) {
        tax -= e.get(Emp::FW4Box3);
        if (tax < 0)
            tax = 0;
    }
    e.set(Emp::FederalTax.cur(), RoundValue(tax / periods, 0) + addTax);
}
