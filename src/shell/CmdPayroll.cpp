// tallyra-cli's payroll commands: the pay period, automatic and express
// processing, cancel, posting, the month and quarter close, and the export of
// a whole client file. They share the window's routines and refuse what the
// window would refuse, its greyed-out commands included.
#include "calc/Calculate.h"
#include "common/DateText.h"
#include "common/Messages.h"
#include "model/RecordJson.h"
#include "processing/AutomaticProcessing.h"
#include "processing/NoNetPay.h"
#include "processing/PayPeriod.h"
#include "processing/PayrollState.h"
#include "processing/Posting.h"
#include "shell/TAppSettings.h"
#include "shell/TCommandLine.h"
#include "shell/TMenuState.h"
#include "storage/TFrmDataModule.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <functional>

namespace {

const QStringList FrequencyNames = {QStringLiteral("all"), QStringLiteral("weekly"),
                                    QStringLiteral("biweekly"), QStringLiteral("semimonthly"),
                                    QStringLiteral("monthly")};

TMenuState MenuNow(TFrmDataModule& dm) {
    return ProcessingMenuState(MenuInputsFrom(dm, Settings()));
}

// Why the window would have a processing command greyed out; empty when it
// is available.
QString Unavailable(TFrmDataModule& dm, TMenuItem item) {
    return UnavailableReason(MenuInputsFrom(dm, Settings()), item);
}

bool Confirmed(const char* question, MsgStyle style) {
    const MsgResult answer = ShowMessageBox(QString::fromLatin1(question), QString(), style);
    return answer == MsgResult::Ok || answer == MsgResult::Yes;
}

} // namespace

// Options shared by period and express.
struct TCommandLine::PeriodOptions {
    std::optional<QString> from, to, payDate;
    std::optional<int> frequency, firstCheck;
};

int TCommandLine::ParsePeriodOptions(const QStringList& args, QString& file, PeriodOptions& o) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == QStringLiteral("--from") && hasValue)
            o.from = args[++i];
        else if (a == QStringLiteral("--to") && hasValue)
            o.to = args[++i];
        else if (a == QStringLiteral("--pay-date") && hasValue)
            o.payDate = args[++i];
        else if (a == QStringLiteral("--frequency") && hasValue) {
            const int code = int(FrequencyNames.indexOf(args[++i].toLower()));
            if (code < 0)
                return Fail(QStringLiteral("The frequency must be one of all, weekly, biweekly, "
                                           "semimonthly or monthly."));
            o.frequency = code;
        } else if (a == QStringLiteral("--first-check") && hasValue) {
            bool ok = false;
            const int n = args[++i].toInt(&ok);
            if (!ok || n < 0 || n > 999999)
                return Fail(QStringLiteral("The starting check number must be a whole number "
                                           "from 0 to 999999."));
            o.firstCheck = n;
        } else if (file.isEmpty() && !a.startsWith(QStringLiteral("--")))
            file = a;
        else
            return Usage();
    }
    return file.isEmpty() ? Usage() : 0;
}

int TCommandLine::SetUpPeriod(const PeriodOptions& o) {
    TFrmDataModule& dm = DataModule();
    RefusePayrollChange(dm);
    if (const QString why = Unavailable(dm, TMenuItem::PayPeriod); !why.isEmpty())
        return Fail(why);
    TPayPeriodEntry entry = PayPeriodFromCompany(dm.Company);
    entry.PayDateFrom = o.from.value_or(entry.PayDateFrom);
    entry.PayDateTo = o.to.value_or(entry.PayDateTo);
    entry.PayDate = o.payDate.value_or(entry.PayDate);
    if (o.firstCheck)
        entry.StartChkNum = QString::number(*o.firstCheck);
    if (o.frequency)
        entry.ProcessFrequency = *o.frequency;
    if (const auto error = ValidatePayPeriod(entry, dm.Company.get(Co::GenerateChk)))
        return Fail(TildeToLineBreaks(error->Message).replace(u'\r', u'\n'));

    const TMenuState menu = MenuNow(dm);
    TCompanyRec proposed = dm.Company;
    ApplyPayPeriod(proposed, entry);
    const MsgStyle question{MsgButtons::YesNo, MsgIcon::Warning, MsgResult::No};
    if ((StartsNewMonth(proposed, menu[TMenuItem::CloseMonth]) &&
         ShowMessageBox(NewMonthQuestion, QString(), question) != MsgResult::Yes) ||
        (StartsNewQuarter(proposed, menu[TMenuItem::CloseQuarter]) &&
         ShowMessageBox(NewQuarterQuestion, QString(), question) != MsgResult::Yes))
        return Fail(QStringLiteral("The pay period was not set up."));
    dm.Company = proposed;
    dm.RSCompany.PostRec();
    const TCompanyRec& co = dm.Company;
    m_out << "Pay period " << co.get(Co::PayDateFrom) << " to " << co.get(Co::PayDateTo)
          << ", pay date " << co.get(Co::PayDate) << ", "
          << FrequencyNames[std::min<int>(co.get(Co::ProcessFrequency), 4)]
          << " frequencies, first check "
          << (co.get(Co::StartChkNum) ? QString::number(co.get(Co::StartChkNum))
                                      : QStringLiteral("not numbered"))
          << Qt::endl;
    return 0;
}

int TCommandLine::RunAutomatic() {
    TFrmDataModule& dm = DataModule();
    RefusePayrollChange(dm);
    if (const QString why = Unavailable(dm, TMenuItem::Automatic); !why.isEmpty())
        return Fail(why);
    const int eligible = ProcessAutomatic(dm);
    if (eligible == 0)
        return Fail(QString::fromLatin1(NoValidEmployees));
    const TCompanyRec& co = dm.Company;
    m_out << "Processed " << eligible << " employees for pay date " << co.get(Co::PayDate);
    if (co.get(Co::StartChkNum) > 0)
        m_out << ", checks " << co.get(Co::StartChkNum) << " to " << co.get(Co::LastCheckNum);
    m_out << Qt::endl;
    for (const QString& name : NoNetPayEmployees(dm))
        m_out << "Void check (net pay zero or less): " << name << Qt::endl;
    return 0;
}

int TCommandLine::RunPosting() {
    TFrmDataModule& dm = DataModule();
    RefusePayrollChange(dm);
    if (const QString why = Unavailable(dm, TMenuItem::Posting); !why.isEmpty())
        return Fail(why);
    if (!Confirmed("POST THE CURRENT PAYROLL?", MsgStyle::confirm()))
        return Fail(QStringLiteral("The payroll was not posted."));
    const QString payDate = dm.Company.get(Co::PayDate);
    TPostSummary s;
    if (!PostPayroll(dm, Settings(), nullptr, &s))
        return Fail(QStringLiteral("The payroll was not posted."));
    const TCompanyRec& co = dm.Company;
    m_out << "Posted the payroll of " << payDate << ": " << s.EmployeesPaid << " employees paid, ";
    if (s.HistorySlot)
        m_out << "kept as prior period " << s.HistorySlot;
    else
        m_out << "not kept in the full pay history";
    m_out << ". Next pay period " << co.get(Co::PayDateFrom) << " to " << co.get(Co::PayDateTo)
          << Qt::endl;
    return 0;
}

int TCommandLine::CmdPeriod(const QStringList& args) {
    QString file;
    PeriodOptions o;
    if (const int status = ParsePeriodOptions(args, file, o))
        return status;
    if (const int status = OpenClientFileArg(file))
        return status;
    const int status = SetUpPeriod(o);
    DataModule().CloseClientFile();
    return status;
}

int TCommandLine::CmdExpress(const QStringList& args) {
    QString file;
    PeriodOptions o;
    if (const int status = ParsePeriodOptions(args, file, o))
        return status;
    if (const int status = OpenClientFileArg(file))
        return status;
    TFrmDataModule& dm = DataModule();
    RefuseWithoutFederalTable();
    if (const QString why = ExpressUnavailableReason(MenuInputsFrom(dm, Settings()));
        !why.isEmpty()) {
        dm.CloseClientFile();
        return Fail(why);
    }
    int status = SetUpPeriod(o);
    if (status == 0)
        status = RunAutomatic();
    if (status == 0 && RunPosting() != 0)
        m_out << "The payroll stays processed and can be posted later." << Qt::endl;
    dm.CloseClientFile();
    return status;
}

int TCommandLine::CmdPayrollStep(const QStringList& args, const QString& command) {
    if (args.size() != 1 || args[0].startsWith(QStringLiteral("--")))
        return Usage();
    if (const int status = OpenClientFileArg(args[0]))
        return status;
    TFrmDataModule& dm = DataModule();
    int status = 0;
    if (command == QStringLiteral("process")) {
        status = RunAutomatic();
    } else if (command == QStringLiteral("post")) {
        status = RunPosting();
    } else {
        // The confirmed steps: available, confirmed, run, told.
        struct Step {
            const char* name;
            TMenuItem item;
            const char* question;
            const char* notDone;
            std::function<void()> run;
            const char* done;
        };
        const Step steps[] = {
            {"cancel", TMenuItem::Cancel, CancelQuestion, "The payroll was not cancelled.",
             [&] { CancelPayroll(dm); }, "The processed payroll has been cancelled."},
            {"close-month", TMenuItem::CloseMonth, CloseMonthQuestion, "The month was not closed.",
             [&] { CloseMonth(dm); }, MonthClosedMessage},
            {"close-quarter", TMenuItem::CloseQuarter, CloseQuarterQuestion,
             "The quarter was not closed.", [&] { CloseQuarter(dm, Settings()); },
             QuarterClosedMessage},
        };
        for (const Step& step : steps) {
            if (command != QLatin1String(step.name))
                continue;
            RefusePayrollChange(dm);
            if (const QString why = Unavailable(dm, step.item); !why.isEmpty())
                status = Fail(why);
            else if (!Confirmed(step.question, MsgStyle::confirm()))
                status = Fail(QString::fromLatin1(step.notDone));
            else {
                step.run();
                m_out << TildeToLineBreaks(QString::fromLatin1(step.done)).replace(u'\r', u'\n')
                      << Qt::endl;
            }
        }
    }
    dm.CloseClientFile();
    return status;
}

int TCommandLine::CmdExport(const QStringList& args) {
    if (args.size() != 1 || args[0].startsWith(QStringLiteral("--")))
        return Usage();
    if (const int status = OpenClientFileArg(args[0]))
        return status;
    TFrmDataModule& dm = DataModule();
    QJsonArray employees;
    dm.RSEmployee.RootRec();
    for (int n = dm.RSEmployee.RecordCount(); n > 0; --n) {
        dm.RSEmployee.NextRec();
        employees.append(RecordToJson(dm.Employee));
    }
    dm.RSEmployee.PopRec();
    const QJsonObject root{{QStringLiteral("Company"), RecordToJson(dm.Company)},
                           {QStringLiteral("Employees"), employees}};
    m_out << QJsonDocument(root).toJson(QJsonDocument::Indented);
    m_out.flush();
    dm.CloseClientFile();
    return 0;
}
