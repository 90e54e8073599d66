#pragma once

#include <QString>

#include <optional>

class TCompanyRec;
class TFrmDataModule;

// The company screen's fields that can be missing or invalid, in the order
// the screen checks them when it closes.
enum class TCompanyField {
    Name,
    Address,
    City,
    State,
    ZipCode,
    PhoneNumber,
    FederalID,
    EmailAddress,
    FourCharID,
    ForeignCountry,
    ForeignProvCo,
    ForeignZipCode,
    AccountID,
    DesigneeName,
    DesigneePhone,
    DesigneePIN,
    SignerTitle,
    SignerName,
    StateID
};

// Whether the returns and the direct deposit file have what they need from
// the employer. Unlike the screen's checks it ignores a foreign address, so a
// foreign employer without a state and ZIP code counts as incomplete.
bool CompanyDataComplete(const TCompanyRec& company);

// Whether the field must be highlighted: missing, or filled in but invalid,
// under the check boxes that make it required. The per-state fields are those
// of CurrentState.
bool CompanyFieldInvalid(const TCompanyRec& company, TCompanyField field);

struct TCompanyProblem {
    TCompanyField field;
    QString message;
};

// The first field that keeps the company screen from closing, with the
// message for the operator; nothing when the record may be stored.
std::optional<TCompanyProblem> FirstCompanyProblem(const TCompanyRec& company);

// True when CurrentState has a rate or wage limit above zero but no state
// I.D. number, which blocks moving to another state.
bool StateIDMissing(const TCompanyRec& company);

// The address line stored as CityStateZip and the city line printed on forms,
// both from the address fields of the record.
struct TCompanyAddressLines {
    QString CityStateZip;
    QString CompanyCityLine;
};
TCompanyAddressLines ComposeAddressLines(const TCompanyRec& company);

enum class TStateMove { First, Prior, Next, Last };
// The state number (1..54) that a move from `current` leads to; the ends do
// not wrap.
int StateAfterMove(int current, TStateMove move);

// Gross and net pay of every employee in all four slots after a change of the
// company's IncludeTips, each employee posted; the employee that was current
// is current again afterwards.
void RecomputeEveryEmployee(TFrmDataModule& dm);
