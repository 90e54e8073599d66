#pragma once

#include "model/TCityRec.h"
#include "model/TStateHistory.h"
#include "model/TStateRec.h"

// How the calculation reaches the state and city withholding tables: a current
// record of each, which the calculation moves to the employee's own state and
// city. The program's tables are the data module's record sets and working
// records; tests use tables in memory.
class TTaxTables {
public:
    virtual ~TTaxTables() = default;

    virtual const TStateRec& CurrentState() const = 0;
    virtual const TCityRec& CurrentCity() const = 0;

    // Makes record n (from 1) current and reads it into the current record.
    // A number that is no record leaves the current record where it was, read
    // again, and gives false.
    virtual bool MoveToState(int recordNumber) = 0;
    virtual bool MoveToCity(int recordNumber) = 0;

    // The shipped dated versions of the state tables, which decide the table
    // a pay date uses. Without one, the current records apply to every pay
    // date.
    virtual const TStateHistory& StateHistory() const {
        static const TStateHistory none;
        return none;
    }
};
