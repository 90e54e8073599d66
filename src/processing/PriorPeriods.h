#pragma once

#include "model/TEmployeeRec.h"

#include <QString>

#include <array>
#include <vector>

class TCompanyRec;
class TFrmDataModule;

// One line of the pay history grid: the caption (empty for a user-defined
// line, whose caption is the company's) and its accumulator group.
struct THistoryLine {
    const char* Caption;
    AccumField Group;
    int UserItem = 0; // 1..15 for the company's user-defined captions
};

// The four columns of the grid, top to bottom, without their foot lines.
const std::vector<THistoryLine>& EarningsLines();     // 15
const std::vector<THistoryLine>& DeductionLines();    // 19
const std::vector<THistoryLine>& LiabilityLines();    // 10
const std::vector<THistoryLine>& OtherPayrollLines(); // 20

// The caption a line shows for this company; user-defined lines take the
// company's name for the item (which may be blank: the amount is then hidden).
QString LineCaption(const THistoryLine& line, const TCompanyRec& company);
bool LineHidden(const THistoryLine& line, const TCompanyRec& company);

// Sums of the grid's lines over one or more saved periods; the foot lines are
// computed from them, never read from the history.
struct TPeriodSums {
    std::array<double, 15> Earnings{};
    std::array<double, 19> Deductions{};
    std::array<double, 10> Liabilities{};
    std::array<double, 20> Other{};

    void Add(const TEmployeeRec& employee, int slot);
    double GrossPay() const;
    double TotalDeductions() const;
    double NetPay() const { return GrossPay() - TotalDeductions(); }
    double TotalLiabilities() const;
};

// Slot k of every employee in the file, added up; the file returns to the
// record that was current.
TPeriodSums SumAllEmployees(TFrmDataModule& dm, int slot);

// Slots from..to of one employee; nothing when to is below from.
TPeriodSums SumPeriods(const TEmployeeRec& employee, int from, int to);

// The Other window's title for a range of saved periods.
QString PeriodReportName(int from, int to, int count);

// The pay-date list entry of saved period k: "01/10/2025 (1)".
QString PayDateEntry(const TCompanyRec& company, int k);
