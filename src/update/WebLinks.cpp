#include "update/WebLinks.h"

#include "shell/TAppSettings.h"
#include "update/WebAddress.h"

#include <QDir>
#include <QSettings>

TWebLinks LoadWebLinks(const TAppSettings& settings) {
    const auto reg = settings.OpenRegistry();
    return {reg->value(QStringLiteral("Update/SupportURL")).toString().trimmed(),
            reg->value(QStringLiteral("Update/WebSite")).toString().trimmed(),
            QDir::toNativeSeparators(reg->fileName())};
}

QString WebAddressProblem(const QString& address, const QString& what, const QString& where) {
    if (address.trimmed().isEmpty())
        return QStringLiteral("%1 has no address yet.~Enter it %2.").arg(what, where);
    if (!IsWebAddress(address))
        return QStringLiteral("%1 address \"%2\" is not a web address.~Only http and https "
                              "addresses are opened; correct it %3.")
            .arg(what, address, where);
    return {};
}
