#include "model/TCityRec.h"

// clang-format off
const RecordLayout& CityLayout() {
    static const RecordLayout layout{"City", TCityRec::Size, {
#define TALLYRA_FIELD_ROWS
#include "model/FieldMacros.h"
#include "model/CityFields.inc"
#include "model/FieldMacrosEnd.h"
#undef TALLYRA_FIELD_ROWS
    }};
    return layout;
}
// clang-format on
