#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <vector>

// A payroll report as data: tables of heading columns and rows, from which
// both the printed pages and the CSV and JSON outputs are made, so that a
// spreadsheet gets the very numbers the paper shows.

// One value of a row: a text, or an amount already rounded to its decimals
// (printed with thousands separators, written to CSV and JSON without them).
struct TReportCell {
    QString Text;
    bool IsNumber = false;
    double Value = 0;
    int Decimals = 2;

    static TReportCell Str(const QString& text) { return {text, false, 0, 0}; }
    // Rounds the value with RoundValue to the decimals.
    static TReportCell Number(double value, int decimals = 2);
    // As the report prints it: ",0.00", ",0.000000" or "%d".
    QString Printed() const;
    // Without separators, as CSV and spreadsheets read it: "1234.50".
    QString Plain() const;
};

enum class TRowKind : std::uint8_t {
    Line,  // one line of the report
    Total, // a total the report prints (a column sum, a section total)
};

struct TReportRow {
    TRowKind Kind = TRowKind::Line;
    std::vector<TReportCell> Cells; // one per column of its table

    const TReportCell& operator[](size_t column) const { return Cells.at(column); }
};

struct TReportColumn {
    QString Key;     // the record field name, or a plain name for what is not a field
    QString Heading; // as printed over the column, or the key when the report prints none
};

struct TReportTable {
    QString Name; // "Totals", "Wage Report", or the report name when it has one table
    std::vector<TReportColumn> Columns;
    std::vector<TReportRow> Rows;

    // The column of a key; throws std::out_of_range for a key the table lacks.
    size_t Column(const QString& key) const;
    TReportRow& AddRow(TRowKind kind = TRowKind::Line);
};

struct TReportData {
    QString Name; // the report name, as printed in its title
    QString CompanyLine;
    QString PeriodLine;
    std::vector<TReportTable> Tables;
    // Warnings the report was made with (an unposted payroll), as shown to
    // the operator.
    QStringList Messages;
};

// The tables as CSV (RFC 4180: fields with a comma, quote or line break
// quoted, quotes doubled, CRLF line ends). Each table begins with its header
// row "Kind" + the column keys; tables are separated by one empty line.
// Kind is "line" or "total".
QByteArray ReportCsv(const TReportData& data);

// {"report", "company", "period", "tables": [{"name", "columns": [{"key",
// "heading"}], "rows": [{"Kind": "line"|"total", key: value, ...}]}],
// "messages": [...]}; amounts are JSON numbers.
QJsonObject ReportJson(const TReportData& data);
