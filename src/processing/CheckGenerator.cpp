#include "processing/CheckGenerator.h"

#include "common/Exceptions.h"
#include "common/Identifiers.h"
#include "common/TextRules.h"
#include "model/TCompanyRec.h"

#include <array>

namespace {

// A number the field cannot hold reads as no number at all.
int StartNumber(const QString& text) {
    try {
        return TextToInteger(text);
    } catch (const EConvertError&) {
        return 0;
    }
}

} // namespace

TCheckGenEntry CheckGenFromCompany(const TCompanyRec& co) {
    TCheckGenEntry e;
    e.GenerateChk = co.get(Co::GenerateChk);
    e.BankName = co.get(Co::BankName);
    e.BankAddress1 = co.get(Co::BankAddress1);
    e.BankAddress2 = co.get(Co::BankAddress2);
    e.BankFraction = co.get(Co::BankFraction);
    e.BankRtn = co.get(Co::BankRtn);
    e.AccountNum = co.get(Co::AccountNum);
    const int start = co.get(Co::StartChkNum);
    e.StartChkNum = start == 0 ? QString() : QString::number(start);
    e.PrintStub = co.get(Co::PrintStub);
    e.ChkNumPos = co.get(Co::ChkNumPos) == 2 ? 2 : 1;
    const int position = co.get(Co::CheckPosition);
    e.CheckPosition = position == 1 || position == 2 ? position : 0;
    return e;
}

bool CheckGenFieldInvalid(const TCheckGenEntry& e, TCheckGenField field) {
    switch (field) {
    case TCheckGenField::BankName:
        return IsBlank(e.BankName);
    case TCheckGenField::BankAddress1:
        return IsBlank(e.BankAddress1);
    case TCheckGenField::BankAddress2:
        return IsBlank(e.BankAddress2);
    case TCheckGenField::BankFraction:
        return IsBlank(e.BankFraction);
    case TCheckGenField::BankRtn:
        return !IsValidRoutingNumber(e.BankRtn);
    case TCheckGenField::AccountNum:
        return IsBlank(e.AccountNum);
    case TCheckGenField::StartChkNum:
        return StartNumber(e.StartChkNum) <= 0;
    case TCheckGenField::ChkNumPos:
        return e.ChkNumPos != 1 && e.ChkNumPos != 2;
    case TCheckGenField::CheckPosition:
        return e.CheckPosition < 0 || e.CheckPosition > 2;
    }
    return false;
}

std::optional<TCheckGenError> ValidateCheckGen(const TCheckGenEntry& e) {
    using F = TCheckGenField;
    static const std::array<std::pair<F, const char*>, 9> checks = {{
        {F::BankName, "The Bank's name is missing"},
        {F::BankAddress1, "The Bank's address is missing"},
        {F::BankAddress2, "The Bank's city, state and Zip Code are missing"},
        {F::BankFraction, "The Bank's fraction number is missing"},
        {F::BankRtn, "The Bank's Routing Transit Number is invalid"},
        {F::AccountNum, "The Bank account number is missing"},
        {F::StartChkNum, "The starting check number is invalid"},
        {F::ChkNumPos, "The check number print position has not been checked"},
        {F::CheckPosition, "The check position on page has not been checked"},
    }};
    for (const auto& [field, message] : checks)
        if (CheckGenFieldInvalid(e, field))
            return TCheckGenError{field, QString::fromLatin1(message)};
    return std::nullopt;
}

void ApplyCheckGen(TCompanyRec& co, const TCheckGenEntry& e) {
    co.set(Co::GenerateChk, e.GenerateChk);
    co.set(Co::BankName, e.BankName.left(Co::BankName.maxLen));
    co.set(Co::BankAddress1, e.BankAddress1.left(Co::BankAddress1.maxLen));
    co.set(Co::BankAddress2, e.BankAddress2.left(Co::BankAddress2.maxLen));
    co.set(Co::BankFraction, e.BankFraction.left(Co::BankFraction.maxLen));
    co.set(Co::BankRtn, e.BankRtn.left(Co::BankRtn.maxLen));
    co.set(Co::AccountNum, e.AccountNum.left(Co::AccountNum.maxLen));
    co.set(Co::StartChkNum, StartNumber(e.StartChkNum));
    co.set(Co::PrintStub, e.PrintStub);
    co.set(Co::ChkNumPos, e.ChkNumPos);
    co.set(Co::CheckPosition, std::uint8_t(e.CheckPosition < 0 ? 0 : e.CheckPosition));
}
