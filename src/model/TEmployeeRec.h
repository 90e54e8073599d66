#pragma once

#include "model/TRecord.h"

// One employee: a record of the employee file (.P25).
namespace Emp {
// clang-format off
#include "model/FieldMacros.h"
#include "model/EmployeeFields.inc"
#include "model/FieldMacrosEnd.h"
// clang-format on
} // namespace Emp

const RecordLayout& EmployeeLayout();

class TEmployeeRec : public TRecord {
public:
    static constexpr int Size = 44920;
    TEmployeeRec() : TRecord(EmployeeLayout()) {}
};
