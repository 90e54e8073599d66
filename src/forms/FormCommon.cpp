#include "forms/FormCommon.h"
#include "forms/ReturnProblem.h"

#include "common/DateText.h"
#include "common/MoneyText.h"
#include "common/Rounding.h"
#include "common/TextRules.h"
#include "model/TCompanyRec.h"
#include "reports/TPageList.h"
#include "reports/TReportCanvas.h"
#include "shell/TAppSettings.h"

namespace {

void SetText(TFormParams& params, const QString& name, const QString& text) {
    if (!IsBlank(text))
        params[name] = text;
}

QString Digits(const QString& text) {
    return FilterChars(text, DigitChars);
}

} // namespace

QStringList ProblemMessages(const std::vector<TReturnProblem>& problems) {
    QStringList messages;
    for (const TReturnProblem& p : problems)
        messages << p.Message;
    return messages;
}

bool& SkipPreparerInfo() {
    static bool skip = false;
    return skip;
}

QString FormMoney(double value) {
    const double cents = RoundValue(value, 2);
    return cents == 0 ? QString() : BareAmount(cents, 2);
}

void SetAmount(TFormParams& params, const QString& name, double value) {
    SetText(params, name, FormMoney(value));
}

void SetMark(TFormParams& params, const QString& name, bool checked) {
    if (checked)
        params[name] = QStringLiteral("X");
}

void SetFormCopy(TFormParams& params, const TFormPrint& print) {
    SetText(params, QStringLiteral("FormCopy"), print.FormCopy);
}

void SetEinDigits(TFormParams& params, const QString& federalId) {
    const QString digits = Digits(federalId);
    for (int i = 0; i < 9 && i < digits.size(); ++i)
        params[QStringLiteral("EIN%1").arg(i + 1)] = digits.at(i);
}

void SetCompanyAddress(TFormParams& params, const TCompanyRec& co) {
    SetText(params, QStringLiteral("CompName"), co.get(Co::Name).toUpper());
    SetText(params, QStringLiteral("TradeName"), co.get(Co::TradeName).toUpper());
    SetText(params, QStringLiteral("Address"), co.get(Co::Address).toUpper());
    SetText(params, QStringLiteral("City"), co.get(Co::City).toUpper());
    SetText(params, QStringLiteral("SuiteNum"), co.get(Co::SuiteNum));
    if (co.get(Co::ForeignAdr)) {
        SetText(params, QStringLiteral("ForeignCountry"), co.get(Co::ForeignCountry).toUpper());
        SetText(params, QStringLiteral("ForeignProvCo"), co.get(Co::ForeignProvCo).toUpper());
        SetText(params, QStringLiteral("ForeignZipCode"), co.get(Co::ForeignZipCode).toUpper());
    } else {
        SetText(params, QStringLiteral("State"), co.get(Co::State).toUpper());
        SetText(params, QStringLiteral("ZipCode"), co.get(Co::ZipCode));
    }
}

void SetVoucherAddress(TFormParams& params, const TCompanyRec& co) {
    SetText(params, QStringLiteral("CompName"), co.get(Co::Name).toUpper());
    QString address = co.get(Co::Address).toUpper();
    if (!IsBlank(co.get(Co::SuiteNum)))
        address += QStringLiteral(" STE ") + co.get(Co::SuiteNum).trimmed().toUpper();
    SetText(params, QStringLiteral("Address"), address);
    SetText(params, QStringLiteral("CityStateZip"), co.get(Co::CityStateZip).toUpper());
}

void SetBalanceDue(TFormParams& params, const QString& prefix, double amount) {
    const QString text = BareAmount(RoundValue(amount, 2), 2);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    params[prefix + QLatin1Char('1')] = text.left(point);
    params[prefix + QLatin1Char('2')] = text.mid(point + 1);
}

void SetDesignee(TFormParams& params, const TCompanyRec& co) {
    if (!co.get(Co::Designee)) {
        params[QStringLiteral("DesigneeNo")] = QStringLiteral("X");
        return;
    }
    params[QStringLiteral("DesigneeYes")] = QStringLiteral("X");
    SetText(params, QStringLiteral("DesigneeName"), co.get(Co::DesigneeName).toUpper());
    SetText(params, QStringLiteral("DesigneePhone"), co.get(Co::DesigneePhone));
    const QString pin = co.get(Co::DesigneePIN);
    for (int i = 0; i < 5 && i < pin.size(); ++i)
        SetText(params, QStringLiteral("DesigneePin%1").arg(i + 1), pin.at(i));
}

void SetSigner(TFormParams& params, const TCompanyRec& co, const TFormPrint& print) {
    if (!print.FilingCopy())
        return;
    const QString signer = co.get(Co::SignerName);
    if (!IsBlank(signer)) {
        if (co.get(Co::SignForm))
            SetText(params, QStringLiteral("Signature"), signer);
        SetText(params, QStringLiteral("SignerName"), signer.toUpper());
        SetText(params, QStringLiteral("SignerTitle"), co.get(Co::SignerTitle).toUpper());
        SetText(params, QStringLiteral("PhoneNumber"), co.get(Co::PhoneNumber));
    }
    if (IsValidDate(print.PrintDate))
        params[QStringLiteral("Date")] = print.PrintDate;
}

void SetPreparer(TFormParams& params, const TPreparer& prep, const TFormPrint& print,
                 TPreparerGate gate) {
    const QString& named = gate == TPreparerGate::FirmName ? prep.FirmName : prep.PrepName;
    if (!print.FilingCopy() || print.SkipPreparer || IsBlank(named))
        return;
    SetMark(params, QStringLiteral("PrepSelfEmp"), prep.SelfEmployed);
    SetText(params, QStringLiteral("PrepName"), prep.PrepName.toUpper());
    SetText(params, QStringLiteral("PrepPTIN"), prep.PTIN);
    if (prep.SignForm)
        SetText(params, QStringLiteral("PrepSignature"), prep.PrepName.toUpper());
    SetText(params, QStringLiteral("PrepFirmName"), prep.FirmName.toUpper());
    SetText(params, QStringLiteral("PrepEIN"), prep.EIN);
    SetText(params, QStringLiteral("PrepAddress"), prep.Address.toUpper());
    SetText(params, QStringLiteral("PrepPhoneNum"), prep.Phone);
    SetText(params, QStringLiteral("PrepCity"), prep.City.toUpper());
    SetText(params, QStringLiteral("PrepState"), prep.State.toUpper());
    SetText(params, QStringLiteral("PrepZipCode"), prep.ZipCode);
}

void SetPreparerDate(TFormParams& params, const TPreparer& prep, const TFormPrint& print,
                     const QString& name) {
    if (prep.PrintDate)
        params[name] = print.Today.toString(QStringLiteral("MM/dd/yyyy"));
    else if (IsValidDate(print.PrintDate))
        params[name] = print.PrintDate;
}

void MarkAsWorksheet(TPageList& pages, int firstPage) {
    TPageItem mark;
    mark.kind = TPageItem::Kind::Text;
    mark.Text = WorksheetMark;
    mark.Font.Name = QStringLiteral("Arial");
    mark.Font.Size = 16;
    mark.Font.Bold = true;
    mark.Align = TAlign::Centre;
    mark.X1 = pages.PageWidth / 2;
    for (int p = std::max(0, firstPage); p < int(pages.Pages.size()); ++p) {
        // In the margins, so that the worksheet's own entries stay legible.
        for (const double y : {0.34, pages.PageHeight - 0.2}) {
            mark.Y1 = y;
            pages.Pages[size_t(p)].Items.push_back(mark);
        }
    }
}

void PrintTemplates(TPageList& pages, const std::vector<std::pair<QString, TFormParams>>& forms) {
    TReportCanvas canvas(pages);
    TFormProject project;
    project.Bind(&canvas);
    project.Open();
    bool first = true;
    for (const auto& [name, params] : forms) {
        if (!first)
            canvas.NewPage();
        first = false;
        project.SelectForm(name);
        project.SetParams(params);
        project.Execute();
        project.ClearParams();
    }
    project.Close();
}
