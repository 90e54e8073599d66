#include "forms/TaxLiabilities.h"

#include "common/MoneyText.h"
#include "common/Rounding.h"
#include "forms/FormCommon.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "storage/TFrmDataModule.h"

#include <algorithm>

namespace {

int SavedPeriods(const TCompanyRec& co) {
    return std::clamp(co.get(Co::PPPCount), 0, AccumField::HistorySlots);
}

} // namespace

void TTaxLiabilities::Add(const TEmployeeRec& e, int first, int last) {
    for (int k = first; k <= last; ++k) {
        const auto h = [&e, k](AccumField a) { return e.get(a.history(k)); };
        SocialSecurity += h(Emp::FICATax) + h(Emp::FICALib);
        Medicare += h(Emp::MedicareTax) + h(Emp::MedicareLib);
        TaxWithholding += h(Emp::FederalTax);
        Form940 += h(Emp::FUTALib);
        StateWithholding += h(Emp::StateTax);
        StateUnemployment += h(Emp::UnempTax) + h(Emp::UnempLib);
        StateDisability += h(Emp::DisbTax) + h(Emp::DisbLib);
    }
}

void TTaxLiabilities::Finish() {
    for (double* sum : {&SocialSecurity, &Medicare, &TaxWithholding, &Form940, &StateWithholding,
                        &StateUnemployment, &StateDisability})
        *sum = RoundValue(*sum, 2);
    Form941 = RoundValue(SocialSecurity + Medicare + TaxWithholding, 2);
    TotalState = RoundValue(StateWithholding + StateUnemployment + StateDisability, 2);
}

TPeriodRange AllPeriods(const TCompanyRec& co) {
    return {1, SavedPeriods(co)};
}

std::optional<QString> PeriodRangeProblem(const TCompanyRec& co, const TPeriodRange& range) {
    const int count = SavedPeriods(co);
    // The whole history, also when nothing is saved yet.
    if (range.First == 1 && range.Last == count)
        return std::nullopt;
    for (const int k : {range.First, range.Last})
        if (k < 1 || k > count)
            return count == 0 ? QStringLiteral("There are no saved pay periods.")
                              : QStringLiteral("There is no saved pay period %1: the periods "
                                               "are 1 to %2.")
                                    .arg(k)
                                    .arg(count);
    if (range.First > range.Last)
        return PayDateOrderMessage;
    return std::nullopt;
}

TTaxLiabilities ComputeTaxLiabilities(TFrmDataModule& dm, const TPeriodRange& range) {
    TTaxLiabilities totals;
    const int first = std::max(range.First, 1);
    const int last = std::min(range.Last, SavedPeriods(dm.Company));
    TRecordSet& rs = dm.RSEmployee;
    if (first <= last && rs.Active()) {
        rs.RootRec();
        for (int n = rs.RecordCount(); n > 0; --n) {
            rs.NextRec();
            totals.Add(dm.Employee, first, last);
        }
        rs.PopRec();
    }
    totals.Finish();
    return totals;
}

QStringList PayPeriodChoices(const TCompanyRec& co) {
    QStringList choices;
    for (int k = 1, n = SavedPeriods(co); k <= n; ++k)
        choices << QStringLiteral("%1 (%2)").arg(co.get(Co::PPPPayDate[k])).arg(k);
    return choices;
}

QString LiabilityPeriodLine(const TCompanyRec& co, const TPeriodRange& range) {
    const int count = SavedPeriods(co);
    const auto date = [count](const TCompanyRec& c, const auto& field, int k) {
        return k >= 1 && k <= count ? c.get(field[k]) : QString();
    };
    return QStringLiteral("For the period %1 to %2")
        .arg(date(co, Co::PPPDateFrom, range.First), date(co, Co::PPPDateTo, range.Last));
}

TFormParams TaxLiabilityParams(const TCompanyRec& co, const TPeriodRange& range,
                               const TTaxLiabilities& t) {
    TFormParams p;
    p[QStringLiteral("CompName")] = co.get(Co::Name);
    p[QStringLiteral("PeriodLine")] = LiabilityPeriodLine(co, range);
    const auto amount = [&p](const char* name, double value, bool currency) {
        p[QString::fromLatin1(name)] = FormatAmount(value, 2, currency);
    };
    amount("SocialSecurity", t.SocialSecurity, false);
    amount("Medicare", t.Medicare, false);
    amount("TaxWithholding", t.TaxWithholding, false);
    amount("Form941Liability", t.Form941, true);
    amount("Form940Liability", t.Form940, true);
    amount("StateWithholdingTax", t.StateWithholding, false);
    amount("StateUnemploymentTax", t.StateUnemployment, false);
    amount("StateDisabilityTax", t.StateDisability, false);
    amount("TotalStateTaxLiability", t.TotalState, true);
    return p;
}

void PrintTaxLiabilities(TPageList& pages, const TCompanyRec& co, const TPeriodRange& range,
                         const TTaxLiabilities& totals) {
    PrintTemplates(pages,
                   {{QStringLiteral("TaxLiability"), TaxLiabilityParams(co, range, totals)}});
}
