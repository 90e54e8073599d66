#include "processing/PayrollState.h"

#include "common/DateText.h"
#include "common/Exceptions.h"
#include "common/Messages.h"
#include "processing/ClientFileRewrite.h"
#include "storage/TFrmDataModule.h"

namespace {

bool After(const QString& date, const QString& reference) {
    return DayDifference(reference, date) > 0;
}

} // namespace

TEligibility EligibilityOf(const TEmployeeRec& e, const TCompanyRec& company) {
    const QString from = company.get(Co::PayDateFrom);
    const QString to = company.get(Co::PayDateTo);
    // Without a valid period the date rules cannot apply; only the flags can.
    const bool period = IsValidDate(from) && IsValidDate(to);

    const QString hired = e.get(Emp::DateHired);
    if (period && IsValidDate(hired) && After(hired, to))
        return HiredAfterPeriod;
    const QString suspend = e.get(Emp::DateSuspend);
    const QString suspendEnds = e.get(Emp::DateSuspEnds);
    if (period && IsValidDate(suspend) && IsValidDate(suspendEnds) &&
        DayDifference(suspend, from) >= 0 && DayDifference(to, suspendEnds) >= 0)
        return SuspendedForPeriod;
    const QString resigned = e.get(Emp::DateResigned);
    if (period && IsValidDate(resigned) && After(from, resigned))
        return GoneBeforePeriod;
    if (e.get(Emp::Deceased))
        return IsDeceased;
    const int processing = company.get(Co::ProcessFrequency);
    if (processing != AllFrequencies && processing != e.get(Emp::Frequency))
        return OtherFrequency;
    return Eligible;
}

QString EligibilityMessage(const TEmployeeRec& e, TEligibility why) {
    QString reason;
    switch (why) {
    case Eligible:
        return {};
    case HiredAfterPeriod:
        reason = QStringLiteral("This  employee's  hired  date in not consitent with~the current"
                                " payroll period that is being processed.");
        break;
    case SuspendedForPeriod:
        reason = QStringLiteral("This employee is suspended from ") + e.get(Emp::DateSuspend) +
                 QStringLiteral(" to ") + e.get(Emp::DateSuspEnds);
        break;
    case GoneBeforePeriod:
        reason = QStringLiteral("This employee has been terminated or resigned on ") +
                 e.get(Emp::DateResigned);
        break;
    case IsDeceased:
        reason = QStringLiteral("This employee is deceased.");
        break;
    case OtherFrequency:
        reason = QStringLiteral("This employee's payroll frequency is not consistent with~the "
                                "current payroll frequency that is being processed.");
        break;
    }
    return e.get(Emp::FullName).trimmed() + QStringLiteral(" cannot be selected.~") + reason;
}

int CheckEligibility(TFrmDataModule& dm, bool showMessages) {
    const TEligibility why = EligibilityOf(dm.Employee, dm.Company);
    if (showMessages && why != Eligible)
        ShowMessageBox(EligibilityMessage(dm.Employee, why), QString(), MsgStyle::error());
    return why;
}

bool IsProcessed(const TEmployeeRec& e) {
    return e.get(Emp::GrossWages.cur()) != 0 || e.get(Emp::NetPay.cur()) != 0 ||
           e.get(Emp::TPSPGross.cur()) != 0;
}

TPayrollCounts CountEmployees(TFrmDataModule& dm) {
    TPayrollCounts counts;
    TRecordSet& rs = dm.RSEmployee;
    if (!rs.Active())
        return counts;
    const TEmployeeRec& e = dm.Employee;
    rs.RootRec();
    for (int n = rs.RecordCount(); n > 0; --n) {
        rs.NextRec();
        if (e.get(Emp::RegularRate) > 0)
            ++counts.WithRate;
        if (IsProcessed(e))
            ++counts.Processed;
        for (int slot = Mtd; slot <= Ytd; ++slot)
            if (e.get(Emp::GrossWages.slot(slot)) != 0)
                ++counts.WithTotals[slot];
    }
    rs.PopRec();
    return counts;
}

int CountWithRate(TFrmDataModule& dm) {
    return CountEmployees(dm).WithRate;
}

int CountProcessed(TFrmDataModule& dm) {
    return CountEmployees(dm).Processed;
}

int CountWithTotals(TFrmDataModule& dm, int slot) {
    return slot >= Mtd && slot <= Ytd ? CountEmployees(dm).WithTotals[slot] : 0;
}

int CountEligible(TFrmDataModule& dm) {
    TRecordSet& rs = dm.RSEmployee;
    if (!rs.Active())
        return 0;
    int count = 0;
    rs.RootRec();
    for (int n = rs.RecordCount(); n > 0; --n) {
        rs.NextRec();
        if (EligibilityOf(dm.Employee, dm.Company) == Eligible)
            ++count;
    }
    rs.PopRec();
    return count;
}

void RefuseInBrowseMode(const TFrmDataModule& dm) {
    if (dm.BrowseOnly())
        throw ERecordSetException(QStringLiteral("Function is not executable in browse mode."));
}

void RefusePayrollChange(const TFrmDataModule& dm) {
    RefuseInBrowseMode(dm);
    RefuseWhileInterrupted(dm);
}
