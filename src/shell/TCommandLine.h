#pragma once

#include <QStringList>

#include <functional>

class QTextStream;
class TCmdArgs;
class TPageList;
struct TReportData;

// The command-line tool's commands, shared by tallyra-cli and the tests
// (which run them in-process). Messages the windowed program would show go
// to `err`; refusals return a non-zero status and change nothing.
//
//   new NAME [--demo]      create a client file in the data folder (--demo: with
//                          a made-up employer and employees)
//   info FILE.P25 [--json] company, record counts, payroll state, employees
//   calc FILE.P25 --employee N [--hours H] [--explain] [--json]
//                          one employee's paycheck, computed and not saved
//   period FILE.P25 --from D --to D --pay-date D [--frequency F] [--first-check N]
//   process FILE.P25       automatic processing of the active pay period
//   express FILE.P25 ...   period, process and post in one (options as period)
//   cancel | post | close-month | close-quarter FILE.P25 [--yes]
//   export FILE.P25        the whole client file as JSON
//   print checks|statements FILE.P25 [--condensed] [--no-advice]
//         [--pdf OUT.pdf] [--html OUT.html] [--ndr OUT.ndr] [--png STEM]
//                          the checks or earnings statements of the processed
//                          payroll; with no output named, the page texts
//   print w4 FILE.P25 --employee N [outputs as above]
//                          the Form W-4 of employee number N, as the W-4
//                          screen prints it
//   form NAME FILE.P25 [--json] [--pdf OUT.pdf] [--save]
//                          a federal return filled as its screen fills it;
//                          --pdf refuses with the screen's Print message,
//                          --save stores what the screen's Close stores
//   form 1095c FILE.P25 [--employee N] [--json] [--pdf OUT.pdf]
//                          the Forms 1095-C as the 1095-C window shows them,
//                          with the messages its check gives on leaving each;
//                          --pdf draws them as a worksheet
//   w2 FILE.P25 [--employee N] [--json]
//         [--pdf OUT.pdf [--copies employee|employer|state|worksheet]]
//                          the Forms W-2 as the W-2 window fills them: of
//                          every employee who gets one, or of employee N
//   w3 FILE.P25 [--json] [--pdf OUT.pdf] [--save]
//                          the Form W-3 totals as opening its window
//                          computes them; --save stores what closing it
//                          stores, refused as the window refuses
//   nj-rate-change FILE.P25 --ui RATE --di RATE [--json] [--pdf OUT.pdf]
//                          the New Jersey UI/DI rate change adjustment report
//                          at the new employer rates (percent), not stored
//   liabilities FILE.P25 [--from K] [--to K] [--json] [--pdf OUT.pdf]
//                          the federal and state tax liabilities of saved
//                          pay periods K (default all)
//   report NAME FILE.P25 [--slot current|month|quarter|year] [--date D]
//          [--description TEXT] [--state XX] [--pdf OUT] [--html OUT] [--csv OUT] [--json]
//                          a payroll report (roster, detail, journal,
//                          department, state) as pages and as data rows
//   transfer LASTYEAR.P24 [--to DIR] [--yes]
//                          carries last year's client into this year's data
//                          folder; --yes replaces a client already there
//   backup FILE.P25 [--to DIR]
//                          copies the client file's pair into DIR (default the
//                          backup folder last used, else the data folder's Backup)
//   restore BACKUP.P25 --to DIR [--yes]
//                          replaces the client file of that name in DIR with the
//                          backup pair; the replaced pair is kept in the backup folder
//   password FILE.P25 --set|--clear
//                          --set reads the new password and its confirmation as two
//                          lines from standard input; a protected file's current
//                          password comes from TALLYRA_PASSWORD, as for every command
// Questions the window would ask are answered No or Cancel unless --yes is
// given.
class TCommandLine {
public:
    // Writes pages as "pdf", "html" or "png" to a path. The tool installs the
    // renderers of the render layer here; without them those outputs are
    // refused, while snapshots and page texts need none.
    using TPageWriter =
        std::function<void(const TPageList& pages, const QString& format, const QString& path)>;
    static TPageWriter PageWriter;

    TCommandLine(QTextStream& out, QTextStream& err) : m_out(out), m_err(err) {}

    // Where secrets are read from (a new password); standard input when unset.
    void SetInput(QTextStream& in) { m_in = &in; }

    // args excludes the program name. The program folder holds the shared
    // tax tables, as it does for the windowed program.
    int Run(const QStringList& args, const QString& programFolder);

private:
    int CmdNew(const QStringList& args);
    int CmdInfo(const QStringList& args);
    int CmdCalc(const QStringList& args);
    int CmdPrint(const QStringList& args);
    int CmdForm(const QStringList& args);
    int CmdForm1095C(const QStringList& args);
    // The returns `form` knows, as typed after it.
    static QStringList FormNames();
    int CmdW2(const QStringList& args);
    int CmdW3(const QStringList& args);
    int CmdEFW2(const QStringList& args);
    int CmdEFW2NJ(const QStringList& args);
    struct TEFW2Client;
    struct TEFW2Job;
    int RunEFW2(const QStringList& files, const TEFW2Job& job);
    int CmdNJRateChange(const QStringList& args);
    int CmdLiabilities(const QStringList& args);
    int CmdReport(const QStringList& args);
    // The reports over the pay history: register, custom, labels,
    // prior-statements and individual.
    int CmdHistoryReport(const QStringList& args);
    // The report's outputs as asked: CSV, PDF and HTML files, JSON or the
    // page texts on standard output.
    int WriteReportOutputs(const TReportData& data, const TPageList& pages, const QString& csv,
                           const QString& pdf, const QString& html, bool json);
    // The reports `report` knows, as typed after it.
    static QStringList ReportNames();
    static QStringList HistoryReportNames();
    int CmdPeriod(const QStringList& args);
    int CmdExpress(const QStringList& args);
    // process, post, cancel, close-month and close-quarter.
    int CmdPayrollStep(const QStringList& args, const QString& command);
    int CmdExport(const QStringList& args);
    int CmdTransfer(const QStringList& args);
    int CmdBackup(const QStringList& args);
    int CmdRestore(const QStringList& args);
    int CmdPassword(const QStringList& args);

    struct PeriodOptions;
    int ParsePeriodOptions(const QStringList& args, QString& file, PeriodOptions& options);
    // The steps on the open client file; 0 or the exit status.
    int SetUpPeriod(const PeriodOptions& options);
    int RunAutomatic();
    int RunPosting();
    // Opens the client file named on the command line; 0, or the exit status.
    int OpenClientFileArg(const QString& file);
    // Reads a command's options and its client file (or files) from `first`
    // on; 0, or the exit status of the usage text or of a refused value.
    int ParseArgs(const TCmdArgs& options, const QStringList& args, qsizetype first, QString& file);
    int ParseArgs(const TCmdArgs& options, const QStringList& args, qsizetype first,
                  QStringList& files);
    int ParseArgs(const TCmdArgs& options, const QStringList& args, qsizetype first,
                  QStringList& files, int maxFiles);
    // Refuses an output of `format` ("pdf", "html", "png") that is `wanted`
    // while the build has no page writer; 0 when it can be written or is not
    // wanted.
    int CheckPageWriter(const QString& format, bool wanted);
    int Usage();
    int Fail(const QString& message);

    QTextStream& m_out;
    QTextStream& m_err;
    QTextStream* m_in = nullptr;
    bool m_yes = false;
    // Why the federal table could not be loaded; empty when it was.
    QString m_federalFailure;
};

// True when a new client file may have this name: 1 to 50 characters of
// letters, digits, blanks and , ' ! @ # $ % & ( ) - _ { } and not blank.
bool IsValidClientName(const QString& name);
