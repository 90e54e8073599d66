#pragma once

#include <QString>

class TFrmDataModule;
class TCompanyRec;
class TEmployeeRec;

// The pay date of a company with no active pay period.
inline const QString BlankPayDate = QStringLiteral("  /  /    ");

// ProcessFrequency and the employee's Frequency share these codes; only the
// company's may be AllFrequencies.
enum TPayFrequency : int {
    AllFrequencies = 0,
    Weekly = 1,
    Biweekly = 2,
    Semimonthly = 3,
    Monthly = 4
};

// Why an employee may not be paid in the active pay period.
enum TEligibility : int {
    Eligible = 0,
    HiredAfterPeriod = 1,
    SuspendedForPeriod = 2,
    GoneBeforePeriod = 3,
    IsDeceased = 4,
    OtherFrequency = 5,
};

// The first rule that keeps the employee out of the company's pay period.
TEligibility EligibilityOf(const TEmployeeRec& employee, const TCompanyRec& company);

// The operator's explanation of a refusal: the employee's name, " cannot be
// selected.~" and the reason. Empty for Eligible.
QString EligibilityMessage(const TEmployeeRec& employee, TEligibility why);

// The working employee against the working company; with showMessages an
// ineligible employee's reason is shown as an error.
int CheckEligibility(TFrmDataModule& dm, bool showMessages);

// The employee counts the main window enables its commands by.
struct TPayrollCounts {
    int WithRate = 0;
    int Processed = 0;
    // Indexed by accumulator slot: [2] month-, [3] quarter-, [4] year-to-date.
    int WithTotals[5] = {};
};

// An employee with current-period pay: gross, net or third-party sick pay.
bool IsProcessed(const TEmployeeRec& employee);

// Visits every employee record of the open file (root, next, pop), so the
// employee that was current is current again afterwards. All zero when no
// file is open.
TPayrollCounts CountEmployees(TFrmDataModule& dm);

int CountWithRate(TFrmDataModule& dm);
int CountProcessed(TFrmDataModule& dm);
int CountWithTotals(TFrmDataModule& dm, int slot);
int CountEligible(TFrmDataModule& dm);

// Refuses every payroll command on a client file opened browse-only.
void RefuseInBrowseMode(const TFrmDataModule& dm);
// What every payroll command that changes the client file checks first:
// browse mode, and a posting or quarter close that was interrupted and not
// yet resolved (RefuseWhileInterrupted).
void RefusePayrollChange(const TFrmDataModule& dm);
