#include "model/EmployeeTotals.h"

#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"

#include <initializer_list>

namespace {

double Sum(const TEmployeeRec& e, int slot, std::initializer_list<AccumField> groups) {
    double total = 0;
    for (AccumField g : groups)
        total += e.get(g.slot(slot));
    return total;
}

} // namespace

void RecomputeTotals(TEmployeeRec& e, const TCompanyRec& company, int from) {
    const bool includeTips = company.get(Co::IncludeTips);
    for (int s = from; s <= Ytd; ++s) {
        double gross =
            Sum(e, s,
                {Emp::Wages, Emp::OverTimePay, Emp::HolidayPay, Emp::VacationPay, Emp::SickPay,
                 Emp::OtherTimePay, Emp::Bonus, Emp::Tips, Emp::DepCareBen, Emp::FringeBen,
                 Emp::UserPay1, Emp::UserPay2, Emp::UserPay3, Emp::UserPay4, Emp::UserPay5});
        if (!includeTips)
            gross -= e.get(Emp::Tips.slot(s));
        e.set(Emp::GrossWages.slot(s), gross);

        const double pensions = Sum(e, s,
                                    {Emp::Plan401k, Emp::Plan403b, Emp::Plan408k6, Emp::Plan457b,
                                     Emp::IRASimple, Emp::NonQualPlan});
        e.set(Emp::PensionPlans.slot(s), pensions);

        const double deductions =
            Sum(e, s,
                {Emp::FICATax, Emp::FederalTax, Emp::MedicareTax, Emp::StateTax, Emp::CityTax,
                 Emp::UnempTax, Emp::DisbTax, Emp::HealthIns, Emp::PensionPlans, Emp::UserDeduct1,
                 Emp::UserDeduct2, Emp::UserDeduct3, Emp::UserDeduct4, Emp::UserDeduct5});
        e.set(Emp::TotalDeduct.slot(s), deductions);
        e.set(Emp::NetPay.slot(s), gross - deductions);

        e.set(Emp::TotalLib.slot(s),
              Sum(e, s,
                  {Emp::FICALib, Emp::MedicareLib, Emp::FUTALib, Emp::UnempLib, Emp::DisbLib,
                   Emp::UserLib1, Emp::UserLib2, Emp::UserLib3, Emp::UserLib4, Emp::UserLib5}));
    }
}

void SetHoursPaid(TEmployeeRec& e) {
    const F64Field regular = e.get(Emp::Salaried) ? Emp::DaysPaid.cur() : Emp::HoursPaid.cur();
    e.set(regular, e.get(Emp::RegularTime));
    e.set(Emp::OverTimePaid.cur(), e.get(Emp::OverTime));
    e.set(Emp::HolidayPaid.cur(), e.get(Emp::HolidayTime));
    e.set(Emp::VacationPaid.cur(), e.get(Emp::VacationTime));
    e.set(Emp::SickTimePaid.cur(), e.get(Emp::SickTime));
    e.set(Emp::OtherTimePaid.cur(), e.get(Emp::OtherTime));
}
