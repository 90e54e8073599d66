#include "model/ui/TFrmState.h"

#include "common/Exceptions.h"
#include "common/StateTable.h"
#include "common/ui/TDollarEdit.h"
#include "model/TStateHistory.h"
#include "model/TaxTableRules.h"
#include "model/ui/ScreenLook.h"
#include "model/ui/TBracketGrid.h"
#include "storage/TFrmDataModule.h"
#include "storage/ui/TFrmRecList.h"
#include "storage/ui/TRSNavigator.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TFrmState::TFrmState(TFrmDataModule& dm, TAppSettings&, QWidget* parent)
    : TTaxTableScreen(dm, QStringLiteral("FrmState"), QStringLiteral("State"),
                      {TRSNavigator::nbList, QStringLiteral("List States (Alt+I)")}, parent) {
    setWindowTitle(
        QStringLiteral("State Withholding Tax Rates Tables and Payroll Processig Information"));
    ChooseStateFromList = [](QWidget* parent) {
        return ChooseState(QStringLiteral("Select a state record"), QString(), parent);
    };

    m_code = new QLabel(this);
    m_code->setObjectName(QStringLiteral("LblStateCode"));
    QFont big = m_code->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    m_code->setFont(big);
    m_navigator->OnAfterAction = [this](TRSNavigator&) {
        StateToScreen();
        ShowCaption();
        m_dm.Company.set(Co::CurrentState, m_dm.RSState.CurrentRecord());
    };
    m_navigator->OnBtnListClick = [this](TRSNavigator&) {
        const int position = ChooseStateFromList(this);
        if (position >= 0) {
            m_dm.RSState.setCurrentRecord(position + 1);
            m_dm.RSState.GetRec();
        }
    };
    auto* top = new QHBoxLayout;
    top->addWidget(m_code);
    top->addStretch();
    top->addWidget(m_navigator);
    m_dates = new QLabel(this);
    m_dates->setObjectName(QStringLiteral("LblTableDates"));
    m_dates->setWordWrap(true);

    AddGrids(StateSingleTable(), StateMarriedTable());
    auto* tables = new QHBoxLayout;
    tables->addWidget(m_single->Box());
    tables->addWidget(m_married->Box());

    auto* unemployment =
        new QGroupBox(QStringLiteral("Employee unemployment and disability tax"), this);
    auto* unempForm = new QFormLayout(unemployment);
    unempForm->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    unempForm->addRow(QStringLiteral("Unemployment tax rate (%):"),
                      AddAmount(St::UnempTaxRate, "UnempTaxRate", 2, 6));
    unempForm->addRow(QStringLiteral("Maximum unemployment wages:"),
                      AddAmount(St::UnempMaxWage, "UnempMaxWage", 9, 2));
    unempForm->addRow(QStringLiteral("Base weekly wages:"),
                      AddAmount(St::BaseWages, "BaseWages", 9, 2));
    unempForm->addRow(QStringLiteral("Disability tax rate (%):"),
                      AddAmount(St::DisbTaxRate, "DisbTaxRate", 2, 6));
    unempForm->addRow(QStringLiteral("Maximum disability wages:"),
                      AddAmount(St::DisbMaxWage, "DisbMaxWage", 9, 2));

    auto* credits = new QGroupBox(QStringLiteral("Allowances, credits and deductions"), this);
    auto* creditGrid = new QGridLayout(credits);
    creditGrid->addWidget(new QLabel(QStringLiteral("Single"), credits), 0, 1, Qt::AlignHCenter);
    creditGrid->addWidget(new QLabel(QStringLiteral("Married"), credits), 0, 2, Qt::AlignHCenter);
    const struct {
        const char* label;
        F64Field single, married;
        const char *singleName, *marriedName;
        int dollars, cents;
    } pairs[] = {
        {"Flat tax credit:", St::TaxCredit1, St::TaxCredit2, "TaxCredit1", "TaxCredit2", 9, 2},
        {"Credit per allowance:", St::TaxCreditPer1, St::TaxCreditPer2, "TaxCreditPer1",
         "TaxCreditPer2", 9, 2},
        {"Minimum standard deduction:", St::MinStdDeduct1, St::MinStdDeduct2, "MinStdDeduct1",
         "MinStdDeduct2", 9, 2},
        {"Maximum standard deduction:", St::MaxStdDeduct1, St::MaxStdDeduct2, "MaxStdDeduct1",
         "MaxStdDeduct2", 9, 2},
        {"Standard deduction (% of gross):", St::StdDeductPct1, St::StdDeductPct2, "StdDeductPct1",
         "StdDeductPct2", 2, 2},
    };
    int row = 1;
    creditGrid->addWidget(new QLabel(QStringLiteral("Value of one allowance:"), credits), row, 0,
                          Qt::AlignRight);
    creditGrid->addWidget(AddAmount(St::WithValue, "WithValue", 9, 2), row++, 1);
    for (const auto& p : pairs) {
        creditGrid->addWidget(new QLabel(QString::fromLatin1(p.label), credits), row, 0,
                              Qt::AlignRight);
        creditGrid->addWidget(AddAmount(p.single, p.singleName, p.dollars, p.cents), row, 1,
                              Qt::AlignRight);
        creditGrid->addWidget(AddAmount(p.married, p.marriedName, p.dollars, p.cents), row++, 2,
                              Qt::AlignRight);
    }
    creditGrid->setRowStretch(row, 1);

    auto* options = new QGroupBox(QStringLiteral("Taxable wages and rounding"), this);
    auto* optionList = new QVBoxLayout(options);
    optionList->addWidget(
        AddCheck(St::MinusFedTax, "MinusFedTax",
                 QStringLiteral("Deduct federal withholding from the wages first")));
    optionList->addWidget(AddCheck(St::WholeDollar, "WholeDollar",
                                   QStringLiteral("Round the state tax to whole dollars")));
    optionList->addWidget(
        new QLabel(QStringLiteral("Plans excluded from taxable wages:"), options));
    auto* plans = new QGridLayout;
    plans->setContentsMargins(16, 0, 0, 0);
    plans->addWidget(AddCheck(St::Allow401k, "Allow401k", QStringLiteral("401(k)")), 0, 0);
    plans->addWidget(AddCheck(St::Allow403b, "Allow403b", QStringLiteral("403(b)")), 0, 1);
    plans->addWidget(AddCheck(St::Allow408k6, "Allow408k6", QStringLiteral("408(k)(6)")), 1, 0);
    plans->addWidget(AddCheck(St::Allow457b, "Allow457b", QStringLiteral("457(b)")), 1, 1);
    plans->addWidget(AddCheck(St::AllowIRASimp, "AllowIRASimp", QStringLiteral("SIMPLE IRA")), 2,
                     0);
    plans->addWidget(AddCheck(St::AllowCafPlan, "AllowCafPlan", QStringLiteral("Section 125/127")),
                     2, 1);
    optionList->addLayout(plans);
    optionList->addStretch();

    auto* lower = new QHBoxLayout;
    lower->addWidget(unemployment);
    lower->addWidget(credits);
    lower->addWidget(options);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_dates);
    layout->addLayout(tables);
    layout->addLayout(lower);
    layout->addLayout(BottomBar());
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TFrmState::~TFrmState() = default;

void TFrmState::FormShow() {
    int state = m_dm.Company.get(Co::CurrentState);
    if (state < 1 || state > StateCount)
        state = 1;
    m_dm.RSState.setCurrentRecord(state);
    m_dm.RSState.GetRec();
    m_navigator->setRecordSet(&m_dm.RSState);
    StateToScreen();
    ShowCaption();
}

void TFrmState::ShowCaption() {
    const QString code = m_dm.State.get(St::StateCode);
    setWindowTitle(QStringLiteral("State Tax Rates Tables for %1 (%2)").arg(StateName(code), code));
    m_code->setText(code);
    try {
        m_dates->setText(ShippedStateHistory(m_dm.RSState.FileName())
                             .ScreenNote(m_dm.State.get(St::StateNumber)));
    } catch (const EPayrollException& e) {
        m_dates->setText(e.message());
    }
}

void TFrmState::StateToScreen() {
    PutFields(m_dm.State);
}

void TFrmState::ScreenToState() {
    GetFields(m_dm.State);
}

bool TFrmState::SaveRecord() {
    return Guarded([this] {
        ScreenToState();
        ValidateStateTable(m_dm.State);
        m_dm.RSState.PostRec();
    });
}

void TFrmState::CalculateTaxAmountClick() {
    ScreenToState();
    CalculateTaxAmounts(m_dm.State, StateSingleTable());
    CalculateTaxAmounts(m_dm.State, StateMarriedTable());
    StateToScreen();
}
