#pragma once

#include "model/TRecord.h"

// One state's withholding table: a record of the shared state file.
namespace St {
// clang-format off
#include "model/FieldMacros.h"
#include "model/StateFields.inc"
#include "model/FieldMacrosEnd.h"
// clang-format on
} // namespace St

const RecordLayout& StateLayout();

class TStateRec : public TRecord {
public:
    static constexpr int Size = 920;
    TStateRec() : TRecord(StateLayout()) {}
};
