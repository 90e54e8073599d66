#include "TaxTableSource.h"

#include "common/Exceptions.h"
#include "common/Rounding.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace {

constexpr double OpenTop = 999999999999.0;

struct Row {
    double over, notOver, rate;
    std::optional<double> amount;
    int line;
};

} // namespace

void ReadTaxTableSource(const QString& file, TRecord& record) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EInOutError(QStringLiteral("%1: %2").arg(file, f.errorString()));
    const auto fail = [&](int line, const QString& what) {
        return EConvertError(QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(what));
    };
    static const QRegularExpression entry(
        QStringLiteral(R"(^([A-Za-z_][A-Za-z0-9_]*)\s*=\s*(\S+)$)"));
    static const QRegularExpression number(QStringLiteral(R"(^[0-9]+(\.[0-9]+)?$)"));
    const auto toNumber = [&](int line, const QString& text) {
        if (text == QStringLiteral("max"))
            return OpenTop;
        if (!number.match(text).hasMatch())
            throw fail(line, QStringLiteral("\"%1\" is not a plain decimal number").arg(text));
        return text.toDouble();
    };

    const RecordLayout& layout = record.layout();
    const int rowsPerTable = layout.find("S_Over")->count;
    QSet<QString> given;
    QString table; // the bracket table being read, or empty
    std::vector<Row> rows;
    int tableLine = 0;

    const auto finishTable = [&](int line) {
        if (int(rows.size()) > rowsPerTable)
            throw fail(tableLine, QStringLiteral("the %1 table has %2 rows; a record holds %3")
                                      .arg(table)
                                      .arg(rows.size())
                                      .arg(rowsPerTable));
        const QString prefix =
            table == QStringLiteral("single") ? QStringLiteral("S_") : QStringLiteral("M_");
        const auto field = [&](const char* name) {
            return layout.find((prefix + QLatin1String(name)).toLatin1().constData());
        };
        const FieldDef* over = field("Over");
        const FieldDef* notOver = field("ButNotOver");
        const FieldDef* amount = field("TaxAmount");
        const FieldDef* rate = field("TaxRate");
        double tax = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& r = rows[i];
            if (r.notOver <= r.over)
                throw fail(r.line, QStringLiteral("the row ends at or below its start"));
            if (i > 0 && rows[i - 1].notOver != r.over)
                throw fail(r.line, QStringLiteral("the row starts at %1 but the row before ends "
                                                  "at %2: the rows must be contiguous")
                                       .arg(r.over, 0, 'f', 2)
                                       .arg(rows[i - 1].notOver, 0, 'f', 2));
            if (i > 0)
                tax = RoundValue(tax + (r.over - rows[i - 1].over) * rows[i - 1].rate / 100, 2);
            if (r.amount)
                tax = *r.amount;
            const int k = int(i);
            record.set(F64Field{over->offset + k * 8}, r.over);
            record.set(F64Field{notOver->offset + k * 8}, r.notOver);
            record.set(F64Field{amount->offset + k * 8}, tax);
            record.set(F64Field{rate->offset + k * 8}, r.rate);
        }
        if (!rows.empty() && rows.back().notOver != OpenTop)
            throw fail(rows.back().line, QStringLiteral("the last row must end at \"max\""));
        given.insert(table);
        rows.clear();
        table.clear();
        (void)line;
    };

    int line = 0;
    while (!f.atEnd()) {
        ++line;
        QString text = QString::fromUtf8(f.readLine());
        const qsizetype hash = text.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            text.truncate(hash);
        text = text.simplified();
        if (text.isEmpty())
            continue;

        if (!table.isEmpty()) {
            if (text == QStringLiteral("end")) {
                finishTable(line);
                continue;
            }
            const QStringList cells = text.split(QLatin1Char(' '));
            if (cells.size() < 3 || cells.size() > 4)
                throw fail(line, QStringLiteral("a bracket row is \"over but-not-over rate "
                                                "[amount]\""));
            Row r{toNumber(line, cells[0]), toNumber(line, cells[1]), toNumber(line, cells[2]),
                  std::nullopt, line};
            if (cells.size() == 4)
                r.amount = toNumber(line, cells[3]);
            rows.push_back(r);
            continue;
        }
        if (text.startsWith(QStringLiteral("brackets "))) {
            table = text.mid(9);
            if (table != QStringLiteral("single") && table != QStringLiteral("married"))
                throw fail(line, QStringLiteral("the bracket tables are \"single\" and "
                                                "\"married\""));
            if (given.contains(table))
                throw fail(line, QStringLiteral("the %1 table is given twice").arg(table));
            tableLine = line;
            continue;
        }

        const QRegularExpressionMatch m = entry.match(text);
        if (!m.hasMatch())
            throw fail(line, QStringLiteral("expected \"Field = value\", \"brackets single\" or "
                                            "\"brackets married\""));
        const QString name = m.captured(1);
        const FieldDef* def = layout.find(name.toLatin1().constData());
        if (!def || def->count != 1 || def->type == FieldType::Str ||
            name.startsWith(QStringLiteral("StateNumber")))
            throw fail(line, QStringLiteral("%1 is not a field these files set").arg(name));
        if (given.contains(name))
            throw fail(line, QStringLiteral("%1 is given twice").arg(name));
        given.insert(name);
        const QString value = m.captured(2);
        switch (def->type) {
        case FieldType::Bool:
            if (value != QStringLiteral("yes") && value != QStringLiteral("no"))
                throw fail(line, QStringLiteral("%1 is yes or no").arg(name));
            record.set(BoolField{def->offset}, value == QStringLiteral("yes"));
            break;
        case FieldType::I32:
            record.set(I32Field{def->offset}, std::int32_t(toNumber(line, value)));
            break;
        case FieldType::F64:
            record.set(F64Field{def->offset}, toNumber(line, value));
            break;
        default:
            throw fail(line, QStringLiteral("%1 is not a field these files set").arg(name));
        }
    }
    if (!table.isEmpty())
        throw fail(line, QStringLiteral("the %1 table has no \"end\"").arg(table));
}
