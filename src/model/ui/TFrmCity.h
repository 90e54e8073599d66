#pragma once

#include "model/RecordFields.h"

#include <QDialog>

#include <memory>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class TAppSettings;
class TBracketGrid;
class TDollarEdit;
class TFilterEdit;
class TFrmDataModule;
class TRSNavigator;

// "City Withholding Tax Rates Tables and Payroll Processig Information": the
// cities of the shared city table, one at a time, with new ones added at the
// end. The first city, "NONE", stands for no city tax and cannot be edited.
class TFrmCity : public QDialog {
    Q_OBJECT
public:
    TFrmCity(TFrmDataModule& dm, TAppSettings& settings, QWidget* parent = nullptr);
    ~TFrmCity() override;

    void FormShow();
    void CityToScreen();
    void ScreenToCity();
    void SetEnabling();
    void ApplyCreditExclusivity();
    void CalculateTaxAmountClick();
    // Closes after the table checks; false when they kept it open.
    bool BtnCloseClick();

    TRSNavigator* Navigator() const { return m_navigator; }
    TBracketGrid& Single() const { return *m_single; }
    TBracketGrid& Married() const { return *m_married; }
    TFilterEdit* CityName() const { return m_cityName; }
    TDollarEdit* Amount(const QString& name) const;
    QAction* CalculateAction() const { return m_calculate; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool SaveRecord();
    TDollarEdit* AddAmount(F64Field field, const char* name);
    QCheckBox* AddCheck(BoolField field, const char* name, const QString& text);

    TFrmDataModule& m_dm;
    bool m_shown = false;
    TRSNavigator* m_navigator;
    TFilterEdit* m_cityName;
    class QLabel* m_noneNote;
    TFilterEdit *m_stdDeductPct1, *m_stdDeductPct2;
    std::unique_ptr<TBracketGrid> m_single, m_married;
    std::vector<std::pair<TDollarEdit*, F64Field>> m_amounts;
    std::vector<std::pair<QCheckBox*, BoolField>> m_checks;
    QAction* m_calculate;
};
