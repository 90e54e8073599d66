#pragma once

#include <QString>

class TFrmDataModule;

// The calculation of the data module's working employee with the company
// record, the program's federal table and the module's state and city
// tables. Afterwards the state and city record sets stand on the employee's
// state and city, with those records read into the working records. The
// employee record is changed in memory only; saving it is the caller's.

// What the operator is told while the program's federal table cannot be
// used (FederalTableDefect): no pay is calculated then, since no federal tax
// would be withheld. Empty when the table can be used.
QString FederalTableRefusal();
// Throws EProcessException with FederalTableRefusal() unless it is empty.
// Both calculations below refuse so; commands that calculate refuse up
// front, before they change anything.
void RefuseWithoutFederalTable();

// For automatic processing: loads the recurring amounts first.
void CalculateAutomatic(TFrmDataModule& module);

// For manual entry: computes from the amounts as entered.
void CalculateManual(TFrmDataModule& module);
