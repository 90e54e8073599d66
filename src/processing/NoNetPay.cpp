#include "processing/NoNetPay.h"

#include "common/Rounding.h"
#include "model/EmployeeName.h"
#include "model/TEmployeeRec.h"
#include "processing/PayrollState.h"
#include "storage/TFrmDataModule.h"

bool HasNoNetPay(const TEmployeeRec& e) {
    return IsProcessed(e) && RoundValue(e.get(Emp::NetPay.cur()), 2) <= 0;
}

namespace {

QString NameOf(const TEmployeeRec& e) {
    return FormatEmployeeName(e, TNameStyle::FirstNameFirst, false).trimmed();
}

} // namespace

QStringList NoNetPayEmployees(TFrmDataModule& dm) {
    QStringList names;
    TRecordSet& rs = dm.RSEmployee;
    if (!rs.Active())
        return names;
    const TEmployeeRec& e = dm.Employee;
    rs.RootRec();
    for (int n = rs.RecordCount(); n > 0; --n) {
        rs.NextRec();
        if (HasNoNetPay(e))
            names << NameOf(e);
    }
    rs.PopRec();
    return names;
}

QString NoNetPayWarning(const QStringList& names) {
    if (names.isEmpty())
        return {};
    if (names.size() == 1)
        return QStringLiteral("The net pay of %1 is zero or less,~so the check will print VOID.")
            .arg(names.front());
    return QStringLiteral("The net pay of these employees is zero or less,~so their checks will "
                          "print VOID:~") +
           names.join(QLatin1Char('~'));
}

QString NoNetPayWarning(const TEmployeeRec& e) {
    return HasNoNetPay(e) ? NoNetPayWarning(QStringList{NameOf(e)}) : QString();
}
