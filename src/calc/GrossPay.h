#pragma once

class TCityRec;
class TEmployeeRec;
class TStateRec;

// The ages reached in the tax year that the first step needs, worked out from
// the birth date once per calculation: for group-term life insurance (no
// usable date gives an age that no premium covers) and for the deferral limit
// (49 without a valid date).
struct TCalcAges {
    int groupTermLife;
    int deferral;
};
TCalcAges AgesOf(const TEmployeeRec& employee);

// The first step of every pass: time pay, group-term life insurance, gross
// pay, the retirement-plan deferrals and the ten taxable wage bases of the
// current period. The state and city records are the current ones, whose
// plan exclusions decide what the state and city wages add back.
void ComputeGrossPay(TEmployeeRec& employee, const TStateRec& state, const TCityRec& city,
                     const TCalcAges& ages);
void ComputeGrossPay(TEmployeeRec& employee, const TStateRec& state, const TCityRec& city);

// Monthly cost per 1,000 of group-term life coverage by age (IRS Pub. 15-B
// uniform premiums); 0 for an age outside 0 to 150.
double GroupTermLifeRate(int age);

// The taxable group-term life insurance of one period.
double GroupTermLifeAmount(double faceAmount, double employeePaid, int age, int periodsPerYear);

// The yearly elective deferral limit for the age reached in the tax year,
// which 401(k), 403(b), 408(k)(6) and SIMPLE IRA deferrals share and a
// 457(b) plan has for itself.
double DeferralLimit(int age);
// The SIMPLE IRA's own yearly limit for the age reached in the tax year.
double SimpleIraLimit(int age);
