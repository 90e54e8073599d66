#include "processing/AutomaticProcessing.h"

#include "calc/Calculate.h"
#include "common/Messages.h"
#include "processing/ClientFileRewrite.h"
#include "processing/PayrollState.h"
#include "storage/TFrmDataModule.h"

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
    RefusePayrollChange(dm);
    RefuseWithoutFederalTable();
    BusyCursor busy;
    TCompanyRec& co = dm.Company;
    TEmployeeRec& e = dm.Employee;
    const int start = co.get(Co::StartChkNum);

    int eligible = 0, processed = 0;
    TRewrite rewrite;
    rewrite.Employee = [&] {
        if (EligibilityOf(e, co) == Eligible) {
            if (start > 0)
                e.set(Emp::CheckNumber, start + eligible);
            ++eligible;
            const int frequency = e.get(Emp::Frequency);
            if (e.get(Emp::RegularTime) == 0)
                e.set(Emp::RegularTime, PeriodTime(e.get(Emp::StdRegTime), frequency));
            if (e.get(Emp::OverTime) == 0)
                e.set(Emp::OverTime, PeriodTime(e.get(Emp::StdOverTime), frequency));
            CalculateAutomatic(dm);
        }
        processed += IsProcessed(e) ? 1 : 0;
    };
    rewrite.Company = [&] {
        // With nobody to pay, employees processed by an earlier run keep
        // their checks, and the last check number must keep counting them,
        // or the next payroll would number its checks again.
        if (start > 0 && (eligible > 0 || processed == 0))
            co.set(Co::LastCheckNum, start - 1 + eligible);
        if (processed > 0)
            co.set(Co::PayrollPosted, false);
    };
    rewrite.Failed = QStringLiteral("The payroll could not be processed");
    rewrite.Undone =
        QStringLiteral("Nothing has been processed; the client file is as it was before.");
    rewrite.NotUndone = QStringLiteral(
        "Some employees may have been processed and others not: process the payroll again.");
    RewriteClientFile(dm, rewrite);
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
    BusyCursor busy;
    TRewrite rewrite;
    rewrite.Employee = [&dm, slot] { ResetSlot(dm.Employee, slot); };
    rewrite.Failed = QStringLiteral("The totals could not be cleared");
    rewrite.Undone = QStringLiteral("Nothing has been cleared; the client file is as it was.");
    rewrite.NotUndone = QStringLiteral(
        "The totals of some employees may have been cleared and others not: run the command "
        "again.");
    RewriteClientFile(dm, rewrite);
}

void CancelPayroll(TFrmDataModule& dm) {
    RefusePayrollChange(dm);
    BusyCursor busy;
    TRewrite rewrite;
    rewrite.Employee = [&dm] { ResetSlot(dm.Employee, Cur); };
    rewrite.Company = [&dm] {
        dm.Company.set(Co::PayDate, BlankPayDate);
        dm.Company.set(Co::LastCheckNum, 0);
        dm.Company.set(Co::PayrollPosted, true);
    };
    rewrite.Failed = QStringLiteral("The payroll could not be cancelled");
    rewrite.Undone =
        QStringLiteral("Nothing has been cancelled; the client file is as it was before.");
    rewrite.NotUndone = QStringLiteral(
        "Some employees' current pay may have been cleared and others not: cancel the payroll "
        "again.");
    RewriteClientFile(dm, rewrite);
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
