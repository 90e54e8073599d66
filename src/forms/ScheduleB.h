#pragma once

#include "forms/FormCommon.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class TCompanyRec;
class TFrmDataModule;

inline const QString ScheduleBTitle = QStringLiteral("Schedule B (Form 941)");

// The quarter's tax liability by day as Schedule B shows it: Day[m][d] is
// day d (1 to 31) of month m (1 to 3 of the quarter), Day[m][32] the month's
// total, as `TaxLiab` keeps them.
struct TScheduleB {
    std::array<std::array<double, 33>, 4> Day{};
    double Quarter = 0;

    double MonthTotal(int m) const { return Day[size_t(m)][32]; }
};

TScheduleB ReadScheduleB(const TCompanyRec& co);
void WriteScheduleB(const TScheduleB& b, TCompanyRec& co);
// The three month totals and the quarter's from the days.
void CalcScheduleB(TScheduleB& b);

// Whether Print is offered: the payroll is posted and somebody was paid this
// quarter; else why not.
std::optional<QString> ScheduleBPrintBlocked(const TCompanyRec& co, TFrmDataModule& dm);
// The refusals of Print, in the order the screen checks: no quarter, and a
// total that differs from line 12 of Form 941 (`line12`).
QStringList ScheduleBProblems(const TScheduleB& b, const TCompanyRec& co, double line12);
// Line 12 of Form 941 as its screen would show it now.
double Form941Line12(TFrmDataModule& dm);

// The parameters of the template "ScheduleB".
TFormParams ScheduleBParams(const TScheduleB& b, const TCompanyRec& co, const TFormPrint& print);
void PrintScheduleB(TPageList& pages, const TScheduleB& b, const TCompanyRec& co,
                    const TFormPrint& print);

// The schedule for the command line's `form schedb`.
std::unique_ptr<TFormReturn> MakeScheduleBReturn(TFrmDataModule& dm);
