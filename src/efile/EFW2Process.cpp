#include "efile/EFW2Process.h"

#include "common/Exceptions.h"
#include "forms/FormW3.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
