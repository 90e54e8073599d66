#pragma once

#include "model/TFederalRec.h"

#include <QString>

// The federal tax table file holds exactly one TFederalRec and nothing else.

// The program's in-memory federal table, read by the calculation; all zero
// until LoadFederalTable fills it.
TFederalRec& FederalTable();

// Reads the file's record into `out`. Throws EInOutError when the file is
// missing (it is not made up: a blank table would withhold no federal tax at
// all), cannot be opened or read, or is not exactly one sound record (wrong
// length, an amount that is not a number); `out` and the file are then left
// as they were.
void LoadFederalTable(const QString& file, TFederalRec& out);

// Why payroll cannot be calculated with this table, in words for the
// operator: it lacks the social security or Medicare figures, or a
// withholding schedule has no rates (a blank table has none of them). Empty
// when the table can be used.
QString FederalTableDefect(const TFederalRec& table);

// Replaces the file's record with `table` as it is; the derived maximum taxes
// are the caller's business (UpdateDerivedFederalValues). The file is written
// to a temporary first, so a failure (EInOutError) leaves the old file whole.
void SaveFederalTable(const QString& file, const TFederalRec& table);

// MaxFICATax and MaxFUTATax from their wage bases and rates, to the cent.
void UpdateDerivedFederalValues(TFederalRec& table);
