#pragma once

#include <QString>

#include <vector>

class TCompanyRec;
class TEmployeeRec;
class TReportCanvas;

// One line of the earnings or the deductions column of a pay stub or an
// earnings statement. Year-to-date figures include the current period, since
// these are printed before posting.
struct TEarningsLine {
    QString Description;
    bool HasRate = false, HasHours = false;
    double Rate = 0, Hours = 0;
    double Current = 0, YearToDate = 0;
    // The line's place stays reserved (the first line of each column) even
    // when it is not printed.
    bool Reserved = false;
    bool Printed() const { return Current != 0 || YearToDate != 0; }
};

enum class TGridRules {
    Stub,      // rates as the pay stub shows them
    Statement, // rates and hours only where the hours are not zero
    Condensed, // as Statement, with the condensed statement's shorter disability label
};

std::vector<TEarningsLine> EarningsLines(const TCompanyRec& co, const TEmployeeRec& e,
                                         TGridRules rules);
std::vector<TEarningsLine> DeductionLines(const TCompanyRec& co, const TEmployeeRec& e,
                                          TGridRules rules);

// Gross pay year-to-date: current plus year-to-date gross wages, with the tips
// of both added when the company does not count tips in gross pay.
double GrossPayYearToDate(const TCompanyRec& co, const TEmployeeRec& e);

// "Married", "HOH" or "Single", the first that applies.
QString FilingStatusText(const TEmployeeRec& e);

// The framed grid of earnings, deductions and totals whose top edge is h.
struct TGridStyle {
    TGridRules Rules = TGridRules::Stub;
    double Pen = 10;           // thousandths of an inch
    double TotalsTop = 2.44;   // below h: the totals box
    double TotalsInset = 0.03; // inner boxes inside the outer one
    double TotalsHeight = 0.375;
    double TotalsDivider = 2.607;
    double TotalsCaption = 2.273; // below the column headings' row
};
void DrawEarningsGrid(TReportCanvas& c, const TCompanyRec& co, const TEmployeeRec& e, double h,
                      const TGridStyle& style);
