#pragma once

class TCompanyRec;
class TEmployeeRec;

// The last step of every pass: gross pay without tips unless the company
// includes them, total deductions, net pay and the employer's total
// liabilities of the current period. Pension plans (the deferrals and the
// nonqualified plan) count as deductions; cafeteria-plan amounts are already
// in the user deductions.
void ComputeNetPay(TEmployeeRec& employee, const TCompanyRec& company);
