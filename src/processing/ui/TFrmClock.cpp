#include "processing/ui/TFrmClock.h"

#include "common/ui/TDollarEdit.h"
#include "common/ui/TEnterAsTab.h"
#include "model/ui/ScreenLook.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmClock::TFrmClock(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmClock"));
    setWindowTitle(QStringLiteral("Hours and Minutes Payroll Clock"));

    auto* prompt = new QLabel(QStringLiteral("Enter the hours and minutes to be paid"), this);
    m_hours = MoneyField(this, QStringLiteral("Hours"), 4, 0);
    m_minutes = MoneyField(this, QStringLiteral("Minutes"), 2, 0);
    // A whole hour is typed as hours.
    m_minutes->setMaxValue(59);
    m_hours->setValue(0);
    m_minutes->setValue(0);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("Hours"), m_hours);
    form->addRow(QStringLiteral("Minutes"), m_minutes);

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("BtnOk"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    new TEnterAsTab(this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_hours->setFocus();
}

double TFrmClock::Time() const {
    return m_hours->Value() + m_minutes->Value() / 60.0;
}
