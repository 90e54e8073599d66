#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class TEmployeeRec;

// Rules of the employee screens that do not depend on a screen: the fields
// rebuilt on every save and the checks that decide whether an employee may
// be stored.

// Ages are counted to this year, the last complete year of the edition.
inline constexpr int AgeReferenceYear = 2024;

inline const QString EmployeeScreenTitle = QStringLiteral("Employee File Maintenance");

// "Employee File Maintenance - First Middle Last Suffix": the trimmed names
// separated by single blanks, a blank middle name or suffix left out.
QString EmployeeWindowTitle(const QString& first, const QString& middle, const QString& last,
                            const QString& suffix);

// AgeReferenceYear minus the year of birth; 0 when the date is not valid.
int EmployeeAge(const QString& dateOfBirth);

// The first 2, 3 or 4 characters of the trimmed last name, "-" and the last
// four characters of the SSN; `current` when the last name is shorter than
// two characters.
QString W2ControlNumber(const QString& lastName, const QString& ssn, const QString& current);

// Overtime pays half as much again as regular time.
double DefaultOverTimeRate(double regularRate);

// Current minus previous salary; nothing while no previous salary is known.
std::optional<double> AmountOfRaise(double currentSalary, double previousSalary);

// The employee's work state is New Jersey: the one test of who is a New
// Jersey employee, for the New Jersey EFW2 file, the NJ-927/WR-30, the
// NJ-W-3 and the rate change report alike.
bool WorksInNewJersey(const TEmployeeRec& e);

// Rebuilds what the screens derive on every save: MiddleInitial (kept when the
// middle name is blank), FullName, CityStateZip, WorkStateIndex (0 without a
// work state), CityIndex (the 1-based position of CityName among the city
// codes, or "NONE" and 1 when the city is no longer in the file), EmployeeAge
// and the W-2 control number. First and last name are stored trimmed.
void RebuildDerivedFields(TEmployeeRec& employee, const QStringList& cityCodes);

// The fields the employee screens check, in the order they are checked.
enum class TEmployeeField {
    FirstName,
    LastName,
    Address,
    City,
    State,
    ZipCode,
    EmployeeNum,
    WorkState,
    PhoneNumber,
    Gender,
    SocSecNum,
    Department,
    Position,
    EmailAddress,
    BankAcctNum,
    BankRouting,
    EmployeeID,
    AccountType,
    DateOfBirth,
    DateHired,
    DatePromoted,
    DateOfRaise,
    DateReviewed,
    DateNextRev,
    DateSuspend,
    DateSuspEnds,
    Frequency,
    FilingStatus, // the Single, Married and HOH boxes together
    RegularRate,
    OverTimeRate,
    StdRegTime,
    OtherRateDesc,
    OtherRate,
};

struct TEmployeeProblem {
    TEmployeeField field;
    QString message;
};

enum class TEmployeeScreen { Maintenance, NewEmployee };

struct TEmployeeCheck {
    TEmployeeScreen screen = TEmployeeScreen::Maintenance;
    // Whether some other employee already has this SSN; no duplicate check
    // when empty (the maintenance screen asks only after the SSN was edited).
    std::function<bool(const QString& ssn)> socSecNumInUse;
    // The frequency of the pay period being processed, 0 when none; only the
    // new-employee screen compares with it.
    int processFrequency = 0;
};

// Every problem of the employee as the screen would store it, in the order
// the screen reports them; `firstOnly` stops at the first.
std::vector<TEmployeeProblem> EmployeeProblems(const TEmployeeRec& employee,
                                               const TEmployeeCheck& check, bool firstOnly = false);

// The problem the screen refuses the employee with; nothing when it may be
// stored.
std::optional<TEmployeeProblem> FirstEmployeeProblem(const TEmployeeRec& employee,
                                                     const TEmployeeCheck& check);

// A date field left empty (or as its blank mask) counts as no date.
bool IsBlankDate(const QString& text);
