#include "shell/BackupFolder.h"

#include "shell/TAppSettings.h"

#include <QSettings>

namespace {

const QString Key = QStringLiteral("Backup/Path");

} // namespace

std::optional<QString> SavedBackupFolder(const TAppSettings& settings) {
    const auto reg = settings.OpenRegistry();
    if (!reg->contains(Key))
        return std::nullopt;
    return reg->value(Key).toString();
}

void SaveBackupFolder(const TAppSettings& settings, const QString& folder) {
    settings.OpenRegistry()->setValue(Key, folder);
}
