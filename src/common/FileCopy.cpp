#include "common/FileCopy.h"

#include "common/Exceptions.h"
#include "common/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {

bool g_copyFileFailed = false;

constexpr qint64 ChunkSize = 1 << 16;

[[noreturn]] void Fail(const QString& description) {
    g_copyFileFailed = true;
    throw ECopyFileException(TildeToLineBreaks(
        QStringLiteral("The following error occured during the copy file process:~") +
        description));
}

} // namespace

void CopyFileChecked(const QString& source, const QString& target, bool failIfExists) {
    g_copyFileFailed = false;

    QFile in(source);
    if (QFileInfo(source).isDir())
        Fail(qt_error_string(EISDIR));
    if (!in.open(QIODevice::ReadOnly))
        Fail(in.errorString());
    if (failIfExists && QFileInfo::exists(target))
        Fail(qt_error_string(EEXIST));

    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        Fail(out.errorString());
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(ChunkSize);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            Fail(in.errorString());
        if (out.write(chunk) != chunk.size())
            Fail(out.errorString());
    }
    if (in.error() != QFileDevice::NoError)
        Fail(in.errorString());
    out.setPermissions(in.permissions());
    if (!out.commit())
        Fail(out.errorString());
}

bool CopyFileFailed() {
    return g_copyFileFailed;
}

int CountFiles(const QString& pathWithMask) {
    const QFileInfo path(pathWithMask);
    QString mask = path.fileName();
    if (mask == QLatin1String("*.*"))
        mask = QStringLiteral("*");
    const QDir folder(path.path());
    return static_cast<int>(folder
                                .entryList({mask}, QDir::AllEntries | QDir::Hidden | QDir::System |
                                                       QDir::NoDotAndDotDot)
                                .size());
}

QString WithTrailingDelimiter(const QString& folder) {
    if (folder.endsWith(u'/'))
        return folder;
#ifdef Q_OS_WIN
    if (folder.endsWith(u'\\'))
        return folder;
#endif
    return folder + u'/';
}
