#pragma once

#include "model/TStateRec.h"

// One dated version of a state's withholding table: a record of the shipped
// history file TALLYRA.STH.
namespace StV {
// clang-format off
#include "model/FieldMacros.h"
#include "model/StateVersionFields.inc"
#include "model/FieldMacrosEnd.h"
// clang-format on
inline constexpr int LimitRows = 8;
} // namespace StV

const RecordLayout& StateVersionLayout();

class TStateVersionRec : public TRecord {
public:
    static constexpr int Size = 1232;
    TStateVersionRec() : TRecord(StateVersionLayout()) {}

    TStateRec Table() const;
    void SetTable(const TStateRec& table);
};
