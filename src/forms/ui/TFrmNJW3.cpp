#include "forms/ui/TFrmNJW3.h"

#include "common/StateTable.h"
#include "common/ui/TDollarEdit.h"
#include "efile/ui/TFrmNJEFW2.h"
#include "forms/NJRateChange.h"
#include "forms/ui/FormPrintChoice.h"
#include "forms/ui/FormWidgets.h"
#include "forms/ui/TFormFocusFrame.h"
#include "model/TCompanyRec.h"
#include "model/ui/ScreenLook.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit* ShownField(QWidget* parent, const QString& name, const QString& text, bool amount) {
    QLineEdit* field = ComputedField(parent, name, amount ? 14 : 40);
    field->setText(text);
    if (amount)
        field->setAlignment(Qt::AlignRight);
    return field;
}

} // namespace

TFrmNJW3::TFrmNJW3(TFrmDataModule& dm, QWidget* parent)
    : QDialog(parent), RptNJW3(NJW3Title, NJW3Title), m_dm(dm), m_form(OpenNJW3(dm)) {
    setObjectName(QStringLiteral("TFrmNJW3"));
    setWindowTitle(QStringLiteral("Form NJ-W-3  State of New Jersey — Annual Reconciliation of "
                                  "Tax Withheld from Salaries and Wages"));
    m_focus = new TFormFocusFrame(this);
    const TNJW3& w = m_form;

    auto* face = new QWidget(this);
    auto* g = new QGridLayout(face);
    g->addWidget(BoldLabel(face, QStringLiteral("NJ DIVISION OF TAXATION — GROSS INCOME TAX")), 0,
                 0, 1, 2);
    g->addWidget(BoldLabel(face, QStringLiteral("ANNUAL RECONCILIATION OF TAX WITHHELD")), 1, 0, 1,
                 2);
    g->addWidget(BoldLabel(face, QStringLiteral("FROM SALARIES AND WAGES")), 2, 0, 1, 2);
    auto* years = new QGridLayout;
    years->addWidget(new QLabel(QStringLiteral("FOR\nTAXABLE\nYEAR"), face), 0, 0);
    years->addWidget(new QLabel(QStringLiteral("FILE NO LATER\nTHAN\nFEBRUARY 16"), face), 0, 1);
    auto* taxable = BoldLabel(face, w.TaxableYear);
    taxable->setObjectName(QStringLiteral("LblTaxableYear"));
    auto* filing = BoldLabel(face, w.FilingYear);
    filing->setObjectName(QStringLiteral("LblFilingYear"));
    years->addWidget(taxable, 1, 0);
    years->addWidget(filing, 1, 1);
    g->addLayout(years, 0, 2, 3, 1);

    int row = 3;
    const auto line = [&](const QString& caption, QWidget* field) {
        g->addWidget(new QLabel(caption, face), row, 0);
        g->addWidget(field, row++, 1, 1, 2);
        if (field->focusPolicy() != Qt::NoFocus)
            m_focus->Watch(field);
    };
    line(QStringLiteral("NJ Employer ID"),
         ShownField(face, QStringLiteral("StateID"), w.StateID, false));
    line(QStringLiteral("Name"), ShownField(face, QStringLiteral("CompName"), w.CompName, false));
    line(QStringLiteral("Trade name"),
         ShownField(face, QStringLiteral("CompTradeName"), w.CompTradeName, false));
    line(QStringLiteral("Address"),
         ShownField(face, QStringLiteral("CompAddress"), w.CompAddress, false));
    line(QStringLiteral("City"), ShownField(face, QStringLiteral("CompCity"), w.CompCity, false));
    line(QStringLiteral("State"),
         ShownField(face, QStringLiteral("CompState"), w.CompState, false));
    line(QStringLiteral("ZIP code"),
         ShownField(face, QStringLiteral("CompZipCode"), w.CompZipCode, false));
    line(QStringLiteral("1  INDICATE NUMBER OF EMPLOYEES"),
         ShownField(face, QStringLiteral("TotalEmployees"), QString::number(w.TotalEmployees),
                    true));
    TDollarEdit* income = FormAmount(face, QStringLiteral("TotalIncome"), false);
    income->setValue(w.TotalIncome);
    line(QStringLiteral("2  TOTAL GROSS WAGES"), income);
    TDollarEdit* withheld = FormAmount(face, QStringLiteral("AmountWithheld"), false);
    withheld->setValue(w.AmountWithheld);
    line(QStringLiteral("3  TOTAL AMOUNT WITHHELD"), withheld);
    g->addWidget(
        BoldLabel(face, QStringLiteral("NOTE: Per New Jersey state mandate; Form W-2 must be filed "
                                       "electronically.")),
        row++, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Mail Form NJ-W-3 to:\nState of New Jersey - Division "
                                           "of Taxation\nRevenue Processing Center\nPO Box "
                                           "333\nTrenton, NJ 08646-0333"),
                            face),
                 row++, 0, 1, 3);

    m_print = FormButton(this, QStringLiteral("&Print"), QStringLiteral("BtnPrint"));
    m_efw2 = FormButton(this, QStringLiteral("NJ-&EFW2"), QStringLiteral("BtnNJEFW2"));
    m_close = FormButton(this, QStringLiteral("&Close"), QStringLiteral("BtnClose"));
    m_print->setEnabled(!NJW3PrintBlocked(w).has_value());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {m_print, m_efw2, m_close})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(face);
    layout->addLayout(buttons);

    connect(m_print, &QPushButton::clicked, this, &TFrmNJW3::BtnPrintClick);
    connect(m_efw2, &QPushButton::clicked, this,
            [this] { Guarded([this] { RunNJEFW2(m_dm, this); }); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    ScaleScreen(this, Settings().ScalingPct);
}

void TFrmNJW3::BtnPrintClick() {
    if (!m_print->isEnabled())
        return;
    const std::optional<TFormPrint> choice = AskFormPrint(this, NJW3Title, false);
    if (!choice)
        return;
    RptNJW3.Execute(this, [&](TPageList& pages) {
        PrintNJW3(pages, m_form, *choice);
        return true;
    });
}

TFrmNJUIDIRA::TFrmNJUIDIRA(TFrmDataModule& dm, QWidget* parent)
    : QDialog(parent), RptNJUIDIRA(NJRateChangeTitle, NJRateChangeTitle), m_dm(dm) {
    setObjectName(QStringLiteral("TFrmNJUIDIRA"));
    setWindowTitle(QStringLiteral("New Jersey UI/DI Rate Change Utility Report"));
    RptNJUIDIRA.SetupTitle = NJRateChangeTitle + QStringLiteral(" Output Options");
    auto* text = new QLabel(QStringLiteral("This utility will create a report that can be used to "
                                           "adjust\nthe New Jersey state  unemployment and "
                                           "disability \nEmployer tax liability when there is a "
                                           "change in rates.\n\nEnter the new rate under the "
                                           "Company's State\nData for NJ, before running this "
                                           "utility."),
                            this);
    QPushButton* ok = FormButton(this, QStringLiteral("&Ok"), QStringLiteral("BtnOk"));
    QPushButton* cancel = FormButton(this, QStringLiteral("&Cancel"), QStringLiteral("BtnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TFrmNJUIDIRA::BtnOkClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmNJUIDIRA::BtnOkClick() {
    const TCompanyRec& co = m_dm.Company;
    const int nj = StateIndex(QStringLiteral("NJ")) + 1;
    const TNJRateChange report = BuildNJRateChange(
        m_dm, co.get(Co::UnempTaxRate[nj]), co.get(Co::DisbTaxRate[nj]), QDate::currentDate());
    RptNJUIDIRA.Execute(this, [&](TPageList& pages) {
        PrintNJRateChange(pages, report);
        return true;
    });
    accept();
}
