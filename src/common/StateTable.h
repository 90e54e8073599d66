#pragma once

#include <QString>
#include <QStringList>

// The 54 state codes in their fixed order. A code's position is its state
// index, which addresses per-state data everywhere; record fields hold the
// index plus 1.
inline constexpr int StateCount = 54;

// The codes in index order.
const QStringList& StateCodes();

// The code at the index, or the empty text outside 0 to 53.
QString StateCode(int index);

// The index of the code, ignoring letter case; StateCount when it is not a code.
int StateIndex(const QString& code);

// The name of the state, ignoring letter case; the empty text when the code is
// not in the table.
QString StateName(const QString& code);
