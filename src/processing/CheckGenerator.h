#pragma once

#include <QString>

#include <optional>

class TCompanyRec;

// What the "Payroll Check Generator Setup" screen edits: the generated-check
// switch, the bank data, where the check and its number print, the first
// check number and the stub option.

inline const QString CheckGenTitle = QStringLiteral("Payroll Check Generator Setup");

struct TCheckGenEntry {
    bool GenerateChk = false;
    QString BankName, BankAddress1, BankAddress2, BankFraction, BankRtn, AccountNum;
    QString StartChkNum; // as typed; read with TextToInteger
    bool PrintStub = false;
    int ChkNumPos = 0;      // 1 before the routing number, 2 after the account; 0 none chosen
    int CheckPosition = -1; // 0 top, 1 middle, 2 bottom; -1 none chosen
};

// The entry as the screen shows it on opening: an unknown check position reads
// as the top, an unknown number position as before the routing number.
TCheckGenEntry CheckGenFromCompany(const TCompanyRec& company);

enum class TCheckGenField {
    BankName,
    BankAddress1,
    BankAddress2,
    BankFraction,
    BankRtn,
    AccountNum,
    StartChkNum,
    ChkNumPos,
    CheckPosition
};

struct TCheckGenError {
    TCheckGenField Field;
    QString Message;
};

// Whether the field would be refused by Process, for the marking while the
// generator is switched on.
bool CheckGenFieldInvalid(const TCheckGenEntry& entry, TCheckGenField field);

// The first refusal of Process, in the screen's order.
std::optional<TCheckGenError> ValidateCheckGen(const TCheckGenEntry& entry);

// Takes the entry into the company record without any check.
void ApplyCheckGen(TCompanyRec& company, const TCheckGenEntry& entry);
