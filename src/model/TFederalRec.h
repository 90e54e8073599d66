#pragma once

#include "model/TRecord.h"

// The federal values of the tax year: withholding schedules, the allowance
// value for older Forms W-4, and the social security, Medicare and FUTA rates
// and wage bases.
namespace Fed {
// clang-format off
#include "model/FieldMacros.h"
#include "model/FederalFields.inc"
#include "model/FieldMacrosEnd.h"
// clang-format on
} // namespace Fed

const RecordLayout& FederalLayout();

class TFederalRec : public TRecord {
public:
    static constexpr int Size = 760;
    TFederalRec() : TRecord(FederalLayout()) {}
};
