#include "model/ui/TTaxTableScreen.h"

#include "common/ui/TDollarEdit.h"
#include "common/ui/TEnterAsTab.h"
#include "model/TaxTableRules.h"
#include "model/ui/ScreenLook.h"
#include "model/ui/TBracketGrid.h"
#include "storage/TFrmDataModule.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

std::array<TGridColumn, 4> BracketColumns(const TBracketTable& t, const QString& prefix) {
    return {
        {{t.Over, prefix + QStringLiteral("Over"), QStringLiteral("Wages Over"), 12, 0},
         {t.ButNotOver, prefix + QStringLiteral("ButNotOver"), QStringLiteral("But Not Over"), 12,
          0},
         {t.TaxAmount, prefix + QStringLiteral("TaxAmount"), QStringLiteral("Tax Amount"), 9, 2},
         {t.TaxRate, prefix + QStringLiteral("TaxRate"), QStringLiteral("Tax Rate (%)"), 2, 6}}};
}

} // namespace

TTaxTableScreen::TTaxTableScreen(TFrmDataModule& dm, const QString& objectName, const QString& noun,
                                 std::pair<TRSNavigator::TNavigateBtn, QString> extra,
                                 QWidget* parent)
    : QDialog(parent), m_dm(dm) {
    setObjectName(objectName);
    m_navigator = new TRSNavigator(this);
    m_navigator->setVisibleButtons({TRSNavigator::nbFirst, TRSNavigator::nbNext,
                                    TRSNavigator::nbPrior, TRSNavigator::nbLast, extra.first});
    m_navigator->setHint(TRSNavigator::nbFirst, QStringLiteral("First %1 (Alt+F)").arg(noun));
    m_navigator->setHint(TRSNavigator::nbNext, QStringLiteral("Next %1 (Alt+N)").arg(noun));
    m_navigator->setHint(TRSNavigator::nbPrior, QStringLiteral("Prior %1 (Alt+P)").arg(noun));
    m_navigator->setHint(TRSNavigator::nbLast, QStringLiteral("Last %1 (Alt+L)").arg(noun));
    m_navigator->setHint(extra.first, extra.second);
    m_navigator->OnBeforeAction = [this](TRSNavigator& nav) {
        if (!SaveRecord())
            nav.Cancel();
    };

    m_calculate = new QAction(QStringLiteral("Calculate Tax Amount"), this);
    m_calculate->setObjectName(QStringLiteral("MnuCalculateTaxAmount"));
    connect(m_calculate, &QAction::triggered, this, &TTaxTableScreen::CalculateTaxAmountClick);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(m_calculate);
    new TEnterAsTab(this);
}

TTaxTableScreen::~TTaxTableScreen() = default;

void TTaxTableScreen::AddGrids(const TBracketTable& single, const TBracketTable& married) {
    m_single = std::make_unique<TBracketGrid>(
        this, QStringLiteral("Single"), BracketColumns(single, QStringLiteral("S_")), single.rows);
    m_married =
        std::make_unique<TBracketGrid>(this, QStringLiteral("Married"),
                                       BracketColumns(married, QStringLiteral("M_")), married.rows);
}

QLayout* TTaxTableScreen::BottomBar() {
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
    return bottom;
}

TDollarEdit* TTaxTableScreen::AddAmount(F64Field field, const char* name, int dollarDigits,
                                        int centDigits) {
    auto* edit = MoneyField(this, QString::fromLatin1(name), dollarDigits, centDigits);
    m_amounts.emplace_back(edit, field);
    return edit;
}

QCheckBox* TTaxTableScreen::AddCheck(BoolField field, const char* name, const QString& text) {
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QString::fromLatin1(name));
    m_checks.emplace_back(box, field);
    return box;
}

TDollarEdit* TTaxTableScreen::Amount(const QString& name) const {
    return findChild<TDollarEdit*>(name);
}

void TTaxTableScreen::PutFields(const TRecord& record) {
    m_single->Put(record);
    m_married->Put(record);
    for (const auto& [edit, field] : m_amounts)
        edit->setValue(record.get(field));
    for (const auto& [box, field] : m_checks)
        box->setChecked(record.get(field));
}

void TTaxTableScreen::GetFields(TRecord& record) const {
    m_single->Get(record);
    m_married->Get(record);
    for (const auto& [edit, field] : m_amounts)
        record.set(field, edit->Value());
    for (const auto& [box, field] : m_checks)
        record.set(field, box->isChecked());
}

void TTaxTableScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TTaxTableScreen::keyPressEvent(QKeyEvent* event) {
    if (m_navigator->KeyDownHandler(event->key(), event->modifiers()))
        return;
    QDialog::keyPressEvent(event);
}

bool TTaxTableScreen::BtnCloseClick() {
    if (!SaveRecord())
        return false;
    QDialog::accept();
    return true;
}

void TTaxTableScreen::reject() {
    BtnCloseClick();
}
