#include "TaxTableSource.h"

#include "SourceLines.h"
#include "calc/CalcRules.h"
#include "common/DateText.h"
#include "common/Exceptions.h"
#include "common/Rounding.h"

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

// Fields of the history record a source may set by name; the others are the
// version's date, its record and the limit tables.
bool IsRuleField(const FieldDef& def) {
    return def.count == 1 && (def.type == FieldType::F64 || def.type == FieldType::I32) &&
           def.offset >= StV::BaseAmountUpTo.offset;
}

class TSourceReader {
public:
    TSourceReader(const QString& file, const TRecord& blank, bool state)
        : m_lines(file), m_state(state), m_rowsPerTable(blank.layout().find("S_Over")->count) {
        m_versions.push_back({JoinDate(1, 1, CalcTaxYear), blank, TStateVersionRec()});
    }

    std::vector<TTableVersion> Read();

private:
    EConvertError Fail(int line, const QString& what) const { return m_lines.Fail(line, what); }
    double ToNumber(int line, const QString& text) const;
    void StartVersion(int line, const QString& date);
    void FinishBrackets();
    void FinishLimits();
    void SetField(int line, const QString& name, const QString& value);

    TSourceLines m_lines;
    const bool m_state;
    const int m_rowsPerTable;
    std::vector<TTableVersion> m_versions;
    QSet<QString> m_given; // what the current version has set
    // The table being read: "brackets single", "federal-tax-limit married"...
    QString m_kind, m_status;
    int m_tableLine = 0;
    std::vector<Row> m_rows;
};

double TSourceReader::ToNumber(int line, const QString& text) const {
    static const QRegularExpression number(QStringLiteral(R"(^[0-9]+(\.[0-9]+)?$)"));
    if (text == QStringLiteral("max"))
        return OpenTop;
    if (!number.match(text).hasMatch())
        throw Fail(line, QStringLiteral("\"%1\" is not a plain decimal number").arg(text));
    return text.toDouble();
}

void TSourceReader::StartVersion(int line, const QString& date) {
    if (!m_state)
        throw Fail(line, QStringLiteral("dated versions are for state tables only"));
    const DateParts d = SplitDate(date);
    if (date.size() != 10 || d.year == 0)
        throw Fail(line, QStringLiteral("\"%1\" is not a date mm/dd/yyyy").arg(date));
    if (d.year != CalcTaxYear)
        throw Fail(line, QStringLiteral("a version must start in %1").arg(CalcTaxYear));
    const TTableVersion before = m_versions.back();
    if (DayDifference(before.from, date) <= 0)
        throw Fail(line, QStringLiteral("the version must start after %1").arg(before.from));
    m_versions.push_back({date, before.record, before.rules});
    m_given.clear();
}

void TSourceReader::FinishBrackets() {
    if (int(m_rows.size()) > m_rowsPerTable)
        throw Fail(m_tableLine, QStringLiteral("the %1 table has %2 rows; a record holds %3")
                                    .arg(m_status)
                                    .arg(m_rows.size())
                                    .arg(m_rowsPerTable));
    TRecord& record = m_versions.back().record;
    const RecordLayout& layout = record.layout();
    const QString prefix =
        m_status == QStringLiteral("single") ? QStringLiteral("S_") : QStringLiteral("M_");
    const auto field = [&](const char* name) {
        return layout.find((prefix + QLatin1String(name)).toLatin1().constData());
    };
    const FieldDef* over = field("Over");
    const FieldDef* notOver = field("ButNotOver");
    const FieldDef* amount = field("TaxAmount");
    const FieldDef* rate = field("TaxRate");
    // A later version's table replaces the earlier one whole.
    for (int k = 0; k < m_rowsPerTable; ++k)
        for (const FieldDef* f : {over, notOver, amount, rate})
            record.set(F64Field{f->offset + k * 8}, 0.0);
    double tax = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const Row& r = m_rows[i];
        if (r.notOver <= r.over)
            throw Fail(r.line, QStringLiteral("the row ends at or below its start"));
        if (i > 0 && m_rows[i - 1].notOver != r.over)
            throw Fail(r.line, QStringLiteral("the row starts at %1 but the row before ends "
                                              "at %2: the rows must be contiguous")
                                   .arg(r.over, 0, 'f', 2)
                                   .arg(m_rows[i - 1].notOver, 0, 'f', 2));
        if (i > 0)
            tax = RoundValue(tax + (r.over - m_rows[i - 1].over) * m_rows[i - 1].rate / 100, 2);
        if (r.amount)
            tax = *r.amount;
        const int k = int(i);
        record.set(F64Field{over->offset + k * 8}, r.over);
        record.set(F64Field{notOver->offset + k * 8}, r.notOver);
        record.set(F64Field{amount->offset + k * 8}, tax);
        record.set(F64Field{rate->offset + k * 8}, r.rate);
    }
    if (!m_rows.empty() && m_rows.back().notOver != OpenTop)
        throw Fail(m_rows.back().line, QStringLiteral("the last row must end at \"max\""));
}

void TSourceReader::FinishLimits() {
    if (m_rows.empty())
        throw Fail(m_tableLine, QStringLiteral("the limit table has no rows"));
    if (int(m_rows.size()) > StV::LimitRows)
        throw Fail(m_tableLine, QStringLiteral("the limit table has %1 rows; a record holds %2")
                                    .arg(m_rows.size())
                                    .arg(StV::LimitRows));
    const bool married = m_status == QStringLiteral("married");
    const ArrayField<F64Field> from = married ? StV::FedLimitFrom2 : StV::FedLimitFrom1;
    const ArrayField<F64Field> limit = married ? StV::FedLimit2 : StV::FedLimit1;
    TStateVersionRec& rules = m_versions.back().rules;
    for (int k = 1; k <= StV::LimitRows; ++k) {
        rules.set(from[k], 0.0);
        rules.set(limit[k], 0.0);
    }
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const Row& r = m_rows[i];
        if (i == 0 && r.over != 0)
            throw Fail(r.line, QStringLiteral("the first limit row starts at 0"));
        if (i > 0 && r.over <= m_rows[i - 1].over)
            throw Fail(r.line, QStringLiteral("the limit rows must start at rising wages"));
        rules.set(from[int(i) + 1], r.over);
        rules.set(limit[int(i) + 1], r.notOver);
    }
    rules.set(StV::FedLimited, true);
}

void TSourceReader::SetField(int line, const QString& name, const QString& value) {
    TRecord* target = &m_versions.back().record;
    const FieldDef* def = target->layout().find(name.toLatin1().constData());
    if (!def && m_state) {
        def = StateVersionLayout().find(name.toLatin1().constData());
        if (def && !IsRuleField(*def))
            def = nullptr;
        target = &m_versions.back().rules;
    }
    if (!def || def->count != 1 || def->type == FieldType::Str ||
        name.startsWith(QStringLiteral("StateNumber")))
        throw Fail(line, QStringLiteral("%1 is not a field these files set").arg(name));
    if (m_given.contains(name))
        throw Fail(line, QStringLiteral("%1 is given twice").arg(name));
    m_given.insert(name);
    switch (def->type) {
    case FieldType::Bool:
        if (value != QStringLiteral("yes") && value != QStringLiteral("no"))
            throw Fail(line, QStringLiteral("%1 is yes or no").arg(name));
        target->set(BoolField{def->offset}, value == QStringLiteral("yes"));
        break;
    case FieldType::I32:
        target->set(I32Field{def->offset}, std::int32_t(ToNumber(line, value)));
        break;
    case FieldType::F64:
        target->set(F64Field{def->offset}, ToNumber(line, value));
        break;
    default:
        throw Fail(line, QStringLiteral("%1 is not a field these files set").arg(name));
    }
}

std::vector<TTableVersion> TSourceReader::Read() {
    static const QRegularExpression entry(
        QStringLiteral(R"(^([A-Za-z_][A-Za-z0-9_]*)\s*=\s*(\S+)$)"));
    static const QRegularExpression table(
        QStringLiteral(R"(^(brackets|federal-tax-limit) (\S+)$)"));
    QString text;
    while (m_lines.Next(text)) {
        const int line = m_lines.Line();
        text = text.simplified();

        if (!m_kind.isEmpty()) {
            if (text == QStringLiteral("end")) {
                if (m_kind == QStringLiteral("brackets"))
                    FinishBrackets();
                else
                    FinishLimits();
                m_given.insert(m_kind + QLatin1Char(' ') + m_status);
                m_rows.clear();
                m_kind.clear();
                continue;
            }
            const QStringList cells = text.split(QLatin1Char(' '));
            if (m_kind == QStringLiteral("brackets")) {
                if (cells.size() < 3 || cells.size() > 4)
                    throw Fail(line, QStringLiteral("a bracket row is \"over but-not-over rate "
                                                    "[amount]\""));
                Row r{ToNumber(line, cells[0]), ToNumber(line, cells[1]), ToNumber(line, cells[2]),
                      std::nullopt, line};
                if (cells.size() == 4)
                    r.amount = ToNumber(line, cells[3]);
                m_rows.push_back(r);
            } else {
                if (cells.size() != 2)
                    throw Fail(line, QStringLiteral("a limit row is \"from-wages limit\""));
                m_rows.push_back(
                    {ToNumber(line, cells[0]), ToNumber(line, cells[1]), 0, std::nullopt, line});
            }
            continue;
        }
        if (text.startsWith(QStringLiteral("from "))) {
            StartVersion(line, text.mid(5));
            continue;
        }
        const QRegularExpressionMatch t = table.match(text);
        if (t.hasMatch()) {
            m_kind = t.captured(1);
            m_status = t.captured(2);
            if (m_kind == QStringLiteral("brackets")) {
                if (m_status != QStringLiteral("single") && m_status != QStringLiteral("married"))
                    throw Fail(line, QStringLiteral("the bracket tables are \"single\" and "
                                                    "\"married\""));
            } else if (!m_state) {
                throw Fail(line, QStringLiteral("federal tax limits are for state tables only"));
            } else if (m_status != QStringLiteral("single") &&
                       m_status != QStringLiteral("married")) {
                throw Fail(line, QStringLiteral("the limit tables are \"single\" and "
                                                "\"married\""));
            }
            if (m_given.contains(m_kind + QLatin1Char(' ') + m_status))
                throw Fail(line, QStringLiteral("the %1 table is given twice").arg(m_status));
            m_tableLine = line;
            continue;
        }
        const QRegularExpressionMatch m = entry.match(text);
        if (!m.hasMatch())
            throw Fail(line, QStringLiteral("expected \"Field = value\", \"brackets single\" or "
                                            "\"brackets married\""));
        SetField(line, m.captured(1), m.captured(2));
    }
    if (!m_kind.isEmpty())
        throw Fail(m_lines.Line(), QStringLiteral("the %1 table has no \"end\"").arg(m_status));
    return m_versions;
}

} // namespace

std::vector<TTableVersion> ReadTaxTableSource(const QString& file, const TRecord& blank,
                                              bool state) {
    return TSourceReader(file, blank, state).Read();
}
