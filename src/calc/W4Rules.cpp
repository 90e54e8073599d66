#include "calc/W4Rules.h"

#include "common/Identifiers.h"
#include "common/Rounding.h"
#include "common/StateTable.h"
#include "common/TextRules.h"
#include "model/TEmployeeRec.h"

namespace {

// Dependent amounts are whole dollars far below the 32-bit range; larger
// entries fail the multiple rule instead of overflowing.
bool MultipleOf(double amount, int unit) {
    if (!(amount > -1e9 && amount < 1e9))
        return false;
    return RoundToWhole(amount) % unit == 0;
}

} // namespace

bool W4FieldValid(const TW4Entries& w, TW4Field field) {
    switch (field) {
    case TW4Field::FirstName:
        return !IsBlank(w.FirstName);
    case TW4Field::LastName:
        return !IsBlank(w.LastName);
    case TW4Field::SocSecNum:
        return IsValidSSN(w.SocSecNum);
    case TW4Field::Address:
        return !IsBlank(w.Address);
    case TW4Field::City:
        return !IsBlank(w.City);
    case TW4Field::State:
        return StateIndex(w.State) < StateCount;
    case TW4Field::ZipCode:
        return IsValidZip(w.ZipCode);
    case TW4Field::FilingStatus:
        return w.Single || w.Married || w.HOH;
    case TW4Field::FW4Box3a:
        return !w.FW4Process || MultipleOf(w.FW4Box3a, 2000);
    case TW4Field::FW4Box3b:
        return !w.FW4Process || MultipleOf(w.FW4Box3b, 500);
    }
    return true;
}

std::optional<TW4Problem> FirstW4Problem(const TW4Entries& w) {
    static const std::pair<TW4Field, const char*> rules[] = {
        {TW4Field::FirstName, "Employee's first name is missing"},
        {TW4Field::LastName, "Employee's last name is missing"},
        {TW4Field::SocSecNum, "Employee's social security number is invalid"},
        {TW4Field::Address, "Employee's street address is missing"},
        {TW4Field::City, "Employee's City name is missing"},
        {TW4Field::State, "Employee's state name is missing"},
        {TW4Field::ZipCode, "Employee's Zip Code is invalid"},
        {TW4Field::FilingStatus, "You must check one of the boxes under Step 1(c)"},
        {TW4Field::FW4Box3a, "Qualifying children under age 17 must be a multiple of 2000"},
        {TW4Field::FW4Box3b, "Other dependents must be a multiple of 500"},
    };
    for (const auto& [field, message] : rules)
        if (!W4FieldValid(w, field))
            return TW4Problem{field, QString::fromLatin1(message)};
    return std::nullopt;
}

TW4Entries W4FromEmployee(const TEmployeeRec& e) {
    TW4Entries w;
    w.FirstName = e.get(Emp::FirstName);
    w.MiddleName = e.get(Emp::MiddleName);
    w.LastName = e.get(Emp::LastName);
    w.SocSecNum = e.get(Emp::SocSecNum);
    w.Address = e.get(Emp::Address);
    w.City = e.get(Emp::City);
    w.State = e.get(Emp::State);
    w.ZipCode = e.get(Emp::ZipCode);
    w.Single = e.get(Emp::Single);
    w.Married = e.get(Emp::Married);
    w.HOH = e.get(Emp::HOH);
    w.FW4Process = e.get(Emp::FW4Process);
    w.FW4Box2c = e.get(Emp::FW4Box2c);
    w.FW4Box3a = e.get(Emp::FW4Box3a);
    w.FW4Box3b = e.get(Emp::FW4Box3b);
    w.FW4Box3 = e.get(Emp::FW4Box3);
    w.FW4Box4a = e.get(Emp::FW4Box4a);
    w.FW4Box4b = e.get(Emp::FW4Box4b);
    w.FedAddTax = e.get(Emp::FedAddTax);
    return w;
}

void W4ToEmployee(TW4Entries w, TEmployeeRec& e) {
    w.FW4Box3 = w.FW4Box3a + w.FW4Box3b;
    e.set(Emp::FirstName, w.FirstName.trimmed());
    e.set(Emp::MiddleName, w.MiddleName);
    e.set(Emp::LastName, w.LastName.trimmed());
    e.set(Emp::SocSecNum, w.SocSecNum);
    e.set(Emp::Address, w.Address);
    e.set(Emp::City, w.City);
    e.set(Emp::State, w.State);
    e.set(Emp::ZipCode, w.ZipCode);
    e.set(Emp::Single, w.Single);
    e.set(Emp::Married, w.Married);
    e.set(Emp::HOH, w.HOH);
    e.set(Emp::FW4Process, w.FW4Process);
    e.set(Emp::FW4Box2c, w.FW4Box2c);
    e.set(Emp::FW4Box3a, w.FW4Box3a);
    e.set(Emp::FW4Box3b, w.FW4Box3b);
    e.set(Emp::FW4Box3, w.FW4Box3);
    e.set(Emp::FW4Box4a, w.FW4Box4a);
    e.set(Emp::FW4Box4b, w.FW4Box4b);
    e.set(Emp::FedAddTax, w.FedAddTax);
    if (w.FW4Process && MultipleOf(w.FW4Box3a, 1) && MultipleOf(w.FW4Box3b, 1))
        e.set(Emp::FedWithAllow, RoundToWhole(w.FW4Box3a) / 2000 + RoundToWhole(w.FW4Box3b) / 500);
}
