#include "forms/Form940.h"

#include "common/Rounding.h"
#include "common/StateTable.h"
#include "common/TextRules.h"
#include "forms/TWorksheetReturn.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "storage/TFrmDataModule.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace {

double Cents(double value) {
    return RoundValue(value, 2);
}

// The year-to-date amounts of the user pay items and deductions the company
// marked exempt from tax: the calculation takes them out of the FUTA wages.
double TaxExemptUserItems(const TEmployeeRec& e) {
    double sum = 0;
    for (int n = Emp::UserTaxExemp.firstIndex; Emp::UserTaxExemp.contains(n); ++n) {
        if (!e.get(Emp::UserTaxExemp[n]))
            continue;
        const AccumField item = n <= 5 ? AccumField{Emp::UserPay1.group + n - 1}
                                       : AccumField{Emp::UserDeduct1.group + n - 6};
        sum += e.get(item.ytd());
    }
    return sum;
}

int WorkStateBox(const TEmployeeRec& e) {
    if (const int box = ScheduleABox(e.get(Emp::WorkState)))
        return box;
    return ScheduleABox(StateCode(e.get(Emp::WorkStateIndex) - 1));
}

const QString StateCodeName = QStringLiteral("F940StateCode");
const QString FirstStateBox = QStringLiteral("F940States1");

} // namespace

TForm940 Form940FromCompany(const TCompanyRec& co) {
    TForm940 f;
    for (int n = 1; n <= 4; ++n)
        f.Type[n] = co.get(Co::F940Type[n]);
    f.StateCode = co.get(Co::F940StateCode);
    f.SchAChk1 = co.get(Co::F940SchAChk1);
    f.SchAChk2 = co.get(Co::F940SchAChk2);
    for (int n = 1; n <= 18; ++n)
        f.Amount[n] = co.get(Co::F940Amount[n]);
    for (int n = 1; n <= 5; ++n)
        f.Exempt[n] = co.get(Co::F940Exempt[n]);
    f.NoWages = co.get(Co::F940NoWages);
    f.OverPay1 = co.get(Co::F940OverPay1);
    f.OverPay2 = co.get(Co::F940OverPay2);
    for (int b = 1; b <= ScheduleABoxes; ++b) {
        f.States[b] = co.get(Co::F940States[b]);
        f.CRWages[b] = co.get(Co::F940CRWages[b]);
        f.CRRate[b] = co.get(Co::F940CRRate[b]);
        f.CRAmount[b] = co.get(Co::F940CRAmount[b]);
    }
    f.TCRAmount = co.get(Co::F940TCRAmount);
    return f;
}

void Form940ToCompany(const TForm940& f, TCompanyRec& co) {
    for (int n = 1; n <= 4; ++n)
        co.set(Co::F940Type[n], f.Type[n]);
    co.set(Co::F940StateCode, f.StateCode.trimmed().toUpper());
    co.set(Co::F940SchAChk1, f.SchAChk1);
    co.set(Co::F940SchAChk2, f.SchAChk2);
    for (int n = 1; n <= 18; ++n)
        co.set(Co::F940Amount[n], f.Amount[n]);
    co.set(Co::F940Amount[17], Cents(f.Amount[17] - f.CreditReductionIn16d));
    co.set(Co::F940Amount[18], Cents(f.Amount[18] - f.CreditReductionIn16d));
    for (int n = 1; n <= 5; ++n)
        co.set(Co::F940Exempt[n], f.Exempt[n]);
    co.set(Co::F940NoWages, f.NoWages);
    co.set(Co::F940OverPay1, f.OverPay1);
    co.set(Co::F940OverPay2, f.OverPay2);
    for (int b = 1; b <= ScheduleABoxes; ++b) {
        co.set(Co::F940States[b], f.States[b]);
        co.set(Co::F940CRWages[b], f.CRWages[b]);
        co.set(Co::F940CRRate[b], f.CRRate[b]);
        co.set(Co::F940CRAmount[b], f.CRAmount[b]);
    }
    co.set(Co::F940TCRAmount, f.TCRAmount);
}

void TForm940Payments::Add(const TEmployeeRec& e) {
    const double fringe = e.get(Emp::FringeBen.ytd());
    const double groupTermLife = e.get(Emp::GTLIAmount.ytd());
    const double dependentCare = e.get(Emp::DepCareBen.ytd());
    const double cafePlan = e.get(Emp::CafePlan.ytd());
    const double userExempt = TaxExemptUserItems(e);
    // Gross pay leaves tips out when the company says so; the form counts them.
    const double tips = m_includeTips ? 0.0 : e.get(Emp::Tips.ytd());
    const double payments =
        e.get(Emp::GrossWages.ytd()) + tips + groupTermLife + e.get(Emp::TPSPTaxable.ytd());
    const bool futaExempt = e.get(Emp::FUTAExempt);
    const double exempt =
        futaExempt ? payments : fringe + groupTermLife + dependentCare + cafePlan + userExempt;
    const double futaWages = e.get(Emp::FUTAEarnings.ytd());

    m_payments += payments;
    m_exempt += exempt;
    // The FUTA wages stop at the wage base: what the payments hold beyond them
    // is the part over 7,000. Measured against the wages themselves, a year of
    // 6,999.999999 cannot slip past a comparison with 7,000.
    m_overBase += std::max(0.0, Cents(payments - exempt - futaWages));

    m_fringe = m_fringe || (!futaExempt && Cents(fringe) > 0);
    m_groupTermLife = m_groupTermLife || (!futaExempt && Cents(groupTermLife) > 0);
    m_dependentCare = m_dependentCare || (!futaExempt && Cents(dependentCare) > 0);
    m_other = m_other || (futaExempt && Cents(payments) > 0) ||
              (!futaExempt && (Cents(cafePlan) > 0 || Cents(userExempt) > 0));

    if (const int box = WorkStateBox(e))
        m_stateWages[box] += futaWages;
}

void TForm940Payments::FillInto(TForm940& f) const {
    f.Amount[1] = Cents(m_payments);
    f.Amount[2] = Cents(m_exempt);
    f.Amount[3] = Cents(m_overBase);
    f.Amount[4] = Cents(f.Amount[2] + f.Amount[3]);
    f.Amount[5] = Cents(f.Amount[1] - f.Amount[4]);
    // As the form figures it; the tax posted per pay period may differ by
    // rounding, which the carry into line 16 settles.
    f.Amount[6] = RoundValue(f.Amount[5] * 0.006, 2);

    f.Exempt[1] = m_fringe;
    f.Exempt[2] = m_groupTermLife;
    // Retirement/Pension is for the employer's contributions, which the
    // program does not keep; employee deferrals are FUTA wages.
    f.Exempt[3] = false;
    f.Exempt[4] = m_dependentCare;
    f.Exempt[5] = m_other;

    f.TCRAmount = 0;
    bool reduced = false;
    for (int b = 1; b <= ScheduleABoxes; ++b) {
        const double rate = CreditReductionRate(b);
        f.CRRate[b] = rate;
        if (rate > 0) {
            f.CRWages[b] = Cents(m_stateWages[b]);
            f.CRAmount[b] = RoundValue(f.CRWages[b] * rate, 2);
            if (f.CRWages[b] > 0) {
                f.States[b] = true;
                reduced = true;
            }
        } else {
            f.CRWages[b] = 0;
            f.CRAmount[b] = 0;
        }
        f.TCRAmount += f.CRAmount[b];
    }
    f.TCRAmount = Cents(f.TCRAmount);
    f.SchAChk2 = reduced;
    f.Amount[9] = f.TCRAmount;
}

void FillForm940(TForm940& f, TFrmDataModule& dm) {
    TForm940Payments payments(dm.Company.get(Co::IncludeTips));
    TRecordSet& rs = dm.RSEmployee;
    if (rs.Active()) {
        rs.RootRec();
        for (int n = rs.RecordCount(); n > 0; --n) {
            rs.NextRec();
            payments.Add(dm.Employee);
        }
        rs.PopRec();
    }
    payments.FillInto(f);
    f.CreditReductionIn16d = f.TCRAmount;
    f.Amount[17] = Cents(f.Amount[17] + f.CreditReductionIn16d);
    Form940LineArithmetic(f);
    CarryLine16Difference(f);
}

void Form940LineArithmetic(TForm940& f) {
    auto& a = f.Amount;
    a[7] = f.NoWages ? RoundValue(a[5] * 0.054, 2) : 0.0;
    a[10] = Cents(a[6] + a[7] + a[8] + a[9]);
    a[12] = a[10] > a[11] ? Cents(a[10] - a[11]) : 0.0;
    a[13] = a[11] > a[10] ? Cents(a[11] - a[10]) : 0.0;
    if (Cents(a[13]) == 0) {
        f.OverPay1 = false;
        f.OverPay2 = false;
    }
    a[18] = Cents(a[14] + a[15] + a[16] + a[17]);
}

void CarryLine16Difference(TForm940& f) {
    auto& a = f.Amount;
    const double difference = Cents(a[10] - a[18]);
    if (difference == 0 || std::abs(difference) >= 1.0)
        return;
    for (int q = 17; q >= 14; --q) {
        if (Cents(a[q]) == 0)
            continue;
        a[q] = Cents(a[q] + difference);
        a[18] = Cents(a[14] + a[15] + a[16] + a[17]);
        f.Carried = difference;
        f.CarriedTo = q;
        return;
    }
}

std::vector<TReturnProblem> Form940Problems(const TForm940& f) {
    std::vector<TReturnProblem> problems;
    const auto& a = f.Amount;
    const bool stateGiven = !IsBlank(f.StateCode);
    const int statesChecked = int(std::count(f.States.begin() + 1, f.States.end(), true));

    if (stateGiven && f.SchAChk1)
        problems.push_back({QStringLiteral("Box 1b must not be checked when box 1a has an entry."),
                            StateCodeName});
    if (!stateGiven && !f.SchAChk1)
        problems.push_back({QStringLiteral("Box 1a or 1b must be completed."), StateCodeName});
    if (f.SchAChk1 && statesChecked < 2)
        problems.push_back({QStringLiteral("When the multi-state employer box has been checked,~"
                                           "you must also check atleast 2 states on Schedule A."),
                            FirstStateBox});
    if (!f.SchAChk1 && statesChecked > 1)
        problems.push_back(
            {QStringLiteral("When the multi-state employer box has not been checked,~you must not "
                            "check more than one state on Schedule A."),
             FirstStateBox});
    if (Cents(a[7]) > 0 && Cents(a[8]) > 0)
        problems.push_back({QStringLiteral("When line 9 has an entry, line 10 must be blank."),
                            QStringLiteral("F940Amount8")});
    if (Cents(a[5]) > 0 && f.SchAChk2 && Cents(f.TCRAmount) == 0)
        problems.push_back(
            {QStringLiteral("When the credit reduction box has been checked, you must~also "
                            "complete the FUTA Taxable Wages on Schedule A."),
             FirstStateBox});
    if (!f.SchAChk2 && Cents(f.TCRAmount) > 0)
        problems.push_back(
            {QStringLiteral("When the credit reduction box has not been checked, you~must not "
                            "complete the FUTA Taxable Wages on Schedule A."),
             FirstStateBox});
    if (f.SchAChk1) {
        bool checkedWithout = false, uncheckedWith = false;
        for (int b = 1; b <= ScheduleABoxes; ++b) {
            if (RoundValue(f.CRRate[b], 3) <= 0)
                continue;
            checkedWithout = checkedWithout || (f.States[b] && Cents(f.CRWages[b]) == 0);
            uncheckedWith = uncheckedWith || (!f.States[b] && f.CRWages[b] > 0);
        }
        if (checkedWithout)
            problems.push_back({QStringLiteral("You have checked state(s) subject to credit "
                                               "reduction,~but no corresponding FUTA taxable "
                                               "wages entered."),
                                FirstStateBox});
        if (uncheckedWith)
            problems.push_back({QStringLiteral("You have not checked state(s) subject to credit "
                                               "reduction, but~FUTA taxable wages have been "
                                               "entered for that state."),
                                FirstStateBox});
    }
    if (f.SchAChk2) {
        for (int b = 1; b <= ScheduleABoxes; ++b) {
            if (Cents(f.CRWages[b]) > Cents(a[5])) {
                problems.push_back({QStringLiteral("FUTA Taxable Wages for credit reduction state "
                                                   "cannot~be greater than the Total taxable FUTA "
                                                   "wages (line 7)."),
                                    QStringLiteral("F940CRWages%1").arg(b)});
                break;
            }
        }
    }
    if (Cents(a[13]) > 0.99 && !f.OverPay1 && !f.OverPay2)
        problems.push_back({QStringLiteral("When there is an overpayment on line 15, you must "
                                           "check whether to apply it or refunded."),
                            QStringLiteral("F940OverPay1")});
    if (Cents(a[10]) != Cents(a[18]))
        problems.push_back(
            {QStringLiteral("Line 12 must equal line 17."), QStringLiteral("F940Amount14")});
    return problems;
}

TFormParams Form940Params(const TForm940& f, const TCompanyRec& co, const TPreparer& prep,
                          const TFormPrint& print) {
    TFormParams p;
    SetFormCopy(p, print);
    SetEinDigits(p, co.get(Co::FederalID));
    SetCompanyAddress(p, co);
    for (int n = 1; n <= 4; ++n)
        SetMark(p, QStringLiteral("F940Type%1").arg(n), f.Type[n]);
    SetMark(p, QStringLiteral("F940SchAChk1"), f.SchAChk1);
    SetMark(p, QStringLiteral("F940SchAChk2"), f.SchAChk2);
    SetMark(p, QStringLiteral("F940OverPay1"), f.OverPay1);
    SetMark(p, QStringLiteral("F940OverPay2"), f.OverPay2);
    for (int n = 1; n <= 5; ++n)
        SetMark(p, QStringLiteral("F940Exempt%1").arg(n), f.Exempt[n]);
    const QString state = f.StateCode.trimmed().toUpper();
    for (int i = 0; i < 2 && i < state.size(); ++i)
        p[QStringLiteral("F940StateCode%1").arg(i + 1)] = state.at(i);
    for (int n = 1; n <= 13; ++n)
        SetAmount(p, QStringLiteral("F940Amount%1").arg(n), f.Amount[n]);
    // Part 5 is for a line 12 above 500 only.
    if (Cents(f.Amount[10]) > 500)
        for (int n = 14; n <= 18; ++n)
            SetAmount(p, QStringLiteral("F940Amount%1").arg(n), f.Amount[n]);
    if (!IsBlank(co.get(Co::FederalID)))
        p[QStringLiteral("FederalID")] = co.get(Co::FederalID);
    SetDesignee(p, co);
    SetPreparer(p, prep, print, TPreparerGate::PrepName);
    SetPreparerDate(p, prep, print, QStringLiteral("PrepDate"));
    SetSigner(p, co, print);
    return p;
}

TFormParams Form940VParams(const TForm940& f, const TCompanyRec& co) {
    TFormParams p;
    if (!IsBlank(co.get(Co::FederalID)))
        p[QStringLiteral("FederalID")] = co.get(Co::FederalID);
    SetBalanceDue(p, QStringLiteral("F940VBalDue"), f.Amount[12]);
    SetVoucherAddress(p, co);
    return p;
}

TFormParams ScheduleAParams(const TForm940& f, const TCompanyRec& co) {
    TFormParams p;
    SetEinDigits(p, co.get(Co::FederalID));
    if (!IsBlank(co.get(Co::Name)))
        p[QStringLiteral("CompName")] = co.get(Co::Name).toUpper();
    for (int b = 1; b <= ScheduleABoxes; ++b) {
        SetMark(p, QStringLiteral("F940States%1").arg(b), f.States[b]);
        if (Cents(f.CRWages[b]) != 0) {
            SetAmount(p, QStringLiteral("F940CRWages%1").arg(b), f.CRWages[b]);
            if (f.CRRate[b] > 0)
                p[QStringLiteral("F940CRRate%1").arg(b)] =
                    QStringLiteral("x ") + QString::number(f.CRRate[b], 'f', 3);
        }
        SetAmount(p, QStringLiteral("F940CRAmount%1").arg(b), f.CRAmount[b]);
    }
    SetAmount(p, QStringLiteral("F940TCRAmount"), f.TCRAmount);
    return p;
}

void PrintForm940(TPageList& pages, const TForm940& f, const TCompanyRec& co, const TPreparer& prep,
                  const TFormPrint& print) {
    std::vector<std::pair<QString, TFormParams>> forms;
    forms.emplace_back(QStringLiteral("Form940"), Form940Params(f, co, prep, print));
    if (Cents(f.Amount[12]) > 0.99)
        forms.emplace_back(QStringLiteral("Form940V"), Form940VParams(f, co));
    if (f.SchAChk1 || f.SchAChk2)
        forms.emplace_back(QStringLiteral("ScheduleA"), ScheduleAParams(f, co));
    PrintTemplates(pages, forms);
}

namespace {

class TForm940Return : public TWorksheetReturn<TForm940, Form940FromCompany, FillForm940,
                                               Form940Problems, PrintForm940> {
public:
    using TWorksheetReturn::TWorksheetReturn;

    QJsonObject Fields() const override {
        const TForm940& f = m_form;
        QJsonObject o;
        for (int n = 1; n <= 4; ++n)
            o.insert(QStringLiteral("F940Type%1").arg(n), f.Type[n]);
        o.insert(QStringLiteral("F940StateCode"), f.StateCode);
        o.insert(QStringLiteral("F940SchAChk1"), f.SchAChk1);
        o.insert(QStringLiteral("F940SchAChk2"), f.SchAChk2);
        for (int n = 1; n <= 18; ++n)
            o.insert(QStringLiteral("F940Amount%1").arg(n), Cents(f.Amount[n]));
        for (int n = 1; n <= 5; ++n)
            o.insert(QStringLiteral("F940Exempt%1").arg(n), f.Exempt[n]);
        o.insert(QStringLiteral("F940NoWages"), f.NoWages);
        o.insert(QStringLiteral("F940OverPay1"), f.OverPay1);
        o.insert(QStringLiteral("F940OverPay2"), f.OverPay2);
        QJsonArray states, wages, rates, reductions;
        for (int b = 1; b <= ScheduleABoxes; ++b) {
            states.append(f.States[b]);
            wages.append(Cents(f.CRWages[b]));
            rates.append(RoundValue(f.CRRate[b], 3));
            reductions.append(Cents(f.CRAmount[b]));
        }
        o.insert(QStringLiteral("F940States"), states);
        o.insert(QStringLiteral("F940CRWages"), wages);
        o.insert(QStringLiteral("F940CRRate"), rates);
        o.insert(QStringLiteral("F940CRAmount"), reductions);
        o.insert(QStringLiteral("F940TCRAmount"), Cents(f.TCRAmount));
        if (f.CarriedTo)
            o.insert(QStringLiteral("F940Line16Carried"), Cents(f.Carried));
        return o;
    }

    void Store(TCompanyRec& co) const override {
        TForm940 f = m_form;
        Form940LineArithmetic(f);
        Form940ToCompany(f, co);
    }
};

} // namespace

std::unique_ptr<TFormReturn> MakeForm940Return(TFrmDataModule& dm) {
    return std::make_unique<TForm940Return>(dm);
}
