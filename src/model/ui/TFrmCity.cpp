#include "model/ui/TFrmCity.h"

#include "common/TextRules.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TEnterAsTab.h"
#include "common/ui/TFilterEdit.h"
#include "model/TaxTableRules.h"
#include "model/ui/ScreenLook.h"
#include "model/ui/TBracketGrid.h"
#include "storage/TFrmDataModule.h"
#include "storage/ui/TRSNavigator.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

std::array<TGridColumn, 4> CityColumns(const TBracketTable& t, const QString& prefix) {
    return {
        {{t.Over, prefix + QStringLiteral("Over"), QStringLiteral("Wages Over"), 12, 0},
         {t.ButNotOver, prefix + QStringLiteral("ButNotOver"), QStringLiteral("But Not Over"), 12,
          0},
         {t.TaxAmount, prefix + QStringLiteral("TaxAmount"), QStringLiteral("Tax Amount"), 9, 2},
         {t.TaxRate, prefix + QStringLiteral("TaxRate"), QStringLiteral("Tax Rate (%)"), 2, 6}}};
}

} // namespace

TFrmCity::TFrmCity(TFrmDataModule& dm, TAppSettings&, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FrmCity"));
    setWindowTitle(
        QStringLiteral("City Withholding Tax Rates Tables and Payroll Processig Information"));

    m_cityName = TextField(this, QStringLiteral("CityName"), Cty::CityName.maxLen);
    m_navigator = new TRSNavigator(this);
    m_navigator->setVisibleButtons({TRSNavigator::nbFirst, TRSNavigator::nbNext,
                                    TRSNavigator::nbPrior, TRSNavigator::nbLast,
                                    TRSNavigator::nbNew});
    m_navigator->setHint(TRSNavigator::nbFirst, QStringLiteral("First City (Alt+F)"));
    m_navigator->setHint(TRSNavigator::nbNext, QStringLiteral("Next City (Alt+N)"));
    m_navigator->setHint(TRSNavigator::nbPrior, QStringLiteral("Prior City (Alt+P)"));
    m_navigator->setHint(TRSNavigator::nbLast, QStringLiteral("Last City (Alt+L)"));
    m_navigator->setHint(TRSNavigator::nbNew, QStringLiteral("New City (Alt+E)"));
    m_navigator->OnBeforeAction = [this](TRSNavigator& nav) {
        if (!SaveRecord())
            nav.Cancel();
    };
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

    m_single = std::make_unique<TBracketGrid>(this, QStringLiteral("Single"),
                                              CityColumns(CitySingleTable(), QStringLiteral("S_")),
                                              CitySingleTable().rows);
    m_married = std::make_unique<TBracketGrid>(
        this, QStringLiteral("Married"), CityColumns(CityMarriedTable(), QStringLiteral("M_")),
        CityMarriedTable().rows);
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
    creditGrid->addWidget(AddAmount(Cty::WithValue, "WithValue"), row++, 1);
    for (const auto& p : pairs) {
        creditGrid->addWidget(new QLabel(QString::fromLatin1(p.label), credits), row, 0,
                              Qt::AlignRight);
        creditGrid->addWidget(AddAmount(p.single, p.singleName), row, 1);
        creditGrid->addWidget(AddAmount(p.married, p.marriedName), row++, 2);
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

    m_calculate = new QAction(QStringLiteral("Calculate Tax Amount"), this);
    m_calculate->setObjectName(QStringLiteral("MnuCalculateTaxAmount"));
    connect(m_calculate, &QAction::triggered, this, &TFrmCity::CalculateTaxAmountClick);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(m_calculate);

    auto* buttons = new QDialogButtonBox(this);
    auto* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("BtnClose"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    auto* hint = new QLabel(
        QStringLiteral("Right-click the tables to calculate the tax amounts from the brackets."),
        this);
    hint->setEnabled(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(hint);
    bottom->addStretch();
    bottom->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(tables);
    layout->addLayout(lower);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    new TEnterAsTab(this);
}

TFrmCity::~TFrmCity() = default;

TDollarEdit* TFrmCity::AddAmount(F64Field field, const char* name) {
    auto* edit = MoneyField(this, QString::fromLatin1(name), 9, 2);
    m_amounts.emplace_back(edit, field);
    return edit;
}

QCheckBox* TFrmCity::AddCheck(BoolField field, const char* name, const QString& text) {
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QString::fromLatin1(name));
    m_checks.emplace_back(box, field);
    return box;
}

TDollarEdit* TFrmCity::Amount(const QString& name) const {
    return findChild<TDollarEdit*>(name);
}

void TFrmCity::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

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
    m_single->Put(c);
    m_married->Put(c);
    for (const auto& [edit, field] : m_amounts)
        edit->setValue(c.get(field));
    m_stdDeductPct1->setText(QString::number(c.get(Cty::StdDeductPct1)));
    m_stdDeductPct2->setText(QString::number(c.get(Cty::StdDeductPct2)));
    for (const auto& [box, field] : m_checks)
        box->setChecked(c.get(field));
}

void TFrmCity::ScreenToCity() {
    TCityRec& c = m_dm.City;
    c.set(Cty::CityName, m_cityName->text());
    m_single->Get(c);
    m_married->Get(c);
    for (const auto& [edit, field] : m_amounts)
        c.set(field, edit->Value());
    c.set(Cty::StdDeductPct1, TextToInteger(m_stdDeductPct1->text()));
    c.set(Cty::StdDeductPct2, TextToInteger(m_stdDeductPct2->text()));
    for (const auto& [box, field] : m_checks)
        c.set(field, box->isChecked());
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

void TFrmCity::keyPressEvent(QKeyEvent* event) {
    if (m_navigator->KeyDownHandler(event->key(), event->modifiers()))
        return;
    QDialog::keyPressEvent(event);
}

bool TFrmCity::BtnCloseClick() {
    if (!SaveRecord())
        return false;
    QDialog::accept();
    return true;
}

void TFrmCity::reject() {
    BtnCloseClick();
}
