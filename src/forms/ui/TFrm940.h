#pragma once

#include "forms/Form940.h"

#include "forms/ui/FormWidgets.h"
#include "forms/ui/TFormWindow.h"

#include <array>

class QLabel;
class QScrollArea;
class TCheckBoxEdit;
class TDollarEdit;
class TFormFocusFrame;
class TFormScrollKeys;
class TStateEdit;

// "Form 940 for 2025: Employer's Annual Federal Unemployment (FUTA) Tax
// Return & Schedule A": the return of the open client file laid out as the
// form, filled on opening, with the operator's lines; Close stores the 940
// block of the company record. Print stays disabled in this edition, which
// says so in red above page 1 and above Schedule A.
class TFrm940 : public TFormWindow {
    Q_OBJECT
public:
    explicit TFrm940(TFrmDataModule& dm, QWidget* parent = nullptr);

    // The return as the controls hold it.
    const TForm940& Form() const { return m_form; }

    // Gets the controls into the return, runs the line arithmetic and puts
    // the return back.
    void BtnCalculateClick();
    // Stores the return into the company record and closes the screen.
    void BtnCloseClick();

protected:
    void StoreForm() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void FormToControls();
    void ControlsToForm();
    void SetLine15ReadOnly();
    void Line15Clicked(TCheckBoxEdit* chosen);

    TForm940 m_form;

    QScrollArea* m_scroll = nullptr;
    TFormFocusFrame* m_focus = nullptr;
    TFormScrollKeys* m_keys = nullptr;
    std::array<TCheckBoxEdit*, 5> m_type{};
    TStateEdit* m_stateCode = nullptr;
    TCheckBoxEdit *m_multiState = nullptr, *m_creditReduction = nullptr, *m_noWages = nullptr,
                  *m_overPay1 = nullptr, *m_overPay2 = nullptr;
    std::array<TDollarEdit*, 19> m_amount{};
    std::array<TCheckBoxEdit*, 6> m_exempt{};
    std::array<TCheckBoxEdit*, ScheduleABoxes + 1> m_states{};
    std::array<TDollarEdit*, ScheduleABoxes + 1> m_crWages{}, m_crAmount{};
    std::array<QLabel*, ScheduleABoxes + 1> m_crRate{};
    TDollarEdit* m_tcrAmount = nullptr;
    QLabel* m_status = nullptr;
    TReturnButtons m_buttons;
};
