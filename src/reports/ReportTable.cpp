#include "reports/ReportTable.h"

#include "common/MoneyText.h"
#include "common/Rounding.h"

#include <QJsonArray>

#include <stdexcept>

TReportCell TReportCell::Number(double value, int decimals) {
    return {QString(), true, RoundValue(value, decimals), decimals};
}

QString TReportCell::Printed() const {
    return IsNumber ? FormatAmount(Value, Decimals) : Text;
}

QString TReportCell::Plain() const {
    return IsNumber ? BareAmount(Value, Decimals) : Text;
}

size_t TReportTable::Column(const QString& key) const {
    for (size_t i = 0; i < Columns.size(); ++i)
        if (Columns[i].Key == key)
            return i;
    throw std::out_of_range("no report column " + key.toStdString());
}

TReportRow& TReportTable::AddRow(TRowKind kind) {
    TReportRow& row = Rows.emplace_back();
    row.Kind = kind;
    row.Cells.resize(Columns.size());
    return row;
}

namespace {

QString KindWord(TRowKind kind) {
    return kind == TRowKind::Total ? QStringLiteral("total") : QStringLiteral("line");
}

QByteArray CsvField(const QString& text) {
    QByteArray bytes = text.toUtf8();
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\n') ||
        bytes.contains('\r')) {
        bytes.replace("\"", "\"\"");
        bytes = '"' + bytes + '"';
    }
    return bytes;
}

void CsvLine(QByteArray& out, const QStringList& fields) {
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        out += CsvField(fields[i]);
    }
    out += "\r\n";
}

} // namespace

QByteArray ReportCsv(const TReportData& data) {
    QByteArray out;
    for (size_t t = 0; t < data.Tables.size(); ++t) {
        const TReportTable& table = data.Tables[t];
        if (t > 0)
            out += "\r\n";
        QStringList header{QStringLiteral("Kind")};
        for (const TReportColumn& c : table.Columns)
            header << c.Key;
        CsvLine(out, header);
        for (const TReportRow& row : table.Rows) {
            QStringList fields{KindWord(row.Kind)};
            for (const TReportCell& cell : row.Cells)
                fields << cell.Plain();
            CsvLine(out, fields);
        }
    }
    return out;
}

QJsonObject ReportJson(const TReportData& data) {
    QJsonArray tables;
    for (const TReportTable& table : data.Tables) {
        QJsonArray columns, rows;
        for (const TReportColumn& c : table.Columns)
            columns.append(QJsonObject{{QStringLiteral("key"), c.Key},
                                       {QStringLiteral("heading"), c.Heading}});
        for (const TReportRow& row : table.Rows) {
            QJsonObject o{{QStringLiteral("Kind"), KindWord(row.Kind)}};
            for (size_t i = 0; i < table.Columns.size(); ++i) {
                const TReportCell& cell = row.Cells[i];
                o.insert(table.Columns[i].Key,
                         cell.IsNumber ? QJsonValue(cell.Value) : QJsonValue(cell.Text));
            }
            rows.append(o);
        }
        tables.append(QJsonObject{{QStringLiteral("name"), table.Name},
                                  {QStringLiteral("columns"), columns},
                                  {QStringLiteral("rows"), rows}});
    }
    return {{QStringLiteral("report"), data.Name},
            {QStringLiteral("company"), data.CompanyLine},
            {QStringLiteral("period"), data.PeriodLine},
            {QStringLiteral("tables"), tables},
            {QStringLiteral("messages"), QJsonArray::fromStringList(data.Messages)}};
}
