#pragma once

#include "forms/FormNJ927.h"
#include "reports/ui/TReportSystem.h"

#include <QDialog>

#include <array>
#include <vector>

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TCheckBoxEdit;
class TDollarEdit;
class TFilterEdit;
class TFormFocusFrame;
class TFrmDataModule;

// "New Jersey State Employer's Quarterly Reports Forms NJ-927 and WR-30
// Worksheets": the worksheet of the quarter of the last posted payroll,
// rebuilt on every opening, the operator's corrections, Print's checks, both
// forms printed, and the pop-up that fills box 14 of the New Jersey W-2s.
class TFrmNJUDI : public QDialog {
    Q_OBJECT
public:
    explicit TFrmNJUDI(TFrmDataModule& dm, QWidget* parent = nullptr);

    // Opens the screen, or says why there is no worksheet for the quarter.
    static void Open(TFrmDataModule& dm, QWidget* parent);

    void BtnCalculateClick();
    void BtnPrintClick();
    void TransferToW2Click();
    bool PrintEnabled() const;
    const TNJ927& Form() const { return m_form; }

    // The program-wide choice of the mask box, kept from one opening to the
    // next.
    static bool& MaskSSNs();

    TReportSystem RptNJ927;

protected:
    void done(int result) override;

private:
    void ScreenToForm();
    void FormToScreen();
    void BaseWeeksLeft(size_t row);
    QWidget* BuildNJ927();
    QWidget* BuildWR30();

    TFrmDataModule& m_dm;
    TNJ927 m_form;
    bool m_filling = false;

    TFormFocusFrame* m_focus = nullptr;
    std::array<TDollarEdit*, 3> m_gitMonth{};
    TDollarEdit *m_gitWages = nullptr, *m_totalGit = nullptr, *m_gitPaid = nullptr,
                *m_gitBalDue = nullptr, *m_gitOverPaid = nullptr, *m_gitPayment = nullptr;
    TCheckBoxEdit *m_refund = nullptr, *m_credit = nullptr;
    std::array<TFilterEdit*, 3> m_month{};
    TDollarEdit *m_grossWages = nullptr, *m_excessEmployer = nullptr, *m_excessWorker = nullptr;
    TDollarEdit *m_uiWages = nullptr, *m_uiTax = nullptr, *m_diEmployerWages = nullptr,
                *m_diEmployerTax = nullptr, *m_diWorkerWages = nullptr, *m_diWorkerTax = nullptr,
                *m_fliWages = nullptr, *m_fliTax = nullptr;
    QLineEdit *m_uiRate = nullptr, *m_diEmployerRate = nullptr, *m_diWorkerRate = nullptr,
              *m_fliRate = nullptr;
    TFilterEdit* m_diPlanEmployer = nullptr;
    QLineEdit *m_diPlanWorker = nullptr, *m_fliPlan = nullptr, *m_privatePlanFli = nullptr;
    TDollarEdit *m_payments = nullptr, *m_balanceDue = nullptr, *m_payment = nullptr;
    TFilterEdit* m_privatePlanDi = nullptr;
    TDollarEdit *m_balanceDue1 = nullptr, *m_balanceDue2 = nullptr, *m_amountToPay1 = nullptr,
                *m_amountToPay2 = nullptr, *m_grandTotal1 = nullptr, *m_grandTotal2 = nullptr;
    std::vector<TDollarEdit*> m_rowWages;
    std::vector<TFilterEdit*> m_rowWeeks;
    QCheckBox* m_mask = nullptr;
    QPushButton *m_calculate = nullptr, *m_print = nullptr, *m_close = nullptr, *m_help = nullptr;
    QAction* m_transfer = nullptr;
};
