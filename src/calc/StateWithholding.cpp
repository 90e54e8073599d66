#include "calc/StateWithholding.h"

#include "calc/CalcRules.h"
#include "calc/CalcTrace.h"
#include "calc/TTaxTables.h"
#include "common/DateText.h"
#include "common/Rounding.h"
#include "model/TEmployeeRec.h"

#include <cmath>
#include <optional>

namespace {

// One status's bracket table and deduction fields of a state or city record.
struct Brackets {
    ArrayField<F64Field> over, notOver, amount, rate;
};

// The row of the bracket table with over < taxable <= but-not-over, or 0.
int BracketRow(const TRecord& r, const Brackets& b, double taxable) {
    if (taxable < 0.01)
        return 0;
    for (int k = b.over.firstIndex; b.over.contains(k); ++k)
        if (r.get(b.over[k]) < taxable && taxable <= r.get(b.notOver[k]))
            return k;
    return 0;
}

double AnnualTax(const TRecord& r, const Brackets& b, double taxable) {
    const int k = BracketRow(r, b, taxable);
    if (k == 0)
        return 0;
    return (taxable - r.get(b.over[k])) * r.get(b.rate[k]) / 100 + r.get(b.amount[k]);
}

double StandardDeduction(double wages, double percent, double minimum, double maximum) {
    double d = percent > 0 ? wages * percent / 100 : 0;
    if (minimum > d)
        d = minimum;
    else if (d > maximum)
        d = maximum;
    return d;
}

struct FactorBand {
    int upTo;
    double factor;
};

constexpr FactorBand SingleFactors[] = {
    {12000, 0.00}, {15000, 0.25}, {15500, 0.30}, {16000, 0.35}, {16500, 0.40}, {17000, 0.45},
    {17500, 0.50}, {18000, 0.55}, {18500, 0.60}, {20000, 0.65}, {20500, 0.70}, {21000, 0.75},
    {21500, 0.80}, {25000, 0.85}, {25500, 0.86}, {26000, 0.87}, {26500, 0.88}, {27000, 0.89},
    {48000, 0.90}, {48500, 0.91}, {49000, 0.92}, {49500, 0.93}, {50000, 0.94}, {50500, 0.95},
    {51000, 0.96}, {51500, 0.97}, {52000, 0.98}, {52500, 0.99}};

constexpr FactorBand MarriedFactors[] = {
    {19000, 0.00}, {24000, 0.25}, {24500, 0.30}, {25000, 0.35}, {25500, 0.40}, {26000, 0.45},
    {26500, 0.50}, {27000, 0.55}, {27500, 0.60}, {34000, 0.65}, {34500, 0.70}, {35000, 0.75},
    {35500, 0.80}, {44000, 0.85}, {44500, 0.86}, {45000, 0.87}, {45500, 0.88}, {46000, 0.89},
    {74000, 0.90}, {74500, 0.91}, {75000, 0.92}, {75500, 0.93}, {76000, 0.94}, {76500, 0.95},
    {77000, 0.96}, {77500, 0.97}, {78000, 0.98}, {78500, 0.99}};

const TStateRec& NoState() {
    static const TStateRec empty;
    return empty;
}

// The limit on the annual federal tax a state subtracts, by the status's
// limit table and the annual wages.
std::optional<double> FederalTaxLimit(const TStateVersionRec& rules, bool married, double wages) {
    if (!rules.get(StV::FedLimited))
        return std::nullopt;
    const ArrayField<F64Field> from = married ? StV::FedLimitFrom2 : StV::FedLimitFrom1;
    const ArrayField<F64Field> limit = married ? StV::FedLimit2 : StV::FedLimit1;
    int k = from.firstIndex;
    while (from.contains(k + 1) && rules.get(from[k + 1]) > 0 && wages >= rules.get(from[k + 1]))
        ++k;
    return rules.get(limit[k]);
}

QString DateText(const QDate& d) {
    return JoinDate(d.month(), d.day(), d.year());
}

// Which table a paycheck used, for the explanation.
QString TableInForceText(const TStateRec& state, const TStateHistory::InForce& in,
                         const QString& payDate) {
    const QString code = state.get(St::StateCode);
    if (code.isEmpty())
        return QStringLiteral("no state table");
    const QString date = IsValidDate(payDate) ? QStringLiteral("pay date %1").arg(payDate)
                                              : QStringLiteral("no pay date");
    if (in.shipped)
        return QStringLiteral("%1: the table shipped for pay dates %2 (%3); the State screen's "
                              "table applies from %4")
            .arg(code,
                 in.from.isValid() ? QStringLiteral("%1 to %2")
                                         .arg(DateText(in.from), DateText(in.until.addDays(-1)))
                                   : QStringLiteral("before %1").arg(DateText(in.until)),
                 date, DateText(in.until));
    if (in.from.isValid())
        return QStringLiteral("%1: the State screen's table, in force from %2 (%3)")
            .arg(code, DateText(in.from), date);
    return QStringLiteral("%1: the State screen's table, in force all year (%2)").arg(code, date);
}

} // namespace

double ConnecticutExemption(double w, bool married) {
    const double full = married ? 19000.00 : 12000.00;
    const double from = married ? 38000 : 24000;
    const double to = married ? 56000 : 35000;
    if (w <= from)
        return full;
    if (w > to)
        return 0;
    return full - 1000.00 * std::ceil((w - from) / 1000);
}

double ConnecticutFactor(double w, bool married) {
    if (w < 0)
        return 1;
    for (const FactorBand& b : married ? MarriedFactors : SingleFactors)
        if (w <= b.upTo)
            return b.factor;
    return 1;
}

const TStateRec& ComputeStateTax(TEmployeeRec& e, TTaxTables& tables, const QString& payDate) {
    constexpr auto Section = &TCalcTrace::state;
    TraceStart(Section);
    const bool found = tables.MoveToState(e.get(Emp::WorkStateIndex));
    TStateHistory::InForce in;
    in.table = &NoState();
    if (found)
        in = tables.StateHistory().TableInForce(tables.CurrentState(), payDate);
    const TStateRec& state = *in.table;
    const TStateVersionRec* rules = in.rules;
    if (TCalcTrace* t = ActiveCalcTrace())
        t->stateTable = TableInForceText(state, in, payDate);

    if (e.get(Emp::StateExempt))
        e.set(Emp::StateEarning.cur(), 0.0);
    const double earnings = e.get(Emp::StateEarning.cur());
    const double addTax = e.get(Emp::StAddTax);
    TraceStep(Section, "State wages this period", earnings, state.get(St::StateCode));
    if (e.get(Emp::StWithExempt) || earnings == 0) {
        e.set(Emp::StateTax.cur(), earnings > 0 ? addTax : 0.0);
        TraceStep(Section, "State income tax", e.get(Emp::StateTax.cur()),
                  QStringLiteral("exempt from withholding or no state wages: only the extra "
                                 "withholding asked for"));
        return state;
    }

    const int periods = PeriodsPerYear(e.get(Emp::Frequency));
    const bool marriedEmployee = e.get(Emp::Married);
    const double wages = earnings * periods - e.get(Emp::TPSPTaxable.cur()) * periods;
    double federal = e.get(Emp::FederalTax.cur()) * periods;
    TraceStep(Section, "Annual wages", wages,
              QStringLiteral("x %1 pay periods, less third-party sick pay").arg(periods));

    int allowances = e.get(Emp::StWithAllow);
    // The status's set of fields: a single employee with many allowances is
    // withheld as married where the state says so.
    bool married = marriedEmployee;
    const int marriedFrom = rules ? rules->get(StV::MarriedFromAllowances) : 0;
    if (!married && marriedFrom > 0 && allowances >= marriedFrom) {
        married = true;
        TraceStep(Section, "Withheld by the married table", allowances,
                  QStringLiteral("single with %1 or more allowances").arg(marriedFrom));
    }
    const double allowancesUpTo =
        rules ? rules->get(marriedEmployee ? StV::AllowancesUpTo2 : StV::AllowancesUpTo1) : 0;
    if (allowancesUpTo > 0 && wages > allowancesUpTo && allowances != 0) {
        allowances = 0;
        TraceStep(Section, "Allowances not counted", 0,
                  QStringLiteral("annual wages above %1").arg(allowancesUpTo, 0, 'f', 2));
    }

    const QString code = state.get(St::StateCode);
    const bool connecticut = code == QLatin1String("CT");
    const double w = RoundValue(wages, 0);
    double deduction =
        married ? StandardDeduction(wages, state.get(St::StdDeductPct2),
                                    state.get(St::MinStdDeduct2), state.get(St::MaxStdDeduct2))
                : StandardDeduction(wages, state.get(St::StdDeductPct1),
                                    state.get(St::MinStdDeduct1), state.get(St::MaxStdDeduct1));
    if (connecticut)
        deduction = ConnecticutExemption(w, married);

    double deductions = allowances * state.get(St::WithValue) + deduction + e.get(Emp::StStdDeduct);
    TraceStep(Section, "Less allowances", allowances * state.get(St::WithValue),
              QStringLiteral("%1 x %2").arg(allowances).arg(state.get(St::WithValue), 0, 'f', 2));
    TraceStep(Section, connecticut ? "Less the personal exemption" : "Less the standard deduction",
              deduction);
    TraceStep(Section, "Less the employee's own deduction", e.get(Emp::StStdDeduct));
    if (state.get(St::MinusFedTax)) {
        const std::optional<double> limit =
            rules ? FederalTaxLimit(*rules, married, wages) : std::nullopt;
        if (limit && federal > *limit)
            federal = *limit;
        deductions += federal;
        TraceStep(Section, "Less the annual federal tax", federal,
                  limit ? QStringLiteral("at most %1 at these wages").arg(*limit, 0, 'f', 2)
                        : QString());
    }
    TraceStep(Section, "Taxable annual wage", wages - deductions);

    const Brackets brackets =
        married ? Brackets{St::M_Over, St::M_ButNotOver, St::M_TaxAmount, St::M_TaxRate}
                : Brackets{St::S_Over, St::S_ButNotOver, St::S_TaxAmount, St::S_TaxRate};
    const int row = BracketRow(state, brackets, wages - deductions);
    double tax = AnnualTax(state, brackets, wages - deductions);
    if (ActiveCalcTrace())
        TraceStep(Section, "Annual tax", tax,
                  row == 0
                      ? QStringLiteral("no bracket row applies")
                      : QStringLiteral("%1 table, row %2: %3 plus %4 % over %5")
                            .arg(married ? QStringLiteral("married") : QStringLiteral("single"))
                            .arg(row)
                            .arg(state.get(brackets.amount[row]), 0, 'f', 2)
                            .arg(state.get(brackets.rate[row]))
                            .arg(state.get(brackets.over[row]), 0, 'f', 2));
    const double baseUpTo = rules ? rules->get(StV::BaseAmountUpTo) : 0;
    if (row > 0 && baseUpTo > 0 && wages > baseUpTo) {
        const double base = state.get(brackets.amount[brackets.amount.firstIndex]);
        tax -= base;
        TraceStep(Section, "Less the table's base", base,
                  QStringLiteral("annual wages above %1").arg(baseUpTo, 0, 'f', 2));
    }
    tax = married ? tax - state.get(St::TaxCredit2) - state.get(St::TaxCreditPer2) * allowances
                  : tax - state.get(St::TaxCredit1) - state.get(St::TaxCreditPer1) * allowances;
    TraceStep(Section, "Less credits",
              married ? state.get(St::TaxCredit2) + state.get(St::TaxCreditPer2) * allowances
                      : state.get(St::TaxCredit1) + state.get(St::TaxCreditPer1) * allowances);
    if (connecticut) {
        tax *= ConnecticutFactor(w, married);
        TraceStep(Section, "Times the personal tax credit factor", ConnecticutFactor(w, married));
    }

    const int places = state.get(St::WholeDollar) ? 0 : 1;
    const double periodTax = RoundValue(tax / periods, places);
    TraceStep(Section, places == 0 ? "Per period, whole dollars" : "Per period, tenths of a dollar",
              periodTax, QStringLiteral("annual tax / %1").arg(periods));
    TraceStep(Section, "Plus extra withholding", addTax);
    const double total = periodTax + addTax;
    e.set(Emp::StateTax.cur(), total < 0 ? 0.0 : total);
    TraceStep(Section, "State income tax", e.get(Emp::StateTax.cur()));
    return state;
}

void ComputeCityTax(TEmployeeRec& e, TTaxTables& tables) {
    const int number = e.get(Emp::CityIndex);
    const bool found = tables.MoveToCity(number);
    if (number == 1 || !found) {
        e.set(Emp::CityEarnings.cur(), 0.0);
        e.set(Emp::CityTax.cur(), 0.0);
        return;
    }
    // No city wages, no city tax: the extra withholding asked for is taken
    // only from a period the city taxes.
    if (e.get(Emp::CityEarnings.cur()) <= 0) {
        e.set(Emp::CityTax.cur(), 0.0);
        return;
    }
    const TCityRec& city = tables.CurrentCity();

    const int periods = PeriodsPerYear(e.get(Emp::Frequency));
    const bool married = e.get(Emp::Married);
    const double wages =
        e.get(Emp::CityEarnings.cur()) * periods - e.get(Emp::TPSPTaxable.cur()) * periods;
    const double deduction =
        married ? StandardDeduction(wages, city.get(Cty::StdDeductPct2),
                                    city.get(Cty::MinStdDeduct2), city.get(Cty::MaxStdDeduct2))
                : StandardDeduction(wages, city.get(Cty::StdDeductPct1),
                                    city.get(Cty::MinStdDeduct1), city.get(Cty::MaxStdDeduct1));
    const int allowances = e.get(Emp::CityWithAllow);
    const double taxable =
        wages - (allowances * city.get(Cty::WithValue) + deduction + e.get(Emp::CityStdDeduct));

    const Brackets brackets =
        married ? Brackets{Cty::M_Over, Cty::M_ButNotOver, Cty::M_TaxAmount, Cty::M_TaxRate}
                : Brackets{Cty::S_Over, Cty::S_ButNotOver, Cty::S_TaxAmount, Cty::S_TaxRate};
    double tax = AnnualTax(city, brackets, taxable);
    tax = married ? tax - city.get(Cty::TaxCredit2) - city.get(Cty::TaxCreditPer2) * allowances
                  : tax - city.get(Cty::TaxCredit1) - city.get(Cty::TaxCreditPer1) * allowances;

    const double total = RoundValue(tax / periods, 1) + e.get(Emp::CityAddTax);
    e.set(Emp::CityTax.cur(), total < 0 ? 0.0 : total);
}
