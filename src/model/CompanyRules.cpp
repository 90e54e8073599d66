#include "model/CompanyRules.h"

#include "common/Identifiers.h"
#include "common/Messages.h"
#include "common/StateTable.h"
#include "common/TextRules.h"
#include "model/EmployeeTotals.h"
#include "model/TCompanyRec.h"
#include "storage/TFrmDataModule.h"

#include <algorithm>

namespace {

bool Blank(const TCompanyRec& c, StrField f) {
    return IsBlank(c.get(f));
}

// CurrentState as an index of the per-state arrays; a damaged value reads as
// the first state rather than outside the arrays.
int CurrentStateNumber(const TCompanyRec& c) {
    const int state = c.get(Co::CurrentState);
    return Co::StateID.contains(state) ? state : 1;
}

bool RateWithoutStateID(const TCompanyRec& c) {
    const int s = CurrentStateNumber(c);
    return Blank(c, Co::StateID[s]) &&
           (c.get(Co::UnempTaxRate[s]) > 0 || c.get(Co::DisbTaxRate[s]) > 0);
}

bool WageLimitWithoutStateID(const TCompanyRec& c) {
    const int s = CurrentStateNumber(c);
    return Blank(c, Co::StateID[s]) &&
           (c.get(Co::UnempMaxWage[s]) > 0 || c.get(Co::DisbMaxWage[s]) > 0);
}

bool PinTooShort(const TCompanyRec& c) {
    return c.get(Co::DesigneePIN).trimmed().size() < 5;
}

} // namespace

bool CompanyDataComplete(const TCompanyRec& c) {
    const int s = CurrentStateNumber(c);
    int problems = 0;
    const auto count = [&problems](bool problem) { problems += problem ? 1 : 0; };
    count(Blank(c, Co::Name));
    count(Blank(c, Co::Address));
    count(Blank(c, Co::City));
    count(Blank(c, Co::State));
    count(!IsValidZip(c.get(Co::ZipCode)));
    count(!IsValidPhone(c.get(Co::PhoneNumber)));
    count(!IsValidEIN(c.get(Co::FederalID)));
    count(Blank(c, Co::FourCharID));
    count(c.get(Co::DirDeposit) && Blank(c, Co::AccountID));
    if (c.get(Co::Designee)) {
        count(Blank(c, Co::DesigneeName));
        count(!IsValidPhone(c.get(Co::DesigneePhone)));
        count(PinTooShort(c));
    }
    count(Blank(c, Co::StateID[s]) &&
          (c.get(Co::UnempTaxRate[s]) > 0 || c.get(Co::DisbTaxRate[s]) > 0));
    return problems == 0;
}

bool CompanyFieldInvalid(const TCompanyRec& c, TCompanyField field) {
    using F = TCompanyField;
    const bool foreign = c.get(Co::ForeignAdr);
    switch (field) {
    case F::Name:
        return Blank(c, Co::Name);
    case F::Address:
        return Blank(c, Co::Address);
    case F::City:
        return Blank(c, Co::City);
    case F::State:
        return !foreign && Blank(c, Co::State);
    case F::ZipCode:
        return !foreign && !IsValidZip(c.get(Co::ZipCode));
    case F::PhoneNumber:
        return !IsValidPhone(c.get(Co::PhoneNumber));
    case F::FederalID:
        return !IsValidEIN(c.get(Co::FederalID));
    case F::EmailAddress:
        return !Blank(c, Co::EmailAddress) && !IsValidEmail(c.get(Co::EmailAddress));
    case F::FourCharID:
        return Blank(c, Co::FourCharID);
    case F::ForeignCountry:
        return foreign && Blank(c, Co::ForeignCountry);
    case F::ForeignProvCo:
        return foreign && Blank(c, Co::ForeignProvCo);
    case F::ForeignZipCode:
        return foreign && Blank(c, Co::ForeignZipCode);
    case F::AccountID:
        return c.get(Co::DirDeposit) && Blank(c, Co::AccountID);
    case F::DesigneeName:
        return c.get(Co::Designee) && Blank(c, Co::DesigneeName);
    case F::DesigneePhone:
        return c.get(Co::Designee) && !IsValidPhone(c.get(Co::DesigneePhone));
    case F::DesigneePIN:
        return c.get(Co::Designee) && PinTooShort(c);
    case F::SignerTitle:
        return !Blank(c, Co::SignerName) && Blank(c, Co::SignerTitle);
    case F::SignerName:
        return c.get(Co::SignForm) && Blank(c, Co::SignerName);
    case F::StateID:
        return StateIDMissing(c);
    }
    return false;
}

std::optional<TCompanyProblem> FirstCompanyProblem(const TCompanyRec& c) {
    using F = TCompanyField;
    struct Check {
        F field;
        const char* message;
    };
    // The state I.D. is checked twice, for the rates and then for the wage
    // limits, with the same message.
    static const Check checks[] = {
        {F::Name, "Company name is missing"},
        {F::Address, "Address is missing"},
        {F::City, "City name is missing"},
        {F::State, "State name is missing"},
        {F::ZipCode, "Zip code is invalid"},
        {F::PhoneNumber, "Telephone number is invalid"},
        {F::FederalID, "Federal I.D. number is invalid"},
        {F::EmailAddress, "E-mail address is invalid"},
        {F::FourCharID, "Four character I.D. is missing~Press F1 for help on this field"},
        {F::ForeignCountry, "Foreign Country code is missing"},
        {F::ForeignProvCo, "Foreign county/province name is missing"},
        {F::ForeignZipCode, "Foreign postal code is missing"},
        {F::AccountID, "Company Account I.D. is missing"},
        {F::DesigneeName, "Designee name is missing"},
        {F::DesigneePhone, "Designee phone number is invalid"},
        {F::DesigneePIN, "Designee PIN is invalid"},
        {F::SignerTitle, "Signer title is missing"},
        {F::SignerName, "Signer name is missing."},
    };
    for (const Check& check : checks)
        if (CompanyFieldInvalid(c, check.field))
            return TCompanyProblem{check.field, QString::fromLatin1(check.message)};
    if (RateWithoutStateID(c) || WageLimitWithoutStateID(c))
        return TCompanyProblem{F::StateID, QStringLiteral("State I.D. number is missing")};
    return std::nullopt;
}

bool StateIDMissing(const TCompanyRec& c) {
    return RateWithoutStateID(c) || WageLimitWithoutStateID(c);
}

TCompanyAddressLines ComposeAddressLines(const TCompanyRec& c) {
    const QChar blank(QLatin1Char(' '));
    const int width = Co::CityStateZip.maxLen;
    TCompanyAddressLines lines;
    if (c.get(Co::ForeignAdr)) {
        const QString foreign = c.get(Co::ForeignCountry) + blank + c.get(Co::ForeignProvCo) +
                                blank + c.get(Co::ForeignZipCode);
        lines.CityStateZip = foreign.left(width);
        lines.CompanyCityLine = c.get(Co::City) + blank + foreign;
    } else {
        lines.CompanyCityLine =
            c.get(Co::City) + blank + c.get(Co::State) + blank + c.get(Co::ZipCode);
        lines.CityStateZip = lines.CompanyCityLine.left(width);
    }
    return lines;
}

int StateAfterMove(int current, TStateMove move) {
    current = std::clamp(current, 1, StateCount);
    switch (move) {
    case TStateMove::First:
        return 1;
    case TStateMove::Prior:
        return std::max(current - 1, 1);
    case TStateMove::Next:
        return std::min(current + 1, StateCount);
    case TStateMove::Last:
        return StateCount;
    }
    return current;
}

void RecomputeEveryEmployee(TFrmDataModule& dm) {
    TRecordSet& rs = dm.RSEmployee;
    if (!rs.Active())
        return;
    // The walk reads over the working record: keep what it holds first.
    rs.PostRec();
    dm.EmployeeCount = rs.RecordCount();
    BusyCursor busy;
    try {
        rs.RootRec();
        for (int n = 0; n < dm.EmployeeCount; ++n) {
            rs.NextRec();
            RecomputeTotals(dm.Employee, dm.Company, Cur);
            rs.PostRec();
        }
        rs.PopRec();
    } catch (...) {
        rs.PopRec();
        throw;
    }
}
