#include "model/TStateRec.h"

// clang-format off
const RecordLayout& StateLayout() {
    static const RecordLayout layout{"State", TStateRec::Size, {
#define TALLYRA_FIELD_ROWS
#include "model/FieldMacros.h"
#include "model/StateFields.inc"
#include "model/FieldMacrosEnd.h"
#undef TALLYRA_FIELD_ROWS
    }};
    return layout;
}
// clang-format on
