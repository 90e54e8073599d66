#include "model/EmployeeRules.h"

#include "common/DateText.h"
#include "common/Identifiers.h"
#include "common/Rounding.h"
#include "common/StateTable.h"
#include "common/TextRules.h"
#include "model/EmployeeName.h"
#include "model/TEmployeeRec.h"

QString EmployeeWindowTitle(const QString& first, const QString& middle, const QString& last,
                            const QString& suffix) {
    QStringList parts;
    for (const QString& part : {first, middle, last, suffix})
        if (!IsBlank(part))
            parts << part.trimmed();
    return EmployeeScreenTitle + QStringLiteral(" - ") + parts.join(QLatin1Char(' '));
}

bool WorksInNewJersey(const TEmployeeRec& e) {
    return e.get(Emp::WorkStateIndex) == StateIndex(QStringLiteral("NJ")) + 1;
}

int EmployeeAge(const QString& dateOfBirth) {
    if (!IsValidDate(dateOfBirth))
        return 0;
    return AgeReferenceYear - SplitDate(dateOfBirth).year;
}

QString W2ControlNumber(const QString& lastName, const QString& ssn, const QString& current) {
    const QString last = lastName.trimmed();
    if (last.size() < 2)
        return current;
    return last.left(4) + QLatin1Char('-') + ssn.right(4);
}

double DefaultOverTimeRate(double regularRate) {
    return RoundValue(regularRate * 1.5, 6);
}

std::optional<double> AmountOfRaise(double currentSalary, double previousSalary) {
    if (previousSalary == 0.0)
        return std::nullopt;
    return RoundValue(currentSalary - previousSalary, 6);
}

void RebuildDerivedFields(TEmployeeRec& e, const QStringList& cityCodes) {
    e.set(Emp::FirstName, e.get(Emp::FirstName).trimmed());
    e.set(Emp::LastName, e.get(Emp::LastName).trimmed());
    const QString middle = e.get(Emp::MiddleName);
    if (!IsBlank(middle))
        e.set(Emp::MiddleInitial, QString(middle.trimmed().at(0)));
    e.set(Emp::FullName, FormatEmployeeName(e, TNameStyle::FirstNameFirst, true));
    e.set(Emp::CityStateZip, e.get(Emp::City).trimmed() + QLatin1Char(' ') + e.get(Emp::State) +
                                 QLatin1Char(' ') + e.get(Emp::ZipCode));

    const int state = StateIndex(e.get(Emp::WorkState));
    e.set(Emp::WorkStateIndex, state < StateCount ? state + 1 : 0);

    const int city = IndexInList(e.get(Emp::CityName), cityCodes);
    if (city > 0) {
        e.set(Emp::CityIndex, city);
    } else {
        e.set(Emp::CityName, QStringLiteral("NONE"));
        e.set(Emp::CityIndex, 1);
    }

    e.set(Emp::EmployeeAge, EmployeeAge(e.get(Emp::DateOfBirth)));
    e.set(Emp::FW2CtrlNum,
          W2ControlNumber(e.get(Emp::LastName), e.get(Emp::SocSecNum), e.get(Emp::FW2CtrlNum)));
}

bool IsBlankDate(const QString& text) {
    return IsBlank(QString(text).remove(QLatin1Char('/')));
}

namespace {

using F = TEmployeeField;

class ProblemList {
public:
    explicit ProblemList(bool firstOnly) : m_firstOnly(firstOnly) {}
    // False once the list is complete.
    bool add(F field, const char* message) {
        m_problems.push_back({field, QString::fromLatin1(message)});
        return !m_firstOnly;
    }
    std::vector<TEmployeeProblem> take() { return std::move(m_problems); }

private:
    bool m_firstOnly;
    std::vector<TEmployeeProblem> m_problems;
};

bool IsStateCode(const QString& code) {
    return !IsBlank(code) && StateIndex(code) < StateCount;
}

struct DateRule {
    StrField field;
    F id;
    const char* message;
    bool onNewEmployeeScreen;
};

const DateRule DateRules[] = {
    {Emp::DateOfBirth, F::DateOfBirth, "Employee's date of birth is invalid", true},
    {Emp::DateHired, F::DateHired, "Employee's date hired is invalid", true},
    {Emp::DatePromoted, F::DatePromoted, "Employee's date of last promotion is invalid", false},
    {Emp::DateOfRaise, F::DateOfRaise, "Employee's date of last raise is invalid", false},
    {Emp::DateReviewed, F::DateReviewed, "Employee's date of last review is invalid", false},
    {Emp::DateNextRev, F::DateNextRev, "Employee's date of next review is invalid", true},
    {Emp::DateSuspend, F::DateSuspend, "Employee's date suspended is invalid", false},
    {Emp::DateSuspEnds, F::DateSuspEnds, "Employee's date supension ends is invalid", false},
};

// Each step returns false as soon as the list is complete.
bool CheckIdentity(const TEmployeeRec& e, bool newScreen, ProblemList& out) {
    if (IsBlank(e.get(Emp::FirstName)) &&
        !out.add(F::FirstName, "Employee's first name is missing"))
        return false;
    if (IsBlank(e.get(Emp::LastName)) && !out.add(F::LastName, "Employee's last name is missing"))
        return false;
    if (IsBlank(e.get(Emp::Address)) &&
        !out.add(F::Address, "Employee's street address is missing"))
        return false;
    if (IsBlank(e.get(Emp::City)) &&
        !out.add(F::City, newScreen ? "Employee's City, State, and Zip Code are missing"
                                    : "Employee's City name is missing"))
        return false;
    if (!IsStateCode(e.get(Emp::State)) && !out.add(F::State, "Employee's state name is missing"))
        return false;
    const QString zip = e.get(Emp::ZipCode);
    if (!IsValidZip(zip)) {
        const qsizetype length = zip.trimmed().size();
        const char* message = "Employee's Zip Code is invalid";
        if (newScreen && length > 5)
            message = "Employee's Zip+4 is invalid";
        else if (newScreen && length == 0)
            message = "Employee's Zip Code is missing";
        if (!out.add(F::ZipCode, message))
            return false;
    }
    if (e.get(Emp::EmployeeNum) == 0 && !out.add(F::EmployeeNum, "Employee number is missing"))
        return false;
    if (!IsStateCode(e.get(Emp::WorkState)) &&
        !out.add(F::WorkState, "Employee's Work State name is missing"))
        return false;
    if (!IsValidPhone(e.get(Emp::PhoneNumber)) &&
        !out.add(F::PhoneNumber, "Employee's telephone number is invalid"))
        return false;
    const char16_t gender = e.get(Emp::Gender);
    if (gender != u'F' && gender != u'M' && !out.add(F::Gender, "Employee's gender is missing"))
        return false;
    return true;
}

} // namespace

std::vector<TEmployeeProblem> EmployeeProblems(const TEmployeeRec& e, const TEmployeeCheck& check,
                                               bool firstOnly) {
    ProblemList out(firstOnly);
    const bool newScreen = check.screen == TEmployeeScreen::NewEmployee;
    const auto blank = [&e](StrField f) { return IsBlank(e.get(f)); };
    const auto add = [&out](F field, const char* message) { return out.add(field, message); };

    if (!CheckIdentity(e, newScreen, out))
        return out.take();
    const QString ssn = e.get(Emp::SocSecNum);
    if (!IsValidSSN(ssn)) {
        if (!add(F::SocSecNum, "Employee's social security number is invalid"))
            return out.take();
    } else if (check.socSecNumInUse && check.socSecNumInUse(ssn)) {
        if (!add(F::SocSecNum, "There already exists an employee with the same~social security "
                               "number in the database."))
            return out.take();
    }

    if (blank(Emp::Department) && !add(F::Department, "Employee's department name is missing"))
        return out.take();
    if (blank(Emp::Position) && !add(F::Position, "Employee's department position name is missing"))
        return out.take();
    if (!blank(Emp::EmailAddress) && !IsValidEmail(e.get(Emp::EmailAddress)) &&
        !add(F::EmailAddress, "E-mail address is invalid"))
        return out.take();

    if (e.get(Emp::DirDeposit)) {
        if (blank(Emp::BankAcctNum) && !add(F::BankAcctNum, "Bank account number is missing"))
            return out.take();
        if (!IsValidRoutingNumber(e.get(Emp::BankRouting)) &&
            !add(F::BankRouting, "Bank Routing Transit Number is invalid"))
            return out.take();
        if (blank(Emp::EmployeeID) &&
            !add(F::EmployeeID, "Employee identification string is missing"))
            return out.take();
        if (blank(Emp::AccountType) && !add(F::AccountType, "Account type is missing"))
            return out.take();
    }

    for (const DateRule& rule : DateRules) {
        if (newScreen && !rule.onNewEmployeeScreen)
            continue;
        const QString date = e.get(rule.field);
        if (!IsBlankDate(date) && !IsValidDate(date) && !add(rule.id, rule.message))
            return out.take();
    }

    if (!newScreen) {
        const QString from = e.get(Emp::DateSuspend);
        const QString to = e.get(Emp::DateSuspEnds);
        const bool fromValid = IsValidDate(from);
        const bool toValid = IsValidDate(to);
        if (toValid && !fromValid) {
            if (!add(F::DateSuspend,
                     "Date suspension ends has a valid entry~however, date suspended is invalid"))
                return out.take();
        } else if (fromValid && !toValid) {
            if (!add(F::DateSuspEnds,
                     "Date suspended has a valid entry, however~date suspension ends is invalid"))
                return out.take();
        } else if (fromValid && toValid && DayDifference(from, to) < 0) {
            if (!add(F::DateSuspend, "Date suspended is after the date suspension ends."))
                return out.take();
        }
    }

    const int frequency = e.get(Emp::Frequency);
    if (frequency == 0 && !add(F::Frequency, "Employee's payroll frequency is missing"))
        return out.take();
    if (newScreen && frequency != 0 && check.processFrequency != 0 &&
        check.processFrequency != frequency &&
        !add(F::Frequency, "This employee's payroll frequency is not consistent with~the current "
                           "payroll frequency that is being processed."))
        return out.take();
    if (!e.get(Emp::Single) && !e.get(Emp::Married) && !e.get(Emp::HOH) &&
        !add(F::FilingStatus, "You must check one of the Marital Status boxes"))
        return out.take();
    if (e.get(Emp::RegularRate) == 0.0 &&
        !add(F::RegularRate, "Employee's hourly or daily rate is missing"))
        return out.take();
    if (!newScreen && e.get(Emp::OverTimeRate) == 0.0 &&
        !add(F::OverTimeRate, "Employee's hourly or daily over-time rate is missing"))
        return out.take();
    if (e.get(Emp::StdRegTime) == 0.0 &&
        !add(F::StdRegTime, "Employee's standard regular hours/days is missing"))
        return out.take();
    const bool noDescription = blank(Emp::OtherRateDesc);
    if (e.get(Emp::OtherRate) != 0.0 && noDescription &&
        !add(F::OtherRateDesc, "Employee's other rate description is missing"))
        return out.take();
    if (!noDescription && e.get(Emp::OtherRate) == 0.0 &&
        !add(F::OtherRate, "Employee's other rate amount is missing"))
        return out.take();
    return out.take();
}

std::optional<TEmployeeProblem> FirstEmployeeProblem(const TEmployeeRec& employee,
                                                     const TEmployeeCheck& check) {
    std::vector<TEmployeeProblem> problems = EmployeeProblems(employee, check, true);
    if (problems.empty())
        return std::nullopt;
    return problems.front();
}
