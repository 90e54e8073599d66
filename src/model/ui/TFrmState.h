#pragma once

#include "model/ui/TTaxTableScreen.h"

#include <functional>

class QLabel;
class TAppSettings;

// "State Withholding Tax Rates Tables and Payroll Processig Information": one
// state's record of the shared state table at a time. The state shown last
// becomes the company's current state. A table that breaks the row rules can
// be neither left nor closed.
class TFrmState : public TTaxTableScreen {
    Q_OBJECT
public:
    TFrmState(TFrmDataModule& dm, TAppSettings& settings, QWidget* parent = nullptr);
    ~TFrmState() override;

    // Picks a state from the list: the chosen position 0..53, or -1. Tests
    // replace the list dialog.
    std::function<int(QWidget* parent)> ChooseStateFromList;

    void FormShow() override;
    void StateToScreen();
    void ScreenToState();
    void CalculateTaxAmountClick() override;

    QLabel* CodeLabel() const { return m_code; }
    // The pay dates the table on the screen applies to.
    QLabel* DatesLabel() const { return m_dates; }

private:
    bool SaveRecord() override;
    void ShowCaption();

    QLabel* m_code;
    QLabel* m_dates;
};
