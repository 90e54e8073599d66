#include "processing/ui/TFrmPostPayrollDlg.h"

#include "model/ui/ScreenLook.h"
#include "shell/TAppSettings.h"
#include "shell/ui/TScreens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TFrmPostPayrollDlg::TFrmPostPayrollDlg(TAppSettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_mainWindow(parent) {
    setObjectName(QStringLiteral("FrmPostPayrollDlg"));
    setWindowTitle(QStringLiteral("Tallyra Payroll Post Current Payroll"));

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);

    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    bool first = true;
    for (const QString& line : TextLines()) {
        auto* label = new QLabel(line, this);
        label->setObjectName(QStringLiteral("LblText%1").arg(text->count() + 1));
        if (first) {
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
            label->setContentsMargins(0, 0, 0, 6);
        }
        // The lines that open a new thought stand a little apart.
        if (line.startsWith(QStringLiteral("Make")) || line.startsWith(QStringLiteral("It ")))
            text->addSpacing(6);
        text->addWidget(label);
        first = false;
    }

    BtnBackup = new QPushButton(QStringLiteral("&Backup"), this);
    BtnBackup->setObjectName(QStringLiteral("BtnBackup"));
    BtnPost = new QPushButton(QStringLiteral("&Post"), this);
    BtnPost->setObjectName(QStringLiteral("BtnPost"));
    BtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    for (QPushButton* b : {BtnBackup, BtnPost, BtnCancel})
        b->setMinimumWidth(90);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(8);
    top->addLayout(text, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnBackup);
    buttons->addWidget(BtnPost);
    buttons->addWidget(BtnCancel);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BtnBackup, &QPushButton::clicked, this, &TFrmPostPayrollDlg::BtnBackupClick);
    connect(BtnPost, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    ScaleScreen(this, m_settings.ScalingPct);
    BtnBackup->setDefault(true);
    BtnBackup->setFocus();
}

const QStringList& TFrmPostPayrollDlg::TextLines() {
    static const QStringList lines = {
        QStringLiteral("POST THE CURRENT PAYROLL?"),
        QStringLiteral(
            "This routine will post the current payroll totals to the employee's month, "),
        QStringLiteral("quarter and year-to-date accumulation;  resets the current payroll totals"),
        QStringLiteral("and sets up the program to process a new payroll period."),
        QStringLiteral("Make  sure that you have printed the current payroll reports and checks "),
        QStringLiteral("and  that  you  have  backed-up  your  data  in  case  of any incomplete"),
        QStringLiteral("termination of the payroll process."),
        QStringLiteral("It  is  recommended  that you create a backup on an external drive prior"),
        QStringLiteral("to posting the current payroll.  The  program will create a backup on the"),
        QStringLiteral(
            "local drive. If you later discover an error in the processed payroll, use the"),
        QStringLiteral("Program's Restore command to revert back to the last un-posted payroll.")};
    return lines;
}

void TFrmPostPayrollDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    BtnBackup->setFocus();
}

void TFrmPostPayrollDlg::BtnBackupClick() {
    m_settings.BackupDone = false;
    Guarded([this] { Screens().RunIfPresent(TCommand::Backup, m_mainWindow); });
    if (m_settings.BackupDone) {
        BtnBackup->setDefault(false);
        BtnPost->setDefault(true);
        BtnPost->setFocus();
    }
}
