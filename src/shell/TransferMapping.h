#pragma once

#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"

#include <cstdint>
#include <span>

// Last year's edition keeps the same kind of files (fixed-length records, no
// header) with records of other sizes and other field positions. These
// routines turn one of last year's records into this year's record: company
// setup, employee master data and the year's recurring settings carry over;
// totals, the current period and the pay history start empty.
namespace LastYear {
inline constexpr int CompanySize = 13248;
inline constexpr int EmployeeSize = 44824;
} // namespace LastYear

// This year's company record built from last year's `LastYear::CompanySize`
// bytes. The file password is not carried over: last year's stored form
// cannot be checked by this edition. Throws ETransferException when a number
// in the record is not finite, which no program writes.
TCompanyRec CompanyFromLastYear(std::span<const std::uint8_t> lastYear);

// Whether last year's company record holds a file password.
bool HasLastYearPassword(std::span<const std::uint8_t> lastYear);

// Whether last year's employee stays behind: terminated (a valid termination
// date) or deceased.
bool LeftBehind(std::span<const std::uint8_t> lastYear);

// This year's employee record built from last year's `LastYear::EmployeeSize`
// bytes, numbered `employeeNum`. Throws as CompanyFromLastYear.
TEmployeeRec EmployeeFromLastYear(std::span<const std::uint8_t> lastYear, int employeeNum);
