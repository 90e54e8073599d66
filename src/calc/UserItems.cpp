#include "calc/UserItems.h"

#include "calc/CalcRules.h"
#include "common/Rounding.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"

#include <array>

namespace {

enum class Kind { Earning, Deduction, Employer };

struct Item {
    Kind kind;
    AccumField amount;
    F64Field recurring;
    StrField caption;
};

constexpr std::array<Item, 16> Items{{
    {},
    {Kind::Earning, Emp::UserPay1, Emp::RUserPay1, Co::UserEarnings1},
    {Kind::Earning, Emp::UserPay2, Emp::RUserPay2, Co::UserEarnings2},
    {Kind::Earning, Emp::UserPay3, Emp::RUserPay3, Co::UserEarnings3},
    {Kind::Earning, Emp::UserPay4, Emp::RUserPay4, Co::UserEarnings4},
    {Kind::Earning, Emp::UserPay5, Emp::RUserPay5, Co::UserEarnings5},
    {Kind::Deduction, Emp::UserDeduct1, Emp::RUserDeduct1, Co::UserDeduct1},
    {Kind::Deduction, Emp::UserDeduct2, Emp::RUserDeduct2, Co::UserDeduct2},
    {Kind::Deduction, Emp::UserDeduct3, Emp::RUserDeduct3, Co::UserDeduct3},
    {Kind::Deduction, Emp::UserDeduct4, Emp::RUserDeduct4, Co::UserDeduct4},
    {Kind::Deduction, Emp::UserDeduct5, Emp::RUserDeduct5, Co::UserDeduct5},
    {Kind::Employer, Emp::UserLib1, Emp::RUserLib1, Co::UserLib1},
    {Kind::Employer, Emp::UserLib2, Emp::RUserLib2, Co::UserLib2},
    {Kind::Employer, Emp::UserLib3, Emp::RUserLib3, Co::UserLib3},
    {Kind::Employer, Emp::UserLib4, Emp::RUserLib4, Co::UserLib4},
    {Kind::Employer, Emp::UserLib5, Emp::RUserLib5, Co::UserLib5},
}};

void LoadRecurringItem(TEmployeeRec& e, const TCompanyRec& company, int n) {
    const Item& item = Items[n];
    if (company.get(item.caption).trimmed().isEmpty())
        return;
    e.set(item.amount.cur(), LimitToMaximum(e.get(item.recurring), e.get(item.amount.ytd()),
                                            e.get(Emp::UserMaxAmt[n])));
}

double Now(const TEmployeeRec& e, AccumField g) {
    return e.get(g.cur());
}

} // namespace

void LoadRecurringAmounts(TEmployeeRec& e, const TCompanyRec& company) {
    e.set(Emp::DepCareBen.cur(), e.get(Emp::RDepCareBen));
    e.set(Emp::FringeBen.cur(), e.get(Emp::RFringeBen));
    if (!e.get(Emp::GTLIAutoCalc))
        e.set(Emp::GTLIAmount.cur(), e.get(Emp::RGTLIAmount));
    for (int n = 1; n <= 5; ++n)
        LoadRecurringItem(e, company, n);
    e.set(Emp::HealthIns.cur(), e.get(Emp::RHealthIns));
    for (int n = 6; n <= 15; ++n)
        LoadRecurringItem(e, company, n);
    e.set(Emp::NonQualPlan.cur(), e.get(Emp::RNonQualPlan));
}

void ComputeUserItems(TEmployeeRec& e) {
    for (int n = 1; n <= 15; ++n) {
        const int code = e.get(Emp::UserAction[n]);
        if (code == 0)
            continue;
        const Item& item = Items[n];
        const double own = Now(e, item.amount);
        const double factor = e.get(Emp::UserAmount[n]);
        const double percent = factor / 100;
        double amount = own;
        switch (code) {
        case 1:
            amount = Now(e, Emp::Wages) * percent;
            break;
        case 2:
            amount = item.kind == Kind::Earning ? (Now(e, Emp::GrossWages) - own) * percent
                                                : Now(e, Emp::GrossWages) * percent;
            break;
        case 3:
            amount = e.get(Emp::RegularTime) * factor;
            break;
        case 4:
            amount = (e.get(Emp::RegularTime) + e.get(Emp::OverTime) + e.get(Emp::OtherTime) +
                      e.get(Emp::HolidayTime) + e.get(Emp::VacationTime) + e.get(Emp::SickTime)) *
                     factor;
            break;
        case 5:
            switch (item.kind) {
            case Kind::Earning:
                amount = (Now(e, Emp::NetPay) - own) * percent;
                break;
            case Kind::Deduction:
                amount = (Now(e, Emp::NetPay) + own) * percent;
                break;
            case Kind::Employer:
                amount = Now(e, Emp::NetPay) * percent;
                break;
            }
            break;
        case 6:
            amount = Now(e, Emp::FedEarnings) * percent;
            break;
        case 7:
            amount = Now(e, Emp::MedEarnings) * percent;
            break;
        default:
            // A code no screen offers leaves the amount uncomputed.
            break;
        }
        amount = RoundValue(amount, 2);
        e.set(item.amount.cur(),
              LimitToMaximum(amount, e.get(item.amount.ytd()), e.get(Emp::UserMaxAmt[n])));
    }
}
