#include "model/TStateVersionRec.h"

#include <cstring>

// clang-format off
const RecordLayout& StateVersionLayout() {
    static const RecordLayout layout{"StateVersion", TStateVersionRec::Size, {
#define TALLYRA_FIELD_ROWS
#include "model/FieldMacros.h"
#include "model/StateVersionFields.inc"
#include "model/FieldMacrosEnd.h"
#undef TALLYRA_FIELD_ROWS
    }};
    return layout;
}
// clang-format on

static_assert(StV::StateTable.width == TStateRec::Size);

TStateRec TStateVersionRec::Table() const {
    TStateRec table;
    table.assign(data() + StV::StateTable.offset);
    return table;
}

void TStateVersionRec::SetTable(const TStateRec& table) {
    std::memcpy(data() + StV::StateTable.offset, table.data(), TStateRec::Size);
}
