#pragma once

#include "model/TRecord.h"

// One city's withholding table: a record of the shared city file.
namespace Cty {
// clang-format off
#include "model/FieldMacros.h"
#include "model/CityFields.inc"
#include "model/FieldMacrosEnd.h"
// clang-format on
} // namespace Cty

const RecordLayout& CityLayout();

class TCityRec : public TRecord {
public:
    static constexpr int Size = 736;
    TCityRec() : TRecord(CityLayout()) {}
};
