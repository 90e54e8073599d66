#pragma once

class TCompanyRec;
class TEmployeeRec;

// The fifteen user-defined items, numbered 1 to 15: earnings UserPay1-5,
// deductions UserDeduct1-5, employer items UserLib1-5.

// Loads the employee's recurring amounts into the current period, as
// automatic processing does before it calculates: the benefits, the health
// insurance, the nonqualified plan, group-term life insurance unless it is
// computed, and every item whose caption the company uses, held to the
// item's yearly maximum. An item without a caption keeps its amount.
void LoadRecurringAmounts(TEmployeeRec& employee, const TCompanyRec& company);

// Recomputes every item that has a calculation code from the figures the last
// pass left (regular wages, gross pay, hours, net pay, federal or Medicare
// wages), to the cent and held to the item's yearly maximum. An item never
// counts itself in its base. Items without a code keep their amounts as they
// are.
void ComputeUserItems(TEmployeeRec& employee);
