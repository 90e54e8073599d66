// tallyra-cli efw2: what the EFW2 window's Process does, with the W-2 fill
// and the W-3 totals done first as opening and closing those windows would.
// One client is processed with both exclusion boxes clear; --batch runs the
// first, middle and last clients of a batch in the order given and writes
// the master file. The client files are left byte for byte as they were.
#include "common/Exceptions.h"
#include "common/Messages.h"
#include "efile/EFW2NewJersey.h"
#include "efile/EFW2Process.h"
#include "model/TCompanyRec.h"
#include "shell/CmdSupport.h"
#include "shell/TAppSettings.h"
#include "shell/TCommandLine.h"
#include "storage/TFrmDataModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

struct TClient {
    QString File;
    TCompanyRec Company;
    std::vector<TEFW2Employee> Employees;
};

} // namespace

int TCommandLine::CmdEFW2(const QStringList& args) {
    QStringList files;
    QString submitterPath;
    bool batch = false, stateRecords = false;
    const TCmdArgs options = TCmdArgs()
                                 .Switch(QStringLiteral("--batch"), batch)
                                 .Switch(QStringLiteral("--state-records"), stateRecords)
                                 .Value(QStringLiteral("--submitter"), submitterPath);
    if (const int status = ParseArgs(options, args, 0, files))
        return status;
    if (!batch && files.size() > 1)
        return Usage();

    TAppSettings& settings = Settings();
    const TSubmitter stored =
        ReadSubmitterFile(submitterPath.isEmpty() ? settings.SubmitterFile : submitterPath);
    if (const std::optional<TSubmitterProblem> p = CheckSubmitter(stored))
        return Fail(QStringLiteral("Submitter (%1): %2").arg(p->Field, p->Message));

    // Read every client first, so that a client refused for its data
    // leaves no file of the batch behind.
    std::vector<TClient> clients;
    for (const QString& file : files) {
        if (const int status = OpenClientFileArg(file))
            return status;
        TFrmDataModule& dm = DataModule();
        TClient c;
        c.File = settings.ClientFileName;
        try {
            c.Company = CompanyAfterW3(dm.Company, CollectW2(dm));
            c.Employees = CollectEFW2Employees(dm);
        } catch (const EPayrollException& e) {
            dm.CloseClientFile();
            return Fail(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), e.message()));
        }
        dm.CloseClientFile();
        const QString name = c.Company.get(Co::Name).trimmed();
        for (const TClient& earlier : clients)
            if (earlier.Company.get(Co::Name).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return Fail(QStringLiteral("%1: the client %2 has already been processed in "
                                           "this batch.")
                                .arg(QDir::toNativeSeparators(file), name));
        clients.push_back(std::move(c));
    }

    TEFW2Batch run;
    run.Submitter = stored;
    run.Submitter.TotalRecords = 0;
    run.Submitter.LastClient = run.Submitter.ExcludeSubmitter = run.Submitter.ExcludeFinal = false;
    bool passes = true;
    for (size_t k = 0; k < clients.size(); ++k) {
        const TClient& c = clients[k];
        run.SetBoxesFor(int(k), int(clients.size()));
        try {
            const TEFW2Written w = run.Process(EFW2ClientPath(settings.DataFolder, c.File),
                                               c.Company, c.Employees, stateRecords);
            for (const TEFW2Problem& p : w.Problems)
                m_err << QDir::toNativeSeparators(w.Path) << ": " << p.Text() << '\n';
            passes = passes && w.Problems.empty();
            m_out << "Process Completed.  Total employee records processed for "
                  << c.Company.get(Co::Name).trimmed() << " = " << w.RWCount << '\n';
            if (!batch || clients.size() == 1)
                m_out << QDir::toNativeSeparators(w.Path) << Qt::endl;
        } catch (const EPayrollException& e) {
            return Fail(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(c.File),
                                                     TildeToLineBreaks(e.message())));
        }
    }
    if (batch && clients.size() > 1) {
        QByteArray master;
        for (const QByteArray& r : run.Master)
            master += r + "\r\n";
        const QString path = EFW2MasterPath(settings.DataFolder);
        WriteEFW2File(path, master);
        for (const TEFW2Problem& p : CheckEFW2(master)) {
            m_err << QDir::toNativeSeparators(path) << ": " << p.Text() << '\n';
            passes = false;
        }
        m_out << "Total employee records created for all Clients: " << run.Submitter.TotalRecords
              << '\n'
              << QDir::toNativeSeparators(path) << Qt::endl;
    }
    if (!passes)
        return Fail(QStringLiteral("The EFW2 file was written but does not pass the SSA's "
                                   "rules; it was kept for review."));
    return 0;
}

// tallyra-cli efw2-nj: the New Jersey window's Process for one client, with
// the test-file flag of the New Jersey settings file and no private plans.
int TCommandLine::CmdEFW2NJ(const QStringList& args) {
    QString file, submitterPath;
    const TCmdArgs options = TCmdArgs().Value(QStringLiteral("--submitter"), submitterPath);
    if (const int status = ParseArgs(options, args, 0, file))
        return status;
    TAppSettings& settings = Settings();
    const QString path = submitterPath.isEmpty() ? settings.SubmitterFile : submitterPath;
    if (!QFileInfo::exists(path))
        return Fail(QStringLiteral("SSA EFW2 Submitter file not found."));
    const TSubmitter submitter = ReadSubmitterFile(path);
    if (!NJSubmitterComplete(submitter))
        return Fail(QStringLiteral("SSA EFW2 Submitter data is incomplete."));
    const TNJSettings nj =
        ReadNJSettingsFile(settings.ProgramFolder + QStringLiteral("Tallyra.NJS"));

    if (const int status = OpenClientFileArg(file))
        return status;
    TFrmDataModule& dm = DataModule();
    const QString clientFile = settings.ClientFileName;
    TCompanyRec co;
    std::vector<TEFW2Employee> employees;
    try {
        co = CompanyAfterW3(dm.Company, CollectW2(dm));
        employees = CollectEFW2Employees(dm, true);
    } catch (const EPayrollException& e) {
        dm.CloseClientFile();
        return Fail(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), e.message()));
    }
    dm.CloseClientFile();

    TNJRun run;
    run.TestFile = nj.TestFile;
    const QString out = NJEFW2ClientPath(settings.DataFolder, clientFile);
    const TEFW2Written w = WriteAndCheckEFW2(out, BuildNJEFW2(submitter, co, employees, run), true);
    for (const TEFW2Problem& p : w.Problems)
        m_err << QDir::toNativeSeparators(out) << ": " << p.Text() << '\n';
    m_out << "Process Completed.  Total employee records processed for "
          << co.get(Co::Name).trimmed() << " = " << w.RWCount << '\n'
          << QDir::toNativeSeparators(out) << Qt::endl;
    if (!w.Problems.empty())
        return Fail(QStringLiteral("The New Jersey EFW2 file was written but does not pass "
                                   "the SSA's rules; it was kept for review."));
    return 0;
}
