#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

// The paid preparer's data, kept only in the settings key "Preparer" and
// printed on the returns.
struct TPreparer {
    QString PrepName, FirmName, Address, City, State, ZipCode, Phone, EIN, PTIN;
    bool SelfEmployed = false;
    bool PrintDate = false;
    bool SignForm = false;
};

// Program-wide settings: the folders, the registry stand-in (QSettings: the
// registry on Windows, an INI file in the user's configuration folder
// elsewhere), the recent-files list, the shared file names and the flags the
// data module and the main window share. One instance lives for the run.
class TAppSettings {
public:
    static constexpr int RecentCount = 10;
    static inline const QString DefaultStyle = QStringLiteral("Cyan Dusk");
    static inline const QString FederalPaymentSite = QStringLiteral("https://www.eftps.gov/");

    // Folders and file names. ProgramFolder and DataFolder end in "/".
    QString ProgramFolder, DataFolder, BackupFolder, QuarterlyDataFolder;
    QString FederalTableFile, StateTableFile, CityTableFile, TemplateFileName, SubmitterFile,
        FormsProjectFile;
    // Software\Tallyra\2025\ normally, Software\TallyraTest\2025\ in maintenance mode.
    QString RegistryBase;

    QString FederalPaymentURL, StatePaymentURL;
    int ScalingPct = 100;
    QString StyleName = DefaultStyle;
    bool SplashDisplay = true;
    QStringList RecentFiles = QStringList(RecentCount, QString());
    TPreparer Preparer;

    QString ClientFileName;
    bool ClientFileOpen = false;
    QString ReopenFileName;
    bool SuppressPassword = false;
    bool PrintFormCopy = true;
    // Set by the Backup command once it has copied the client file without a
    // failure; the post dialog moves on to Post by it.
    bool BackupDone = false;

    // Program folder, data folders (created when missing, failures ignored:
    // later file operations report their own errors) and the file names built
    // from them. The program folder is given so that tests can use their own.
    void InitFolders(const QString& programFolder);

    // Reads the settings at start, creating missing keys with their defaults.
    void Load();
    // Writes what the program keeps between runs: recent files, payment
    // addresses, scaling and style.
    void Save() const;
    void LoadPreparer();
    void SavePreparer() const;

    // Puts a path at the top of the recent-files list, removing other entries
    // equal to it without regard to case; the list keeps exactly ten entries.
    void AddRecentFile(const QString& path);

    // The settings store rooted at RegistryBase.
    std::unique_ptr<QSettings> OpenRegistry() const;
    // The settings store of another key base, such as last year's edition's.
    static std::unique_ptr<QSettings> OpenRegistryAt(const QString& base);
};

TAppSettings& Settings();

// The file named on the command line: the arguments joined by single blanks
// (a path with a blank arrives in pieces), trailing blanks trimmed; returned
// only when its extension is exactly ".P25" and the file exists.
QString CommandLineClientFile(const QStringList& args);
