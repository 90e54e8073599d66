#pragma once

#include "calc/TTaxTables.h"

class TRecordSet;

// The state and city tables as the data module holds them: each a record set
// whose reads land in a working record. The first move of each reads the
// record from the file into the working record, so what the working record
// held before is replaced, not saved. A calculation moves to the same records
// in every pass; later moves to the record already read do not read it again.
// Make one for each calculation. The state history is the one shipped beside
// the state table file, read on construction (which throws as
// ShippedStateHistory when it is damaged).
class TRecordSetTaxTables : public TTaxTables {
public:
    TRecordSetTaxTables(TRecordSet& states, const TStateRec& state, TRecordSet& cities,
                        const TCityRec& city);

    const TStateRec& CurrentState() const override { return m_state; }
    const TCityRec& CurrentCity() const override { return m_city; }
    bool MoveToState(int recordNumber) override;
    bool MoveToCity(int recordNumber) override;
    const TStateHistory& StateHistory() const override { return m_history; }

private:
    TRecordSet& m_states;
    const TStateRec& m_state;
    TRecordSet& m_cities;
    const TCityRec& m_city;
    const TStateHistory& m_history;
    int m_stateRead = 0;
    int m_cityRead = 0;
};
