#include "processing/PriorPeriods.h"

#include "common/TextRules.h"
#include "model/TCompanyRec.h"
#include "storage/TFrmDataModule.h"

#include <numeric>

namespace {

using L = THistoryLine;

const StrField UserCaptions[] = {
    Co::UserEarnings1, Co::UserEarnings2, Co::UserEarnings3, Co::UserEarnings4, Co::UserEarnings5,
    Co::UserDeduct1,   Co::UserDeduct2,   Co::UserDeduct3,   Co::UserDeduct4,   Co::UserDeduct5,
    Co::UserLib1,      Co::UserLib2,      Co::UserLib3,      Co::UserLib4,      Co::UserLib5};

template <std::size_t N>
void AddLines(std::array<double, N>& sums, const std::vector<THistoryLine>& lines,
              const TEmployeeRec& e, int slot) {
    for (std::size_t i = 0; i < N; ++i)
        sums[i] += e.get(lines[i].Group.history(slot));
}

template <std::size_t N> double Total(const std::array<double, N>& sums) {
    return std::accumulate(sums.begin(), sums.end(), 0.0);
}

} // namespace

const std::vector<THistoryLine>& EarningsLines() {
    static const std::vector<THistoryLine> lines = {L{"Regular Earnings", Emp::Wages},
                                                    L{"Over Time Pay", Emp::OverTimePay},
                                                    L{"Holiday Pay", Emp::HolidayPay},
                                                    L{"Vacation Pay", Emp::VacationPay},
                                                    L{"Sick Pay", Emp::SickPay},
                                                    L{"Other Wages", Emp::OtherTimePay},
                                                    L{"Bonus", Emp::Bonus},
                                                    L{"Tips", Emp::Tips},
                                                    L{"Dep. Care Benefits", Emp::DepCareBen},
                                                    L{"Fringe Benefits", Emp::FringeBen},
                                                    L{"", Emp::UserPay1, 1},
                                                    L{"", Emp::UserPay2, 2},
                                                    L{"", Emp::UserPay3, 3},
                                                    L{"", Emp::UserPay4, 4},
                                                    L{"", Emp::UserPay5, 5}};
    return lines;
}

const std::vector<THistoryLine>& DeductionLines() {
    static const std::vector<THistoryLine> lines = {L{"F.I.C.A. Tax", Emp::FICATax},
                                                    L{"Federal Income Tax", Emp::FederalTax},
                                                    L{"Medicare Tax", Emp::MedicareTax},
                                                    L{"State Income Tax", Emp::StateTax},
                                                    L{"City Income Tax", Emp::CityTax},
                                                    L{"State Unemp. Tax", Emp::UnempTax},
                                                    L{"State Disability Tax", Emp::DisbTax},
                                                    L{"Health Ins. Premiums", Emp::HealthIns},
                                                    L{"401(k) Plan", Emp::Plan401k},
                                                    L{"403(b) Plan", Emp::Plan403b},
                                                    L{"408(k)(6) Plan", Emp::Plan408k6},
                                                    L{"457(b) Plan", Emp::Plan457b},
                                                    L{"I.R.A. Simple Plan", Emp::IRASimple},
                                                    L{"Non Qualified Plan", Emp::NonQualPlan},
                                                    L{"", Emp::UserDeduct1, 6},
                                                    L{"", Emp::UserDeduct2, 7},
                                                    L{"", Emp::UserDeduct3, 8},
                                                    L{"", Emp::UserDeduct4, 9},
                                                    L{"", Emp::UserDeduct5, 10}};
    return lines;
}

const std::vector<THistoryLine>& LiabilityLines() {
    static const std::vector<THistoryLine> lines = {L{"F.I.C.A. Tax", Emp::FICALib},
                                                    L{"Medicare Tax", Emp::MedicareLib},
                                                    L{"F.U.T.A. Tax", Emp::FUTALib},
                                                    L{"State Unemp. Tax", Emp::UnempLib},
                                                    L{"State Disability Tax", Emp::DisbLib},
                                                    L{"", Emp::UserLib1, 11},
                                                    L{"", Emp::UserLib2, 12},
                                                    L{"", Emp::UserLib3, 13},
                                                    L{"", Emp::UserLib4, 14},
                                                    L{"", Emp::UserLib5, 15}};
    return lines;
}

const std::vector<THistoryLine>& OtherPayrollLines() {
    static const std::vector<THistoryLine> lines = {
        L{"Allocated Tips", Emp::AllocatedTip},
        L{"Life Ins. Over 50K", Emp::GTLIAmount},
        L{"Regular Hours Paid", Emp::HoursPaid},
        L{"Regular Days Paid", Emp::DaysPaid},
        L{"Over Time Paid", Emp::OverTimePaid},
        L{"Holiday Time Paid", Emp::HolidayPaid},
        L{"Vacation Time Paid", Emp::VacationPaid},
        L{"Sick Time Paid", Emp::SickTimePaid},
        L{"Other Time Paid", Emp::OtherTimePaid},
        L{"Sec 125/127 Plan", Emp::CafePlan},
        L{"Federal Earnings", Emp::FedEarnings},
        L{"Soc. Sec. Earnings", Emp::FICAEarnings},
        L{"Medicare Earnings", Emp::MedEarnings},
        L{"Fed. Unemp. Earnings", Emp::FUTAEarnings},
        L{"State Earnings", Emp::StateEarning},
        L{"City Earnings", Emp::CityEarnings},
        L{"Gross Third-Party Sick Pay", Emp::TPSPGross},
        L{"Taxable Third-Party Sick Pay", Emp::TPSPTaxable},
        L{"State Unemp. Earnings", Emp::UnempEarning},
        L{"State Disb. Earnings", Emp::DisbEarnings}};
    return lines;
}

QString LineCaption(const THistoryLine& line, const TCompanyRec& company) {
    if (line.UserItem == 0)
        return QString::fromLatin1(line.Caption);
    return company.get(UserCaptions[line.UserItem - 1]);
}

bool LineHidden(const THistoryLine& line, const TCompanyRec& company) {
    return line.UserItem != 0 && IsBlank(LineCaption(line, company));
}

void TPeriodSums::Add(const TEmployeeRec& e, int slot) {
    AddLines(Earnings, EarningsLines(), e, slot);
    AddLines(Deductions, DeductionLines(), e, slot);
    AddLines(Liabilities, LiabilityLines(), e, slot);
    AddLines(Other, OtherPayrollLines(), e, slot);
}

double TPeriodSums::GrossPay() const {
    return Total(Earnings);
}

double TPeriodSums::TotalDeductions() const {
    return Total(Deductions);
}

double TPeriodSums::TotalLiabilities() const {
    return Total(Liabilities);
}

TPeriodSums SumAllEmployees(TFrmDataModule& dm, int slot) {
    TPeriodSums sums;
    TRecordSet& rs = dm.RSEmployee;
    if (!rs.Active() || slot < 1 || slot > AccumField::HistorySlots)
        return sums;
    rs.RootRec();
    for (int n = rs.RecordCount(); n > 0; --n) {
        rs.NextRec();
        sums.Add(dm.Employee, slot);
    }
    rs.PopRec();
    return sums;
}

TPeriodSums SumPeriods(const TEmployeeRec& e, int from, int to) {
    TPeriodSums sums;
    for (int k = std::max(from, 1); k <= std::min(to, AccumField::HistorySlots); ++k)
        sums.Add(e, k);
    return sums;
}

QString PeriodReportName(int from, int to, int count) {
    if (from == 1 && to == 1)
        return QStringLiteral("Initial Earnings Report");
    if (from == count && to == count)
        return QStringLiteral("Last Earnings Report");
    if (from == 1 && to == count)
        return QStringLiteral("Year-to-Date Earnings Report");
    return QStringLiteral("Periodic Earnings Report");
}

QString PayDateEntry(const TCompanyRec& company, int k) {
    return QStringLiteral("%1 (%2)").arg(company.get(Co::PPPPayDate[k])).arg(k);
}
