#include "forms/Form941.h"

#include "calc/CalcRules.h"
#include "common/DateText.h"
#include "common/Rounding.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "reports/TPageList.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"

#include <QJsonArray>

#include <algorithm>

TForm941 Read941(const TCompanyRec& co) {
    TForm941 f;
    f.NumEmps = co.get(Co::F941NumEmps);
    for (int k = 1; k <= 22; ++k)
        f.A(k) = co.get(Co::F941Amount[k]);
    for (int k = 1; k <= 8; ++k)
        f.ChkMark[size_t(k)] = co.get(Co::F941ChkMark[k]);
    f.EndDate = co.get(Co::F941EndDate);
    return f;
}

void Write941(const TForm941& f, TCompanyRec& co) {
    co.set(Co::F941NumEmps, f.NumEmps);
    for (int k = 1; k <= 22; ++k)
        co.set(Co::F941Amount[k], f.A(k));
    for (int k = 1; k <= 8; ++k)
        co.set(Co::F941ChkMark[k], f.ChkMark[size_t(k)]);
    co.set(Co::F941EndDate, f.EndDate);
}

std::vector<int> T941Totals::PeriodsOfThe12th(const TCompanyRec& co, int quarter) {
    std::vector<int> periods;
    if (quarter < 1 || quarter > 4)
        return periods;
    const QString twelfth = JoinDate(3 * quarter, 12, CalcTaxYear);
    const int count = std::clamp(co.get(Co::PPPCount), 0, AccumField::HistorySlots);
    for (int k = 1; k <= count; ++k)
        if (DateInRange(twelfth, co.get(Co::PPPDateFrom[k]), co.get(Co::PPPDateTo[k])))
            periods.push_back(k);
    return periods;
}

void T941Totals::Add(const TEmployeeRec& e, const std::vector<int>& periods) {
    const auto qtd = [&e](AccumField a) { return e.get(a.qtd()); };
    if (qtd(Emp::FedEarnings) > 0)
        ++WithWages;
    if (std::any_of(periods.begin(), periods.end(),
                    [&e](int k) { return e.get(Emp::GrossWages.history(k)) != 0; }))
        ++PaidOnThe12th;
    FedEarnings += qtd(Emp::FedEarnings);
    FederalTax += qtd(Emp::FederalTax);
    // Tips count as social security tips only inside the employee's social
    // security wages: tips past the wage base, or of an exempt employee, are
    // not taxed and must not turn his wages negative.
    const double ficaEarnings = qtd(Emp::FICAEarnings);
    const double tips = std::max(0.0, std::min(qtd(Emp::Tips), ficaEarnings));
    SocSecWages += ficaEarnings - tips;
    SocSecTips += tips;
    SocSecTax += qtd(Emp::FICATax) + qtd(Emp::FICALib) + qtd(Emp::TPSPFICATax);
    MedicareWages += qtd(Emp::MedEarnings);
    MedicareTax +=
        qtd(Emp::MedicareTax) + qtd(Emp::MedicareLib) + qtd(Emp::TPSPMedTax) - qtd(Emp::AddMedTax);
    AddMedicareWages += qtd(Emp::AddMedWages);
    AddMedicareTax += qtd(Emp::AddMedTax);
    SickPayAdjustment -= qtd(Emp::TPSPFICATax) + qtd(Emp::TPSPMedTax);
    if (RoundValue(qtd(Emp::TPSPTaxable), 2) != 0)
        OutsideSickPay = true;
}

T941Totals Collect941(TFrmDataModule& dm) {
    T941Totals totals;
    const std::vector<int> periods =
        T941Totals::PeriodsOfThe12th(dm.Company, dm.Company.get(Co::CurrentQuarter));
    TRecordSet& rs = dm.RSEmployee;
    if (!rs.Active())
        return totals;
    rs.RootRec();
    for (int n = rs.RecordCount(); n > 0; --n) {
        rs.NextRec();
        totals.Add(dm.Employee, periods);
    }
    rs.PopRec();
    return totals;
}

void Fill941(TForm941& f, const T941Totals& t) {
    f.NumEmps = t.PaidOnThe12th;
    f.A(1) = RoundValue(t.FedEarnings, 2);
    f.A(2) = RoundValue(t.FederalTax, 2);
    f.A(3) = RoundValue(t.SocSecWages, 2);
    f.A(4) = RoundValue(f.A(3) * SocialSecurityRate, 2);
    f.A(5) = RoundValue(t.SocSecTips, 2);
    f.A(6) = RoundValue(f.A(5) * SocialSecurityRate, 2);
    f.A(7) = RoundValue(t.MedicareWages, 2);
    f.A(8) = RoundValue(f.A(7) * MedicareRate, 2);
    f.A(9) = RoundValue(t.AddMedicareWages, 2);
    f.A(10) = RoundValue(f.A(9) * AdditionalMedicareRate, 2);
    f.A(11) = RoundValue(f.A(4) + f.A(6) + f.A(8) + f.A(10), 2);
    // Line 7: what the paychecks withheld and the employer owes, less what
    // the rates give on the quarter's wages.
    const double withheld = t.SocSecTax + t.MedicareTax + t.AddMedicareTax;
    f.A(14) = RoundValue(withheld - f.A(11), 2);
    f.A(15) = RoundValue(t.SickPayAdjustment, 2);
}

void Calc941(TForm941& f) {
    f.A(13) = RoundValue(f.A(2) + f.A(11) + f.A(12), 2);
    f.A(17) = RoundValue(f.A(13) + f.A(14) + f.A(15) + f.A(16), 2);
    f.A(19) = RoundValue(f.A(17) - f.A(18), 2);
    const double deposits = RoundValue(f.A(20), 2);
    f.A(21) = f.A(19) > deposits ? RoundValue(f.A(19) - deposits, 2) : 0.0;
    f.A(22) = deposits > f.A(19) ? RoundValue(deposits - f.A(19), 2) : 0.0;
    if (f.A(22) == 0) {
        f.ChkMark[2] = false;
        f.ChkMark[3] = false;
    }
}

void SetDepositSchedule(TForm941& f, bool semiweekly) {
    const bool large = RoundValue(f.A(19), 2) >= ScheduleThreshold;
    f.ChkMark[4] = !semiweekly && !large;
    f.ChkMark[5] = !semiweekly && large;
    f.ChkMark[6] = semiweekly;
}

void ChangeLessThan2500(TForm941& f, bool checked) {
    f.ChkMark[5] = !checked && RoundValue(f.A(19), 2) >= ScheduleThreshold;
    f.ChkMark[4] = !f.ChkMark[5];
}

T941State Open941(TFrmDataModule& dm) {
    T941State s;
    s.Form = Read941(dm.Company);
    s.Totals = Collect941(dm);
    Fill941(s.Form, s.Totals);
    Calc941(s.Form);
    SetDepositSchedule(s.Form, dm.Company.get(Co::DepositStat));
    return s;
}

std::vector<T941Problem> Form941Problems(const TForm941& f, const TCompanyRec& co,
                                         bool quarterListEnabled, int chosenQuarter) {
    std::vector<T941Problem> problems;
    const auto refuse = [&problems](T941Field field, const char* text) {
        problems.push_back({field, QString::fromUtf8(text)});
    };
    if (quarterListEnabled && chosenQuarter == 0)
        refuse(T941Field::Quarter,
               "Unable to print Form 941.~You must select the applicable quarter.");
    if (f.ChkMark[1] && RoundValue(f.A(11), 2) > 0)
        refuse(T941Field::NoWagesBox, "Unable to print Form 941.~You have checked the box on "
                                      "line 4, however, line 5e is greater than 0.");
    if (RoundValue(f.A(22), 2) > 0.99 && !f.ChkMark[2] && !f.ChkMark[3])
        refuse(T941Field::Overpayment,
               "Unable to print Form 941.~Line 15 shows an overpayment, however, you have not "
               "checkedto have it applied to next return or refunded.");
    if (RoundValue(f.A(19), 2) != RoundValue(co.get(Co::TaxLibQtr), 2))
        refuse(T941Field::Line12, "Unable to print Form 941.~Line 12 does not equal line 16 "
                                  "(Total liability for quarter).");
    if (f.ChkMark[7] && !IsValidDate(f.EndDate))
        refuse(T941Field::EndDate, "Unable to print Form 941.~The final date wages paid is "
                                   "invalid.");
    return problems;
}

std::optional<QString> Form941PrintBlocked(const TCompanyRec& co) {
    if (co.get(Co::PayrollPosted))
        return std::nullopt;
    return QStringLiteral("Unable to print Form 941.~A processed payroll is waiting to be "
                          "posted: post it or cancel it first.");
}

TFormParams Form941Params(const TForm941& f, const TCompanyRec& co, const TPreparer& prep,
                          const TFormPrint& print, int chosenQuarter) {
    TFormParams p;
    SetFormCopy(p, print);
    SetEinDigits(p, co.get(Co::FederalID));
    SetCompanyAddress(p, co);
    p[QStringLiteral("FederalID")] = co.get(Co::FederalID);
    const int quarter = co.get(Co::CurrentQuarter);
    for (int q = 1; q <= 4; ++q)
        SetMark(p, QStringLiteral("F941CurQtr%1").arg(q), q == quarter || q == chosenQuarter);
    p[QStringLiteral("F941NumEmps")] = QString::number(f.NumEmps);
    for (int k = 1; k <= 8; ++k)
        SetMark(p, QStringLiteral("F941ChkMark%1").arg(k), f.ChkMark[size_t(k)]);
    for (int k = 1; k <= 22; ++k)
        SetAmount(p, QStringLiteral("F941Amount%1").arg(k), f.A(k));
    if (f.ChkMark[5]) {
        SetAmount(p, QStringLiteral("TaxLibMonth1"), co.get(Co::TaxLibMonth1));
        SetAmount(p, QStringLiteral("TaxLibMonth2"), co.get(Co::TaxLibMonth2));
        SetAmount(p, QStringLiteral("TaxLibMonth3"), co.get(Co::TaxLibMonth3));
        SetAmount(p, QStringLiteral("TaxLibQtr"), co.get(Co::TaxLibQtr));
    }
    if (IsValidDate(f.EndDate))
        p[QStringLiteral("F941EndDate")] = f.EndDate;
    SetDesignee(p, co);
    SetPreparer(p, prep, print, TPreparerGate::FirmName);
    SetPreparerDate(p, prep, print, QStringLiteral("PrepPrintDate"));
    SetSigner(p, co, print);
    return p;
}

TFormParams Form941VParams(const TForm941& f, const TCompanyRec& co, const TFormPrint& print,
                           int quarter) {
    TFormParams p;
    SetFormCopy(p, print);
    p[QStringLiteral("FederalID")] = co.get(Co::FederalID);
    SetBalanceDue(p, QStringLiteral("F941VBalDue"), f.A(21));
    SetVoucherAddress(p, co);
    // The voucher's quarter circle is drawn filled by the template.
    for (int q = 1; q <= 4; ++q)
        SetMark(p, QStringLiteral("F941CurQtr%1").arg(q), q == quarter);
    return p;
}

bool Form941VoucherDue(const TForm941& f) {
    return RoundValue(f.A(21), 2) > 0.99;
}

void PrintForm941(TPageList& pages, const TForm941& f, const TCompanyRec& co, const TPreparer& prep,
                  const TFormPrint& print, int chosenQuarter) {
    std::vector<std::pair<QString, TFormParams>> forms;
    forms.emplace_back(QStringLiteral("Form941"), Form941Params(f, co, prep, print, chosenQuarter));
    if (Form941VoucherDue(f)) {
        const int quarter =
            co.get(Co::CurrentQuarter) != 0 ? co.get(Co::CurrentQuarter) : chosenQuarter;
        forms.emplace_back(QStringLiteral("Form941V"), Form941VParams(f, co, print, quarter));
    }
    PrintTemplates(pages, forms);
}

namespace {

class TForm941Return final : public TFormReturn {
public:
    TForm941Return(TFrmDataModule& dm, const TPreparer& prep)
        : m_state(Open941(dm)), m_company(dm.Company), m_preparer(prep) {}

    QJsonObject Fields() const override {
        const TForm941& f = m_state.Form;
        QJsonObject o;
        o.insert(QStringLiteral("CurrentQuarter"), m_company.get(Co::CurrentQuarter));
        o.insert(QStringLiteral("F941NumEmps"), f.NumEmps);
        for (int k = 1; k <= 22; ++k)
            o.insert(QStringLiteral("F941Amount%1").arg(k), RoundValue(f.A(k), 2));
        for (int k = 1; k <= 8; ++k)
            o.insert(QStringLiteral("F941ChkMark%1").arg(k), f.ChkMark[size_t(k)]);
        o.insert(QStringLiteral("F941EndDate"), f.EndDate.trimmed());
        return o;
    }
    QStringList Messages() const override {
        QStringList messages;
        if (const auto blocked = Form941PrintBlocked(m_company))
            messages << *blocked;
        // The command line picks no quarter from the list.
        for (const T941Problem& p :
             Form941Problems(m_state.Form, m_company, m_state.QuarterListEnabled(), 0))
            messages << p.Message;
        return messages;
    }
    void Print(TPageList& pages, const TFormPrint& print) const override {
        PrintForm941(pages, m_state.Form, m_company, m_preparer, print, 0);
    }
    void Store(TCompanyRec& co) const override { Write941(m_state.Form, co); }

private:
    T941State m_state;
    TCompanyRec m_company;
    TPreparer m_preparer;
};

} // namespace

std::unique_ptr<TFormReturn> MakeForm941Return(TFrmDataModule& dm) {
    return std::make_unique<TForm941Return>(dm, Settings().Preparer);
}
