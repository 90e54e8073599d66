#include "reports/ui/TFrmReportSetup.h"

#include "checks/TPrinterSettings.h"
#include "checks/ui/TFrmPrinterSetup.h"
#include "common/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QStringList FileKinds = {QStringLiteral("ndr"), QStringLiteral("pdf"), QStringLiteral("html"),
                               QStringLiteral("htm")};

} // namespace

TFrmReportSetup::TFrmReportSetup(const TReportSystem& system, const TReportSetup& initial,
                                 QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FrmReportSetup"));
    setWindowTitle(system.SetupTitle);

    auto radio = [](const QString& text, const char* name) {
        auto* r = new QRadioButton(text);
        r->setObjectName(QString::fromLatin1(name));
        return r;
    };
    auto* destination = new QGroupBox(QStringLiteral("Report Destination"));
    RbPreview = radio(QStringLiteral("Pre&view"), "RbPreview");
    RbPrinter = radio(QStringLiteral("&Printer"), "RbPrinter");
    RbFile = radio(QStringLiteral("&File"), "RbFile");
    EdtFileName = new QLineEdit(initial.FileName);
    EdtFileName->setObjectName(QStringLiteral("EdtFileName"));
    EdtFileName->setMinimumWidth(260);
    BtnBrowse = new QPushButton(QStringLiteral("..."));
    BtnBrowse->setObjectName(QStringLiteral("BtnBrowse"));
    BtnBrowse->setFixedWidth(32);
    auto* file = new QHBoxLayout;
    file->addWidget(RbFile);
    file->addWidget(EdtFileName, 1);
    file->addWidget(BtnBrowse);
    auto* dl = new QVBoxLayout(destination);
    dl->addWidget(RbPreview);
    dl->addWidget(RbPrinter);
    dl->addLayout(file);
    RbPrinter->setEnabled(system.OfferPrinter);
    RbFile->setEnabled(system.OfferFile);
    switch (initial.Destination) {
    case TReportDestination::Preview:
        RbPreview->setChecked(true);
        break;
    case TReportDestination::Printer:
        (system.OfferPrinter ? RbPrinter : RbPreview)->setChecked(true);
        break;
    case TReportDestination::File:
        (system.OfferFile ? RbFile : RbPreview)->setChecked(true);
        break;
    }

    auto* printer = new QGroupBox(QStringLiteral("Printer"));
    LblPrinter = new QLabel;
    LblPrinter->setObjectName(QStringLiteral("LblPrinter"));
    EdtCopies = new QSpinBox;
    EdtCopies->setObjectName(QStringLiteral("EdtCopies"));
    EdtCopies->setRange(1, 99);
    EdtCopies->setValue(std::clamp(initial.Copies, 1, 99));
    ChkCollate = new QCheckBox(QStringLiteral("C&ollate"));
    ChkCollate->setObjectName(QStringLiteral("ChkCollate"));
    ChkCollate->setChecked(initial.Collate);
    CmbDuplex = new QComboBox;
    CmbDuplex->setObjectName(QStringLiteral("CmbDuplex"));
    CmbDuplex->addItem(QStringLiteral("None"), 0);
    CmbDuplex->addItem(QStringLiteral("Tablet"), 1);
    CmbDuplex->addItem(QStringLiteral("Book"), 2);
    CmbDuplex->setCurrentIndex(std::max(0, CmbDuplex->findData(initial.Duplex)));
    BtnPrinterSetup = new QPushButton(QStringLiteral("Printer &Setup..."));
    BtnPrinterSetup->setObjectName(QStringLiteral("BtnPrinterSetup"));
    auto* pl = new QFormLayout(printer);
    pl->addRow(QStringLiteral("Name:"), LblPrinter);
    pl->addRow(QStringLiteral("&Copies:"), EdtCopies);
    pl->addRow(QString(), ChkCollate);
    pl->addRow(QStringLiteral("&Two-sided:"), CmbDuplex);
    pl->addRow(QString(), BtnPrinterSetup);

    BtnOk = new QPushButton(QStringLiteral("OK"));
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Cancel"));
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(destination);
    layout->addWidget(printer);
    layout->addLayout(buttons);

    ChooseFile = [this](QWidget* parent) {
        return QFileDialog::getSaveFileName(
            parent, windowTitle(), EdtFileName->text(),
            QStringLiteral("Adobe Acrobat Document (*.pdf);;Snapshot Document (*.ndr);;Web Page "
                           "(*.html)"));
    };
    RunPrinterSetup = [](QWidget* parent) {
        TFrmPrinterSetup setup(parent);
        setup.exec();
    };

    for (QRadioButton* r : {RbPreview, RbPrinter, RbFile})
        connect(r, &QRadioButton::toggled, this, &TFrmReportSetup::EnableControls);
    connect(BtnBrowse, &QPushButton::clicked, this, [this] {
        const QString chosen = ChooseFile(this);
        if (!chosen.isEmpty())
            EdtFileName->setText(chosen);
    });
    connect(BtnPrinterSetup, &QPushButton::clicked, this, [this] {
        RunPrinterSetup(this);
        ShowPrinter();
    });
    connect(BtnOk, &QPushButton::clicked, this, &TFrmReportSetup::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ShowPrinter();
    EnableControls();
}

void TFrmReportSetup::ShowPrinter() {
    TPrinterSettings s;
    s.LoadFromRegistry();
    LblPrinter->setText(s.Name.trimmed().isEmpty() ? QStringLiteral("The system's default printer")
                                                   : s.Name);
}

void TFrmReportSetup::EnableControls() {
    const bool file = RbFile->isChecked();
    EdtFileName->setEnabled(file);
    BtnBrowse->setEnabled(file);
    const bool printing = RbPrinter->isChecked();
    EdtCopies->setEnabled(printing);
    ChkCollate->setEnabled(printing);
    CmbDuplex->setEnabled(printing);
}

TReportSetup TFrmReportSetup::Setup() const {
    TReportSetup s;
    s.Destination = RbPrinter->isChecked() ? TReportDestination::Printer
                    : RbFile->isChecked()  ? TReportDestination::File
                                           : TReportDestination::Preview;
    s.Copies = EdtCopies->value();
    s.Collate = ChkCollate->isChecked();
    s.Duplex = CmbDuplex->currentData().toInt();
    s.FileName = EdtFileName->text().trimmed();
    return s;
}

void TFrmReportSetup::BtnOkClick() {
    if (RbFile->isChecked()) {
        const QString name = EdtFileName->text().trimmed();
        if (name.isEmpty() || !FileKinds.contains(QFileInfo(name).suffix().toLower())) {
            ShowMessageBox(QStringLiteral("Enter the name of the file to write, ending in .pdf, "
                                          ".html or .ndr."));
            EdtFileName->setFocus();
            return;
        }
    }
    accept();
}
