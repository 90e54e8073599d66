#include "calc/FederalWithholding.h"

#include "calc/CalcRules.h"
#include "calc/CalcTrace.h"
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

int FederalScheduleRow(const TFederalSchedule& s, double a) {
    constexpr int Last = TFederalSchedule::Rows;
    if (a < s.over[1])
        return 0;
    for (int k = 1; k < Last; ++k)
        if (s.over[k] <= a && a < s.notOver[k])
            return k;
    return a >= s.over[Last] ? Last : 0;
}

double AnnualFederalTax(const TFederalSchedule& s, double a) {
    const int k = FederalScheduleRow(s, a);
    if (k == 0)
        return 0;
    // Row 1 starts from nothing: its tentative amount is not added.
    return (a - s.over[k]) * s.rate[k] / 100 + (k == 1 ? 0 : s.amount[k]);
}

void ComputeFederalTax(TEmployeeRec& e, const TFederalRec& table) {
    constexpr auto Section = &TCalcTrace::federal;
    TraceStart(Section);
    if (e.get(Emp::FedExempt))
        e.set(Emp::FedEarnings.cur(), 0.0);
    const double earnings = e.get(Emp::FedEarnings.cur());
    const double addTax = e.get(Emp::FedAddTax);
    // Exemption from withholding still honours the extra amount asked for.
    TraceStep(Section, "Federal wages this period", earnings);
    if (e.get(Emp::FedWithExempt) || earnings == 0) {
        e.set(Emp::FederalTax.cur(), earnings > 0 ? addTax : 0.0);
        TraceStep(Section, "Federal income tax", e.get(Emp::FederalTax.cur()),
                  QStringLiteral("exempt from withholding or no federal wages: only the extra "
                                 "withholding asked for"));
        return;
    }

    const int periods = PeriodsPerYear(e.get(Emp::Frequency));
    // Sick pay from an outside payer is taxable but withheld on by that payer.
    double annual = earnings * periods - e.get(Emp::TPSPTaxable.cur()) * periods;
    TraceStep(Section, "Annual wages", annual,
              QStringLiteral("x %1 pay periods, less third-party sick pay").arg(periods));
    const TFilingStatus status = StatusOf(e);
    const bool newForm = e.get(Emp::FW4Process);
    const bool multipleJobs = newForm && e.get(Emp::FW4Box2c);
    if (newForm) {
        annual = annual + e.get(Emp::FW4Box4a) - e.get(Emp::FW4Box4b);
        TraceStep(Section, "Plus Step 4(a) other income", e.get(Emp::FW4Box4a));
        TraceStep(Section, "Less Step 4(b) deductions", e.get(Emp::FW4Box4b));
        if (!multipleJobs) {
            annual -= FederalStandardReduction(status);
            TraceStep(Section, "Less the Step 2 reduction", FederalStandardReduction(status),
                      QStringLiteral("Step 2 box not checked"));
        }
    } else {
        annual -= e.get(Emp::FedWithAllow) * table.get(Fed::ExemptionVal);
        TraceStep(Section, "Less allowances",
                  e.get(Emp::FedWithAllow) * table.get(Fed::ExemptionVal),
                  QStringLiteral("%1 x %2 (Form W-4 before 2020)")
                      .arg(e.get(Emp::FedWithAllow))
                      .arg(table.get(Fed::ExemptionVal), 0, 'f', 2));
    }
    TraceStep(Section, "Adjusted annual wage", annual);

    const TFederalSchedule schedule =
        multipleJobs ? CheckboxSchedule(table, status) : StandardSchedule(table, status);
    double tax = AnnualFederalTax(schedule, annual);
    if (ActiveCalcTrace()) {
        static const char* const names[] = {"single", "married", "head of household"};
        const int row = FederalScheduleRow(schedule, annual);
        TraceStep(
            Section, "Annual tax", tax,
            row == 0
                ? QStringLiteral("below the %1 schedule").arg(QLatin1String(names[int(status)]))
                : QStringLiteral("%1 %2 schedule, row %3: %4 plus %5 % over %6")
                      .arg(QLatin1String(names[int(status)]),
                           multipleJobs ? QStringLiteral("Step 2 checkbox")
                                        : QStringLiteral("standard"))
                      .arg(row)
                      .arg(row == 1 ? 0.0 : schedule.amount[row], 0, 'f', 2)
                      .arg(schedule.rate[row])
                      .arg(schedule.over[row], 0, 'f', 2));
    }
    if (newForm) {
        tax -= e.get(Emp::FW4Box3);
        if (tax < 0)
            tax = 0;
        TraceStep(Section, "Less Step 3 credits, not below 0", e.get(Emp::FW4Box3));
        TraceStep(Section, "Annual tax after credits", tax);
    }
    TraceStep(Section, "Per period, whole dollars", RoundValue(tax / periods, 0),
              QStringLiteral("annual tax / %1").arg(periods));
    TraceStep(Section, "Plus Step 4(c) extra withholding", addTax);
    e.set(Emp::FederalTax.cur(), RoundValue(tax / periods, 0) + addTax);
    TraceStep(Section, "Federal income tax", e.get(Emp::FederalTax.cur()));
}
