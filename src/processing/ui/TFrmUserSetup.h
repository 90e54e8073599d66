#pragma once

#include "processing/RecurringEntries.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDollarEdit;
class TFrmDataModule;

// "User Defined Field Action Setup": how one user item is computed for the
// working employee. It closes only through Ok or a confirmed Cancel, and
// every close stores the dialog into the working employee (not saved).
class TFrmUserSetup : public QDialog {
    Q_OBJECT
public:
    TFrmUserSetup(TFrmDataModule& dm, int item, QWidget* parent = nullptr);

    TUserSetup Setup() const;
    void SetupToScreen(const TUserSetup& setup);

    void BtnOkClick();
    void BtnCancelClick();
    void BtnApplyAllClick();

    TDollarEdit* Multiplier() const { return m_multiplier; }
    TDollarEdit* Maximum() const { return m_maximum; }
    QRadioButton* ActionButton(int code) const;
    QCheckBox* TaxExempt() const { return m_boxes[0]; }
    QCheckBox* TaxDeferred() const { return m_boxes[1]; }
    QCheckBox* CafePlan() const { return m_boxes[2]; }
    QLineEdit* ItemCaption() const { return m_caption; }

protected:
    // Neither Escape nor the window manager closes it.
    void reject() override {}

private:
    void Store();
    void BoxClicked(int index);

    TFrmDataModule& m_dm;
    int m_item;
    QLineEdit* m_caption;
    TDollarEdit* m_multiplier;
    TDollarEdit* m_maximum;
    QButtonGroup* m_actions;
    std::array<QCheckBox*, 3> m_boxes{};
};
