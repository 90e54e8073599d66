#include "forms/FormNJW3.h"

#include "calc/CalcRules.h"
#include "common/MoneyText.h"
#include "common/Rounding.h"
#include "common/StateTable.h"
#include "common/TextRules.h"
#include "model/EmployeeRules.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "reports/ReportSystems.h"
#include "storage/TFrmDataModule.h"

TNJW3 OpenNJW3(TFrmDataModule& dm) {
    const TCompanyRec& co = dm.Company;
    TNJW3 w;
    w.TaxableYear = QString::number(CalcTaxYear);
    w.FilingYear = QString::number(CalcTaxYear + 1);
    w.StateID = co.get(Co::StateID[StateIndex(QStringLiteral("NJ")) + 1]).trimmed();
    w.CompName = co.get(Co::Name).trimmed().toUpper();
    w.CompTradeName = co.get(Co::TradeName).trimmed().toUpper();
    w.CompAddress = co.get(Co::Address).trimmed().toUpper();
    if (!IsBlank(co.get(Co::SuiteNum)))
        w.CompAddress += QStringLiteral(" STE ") + co.get(Co::SuiteNum).trimmed().toUpper();
    w.CompCity = co.get(Co::City).trimmed().toUpper();
    w.CompState = co.get(Co::State).trimmed();
    w.CompZipCode = co.get(Co::ZipCode).trimmed();
    w.PayrollPosted = co.get(Co::PayrollPosted);
    ForEachEmployee(dm, [&w](const TEmployeeRec& e) {
        if (!WorksInNewJersey(e))
            return;
        if (e.get(Emp::GrossWages.ytd()) != 0)
            w.WagesPaid = true;
        if (e.get(Emp::StateEarning.ytd()) == 0)
            return;
        ++w.TotalEmployees;
        w.TotalIncome += e.get(Emp::StateEarning.ytd());
        w.AmountWithheld += e.get(Emp::StateTax.ytd());
    });
    w.TotalIncome = RoundValue(w.TotalIncome, 2);
    w.AmountWithheld = RoundValue(w.AmountWithheld, 2);
    return w;
}

std::optional<QString> NJW3PrintBlocked(const TNJW3& w) {
    if (!w.PayrollPosted)
        return QStringLiteral("Unable to print Form NJ-W-3.~A processed payroll is waiting to "
                              "be posted: post it or cancel it first.");
    if (!w.WagesPaid)
        return QStringLiteral("Unable to print Form NJ-W-3.~No New Jersey employee has wages "
                              "this year.");
    return std::nullopt;
}

TFormParams NJW3Params(const TNJW3& w, const TFormPrint& print) {
    TFormParams p;
    SetFormCopy(p, print);
    p[QStringLiteral("TaxableYear")] = w.TaxableYear;
    p[QStringLiteral("FilingYear")] = w.FilingYear;
    p[QStringLiteral("StateID")] = w.StateID;
    p[QStringLiteral("CompName")] = w.CompName;
    p[QStringLiteral("TradeName")] = w.CompTradeName;
    p[QStringLiteral("Address")] = w.CompAddress;
    p[QStringLiteral("City")] = w.CompCity;
    p[QStringLiteral("State")] = w.CompState;
    p[QStringLiteral("ZipCode")] = w.CompZipCode;
    p[QStringLiteral("TotalEmployees")] = QString::number(w.TotalEmployees);
    p[QStringLiteral("TotalIncome")] = FormatAmount(w.TotalIncome, 2);
    p[QStringLiteral("AmountWithheld")] = FormatAmount(w.AmountWithheld, 2);
    return p;
}

void PrintNJW3(TPageList& pages, const TNJW3& w, const TFormPrint& print) {
    PrintTemplates(pages, {{QStringLiteral("FormNJW3"), NJW3Params(w, print)}});
}

namespace {

class TNJW3Return final : public TFormReturn {
public:
    explicit TNJW3Return(TFrmDataModule& dm) : m_form(OpenNJW3(dm)) {}

    QJsonObject Fields() const override {
        const TNJW3& w = m_form;
        QJsonObject o;
        o.insert(QStringLiteral("TaxableYear"), w.TaxableYear);
        o.insert(QStringLiteral("FilingYear"), w.FilingYear);
        o.insert(QStringLiteral("StateID"), w.StateID);
        o.insert(QStringLiteral("CompName"), w.CompName);
        o.insert(QStringLiteral("CompTradeName"), w.CompTradeName);
        o.insert(QStringLiteral("CompAddress"), w.CompAddress);
        o.insert(QStringLiteral("CompCity"), w.CompCity);
        o.insert(QStringLiteral("CompState"), w.CompState);
        o.insert(QStringLiteral("CompZipCode"), w.CompZipCode);
        o.insert(QStringLiteral("TotalEmployees"), w.TotalEmployees);
        o.insert(QStringLiteral("TotalIncome"), w.TotalIncome);
        o.insert(QStringLiteral("AmountWithheld"), w.AmountWithheld);
        return o;
    }
    QStringList Messages() const override {
        if (const auto blocked = NJW3PrintBlocked(m_form))
            return {*blocked};
        return {};
    }
    void Print(TPageList& pages, const TFormPrint& print) const override {
        PrintNJW3(pages, m_form, print);
    }
    // The window is read-only: nothing is stored.
    void Store(TCompanyRec&) const override {}

private:
    TNJW3 m_form;
};

} // namespace

std::unique_ptr<TFormReturn> MakeNJW3Return(TFrmDataModule& dm) {
    return std::make_unique<TNJW3Return>(dm);
}
