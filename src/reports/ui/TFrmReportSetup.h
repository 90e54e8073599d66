#pragma once

#include "reports/ui/TReportSystem.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// A report system's setup window: where the report goes (preview, printer
// or a file), how many copies, collated or not, one- or two-sided, and the
// way to the printer setup. OK hands the choices back through Setup().
class TFrmReportSetup : public QDialog {
    Q_OBJECT
public:
    TFrmReportSetup(const TReportSystem& system, const TReportSetup& initial,
                    QWidget* parent = nullptr);

    QRadioButton *RbPreview, *RbPrinter, *RbFile;
    QLineEdit* EdtFileName;
    QPushButton* BtnBrowse;
    QLabel* LblPrinter;
    QSpinBox* EdtCopies;
    QCheckBox* ChkCollate;
    QComboBox* CmbDuplex;
    QPushButton *BtnPrinterSetup, *BtnOk, *BtnCancel;

    TReportSetup Setup() const;
    // Refuses a file destination without a file name of a known kind (a
    // message, the focus on the name), else accepts.
    void BtnOkClick();

    // Where the file name is chosen and the printer set up; tests answer.
    std::function<QString(QWidget* parent)> ChooseFile;
    std::function<void(QWidget* parent)> RunPrinterSetup;

private:
    void EnableControls();
    void ShowPrinter();
};
