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

#include <functional>

struct TCommandLine::TEFW2Client {
    QString File;
    TCompanyRec Company;
    std::vector<TEFW2Employee> Employees;
};

// What differs between efw2 and efw2-nj; the rest is RunEFW2.
struct TCommandLine::TEFW2Job {
    bool NewJersey = false;
    bool Batch = false;
    // The batch of the run, its state fresh: the command line runs a batch
    // of its own and leaves the window's batch alone.
    TEFW2BatchLists* Run = nullptr;
    std::function<TEFW2Written(const TEFW2Client& client, const QString& path)> Process;
    std::function<QString(const QString& clientFile)> ClientPath;
    QString MasterPath;
    QString Refusal; // when a file does not pass the SSA's rules
};

// Reads every client first, so that a client refused for its data leaves no
// file of the batch behind; then processes each as the window would as
// client k of n and, in a batch, writes the master file.
int TCommandLine::RunEFW2(const QStringList& files, const TEFW2Job& job) {
    std::vector<TEFW2Client> clients;
    for (const QString& file : files) {
        if (const int status = OpenClientFileArg(file))
            return status;
        TFrmDataModule& dm = DataModule();
        TEFW2Client c;
        c.File = Settings().ClientFileName;
        try {
            c.Company = CompanyAfterW3(dm.Company, CollectW2(dm));
            c.Employees = CollectEFW2Employees(dm, job.NewJersey);
        } catch (const EPayrollException& e) {
            dm.CloseClientFile();
            return Fail(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), e.message()));
        }
        dm.CloseClientFile();
        const QString name = c.Company.get(Co::Name).trimmed();
        for (const TEFW2Client& earlier : clients)
            if (earlier.Company.get(Co::Name).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return Fail(QStringLiteral("%1: the client %2 has already been processed in "
                                           "this batch.")
                                .arg(QDir::toNativeSeparators(file), name));
        clients.push_back(std::move(c));
    }

    TEFW2BatchLists& run = *job.Run;
    bool passes = true;
    for (size_t k = 0; k < clients.size(); ++k) {
        const TEFW2Client& c = clients[k];
        run.SetBoxesFor(int(k), int(clients.size()));
        try {
            const TEFW2Written w = job.Process(c, job.ClientPath(c.File));
            for (const TEFW2Problem& p : w.Problems)
                m_err << QDir::toNativeSeparators(w.Path) << ": " << p.Text() << '\n';
            passes = passes && w.Problems.empty();
            m_out << "Process Completed.  Total employee records processed for "
                  << c.Company.get(Co::Name).trimmed() << " = " << w.RWCount << '\n';
            if (!job.Batch || clients.size() == 1)
                m_out << QDir::toNativeSeparators(w.Path) << Qt::endl;
        } catch (const EPayrollException& e) {
            return Fail(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(c.File),
                                                     Readable(e.message())));
        }
    }
    if (job.Batch && clients.size() > 1) {
        QByteArray master;
        for (const QByteArray& r : run.Master)
            master += r + "\r\n";
        WriteEFW2File(job.MasterPath, master);
        for (const TEFW2Problem& p : CheckEFW2(master)) {
            m_err << QDir::toNativeSeparators(job.MasterPath) << ": " << p.Text() << '\n';
            passes = false;
        }
        m_out << "Total employee records created for all Clients: " << run.State().TotalRecords
              << '\n'
              << QDir::toNativeSeparators(job.MasterPath) << Qt::endl;
    }
    return passes ? 0 : Fail(job.Refusal);
}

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

    TEFW2Batch run;
    run.Submitter = stored;
    run.State() = TEFW2BatchState{};
    TEFW2Job job;
    job.Batch = batch;
    job.Run = &run;
    job.Process = [&run, stateRecords](const TEFW2Client& c, const QString& path) {
        return run.Process(path, c.Company, c.Employees, stateRecords);
    };
    job.ClientPath = [&settings](const QString& clientFile) {
        return EFW2ClientPath(settings.DataFolder, clientFile);
    };
    job.MasterPath = EFW2MasterPath(settings.DataFolder);
    job.Refusal = QStringLiteral("The EFW2 file was written but does not pass the SSA's rules; it "
                                 "was kept for review.");
    return RunEFW2(files, job);
}

// tallyra-cli efw2-nj: the New Jersey window's Process, with the test-file
// flag of the New Jersey settings file and no private plans; --batch runs
// New Jersey's own batch and writes its master file W2Report.txt.
int TCommandLine::CmdEFW2NJ(const QStringList& args) {
    QStringList files;
    QString submitterPath;
    bool batch = false;
    const TCmdArgs options = TCmdArgs()
                                 .Switch(QStringLiteral("--batch"), batch)
                                 .Value(QStringLiteral("--submitter"), submitterPath);
    if (const int status = ParseArgs(options, args, 0, files))
        return status;
    if (!batch && files.size() > 1)
        return Usage();
    TAppSettings& settings = Settings();
    const QString path = submitterPath.isEmpty() ? settings.SubmitterFile : submitterPath;
    if (!QFileInfo::exists(path))
        return Fail(QStringLiteral("SSA EFW2 Submitter file not found."));
    const TSubmitter submitter = ReadSubmitterFile(path);
    if (!NJSubmitterComplete(submitter))
        return Fail(QStringLiteral("SSA EFW2 Submitter data is incomplete."));
    const TEFW2Files batchFiles = NJEFW2BatchFiles(settings.ProgramFolder, settings.DataFolder);

    TNJEFW2Batch run;
    run.Settings.TestFile = ReadNJSettingsFile(batchFiles.Submitter).TestFile;
    TEFW2Job job;
    job.NewJersey = true;
    job.Batch = batch;
    job.Run = &run;
    job.Process = [&run, &submitter](const TEFW2Client& c, const QString& out) {
        return run.Process(out, submitter, c.Company, c.Employees, TNJRun{});
    };
    job.ClientPath = [&settings](const QString& clientFile) {
        return NJEFW2ClientPath(settings.DataFolder, clientFile);
    };
    job.MasterPath = batchFiles.Master;
    job.Refusal = QStringLiteral("The New Jersey EFW2 file was written but does not pass the "
                                 "SSA's rules; it was kept for review.");
    return RunEFW2(files, job);
}
