#pragma once

#include "model/TEmployeeRec.h"

#include <QString>

class TCompanyRec;
class TReportCanvas;

// The current-period totals of a whole payroll: every accumulator's current
// slot summed over the employees, and the time entered, with a salaried
// employee's regular time counted as days.
class TPayrollSums {
public:
    void Add(const TEmployeeRec& e);
    double Sum(const AccumField& f) const { return m_totals.get(f.cur()); }
    double Hours() const { return m_hours; }
    double Days() const { return m_days; }
    double Time(const F64Field& f) const { return m_totals.get(f); }

private:
    TEmployeeRec m_totals;
    double m_hours = 0, m_days = 0;
};

// The payroll summary page(s), starting at the top of the canvas's current page.
// The reprints from the pay history caption the count "Total employees processed".
void PrintPayrollSummary(TReportCanvas& c, const TCompanyRec& co, const TPayrollSums& sums,
                         int processed,
                         const QString& countCaption = QStringLiteral("Total Employees Processed"));
