#include "processing/ManualEntry.h"

#include "common/Messages.h"
#include "model/EmployeeTotals.h"
#include "processing/AutomaticProcessing.h"
#include "processing/PayrollState.h"
#include "storage/TFrmDataModule.h"

const QStringList& ReprocessFields() {
    static const QStringList fields = {
        QStringLiteral("RegularTime"),  QStringLiteral("OverTime"),  QStringLiteral("HolidayTime"),
        QStringLiteral("VacationTime"), QStringLiteral("SickTime"),  QStringLiteral("OtherTime"),
        QStringLiteral("Bonus"),        QStringLiteral("Tips"),      QStringLiteral("DepCareBen"),
        QStringLiteral("FringeBen"),    QStringLiteral("UserPay1"),  QStringLiteral("UserPay2"),
        QStringLiteral("UserPay3"),     QStringLiteral("UserPay4"),  QStringLiteral("UserPay5"),
        QStringLiteral("Plan401k"),     QStringLiteral("Plan403b"),  QStringLiteral("Plan408k6"),
        QStringLiteral("Plan457b"),     QStringLiteral("IRASimple"), QStringLiteral("TPSPGross"),
        QStringLiteral("TPSPTaxable"),
    };
    return fields;
}

double VacationMaximum(const TEmployeeRec& e) {
    return e.get(Emp::VactAccrued) - e.get(Emp::VacationPaid.ytd());
}

double SickMaximum(const TEmployeeRec& e) {
    return e.get(Emp::SickAccrued) - e.get(Emp::SickTimePaid.ytd());
}

bool VacationLocked(const TEmployeeRec& e) {
    return e.get(Emp::VactAccrued) == 0 || VacationMaximum(e) <= 0;
}

bool SickLocked(const TEmployeeRec& e) {
    return e.get(Emp::SickAccrued) == 0 || SickMaximum(e) <= 0;
}

namespace {

bool IsEligible(const TFrmDataModule& dm) {
    return EligibilityOf(dm.Employee, dm.Company) == Eligible;
}

void ReadRecord(TRecordSet& rs, int record) {
    rs.setCurrentRecord(record);
    rs.GetRec();
}

} // namespace

bool SettleOnEligible(TFrmDataModule& dm) {
    TRecordSet& rs = dm.RSEmployee;
    const int start = rs.CurrentRecord();
    for (int n = rs.RecordCount(); n > 0; --n) {
        if (IsEligible(dm))
            return true;
        rs.NextRec();
    }
    ReadRecord(rs, start);
    return false;
}

bool StepToEligible(TFrmDataModule& dm, int direction) {
    TRecordSet& rs = dm.RSEmployee;
    const int start = rs.CurrentRecord();
    for (int n = rs.RecordCount() - 1; n > 0; --n) {
        if (direction < 0)
            rs.PriorRec();
        else
            rs.NextRec();
        if (IsEligible(dm))
            return true;
    }
    ReadRecord(rs, start);
    return false;
}

bool GoToEligible(TFrmDataModule& dm, int record, int stay) {
    ReadRecord(dm.RSEmployee, record);
    if (CheckEligibility(dm, true) == Eligible)
        return true;
    ReadRecord(dm.RSEmployee, stay);
    return false;
}

void ClearCurrentPeriod(TEmployeeRec& employee) {
    ResetSlot(employee, Cur);
}

void SaveManualEmployee(TFrmDataModule& dm) {
    RecomputeTotals(dm.Employee, dm.Company, Cur);
    dm.RSEmployee.PostRec();
}

bool OfferCheckRenumbering(TFrmDataModule& dm) {
    if (dm.Company.get(Co::StartChkNum) == 0)
        return false;
    if (ShowMessageBox(RenumberQuestion, QString(),
                       {MsgButtons::YesNo, MsgIcon::Question, MsgResult::Yes}) != MsgResult::Yes)
        return false;
    RenumberChecks(dm);
    return true;
}

void FinishManualEntry(TFrmDataModule& dm) {
    dm.Company.set(Co::PayrollPosted, CountProcessed(dm) == 0);
    dm.RSCompany.PostRec();
}
