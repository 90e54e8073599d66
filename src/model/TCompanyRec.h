#pragma once

#include "model/TRecord.h"

// The employer's record: the single record of the company file (.C25).
namespace Co {
// clang-format off
#include "model/FieldMacros.h"
#include "model/CompanyFields.inc"
#include "model/FieldMacrosEnd.h"
// clang-format on

// The quarter's Schedule B table inside TaxLiab: month m (1..3 of the
// quarter) holds the liability of day d at entry 32(m - 1) + d and the month's
// total after its day 31; the quarter's total is the last entry.
constexpr F64Field TaxLibDay(int month, int day) { return TaxLiab[32 * (month - 1) + day]; }
constexpr F64Field TaxLibMonth(int month) { return TaxLiab[32 * month]; }
inline constexpr F64Field TaxLibMonth1 = TaxLibMonth(1);
inline constexpr F64Field TaxLibMonth2 = TaxLibMonth(2);
inline constexpr F64Field TaxLibMonth3 = TaxLibMonth(3);
inline constexpr F64Field TaxLibQtr = TaxLiab[97];
} // namespace Co

const RecordLayout& CompanyLayout();

class TCompanyRec : public TRecord {
public:
    static constexpr int Size = 13240;
    TCompanyRec() : TRecord(CompanyLayout()) {}
};
