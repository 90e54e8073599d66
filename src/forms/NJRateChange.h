#pragma once

// The New Jersey UI/DI rate change adjustment report: after the employer's
// New Jersey unemployment and disability rates change, the difference per
// employee between the quarter's employer liability at the new rates and
// the liability already recorded. Only employees who work in New Jersey are
// listed: the rates are New Jersey's.

#include "forms/FormCommon.h"

#include <QDate>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <vector>

class TCompanyRec;
class TFrmDataModule;
class TPageList;

inline const QString NJRateChangeTitle =
    QStringLiteral("New Jersey State UI/DI Rate Change Utility Report");
inline constexpr int NJRateChangeLinesPerPage = 107;

struct TNJRateChangeLine {
    QString EmployeeName; // with "*" and the date for a terminated employee
    double UIAdjt = 0, DIAdjt = 0;
};

struct TNJRateChange {
    QString CompanyName;
    QDate Today;
    std::vector<TNJRateChangeLine> Lines;
    double UITotal = 0, DITotal = 0;
};

// The refusal while a payroll waits to be posted.
std::optional<QString> NJRateChangeBlocked(const TCompanyRec& co);

// The report at the new employer rates (percent), in file order; the
// current employee stays current.
TNJRateChange BuildNJRateChange(TFrmDataModule& dm, double uiPercent, double diPercent,
                                const QDate& today);

// The page parameters of the template "NJUIDIRA", 107 employees a page, the
// totals on the last.
std::vector<TFormParams> NJRateChangePageParams(const TNJRateChange& r);
void PrintNJRateChange(TPageList& pages, const TNJRateChange& r);

// The report as the command line shows it: "lines" with "EmployeeName",
// "UIAdjt" and "DIAdjt", and "UITotal", "DITotal".
QJsonObject NJRateChangeJson(const TNJRateChange& r);
