#include "forms/Form944.h"

#include "common/DateText.h"
#include "common/Rounding.h"
#include "common/TextRules.h"
#include "forms/TWorksheetReturn.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "storage/TFrmDataModule.h"

#include <algorithm>

namespace {

double Cents(double value) {
    return RoundValue(value, 2);
}

// The rates of column 2, employer and employee together.
constexpr double SocialSecurityRate = 0.124;
constexpr double MedicareRate = 0.029;
constexpr double AdditionalMedicareRate = 0.009;

} // namespace

TForm944 Form944FromCompany(const TCompanyRec& co) {
    TForm944 f;
    f.Adjustment = co.get(Co::F944Amount13);
    f.Amount[15] = co.get(Co::F944Amount15);
    f.Amount[17] = co.get(Co::F944Amount17);
    f.ChkMark[2] = co.get(Co::F944ChkMark2);
    f.ChkMark[3] = co.get(Co::F944ChkMark3);
    f.ChkMark[6] = co.get(Co::F944ChkMark6);
    f.EndDate = co.get(Co::F944EndDate);
    f.Amount[13] = f.Adjustment;
    return f;
}

void Form944ToCompany(const TForm944& f, TCompanyRec& co) {
    co.set(Co::F944Amount13, Cents(f.Adjustment));
    co.set(Co::F944Amount15, f.Amount[15]);
    co.set(Co::F944Amount17, f.Amount[17]);
    co.set(Co::F944ChkMark2, f.ChkMark[2]);
    co.set(Co::F944ChkMark3, f.ChkMark[3]);
    co.set(Co::F944ChkMark6, f.ChkMark[6]);
    co.set(Co::F944EndDate, f.ChkMark[6] ? f.EndDate : QString());
}

TForm944Totals::TForm944Totals(const TCompanyRec& co) {
    const int count = std::clamp(co.get(Co::PPPCount), 0, Co::PPPPayDate.count);
    for (int k = 1; k <= count; ++k)
        m_months.push_back(SplitDate(co.get(Co::PPPPayDate[k])).month);
}

void TForm944Totals::Add(const TEmployeeRec& e) {
    const auto ytd = [&e](AccumField a) { return e.get(a.ytd()); };
    m_wages += ytd(Emp::FedEarnings);
    m_income += ytd(Emp::FederalTax);
    // Tips count as social security tips only as far as they are social
    // security wages: tips past the wage base, or of an exempt employee, are
    // neither, and must not make the wages of line 4a negative.
    const double ssWages = ytd(Emp::FICAEarnings);
    const double ssTips = std::clamp(ytd(Emp::Tips), 0.0, std::max(0.0, ssWages));
    m_ssWages += ssWages - ssTips;
    m_ssTips += ssTips;
    m_medicare += ytd(Emp::MedEarnings);
    m_additional += ytd(Emp::AddMedWages);
    // Both shares of both taxes as computed, the additional Medicare tax
    // (inside MedicareTax) and the sick pay part withheld by the outside
    // payer included.
    const double sickPay = ytd(Emp::TPSPFICATax) + ytd(Emp::TPSPMedTax);
    m_computed += ytd(Emp::FICATax) + ytd(Emp::FICALib) + ytd(Emp::MedicareTax) +
                  ytd(Emp::MedicareLib) + sickPay;
    m_sickPay += sickPay;

    // The employer's deposit liability of each pay date: the sick pay taxes
    // the outside payer deposited are not part of it.
    for (int k = 1; k <= int(m_months.size()); ++k) {
        const int month = m_months[size_t(k - 1)];
        if (month < 1 || month > 12)
            continue;
        m_liability[month] += e.get(Emp::FederalTax.history(k)) + e.get(Emp::FICATax.history(k)) +
                              e.get(Emp::FICALib.history(k)) + e.get(Emp::MedicareTax.history(k)) +
                              e.get(Emp::MedicareLib.history(k));
    }
}

void TForm944Totals::FillInto(TForm944& f) const {
    auto& a = f.Amount;
    a[1] = Cents(m_wages);
    a[2] = Cents(m_income);
    a[3] = Cents(m_ssWages);
    a[5] = Cents(m_ssTips);
    a[7] = Cents(m_medicare);
    a[9] = Cents(m_additional);
    a[4] = RoundValue(a[3] * SocialSecurityRate, 2);
    a[6] = RoundValue(a[5] * SocialSecurityRate, 2);
    a[8] = RoundValue(a[7] * MedicareRate, 2);
    a[10] = RoundValue(a[9] * AdditionalMedicareRate, 2);
    a[11] = Cents(a[4] + a[6] + a[8] + a[10]);
    f.FractionsOfCents = Cents(m_computed - a[11]);
    f.SickPay = -Cents(m_sickPay);
    for (int m = 1; m <= 12; ++m)
        f.TaxLib[m] = Cents(m_liability[m]);
}

void FillForm944(TForm944& f, TFrmDataModule& dm) {
    TForm944Totals totals(dm.Company);
    TRecordSet& rs = dm.RSEmployee;
    if (rs.Active()) {
        rs.RootRec();
        for (int n = rs.RecordCount(); n > 0; --n) {
            rs.NextRec();
            totals.Add(dm.Employee);
        }
        rs.PopRec();
    }
    totals.FillInto(f);
    Form944LineArithmetic(f);
}

void Form944LineArithmetic(TForm944& f) {
    auto& a = f.Amount;
    a[12] = Cents(a[2] + a[11]);
    a[13] = Cents(f.FractionsOfCents + f.SickPay + f.Adjustment);
    a[14] = Cents(a[12] + a[13]);
    a[16] = Cents(a[14] - a[15]);
    a[18] = a[16] > a[17] ? Cents(a[16] - a[17]) : 0.0;
    a[19] = a[16] < a[17] ? Cents(a[17] - a[16]) : 0.0;
    if (Cents(a[19]) == 0) {
        f.ChkMark[2] = false;
        f.ChkMark[3] = false;
    }
    // "Line 9 is $2,500 or more": the amount itself belongs to the second box.
    f.ChkMark[4] = Cents(a[16]) < 2500;
    f.ChkMark[5] = !f.ChkMark[4];
    double total = 0;
    for (int m = 1; m <= 12; ++m)
        total += f.TaxLib[m];
    f.TotalLib = Cents(total);
}

std::vector<TReturnProblem> Form944Problems(const TForm944& f) {
    std::vector<TReturnProblem> problems;
    const auto& a = f.Amount;
    if (f.ChkMark[1] && Cents(a[11]) > 0)
        problems.push_back({QStringLiteral("Unable to print Form 944.~You have checked the box on "
                                           "line 3, however, line 4e is greater than  0."),
                            QStringLiteral("F944ChkMark1")});
    if (Cents(a[19]) > 0.99 && !f.ChkMark[2] && !f.ChkMark[3])
        problems.push_back({QStringLiteral("Unable to print Form 944.~Line 12 shows an "
                                           "overpayment, however, you have notchecked to have it "
                                           "applied to next return or refunded."),
                            QStringLiteral("F944ChkMark2")});
    if (Cents(a[16]) != Cents(f.TotalLib))
        problems.push_back({QStringLiteral("Unable to print Form 944.~Line 9 does not equal line "
                                           "13m (Total liability for year)."),
                            QStringLiteral("F944TaxLib1")});
    if (f.ChkMark[6] && !IsValidDate(f.EndDate))
        problems.push_back(
            {QStringLiteral("Unable to print Form 944.~The final date wages paid is invalid."),
             QStringLiteral("F944EndDate")});
    return problems;
}

TFormParams Form944Params(const TForm944& f, const TCompanyRec& co, const TPreparer& prep,
                          const TFormPrint& print) {
    TFormParams p;
    SetFormCopy(p, print);
    SetEinDigits(p, co.get(Co::FederalID));
    SetCompanyAddress(p, co);
    for (int n = 1; n <= 4; ++n)
        SetMark(p, QStringLiteral("F944ChkMark%1").arg(n), f.ChkMark[n]);
    for (int n = 1; n <= 19; ++n)
        SetAmount(p, QStringLiteral("F944Amount%1").arg(n), f.Amount[n]);
    if (!IsBlank(co.get(Co::FederalID)))
        p[QStringLiteral("FederalID")] = co.get(Co::FederalID);
    if (f.ChkMark[5]) {
        SetMark(p, QStringLiteral("F944ChkMark5"), true);
        for (int m = 1; m <= 12; ++m)
            if (Cents(f.TaxLib[m]) > 0)
                SetAmount(p, QStringLiteral("F944TaxLib%1").arg(m), f.TaxLib[m]);
        p[QStringLiteral("F944TotalLib")] = QString::number(Cents(f.TotalLib), 'f', 2);
    }
    if (f.ChkMark[6]) {
        SetMark(p, QStringLiteral("F944ChkMark6"), true);
        if (!IsBlank(f.EndDate))
            p[QStringLiteral("F944EndDate")] = f.EndDate;
    }
    SetDesignee(p, co);
    SetSigner(p, co, print);
    SetPreparer(p, prep, print, TPreparerGate::FirmName);
    SetPreparerDate(p, prep, print, QStringLiteral("PrepPrintDate"));
    return p;
}

TFormParams Form944VParams(const TForm944& f, const TCompanyRec& co, const TFormPrint& print) {
    TFormParams p;
    SetFormCopy(p, print);
    if (!IsBlank(co.get(Co::FederalID)))
        p[QStringLiteral("FederalID")] = co.get(Co::FederalID);
    SetBalanceDue(p, QStringLiteral("F944VBalDue"), f.Amount[18]);
    SetVoucherAddress(p, co);
    return p;
}

void PrintForm944(TPageList& pages, const TForm944& f, const TCompanyRec& co, const TPreparer& prep,
                  const TFormPrint& print) {
    std::vector<std::pair<QString, TFormParams>> forms;
    forms.emplace_back(QStringLiteral("Form944"), Form944Params(f, co, prep, print));
    if (Cents(f.Amount[18]) > 0.99)
        forms.emplace_back(QStringLiteral("Form944V"), Form944VParams(f, co, print));
    PrintTemplates(pages, forms);
}

namespace {

class TForm944Return : public TWorksheetReturn<TForm944, Form944FromCompany, FillForm944,
                                               Form944Problems, PrintForm944> {
public:
    using TWorksheetReturn::TWorksheetReturn;

    QJsonObject Fields() const override {
        const TForm944& f = m_form;
        QJsonObject o;
        for (int n = 1; n <= 19; ++n)
            o.insert(QStringLiteral("F944Amount%1").arg(n), Cents(f.Amount[n]));
        for (int n = 1; n <= 6; ++n)
            o.insert(QStringLiteral("F944ChkMark%1").arg(n), f.ChkMark[n]);
        for (int m = 1; m <= 12; ++m)
            o.insert(QStringLiteral("F944TaxLib%1").arg(m), Cents(f.TaxLib[m]));
        o.insert(QStringLiteral("F944TotalLib"), Cents(f.TotalLib));
        o.insert(QStringLiteral("F944EndDate"), f.EndDate);
        return o;
    }

    void Store(TCompanyRec& co) const override { Form944ToCompany(m_form, co); }
};

} // namespace

std::unique_ptr<TFormReturn> MakeForm944Return(TFrmDataModule& dm) {
    return std::make_unique<TForm944Return>(dm);
}
