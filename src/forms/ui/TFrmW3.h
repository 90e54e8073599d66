#pragma once

#include "forms/FormW3.h"
#include "reports/ui/TReportSystem.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class TCheckBoxEdit;
class TDollarEdit;
class TFilterEdit;
class TFormFocusFrame;
class TFrmDataModule;

// "Form W-3 Transmittal of Wage and Tax Statements 2025": the totals of the
// W-2s printed, computed and stored on every opening, the employer's own
// boxes typed, checked on Close and on Print, and the form in the preview
// only. Closing moves the W-2 review state on.
class TFrmW3 : public QDialog {
    Q_OBJECT
public:
    explicit TFrmW3(TFrmDataModule& dm, QWidget* parent = nullptr);

    void BtnPrintClick();
    const TW3Totals& Totals() const { return m_totals; }
    bool PrintEnabled() const;

    TReportSystem RptW3;

protected:
    void done(int result) override;

private:
    void FormShow();
    TW3Entries ScreenToEntries() const;
    bool CheckFields();
    void MarkClicked(int mark);
    void Box13Edited(const QString& text);

    TFrmDataModule& m_dm;
    TW3Totals m_totals;
    QString m_box13Before;

    TFormFocusFrame* m_focus = nullptr;
    TFilterEdit *m_ctrlNum = nullptr, *m_estNumber = nullptr, *m_otherId = nullptr,
                *m_box13 = nullptr, *m_contact = nullptr;
    std::array<TCheckBoxEdit*, 14> m_mark{};
    std::array<QLabel*, 13> m_amount{};
    QLabel *m_count = nullptr, *m_box15 = nullptr, *m_stateId = nullptr, *m_box16 = nullptr,
           *m_box17 = nullptr;
    TDollarEdit *m_box14 = nullptr, *m_box18 = nullptr, *m_box19 = nullptr;
    QPushButton *m_print = nullptr, *m_help = nullptr, *m_close = nullptr;
};
