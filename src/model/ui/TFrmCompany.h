#pragma once

#include "model/CompanyRules.h"

#include <QDialog>

#include <functional>
#include <map>

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;
class TAppSettings;
class TCompanyRec;
class TDollarEdit;
class TFrmDataModule;
class TStateEdit;

// "Company/Employer Data": edits the employer's part of the company record
// and, one state at a time, its state numbers and rates. Closing checks the
// fields, stores and posts the record and recomputes every employee's gross
// and net pay, so that a change of IncludeTips reaches the stored totals.
class TFrmCompany : public QDialog {
    Q_OBJECT
public:
    TFrmCompany(TFrmDataModule& dm, TAppSettings& settings, QWidget* parent = nullptr);

    // Set by the electronic payment commands when an address is missing: the
    // next company screen highlights the two payment addresses.
    static inline bool PaymentAddressRequest = false;
    // Runs the New Jersey UI/DI rate change report; until the forms supply
    // it the command says it is not available.
    static inline std::function<void(QWidget* parent)> NJRateReport;
    // Picks a state from the list: the chosen position 0..53, or -1. Tests
    // replace the list dialog.
    std::function<int(QWidget* parent)> ChooseStateFromList;

    void CompanyToScreen(bool all);
    void ScreenToCompany(bool all);
    void FormShow();
    void CheckFieldStatus();
    void SetupButtons();
    // Closes through the field checks; false when a check kept it open.
    bool BtnCloseClick();
    void BtnFirstClick();
    void BtnPriorClick();
    void BtnNextClick();
    void BtnLastClick();
    void BtnListClick();
    void BtnCountryCodesClick();
    void RunNJRateReport();

    QWidget* Field(TCompanyField field) const { return m_fields.at(field); }
    QWidget* Control(const QString& name) const;
    QPushButton* StateButton(TStateMove move) const { return m_stateButtons.at(move); }
    QPushButton* BtnList() const { return m_btnList; }
    QAction* NJRateAction() const { return m_njRate; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    QWidget* BuildEmployer();
    QWidget* BuildContact();
    QWidget* BuildStates();
    QWidget* BuildFiling();
    QWidget* BuildSigner();
    QWidget* BuildPayments();
    // The screen into a record, without touching settings or the data module.
    void GetRecord(TCompanyRec& rec, bool all) const;
    void ApplyCheckBoxRules();
    void MoveState(const std::function<int(int current)>& next);
    bool ValidateFields();
    int CurrentState() const;

    TFrmDataModule& m_dm;
    TAppSettings& m_settings;
    bool m_shown = false;
    // Set while the record is put on the screen, when painting would see
    // half of it.
    bool m_loading = false;

    std::map<TCompanyField, QWidget*> m_fields;
    QLineEdit *m_name, *m_tradeName, *m_address, *m_suiteNum, *m_city, *m_zipCode;
    TStateEdit* m_state;
    QCheckBox *m_foreignAdr, *m_depositStat, *m_dirDeposit, *m_includeTips, *m_designee,
        *m_signForm;
    QLineEdit *m_foreignCountry, *m_foreignProvCo, *m_foreignZipCode;
    QPushButton* m_btnCountryCodes;
    QLineEdit *m_phone, *m_fax, *m_email, *m_federalID, *m_fourCharID, *m_accountID;
    QLineEdit *m_currentState, *m_stateID, *m_stateID2;
    TDollarEdit *m_unempTaxRate, *m_unempMaxWage, *m_disbTaxRate, *m_disbMaxWage;
    std::map<TStateMove, QPushButton*> m_stateButtons;
    QPushButton* m_btnList;
    QLineEdit *m_designeeName, *m_designeePhone, *m_designeePIN;
    QLineEdit *m_signerName, *m_signerTitle;
    QLineEdit *m_urlEftps, *m_urlState;
    QAction* m_njRate;
};
