#include "calc/TRecordSetTaxTables.h"

#include "storage/TRecordSet.h"

namespace {

bool MoveTo(TRecordSet& rs, int recordNumber) {
    rs.setCurrentRecord(recordNumber);
    rs.GetRec();
    return rs.Active() && rs.CurrentRecord() == recordNumber;
}

} // namespace

bool TRecordSetTaxTables::MoveToState(int recordNumber) {
    return MoveTo(m_states, recordNumber);
}

bool TRecordSetTaxTables::MoveToCity(int recordNumber) {
    return MoveTo(m_cities, recordNumber);
}
