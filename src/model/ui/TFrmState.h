#pragma once

#include "model/RecordFields.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class TAppSettings;
class TBracketGrid;
class TDollarEdit;
class TFrmDataModule;
class TRSNavigator;

// "State Withholding Tax Rates Tables and Payroll Processig Information": one
// state's record of the shared state table at a time. The state shown last
// becomes the company's current state. A table that breaks the row rules can
// be neither left nor closed.
class TFrmState : public QDialog {
    Q_OBJECT
public:
    TFrmState(TFrmDataModule& dm, TAppSettings& settings, QWidget* parent = nullptr);
    ~TFrmState() override;

    // Picks a state from the list: the chosen position 0..53, or -1. Tests
    // replace the list dialog.
    std::function<int(QWidget* parent)> ChooseStateFromList;

    void FormShow();
    void StateToScreen();
    void ScreenToState();
    void CalculateTaxAmountClick();
    // Closes after the table checks; false when they kept it open.
    bool BtnCloseClick();

    TRSNavigator* Navigator() const { return m_navigator; }
    TBracketGrid& Single() const { return *m_single; }
    TBracketGrid& Married() const { return *m_married; }
    TDollarEdit* Amount(const QString& name) const;
    QAction* CalculateAction() const { return m_calculate; }
    QLabel* CodeLabel() const { return m_code; }
    // The pay dates the table on the screen applies to.
    QLabel* DatesLabel() const { return m_dates; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Gets, checks and posts the record; false (with the message shown) when
    // the table breaks the rules.
    bool SaveRecord();
    void ShowCaption();
    TDollarEdit* AddAmount(F64Field field, const char* name, int dollarDigits, int centDigits);
    QCheckBox* AddCheck(BoolField field, const char* name, const QString& text);

    TFrmDataModule& m_dm;
    bool m_shown = false;
    TRSNavigator* m_navigator;
    QLabel* m_code;
    QLabel* m_dates;
    std::unique_ptr<TBracketGrid> m_single, m_married;
    std::vector<std::pair<TDollarEdit*, F64Field>> m_amounts;
    std::vector<std::pair<QCheckBox*, BoolField>> m_checks;
    QAction* m_calculate;
};
