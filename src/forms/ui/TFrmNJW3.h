#pragma once

#include "forms/FormNJW3.h"
#include "reports/ui/TReportSystem.h"

#include <QDialog>

class QPushButton;
class TFormFocusFrame;
class TFrmDataModule;

// Form NJ-W-3: the year's New Jersey wages and withholding, read-only, the
// printed form, and the way into the New Jersey EFW2 file.
class TFrmNJW3 : public QDialog {
    Q_OBJECT
public:
    explicit TFrmNJW3(TFrmDataModule& dm, QWidget* parent = nullptr);

    void BtnPrintClick();
    const TNJW3& Form() const { return m_form; }

    TReportSystem RptNJW3;

private:
    TFrmDataModule& m_dm;
    TNJW3 m_form;
    TFormFocusFrame* m_focus = nullptr;
    QPushButton *m_print = nullptr, *m_efw2 = nullptr, *m_close = nullptr;
};

// "New Jersey UI/DI Rate Change Utility Report": the explanation, and on Ok
// the report at the New Jersey rates of the company record.
class TFrmNJUIDIRA : public QDialog {
    Q_OBJECT
public:
    explicit TFrmNJUIDIRA(TFrmDataModule& dm, QWidget* parent = nullptr);

    void BtnOkClick();

    TReportSystem RptNJUIDIRA;

private:
    TFrmDataModule& m_dm;
};
