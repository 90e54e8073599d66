#include "shell/TBackup.h"

#include "common/Exceptions.h"
#include "common/FileCopy.h"
#include "common/Messages.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "storage/TSharedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <span>

namespace {

const QString Pending = QStringLiteral(".copying");
const QString Replaced = QStringLiteral(".replaced");

[[noreturn]] void Fail(const QString& message) {
    throw ECopyFileException(TildeToLineBreaks(message));
}

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

bool SameFolder(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

// Why a backup file cannot be a client file, or an empty text.
QString Damage(const QString& path, const RecordLayout& layout, bool single) {
    QFile f(path);
    if (!QFileInfo(path).isFile())
        return QStringLiteral("%1 is missing").arg(Native(path));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 cannot be read: %2").arg(Native(path), f.errorString());
    const QByteArray bytes = f.readAll();
    const qsizetype size = bytes.size();
    if (size == 0 || size % layout.size != 0 || (single && size != layout.size))
        return QStringLiteral("%1 is damaged: its length of %2 bytes is not that of a client "
                              "file")
            .arg(Native(path))
            .arg(size);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    for (qsizetype n = 0; n < size / layout.size; ++n)
        if (auto damage =
                layout.findDamage(std::span(data + n * layout.size, std::size_t(layout.size))))
            return QStringLiteral("%1 is damaged: in record %2 %3")
                .arg(Native(path))
                .arg(n + 1)
                .arg(*damage);
    return QString();
}

} // namespace

QString TBackup::CompanyFileOf(const QString& employeeFile) {
    const QFileInfo fi(employeeFile);
    return fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".C25");
}

bool TBackup::MoveFile(const QString& from, const QString& to) {
    return QFile::rename(from, to);
}

void TBackup::SwapIn(const QString (&temps)[2], const QString (&targets)[2],
                     const QString (&kept)[2], bool keep) {
    bool moved[2] = {false, false}, placed[2] = {false, false};
    const auto undo = [&] {
        for (int i = 0; i < 2; ++i) {
            if (placed[i])
                QFile::remove(targets[i]);
            if (moved[i])
                MoveFile(kept[i], targets[i]);
            QFile::remove(temps[i]);
        }
    };
    for (int i = 0; i < 2; ++i) {
        if (!QFileInfo::exists(targets[i]))
            continue;
        if (!MoveFile(targets[i], kept[i])) {
            undo();
            Fail(QStringLiteral("%1 could not be moved out of the way, so nothing was "
                                "replaced.")
                     .arg(Native(targets[i])));
        }
        moved[i] = true;
    }
    for (int i = 0; i < 2; ++i) {
        if (!MoveFile(temps[i], targets[i])) {
            undo();
            Fail(QStringLiteral("%1 could not be put in place, so the files it was to replace "
                                "were put back.")
                     .arg(Native(targets[i])));
        }
        placed[i] = true;
    }
    if (!keep)
        for (int i = 0; i < 2; ++i)
            if (moved[i])
                QFile::remove(kept[i]);
}

void TBackup::BackupClient(const QString& employeeFile, const QString& folder) {
    const QString target = WithTrailingDelimiter(folder);
    if (SameFolder(QFileInfo(employeeFile).absolutePath(), target))
        Fail(QStringLiteral("The backup folder is the client file's own folder. Choose another "
                            "folder, for example on a removable drive."));
    if (!QDir().mkpath(target))
        Fail(QStringLiteral("The following error occured during the copy file process:~The "
                            "folder %1 cannot be created.")
                 .arg(Native(target)));
    const QString sources[2] = {employeeFile, CompanyFileOf(employeeFile)};
    QString temps[2], targets[2], kept[2];
    for (int i = 0; i < 2; ++i) {
        targets[i] = target + QFileInfo(sources[i]).fileName();
        temps[i] = targets[i] + Pending;
        kept[i] = targets[i] + Replaced;
        QFile::remove(kept[i]);
    }
    try {
        for (int i = 0; i < 2; ++i)
            CopyFileChecked(sources[i], temps[i], false);
    } catch (const ECopyFileException&) {
        for (const QString& t : temps)
            QFile::remove(t);
        throw;
    }
    SwapIn(temps, targets, kept, false);
}

QString TBackup::RestoreProblem(const QString& employeeFile, const QString& folder) {
    const QString source = WithTrailingDelimiter(folder);
    if (SameFolder(QFileInfo(employeeFile).absolutePath(), source))
        return QStringLiteral("The client file cannot be restored from its own folder. Choose "
                              "the folder that holds the backup.");
    const QString name = QFileInfo(employeeFile).fileName();
    QString why = Damage(source + name, EmployeeLayout(), false);
    if (why.isEmpty())
        why = Damage(source + QFileInfo(CompanyFileOf(employeeFile)).fileName(), CompanyLayout(),
                     true);
    if (why.isEmpty())
        return QString();
    return QStringLiteral("%1 cannot be restored from %2:~%3.~~Nothing was restored.")
        .arg(QFileInfo(employeeFile).completeBaseName(), Native(source), why);
}

QString TBackup::RestoreClient(const QString& employeeFile, const QString& folder,
                               const QString& keepFolder) {
    const QString problem = RestoreProblem(employeeFile, folder);
    if (!problem.isEmpty())
        Fail(problem);
    const QString source = WithTrailingDelimiter(folder);
    const QString targets[2] = {employeeFile, CompanyFileOf(employeeFile)};

    // Held against every other opener until the pair is swapped (the claims
    // move with the old files and end with this function).
    std::unique_ptr<TSharedFile> claims[2];
    for (int i = 0; i < 2; ++i) {
        if (!TSharedFile::exists(targets[i]))
            continue;
        claims[i] = std::make_unique<TSharedFile>();
        if (!claims[i]->open(targets[i], TSharedFile::Access::ReadWrite,
                             TSharedFile::Sharing::DenyReadWrite,
                             TSharedFile::Disposition::OpenExisting))
            Fail(QStringLiteral("%1 is in use by another program, so it has not been "
                                "restored.~Close the file there and try again.")
                     .arg(Native(targets[i])));
    }

    QString temps[2];
    for (int i = 0; i < 2; ++i)
        temps[i] = targets[i] + Pending;
    try {
        for (int i = 0; i < 2; ++i)
            CopyFileChecked(source + QFileInfo(targets[i]).fileName(), temps[i], false);
    } catch (const ECopyFileException&) {
        for (const QString& t : temps)
            QFile::remove(t);
        throw;
    }

    const bool keep = TSharedFile::exists(targets[0]) || TSharedFile::exists(targets[1]);
    const QString keepAt = WithTrailingDelimiter(keepFolder);
    QString kept[2];
    if (keep) {
        QDir().mkpath(keepAt);
        const QString name = QFileInfo(employeeFile).completeBaseName();
        for (int n = 1;; ++n) {
            const QString stem = keepAt + name +
                                 (n == 1 ? QStringLiteral(" pre-restore")
                                         : QStringLiteral(" pre-restore %1").arg(n));
            kept[0] = stem + QStringLiteral(".P25");
            kept[1] = stem + QStringLiteral(".C25");
            if (!QFileInfo::exists(kept[0]) && !QFileInfo::exists(kept[1]))
                break;
        }
    }
    SwapIn(temps, targets, kept, true);
    return keep ? kept[0] : QString();
}
