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

TEFW2Written WriteAndCheckEFW2(const QString& path, const TEFW2Content& content, bool whole) {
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
    w.Problems = CheckEFW2(w.Bytes, whole);
    return w;
}

TEFW2Written WriteAndCheckEFW2(const QString& path, const TSubmitter& submitter,
                               const TCompanyRec& co, const std::vector<TEFW2Employee>& employees,
                               const TEFW2Run& run) {
    return WriteAndCheckEFW2(path, BuildEFW2(submitter, co, employees, run),
                             !run.ExcludeSubmitter && !run.ExcludeFinal);
}

bool TEFW2BatchLists::Processed(const QString& companyName) const {
    return ClientsProcessed.contains(companyName.trimmed(), Qt::CaseInsensitive);
}

int TEFW2BatchLists::FinalCount(int rwCount) const {
    // The RW count is the number of employees who get a record, known before
    // the file is built.
    return State().LastClient ? State().TotalRecords + rwCount : -1;
}

void TEFW2BatchLists::Count(const QString& companyName, const TEFW2Written& written) {
    TEFW2BatchState& s = State();
    s.TotalRecords += written.RWCount;
    ClientsProcessed << companyName.trimmed();
    if (s.ExcludeSubmitter || s.ExcludeFinal)
        Master += written.Records;
    if (s.ExcludeFinal && ClientsProcessed.size() == 1)
        s.ExcludeSubmitter = true;
}

TEFW2Written TEFW2Batch::Process(const QString& path, const TCompanyRec& co,
                                 const std::vector<TEFW2Employee>& employees, bool stateRecords) {
    TEFW2Run run;
    run.ExcludeSubmitter = Submitter.ExcludeSubmitter;
    run.ExcludeFinal = Submitter.ExcludeFinal;
    run.StateRecords = stateRecords;
    run.FinalCount = FinalCount(int(employees.size()));
    const TEFW2Written w = WriteAndCheckEFW2(path, Submitter, co, employees, run);
    Count(co.get(Co::Name), w);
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

void TEFW2BatchLists::SetBoxesFor(int index, int count) {
    TEFW2BatchState& s = State();
    const bool first = index == 0, last = index + 1 == count;
    if (!first)
        s.ExcludeSubmitter = true;
    s.ExcludeFinal = !last;
    s.LastClient = last && !first;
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

void TEFW2BatchLists::LoadLists(const TEFW2Files& files) {
    Master.clear();
    ClientsProcessed.clear();
    if (QFile::exists(files.Master)) {
        QFile::setPermissions(files.Master, QFile::permissions(files.Master) |
                                                QFileDevice::WriteOwner | QFileDevice::WriteUser);
        for (const QByteArray& line : ReadWhole(files.Master).split('\n'))
            if (!line.trimmed().isEmpty())
                Master << (line.endsWith('\r') ? line.chopped(1) : line);
    }
    for (const QByteArray& line : ReadWhole(files.Processed).split('\n')) {
        const QString name = QString::fromLatin1(line).trimmed();
        if (!name.isEmpty())
            ClientsProcessed << name;
    }
}

void TEFW2BatchLists::SaveLists(const TEFW2Files& files) const {
    if (!Master.isEmpty()) {
        QByteArray bytes;
        for (const QByteArray& r : Master)
            bytes += r + "\r\n";
        QDir().mkpath(QFileInfo(files.Master).absolutePath());
        WriteEFW2File(files.Master, bytes);
    } else if (QFile::exists(files.Master)) {
        QFile::setPermissions(files.Master, QFileDevice::ReadOwner | QFileDevice::ReadUser |
                                                QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    if (!ClientsProcessed.isEmpty()) {
        QSaveFile file(files.Processed);
        const QByteArray bytes =
            (ClientsProcessed.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
        if (!file.open(QIODevice::WriteOnly) || EFW2Sink()(file, bytes) != bytes.size() ||
            !file.commit())
            throw EInOutError(
                QStringLiteral("%1 could not be written: %2")
                    .arg(QDir::toNativeSeparators(files.Processed), file.errorString()));
    }
}

void TEFW2BatchLists::Reset(const TEFW2Files& files) {
    RemoveFile(files.Master);
    RemoveFile(files.Processed);
    Master.clear();
    ClientsProcessed.clear();
    State() = TEFW2BatchState{};
}

TEFW2Batch LoadEFW2Batch(const TEFW2Files& files) {
    TEFW2Batch batch;
    if (!QFile::exists(files.Submitter))
        WriteSubmitterFile(files.Submitter, TSubmitter{});
    batch.Submitter = ReadSubmitterFile(files.Submitter);
    batch.LoadLists(files);
    return batch;
}

void SaveEFW2Batch(const TEFW2Files& files, const TEFW2Batch& batch) {
    WriteSubmitterFile(files.Submitter, batch.Submitter);
    batch.SaveLists(files);
}
