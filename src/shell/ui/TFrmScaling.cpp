#include "shell/ui/TFrmScaling.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TFrmScaling::TFrmScaling(int scalingPct, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmScaling"));
    setWindowTitle(QStringLiteral("Window Scaling Utility"));

    m_cbx = new QComboBox(this);
    m_cbx->setObjectName(QStringLiteral("CbxScalingPct"));
    for (int pct = 100; pct >= 85; --pct)
        m_cbx->addItem(QString::number(pct), pct);
    m_cbx->setCurrentIndex(std::clamp(100 - scalingPct, 0, m_cbx->count() - 1));

    auto* intro = new QLabel(
        QStringLiteral("Choose the size, in percent, at which the screens below open. A smaller "
                       "size fits them on smaller screens; the change applies to screens opened "
                       "from now on."),
        this);
    intro->setWordWrap(true);

    auto* choice = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Scaling percentage:"), this);
    label->setBuddy(m_cbx);
    choice->addWidget(label);
    choice->addWidget(m_cbx);
    choice->addStretch();

    auto* screens = new QGroupBox(QStringLiteral("Screens that scale"), this);
    auto* list = new QVBoxLayout(screens);
    list->setSpacing(2);
    for (const char* name :
         {"Company Data", "Employee File Maintenance", "Employee Manual Entry",
          "Federal Withholding Tax Rates Tables", "Form 940", "Form 941", "Form 944",
          "Schedule B (Form 941)", "Form 1094-C", "Form 1095-C", "Form W-4"})
        list->addWidget(new QLabel(QString::fromLatin1(name), screens));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(choice);
    layout->addWidget(screens);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

int TFrmScaling::ScalingPct() const {
    return 100 - m_cbx->currentIndex();
}
