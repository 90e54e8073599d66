#pragma once

#include "forms/Form1094C.h"
#include "forms/ui/TFormWindow.h"

#include <array>

class QLineEdit;
class QPushButton;
class QScrollArea;
class TCheckBoxEdit;
class TFilterEdit;
class TFormFocusFrame;
class TFormScrollKeys;
class TFrmDataModule;

// "Form 1094-C Transmittal of Employer-Provided Health Insurance Offer and
// Coverage Information Returns 2025": the company's transmittal, with line
// 18 the number of employees who have a Form 1095-C and line 19 checked on
// every opening. Closing stores the entries as typed in the company record;
// the window makes no whole-form check and prints nothing in this edition.
class TFrm1094C : public TFormWindow {
    Q_OBJECT
public:
    explicit TFrm1094C(TFrmDataModule& dm, QWidget* parent = nullptr);

    // The form as the controls hold it (the get step).
    TForm1094C ControlsToForm() const;
    void BtnHelpClick();

protected:
    void StoreForm() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormToControls(const TForm1094C& f);
    // The dependent-field rules: line 19, line 21 and the all-12-months row.
    void ApplyRules();
    void OneOf(TCheckBoxEdit* chosen, TCheckBoxEdit* other);
    void AllYearRowClicked();

    TForm1094C m_form;

    QScrollArea* m_scroll = nullptr;
    TFormFocusFrame* m_focus = nullptr;
    TFormScrollKeys* m_keys = nullptr;
    TCheckBoxEdit *m_correct = nullptr, *m_box17 = nullptr, *m_box19 = nullptr, *m_box21Y = nullptr,
                  *m_box21N = nullptr;
    std::array<QLineEdit*, 7> m_employer{};
    TFilterEdit* m_contact = nullptr;
    std::array<QLineEdit*, 8> m_dge{}; // lines 9 to 16
    QLineEdit* m_box18 = nullptr;
    TFilterEdit* m_box20 = nullptr;
    std::array<TCheckBoxEdit*, 5> m_box22{};
    std::array<TCheckBoxEdit*, 13> m_aYes{}, m_aNo{}, m_d{};
    std::array<TFilterEdit*, 13> m_b{}, m_c{}, m_e{};
    std::array<TFilterEdit*, 31> m_memberName{};
    std::array<QLineEdit*, 31> m_memberEIN{};
    QPushButton *m_help = nullptr, *m_print = nullptr, *m_close = nullptr;
};
