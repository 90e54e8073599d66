#include "shell/TTransfer.h"

#include "common/Exceptions.h"
#include "common/FileCopy.h"
#include "shell/TransferMapping.h"
#include "storage/TSharedFile.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <span>

namespace {

// The sample client that ships with every edition; it is never transferred.
const QString SampleClient = QStringLiteral("DAD Uvezazi");

const QString TempSuffix = QStringLiteral(".transfer");

// This year's files of a client, in the order they are renamed in.
const QStringList NewExtensions = {QStringLiteral(".C25"), QStringLiteral(".P25"),
                                   QStringLiteral(".Dep"), QStringLiteral(".Pos")};

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The path of the folder's entry with this name in any letter case; empty
// when there is none.
QString FindNoCase(const QString& folder, const QString& fileName) {
    const QDir dir(folder);
    const QString exact = dir.filePath(fileName);
    if (QFileInfo(exact).isFile())
        return exact;
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (SameName(entry, fileName))
            return dir.filePath(entry);
    return {};
}

// A name read from a folder listing or typed on the command line stays a
// plain file name: no folder part, no way up or out.
bool IsPlainName(const QString& name) {
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32)
            return false;
    return true;
}

QByteArray ReadWhole(const QString& path, QString& error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return {};
    }
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        error = f.errorString();
    return bytes;
}

std::span<const std::uint8_t> Bytes(const QByteArray& a, qsizetype at, int size) {
    return {reinterpret_cast<const std::uint8_t*>(a.constData()) + at, std::size_t(size)};
}

// Adds a text once, compared without regard to case.
void Remember(QStringList& list, const QString& text) {
    if (text.trimmed().isEmpty())
        return;
    for (const QString& have : list)
        if (SameName(have, text))
            return;
    list << text;
}

void SortNoCase(QStringList& list) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(list.begin(), list.end(),
              [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
}

// What one client becomes: the bytes of each new file, by extension.
struct TNewFiles {
    QByteArray company, employees;
    QStringList departments, positions;
    int count = 0;
    bool passwordDropped = false;
};

TNewFiles BuildClient(const QByteArray& company, const QByteArray& employees) {
    TNewFiles out;
    const TCompanyRec co = CompanyFromLastYear(Bytes(company, 0, LastYear::CompanySize));
    out.passwordDropped = HasLastYearPassword(Bytes(company, 0, LastYear::CompanySize));
    out.company = QByteArray(reinterpret_cast<const char*>(co.data()), co.size());
    for (qsizetype at = 0; at < employees.size(); at += LastYear::EmployeeSize) {
        const auto record = Bytes(employees, at, LastYear::EmployeeSize);
        if (LeftBehind(record))
            continue;
        const TEmployeeRec e = EmployeeFromLastYear(record, out.count + 1);
        ++out.count;
        out.employees.append(reinterpret_cast<const char*>(e.data()), e.size());
        Remember(out.departments, e.get(Emp::Department));
        Remember(out.positions, e.get(Emp::Position));
    }
    SortNoCase(out.departments);
    SortNoCase(out.positions);
    return out;
}

QByteArray ListFile(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + '\n';
    return bytes;
}

// Writes a whole file through a temporary of its own, synced before the
// rename, so that the file is complete or absent.
bool WriteWhole(const QString& path, const QByteArray& bytes, QString& error) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        error = f.errorString();
        return false;
    }
    return true;
}

} // namespace

QString TransferErrorMessage(const QString& lastYearFileName, const QString& reason) {
    return QStringLiteral("The following error occured during the transfer of file~") +
           lastYearFileName + QStringLiteral(":~") + reason + QStringLiteral(".");
}

QString ClientNameOf(const QString& fileName) {
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

TTransfer::TTransfer(TTransferFolders folders) : m_folders(std::move(folders)) {
    m_folders.LastYear = WithTrailingDelimiter(m_folders.LastYear);
    m_folders.Target = WithTrailingDelimiter(m_folders.Target);
    m_folders.Backup = WithTrailingDelimiter(m_folders.Backup);
}

QStringList TTransfer::LastYearClientFiles(const QString& folder) {
    QStringList names;
    for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        if (!entry.endsWith(QStringLiteral(".C24"), Qt::CaseInsensitive))
            continue;
        if (!SameName(ClientNameOf(entry), SampleClient) && IsPlainName(ClientNameOf(entry)))
            names << entry;
    }
    if (names.isEmpty())
        throw ETransferException(QStringLiteral("2024 data files not found in specified location"));
    SortNoCase(names);
    return names;
}

bool TTransfer::AlreadyTransferred(const QString& lastYearFileName) const {
    const QString name = ClientNameOf(lastYearFileName);
    return !FindNoCase(m_folders.Target, name + QStringLiteral(".C25")).isEmpty() ||
           !FindNoCase(m_folders.Target, name + QStringLiteral(".P25")).isEmpty();
}

bool TTransfer::MoveFile(const QString& from, const QString& to) {
    return QFile::rename(from, to);
}

TTransferResult TTransfer::TransferClient(const QString& lastYearFileName) {
    TTransferResult result;
    const QString name = ClientNameOf(lastYearFileName);
    const auto fail = [&](const QString& reason) {
        result.Outcome = TTransferOutcome::Failed;
        result.Error = reason;
        return result;
    };
    if (!IsPlainName(name))
        return fail(QStringLiteral("the name is not a plain file name"));
    if (SameName(name, SampleClient)) {
        result.Outcome = TTransferOutcome::Skipped;
        result.Error = QStringLiteral("The sample client is not transferred");
        return result;
    }
    if (AlreadyTransferred(lastYearFileName) && !Overwrite) {
        result.Outcome = TTransferOutcome::Skipped;
        return result;
    }

    // Last year's pair, checked whole before anything is written.
    const QString companyFile = FindNoCase(m_folders.LastYear, name + QStringLiteral(".C24"));
    const QString employeeFile = FindNoCase(m_folders.LastYear, name + QStringLiteral(".P24"));
    QString error;
    const QByteArray company = ReadWhole(
        companyFile.isEmpty() ? m_folders.LastYear + name + QStringLiteral(".C24") : companyFile,
        error);
    if (!error.isEmpty())
        return fail(error);
    const QByteArray employees = ReadWhole(
        employeeFile.isEmpty() ? m_folders.LastYear + name + QStringLiteral(".P24") : employeeFile,
        error);
    if (!error.isEmpty())
        return fail(error);
    if (company.size() != LastYear::CompanySize)
        return fail(QStringLiteral("the company file is %1 bytes long instead of one record of "
                                   "%2 bytes")
                        .arg(company.size())
                        .arg(LastYear::CompanySize));
    if (employees.size() % LastYear::EmployeeSize != 0)
        return fail(QStringLiteral("the employee file's length of %1 bytes is not a whole "
                                   "number of %2-byte records")
                        .arg(employees.size())
                        .arg(LastYear::EmployeeSize));

    TNewFiles built;
    try {
        built = BuildClient(company, employees);
    } catch (const EPayrollException& e) {
        return fail(e.message());
    }
    result.PasswordDropped = built.passwordDropped;
    if (built.count == 0) {
        result.Outcome = TTransferOutcome::NoEmployees;
        return result;
    }

    // The new files, complete under temporary names.
    const QString base = m_folders.Target + name;
    const QByteArray contents[] = {built.company, built.employees, ListFile(built.departments),
                                   ListFile(built.positions)};
    QStringList temps;
    const auto removeTemps = [&] {
        for (const QString& t : temps)
            QFile::remove(t);
    };
    for (int i = 0; i < NewExtensions.size(); ++i) {
        // An empty list is not written, as the employee screen does.
        if (i >= 2 && contents[i].isEmpty()) {
            temps << QString();
            continue;
        }
        const QString temp = base + NewExtensions[i] + TempSuffix;
        temps << temp;
        if (!WriteWhole(temp, contents[i], error)) {
            removeTemps();
            return fail(error);
        }
    }

    // The pair being replaced must not be in use, and moves out of the way
    // whole: into the backup folder under a name no earlier transfer took.
    QStringList existing;
    for (const QString& ext : NewExtensions)
        existing << FindNoCase(m_folders.Target, name + ext);
    for (int i = 0; i < 2; ++i) {
        if (existing[i].isEmpty())
            continue;
        TSharedFile claim;
        if (!claim.open(existing[i], TSharedFile::Access::ReadWrite,
                        TSharedFile::Sharing::DenyReadWrite,
                        TSharedFile::Disposition::OpenExisting)) {
            removeTemps();
            return fail(QStringLiteral("%1 is in use by another program (%2); close it there "
                                       "and transfer again")
                            .arg(QDir::toNativeSeparators(existing[i]), claim.errorString()));
        }
    }
    QStringList moved; // pairs of original and backup path
    const auto moveBack = [&] {
        for (int i = 0; i + 1 < moved.size(); i += 2)
            MoveFile(moved[i + 1], moved[i]);
        moved.clear();
    };
    if (std::any_of(existing.begin(), existing.end(),
                    [](const QString& p) { return !p.isEmpty(); })) {
        QDir().mkpath(m_folders.Backup);
        QString stem;
        for (int n = 1;; ++n) {
            stem = m_folders.Backup + name +
                   (n == 1 ? QStringLiteral(" pre-transfer")
                           : QStringLiteral(" pre-transfer %1").arg(n));
            if (std::none_of(NewExtensions.begin(), NewExtensions.end(),
                             [&](const QString& ext) { return QFileInfo::exists(stem + ext); }))
                break;
        }
        for (int i = 0; i < existing.size(); ++i) {
            if (existing[i].isEmpty())
                continue;
            const QString target = stem + NewExtensions[i];
            if (!MoveFile(existing[i], target)) {
                moveBack();
                removeTemps();
                return fail(QStringLiteral("%1 could not be moved to the backup folder")
                                .arg(QDir::toNativeSeparators(existing[i])));
            }
            moved << existing[i] << target;
        }
    }

    QStringList placed;
    for (int i = 0; i < NewExtensions.size(); ++i) {
        if (temps[i].isEmpty())
            continue;
        const QString target = base + NewExtensions[i];
        if (!MoveFile(temps[i], target)) {
            for (const QString& p : placed)
                QFile::remove(p);
            moveBack();
            removeTemps();
            return fail(
                QStringLiteral("%1 could not be written").arg(QDir::toNativeSeparators(target)));
        }
        placed << target;
    }

    for (int i = 1; i < moved.size(); i += 2)
        result.MovedToBackup << moved[i];
    result.Outcome = TTransferOutcome::Transferred;
    result.Employees = built.count;
    return result;
}
