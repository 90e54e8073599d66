#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class QRadioButton;
class TFrmDataModule;

// "Prior Earnings Statement Report": the earnings statements (standard or
// condensed) or the journal of one saved pay period.
class TFrmPriorPayDatesRpt : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPriorPayDatesRpt(TFrmDataModule& dm, QWidget* parent = nullptr);

    QRadioButton *RbStandard, *RbCondensed, *RbJournal;
    QComboBox* CbxPayDate;
    QPushButton *BtnOk, *BtnCancel;

    void FormShow();
    void BtnOkClick();

private:
    TFrmDataModule& m_dm;
};
