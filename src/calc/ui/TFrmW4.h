#pragma once

#include "calc/W4Form.h"
#include "calc/W4Rules.h"
#include "reports/ui/TReportSystem.h"

#include <QDialog>

#include <map>

class QCheckBox;
class QLineEdit;
class QWidget;
class TDollarEdit;
class TEmployeeRec;
class TFilterEdit;
class TStateEdit;

// "Form W-4 Employee's Withholding Certificate": an employee's Form W-4 in the
// terms the federal withholding uses. Process stores it; Cancel asks first.
class TFrmW4 : public QDialog {
    Q_OBJECT
public:
    explicit TFrmW4(const TW4Entries& entries, QWidget* parent = nullptr);

    // What the screen shows, as entered.
    TW4Entries Entries() const;
    // True once the screen was left with Process.
    bool Processed() const { return m_processed; }
    // Whether a field is painted as failing its rule.
    bool Highlighted(TW4Field field) const;

    void BtnProcessClick();
    void BtnCancelClick();
    // Checks the form like Process, then prints it with the company's
    // Employers Only block through Reports.
    void BtnPrintClick();

    TReportSystem Reports{W4FormTitle, W4FormTitle};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void PaintFields();
    void FilingStatusClicked(QCheckBox* chosen);
    bool Validate();

    TFilterEdit *m_firstName, *m_middleName, *m_lastName, *m_address, *m_city;
    QLineEdit *m_ssn, *m_zip;
    TStateEdit* m_state;
    QCheckBox *m_single, *m_married, *m_hoh, *m_box2c, *m_process;
    TDollarEdit *m_box3a, *m_box3b, *m_box3, *m_box4a, *m_box4b, *m_addTax;
    std::map<TW4Field, QWidget*> m_fieldWidgets;
    bool m_processed = false;
};

// Opens the W-4 screen on an employee record and stores what was processed
// into it. True when the screen was left with Process.
bool RunW4Screen(TEmployeeRec& employee, QWidget* parent);
