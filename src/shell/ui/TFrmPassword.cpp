#include "shell/ui/TFrmPassword.h"

#include "common/Messages.h"
#include "common/ui/TEnterAsTab.h"
#include "shell/ClientPassword.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TFrmPassword::TFrmPassword(TFrmDataModule& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FrmPassword"));
    setWindowTitle(QStringLiteral("Set/Change Password"));
    const bool protectedFile = HasFilePassword(dm);

    Status =
        new QLabel(protectedFile ? QStringLiteral("This client file is protected by a password. "
                                                  "Enter it as the Current Password to change or "
                                                  "remove it; leave Enter Password empty to remove "
                                                  "it.")
                                 : QStringLiteral("This client file has no password."),
                   this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setWordWrap(true);

    // Anything but the allowed characters is refused as it is typed or
    // pasted; nothing is dropped silently.
    auto* allowed = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[a-zA-Z0-9!@#$]{0,15}")), this);
    const auto field = [&](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(15);
        e->setValidator(allowed);
        return e;
    };
    PW0 = field("PW0");
    PW1 = field("PW1");
    PW2 = field("PW2");
    auto* form = new QFormLayout;
    if (protectedFile)
        form->addRow(QStringLiteral("Current Password"), PW0);
    else
        PW0->hide();
    form->addRow(QStringLiteral("Enter Password"), PW1);
    form->addRow(QStringLiteral("Confirm Pasword"), PW2);

    auto* rules = new QGroupBox(QStringLiteral("Password Rules"), this);
    auto* rulesLayout = new QVBoxLayout(rules);
    for (const QString& line :
         {QStringLiteral("1. The following characters are allowed: a to z, A to Z, 0 to  9,  !, "
                         "@, #, $."),
          QStringLiteral("2. The password must be between 5 and  15 characters."),
          QStringLiteral("3. The Enter Password and Confirm Password fields must match."),
          QStringLiteral("4. Use a combination of upper and lower case characters  and  "
                         "numbers.")})
        rulesLayout->addWidget(new QLabel(line, rules));

    BtnOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnHelp = new QPushButton(QStringLiteral("&Help"), this);
    BtnHelp->setObjectName(QStringLiteral("BtnHelp"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    buttons->addWidget(BtnHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Status);
    layout->addLayout(form);
    layout->addWidget(rules);
    layout->addLayout(buttons);

    new TEnterAsTab(this);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmPassword::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnHelp, &QPushButton::clicked, this,
            [this] { Screens().RunIfPresent(TCommand::HelpContents, this); });
    (protectedFile ? PW0 : PW1)->setFocus();
}

void TFrmPassword::BtnOkClick() {
    const QString problem = ChangeFilePassword(m_dm, PW0->text(), PW1->text(), PW2->text());
    if (!problem.isEmpty()) {
        ShowMessageBox(problem, QString(), MsgStyle::error());
        return;
    }
    accept();
}

void TFrmPassword::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
