#pragma once

#include <QString>

#include <optional>

class TAppSettings;

// The folder Backup and Restore last used (settings value Backup/Path);
// nothing when it was never set.
std::optional<QString> SavedBackupFolder(const TAppSettings& settings);
void SaveBackupFolder(const TAppSettings& settings, const QString& folder);
