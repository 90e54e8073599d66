#include "reports/ui/TFrmStatementType.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmStatementType::TFrmStatementType(bool condensedFirst, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmStatementType"));
    setWindowTitle(QStringLiteral("Earnings Statement Report Type"));
    auto* layout = new QVBoxLayout(this);
    auto choice = [layout](const QString& text, const QString& description, const char* name) {
        auto* r = new QRadioButton(text);
        r->setObjectName(QString::fromLatin1(name));
        auto* l = new QLabel(description);
        l->setWordWrap(true);
        l->setIndent(24);
        l->setMinimumWidth(380);
        layout->addWidget(r);
        layout->addWidget(l);
        layout->addSpacing(6);
        return r;
    };
    RbStandard = choice(QStringLiteral("&Standard"),
                        QStringLiteral("Up to 2 Employees per page. Suitable for Clients who are "
                                       "hand writing their own payroll checks. This report is "
                                       "very detailed."),
                        "RbStandard");
    RbCondensed = choice(QStringLiteral("&Condensed"),
                         QStringLiteral("Up to 5 Employees per page. Suitable for Clients who are "
                                        "generating payroll checks through the Program. This "
                                        "report has less details."),
                         "RbCondensed");
    (condensedFirst ? RbCondensed : RbStandard)->setChecked(true);
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtnOk"));
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

TStatementLayout TFrmStatementType::Layout() const {
    return RbCondensed->isChecked() ? TStatementLayout::Condensed : TStatementLayout::Standard;
}
