#pragma once

#include "model/TRecord.h"

// The employer's record: the single record of the company file (.C25).
namespace Co {
// clang-format off
#include "model/FieldMacros.h"
#include "model/CompanyFields.inc"
#include "model/FieldMacrosEnd.h"
// clang-format on
} // namespace Co

const RecordLayout& CompanyLayout();

class TCompanyRec : public TRecord {
public:
    static constexpr int Size = 13240;
    TCompanyRec() : TRecord(CompanyLayout()) {}
};
