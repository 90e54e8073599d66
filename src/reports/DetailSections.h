#pragma once

#include "model/TEmployeeRec.h"
#include "reports/ReportTable.h"

#include <functional>
#include <optional>

class TCompanyRec;
class TReportCanvas;

// The sections of detail lines ("Earnings:", "Deductions:", "Employer tax
// liabilities:", "Other:") that the detailed reports' employee and summary
// pages and the departmental reports print.

enum class TDetailPage {
    Employee,   // labels with the employee's work state, city and other-pay caption
    Summary,    // the detailed reports' company summary
    Department, // as the summary, with "Regular Wages and salaries"
};

struct TDetailSource {
    TDetailPage Page = TDetailPage::Employee;
    const TEmployeeRec* Employee = nullptr; // for the employee page's labels
    // The amount of a line's accumulator on the page (one employee's slot, or
    // a sum over employees).
    std::function<double(const AccumField&)> Amount;
    // The amounts of the hour lines when they do not come from the
    // accumulators (the current-period departmental report), by group.
    std::function<std::optional<double>(const AccumField&)> Hours;
    // The FUTA credit reduction of the year-to-date summary, or 0.
    double CreditReduction = 0;
    // The custom period report spells a few labels its own way.
    bool Custom = false;
};

// Appends the page's rows to a table whose last four columns are Section,
// Field, Line and Amount; `prefix` fills the columns before them. Lines are
// rows of their own only when their amount is not zero; the section totals
// (GrossWages, TotalDeduct, NetPay, TotalLib) are Total rows always.
void AddDetailRows(TReportTable& t, const std::vector<TReportCell>& prefix,
                   const TCompanyRec& company, const TDetailSource& source);

// The columns those rows fill.
void AddDetailColumns(TReportTable& t);

// Prints rows [first, last) of such a table from y at the left margin of the
// sections (x 2), with the page overflow rule; returns the y of the last
// printed line.
double PrintDetailRows(TReportCanvas& c, const TReportTable& t, size_t first, size_t last,
                       double y);
