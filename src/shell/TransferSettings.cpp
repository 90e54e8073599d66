#include "shell/TransferSettings.h"

#include "common/Exceptions.h"
#include "common/FileCopy.h"
#include "common/Identifiers.h"
#include "common/MaintenanceMode.h"
#include "shell/TAppSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString TransferPath = QStringLiteral("Transfer/Path");
const QString TransferDone = QStringLiteral("Transfer/Transferred");

bool Blank(const QSettings& reg, const QString& key) {
    return reg.value(key).toString().trimmed().isEmpty();
}

} // namespace

TLastYearPlaces LastYearPlaces(const TAppSettings& settings) {
    TLastYearPlaces places;
    places.RegistryBase = MaintenanceMode() ? QStringLiteral("Software\\TallyraTest\\2024\\")
                                            : QStringLiteral("Software\\Tallyra\\2024\\");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    places.DataFolder = WithTrailingDelimiter(documents) + QStringLiteral("Tallyra/2024/Data/");

    QStringList parts = QDir::cleanPath(settings.ProgramFolder).split(QLatin1Char('/'));
    const qsizetype year = parts.lastIndexOf(QStringLiteral("2025"));
    if (year >= 0) {
        parts[year] = QStringLiteral("2024");
        places.SubmitterFile = parts.join(QLatin1Char('/')) + QStringLiteral("/Tallyra.W2S");
    }
    return places;
}

QString TransferStartFolder(const TAppSettings& settings, const TLastYearPlaces& lastYear) {
    const QString stored = settings.OpenRegistry()->value(TransferPath).toString();
    return stored.trimmed().isEmpty() ? lastYear.DataFolder : stored;
}

void SaveTransferFolder(const TAppSettings& settings, const QString& folder) {
    if (folder.trimmed().isEmpty())
        return;
    auto reg = settings.OpenRegistry();
    reg->setValue(TransferPath, folder);
    reg->sync();
}

QString CopyLastYearSettings(const TAppSettings& settings, const TLastYearPlaces& lastYear) {
    auto reg = settings.OpenRegistry();
    if (reg->value(TransferDone, false).toBool())
        return {};
    if (!reg->childGroups().contains(QStringLiteral("Transfer")))
        reg->setValue(TransferDone, false);

    const auto last = TAppSettings::OpenRegistryAt(lastYear.RegistryBase);
    if (!Blank(*last, QStringLiteral("Backup/Path")) && Blank(*reg, QStringLiteral("Backup/Path")))
        reg->setValue(QStringLiteral("Backup/Path"), last->value(QStringLiteral("Backup/Path")));

    const auto copyGroup = [&](const QString& group, const QString& filled,
                               const QStringList& names) {
        if (Blank(*last, group + filled) || !Blank(*reg, group + filled))
            return;
        for (const QString& name : names)
            if (last->contains(group + name))
                reg->setValue(group + name, last->value(group + name));
    };
    const bool preparerBlank = Blank(*reg, QStringLiteral("Preparer/PrepName"));
    copyGroup(QStringLiteral("Preparer/"), QStringLiteral("PrepName"),
              {QStringLiteral("PrepName"), QStringLiteral("FirmName"), QStringLiteral("Address"),
               QStringLiteral("City"), QStringLiteral("State"), QStringLiteral("ZipCode"),
               QStringLiteral("Phone"), QStringLiteral("EIN"), QStringLiteral("PTIN"),
               QStringLiteral("SelfEmployed"), QStringLiteral("PrintDate"),
               QStringLiteral("SignForm")});
    if (preparerBlank && reg->contains(QStringLiteral("Preparer/PTIN")) &&
        !IsValidPTIN(reg->value(QStringLiteral("Preparer/PTIN")).toString()))
        reg->setValue(QStringLiteral("Preparer/PTIN"), QString());
    copyGroup(QStringLiteral("Printer/"), QStringLiteral("Name"),
              {QStringLiteral("Name"), QStringLiteral("Paper"), QStringLiteral("Bin"),
               QStringLiteral("Orientation"), QStringLiteral("Duplex"), QStringLiteral("Copies"),
               QStringLiteral("Collate")});
    reg->setValue(TransferDone, true);
    reg->sync();

    // This year's submitter data, once entered, is this year's.
    const QFileInfo mine(settings.SubmitterFile);
    if (!lastYear.SubmitterFile.isEmpty() && QFileInfo(lastYear.SubmitterFile).isFile() &&
        (!mine.exists() || mine.size() == 0)) {
        try {
            CopyFileChecked(lastYear.SubmitterFile, settings.SubmitterFile, false);
        } catch (const EPayrollException& e) {
            return e.message();
        }
    }
    return {};
}
