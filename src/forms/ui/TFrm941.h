#pragma once

#include "forms/Form941.h"
#include "forms/ui/TFormWindow.h"
#include "reports/ui/TReportSystem.h"

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class TAppSettings;
class TDateEdit;
class TDollarEdit;
class TFormFocusFrame;

// "Form 941 for 2025: Employer's QUARTERLY Federal Tax Return": the quarter's
// return filled from the payroll on opening, the lines only the employer knows
// entered here. Calculate runs the line arithmetic, Print checks the return
// and prints it with the voucher when a balance is due, Close stores the
// block in the company record.
class TFrm941 : public TFormWindow {
    Q_OBJECT
public:
    TFrm941(TFrmDataModule& dm, TAppSettings& settings, QWidget* parent = nullptr);

    // The copy routines between the company record's 941 block and the
    // controls.
    void BlockToScreen(const TForm941& form);
    TForm941 ScreenToBlock() const;

    void BtnCalculateClick();
    void BtnPrintClick();
    void BtnCloseClick();
    void BtnTaxAdjustmentClick();
    void BtnHelpClick();

    // The quarter picked in the list, 0 for "Select Quarter".
    int ChosenQuarter() const;
    QString StatusText() const;

    TReportSystem Reports{Form941Title, Form941Title};
    // Opens Schedule B for the Tax Adjustment button; the screen tests
    // answer here.
    std::function<void(QWidget* parent)> RunScheduleB;

protected:
    void StoreForm() override;

private:
    QWidget* BuildEmployer();
    QWidget* BuildQuarter();
    QWidget* BuildPart1();
    QWidget* BuildPart2And3();
    void ShowCompany();
    void LessThan2500Clicked(bool checked);
    void OverpaymentClicked(int box);
    void FinalDateClicked(bool checked);
    void UpdateStates();
    void Focus(T941Field field);

    TAppSettings& m_settings;
    T941Totals m_totals;
    bool m_quarterList = false;

    std::array<QLineEdit*, 10> m_ein{};
    QLineEdit *m_name = nullptr, *m_tradeName = nullptr, *m_address = nullptr, *m_suite = nullptr,
              *m_city = nullptr, *m_state = nullptr, *m_zip = nullptr, *m_country = nullptr,
              *m_province = nullptr, *m_postal = nullptr;
    QComboBox* m_quarter = nullptr;
    QLineEdit* m_numEmps = nullptr;
    std::array<TDollarEdit*, 23> m_amount{};
    std::array<QCheckBox*, 9> m_mark{};
    TDateEdit* m_endDate = nullptr;
    std::array<TDollarEdit*, 5> m_liability{}; // months 1 to 3 and the quarter (4)
    QCheckBox* m_skipPreparer = nullptr;
    QPushButton* m_print = nullptr;
    QStatusBar* m_status = nullptr;
    TFormFocusFrame* m_frame = nullptr;
};
