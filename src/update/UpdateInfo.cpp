#include "update/UpdateInfo.h"

#include "common/Exceptions.h"

#include <QRegularExpression>

namespace {

const QString Section = QStringLiteral("Tallyra2025");

bool IsDecimal(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9})?$"));
    return pattern.match(text).hasMatch();
}

[[noreturn]] void Unreadable() {
    throw EDownloadException(
        QStringLiteral("The update information from the server could not be read."));
}

} // namespace

TUpdateInfo ParseUpdateInfo(const QByteArray& ini) {
    TUpdateInfo info;
    bool inSection = false;
    for (QByteArray line : ini.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            inSection = line.endsWith(']') && QString::fromLatin1(line.mid(1, line.size() - 2))
                                                      .trimmed()
                                                      .compare(Section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (!inSection || eq < 0)
            continue;
        const QString key = QString::fromLatin1(line.left(eq)).trimmed().toLower();
        const QByteArray value = line.mid(eq + 1).trimmed();
        if (key == QLatin1String("version"))
            info.Version = QString::fromLatin1(value);
        else if (key == QLatin1String("sha256"))
            info.Sha256 = QByteArray::fromHex(value);
        else if (key == QLatin1String("signature"))
            info.Signature = QByteArray::fromBase64(value);
    }
    if (!IsDecimal(info.Version))
        Unreadable();
    return info;
}

bool IsNewerVersion(const QString& published, const QString& current) {
    // Compared digit by digit, so that no rounding of a binary fraction can
    // make equal versions differ.
    const auto split = [](const QString& v) {
        const qsizetype dot = v.indexOf(QLatin1Char('.'));
        QString whole = dot < 0 ? v : v.left(dot);
        const QString fraction = dot < 0 ? QString() : v.mid(dot + 1);
        while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
            whole.remove(0, 1);
        return std::pair{whole, fraction};
    };
    auto [pw, pf] = split(published);
    auto [cw, cf] = split(current);
    if (pw.size() != cw.size())
        return pw.size() > cw.size();
    if (pw != cw)
        return pw > cw;
    const qsizetype width = std::max(pf.size(), cf.size());
    return pf.leftJustified(width, QLatin1Char('0')) > cf.leftJustified(width, QLatin1Char('0'));
}

QByteArray SignedMessage(const QString& version, const QByteArray& sha256) {
    return Section.toLatin1() + '\n' + version.toLatin1() + '\n' + sha256.toHex();
}
