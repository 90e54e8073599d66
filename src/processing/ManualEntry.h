#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class TCompanyRec;
class TEmployeeRec;
class TFrmDataModule;

// The working rules of the manual entry screen that do not depend on a window:
// which employee it may show, how it leaves one, and the vacation and sick
// time still available.

inline const QString ManualEntryTitle = QStringLiteral("Employee Manual Entry");
inline const QString NoManualEmployees = QStringLiteral(
    "Unable to display manual entry form~There are no valid employees for processing");
inline const QString ReprocessQuestion = QStringLiteral(
    "You  have  modified  a field which requires that the~payroll be re-processed. Do you wish to "
    "re-process~this employee's payroll now?");
inline const QString DeleteFromPayrollQuestion =
    QStringLiteral("Confirm request.~Delete current employee from payroll process?");
inline const QString RenumberQuestion =
    QStringLiteral("Would you like to re-adjust the check numbers?");

// The controls whose change makes the payroll of the employee stale: the time
// fields and the amounts the calculation takes as typed.
const QStringList& ReprocessFields();

// The largest vacation or sick time the period may pay: what was accrued
// less what was paid so far this year.
double VacationMaximum(const TEmployeeRec& employee);
double SickMaximum(const TEmployeeRec& employee);
// Nothing to pay: nothing accrued, or the balance is used up.
bool VacationLocked(const TEmployeeRec& employee);
bool SickLocked(const TEmployeeRec& employee);

// Makes the first eligible employee current, starting with the current one
// and moving forward with wrap-around; with none eligible the current
// employee stays. True when an eligible employee is current afterwards.
bool SettleOnEligible(TFrmDataModule& dm);

// Moves one eligible employee forward (direction 1) or backward (-1),
// wrapping at the ends; when a full pass finds no other eligible employee
// the starting record is current again. True when the record changed.
bool StepToEligible(TFrmDataModule& dm, int direction);

// Reads record `record` and keeps it when the employee is eligible; otherwise
// shows why not and reads the remembered record `stay` again. True when the
// move happened.
bool GoToEligible(TFrmDataModule& dm, int record, int stay);

// Takes the working employee out of the period's payroll: the period's time,
// the check number and every current amount. The record is not saved.
void ClearCurrentPeriod(TEmployeeRec& employee);

// Stores the working employee as manual entry leaves it: totals of the
// current period recomputed, record saved.
void SaveManualEmployee(TFrmDataModule& dm);

// Asks whether to hand out the check numbers afresh when checks are numbered
// (StartChkNum set) and does it on Yes, the working employee saved first and
// read again afterwards. True when the checks were renumbered.
bool OfferCheckRenumbering(TFrmDataModule& dm);

// The payroll state manual entry leaves behind: processed when at least one
// employee has current pay, back to an active period when none has. Saves the
// company record.
void FinishManualEntry(TFrmDataModule& dm);
