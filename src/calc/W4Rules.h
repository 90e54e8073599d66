#pragma once

#include <QString>

#include <optional>

class TEmployeeRec;

// An employee's Form W-4 as the W-4 screen edits it.
struct TW4Entries {
    QString FirstName, MiddleName, LastName, SocSecNum, Address, City, State, ZipCode;
    bool Single = false, Married = false, HOH = false;
    bool FW4Process = false, FW4Box2c = false;
    double FW4Box3a = 0, FW4Box3b = 0, FW4Box3 = 0, FW4Box4a = 0, FW4Box4b = 0;
    double FedAddTax = 0; // Step 4(c)
};

// The fields with a rule, in the order they are checked.
enum class TW4Field {
    FirstName,
    LastName,
    SocSecNum,
    Address,
    City,
    State,
    ZipCode,
    FilingStatus,
    FW4Box3a,
    FW4Box3b
};

struct TW4Problem {
    TW4Field field;
    QString message;
};

// Whether one field passes its rule (the screen paints the others).
bool W4FieldValid(const TW4Entries& w4, TW4Field field);
// The first rule that fails, with the operator's message, or nothing.
std::optional<TW4Problem> FirstW4Problem(const TW4Entries& w4);

TW4Entries W4FromEmployee(const TEmployeeRec& employee);
// Stores the entries with the Step 3 total recomputed; with the 2020-or-later
// switch on, the allowances become the number of dependents (children at
// 2000, others at 500 each), which the withholding itself does not use.
void W4ToEmployee(TW4Entries w4, TEmployeeRec& employee);
