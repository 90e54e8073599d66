#pragma once

#include "model/EmployeeRules.h"
#include "model/RecordFields.h"

#include <QColor>
#include <QWidget>

#include <map>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDateEdit;
class TDeluxeComboBox;
class TDollarEdit;
class TEmployeeRec;
class TFilterEdit;
class TStateEdit;

// The employee's own fields, in the sections both employee screens share:
// identity, home address, employment, salary, pay, withholding, exemptions
// and direct deposit. The new-employee screen gets the same sections without
// the fields only the maintenance screen keeps (the later employment dates,
// salary history and comments). Controls are named after their record
// fields. The editor copies between record and controls and applies the
// rules that act while typing; what happens on saving is the screens'.
class TEmployeeEditor : public QWidget {
    Q_OBJECT
public:
    static inline const QColor HighlightColour = QColor(255, 147, 147);

    TEmployeeEditor(TEmployeeScreen screen, QWidget* parent = nullptr);

    TEmployeeScreen Screen() const { return m_screen; }

    // The city codes of the city file in record order, "NONE" first.
    void SetCityCodes(const QStringList& codes);
    const QStringList& CityCodes() const { return m_cityCodes; }

    // The department and position lists beside the employee file; false, after
    // saying so, when a list file cannot be read or written.
    void LoadLists(const QString& employeeFile);
    bool SaveLists();
    // Puts the department and position texts at the top of their lists
    // unless they are there already.
    void RememberListTexts();

    void RecordToControls(const TEmployeeRec& e);
    // Copies the controls into the record, texts cut to their fields, without
    // the derived fields.
    void ControlsToRecord(TEmployeeRec& e) const;

    // Paints the fields of the problems in the highlight colour and all
    // others in the normal colour.
    void Paint(const std::vector<TEmployeeProblem>& problems);
    bool Highlighted(TEmployeeField field) const;
    // The control a problem of the field is shown at.
    QWidget* Field(TEmployeeField field) const;

    // The direct deposit fields are enabled only with direct deposit.
    void ApplyDirectDepositRule();
    // Locks the employment dates, the deceased mark and the frequency while a
    // pay period is active.
    void LockEmployment(bool locked);
    // Fixes the frequency to that of the pay period being processed.
    void FixFrequency(int frequency);

    // Checks one filing-status box and clears the other two.
    void ChooseFilingStatus(QCheckBox* box);
    // What leaving the regular rate or a salary does.
    void RegularRateLeft();
    void SalaryLeft();

    QString WindowTitle() const;

    // The controls, for the screens and for tests.
    TFilterEdit *EmployeeNum, *FirstName, *MiddleName, *LastName, *Suffix, *Address, *City,
        *ZipCode, *EmailAddress, *OtherRateDesc, *BankAcctNum, *BankRouting, *EmployeeID,
        *Comment1 = nullptr, *Comment2 = nullptr;
    QLineEdit *SocSecNum, *PhoneNumber;
    QComboBox *Gender, *Frequency, *CityName, *AccountType;
    TStateEdit *State, *WorkState;
    TDeluxeComboBox *Department, *Position;
    TDateEdit *DateOfBirth, *DateHired, *DateNextRev,
        *DatePromoted = nullptr, *DateOfRaise = nullptr, *DateReviewed = nullptr,
        *DateSuspend = nullptr, *DateSuspEnds = nullptr, *DateResigned = nullptr;
    TDollarEdit *CurrSalary, *InitSalary, *PrevSalary = nullptr, *AmtOfRaise = nullptr,
                                          *EstRaise = nullptr, *ActualRaise = nullptr;
    TDollarEdit *RegularRate, *OverTimeRate, *OtherRate, *StdRegTime, *StdOverTime, *VactAccrued,
        *SickAccrued, *Plan401kPct, *Plan403bPct, *Plan408k6Pct, *Plan457bPct, *IRASimplePct,
        *FedAddTax, *StAddTax, *StStdDeduct, *CityAddTax, *CityStdDeduct;
    QSpinBox *FedWithAllow, *StWithAllow, *CityWithAllow;
    QCheckBox *Deceased = nullptr, *Salaried, *Single, *Married, *HOH, *FedExempt, *FICAExempt,
              *MedExempt, *FUTAExempt, *StateExempt, *UnempExempt, *DisbExempt, *FedWithExempt,
              *StWithExempt, *DirDeposit;
    QPushButton* BtnW4;

Q_SIGNALS:
    // A check box was clicked or a list choice changed: the field status
    // needs painting again.
    void choiceChanged();

private:
    QGroupBox* IdentitySection();
    QGroupBox* AddressSection();
    QGroupBox* EmploymentSection();
    QGroupBox* SalarySection();
    QGroupBox* PaySection();
    QGroupBox* WithholdingSection();
    QGroupBox* ExemptionSection();
    QGroupBox* DirectDepositSection();
    QGroupBox* CommentSection();

    TFilterEdit* Text(const QString& name, int maxLength, const QString& validChars, int chars);
    TDollarEdit* Money(const QString& name, int dollarDigits, int centDigits);
    TDateEdit* Date(const QString& name);
    QCheckBox* Check(const QString& name, const QString& caption);
    QSpinBox* Allowances(const QString& name);
    QComboBox* Choice(const QString& name, const QStringList& items);
    void PaintWidget(QWidget* widget, bool highlight);

    // The controls that copy one field each, with their fields, for both
    // directions of the copy; a control this screen leaves out is null.
    std::vector<std::pair<TDateEdit*, StrField>> DateFields() const;
    std::vector<std::pair<TDollarEdit*, F64Field>> AmountFields() const;
    std::vector<std::pair<QCheckBox*, BoolField>> FlagFields() const;

    TEmployeeScreen m_screen;
    QStringList m_cityCodes;
    std::map<TEmployeeField, std::vector<QWidget*>> m_fields;
    std::map<TEmployeeField, bool> m_highlighted;
};

// Adds a caption and its field to the next row of a section's grid.
void AddRow(QGridLayout* grid, const QString& caption, QWidget* field, int column = 0);
// Room for that many characters of the widget's font, plus its frame.
int CharsWidth(const QWidget* widget, int chars);
// Gives the form's scaled font to all its controls, keeping their weight.
// The application's style sheet would otherwise hand captions and combo box
// texts the application font again.
void ScaleFonts(QWidget* form);
