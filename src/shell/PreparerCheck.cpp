#include "shell/PreparerCheck.h"

#include "common/Identifiers.h"
#include "common/TextRules.h"

bool PreparerFieldValid(TPreparerField field, const QString& text) {
    switch (field) {
    case TPreparerField::ZipCode:
        return IsValidZip(text);
    case TPreparerField::Phone:
        return IsValidPhone(text);
    case TPreparerField::PTIN:
        return IsValidPTIN(text);
    case TPreparerField::EIN:
        return IsValidEIN(text);
    default:
        return !IsBlank(text);
    }
}

std::optional<TPreparerProblem> FirstPreparerProblem(const TPreparer& p) {
    const struct {
        TPreparerField field;
        const QString& text;
        const char* message;
    } checks[] = {
        {TPreparerField::PrepName, p.PrepName, "Preparer's name is missing."},
        {TPreparerField::FirmName, p.FirmName, "Firm's name is missing."},
        {TPreparerField::Address, p.Address, "Address is missing."},
        {TPreparerField::City, p.City, "City name is missing."},
        {TPreparerField::State, p.State, "State name is missing."},
        {TPreparerField::ZipCode, p.ZipCode, "Zip code is missing or invalid."},
        {TPreparerField::Phone, p.Phone, "Telephone number is invalid."},
        {TPreparerField::PTIN, p.PTIN, "PTIN is invalid"},
    };
    for (const auto& c : checks)
        if (!PreparerFieldValid(c.field, c.text))
            return TPreparerProblem{c.field, QString::fromLatin1(c.message)};
    return std::nullopt;
}
