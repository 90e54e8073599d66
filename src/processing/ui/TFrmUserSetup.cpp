#include "processing/ui/TFrmUserSetup.h"

#include "common/Messages.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TEnterAsTab.h"
#include "model/ui/ScreenLook.h"
#include "storage/TFrmDataModule.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const std::pair<const char*, int> Actions[] = {
    {"No Action", NoAction},
    {"Percentage of Regular Wages", PctOfRegularWages},
    {"Percentage of Gross Wages", PctOfGrossWages},
    {"Percentage of Federal Wages", PctOfFederalWages},
    {"Percentage of Medicare Wages", PctOfMedicareWages},
    {"Percentage of Net Pay", PctOfNetPay},
    {"Multiplied by Regular Hours", TimesRegularHours},
    {"Multiplied by Total Hours", TimesTotalHours},
};

} // namespace

TFrmUserSetup::TFrmUserSetup(TFrmDataModule& dm, int item, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_item(item) {
    setObjectName(QStringLiteral("FrmUserSetup"));
    setWindowTitle(UserSetupTitle);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    m_caption = new QLineEdit(m_dm.Company.get(UserItemCaption(item)).trimmed(), this);
    m_caption->setObjectName(QStringLiteral("UserField"));
    m_caption->setReadOnly(true);
    m_caption->setFocusPolicy(Qt::NoFocus);
    FitChars(m_caption, 22);
    m_multiplier = MoneyField(this, QStringLiteral("UserAmount"), 6, 4);
    m_maximum = MoneyField(this, QStringLiteral("UserMaxAmt"), 6, 2);

    // One column of captions for the fields above and below the actions.
    auto* top = new QGridLayout;
    auto* bottom = new QGridLayout;
    const int captionWidth =
        fontMetrics().horizontalAdvance(QStringLiteral("Maximum amount to be paid/deducted")) + 4;
    const auto row = [&](QGridLayout* grid, int at, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        label->setMinimumWidth(captionWidth);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(field);
        grid->addWidget(label, at, 0);
        grid->addWidget(field, at, 1, Qt::AlignLeft);
    };
    row(top, 0, QStringLiteral("Setup User Field"), m_caption);
    row(top, 1, QStringLiteral("User Field Mutiplier"), m_multiplier);
    top->setColumnStretch(1, 1);

    auto* group =
        new QGroupBox(QStringLiteral(" Action to be calculated on User Field Mutiplier "), this);
    auto* radios = new QVBoxLayout(group);
    m_actions = new QButtonGroup(this);
    for (const auto& [caption, code] : Actions) {
        auto* radio = new QRadioButton(QString::fromLatin1(caption), group);
        radio->setObjectName(QStringLiteral("Action%1").arg(code));
        m_actions->addButton(radio, code);
        radios->addWidget(radio);
        connect(radio, &QRadioButton::clicked, this, [this, code] {
            if (code != NoAction)
                m_maximum->setValue(0);
        });
    }

    row(bottom, 0, QStringLiteral("Maximum amount to be paid/deducted"), m_maximum);
    bottom->setColumnStretch(1, 1);

    const char* const boxes[] = {"Check here if field is tax exempt",
                                 "Check here if Federal and State tax deferred",
                                 "Check here if field is an IRC section 125 or 127 plan"};
    const char* const names[] = {"UserTaxExemp", "UserTaxDefr", "UserCafePlan"};
    auto* boxColumn = new QVBoxLayout;
    for (int k = 0; k < 3; ++k) {
        m_boxes[k] = new QCheckBox(QString::fromLatin1(boxes[k]), this);
        m_boxes[k]->setObjectName(QString::fromLatin1(names[k]));
        boxColumn->addWidget(m_boxes[k]);
        connect(m_boxes[k], &QCheckBox::clicked, this, [this, k] { BoxClicked(k); });
    }
    m_boxes[0]->setEnabled(HasTaxExemption(item));
    m_boxes[1]->setEnabled(HasDeferral(item));
    m_boxes[2]->setEnabled(HasDeferral(item));

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("BtnOk"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    auto* all = new QPushButton(QStringLiteral("&Apply these settings to all employees"), this);
    all->setObjectName(QStringLiteral("BtnApplyAll"));
    for (QPushButton* b : {ok, cancel, all})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(all);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(group);
    layout->addLayout(bottom);
    layout->addLayout(boxColumn);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    new TEnterAsTab(this);
    connect(ok, &QPushButton::clicked, this, &TFrmUserSetup::BtnOkClick);
    connect(cancel, &QPushButton::clicked, this, &TFrmUserSetup::BtnCancelClick);
    connect(all, &QPushButton::clicked, this, &TFrmUserSetup::BtnApplyAllClick);

    SetupToScreen(UserSetupOf(m_dm.Employee, item));
    m_multiplier->setFocus();
}

QRadioButton* TFrmUserSetup::ActionButton(int code) const {
    return static_cast<QRadioButton*>(m_actions->button(code));
}

void TFrmUserSetup::SetupToScreen(const TUserSetup& s) {
    m_multiplier->setValue(s.Multiplier);
    m_actions->button(s.Action)->setChecked(true);
    m_maximum->setValue(s.Maximum);
    m_boxes[0]->setChecked(s.TaxExempt);
    m_boxes[1]->setChecked(s.TaxDeferred);
    m_boxes[2]->setChecked(s.CafePlan);
}

TUserSetup TFrmUserSetup::Setup() const {
    TUserSetup s;
    s.Multiplier = m_multiplier->Value();
    s.Action = std::max(m_actions->checkedId(), 0);
    s.Maximum = m_maximum->Value();
    s.TaxExempt = m_boxes[0]->isChecked();
    s.TaxDeferred = m_boxes[1]->isChecked();
    s.CafePlan = m_boxes[2]->isChecked();
    return s;
}

void TFrmUserSetup::BoxClicked(int index) {
    for (int k = 0; k < 3; ++k)
        if (k != index)
            m_boxes[k]->setChecked(false);
}

void TFrmUserSetup::Store() {
    ApplyUserSetup(m_dm.Employee, m_item, Setup());
}

void TFrmUserSetup::BtnOkClick() {
    if (const auto error = CheckUserSetup(Setup())) {
        if (error->Field == TUserSetupField::Multiplier)
            m_multiplier->setFocus();
        else if (error->Field == TUserSetupField::Maximum)
            m_maximum->setFocus();
        ShowMessageBox(error->Message);
        return;
    }
    Store();
    accept();
}

void TFrmUserSetup::BtnCancelClick() {
    if (ShowMessageBox(UserSetupCancelQuestion, QString(), MsgStyle::confirm()) != MsgResult::Ok)
        return;
    SetupToScreen(TUserSetup{});
    Store();
    accept();
}

void TFrmUserSetup::BtnApplyAllClick() {
    Guarded([this] { ApplyUserSetupToAll(m_dm, m_item, Setup()); });
}
