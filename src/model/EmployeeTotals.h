#pragma once

class TCompanyRec;
class TEmployeeRec;

// Recomputes the five total groups of an employee (gross wages, pension
// plans, total deductions, net pay, total liabilities) in the slots from..4,
// where from is 1 (the current period onwards) or 2 (month-to-date onwards).
// Tips count in gross wages only when the company includes them. Nothing is
// rounded and nothing is posted.
void RecomputeTotals(TEmployeeRec& employee, const TCompanyRec& company, int from);

// Copies the period's hours into the hours-paid groups of the current slot,
// as a payroll is posted.
void SetHoursPaid(TEmployeeRec& employee);
