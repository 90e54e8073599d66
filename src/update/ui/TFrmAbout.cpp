#include "update/ui/TFrmAbout.h"

#include "common/MoneyText.h"
#include "shell/TAppSettings.h"
#include "update/AboutFacts.h"
#include "update/WebLinks.h"
#include "update/ui/WebPages.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmAbout::TFrmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QStringLiteral("About Tallyra Payroll (Tallyra)"));
    const auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    LblProductName = label("LblProductName");
    QFont big = LblProductName->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    LblProductName->setFont(big);
    LblVersion = label("LblVersion");
    LblBuild = label("LblBuild");
    PhysMem = label("PhysMem");
    FreeRes = label("FreeRes");
    LblWebSite = label("LblWebSite");
    LblWebSite->setCursor(Qt::PointingHandCursor);
    LblWebSite->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(LblWebSite, &QLabel::linkActivated, this, [this] { LblWebSiteClick(); });

    auto* memory = new QGridLayout;
    memory->addWidget(new QLabel(QStringLiteral("Physical Memory Available to Windows:"), this), 0,
                      0);
    memory->addWidget(PhysMem, 0, 1, Qt::AlignRight);
    memory->addWidget(new QLabel(QStringLiteral("Memory in Use:"), this), 1, 0);
    memory->addWidget(FreeRes, 1, 1, Qt::AlignRight);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->addWidget(LblProductName);
    layout->addWidget(LblVersion);
    layout->addWidget(LblBuild);
    layout->addSpacing(12);
    layout->addLayout(memory);
    layout->addSpacing(12);
    layout->addWidget(LblWebSite);
    layout->addWidget(buttons);
    FormShow();
}

void TFrmAbout::FormShow() {
    LblProductName->setText(QStringLiteral("Tallyra Payroll 2025"));
    LblVersion->setText(QStringLiteral("Version 2025.02 (64-bit)"));
    LblBuild->setText(QStringLiteral("Build ") + BuildNumbers());
    if (const auto memory = ReadMemoryFigures()) {
        PhysMem->setText(FormatAmount(double(memory->TotalKB), 0) + QStringLiteral(" KB"));
        FreeRes->setText(QString::number(memory->LoadPct) + QStringLiteral("%"));
    }
    m_webSite = LoadWebLinks(Settings()).WebSite;
    LblWebSite->setVisible(!m_webSite.isEmpty());
    LblWebSite->setText(QStringLiteral("<a href=\"site\">%1</a>").arg(m_webSite.toHtmlEscaped()));
}

void TFrmAbout::LblWebSiteClick() {
    OpenWebPage(m_webSite, QStringLiteral("The web site"),
                QStringLiteral("as WebSite in the section [Update] of the settings"));
    accept();
}
