#pragma once

#include <QString>

#include <vector>

class TCompanyRec;
class TEmployeeRec;

// The one page of an employee's "Year-to-Date Payroll Report" as a list of
// things to draw, in inches from the page's top-left corner, so that any
// printer or preview can replay it.
struct TYtdItem {
    enum TKind { Text, Rule };
    enum TAlign { Left, Centre, Right };

    TKind Kind = Text;
    double X = 0; // Text: the anchor of the alignment; Rule: left end
    double Y = 0;
    double X2 = 0; // Rule: right end
    QString Caption;
    TAlign Align = Left;
    double PointSize = 10;
    bool Bold = false;
};

inline const QString YtdReportTitle = QStringLiteral("Year-to-Date Report");

// The report of the employee's year-to-date slot, as of the day before the
// company's PayDateFrom. Lines whose amount is 0 are left out. The totals are
// recomputed on a copy first, so the record passed in is not changed.
std::vector<TYtdItem> YearToDateReport(const TEmployeeRec& employee, const TCompanyRec& company);

// "January 9, 2025"; the empty text when the date is not valid.
QString LongDateText(const QString& date);
