#include "model/TFederalRec.h"

// clang-format off
const RecordLayout& FederalLayout() {
    static const RecordLayout layout{"Federal", TFederalRec::Size, {
#define TALLYRA_FIELD_ROWS
#include "model/FieldMacros.h"
#include "model/FederalFields.inc"
#include "model/FieldMacrosEnd.h"
#undef TALLYRA_FIELD_ROWS
    }};
    return layout;
}
// clang-format on
