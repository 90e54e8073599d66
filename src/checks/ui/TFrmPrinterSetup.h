#pragma once

#include "checks/TPrinterSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Printer Setup": the one printer, paper, source, orientation, collation,
// two-sided printing and copies every print job uses.
class TFrmPrinterSetup : public QDialog {
    Q_OBJECT
public:
    // `printers` lists the installed printers; empty means ask the system.
    explicit TFrmPrinterSetup(QWidget* parent = nullptr, QStringList printers = {});

    QComboBox *CmbPrinter, *CmbPaper, *CmbSource;
    QRadioButton *RbPortrait, *RbLandscape, *RbNone, *RbTablet, *RbBook;
    QCheckBox* ChkCollate;
    QLineEdit* EdtCopies;
    QPushButton *BtnOk, *BtnCancel;

    // Refuses with EFieldException, focusing the field, else saves and closes.
    void BtnOkClick();
    const TPrinterSettings& Settings() const { return m_settings; }

    // The paper sizes and sources of a printer; tests give their own.
    static std::function<QStringList(const QString&printer)> PaperSizes, PaperSources;

private:
    void FillPrinterLists(const QString& printer);
    TPrinterSettings m_settings;
};
