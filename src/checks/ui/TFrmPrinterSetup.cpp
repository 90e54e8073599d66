#include "checks/ui/TFrmPrinterSetup.h"

#include "common/Exceptions.h"
#include "common/Messages.h"
#include "reports/render/PrinterJob.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

std::function<QStringList(const QString&)> TFrmPrinterSetup::PaperSizes = [](const QString& name) {
    QStringList sizes;
    for (const QPageSize& s : QPrinterInfo::printerInfo(name).supportedPageSizes())
        sizes << s.name();
    return sizes;
};

std::function<QStringList(const QString&)> TFrmPrinterSetup::PaperSources = PaperSourceNames;

TFrmPrinterSetup::TFrmPrinterSetup(QWidget* parent, QStringList printers) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmPrinterSetup"));
    setWindowTitle(QStringLiteral("Printer Setup"));
    if (printers.isEmpty())
        printers = QPrinterInfo::availablePrinterNames();

    auto combo = [](const char* name) {
        auto* c = new QComboBox;
        c->setObjectName(QString::fromLatin1(name));
        c->setMinimumWidth(260);
        return c;
    };
    CmbPrinter = combo("CmbPrinter");
    CmbPaper = combo("CmbPaper");
    CmbSource = combo("CmbSource");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Printer name"), CmbPrinter);
    form->addRow(QStringLiteral("Paper size"), CmbPaper);
    form->addRow(QStringLiteral("Paper source"), CmbSource);

    auto radio = [](const QString& text, const char* name) {
        auto* r = new QRadioButton(text);
        r->setObjectName(QString::fromLatin1(name));
        return r;
    };
    auto* orientation = new QGroupBox(QStringLiteral("Orientation"));
    RbPortrait = radio(QStringLiteral("Portrait"), "RbPortrait");
    RbLandscape = radio(QStringLiteral("Landscape"), "RbLandscape");
    auto* ol = new QVBoxLayout(orientation);
    ol->addWidget(RbPortrait);
    ol->addWidget(RbLandscape);
    auto* duplex = new QGroupBox(QStringLiteral("Two-sided Printing"));
    RbNone = radio(QStringLiteral("None"), "RbNone");
    RbTablet = radio(QStringLiteral("Tablet"), "RbTablet");
    RbBook = radio(QStringLiteral("Book"), "RbBook");
    auto* dl = new QVBoxLayout(duplex);
    dl->addWidget(RbNone);
    dl->addWidget(RbTablet);
    dl->addWidget(RbBook);
    ChkCollate = new QCheckBox(QStringLiteral("Collate"));
    ChkCollate->setObjectName(QStringLiteral("ChkCollate"));
    EdtCopies = new QLineEdit;
    EdtCopies->setObjectName(QStringLiteral("EdtCopies"));
    EdtCopies->setMaxLength(2);
    EdtCopies->setFixedWidth(50);
    EdtCopies->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), EdtCopies));
    auto* copies = new QFormLayout;
    copies->addRow(ChkCollate);
    copies->addRow(QStringLiteral("Copies"), EdtCopies);

    auto* groups = new QHBoxLayout;
    groups->addWidget(orientation);
    groups->addWidget(duplex);
    groups->addLayout(copies);

    BtnOk = new QPushButton(QStringLiteral("&Ok"));
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(QStringLiteral("&Cancel"));
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(groups);
    layout->addLayout(buttons);

    // Opening: the installed printers, then the stored choices.
    m_settings = TPrinterSettings();
    CmbPrinter->addItems(printers);
    m_settings.LoadFromRegistry();
    CmbPrinter->setCurrentIndex(CmbPrinter->findText(m_settings.Name));
    if (CmbPrinter->currentIndex() >= 0) {
        FillPrinterLists(m_settings.Name);
        CmbPaper->setCurrentIndex(CmbPaper->findText(m_settings.Paper));
        CmbSource->setCurrentIndex(CmbSource->findText(m_settings.Bin));
    }
    (m_settings.Orientation == 1 ? RbLandscape : RbPortrait)->setChecked(true);
    ChkCollate->setChecked(m_settings.Collate);
    (m_settings.Duplex == 1   ? RbTablet
     : m_settings.Duplex == 2 ? RbBook
                              : RbNone)
        ->setChecked(true);
    EdtCopies->setText(QString::number(m_settings.Copies == 0 ? 1 : m_settings.Copies));

    connect(CmbPrinter, &QComboBox::activated, this,
            [this](int) { FillPrinterLists(CmbPrinter->currentText()); });
    connect(BtnOk, &QPushButton::clicked, this, [this] {
        try {
            BtnOkClick();
        } catch (const EFieldException& e) {
            ShowMessageBox(e.message());
        }
    });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmPrinterSetup::FillPrinterLists(const QString& printer) {
    CmbPaper->clear();
    CmbSource->clear();
    CmbPaper->addItems(PaperSizes(printer));
    CmbSource->addItems(PaperSources(printer));
    CmbPaper->setCurrentIndex(-1);
    CmbSource->setCurrentIndex(-1);
}

void TFrmPrinterSetup::BtnOkClick() {
    auto refuse = [](QWidget* field, const char* message) {
        field->setFocus();
        throw EFieldException(QString::fromLatin1(message));
    };
    if (CmbPrinter->currentIndex() < 0)
        refuse(CmbPrinter, "Printer has not been selected");
    if (CmbPaper->currentIndex() < 0)
        refuse(CmbPaper, "Paper size has not been selected");
    if (CmbSource->currentIndex() < 0)
        refuse(CmbSource, "Paper source has not been selected");
    if (EdtCopies->text().toInt() == 0)
        refuse(EdtCopies, "Copies must not be 0");
    m_settings.Name = CmbPrinter->currentText();
    m_settings.Paper = CmbPaper->currentText();
    m_settings.Bin = CmbSource->currentText();
    m_settings.Orientation = RbLandscape->isChecked() ? 1 : 0;
    m_settings.Collate = ChkCollate->isChecked();
    m_settings.Duplex = RbTablet->isChecked() ? 1 : RbBook->isChecked() ? 2 : 0;
    m_settings.Copies = EdtCopies->text().toInt();
    m_settings.SaveToRegistry();
    accept();
}
