#pragma once

#include "shell/TAppSettings.h"

#include <optional>

// The paid preparer's fields in the order the dialog checks them.
enum class TPreparerField { PrepName, FirmName, Address, City, State, ZipCode, Phone, PTIN, EIN };

// Whether a field is filled in and well formed. ZIP code, phone, PTIN and
// EIN must match their patterns, the other fields must not be blank.
bool PreparerFieldValid(TPreparerField field, const QString& text);

struct TPreparerProblem {
    TPreparerField field;
    QString message;
};

// The first field the dialog's Ok refuses, with its message; nothing when the
// record may be stored. The firm's EIN is not required.
std::optional<TPreparerProblem> FirstPreparerProblem(const TPreparer& p);
