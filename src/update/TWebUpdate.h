#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class TAppSettings;

// Where the web update looks and what it trusts, from the settings key
// "Update": InfoURL (the update information file), SetupURL (the setup
// program) and PublicKey (the maker's release key, Base64; the built-in key
// when blank). The addresses are empty until someone enters them.
struct TWebUpdateConfig {
    QUrl InfoUrl, SetupUrl;
    QString PublicKey;
    // The settings file, named when the addresses are missing.
    QString SettingsFile;
    // A download that sends nothing for this long has failed.
    int TimeoutMs = 30000;
    qint64 MaxInfoBytes = 64 * 1024;
    qint64 MaxSetupBytes = qint64(1) << 30;
    // The folder in which a private folder for the download is made: the
    // user's temporary folder, never the program folder.
    QString DownloadParent;
};

TWebUpdateConfig LoadWebUpdateConfig(const TAppSettings& settings);

// What the check needs from the screen: the connection test and the wait
// window. Empty hooks mean a present connection and no wait window.
struct TWebUpdateHooks {
    std::function<bool()> ConnectionPresent;
    std::function<void(const QString& text)> ShowWait;
    std::function<void()> HideWait;
};

// Whether the operating system reports a connection to the internet; true
// when it cannot tell.
bool InternetConnectionPresent();

// The Web Update command up to the hand-over: asks about a missing
// connection, fetches the update information, compares the versions,
// offers the download, downloads the setup program into a private
// temporary folder and checks it against the maker's signature. Returns the
// path of the checked setup program when the operator chose to install it,
// an empty text when the command ended without one. A failed download or
// check throws EDownloadException with its message, after deleting the
// download.
QString RunWebUpdate(const TWebUpdateConfig& config, const TWebUpdateHooks& hooks);

// The periodic check inside the Pay Period command: fetches the update
// information and says whether a newer version exists, never downloading
// anything. Says nothing when no address is set; every failure is shown as a
// message, never thrown, so the command that runs it goes on.
void RunPeriodicUpdateCheck(const TWebUpdateConfig& config, const TWebUpdateHooks& hooks);

// The name the setup program is saved under.
inline const QString SetupFileName = QStringLiteral("TALLYRA25.EXE");
