#pragma once

#include <QString>

class TCityRec;
class TEmployeeRec;
class TStateRec;

// The first step of every pass: time pay, group-term life insurance, gross
// pay, the retirement-plan deferrals and the ten taxable wage bases of the
// current period. The state and city records are the current ones, whose
// plan exclusions decide what the state and city wages add back.
void ComputeGrossPay(TEmployeeRec& employee, const TStateRec& state, const TCityRec& city);

// Monthly cost per 1,000 of group-term life coverage by age (IRS Pub. 15-B
// uniform premiums); 0 for an age outside 0 to 150.
double GroupTermLifeRate(int age);

// The taxable group-term life insurance of one period.
double GroupTermLifeAmount(double faceAmount, double employeePaid, const QString& dateOfBirth,
                           int periodsPerYear);

// The yearly elective deferral limit for the age reached in the tax year.
double DeferralLimit(int age);
