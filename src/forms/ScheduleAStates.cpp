#include "forms/ScheduleAStates.h"

#include "common/Rounding.h"

#include <QStringList>

namespace {

const QStringList& Boxes() {
    static const QStringList codes =
        QStringLiteral(
            "AK AL AR AZ CA CO CT DC DE FL GA HI IA ID IL IN KS KY LA MA MD ME MI MN MO MS MT "
            "NC ND NE NH NJ NM NV NY OH OK OR PA RI SC SD TN TX UT VA VT WA WI WV WY PR VI")
            .split(QLatin1Char(' '));
    return codes;
}

struct TReduction {
    const char* code;
    double percent;
};

const TReduction Reductions[] = {
#include "FutaCreditReduction.inc"
};

} // namespace

QString ScheduleAState(int box) {
    return box >= 1 && box <= ScheduleABoxes ? Boxes().at(box - 1) : QString();
}

int ScheduleABox(const QString& code) {
    return int(Boxes().indexOf(code.trimmed().toUpper())) + 1;
}

double CreditReductionRate(int box) {
    const QString code = ScheduleAState(box);
    for (const TReduction& r : Reductions)
        if (code == QLatin1String(r.code))
            return RoundValue(r.percent / 100, 3);
    return 0;
}
