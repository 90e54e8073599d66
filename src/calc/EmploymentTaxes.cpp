#include "calc/EmploymentTaxes.h"

#include "calc/CalcRules.h"
#include "common/Rounding.h"
#include "common/StateTable.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "model/TFederalRec.h"
#include "model/TStateRec.h"

#include <initializer_list>

namespace {

double Now(const TEmployeeRec& e, AccumField g) {
    return e.get(g.cur());
}
double YearToDate(const TEmployeeRec& e, AccumField g) {
    return e.get(g.ytd());
}

// Moves the period's tax so that it and the year-to-date tax make the
// maximum exactly. All three are in cents; rounding the result keeps the
// last bits of the doubles' sums out of the stored tax.
double TrueUp(double tax, double yearToDate, double maximum) {
    if (tax + yearToDate != maximum)
        tax = RoundValue(tax + (maximum - (tax + yearToDate)), 2);
    return tax;
}

struct EmployeeTax {
    BoolField exempt;
    AccumField wages, tax;
    F64Field rate, maxWage;
    double njMaximum;
};

void ComputeEmployeeStateTax(TEmployeeRec& e, const TStateRec& state, const EmployeeTax& t) {
    if (e.get(t.exempt))
        e.set(t.wages.cur(), 0.0);
    double wages = Now(e, t.wages);
    if (wages == 0) {
        e.set(t.tax.cur(), 0.0);
        return;
    }
    const double rate = state.get(t.rate);
    const double maxWage = state.get(t.maxWage);
    const double total = wages + YearToDate(e, t.wages);
    wages = CutToWageLimit(wages, YearToDate(e, t.wages), maxWage);
    e.set(t.wages.cur(), wages);
    double tax = RoundValue(wages * rate / 100, 2);
    static const int newJerseyNumber = StateNumberOf(QStringLiteral("NJ"));
    const bool newJersey = e.get(Emp::WorkStateIndex) == newJerseyNumber;
    const double maximum = newJersey ? t.njMaximum : RoundValue(maxWage * rate / 100, 2);
    // A record without the tax (no rate or no wage limit) must not true New
    // Jersey's fixed maximum up from nothing.
    if (rate > 0 && maxWage > 0 && total >= maxWage)
        tax = TrueUp(tax, YearToDate(e, t.tax), maximum);
    e.set(t.tax.cur(), tax);
}

struct EmployerTax {
    BoolField exempt;
    AccumField wages, liability;
    ArrayField<F64Field> rate, maxWage;
};

void ComputeEmployerStateTax(TEmployeeRec& e, const TCompanyRec& company, const EmployerTax& t) {
    const int state = StateNumberOf(e.get(Emp::WorkState));
    const bool known = t.rate.contains(state);
    const double rate = known ? company.get(t.rate[state]) : 0.0;
    const double maxWage = known ? company.get(t.maxWage[state]) : 0.0;

    if (e.get(t.exempt))
        e.set(t.wages.cur(), 0.0);
    double wages = Now(e, t.wages);
    if (wages == 0) {
        e.set(t.liability.cur(), 0.0);
        return;
    }
    wages = CutToWageLimit(wages, YearToDate(e, t.wages), maxWage);
    e.set(t.wages.cur(), wages);
    e.set(t.liability.cur(), RoundValue(wages * rate / 100, 2));
}

} // namespace

void ComputeSocialSecurityTax(TEmployeeRec& e, const TFederalRec& table) {
    if (e.get(Emp::FICAExempt))
        e.set(Emp::FICAEarnings.cur(), 0.0);
    double wages = Now(e, Emp::FICAEarnings);
    if (wages == 0) {
        // No stale sick pay tax either: the year's count of it decides the
        // true-up.
        for (AccumField g : {Emp::FICATax, Emp::FICALib, Emp::TPSPFICATax})
            e.set(g.cur(), 0.0);
        return;
    }
    const double rate = table.get(Fed::FICARate);
    const double maxWages = table.get(Fed::MaxFICAWages);
    const double total = wages + YearToDate(e, Emp::FICAEarnings);
    wages = CutToWageLimit(wages, YearToDate(e, Emp::FICAEarnings), maxWages);
    e.set(Emp::FICAEarnings.cur(), wages);
    double tax = RoundValue(wages * rate / 100, 2);
    // The year's social security tax is what was withheld here and what the
    // payer of third-party sick pay withheld: together they meet the maximum
    // once. The employer's share matches the tax before the sick pay part is
    // left out, so it meets the same maximum.
    // A table without a wage base (a blank one) taxes nothing: the true-up
    // would otherwise hand the year's tax back.
    if (maxWages > 0 && total >= maxWages)
        tax = TrueUp(tax, YearToDate(e, Emp::FICATax) + YearToDate(e, Emp::TPSPFICATax),
                     table.get(Fed::MaxFICATax));
    e.set(Emp::FICALib.cur(), tax);
    const double sickPayTax = RoundValue(Now(e, Emp::TPSPTaxable) * rate / 100, 2);
    e.set(Emp::TPSPFICATax.cur(), sickPayTax);
    e.set(Emp::FICATax.cur(), tax - sickPayTax);
}

void ComputeMedicareTax(TEmployeeRec& e, const TFederalRec& table) {
    if (e.get(Emp::MedExempt))
        e.set(Emp::MedEarnings.cur(), 0.0);
    const double wages = Now(e, Emp::MedEarnings);
    if (wages == 0) {
        // An earlier calculation of the period must leave nothing behind.
        for (AccumField g : {Emp::MedicareTax, Emp::MedicareLib, Emp::AddMedWages, Emp::AddMedTax,
                             Emp::TPSPMedTax})
            e.set(g.cur(), 0.0);
        return;
    }
    const double rate = table.get(Fed::MedicareRate);
    const double tax = RoundValue(wages * rate / 100, 2);
    e.set(Emp::MedicareLib.cur(), tax);

    const double threshold = table.get(Fed::MedExclWages);
    const double before = YearToDate(e, Emp::MedEarnings);
    const double total = wages + before;
    double addWages = 0;
    double addTax = 0;
    if (total > threshold) {
        addWages = before > threshold ? wages : total - threshold;
        addTax = RoundValue(addWages * table.get(Fed::MedSurcharge) / 100, 2);
    }
    e.set(Emp::AddMedWages.cur(), addWages);
    e.set(Emp::AddMedTax.cur(), addTax);

    const double sickPayTax = RoundValue(Now(e, Emp::TPSPTaxable) * rate / 100, 2);
    e.set(Emp::TPSPMedTax.cur(), sickPayTax);
    e.set(Emp::MedicareTax.cur(), tax + addTax - sickPayTax);
}

void ComputeFederalUnemploymentTax(TEmployeeRec& e, const TFederalRec& table) {
    if (e.get(Emp::FUTAExempt))
        e.set(Emp::FUTAEarnings.cur(), 0.0);
    double wages = Now(e, Emp::FUTAEarnings);
    if (wages == 0) {
        e.set(Emp::FUTALib.cur(), 0.0);
        return;
    }
    const double maxWages = table.get(Fed::MaxFUTAWages);
    wages = CutToWageLimit(wages, YearToDate(e, Emp::FUTAEarnings), maxWages);
    e.set(Emp::FUTAEarnings.cur(), wages);
    double liability = RoundValue(wages * table.get(Fed::FUTARate) / 100, 2);
    if (maxWages > 0 && wages + YearToDate(e, Emp::FUTAEarnings) >= maxWages)
        liability = TrueUp(liability, YearToDate(e, Emp::FUTALib), table.get(Fed::MaxFUTATax));
    e.set(Emp::FUTALib.cur(), liability);
}

void ComputeStateUnemploymentTax(TEmployeeRec& e, const TStateRec& state) {
    ComputeEmployeeStateTax(e, state,
                            {Emp::UnempExempt, Emp::UnempEarning, Emp::UnempTax, St::UnempTaxRate,
                             St::UnempMaxWage, NJMaxUnempTax});
}

void ComputeStateDisabilityTax(TEmployeeRec& e, const TStateRec& state) {
    ComputeEmployeeStateTax(e, state,
                            {Emp::DisbExempt, Emp::DisbEarnings, Emp::DisbTax, St::DisbTaxRate,
                             St::DisbMaxWage, NJMaxDisbTax});
}

void ComputeEmployerUnemploymentTax(TEmployeeRec& e, const TCompanyRec& company) {
    ComputeEmployerStateTax(
        e, company,
        {Emp::UnempExempt, Emp::UICompWages, Emp::UnempLib, Co::UnempTaxRate, Co::UnempMaxWage});
}

void ComputeEmployerDisabilityTax(TEmployeeRec& e, const TCompanyRec& company) {
    ComputeEmployerStateTax(
        e, company,
        {Emp::DisbExempt, Emp::DICompWages, Emp::DisbLib, Co::DisbTaxRate, Co::DisbMaxWage});
}
