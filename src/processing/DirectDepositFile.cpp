#include "processing/DirectDepositFile.h"

#include "common/DateText.h"
#include "common/Exceptions.h"
#include "common/Rounding.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "storage/TFrmDataModule.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// "mm/dd/yyyy": the day as a plain number.
int PayDay(const QString& payDate) {
    return SplitDate(payDate).day;
}

} // namespace

QString DirectDepositFileName(const QString& employeeFile) {
    const QFileInfo fi(employeeFile);
    return fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".txt");
}

QString DirectDepositLine(const TCompanyRec& co, const TEmployeeRec& e) {
    const double net = e.get(Emp::NetPay.cur());
    if (!e.get(Emp::DirDeposit) || !(net > 0))
        return QString();
    const QString type = e.get(Emp::AccountType) == QLatin1String("Checking")
                             ? QStringLiteral("22")
                             : QStringLiteral("32");
    const QStringList fields = {co.get(Co::AccountID),
                                e.get(Emp::FullName).left(22),
                                e.get(Emp::BankAcctNum),
                                e.get(Emp::BankRouting),
                                e.get(Emp::EmployeeID),
                                QString::number(RoundValue(net, 2), 'f', 2),
                                QString::number(PayDay(co.get(Co::PayDate))),
                                type};
    return fields.join(QLatin1Char(',')) + QStringLiteral(",\r\n");
}

bool WriteDirectDepositFile(TFrmDataModule& dm) {
    const TCompanyRec& co = dm.Company;
    if (!co.get(Co::DirDeposit))
        return false;
    if (!IsValidDate(co.get(Co::PayDate)))
        throw EProcessException(
            QStringLiteral("The direct deposit file was not written:~the pay date \"%1\" is not "
                           "a valid date.")
                .arg(co.get(Co::PayDate)));
    const QString path = DirectDepositFileName(dm.RSEmployee.FileName());

    QString text;
    TRecordSet& rs = dm.RSEmployee;
    rs.RootRec();
    for (int i = 0, n = rs.RecordCount(); i < n; ++i) {
        rs.NextRec();
        text += DirectDepositLine(co, dm.Employee);
    }
    rs.PopRec();

    if (text.isEmpty()) {
        if (QFile::exists(path) && !QFile::remove(path))
            throw EInOutError(QStringLiteral("Cannot remove %1").arg(path));
        return false;
    }
    QSaveFile file(path);
    const QByteArray bytes = text.toLatin1();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EInOutError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    return true;
}
