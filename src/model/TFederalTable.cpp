#include "model/TFederalTable.h"

#include "common/Exceptions.h"
#include "common/Rounding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <span>

namespace {

QString Shown(const QString& file) {
    return QDir::toNativeSeparators(file);
}

void WriteRecord(const QString& file, const TFederalRec& table) {
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        throw EInOutError(QStringLiteral("Cannot write %1: %2").arg(Shown(file), f.errorString()));
    const auto* bytes = reinterpret_cast<const char*>(table.data());
    if (f.write(bytes, table.size()) != table.size() || !f.commit())
        throw EInOutError(QStringLiteral("Cannot write %1: %2").arg(Shown(file), f.errorString()));
}

} // namespace

TFederalRec& FederalTable() {
    static TFederalRec table;
    return table;
}

void LoadFederalTable(const QString& file, TFederalRec& out) {
    if (!QFileInfo::exists(file))
        throw EInOutError(QStringLiteral("The federal tax table %1 is missing. Payroll cannot be "
                                         "calculated without it: restore the file from the "
                                         "program's installation.")
                              .arg(Shown(file)));
    QFile f(file);
    if (QFileInfo(file).isDir())
        throw EInOutError(QStringLiteral("Cannot open %1: it is a folder").arg(Shown(file)));
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open %1: %2").arg(Shown(file), f.errorString()));
    const auto refuse = [&](const QString& why) {
        return EInOutError(
            QStringLiteral("The federal tax table %1 is damaged: %2. It was not loaded.")
                .arg(Shown(file), why));
    };
    if (f.size() != TFederalRec::Size)
        throw refuse(QStringLiteral("it is %1 bytes long instead of %2")
                         .arg(f.size())
                         .arg(TFederalRec::Size));
    const QByteArray bytes = f.read(TFederalRec::Size);
    if (bytes.size() != TFederalRec::Size)
        throw EInOutError(QStringLiteral("Cannot read %1: %2").arg(Shown(file), f.errorString()));
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    if (auto damage = FederalLayout().findDamage(std::span(data, bytes.size())))
        throw refuse(*damage);
    out.assign(data);
}

QString FederalTableDefect(const TFederalRec& table) {
    if (table.get(Fed::FICARate) <= 0 || table.get(Fed::MaxFICAWages) <= 0)
        return QStringLiteral("the social security rate and wage base are missing");
    if (table.get(Fed::MedicareRate) <= 0)
        return QStringLiteral("the Medicare rate is missing");
    const struct {
        const char* name;
        ArrayField<F64Field> rates;
    } schedules[] = {{"single", Fed::STaxRate},
                     {"married", Fed::MTaxRate},
                     {"head of household", Fed::HOHTaxRate}};
    for (const auto& s : schedules) {
        bool rated = false;
        for (int row = s.rates.firstIndex; s.rates.contains(row); ++row)
            rated = rated || table.get(s.rates[row]) > 0;
        if (!rated)
            return QStringLiteral("the %1 withholding schedule has no rates")
                .arg(QLatin1String(s.name));
    }
    return {};
}

void SaveFederalTable(const QString& file, const TFederalRec& table) {
    WriteRecord(file, table);
}

void UpdateDerivedFederalValues(TFederalRec& table) {
    table.set(Fed::MaxFICATax,
              RoundValue(table.get(Fed::MaxFICAWages) * table.get(Fed::FICARate) / 100, 2));
    table.set(Fed::MaxFUTATax,
              RoundValue(table.get(Fed::MaxFUTAWages) * table.get(Fed::FUTARate) / 100, 2));
}
