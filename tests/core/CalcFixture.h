#pragma once

#include "calc/TTaxTables.h"
#include "common/StateTable.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "model/TFederalTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Shared pieces of the calculation tests.

// The shipped 2025 federal table, as the build generates it.
inline const TFederalRec& ShippedFederal() {
    static const TFederalRec table = [] {
        TFederalRec t;
        LoadFederalTable(QStringLiteral(TALLYRA_BIN_DIR "/TALLYRA.FTT"), t);
        return t;
    }();
    return table;
}

// Money to the cent: the amount is the cent value, save for the last bits of
// a double that the true-ups' subtractions leave.
#define EXPECT_CENTS(actual, expected) EXPECT_NEAR((actual), (expected), 1e-9)

inline int StateNumber(const char* code) {
    return StateIndex(QString::fromLatin1(code)) + 1;
}

// A new employee as the data module makes one, paid by the given frequency,
// working in the state, in no city.
inline TEmployeeRec NewEmployee(int frequency = 1, const char* state = "PA") {
    TEmployeeRec e;
    e.set(Emp::Frequency, std::uint8_t(frequency));
    e.set(Emp::WorkState, QString::fromLatin1(state));
    e.set(Emp::WorkStateIndex, StateNumber(state));
    e.set(Emp::CityName, QStringLiteral("NONE"));
    e.set(Emp::CityIndex, 1);
    for (int n = 1; n <= 15; ++n)
        e.set(Emp::UserMaxAmt[n], 999999.99);
    return e;
}

// State and city tables in memory that move like the record sets: a move to a
// number that is no record stays where it was, and every move reads the
// stored record into the current one.
class TMemoryTaxTables : public TTaxTables {
public:
    TMemoryTaxTables() : states(StateCount), cities(1) {
        for (int i = 0; i < StateCount; ++i) {
            states[i].set(St::StateCode, StateCode(i));
            states[i].set(St::StateNumber, i + 1);
        }
        cities[0].set(Cty::CityName, QStringLiteral("NONE"));
        m_state = states[0];
        m_city = cities[0];
    }

    TStateRec& state(const char* code) { return states[StateNumber(code) - 1]; }
    // Appends a city and gives its record number.
    int addCity(const TCityRec& city) {
        cities.push_back(city);
        return int(cities.size());
    }

    const TStateRec& CurrentState() const override { return m_state; }
    const TCityRec& CurrentCity() const override { return m_city; }
    bool MoveToState(int n) override { return move(states, m_stateNumber, m_state, n); }
    bool MoveToCity(int n) override { return move(cities, m_cityNumber, m_city, n); }
    const TStateHistory& StateHistory() const override { return history; }

    int stateNumber() const { return m_stateNumber; }
    int cityNumber() const { return m_cityNumber; }

    std::vector<TStateRec> states;
    std::vector<TCityRec> cities;
    TStateHistory history;

private:
    template <class Rec>
    static bool move(const std::vector<Rec>& recs, int& at, Rec& current, int n) {
        if (n >= 1 && n <= int(recs.size()))
            at = n;
        current = recs[at - 1];
        return at == n;
    }

    int m_stateNumber = 1, m_cityNumber = 1;
    TStateRec m_state;
    TCityRec m_city;
};
