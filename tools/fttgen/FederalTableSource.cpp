#include "FederalTableSource.h"

#include "SourceLines.h"
#include "common/Exceptions.h"
#include "model/TFederalTable.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace {

struct Schedule {
    const char* name;
    ArrayField<F64Field> over;
    ArrayField<F64Field> notOver;
};

const Schedule Schedules[] = {{"single", Fed::SWagesOver, Fed::SWagesNotOver},
                              {"married", Fed::MWagesOver, Fed::MWagesNotOver},
                              {"head-of-household", Fed::HOHWagesOver, Fed::HOHWagesNotOver}};

bool IsDerived(const FieldDef& f) {
    return f.offset == Fed::MaxFICATax.offset || f.offset == Fed::MaxFUTATax.offset;
}

QString CellName(const FieldDef& f, int k) {
    return f.count > 1 ? QStringLiteral("%1[%2]").arg(QLatin1String(f.name)).arg(k)
                       : QLatin1String(f.name);
}

} // namespace

TFederalRec ReadFederalTableSource(const QString& file) {
    TSourceLines lines(file);

    static const QRegularExpression entry(
        QStringLiteral(R"(^([A-Za-z][A-Za-z0-9]*)\s*(?:\[\s*([0-9]+)\s*\])?\s*=\s*(.*)$)"));
    // Plain decimals only: a thousands separator or an exponent in a tax
    // table is far more likely a slip than a value.
    static const QRegularExpression number(QStringLiteral(R"(^[0-9]+(\.[0-9]+)?$)"));

    const RecordLayout& layout = FederalLayout();
    TFederalRec rec;
    // The line that gave each cell, keyed by its byte offset.
    QHash<int, int> given;
    const auto fail = [&](int line, const QString& what) { return lines.Fail(line, what); };

    QString text;
    while (lines.Next(text)) {
        const int line = lines.Line();
        const QRegularExpressionMatch m = entry.match(text);
        if (!m.hasMatch())
            throw fail(line,
                       QStringLiteral("expected \"Field = value\" or \"Field[row] = value\""));
        const QString name = m.captured(1);
        const FieldDef* def = layout.find(name.toLatin1().constData());
        if (!def)
            throw fail(line, QStringLiteral("unknown field %1").arg(name));
        if (IsDerived(*def))
            throw fail(line, QStringLiteral("%1 is computed from its wage base and rate and "
                                            "must not be given")
                                 .arg(name));
        int k = 1;
        if (def->count > 1) {
            if (!m.hasCaptured(2))
                throw fail(line, QStringLiteral("%1 needs a row, %1[%2] to %1[%3]")
                                     .arg(name)
                                     .arg(def->firstIndex)
                                     .arg(def->firstIndex + def->count - 1));
            k = m.captured(2).toInt();
            if (k < def->firstIndex || k >= def->firstIndex + def->count)
                throw fail(line, QStringLiteral("%1 has rows %2 to %3, not %4")
                                     .arg(name)
                                     .arg(def->firstIndex)
                                     .arg(def->firstIndex + def->count - 1)
                                     .arg(m.captured(2)));
        } else if (m.hasCaptured(2)) {
            throw fail(line, QStringLiteral("%1 is a single value and takes no row").arg(name));
        }

        const QString value = m.captured(3).trimmed();
        bool ok = number.match(value).hasMatch();
        const double v = ok ? value.toDouble(&ok) : 0;
        if (!ok || !std::isfinite(v))
            throw fail(line, QStringLiteral("\"%1\" is not a plain decimal number").arg(value));

        const int offset = def->offset + (k - def->firstIndex) * def->stride;
        if (given.contains(offset))
            throw fail(line, QStringLiteral("%1 is given twice, first on line %2")
                                 .arg(CellName(*def, k))
                                 .arg(given.value(offset)));
        given.insert(offset, line);
        rec.set(F64Field{offset}, v);
    }

    const int lastLine = lines.Line();
    for (const FieldDef& def : layout.fields) {
        if (IsDerived(def))
            continue;
        for (int k = def.firstIndex; k < def.firstIndex + def.count; ++k)
            if (!given.contains(def.offset + (k - def.firstIndex) * def.stride))
                throw fail(lastLine, QStringLiteral("%1 is missing").arg(CellName(def, k)));
    }

    for (const Schedule& s : Schedules) {
        for (int k = 1; k <= 7; ++k) {
            const double over = rec.get(s.over[k]);
            const double notOver = rec.get(s.notOver[k]);
            if (notOver <= over)
                throw fail(given.value(s.notOver[k].offset),
                           QStringLiteral("row %1 of the %2 schedule ends at %3, not above its "
                                          "start %4")
                               .arg(k)
                               .arg(QLatin1String(s.name))
                               .arg(notOver, 0, 'f', 2)
                               .arg(over, 0, 'f', 2));
            if (k < 7 && notOver != rec.get(s.over[k + 1]))
                throw fail(given.value(s.notOver[k].offset),
                           QStringLiteral("row %1 of the %2 schedule ends at %3 but row %4 starts "
                                          "at %5: the rows must be contiguous")
                               .arg(k)
                               .arg(QLatin1String(s.name))
                               .arg(notOver, 0, 'f', 2)
                               .arg(k + 1)
                               .arg(rec.get(s.over[k + 1]), 0, 'f', 2));
        }
    }

    UpdateDerivedFederalValues(rec);
    return rec;
}
