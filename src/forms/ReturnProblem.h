#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// One consistency check of a return that failed: the message its Print gives
// (with "~" for the line breaks) and the name of the field the screen puts the
// focus on.
struct TReturnProblem {
    QString Message;
    QString Field;
};

// The messages of the failed checks, in their order.
QStringList ProblemMessages(const std::vector<TReturnProblem>& problems);
