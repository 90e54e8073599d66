#include "storage/ClientFileCopy.h"

#include "common/Exceptions.h"
#include "common/FileCopy.h"
#include "common/Messages.h"
#include "storage/TSharedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>
#include <optional>

namespace {

[[noreturn]] void Fail(const QString& description) {
    throw ECopyFileException(TildeToLineBreaks(
        QStringLiteral("The following error occured during the copy file process:~") +
        description));
}

std::optional<QByteArray> ContentsOf(const QString& path) {
    // Only a file has contents to keep; what else stands there, the copy
    // itself reports.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        Fail(QDir::toNativeSeparators(path) + QStringLiteral(": ") + f.errorString());
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        Fail(QDir::toNativeSeparators(path) + QStringLiteral(": ") + f.errorString());
    return bytes;
}

// Gives a replaced target its old contents again; false when that failed.
bool PutBack(const QString& path, const std::optional<QByteArray>& old) {
    if (!old)
        return !QFile::exists(path) || QFile::remove(path);
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(*old) == old->size() && f.commit();
}

} // namespace

void CopyClientFiles(const std::vector<TFileCopy>& copies) {
    // A claim with write access that denies other writers: it fails when
    // another opener holds the file, and keeps others out while it lasts.
    std::vector<std::unique_ptr<TSharedFile>> claims;
    for (const TFileCopy& c : copies) {
        if (!TSharedFile::exists(c.Target))
            continue;
        auto claim = std::make_unique<TSharedFile>();
        if (claim->open(c.Target, TSharedFile::Access::ReadWrite, TSharedFile::Sharing::DenyWrite,
                        TSharedFile::Disposition::OpenExisting))
            claims.push_back(std::move(claim));
        else if (claim->heldByAnother())
            Fail(QDir::toNativeSeparators(c.Target) +
                 QStringLiteral(" is in use by another program, so it has not been replaced.~"
                                "Close the file there and try again."));
        // Any other reason the target cannot be opened is the copy's to report.
    }

    std::vector<std::optional<QByteArray>> before;
    for (const TFileCopy& c : copies)
        before.push_back(ContentsOf(c.Target));

    for (std::size_t i = 0; i < copies.size(); ++i) {
        try {
            CopyFileChecked(copies[i].Source, copies[i].Target, false);
        } catch (const ECopyFileException& e) {
            QStringList notPutBack;
            for (std::size_t k = 0; k < i; ++k)
                if (!PutBack(copies[k].Target, before[k]))
                    notPutBack << QDir::toNativeSeparators(copies[k].Target);
            if (notPutBack.isEmpty())
                throw;
            throw ECopyFileException(
                e.message() +
                TildeToLineBreaks(QStringLiteral("~~These files could not be put back as they "
                                                 "were: ") +
                                  notPutBack.join(QStringLiteral(", "))));
        }
    }
}
