#include "calc/NetPay.h"

#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"

#include <initializer_list>

namespace {

double SumCur(const TEmployeeRec& e, std::initializer_list<AccumField> groups) {
    double total = 0;
    for (AccumField g : groups)
        total += e.get(g.cur());
    return total;
}

} // namespace

void ComputeNetPay(TEmployeeRec& e, const TCompanyRec& company) {
    double gross = e.get(Emp::GrossWages.cur());
    if (!company.get(Co::IncludeTips)) {
        gross -= e.get(Emp::Tips.cur());
        e.set(Emp::GrossWages.cur(), gross);
    }
    const double deductions =
        SumCur(e, {Emp::FICATax, Emp::FederalTax, Emp::MedicareTax, Emp::StateTax, Emp::CityTax,
                   Emp::UnempTax, Emp::DisbTax, Emp::HealthIns, Emp::PensionPlans, Emp::UserDeduct1,
                   Emp::UserDeduct2, Emp::UserDeduct3, Emp::UserDeduct4, Emp::UserDeduct5});
    e.set(Emp::TotalDeduct.cur(), deductions);
    e.set(Emp::NetPay.cur(), gross - deductions);
    e.set(Emp::TotalLib.cur(),
          SumCur(e, {Emp::FICALib, Emp::MedicareLib, Emp::FUTALib, Emp::UnempLib, Emp::DisbLib,
                     Emp::UserLib1, Emp::UserLib2, Emp::UserLib3, Emp::UserLib4, Emp::UserLib5}));
}
