#include "calc/TRecordSetTaxTables.h"

#include "storage/TRecordSet.h"

namespace {

bool MoveTo(TRecordSet& rs, int recordNumber, int& read) {
    if (read != recordNumber || rs.CurrentRecord() != recordNumber) {
        rs.setCurrentRecord(recordNumber);
        rs.GetRec();
        read = rs.CurrentRecord() == recordNumber ? recordNumber : 0;
    }
    return rs.Active() && rs.CurrentRecord() == recordNumber;
}

} // namespace

TRecordSetTaxTables::TRecordSetTaxTables(TRecordSet& states, const TStateRec& state,
                                         TRecordSet& cities, const TCityRec& city)
    : m_states(states), m_state(state), m_cities(cities), m_city(city),
      m_history(ShippedStateHistory(states.FileName())) {}

bool TRecordSetTaxTables::MoveToState(int recordNumber) {
    return MoveTo(m_states, recordNumber, m_stateRead);
}

bool TRecordSetTaxTables::MoveToCity(int recordNumber) {
    return MoveTo(m_cities, recordNumber, m_cityRead);
}
