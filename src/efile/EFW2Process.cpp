#include "efile/EFW2Process.h"

#include "common/Exceptions.h"
#include "forms/FormW3.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

QString EFW2Folder(const QString& dataFolder) {
    return dataFolder + QStringLiteral("EFW2/");
}

QString EFW2ClientPath(const QString& dataFolder, const QString& clientFileName) {
    return EFW2Folder(dataFolder) + QFileInfo(clientFileName).completeBaseName() +
           QStringLiteral(".txt");
}

QString EFW2MasterPath(const QString& dataFolder) {
    return EFW2Folder(dataFolder) + QStringLiteral("FormsW2Report.txt");
}

TEFW2Written WriteAndCheckEFW2(const QString& path, const TSubmitter& submitter,
                               const TCompanyRec& co, const std::vector<TEFW2Employee>& employees,
                               const TEFW2Run& run) {
    const TEFW2Content content = BuildEFW2(submitter, co, employees, run);
    TEFW2Written w;
    w.Path = path;
    w.RWCount = content.RWCount;
    w.Records = content.Records;
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteEFW2File(path, content.FileBytes());
    QFile back(path);
    if (!back.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("The EFW2 file %1 was written but cannot be read back: %2")
                              .arg(QDir::toNativeSeparators(path), back.errorString()));
    w.Bytes = back.readAll();
    w.Problems = CheckEFW2(w.Bytes, !run.ExcludeSubmitter && !run.ExcludeFinal);
    return w;
}

bool TEFW2Batch::Processed(const QString& companyName) const {
    return ClientsProcessed.contains(companyName.trimmed(), Qt::CaseInsensitive);
}

TEFW2Written TEFW2Batch::Process(const QString& path, const TCompanyRec& co,
                                 const std::vector<TEFW2Employee>& employees, bool stateRecords) {
    TEFW2Run run;
    run.ExcludeSubmitter = Submitter.ExcludeSubmitter;
    run.ExcludeFinal = Submitter.ExcludeFinal;
    run.StateRecords = stateRecords;
    // The RW count is the number of employees who get a W-2, known before
    // the file is built; the confirmed last client counts every client.
    if (Submitter.LastClient)
        run.FinalCount = Submitter.TotalRecords + int(employees.size());
    TEFW2Written w = WriteAndCheckEFW2(path, Submitter, co, employees, run);

    Submitter.TotalRecords += w.RWCount;
    ClientsProcessed << co.get(Co::Name).trimmed();
    if (run.ExcludeSubmitter || run.ExcludeFinal)
        Master += w.Records;
    if (run.ExcludeFinal && ClientsProcessed.size() == 1)
        Submitter.ExcludeSubmitter = true;
    return w;
}

TCompanyRec CompanyAfterW3(const TCompanyRec& co, const std::vector<TFormW2>& all) {
    TCompanyRec out = co;
    StoreW3Totals(W3Totals(all, out), out);
    TW3Entries entries = ReadW3Entries(out);
    entries.Contact = W3Contact(out);
    if (const std::optional<TW3Problem> p = CheckW3Entries(entries))
        throw EFieldException(QStringLiteral("Form W-3: ") + p->Message);
    WriteW3Entries(entries, out);
    return out;
}

void TEFW2Batch::SetBoxesFor(int index, int count) {
    const bool first = index == 0, last = index + 1 == count;
    if (!first)
        Submitter.ExcludeSubmitter = true;
    Submitter.ExcludeFinal = !last;
    Submitter.LastClient = last && !first;
}

TEFW2Files EFW2BatchFiles(const QString& programFolder, const QString& dataFolder) {
    return {programFolder + QStringLiteral("Tallyra.W2S"), EFW2MasterPath(dataFolder),
            programFolder + QStringLiteral("Tallyra.CPF")};
}

namespace {

QByteArray ReadWhole(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("%1 cannot be read: %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    return file.readAll();
}

void RemoveFile(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return;
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    if (!file.remove())
        throw EInOutError(QStringLiteral("%1 cannot be deleted: %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
}

} // namespace

TEFW2Batch LoadEFW2Batch(const TEFW2Files& files) {
    TEFW2Batch batch;
    if (!QFile::exists(files.Submitter))
        WriteSubmitterFile(files.Submitter, TSubmitter{});
    batch.Submitter = ReadSubmitterFile(files.Submitter);
    if (QFile::exists(files.Master)) {
        QFile::setPermissions(files.Master, QFile::permissions(files.Master) |
                                                QFileDevice::WriteOwner | QFileDevice::WriteUser);
        for (const QByteArray& line : ReadWhole(files.Master).split('\n'))
            if (!line.trimmed().isEmpty())
                batch.Master << (line.endsWith('\r') ? line.chopped(1) : line);
    }
    for (const QByteArray& line : ReadWhole(files.Processed).split('\n')) {
        const QString name = QString::fromLatin1(line).trimmed();
        if (!name.isEmpty())
            batch.ClientsProcessed << name;
    }
    return batch;
}

void SaveEFW2Batch(const TEFW2Files& files, const TEFW2Batch& batch) {
    WriteSubmitterFile(files.Submitter, batch.Submitter);
    if (!batch.Master.isEmpty()) {
        QByteArray bytes;
        for (const QByteArray& r : batch.Master)
            bytes += r + "\r\n";
        QDir().mkpath(QFileInfo(files.Master).absolutePath());
        WriteEFW2File(files.Master, bytes);
    } else if (QFile::exists(files.Master)) {
        QFile::setPermissions(files.Master, QFileDevice::ReadOwner | QFileDevice::ReadUser |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    if (!batch.ClientsProcessed.isEmpty()) {
        QSaveFile file(files.Processed);
        const QByteArray bytes =
            (batch.ClientsProcessed.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))
                .toLatin1();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw EInOutError(
                QStringLiteral("%1 could not be written: %2")
                    .arg(QDir::toNativeSeparators(files.Processed), file.errorString()));
    }
}

void TEFW2Batch::Reset(const TEFW2Files& files) {
    RemoveFile(files.Master);
    RemoveFile(files.Processed);
    Master.clear();
    ClientsProcessed.clear();
    Submitter.TotalRecords = 0;
    Submitter.LastClient = false;
    Submitter.ExcludeSubmitter = Submitter.ExcludeFinal = false;
}
