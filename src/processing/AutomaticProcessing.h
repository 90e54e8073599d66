#pragma once

class TFrmDataModule;
class TEmployeeRec;

// The hours or days of a pay period from the standard hours or days per week,
// by the employee's pay frequency; 0 for an unknown frequency. Not rounded.
double PeriodTime(double perWeek, int frequency);

// Pays every eligible employee of the active pay period from standard time
// and recurring amounts, numbering checks from StartChkNum when it is set,
// and saves each employee and then the company record, all or nothing and on
// the disk before it returns (RewriteClientFile). Returns the number of
// eligible employees; with none, nothing but LastCheckNum has changed and the
// caller tells the operator. Asks nothing: the confirmation is the caller's.
int ProcessAutomatic(TFrmDataModule& dm);

inline constexpr const char* AutomaticQuestion =
    "This  procedure  will  automatically process  the~payroll based on the number of standard "
    "regular~and over time hours or days,  employees' marital~status, and frequency of pay.";
inline constexpr const char* NoValidEmployees = "Unable to find any valid employees for processing";

// Zeroes one accumulator slot (1 current, 2 month-, 3 quarter-to-date) of every
// employee and saves each, all or nothing and synced; slot 1 also clears the
// period's time and check number, slot 3 the quarter's base weeks.
void ResetPayroll(TFrmDataModule& dm, int slot);
// The same for one employee record in memory.
void ResetSlot(TEmployeeRec& employee, int slot);

// Undoes a processed, unposted payroll: clears every current period and ends
// the pay period, all or nothing and synced. The confirmation is the caller's.
void CancelPayroll(TFrmDataModule& dm);
inline constexpr const char* CancelQuestion = "Cancel processed payroll?";

// Hands out check numbers afresh from StartChkNum to every employee with
// current gross pay, in file order; others keep theirs.
void RenumberChecks(TFrmDataModule& dm);
