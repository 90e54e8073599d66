#include "model/TEmployeeRec.h"

// clang-format off
const RecordLayout& EmployeeLayout() {
    static const RecordLayout layout{"Employee", TEmployeeRec::Size, {
#define TALLYRA_FIELD_ROWS
#include "model/FieldMacros.h"
#include "model/EmployeeFields.inc"
#include "model/FieldMacrosEnd.h"
#undef TALLYRA_FIELD_ROWS
    }};
    return layout;
}
// clang-format on
