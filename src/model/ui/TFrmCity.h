#pragma once

#include "model/ui/TTaxTableScreen.h"

class QLabel;
class TAppSettings;
class TFilterEdit;

// "City Withholding Tax Rates Tables and Payroll Processig Information": the
// cities of the shared city table, one at a time, with new ones added at the
// end. The first city, "NONE", stands for no city tax and cannot be edited.
class TFrmCity : public TTaxTableScreen {
    Q_OBJECT
public:
    TFrmCity(TFrmDataModule& dm, TAppSettings& settings, QWidget* parent = nullptr);
    ~TFrmCity() override;

    void FormShow() override;
    void CityToScreen();
    void ScreenToCity();
    void SetEnabling();
    void ApplyCreditExclusivity();
    void CalculateTaxAmountClick() override;

    TFilterEdit* CityName() const { return m_cityName; }

private:
    bool SaveRecord() override;

    TFilterEdit* m_cityName;
    QLabel* m_noneNote;
    TFilterEdit *m_stdDeductPct1, *m_stdDeductPct2;
};
