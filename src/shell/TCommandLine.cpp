#include "shell/TCommandLine.h"

#include "calc/Calculate.h"
#include "common/DateText.h"
#include "common/Exceptions.h"
#include "common/Messages.h"
#include "model/TFederalTable.h"
#include "processing/ClientFileRewrite.h"
#include "processing/PayrollState.h"
#include "shell/CmdSupport.h"
#include "shell/DemoClient.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cstdio>

namespace {

// Messages go to stderr with their line breaks; questions are answered No or
// Cancel unless the operator gave --yes, so the tool never says yes on its own. A file password
// comes from the environment variable TALLYRA_PASSWORD, never from the command line, where other
// users could read it.
class ConsoleInterface final : public IUserInterface {
public:
    ConsoleInterface(QTextStream& err, const bool& yes) : m_err(err), m_yes(yes) {}

    MsgResult showMessage(const QString& text, const QString&, MsgStyle style) override {
        QString t = text;
        m_err << t.replace(QLatin1Char('\r'), QLatin1Char('\n')) << Qt::endl;
        switch (style.buttons) {
        case MsgButtons::Ok:
            return MsgResult::Ok;
        case MsgButtons::OkCancel:
            return m_yes ? MsgResult::Ok : MsgResult::Cancel;
        case MsgButtons::YesNo:
            return m_yes ? MsgResult::Yes : MsgResult::No;
        }
        return MsgResult::Cancel;
    }

    std::optional<QString> askPassword(const QString&, const QString&) override {
        if (m_asked)
            return std::nullopt;
        if (!qEnvironmentVariableIsSet("TALLYRA_PASSWORD")) {
            // Without this the command would stop with no word of why.
            m_err << "This client file is protected by a password: set TALLYRA_PASSWORD to open "
                     "it from the command line."
                  << Qt::endl;
            return std::nullopt;
        }
        m_asked = true;
        return qEnvironmentVariable("TALLYRA_PASSWORD");
    }

private:
    QTextStream& m_err;
    const bool& m_yes;
    bool m_asked = false;
};

QString PayrollStateText(const TCompanyRec& company, int processed) {
    if (processed > 0)
        return QStringLiteral("payroll processed");
    if (IsValidDate(company.get(Co::PayDate)))
        return QStringLiteral("pay period active");
    return QStringLiteral("no active pay period");
}

// A blank date (empty or the bare mask) reads "none" in the text output.
QString ShownDate(const QString& date) {
    return IsValidDate(date) ? date : QStringLiteral("none");
}

QString EmployeeName(const TEmployeeRec& e) {
    const QString full = e.get(Emp::FullName).trimmed();
    if (!full.isEmpty())
        return full;
    return (e.get(Emp::FirstName).trimmed() + QLatin1Char(' ') + e.get(Emp::LastName).trimmed())
        .trimmed();
}

// Gross pay, the employee's taxes and net pay of one accumulator slot.
struct TPay {
    double gross = 0, taxes = 0, net = 0;

    QJsonObject json() const {
        return {{QStringLiteral("Gross"), gross},
                {QStringLiteral("Taxes"), taxes},
                {QStringLiteral("Net"), net}};
    }
    QString text() const {
        const auto money = [](double v) { return QString::number(v, 'f', 2).rightJustified(11); };
        return money(gross) + money(taxes) + money(net);
    }
};

TPay PayOf(const TEmployeeRec& e, int slot) {
    TPay pay;
    pay.gross = e.get(Emp::GrossWages.slot(slot));
    for (AccumField a : {Emp::FICATax, Emp::FederalTax, Emp::MedicareTax, Emp::StateTax,
                         Emp::CityTax, Emp::UnempTax, Emp::DisbTax})
        pay.taxes += e.get(a.slot(slot));
    pay.net = e.get(Emp::NetPay.slot(slot));
    return pay;
}

} // namespace

bool IsValidClientName(const QString& name) {
    if (name.trimmed().isEmpty() || name.size() > 50)
        return false;
    static const QString extra = QStringLiteral(" ,'!@#$%&()-_{}");
    for (QChar c : name) {
        const bool ascii = c.unicode() < 128;
        if (!(ascii && c.isLetterOrNumber()) && !extra.contains(c))
            return false;
    }
    return true;
}

int TCommandLine::Run(const QStringList& args, const QString& programFolder) {
    ConsoleInterface console(m_err, m_yes);
    SetUserInterface(&console);
    struct Restore {
        ~Restore() { SetUserInterface(nullptr); }
    } restore;

    TAppSettings& settings = Settings();
    settings.InitFolders(programFolder);
    settings.Load();

    // Without the federal table the commands that calculate refuse; the others
    // still serve, and opening a client file says why payroll cannot run.
    m_federalFailure.clear();
    try {
        LoadFederalTable(settings.FederalTableFile, FederalTable());
    } catch (const EPayrollException& e) {
        FederalTable() = TFederalRec();
        m_federalFailure = e.message();
    }
    try {
        QStringList rest = args;
        m_yes = rest.removeAll(QStringLiteral("--yes")) > 0;
        const QString command = rest.value(0);
        static const QStringList Steps = {QStringLiteral("process"), QStringLiteral("post"),
                                          QStringLiteral("cancel"), QStringLiteral("close-month"),
                                          QStringLiteral("close-quarter")};
        if (Steps.contains(command))
            return CmdPayrollStep(rest.mid(1), command);
        if (command == QStringLiteral("period"))
            return CmdPeriod(rest.mid(1));
        if (command == QStringLiteral("express"))
            return CmdExpress(rest.mid(1));
        if (command == QStringLiteral("export"))
            return CmdExport(rest.mid(1));
        if (command == QStringLiteral("new"))
            return CmdNew(rest.mid(1));
        if (command == QStringLiteral("info"))
            return CmdInfo(rest.mid(1));
        if (command == QStringLiteral("calc"))
            return CmdCalc(rest.mid(1));
        if (command == QStringLiteral("print"))
            return CmdPrint(rest.mid(1));
        if (command == QStringLiteral("form"))
            return CmdForm(rest.mid(1));
        if (command == QStringLiteral("w2"))
            return CmdW2(rest.mid(1));
        if (command == QStringLiteral("w3"))
            return CmdW3(rest.mid(1));
        if (command == QStringLiteral("efw2"))
            return CmdEFW2(rest.mid(1));
        if (command == QStringLiteral("efw2-nj"))
            return CmdEFW2NJ(rest.mid(1));
        if (command == QStringLiteral("nj-rate-change"))
            return CmdNJRateChange(rest.mid(1));
        if (command == QStringLiteral("liabilities"))
            return CmdLiabilities(rest.mid(1));
        if (command == QStringLiteral("report"))
            return CmdReport(rest.mid(1));
        if (command == QStringLiteral("transfer"))
            return CmdTransfer(rest.mid(1));
        if (command == QStringLiteral("backup"))
            return CmdBackup(rest.mid(1));
        if (command == QStringLiteral("restore"))
            return CmdRestore(rest.mid(1));
        if (command == QStringLiteral("password"))
            return CmdPassword(rest.mid(1));
        return Usage();
    } catch (const EPayrollException& e) {
        QString message = e.message();
        try {
            DataModule().CloseClientFile();
        } catch (const EPayrollException& closing) {
            message += QStringLiteral("~~") + closing.message();
        }
        return Fail(TildeToLineBreaks(message).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    }
}

int TCommandLine::Usage() {
    m_err
        << "usage: tallyra-cli new NAME [--demo]\n"
           "       tallyra-cli info FILE.P25 [--json]\n"
           "       tallyra-cli calc FILE.P25 --employee N [--hours H] [--explain] [--json]\n"
           "       tallyra-cli print checks|statements FILE.P25 [--condensed] [--no-advice]\n"
           "                   [--pdf OUT.pdf] [--html OUT.html] [--ndr OUT.ndr] [--png STEM]\n"
           "       tallyra-cli print w4 FILE.P25 --employee N\n"
           "                   [--pdf OUT.pdf] [--html OUT.html] [--ndr OUT.ndr] [--png STEM]\n"
        << "       tallyra-cli form " << FormNames().join(QLatin1Char('|'))
        << " FILE.P25 [--json] [--pdf OUT.pdf] [--save]\n"
           "       tallyra-cli form 1095c FILE.P25 [--employee N] [--json] [--pdf OUT.pdf]\n"
           "       tallyra-cli w2 FILE.P25 [--employee N] [--json]\n"
           "                   [--pdf OUT.pdf [--copies employee|employer|state|worksheet]]\n"
           "       tallyra-cli w3 FILE.P25 [--json] [--pdf OUT.pdf] [--save]\n"
           "       tallyra-cli efw2 FILE.P25 [--submitter PATH] [--state-records]\n"
           "       tallyra-cli efw2 --batch FILE1.P25 FILE2.P25 ... [--submitter PATH]\n"
           "       tallyra-cli efw2-nj FILE.P25 [--submitter PATH]\n"
           "       tallyra-cli efw2-nj --batch FILE1.P25 FILE2.P25 ... [--submitter PATH]\n"
           "       tallyra-cli nj-rate-change FILE.P25 --ui RATE --di RATE [--json] "
           "[--pdf OUT.pdf]\n"
           "       tallyra-cli liabilities FILE.P25 [--from K] [--to K] [--json] [--pdf OUT.pdf]\n"
        << "       tallyra-cli report roster|detail|journal|department|state FILE.P25\n"
           "                   [--slot current|month|quarter|year]\n"
           "                   [--date D] [--description TEXT] [--state XX]\n"
           "                   [--pdf OUT.pdf] [--html OUT.html] [--csv OUT.csv] [--json]\n"
           "       tallyra-cli report register|custom FILE.P25 [--from K] [--to K]\n"
           "                   [--description TEXT] [--name TEXT] [--layout standard|journal]\n"
           "       tallyra-cli report prior-statements FILE.P25 [--period K]\n"
           "                   [--layout standard|condensed|journal]\n"
           "       tallyra-cli report individual FILE.P25 --employee N [--from K] [--to K]\n"
           "                   [--layout statement|journal]\n"
           "       tallyra-cli report labels FILE.P25\n"
           "                   (each with [--pdf OUT] [--html OUT] [--csv OUT] [--json])\n"
        << "       tallyra-cli period FILE.P25 --from D --to D --pay-date D\n"
           "                   [--frequency all|weekly|biweekly|semimonthly|monthly]\n"
           "                   [--first-check N]\n"
           "       tallyra-cli process FILE.P25\n"
           "       tallyra-cli express FILE.P25 (options as period) [--yes]\n"
           "       tallyra-cli cancel|post|close-month|close-quarter FILE.P25 [--yes]\n"
           "       tallyra-cli export FILE.P25\n"
           "       tallyra-cli transfer LASTYEAR.P24 [--to DIR] [--yes]\n"
           "       tallyra-cli backup FILE.P25 [--to DIR]\n"
           "       tallyra-cli restore BACKUP.P25 --to DIR [--yes]\n"
           "       tallyra-cli password FILE.P25 --set|--clear\n"
           "Dates are mm/dd/yyyy. Questions are answered No or Cancel unless --yes is given.\n"
           "password --set reads the new password and its confirmation from standard input.\n";
    return 2;
}

int TCommandLine::ParseArgs(const TCmdArgs& options, const QStringList& args, qsizetype first,
                            QString& file) {
    QStringList files;
    if (const int status = ParseArgs(options, args, first, files, 1))
        return status;
    file = files.front();
    return 0;
}

int TCommandLine::ParseArgs(const TCmdArgs& options, const QStringList& args, qsizetype first,
                            QStringList& files) {
    return ParseArgs(options, args, first, files, 0);
}

int TCommandLine::ParseArgs(const TCmdArgs& options, const QStringList& args, qsizetype first,
                            QStringList& files, int maxFiles) {
    QString refusal;
    switch (options.Parse(args, first, files, maxFiles, refusal)) {
    case TCmdArgs::TResult::Ok:
        return 0;
    case TCmdArgs::TResult::Refused:
        return Fail(refusal);
    case TCmdArgs::TResult::Usage:
        break;
    }
    return Usage();
}

int TCommandLine::CheckPageWriter(const QString& format, bool wanted) {
    if (!wanted || PageWriter)
        return 0;
    return Fail(QStringLiteral("This build cannot write %1 files.").arg(format.toUpper()));
}

int TCommandLine::Fail(const QString& message) {
    m_err << message << Qt::endl;
    return 1;
}

int TCommandLine::CmdNew(const QStringList& args) {
    QStringList rest = args;
    const bool demo = rest.removeAll(QStringLiteral("--demo")) > 0;
    if (rest.size() != 1)
        return Usage();
    const QString name = rest[0];
    if (!IsValidClientName(name))
        return Fail(QStringLiteral("\"%1\" is not a valid client file name: use up to 50 letters, "
                                   "digits, blanks and , ' ! @ # $ % & ( ) - _ { }.")
                        .arg(name));
    TAppSettings& settings = Settings();
    const QString path = settings.DataFolder + name + QStringLiteral(".P25");
    if (QFileInfo::exists(path))
        return Fail(QStringLiteral("File already exists!"));

    TFrmDataModule& dm = DataModule();
    dm.CloseClientFile();
    dm.Company.clear();
    dm.Employee.clear();
    if (!dm.OpenClientFile(path))
        return 1;
    dm.Company.set(Co::Name, name.left(Co::Name.maxLen));
    if (demo)
        FillDemoClient(dm);
    dm.CloseClientFile();
    m_out << "Created " << QDir::toNativeSeparators(path) << Qt::endl;
    return 0;
}

int TCommandLine::OpenClientFileArg(const QString& file) {
    const QFileInfo fi(file);
    if (!fi.isFile())
        return Fail(QStringLiteral("File not found: %1").arg(file));
    if (fi.suffix().toUpper() != QStringLiteral("P25"))
        return Fail(QStringLiteral("The selected file is not valid"));
    if (!DataModule().OpenClientFile(fi.absoluteFilePath()))
        return 1;
    if (const QString refusal = FederalTableRefusal(); !refusal.isEmpty())
        ShowMessageBox(m_federalFailure.isEmpty() ? refusal : m_federalFailure, QString(),
                       MsgStyle::warning());
    OfferToResolveInterruption(DataModule(), Settings());
    return Settings().ClientFileOpen ? 0 : 1;
}

int TCommandLine::CmdInfo(const QStringList& args) {
    QString file;
    bool json = false;
    for (const QString& a : args) {
        if (a == QStringLiteral("--json"))
            json = true;
        else if (file.isEmpty())
            file = a;
        else
            return Usage();
    }
    if (file.isEmpty())
        return Usage();
    const QFileInfo fi(file);
    if (const int status = OpenClientFileArg(file))
        return status;
    TFrmDataModule& dm = DataModule();

    struct Employee {
        int number;
        QString name;
        TPay current, yearToDate;
    };
    std::vector<Employee> employees;
    int processed = 0;
    dm.RSEmployee.RootRec();
    for (int i = 0, n = dm.RSEmployee.RecordCount(); i < n; ++i) {
        dm.RSEmployee.NextRec();
        employees.push_back({dm.Employee.get(Emp::EmployeeNum), EmployeeName(dm.Employee),
                             PayOf(dm.Employee, Cur), PayOf(dm.Employee, Ytd)});
        if (IsProcessed(dm.Employee))
            ++processed;
    }
    dm.RSEmployee.PopRec();

    const TCompanyRec& co = dm.Company;
    const QString state = PayrollStateText(co, processed);
    if (json) {
        QJsonArray list;
        for (const Employee& e : employees)
            list.append(QJsonObject{{QStringLiteral("EmployeeNum"), e.number},
                                    {QStringLiteral("Name"), e.name},
                                    {QStringLiteral("Current"), e.current.json()},
                                    {QStringLiteral("YearToDate"), e.yearToDate.json()}});
        const QJsonObject root{
            {QStringLiteral("File"), QDir::toNativeSeparators(fi.absoluteFilePath())},
            {QStringLiteral("Name"), co.get(Co::Name)},
            {QStringLiteral("BrowseOnly"), dm.BrowseOnly()},
            {QStringLiteral("Records"),
             QJsonObject{{QStringLiteral("Company"), dm.RSCompany.RecordCount()},
                         {QStringLiteral("Employee"), dm.RSEmployee.RecordCount()},
                         {QStringLiteral("State"), dm.RSState.RecordCount()},
                         {QStringLiteral("City"), dm.RSCity.RecordCount()}}},
            {QStringLiteral("Payroll"),
             QJsonObject{{QStringLiteral("State"), state},
                         {QStringLiteral("PayDateFrom"), co.get(Co::PayDateFrom)},
                         {QStringLiteral("PayDateTo"), co.get(Co::PayDateTo)},
                         {QStringLiteral("PayDate"), co.get(Co::PayDate)},
                         {QStringLiteral("ProcessFrequency"), int(co.get(Co::ProcessFrequency))},
                         {QStringLiteral("StartChkNum"), co.get(Co::StartChkNum)},
                         {QStringLiteral("LastCheckNum"), co.get(Co::LastCheckNum)},
                         {QStringLiteral("PayrollPosted"), co.get(Co::PayrollPosted)},
                         {QStringLiteral("CurrentMonth"), co.get(Co::CurrentMonth)},
                         {QStringLiteral("CurrentQuarter"), co.get(Co::CurrentQuarter)},
                         {QStringLiteral("PPPCount"), co.get(Co::PPPCount)},
                         {QStringLiteral("ProcessedEmployees"), processed}}},
            {QStringLiteral("Employees"), list},
        };
        m_out << QJsonDocument(root).toJson(QJsonDocument::Indented);
    } else {
        m_out << "Company:          " << co.get(Co::Name) << '\n'
              << "File:             " << QDir::toNativeSeparators(fi.absoluteFilePath())
              << (dm.BrowseOnly() ? " (browse only)" : "") << '\n'
              << "Records:          company " << dm.RSCompany.RecordCount() << ", employees "
              << dm.RSEmployee.RecordCount() << ", states " << dm.RSState.RecordCount()
              << ", cities " << dm.RSCity.RecordCount() << '\n'
              << "Payroll state:    " << state << '\n'
              << "Pay period:       " << ShownDate(co.get(Co::PayDateFrom)) << " to "
              << ShownDate(co.get(Co::PayDateTo)) << ", pay date " << ShownDate(co.get(Co::PayDate))
              << '\n'
              << "Payroll posted:   " << (co.get(Co::PayrollPosted) ? "yes" : "no") << '\n'
              << "Checks:           first " << co.get(Co::StartChkNum) << ", last "
              << co.get(Co::LastCheckNum) << '\n'
              << "Current month:    " << co.get(Co::CurrentMonth) << ", quarter "
              << co.get(Co::CurrentQuarter) << '\n'
              << "Prior periods:    " << co.get(Co::PPPCount) << '\n'
              << "Employees:        " << employees.size() << '\n';
        if (!employees.empty()) {
            QString heading = QStringLiteral("  %1  %2")
                                  .arg(QStringLiteral("Num"), 5)
                                  .arg(QStringLiteral("Name"), -24);
            for (const char* column : {"Cur gross", "Cur taxes", "Cur net"})
                heading += QString::fromLatin1(column).rightJustified(11);
            heading += QStringLiteral("   ");
            for (const char* column : {"YTD gross", "YTD taxes", "YTD net"})
                heading += QString::fromLatin1(column).rightJustified(11);
            m_out << heading << '\n';
        }
        for (const Employee& e : employees)
            m_out << QStringLiteral("  %1  %2%3   %4")
                         .arg(e.number, 5)
                         .arg(e.name.left(24), -24)
                         .arg(e.current.text(), e.yearToDate.text())
                  << '\n';
    }
    m_out.flush();
    dm.CloseClientFile();
    return 0;
}
