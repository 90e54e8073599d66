#include "processing/Posting.h"

#include "common/DateText.h"
#include "common/Exceptions.h"
#include "common/FileCopy.h"
#include "common/Messages.h"
#include "common/Rounding.h"
#include "model/EmployeeTotals.h"
#include "processing/AutomaticProcessing.h"
#include "processing/PayrollState.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int HistoryLimit = AccumField::HistorySlots;

const QString QuarterEnds[] = {QString(), QStringLiteral("03/31/2025"),
                               QStringLiteral("06/30/2025"), QStringLiteral("09/30/2025"),
                               QStringLiteral("12/31/2025")};

class TBusy {
public:
    TBusy() { UserInterface().setBusy(true); }
    ~TBusy() { UserInterface().setBusy(false); }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;
};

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

// Box 12 and 13 entries that follow from the year's totals; entries whose
// condition is not met keep what was there.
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
    for (const Plan& p : Plans) {
        const double ytd = e.get(p.field.ytd());
        if (RoundValue(ytd, 2) > 0) {
            e.set(Emp::FW2Box13Chk2, true);
            e.set(Emp::FW2Box12Code1, QString::fromLatin1(p.code));
            e.set(Emp::FW2Box12Amt1, ytd);
            break;
        }
    }
    if (e.get(Emp::GTLIAmount.ytd()) != 0) {
        e.set(Emp::FW2Box12Code2, QStringLiteral("C"));
        e.set(Emp::FW2Box12Amt2, e.get(Emp::GTLIAmount.ytd()));
    }
    if (e.get(Emp::TPSPGross.ytd()) != 0) {
        e.set(Emp::FW2Box13Chk3, true);
        e.set(Emp::FW2Box12Code3, QStringLiteral("J"));
        e.set(Emp::FW2Box12Amt3, e.get(Emp::TPSPGross.ytd()) - e.get(Emp::TPSPTaxable.ytd()));
    }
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

TPostSummary PostInMemory(TCompanyRec& co, std::vector<TEmployeeRec>& employees,
                          const TStateRec& state, bool keepHistory) {
    TPostSummary s;
    const DateParts date = SplitDate(co.get(Co::PayDate));
    s.Month = date.month;
    s.Day = date.day;
    if (date.month < 1)
        throw EProcessException(QStringLiteral("The pay date is invalid"));
    const int quarter = QuarterOf(date.month);
    const int monthOfQuarter = MonthOfQuarter(date.month);

    double socialSecurity = 0, medicare = 0, incomeTax = 0, futa = 0;
    for (TEmployeeRec& e : employees) {
        SetHoursPaid(e);
        socialSecurity += e.get(Emp::FICATax.cur()) + e.get(Emp::FICALib.cur());
        medicare += e.get(Emp::MedicareTax.cur()) + e.get(Emp::MedicareLib.cur());
        incomeTax += e.get(Emp::FederalTax.cur());
        futa += e.get(Emp::FUTALib.cur());
    }

    const F64Field futaQuarter = Co::F940Amount[13 + quarter];
    co.set(futaQuarter, co.get(futaQuarter) + futa);
    co.set(Co::F940Amount[18], co.get(Co::F940Amount[14]) + co.get(Co::F940Amount[15]) +
                                   co.get(Co::F940Amount[16]) + co.get(Co::F940Amount[17]));

    const F64Field day = Co::TaxLibDay(monthOfQuarter, date.day);
    co.set(day, co.get(day) + socialSecurity + medicare + incomeTax);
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

    if (keepHistory && co.get(Co::PPPCount) < HistoryLimit) {
        s.HistorySlot = std::max(0, co.get(Co::PPPCount)) + 1;
        co.set(Co::PPPCount, s.HistorySlot);
    }
    const F64Field stateTaxMonth = StateTaxMonth(monthOfQuarter);
    for (TEmployeeRec& e : employees) {
        if (s.HistorySlot)
            SaveHistorySlot(co, e, s.HistorySlot);
        for (int g = 0; g < AccumField::Groups; ++g) {
            const AccumField a{g};
            const double current = e.get(a.cur());
            if (current == 0)
                continue;
            for (int slot = Mtd; slot <= Ytd; ++slot)
                e.set(a.slot(slot), e.get(a.slot(slot)) + current);
        }
        AddBaseWeeks(e, co, state);
        co.set(stateTaxMonth, co.get(stateTaxMonth) + e.get(Emp::StateTax.cur()));
        if (e.get(Emp::GrossWages.cur()) > 0) {
            ++s.EmployeesPaid;
            if (e.get(Emp::WorkState).compare(QLatin1String("NJ"), Qt::CaseInsensitive) == 0)
                ++s.NJEmployeesPaid;
        }
        FillW2Boxes(e);
        RecomputeTotals(e, co, Cur);
        ResetSlot(e, Cur);
    }

    const int days = NextPeriodDays(co.get(Co::ProcessFrequency));
    co.set(Co::PayDateFrom, AddDays(co.get(Co::PayDateFrom), days));
    co.set(Co::PayDateTo, AddDays(co.get(Co::PayDateTo), days));
    co.set(Co::PayDate, BlankPayDate);
    if (co.get(Co::StartChkNum) != 0)
        co.set(Co::StartChkNum, co.get(Co::LastCheckNum) + 1);
    co.set(Co::CurrentMonth, date.month);
    co.set(Co::PayrollPosted, true);
    static constexpr I32Field Paid[] = {Co::EmpsPaidMonth1, Co::EmpsPaidMonth2, Co::EmpsPaidMonth3};
    static constexpr I32Field NJPaid[] = {Co::NJEmpsPaidMonth1, Co::NJEmpsPaidMonth2,
                                          Co::NJEmpsPaidMonth3};
    RaiseCount(co, Paid[monthOfQuarter - 1], s.EmployeesPaid);
    RaiseCount(co, NJPaid[monthOfQuarter - 1], s.NJEmployeesPaid);
    return s;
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

bool PostPayroll(TFrmDataModule& dm, const TAppSettings& settings, const TPostingFault& fault,
                 TPostSummary* summary) {
    RefuseInBrowseMode(dm);
    TRecordSet& rs = dm.RSEmployee;
    // The working records reach the files first, so the backup holds them.
    rs.PostRec();
    dm.RSCompany.PostRec();

    QDir().mkpath(settings.BackupFolder);
    for (const QString& file : {dm.RSCompany.FileName(), rs.FileName()})
        CopyFileChecked(file, settings.BackupFolder + QFileInfo(file).fileName(), false);

    const bool historyFull = dm.Company.get(Co::PPPCount) >= HistoryLimit;
    if (historyFull && ShowMessageBox(QString::fromLatin1(HistoryFullQuestion), QString(),
                                      MsgStyle::confirm()) != MsgResult::Ok)
        return false;

    TBusy busy;
    const int current = rs.CurrentRecord();
    std::vector<TEmployeeRec> before;
    before.reserve(std::size_t(rs.RecordCount()));
    rs.RootRec();
    for (int n = rs.RecordCount(); n > 0; --n) {
        rs.NextRec();
        before.push_back(dm.Employee);
    }
    const TCompanyRec companyBefore = dm.Company;

    std::vector<TEmployeeRec> after = before;
    TCompanyRec companyAfter = companyBefore;
    const TPostSummary s = PostInMemory(companyAfter, after, dm.State, !historyFull);

    int written = 0;
    const auto writeAll = [&](const std::vector<TEmployeeRec>& records, int count) {
        for (int i = 0; i < count; ++i) {
            rs.setCurrentRecord(i + 1);
            dm.Employee = records[std::size_t(i)];
            rs.PostRec();
            if (&records == &after) {
                written = i + 1;
                if (fault)
                    fault(written);
            }
        }
    };
    try {
        writeAll(after, int(after.size()));
        dm.Company = companyAfter;
        dm.RSCompany.PostRec();
        if (fault)
            fault(written + 1);
    } catch (const std::exception& failure) {
        const QString reason = dynamic_cast<const EPayrollException*>(&failure)
                                   ? static_cast<const EPayrollException&>(failure).message()
                                   : QString::fromLocal8Bit(failure.what());
        bool restored = true;
        try {
            writeAll(before, written);
            dm.Company = companyBefore;
            dm.RSCompany.PostRec();
        } catch (const std::exception&) {
            restored = false;
        }
        rs.setCurrentRecord(current);
        rs.GetRec();
        if (restored)
            throw EProcessException(QStringLiteral("The payroll could not be posted:~%1~~Nothing "
                                                   "has been posted; the client file is as it was "
                                                   "before posting.")
                                        .arg(reason));
        throw EProcessException(
            QStringLiteral("The payroll could not be posted:~%1~~The client file could not be put "
                           "back as it was either. Restore the copy made before posting from~%2")
                .arg(reason, QDir::toNativeSeparators(settings.BackupFolder)));
    }
    rs.setCurrentRecord(current);
    rs.GetRec();
    if (summary)
        *summary = s;
    const QString reminder = PostingReminder(s.Month, s.Day);
    if (!reminder.isEmpty())
        ShowMessageBox(reminder, QString(), MsgStyle::plain());
    return true;
}

void CloseMonth(TFrmDataModule& dm) {
    RefuseInBrowseMode(dm);
    ResetPayroll(dm, Mtd);
    dm.RSCompany.PostRec();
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

void CloseQuarter(TFrmDataModule& dm, const TAppSettings& settings) {
    RefuseInBrowseMode(dm);
    dm.RSEmployee.PostRec();
    dm.RSCompany.PostRec();
    QDir().mkpath(settings.QuarterlyDataFolder);
    const int quarter = dm.Company.get(Co::CurrentQuarter);
    for (const QString& file : {dm.RSCompany.FileName(), dm.RSEmployee.FileName()})
        CopyFileChecked(file,
                        settings.QuarterlyDataFolder +
                            QuarterlyCopyName(QFileInfo(file).fileName(), quarter),
                        false);
    ResetPayroll(dm, Mtd);
    ResetPayroll(dm, Qtd);
    ClearQuarterData(dm.Company);
    dm.RSCompany.PostRec();
}
