#pragma once

#include <QString>

class TEmployeeRec;
class TStateRec;
class TTaxTables;

// Moves the tables to the employee's state (WorkStateIndex) and computes the
// state income tax of the current period into StateTax, by the state's table
// in force on the pay date ("mm/dd/yyyy"; see TStateHistory for the rule).
// Returns the state record the period is taxed by, which the state
// unemployment and disability steps use as well: the current state record or
// a shipped earlier version of it, or an empty one when the employee's state
// number is no record of the state table (no state tax then but the extra
// amount asked for).
const TStateRec& ComputeStateTax(TEmployeeRec& employee, TTaxTables& tables,
                                 const QString& payDate = QString());

// Moves the tables to the employee's city (CityIndex) and computes the city
// income tax of the current period into CityTax. The city "NONE" (record 1),
// like a number that is no record of the city table, has no city tax and no
// city wages; a period without city wages has no city tax, not even the
// extra amount asked for.
void ComputeCityTax(TEmployeeRec& employee, TTaxTables& tables);

// Connecticut's personal exemption, replacing the standard deduction, and the
// factor of its personal tax credit, both by the annual wages in whole
// dollars.
double ConnecticutExemption(double wholeDollars, bool married);
double ConnecticutFactor(double wholeDollars, bool married);
