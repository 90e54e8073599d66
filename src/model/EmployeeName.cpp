#include "model/EmployeeName.h"

#include "common/TextRules.h"
#include "model/TEmployeeRec.h"

namespace {

QString FirstNameFirst(const TEmployeeRec& e, const QString& middle) {
    QString name = e.get(Emp::FirstName).trimmed();
    if (!IsBlank(middle))
        name += QLatin1Char(' ') + middle;
    return name + QLatin1Char(' ') + e.get(Emp::LastName).trimmed() + QLatin1Char(' ') +
           e.get(Emp::Suffix);
}

} // namespace

QString FormatEmployeeName(const TEmployeeRec& e, TNameStyle style, bool limit) {
    if (style == TNameStyle::LastNameFirst) {
        QString name = e.get(Emp::LastName).trimmed();
        const QString suffix = e.get(Emp::Suffix);
        if (!IsBlank(suffix))
            name += QLatin1Char(' ') + suffix.trimmed();
        return name + QLatin1Char(' ') + e.get(Emp::FirstName).trimmed() + QLatin1Char(' ') +
               e.get(Emp::MiddleName);
    }
    const QString name = FirstNameFirst(e, e.get(Emp::MiddleName));
    if (limit && name.size() > FullNameLimit)
        return FirstNameFirst(e, e.get(Emp::MiddleInitial));
    return name;
}
