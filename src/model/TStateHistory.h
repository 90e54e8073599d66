#pragma once

#include "model/TStateVersionRec.h"

#include <QDate>
#include <QString>

#include <vector>

// The shipped history of the state withholding tables: every dated version of
// each state's table for the edition year, in the file TALLYRA.STH beside
// TALLYRA.ST. The history is read-only; TALLYRA.ST holds what the State
// screen edits, shipped as each state's last version.
//
// Which table a paycheck uses: the State screen's table applies from the
// effective date of the state's last shipped version on (from the first day
// of the year when the state has one version only); a pay date before that
// uses the shipped version in force on it, and one before the first version
// uses the first. A blank or invalid pay date uses the State screen's table.
// The rules of a version that the record has no fields for (see
// StateVersionFields.inc) always come from the history: with the screen's
// table, those of the last version.
class TStateHistory {
public:
    struct Version {
        QDate from;
        TStateRec table;
        TStateVersionRec rec;
    };

    // The table a pay date of a state uses.
    struct InForce {
        const TStateRec* table = nullptr;
        // The version whose rules apply, or null when the history has none
        // for the state.
        const TStateVersionRec* rules = nullptr;
        // The first pay date the table applies to; invalid when it applies
        // to every pay date.
        QDate from;
        // The next version's first day when the table is a shipped earlier
        // version; invalid otherwise.
        QDate until;
        // True for a shipped earlier version, false for the screen's table.
        bool shipped = false;
    };

    TStateHistory() = default;

    // Reads a history file. A missing file gives an empty history (then the
    // State screen's tables apply to every pay date, with no rules). Throws
    // EInOutError when the file cannot be read or is damaged: not whole
    // records, a record that is not sound, a state number outside the state
    // table, or dates out of order.
    static TStateHistory Load(const QString& file);

    // The history file that belongs to a state table file: TALLYRA.STH in
    // the same folder.
    static QString FileBeside(const QString& stateTableFile);

    // The versions of state number n (1..54), oldest first; empty when none.
    std::vector<const Version*> Versions(int stateNumber) const;

    // The table and rules a pay date ("mm/dd/yyyy") of the state uses, given
    // the state's record as the State screen keeps it.
    InForce TableInForce(const TStateRec& screenTable, const QString& payDate) const;

    // The State screen's note on the dates its table applies to.
    QString ScreenNote(int stateNumber) const;

    const std::vector<Version>& all() const { return m_versions; }
    void add(const TStateVersionRec& rec);

private:
    std::vector<Version> m_versions; // by state number, then date
};

// The history beside a state table file, read once and kept while the file
// stays the same. Throws as TStateHistory::Load.
const TStateHistory& ShippedStateHistory(const QString& stateTableFile);
