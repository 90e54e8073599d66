#include "processing/Posting.h"

#include "common/DateText.h"
#include "common/Exceptions.h"
#include "common/Messages.h"
#include "common/Rounding.h"
#include "forms/FormW2.h"
#include "model/EmployeeTotals.h"
#include "processing/AutomaticProcessing.h"
#include "processing/ClientFileRewrite.h"
#include "processing/DirectDepositFile.h"
#include "processing/PayrollState.h"
#include "shell/TAppSettings.h"
#include "storage/ClientFileCopy.h"
#include "storage/TFrmDataModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>
#include <optional>

namespace {

constexpr int HistoryLimit = AccumField::HistorySlots;

const QString QuarterEnds[] = {QString(), QStringLiteral("03/31/2025"),
                               QStringLiteral("06/30/2025"), QStringLiteral("09/30/2025"),
                               QStringLiteral("12/31/2025")};

// Base weeks: the weekly pay of the period against the state's qualifying
// wage, counted once per week of the period.
void AddBaseWeeks(TEmployeeRec& e, const TCompanyRec& co, const TStateRec& state) {
    int weeks = 0;
    switch (e.get(Emp::Frequency)) {
    case Weekly:
        weeks = 1;
        break;
    case Biweekly:
    case Semimonthly:
        weeks = 2;
        break;
    case Monthly:
        weeks = 4;
        break;
    default:
        return;
    }
    double pay = e.get(Emp::GrossWages.cur());
    if (!co.get(Co::IncludeTips))
        pay += e.get(Emp::Tips.cur());
    const double weekly = pay / weeks;
    if (RoundValue(weekly, 2) > 0 && weekly >= state.get(St::BaseWages))
        e.set(Emp::BaseWeeks, e.get(Emp::BaseWeeks) + weeks);
}

// Box 12 and 13 entries that follow from the year's totals: each elective
// deferral plan its own code, group-term life C and nontaxable sick pay J,
// each on the line that holds its code or else the first empty one, never
// over a code the operator typed. Entries whose condition is not met keep
// what was there. A code with no line left refuses the posting (which then
// puts every record back), naming the employee.
void FillW2Boxes(TEmployeeRec& e) {
    struct Plan {
        AccumField field;
        const char* code;
    };
    static constexpr Plan Plans[] = {{Emp::Plan401k, "D"},
                                     {Emp::Plan403b, "E"},
                                     {Emp::Plan408k6, "F"},
                                     {Emp::Plan457b, "G"},
                                     {Emp::IRASimple, "S"}};
    TW2Entries w = ReadW2Entries(e);
    const auto place = [&](const char* code, double amount) {
        if (PlaceBox12Code(w, QString::fromLatin1(code), amount))
            return;
        throw EProcessException(
            QStringLiteral("Box 12 of the Form W-2 of %1 %2 (employee %3) has no line left for "
                           "code %4.~Clear a box 12 line on the W-2 window, then post again.")
                .arg(e.get(Emp::FirstName).trimmed(), e.get(Emp::LastName).trimmed())
                .arg(e.get(Emp::EmployeeNum))
                .arg(QLatin1String(code)));
    };
    for (const Plan& p : Plans) {
        const double ytd = e.get(p.field.ytd());
        if (RoundValue(ytd, 2) > 0) {
            w.Box13[1] = true;
            place(p.code, ytd);
        }
    }
    if (RoundValue(e.get(Emp::GTLIAmount.ytd()), 2) != 0)
        place("C", e.get(Emp::GTLIAmount.ytd()));
    if (e.get(Emp::TPSPGross.ytd()) != 0) {
        w.Box13[2] = true;
        const double nontaxable = e.get(Emp::TPSPGross.ytd()) - e.get(Emp::TPSPTaxable.ytd());
        if (RoundValue(nontaxable, 2) > 0)
            place("J", nontaxable);
    }
    WriteW2Entries(w, e);
}

F64Field StateTaxMonth(int monthOfQuarter) {
    static constexpr F64Field Fields[] = {Co::StateTaxMonth1, Co::StateTaxMonth2,
                                          Co::StateTaxMonth3};
    return Fields[monthOfQuarter - 1];
}

void RaiseCount(TCompanyRec& co, I32Field field, int count) {
    if (count > co.get(field))
        co.set(field, count);
}

} // namespace

int QuarterOf(int month) {
    return (month + 2) / 3;
}

int MonthOfQuarter(int month) {
    return (month - 1) % 3 + 1;
}

int NextPeriodDays(int processFrequency) {
    switch (processFrequency) {
    case Biweekly:
        return 14;
    case Semimonthly:
        return 15;
    case Monthly:
        return 30;
    default:
        return 7;
    }
}

void SaveHistorySlot(TCompanyRec& co, TEmployeeRec& e, int k) {
    co.set(Co::PPPDateFrom[k], co.get(Co::PayDateFrom).left(10));
    co.set(Co::PPPDateTo[k], co.get(Co::PayDateTo).left(10));
    co.set(Co::PPPPayDate[k], co.get(Co::PayDate).left(10));
    e.set(Emp::PPPCheckNumber[k], e.get(Emp::CheckNumber));
    for (int g = 0; g < AccumField::HistoryGroups; ++g)
        e.set(AccumField{g}.history(k), e.get(AccumField{g}.cur()));
}

namespace {

// One posting, employee by employee: each record is posted as it comes, and
// the company's totals follow once all have been seen.
class TPosting {
public:
    TPosting(TCompanyRec& co, const TStateRec& state, bool keepHistory) : m_co(co), m_state(state) {
        const DateParts date = SplitDate(co.get(Co::PayDate));
        if (date.month < 1)
            throw EProcessException(QStringLiteral("The pay date is invalid"));
        m_summary.Month = date.month;
        m_summary.Day = date.day;
        m_monthOfQuarter = MonthOfQuarter(date.month);
        if (keepHistory && co.get(Co::PPPCount) < HistoryLimit) {
            m_summary.HistorySlot = std::max(0, co.get(Co::PPPCount)) + 1;
            co.set(Co::PPPCount, m_summary.HistorySlot);
        }
    }

    void Post(TEmployeeRec& e) {
        SetHoursPaid(e);
        m_socialSecurity += e.get(Emp::FICATax.cur()) + e.get(Emp::FICALib.cur());
        m_medicare += e.get(Emp::MedicareTax.cur()) + e.get(Emp::MedicareLib.cur());
        m_incomeTax += e.get(Emp::FederalTax.cur());
        m_futa += e.get(Emp::FUTALib.cur());

        if (m_summary.HistorySlot)
            SaveHistorySlot(m_co, e, m_summary.HistorySlot);
        for (int g = 0; g < AccumField::Groups; ++g) {
            const AccumField a{g};
            const double current = e.get(a.cur());
            if (current == 0)
                continue;
            for (int slot = Mtd; slot <= Ytd; ++slot)
                e.set(a.slot(slot), e.get(a.slot(slot)) + current);
        }
        AddBaseWeeks(e, m_co, m_state);
        m_stateTax += e.get(Emp::StateTax.cur());
        if (e.get(Emp::GrossWages.cur()) > 0) {
            ++m_summary.EmployeesPaid;
            if (e.get(Emp::WorkState).compare(QLatin1String("NJ"), Qt::CaseInsensitive) == 0)
                ++m_summary.NJEmployeesPaid;
        }
        FillW2Boxes(e);
        RecomputeTotals(e, m_co, Cur);
        ResetSlot(e, Cur);
    }

    TPostSummary Finish() {
        TCompanyRec& co = m_co;
        const int quarter = QuarterOf(m_summary.Month);
        const F64Field futaQuarter = Co::F940Amount[13 + quarter];
        co.set(futaQuarter, co.get(futaQuarter) + m_futa);
        co.set(Co::F940Amount[18], co.get(Co::F940Amount[14]) + co.get(Co::F940Amount[15]) +
                                       co.get(Co::F940Amount[16]) + co.get(Co::F940Amount[17]));

        const F64Field day = Co::TaxLibDay(m_monthOfQuarter, m_summary.Day);
        co.set(day, co.get(day) + m_socialSecurity + m_medicare + m_incomeTax);
        double quarterTotal = 0;
        for (int m = 1; m <= 3; ++m) {
            double monthTotal = 0;
            for (int d = 1; d <= 31; ++d)
                monthTotal += co.get(Co::TaxLibDay(m, d));
            co.set(Co::TaxLibMonth(m), monthTotal);
            quarterTotal += monthTotal;
        }
        co.set(Co::TaxLibQtr, quarterTotal);
        co.set(Co::CurrentQuarter, quarter);
        co.set(Co::QuarterEndDate, QuarterEnds[quarter]);

        const F64Field stateTaxMonth = StateTaxMonth(m_monthOfQuarter);
        co.set(stateTaxMonth, co.get(stateTaxMonth) + m_stateTax);

        const int days = NextPeriodDays(co.get(Co::ProcessFrequency));
        co.set(Co::PayDateFrom, AddDays(co.get(Co::PayDateFrom), days));
        co.set(Co::PayDateTo, AddDays(co.get(Co::PayDateTo), days));
        co.set(Co::PayDate, BlankPayDate);
        if (co.get(Co::StartChkNum) != 0)
            co.set(Co::StartChkNum, co.get(Co::LastCheckNum) + 1);
        co.set(Co::CurrentMonth, m_summary.Month);
        co.set(Co::PayrollPosted, true);
        static constexpr I32Field Paid[] = {Co::EmpsPaidMonth1, Co::EmpsPaidMonth2,
                                            Co::EmpsPaidMonth3};
        static constexpr I32Field NJPaid[] = {Co::NJEmpsPaidMonth1, Co::NJEmpsPaidMonth2,
                                              Co::NJEmpsPaidMonth3};
        RaiseCount(co, Paid[m_monthOfQuarter - 1], m_summary.EmployeesPaid);
        RaiseCount(co, NJPaid[m_monthOfQuarter - 1], m_summary.NJEmployeesPaid);
        return m_summary;
    }

private:
    TCompanyRec& m_co;
    const TStateRec& m_state;
    TPostSummary m_summary;
    int m_monthOfQuarter = 1;
    double m_socialSecurity = 0, m_medicare = 0, m_incomeTax = 0, m_futa = 0, m_stateTax = 0;
};

} // namespace

TPostSummary PostInMemory(TCompanyRec& co, std::vector<TEmployeeRec>& employees,
                          const TStateRec& state, bool keepHistory) {
    TPosting posting(co, state, keepHistory);
    for (TEmployeeRec& e : employees)
        posting.Post(e);
    return posting.Finish();
}

QString PostingReminder(int month, int day) {
    static const QString MonthEnd = QStringLiteral(
        "The payroll which has just been posted may have~been  the  final  pay  period  of  the "
        "month. Check~your  records  and  if this is the case,  don't forget~to execute the "
        "\"Close Month\" command.");
    static const QString QuarterEnd = QStringLiteral(
        "The payroll which has just been posted may have~been  the  final  pay  period of the "
        "quarter.  Check~your records  and  if  this  is the case,  don't forget~to execute the "
        "\"Close Quarter\" command.");
    switch (month) {
    case 1:
    case 5:
    case 7:
    case 8:
    case 10:
        return day > 24 ? MonthEnd : QString();
    case 4:
    case 11:
        return day > 23 ? MonthEnd : QString();
    case 2:
        return day > 21 ? MonthEnd : QString();
    case 3:
        return day > 24 ? QuarterEnd : QString();
    case 6:
    case 9:
        return day > 23 ? QuarterEnd : QString();
    default:
        return {};
    }
}

namespace {

// The direct deposit file as it was before posting wrote it, to put back
// when the posting is rolled back: a bank file must not outlive the payroll
// it pays.
class TDepositFileGuard {
public:
    explicit TDepositFileGuard(const QString& path) : m_path(path) {
        QFile f(path);
        if (f.exists()) {
            if (!f.open(QIODevice::ReadOnly))
                throw EInOutError(QStringLiteral("Cannot read %1: %2")
                                      .arg(QDir::toNativeSeparators(path), f.errorString()));
            m_before = f.readAll();
        }
    }

    // Puts the earlier file back, or removes the new one; says which.
    QString PutBack() const {
        const QString path = QDir::toNativeSeparators(m_path);
        if (!m_before) {
            if (!QFile::exists(m_path) || QFile::remove(m_path))
                return QStringLiteral("The direct deposit file written for this payroll, %1, has "
                                      "been removed.")
                    .arg(path);
        } else {
            QSaveFile f(m_path);
            if (f.open(QIODevice::WriteOnly) && f.write(*m_before) == m_before->size() &&
                f.commit())
                return QStringLiteral("The direct deposit file %1 has been put back as it was "
                                      "before posting.")
                    .arg(path);
        }
        return QStringLiteral("The direct deposit file %1 could not be put back as it was: do "
                              "not send it to the bank.")
            .arg(path);
    }

private:
    QString m_path;
    std::optional<QByteArray> m_before;
};

} // namespace

bool PostPayroll(TFrmDataModule& dm, const TAppSettings& settings, const TPostingFault& fault,
                 TPostSummary* summary) {
    RefusePayrollChange(dm);
    TRecordSet& rs = dm.RSEmployee;
    // The working records reach the files first, so the backup holds them.
    rs.PostRec();
    dm.RSCompany.PostRec();
    rs.Flush();
    dm.RSCompany.Flush();

    QDir().mkpath(settings.BackupFolder);
    const auto backupOf = [&](const QString& file) {
        return settings.BackupFolder + QFileInfo(file).fileName();
    };
    CopyClientFiles({{dm.RSCompany.FileName(), backupOf(dm.RSCompany.FileName())},
                     {rs.FileName(), backupOf(rs.FileName())}});

    const bool historyFull = dm.Company.get(Co::PPPCount) >= HistoryLimit;
    if (historyFull && ShowMessageBox(QString::fromLatin1(HistoryFullQuestion), QString(),
                                      MsgStyle::confirm()) != MsgResult::Ok)
        return false;

    BusyCursor busy;
    // The deposit file comes from the processed amounts, so before they move;
    // a failure here stops posting with nothing changed.
    std::optional<TDepositFileGuard> deposit;
    if (dm.Company.get(Co::DirDeposit)) {
        deposit.emplace(DirectDepositFileName(rs.FileName()));
        WriteDirectDepositFile(dm);
    }
    TCompanyRec companyAfter = dm.Company;
    TPosting posting(companyAfter, dm.State, !historyFull);
    TPostSummary s;

    // Each employee is read, posted and written in turn, the company record
    // last, with the posting marked in the company record meanwhile.
    TRewrite rewrite;
    rewrite.Mark = PostingCommand;
    rewrite.Employee = [&] { posting.Post(dm.Employee); };
    rewrite.Company = [&] {
        s = posting.Finish();
        dm.Company = companyAfter;
    };
    rewrite.Failed = QStringLiteral("The payroll could not be posted");
    rewrite.Undone =
        QStringLiteral("Nothing has been posted; the client file is as it was before posting.");
    rewrite.NotUndone =
        QStringLiteral(
            "The client file could not be put back as it was either. Close it and open it again "
            "to put back the copy made before posting, from~%1")
            .arg(QDir::toNativeSeparators(settings.BackupFolder));
    try {
        RewriteClientFile(dm, rewrite, fault);
    } catch (const EProcessException& e) {
        if (!deposit)
            throw;
        throw EProcessException(e.message() + QStringLiteral("~~") + deposit->PutBack());
    }
    if (summary)
        *summary = s;
    const QString reminder = PostingReminder(s.Month, s.Day);
    if (!reminder.isEmpty())
        ShowMessageBox(reminder, QString(), MsgStyle::plain());
    return true;
}

void CloseMonth(TFrmDataModule& dm) {
    RefusePayrollChange(dm);
    TRewrite rewrite;
    rewrite.Employee = [&dm] { ResetSlot(dm.Employee, Mtd); };
    rewrite.Failed = QStringLiteral("The month could not be closed");
    rewrite.Undone =
        QStringLiteral("Nothing has been closed; the client file is as it was before.");
    rewrite.NotUndone = QStringLiteral("The month-to-date totals of some employees may have been "
                                       "cleared: close the month again.");
    RewriteClientFile(dm, rewrite);
}

QString QuarterlyCopyName(const QString& fileName, int quarter) {
    if (quarter < 1 || quarter > 4)
        return fileName;
    const int dot = fileName.indexOf(u'.');
    const QString suffix = QStringLiteral("_%1Q").arg(quarter);
    return dot < 0 ? fileName + suffix : fileName.left(dot) + suffix + fileName.mid(dot);
}

void ClearQuarterData(TCompanyRec& co) {
    co.set(Co::CurrentQuarter, 0);
    co.set(Co::QuarterEndDate, QString());
    co.set(Co::F941EndDate, QString());
    for (int k = 1; k <= 8; ++k)
        co.set(Co::F941ChkMark[k], false);
    co.set(Co::F941NumEmps, 0);
    for (int k = 1; k <= 22; ++k)
        co.set(Co::F941Amount[k], 0.0);
    // The return's 13 spare amounts after line 22 are part of its data too.
    for (int k = 1; k <= 13; ++k)
        co.set(Co::F941Reserved[k], 0.0);
    for (int k = 1; k <= 97; ++k)
        co.set(Co::TaxLiab[k], 0.0);
    for (F64Field f : {Co::StateTaxMonth1, Co::StateTaxMonth2, Co::StateTaxMonth3})
        co.set(f, 0.0);
    for (I32Field f : {Co::EmpsPaidMonth1, Co::EmpsPaidMonth2, Co::EmpsPaidMonth3,
                       Co::NJEmpsPaidMonth1, Co::NJEmpsPaidMonth2, Co::NJEmpsPaidMonth3})
        co.set(f, 0);
}

void CloseQuarter(TFrmDataModule& dm, const TAppSettings& settings, const TPostingFault& fault) {
    RefusePayrollChange(dm);
    dm.RSEmployee.PostRec();
    dm.RSCompany.PostRec();
    dm.RSEmployee.Flush();
    dm.RSCompany.Flush();
    QDir().mkpath(settings.QuarterlyDataFolder);
    const int quarter = dm.Company.get(Co::CurrentQuarter);
    const auto copyOf = [&](const QString& file) {
        return settings.QuarterlyDataFolder +
               QuarterlyCopyName(QFileInfo(file).fileName(), quarter);
    };
    CopyClientFiles({{dm.RSCompany.FileName(), copyOf(dm.RSCompany.FileName())},
                     {dm.RSEmployee.FileName(), copyOf(dm.RSEmployee.FileName())}});

    TRewrite rewrite;
    rewrite.Mark = CloseQuarterCommand;
    rewrite.Employee = [&dm] {
        ResetSlot(dm.Employee, Mtd);
        ResetSlot(dm.Employee, Qtd);
    };
    rewrite.Company = [&dm] { ClearQuarterData(dm.Company); };
    rewrite.Failed = QStringLiteral("The quarter could not be closed");
    rewrite.Undone =
        QStringLiteral("Nothing has been closed; the client file is as it was before.");
    rewrite.NotUndone =
        QStringLiteral(
            "The client file could not be put back as it was either. Close it and open it again "
            "to put back the copy made before closing, from~%1")
            .arg(QDir::toNativeSeparators(settings.QuarterlyDataFolder));
    RewriteClientFile(dm, rewrite, fault);
}
