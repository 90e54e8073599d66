#pragma once

class TCompanyRec;
class TEmployeeRec;
class TFederalRec;
class TStateRec;

// The wage-based taxes of the current period. Each cuts its wage base at the
// yearly wage limit (the base then holds the taxable part), applies the rate
// to the cent and, where the year has a maximum tax, trues the period up or
// down so that the year meets that maximum exactly once the limit is reached.

// Social security, employee and employer share; the employee share leaves out
// the tax on third-party sick pay, which that payer withholds, and the yearly
// maximum counts what that payer withheld in the year.
void ComputeSocialSecurityTax(TEmployeeRec& employee, const TFederalRec& table);

// Medicare, employee and employer share, with the employee's additional
// Medicare tax on the year's wages above the threshold.
void ComputeMedicareTax(TEmployeeRec& employee, const TFederalRec& table);

// Federal unemployment tax, employer only.
void ComputeFederalUnemploymentTax(TEmployeeRec& employee, const TFederalRec& table);

// State unemployment and disability taxes of the employee, by the employee's
// state record. New Jersey's yearly maximums are fixed: NJMaxUnempTax and
// NJMaxDisbTax.
void ComputeStateUnemploymentTax(TEmployeeRec& employee, const TStateRec& state);
void ComputeStateDisabilityTax(TEmployeeRec& employee, const TStateRec& state);

inline constexpr double NJMaxUnempTax = 184.03;
inline constexpr double NJMaxDisbTax = 926.24;

// State unemployment and disability taxes of the employer, by the company's
// rates and wage limits for the employee's work state. A work state that is
// no state code has neither rate nor wage limit.
void ComputeEmployerUnemploymentTax(TEmployeeRec& employee, const TCompanyRec& company);
void ComputeEmployerDisabilityTax(TEmployeeRec& employee, const TCompanyRec& company);
