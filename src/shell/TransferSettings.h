#pragma once

#include <QString>

class TAppSettings;

// Where last year's edition keeps its settings and files, found the way this
// edition finds its own.
struct TLastYearPlaces {
    // Software\Tallyra\2024\, or Software\TallyraTest\2024\ in maintenance mode.
    QString RegistryBase;
    // The documents folder's Tallyra/2024/Data/.
    QString DataFolder;
    // Last year's EFW2 submitter file in last year's program folder (this
    // program folder with its "2025" folder read as "2024"); empty when this
    // program folder has no such folder.
    QString SubmitterFile;
};

TLastYearPlaces LastYearPlaces(const TAppSettings& settings);

// The folder of last year's client files the transfer starts in: the stored
// Transfer/Path, else last year's data folder.
QString TransferStartFolder(const TAppSettings& settings, const TLastYearPlaces& lastYear);
// Keeps a non-blank folder as Transfer/Path.
void SaveTransferFolder(const TAppSettings& settings, const QString& folder);

// Carries last year's backup folder, paid preparer and printer settings and
// the EFW2 submitter file over, once (Transfer/Transferred), and only into
// settings this year has left blank: nothing of this year is overwritten. A
// preparer PTIN that fails its check arrives blank. Returns the message of a
// failed submitter file copy, empty when all went well; the settings are
// kept either way.
QString CopyLastYearSettings(const TAppSettings& settings, const TLastYearPlaces& lastYear);
