#pragma once

#include "forms/Form944.h"

#include "forms/ui/FormWidgets.h"
#include "forms/ui/TFormWindow.h"

#include <array>

class QLabel;
class QScrollArea;
class TCheckBoxEdit;
class TDateEdit;
class TDollarEdit;
class TFormFocusFrame;
class TFormScrollKeys;

// "Form 944 for 2025: Employer's ANNUAL Federal Tax Return": the return of the
// open client file laid out as the form, filled from the year-to-date totals
// and the pay history on every opening; only the operator's entries are
// stored on Close. Print stays disabled in this edition, which the screen
// says in red.
class TFrm944 : public TFormWindow {
    Q_OBJECT
public:
    explicit TFrm944(TFrmDataModule& dm, QWidget* parent = nullptr);

    const TForm944& Form() const { return m_form; }

    // Gets the controls into the return, runs the line arithmetic and puts
    // the return back.
    void BtnCalculateClick();
    // Stores the operator's entries and closes the screen.
    void BtnCloseClick();
    // Opens the IRS instructions beside the program, or says they are missing.
    void BtnHelpClick();

protected:
    void StoreForm() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void FormToControls();
    void ControlsToForm();
    void Line12Clicked(TCheckBoxEdit* chosen);
    void FinalReturnClicked();

    TForm944 m_form;

    QScrollArea* m_scroll = nullptr;
    TFormFocusFrame* m_focus = nullptr;
    TFormScrollKeys* m_keys = nullptr;
    std::array<TDollarEdit*, 20> m_amount{};
    std::array<TCheckBoxEdit*, 7> m_check{};
    std::array<TDollarEdit*, 13> m_taxLib{};
    TDollarEdit* m_totalLib = nullptr;
    TDateEdit* m_endDate = nullptr;
    QLabel* m_line6Note = nullptr;
    TReturnButtons m_buttons;
};
