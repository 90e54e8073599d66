#include "processing/AutomaticProcessing.h"

#include "calc/Calculate.h"
#include "common/Messages.h"
#include "processing/PayrollState.h"
#include "storage/TFrmDataModule.h"

namespace {

// Shows the busy cursor for the life of a long walk over the employees.
class TBusy {
public:
    TBusy() { UserInterface().setBusy(true); }
    ~TBusy() { UserInterface().setBusy(false); }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;
};

} // namespace

double PeriodTime(double perWeek, int frequency) {
    switch (frequency) {
    case Weekly:
        return perWeek;
    case Biweekly:
        return perWeek * 52 / 26;
    case Semimonthly:
        return perWeek * 52 / 24;
    case Monthly:
        return perWeek * 52 / 12;
    default:
        return 0;
    }
}

int ProcessAutomatic(TFrmDataModule& dm) {
    RefuseInBrowseMode(dm);
    TBusy busy;
    TCompanyRec& co = dm.Company;
    TEmployeeRec& e = dm.Employee;
    const int start = co.get(Co::StartChkNum);
    if (start > 0)
        co.set(Co::LastCheckNum, start - 1);

    int eligible = 0;
    TRecordSet& rs = dm.RSEmployee;
    rs.RootRec();
    for (int n = rs.RecordCount(); n > 0; --n) {
        rs.NextRec();
        if (EligibilityOf(e, co) != Eligible)
            continue;
        ++eligible;
        if (start > 0) {
            co.set(Co::LastCheckNum, co.get(Co::LastCheckNum) + 1);
            e.set(Emp::CheckNumber, co.get(Co::LastCheckNum));
        }
        const int frequency = e.get(Emp::Frequency);
        if (e.get(Emp::RegularTime) == 0)
            e.set(Emp::RegularTime, PeriodTime(e.get(Emp::StdRegTime), frequency));
        if (e.get(Emp::OverTime) == 0)
            e.set(Emp::OverTime, PeriodTime(e.get(Emp::StdOverTime), frequency));
        CalculateAutomatic(dm);
        rs.PostRec();
    }
    rs.PopRec();
    if (CountProcessed(dm) > 0)
        co.set(Co::PayrollPosted, false);
    dm.RSCompany.PostRec();
    return eligible;
}

void ResetSlot(TEmployeeRec& e, int slot) {
    for (int g = 0; g < AccumField::Groups; ++g)
        e.set(AccumField{g}.slot(slot), 0.0);
    if (slot == Cur) {
        for (F64Field time : {Emp::RegularTime, Emp::OverTime, Emp::HolidayTime, Emp::VacationTime,
                              Emp::SickTime, Emp::OtherTime})
            e.set(time, 0.0);
        e.set(Emp::CheckNumber, 0);
    } else if (slot == Qtd) {
        e.set(Emp::BaseWeeks, 0);
    }
}

void ResetPayroll(TFrmDataModule& dm, int slot) {
    TBusy busy;
    TRecordSet& rs = dm.RSEmployee;
    rs.PostRec();
    rs.RootRec();
    for (int n = rs.RecordCount(); n > 0; --n) {
        rs.NextRec();
        ResetSlot(dm.Employee, slot);
        rs.PostRec();
    }
    rs.PopRec();
}

void CancelPayroll(TFrmDataModule& dm) {
    RefuseInBrowseMode(dm);
    ResetPayroll(dm, Cur);
    dm.Company.set(Co::PayDate, BlankPayDate);
    dm.Company.set(Co::LastCheckNum, 0);
    dm.Company.set(Co::PayrollPosted, true);
    dm.RSCompany.PostRec();
}

void RenumberChecks(TFrmDataModule& dm) {
    TCompanyRec& co = dm.Company;
    TRecordSet& rs = dm.RSEmployee;
    rs.PostRec();
    co.set(Co::LastCheckNum, co.get(Co::StartChkNum) - 1);
    rs.RootRec();
    for (int n = rs.RecordCount(); n > 0; --n) {
        rs.NextRec();
        if (dm.Employee.get(Emp::GrossWages.cur()) > 0) {
            co.set(Co::LastCheckNum, co.get(Co::LastCheckNum) + 1);
            dm.Employee.set(Emp::CheckNumber, co.get(Co::LastCheckNum));
            rs.PostRec();
        }
    }
    rs.PopRec();
}
