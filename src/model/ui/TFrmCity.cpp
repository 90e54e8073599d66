#include "model/ui/TFrmCity.h"

#include "common/TextRules.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TFilterEdit.h"
#include "model/TaxTableRules.h"
#include "model/ui/ScreenLook.h"
#include "model/ui/TBracketGrid.h"
#include "storage/TFrmDataModule.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TFrmCity::TFrmCity(TFrmDataModule& dm, TAppSettings&, QWidget* parent)
    : TTaxTableScreen(dm, QStringLiteral("FrmCity"), QStringLiteral("City"),
                      {TRSNavigator::nbNew, QStringLiteral("New City (Alt+E)")}, parent) {
    setWindowTitle(
        QStringLiteral("City Withholding Tax Rates Tables and Payroll Processig Information"));

    m_cityName = TextField(this, QStringLiteral("CityName"), Cty::CityName.maxLen);
    m_navigator->OnAfterAction = [this](TRSNavigator& nav) {
        CityToScreen();
        SetEnabling();
        ApplyCreditExclusivity();
        if (nav.Action() == TRSNavigator::nbNew)
            m_cityName->setFocus();
    };
    m_noneNote = new QLabel(
        QStringLiteral("NONE stands for no city tax; it cannot be changed or deleted."), this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("City name:"), this));
    top->addWidget(m_cityName);
    top->addSpacing(12);
    top->addWidget(m_noneNote);
    top->addStretch();
    top->addWidget(m_navigator);

    AddGrids(CitySingleTable(), CityMarriedTable());
    auto* tables = new QHBoxLayout;
    tables->addWidget(m_single->Box());
    tables->addWidget(m_married->Box());

    auto* credits = new QGroupBox(QStringLiteral("Allowances, credits and deductions"), this);
    auto* creditGrid = new QGridLayout(credits);
    creditGrid->addWidget(new QLabel(QStringLiteral("Single"), credits), 0, 1, Qt::AlignHCenter);
    creditGrid->addWidget(new QLabel(QStringLiteral("Married"), credits), 0, 2, Qt::AlignHCenter);
    const struct {
        const char* label;
        F64Field single, married;
        const char *singleName, *marriedName;
    } pairs[] = {
        {"Flat tax credit:", Cty::TaxCredit1, Cty::TaxCredit2, "TaxCredit1", "TaxCredit2"},
        {"Credit per allowance:", Cty::TaxCreditPer1, Cty::TaxCreditPer2, "TaxCreditPer1",
         "TaxCreditPer2"},
        {"Minimum standard deduction:", Cty::MinStdDeduct1, Cty::MinStdDeduct2, "MinStdDeduct1",
         "MinStdDeduct2"},
        {"Maximum standard deduction:", Cty::MaxStdDeduct1, Cty::MaxStdDeduct2, "MaxStdDeduct1",
         "MaxStdDeduct2"},
    };
    int row = 1;
    creditGrid->addWidget(new QLabel(QStringLiteral("Value of one allowance:"), credits), row, 0,
                          Qt::AlignRight);
    creditGrid->addWidget(AddAmount(Cty::WithValue, "WithValue", 9, 2), row++, 1);
    for (const auto& p : pairs) {
        creditGrid->addWidget(new QLabel(QString::fromLatin1(p.label), credits), row, 0,
                              Qt::AlignRight);
        creditGrid->addWidget(AddAmount(p.single, p.singleName, 9, 2), row, 1);
        creditGrid->addWidget(AddAmount(p.married, p.marriedName, 9, 2), row++, 2);
    }
    const QString digits = QStringLiteral("['0'..'9']");
    m_stdDeductPct1 = TextField(credits, QStringLiteral("StdDeductPct1"), 2, digits);
    m_stdDeductPct2 = TextField(credits, QStringLiteral("StdDeductPct2"), 2, digits);
    for (TFilterEdit* pct : {m_stdDeductPct1, m_stdDeductPct2})
        pct->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    creditGrid->addWidget(new QLabel(QStringLiteral("Standard deduction (% of gross):"), credits),
                          row, 0, Qt::AlignRight);
    creditGrid->addWidget(m_stdDeductPct1, row, 1, Qt::AlignRight);
    creditGrid->addWidget(m_stdDeductPct2, row, 2, Qt::AlignRight);

    auto* plans = new QGroupBox(QStringLiteral("Plans excluded from taxable wages"), this);
    auto* planGrid = new QGridLayout(plans);
    planGrid->addWidget(AddCheck(Cty::Allow401k, "Allow401k", QStringLiteral("401(k)")), 0, 0);
    planGrid->addWidget(AddCheck(Cty::Allow403b, "Allow403b", QStringLiteral("403(b)")), 0, 1);
    planGrid->addWidget(AddCheck(Cty::Allow408k6, "Allow408k6", QStringLiteral("408(k)(6)")), 1, 0);
    planGrid->addWidget(AddCheck(Cty::Allow457b, "Allow457b", QStringLiteral("457(b)")), 1, 1);
    planGrid->addWidget(AddCheck(Cty::AllowIRASimp, "AllowIRASimp", QStringLiteral("SIMPLE IRA")),
                        2, 0);
    planGrid->addWidget(
        AddCheck(Cty::AllowCafPlan, "AllowCafPlan", QStringLiteral("Section 125/127")), 2, 1);
    planGrid->setRowStretch(3, 1);

    auto* lower = new QHBoxLayout;
    lower->addWidget(credits);
    lower->addWidget(plans);
    lower->addStretch();

    for (const char* name : {"TaxCredit1", "TaxCredit2", "TaxCreditPer1", "TaxCreditPer2"})
        connect(Amount(QString::fromLatin1(name)), &TDollarEdit::valueChanged, this,
                &TFrmCity::ApplyCreditExclusivity);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(tables);
    layout->addLayout(lower);
    layout->addLayout(BottomBar());
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TFrmCity::~TFrmCity() = default;

void TFrmCity::FormShow() {
    m_dm.RSCity.GetRec();
    m_navigator->setRecordSet(&m_dm.RSCity);
    CityToScreen();
    SetEnabling();
    ApplyCreditExclusivity();
}

void TFrmCity::CityToScreen() {
    const TCityRec& c = m_dm.City;
    m_cityName->setText(c.get(Cty::CityName));
    PutFields(c);
    m_stdDeductPct1->setText(QString::number(c.get(Cty::StdDeductPct1)));
    m_stdDeductPct2->setText(QString::number(c.get(Cty::StdDeductPct2)));
}

void TFrmCity::ScreenToCity() {
    TCityRec& c = m_dm.City;
    c.set(Cty::CityName, m_cityName->text());
    GetFields(c);
    c.set(Cty::StdDeductPct1, TextToInteger(m_stdDeductPct1->text()));
    c.set(Cty::StdDeductPct2, TextToInteger(m_stdDeductPct2->text()));
}

void TFrmCity::SetEnabling() {
    const bool editable = m_dm.RSCity.CurrentRecord() != 1;
    m_cityName->setEnabled(editable);
    m_stdDeductPct1->setEnabled(editable);
    m_stdDeductPct2->setEnabled(editable);
    for (TDollarEdit* cell : m_single->Cells())
        cell->setEnabled(editable);
    for (TDollarEdit* cell : m_married->Cells())
        cell->setEnabled(editable);
    for (const auto& [edit, field] : m_amounts)
        edit->setEnabled(editable);
    for (const auto& [box, field] : m_checks)
        box->setEnabled(editable);
    m_calculate->setEnabled(editable);
    m_noneNote->setVisible(!editable);
}

void TFrmCity::ApplyCreditExclusivity() {
    const auto amount = [this](const char* name) { return Amount(QString::fromLatin1(name)); };
    amount("TaxCredit1")->setReadOnly(amount("TaxCreditPer1")->Value() > 0);
    amount("TaxCredit2")->setReadOnly(amount("TaxCreditPer2")->Value() > 0);
    amount("TaxCreditPer1")->setReadOnly(amount("TaxCredit1")->Value() > 0);
    amount("TaxCreditPer2")->setReadOnly(amount("TaxCredit2")->Value() > 0);
}

bool TFrmCity::SaveRecord() {
    return Guarded(
        [this] {
            ScreenToCity();
            ValidateCityTable(m_dm.City);
            m_dm.RSCity.PostRec();
        },
        nullptr);
}

void TFrmCity::CalculateTaxAmountClick() {
    if (!Guarded([this] { ScreenToCity(); }))
        return;
    CalculateTaxAmounts(m_dm.City, CitySingleTable());
    CalculateTaxAmounts(m_dm.City, CityMarriedTable());
    CityToScreen();
}
