#include "model/TCompanyRec.h"

// clang-format off
const RecordLayout& CompanyLayout() {
    static const RecordLayout layout{"Company", TCompanyRec::Size, {
#define TALLYRA_FIELD_ROWS
#include "model/FieldMacros.h"
#include "model/CompanyFields.inc"
#include "model/FieldMacrosEnd.h"
#undef TALLYRA_FIELD_ROWS
    }};
    return layout;
}
// clang-format on
