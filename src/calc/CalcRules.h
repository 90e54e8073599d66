#pragma once

class QString;

// Small rules shared by the steps of the payroll calculation.

// The tax year of this edition: ages for group-term life insurance and the
// deferral limits are counted from it.
inline constexpr int CalcTaxYear = 2025;

// Pay periods per year by the employee's frequency code (1 weekly, 2 biweekly,
// 3 semimonthly, 4 monthly); 0 for any other code, which the employee screen
// never stores. Divisions by 0 then give non-finite values that RoundValue
// turns into 0.
int PeriodsPerYear(int frequency);

// This period's amount held to a yearly maximum given what the year already
// holds: never more than what is left under the maximum, never below 0.
double LimitToMaximum(double amount, double yearToDate, double maximum);

// The part of this period's wage base that lies under the yearly wage limit,
// given the year-to-date base; 0 once the limit is reached.
double CutToWageLimit(double base, double yearToDate, double limit);

// StateIndex(code) + 1, the number of the state's record and of its entries in
// the company's per-state arrays; StateCount + 1 when the text is no code. A
// table lookup: the calculation asks for it several times per employee.
int StateNumberOf(const QString& code);

// True for the states and territories without a tax on wage income, by the
// employee's WorkStateIndex (state index + 1).
bool HasNoWageIncomeTax(int workStateIndex);
