#include "update/TWebUpdate.h"

#include "common/Exceptions.h"
#include "common/Messages.h"
#include "shell/TAppSettings.h"
#include "update/ReleaseCheck.h"
#include "update/UpdateInfo.h"
#include "update/WebAddress.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QTemporaryDir>

namespace {

const QString Unreachable = QStringLiteral("Unable to contact server.");
const QString DownloadFailed = QStringLiteral("Unable to download update.");

// Shows the wait window for as long as it lives, also when something throws.
class TWait {
public:
    TWait(const TWebUpdateHooks& hooks, const QString& text) : m_hooks(hooks) {
        if (m_hooks.ShowWait)
            m_hooks.ShowWait(text);
    }
    ~TWait() {
        if (m_hooks.HideWait)
            m_hooks.HideWait();
    }
    TWait(const TWait&) = delete;
    TWait& operator=(const TWait&) = delete;

private:
    const TWebUpdateHooks& m_hooks;
    BusyCursor m_busy;
};

// Fetches an address into `sink` or memory; throws EDownloadException with
// `failure` when the server does not answer, answers with anything but
// success, sends more than `maxBytes` or the sink cannot take it.
QByteArray Fetch(const QUrl& url, int timeoutMs, qint64 maxBytes, const QString& failure,
                 QIODevice* sink = nullptr) {
    if (!IsUpdateAddress(url))
        throw EDownloadException(failure);
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply* reply = manager.get(request);
    QByteArray body;
    qint64 received = 0;
    bool refused = false;
    QObject::connect(reply, &QNetworkReply::redirected, reply, [&](const QUrl& to) {
        // A redirect may not lead away from a secure address.
        if (IsUpdateAddress(to))
            Q_EMIT reply->redirectAllowed();
        else {
            refused = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        if (received > maxBytes || (sink && sink->write(chunk) != chunk.size())) {
            refused = true;
            reply->abort();
            return;
        }
        if (!sink)
            body += chunk;
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = !refused && reply->error() == QNetworkReply::NoError && status == 200;
    reply->deleteLater();
    if (!ok)
        throw EDownloadException(failure);
    return body;
}

TUpdateInfo FetchUpdateInfo(const TWebUpdateConfig& config, const TWebUpdateHooks& hooks) {
    TWait wait(hooks, QStringLiteral("Checking for Update... Please Wait"));
    return ParseUpdateInfo(
        Fetch(config.InfoUrl, config.TimeoutMs, config.MaxInfoBytes, Unreachable));
}

bool AddressesSet(const TWebUpdateConfig& config) {
    return !config.InfoUrl.isEmpty() && !config.SetupUrl.isEmpty();
}

// Asks about a missing connection; true when the command goes on.
bool ConnectionAccepted(const TWebUpdateHooks& hooks) {
    const bool present = hooks.ConnectionPresent ? hooks.ConnectionPresent() : true;
    return present ||
           ShowMessageBox(
               QStringLiteral("An internet connection was not detected. Proceed anyway?"),
               QString(),
               {MsgButtons::OkCancel, MsgIcon::Question, MsgResult::Cancel}) == MsgResult::Ok;
}

} // namespace

TWebUpdateConfig LoadWebUpdateConfig(const TAppSettings& settings) {
    TWebUpdateConfig config;
    const auto reg = settings.OpenRegistry();
    const auto address = [&](const char* key) {
        const QString text = reg->value(QStringLiteral("Update/") + QLatin1String(key)).toString();
        return text.trimmed().isEmpty() ? QUrl() : QUrl(text.trimmed(), QUrl::StrictMode);
    };
    config.InfoUrl = address("InfoURL");
    config.SetupUrl = address("SetupURL");
    config.PublicKey = reg->value(QStringLiteral("Update/PublicKey")).toString().trimmed();
    if (config.PublicKey.isEmpty())
        config.PublicKey = QString::fromLatin1(BuiltInReleaseKey);
    config.SettingsFile = reg->fileName();
    config.DownloadParent = QDir::tempPath();
    return config;
}

bool InternetConnectionPresent() {
    if (!QNetworkInformation::instance() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return true;
    const auto reach = QNetworkInformation::instance()->reachability();
    return reach != QNetworkInformation::Reachability::Disconnected &&
           reach != QNetworkInformation::Reachability::Local;
}

QString RunWebUpdate(const TWebUpdateConfig& config, const TWebUpdateHooks& hooks) {
    if (!AddressesSet(config)) {
        ShowMessageBox(QStringLiteral("No web update address is set.~Enter the address of the "
                                      "update information file as InfoURL and the address of "
                                      "the setup program as SetupURL in the section [Update] "
                                      "of~%1")
                           .arg(QDir::toNativeSeparators(config.SettingsFile)),
                       QString(), MsgStyle::information());
        return {};
    }
    for (const QUrl& url : {config.InfoUrl, config.SetupUrl})
        if (!IsUpdateAddress(url))
            throw EDownloadException(
                QStringLiteral("The web update address %1 is not a secure (https) address.")
                    .arg(url.toString()));
    if (!ConnectionAccepted(hooks))
        return {};

    const TUpdateInfo info = FetchUpdateInfo(config, hooks);
    if (!IsNewerVersion(info.Version, CurrentVersion)) {
        ShowMessageBox(QStringLiteral("Your current version is up-to-date."), QString(),
                       MsgStyle::information());
        return {};
    }
    if (ShowMessageBox(
            QStringLiteral("There is an update available.~Would you like to download and install "
                           "it?"),
            QString(), {MsgButtons::OkCancel, MsgIcon::Question, MsgResult::Ok}) != MsgResult::Ok)
        return {};

    // A private folder of this user's: nobody else can swap the file between
    // the check and the start.
    QTemporaryDir folder(
        QDir(config.DownloadParent).filePath(QStringLiteral("tallyra-update-XXXXXX")));
    if (!folder.isValid())
        throw EDownloadException(DownloadFailed);
    const QString setup = folder.filePath(SetupFileName);
    {
        TWait wait(hooks, QStringLiteral("Downloading Update... Please Wait"));
        QFile file(setup);
        if (!file.open(QIODevice::WriteOnly))
            throw EDownloadException(DownloadFailed);
        Fetch(config.SetupUrl, config.TimeoutMs, config.MaxSetupBytes, DownloadFailed, &file);
        if (!file.flush())
            throw EDownloadException(DownloadFailed);
    }
    VerifyRelease(setup, info, config.PublicKey);
    QFile::setPermissions(setup,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    folder.setAutoRemove(false);
    return setup;
}

void RunPeriodicUpdateCheck(const TWebUpdateConfig& config, const TWebUpdateHooks& hooks) {
    if (!AddressesSet(config))
        return;
    try {
        if (!IsUpdateAddress(config.InfoUrl))
            throw EDownloadException(
                QStringLiteral("The web update address %1 is not a secure (https) address.")
                    .arg(config.InfoUrl.toString()));
        if (!ConnectionAccepted(hooks))
            return;
        const TUpdateInfo info = FetchUpdateInfo(config, hooks);
        if (IsNewerVersion(info.Version, CurrentVersion))
            ShowMessageBox(QStringLiteral("There is an update available.~Choose Web Update on the "
                                          "Help menu to download and install it."),
                           QString(), MsgStyle::information());
        else
            ShowMessageBox(QStringLiteral("Your current version is up-to-date."), QString(),
                           MsgStyle::information());
    } catch (const EPayrollException& e) {
        ShowMessageBox(e.message());
    }
}
