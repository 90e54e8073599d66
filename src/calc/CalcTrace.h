#pragma once

#include <QString>

#include <vector>

// The steps behind a withholding, in the order of the worksheet, for
// answering "why is my tax this much?". The calculation records them only
// while a trace is active; each tax step starts its section afresh, so after
// the repeated passes of a calculation the trace holds the last one.
struct TCalcTraceLine {
    QString label;
    double value;
    QString note; // e.g. the schedule row used; may be empty
};

struct TCalcTrace {
    std::vector<TCalcTraceLine> federal;
    std::vector<TCalcTraceLine> state;
    // The state table the paycheck used: the State screen's or a shipped
    // earlier version, and the pay dates it applies to.
    QString stateTable;
};

// The trace being collected, or null (always, outside an explanation).
TCalcTrace*& ActiveCalcTrace();

// Adds a line to a section of the active trace, if there is one.
inline void TraceStep(std::vector<TCalcTraceLine> TCalcTrace::*section, const char* label,
                      double value, const QString& note = QString()) {
    if (TCalcTrace* t = ActiveCalcTrace())
        (t->*section).push_back({QString::fromLatin1(label), value, note});
}

inline void TraceStart(std::vector<TCalcTraceLine> TCalcTrace::*section) {
    if (TCalcTrace* t = ActiveCalcTrace())
        (t->*section).clear();
}
