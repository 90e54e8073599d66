#pragma once

#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"

#include <QString>

#include <optional>

class TFrmDataModule;

// The rules of the recurring entries screen and of the action setup of one
// user-defined item (1 to 5 earnings, 6 to 10 deductions, 11 to 15 employer
// liabilities).

inline const QString RecurringTitle = QStringLiteral("Recurring Payroll Entries");
inline const QString UserSetupTitle = QStringLiteral("User Defined Field Action Setup");
inline const QString UserSetupCancelQuestion =
    QStringLiteral("Close this window and cancel User Defined Field Action Setup?");

// The company's caption and the employee's recurring amount of item n.
StrField UserItemCaption(int n);
F64Field RecurringUserAmount(int n);

// Which of the three tax boxes an item has.
inline bool HasTaxExemption(int n) {
    return n >= 1 && n <= 10;
}
inline bool HasDeferral(int n) {
    return n >= 6 && n <= 10;
}

// Calculation codes of a user item.
enum TUserAction : int {
    NoAction = 0,
    PctOfRegularWages = 1,
    PctOfGrossWages = 2,
    TimesRegularHours = 3,
    TimesTotalHours = 4,
    PctOfNetPay = 5,
    PctOfFederalWages = 6,
    PctOfMedicareWages = 7,
};

// One item's settings as the action setup dialog edits them.
struct TUserSetup {
    double Multiplier = 0;
    int Action = NoAction; // codes outside 0..7 read as NoAction
    double Maximum = 999999.99;
    bool TaxExempt = false;
    bool TaxDeferred = false;
    bool CafePlan = false;
};

TUserSetup UserSetupOf(const TEmployeeRec& employee, int n);

// Writes the settings of item n; the boxes the item does not have keep the
// flags they had.
void ApplyUserSetup(TEmployeeRec& employee, int n, const TUserSetup& setup);

enum class TUserSetupField { Multiplier, Maximum, Action };
struct TUserSetupError {
    TUserSetupField Field;
    QString Message;
};

// The first refusal of the dialog's Ok; std::nullopt when the settings pass.
std::optional<TUserSetupError> CheckUserSetup(const TUserSetup& setup);

// Saves the working employee, then writes the settings of item n into every
// employee record and saves each, and reads the employee that was current
// again. Nothing is checked.
void ApplyUserSetupToAll(TFrmDataModule& dm, int n, const TUserSetup& setup);

// Group-term life insurance: what is marked while automatic calculation is
// on, and the refusal on leaving the employee.
bool BirthDateInvalid(const QString& dateOfBirth);
bool FaceAmountInvalid(double faceAmount);

enum class TLifeField { DateOfBirth, GTLIFaceAmt };
struct TLifeError {
    TLifeField Field;
    QString Message;
};
std::optional<TLifeError> CheckLifeInsurance(bool autoCalc, const QString& dateOfBirth,
                                             double faceAmount);
