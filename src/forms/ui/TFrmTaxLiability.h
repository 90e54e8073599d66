#pragma once

#include "forms/TaxLiabilities.h"
#include "reports/ui/TReportSystem.h"

#include <QDialog>

#include <map>

class QComboBox;
class QLabel;
class TFrmDataModule;

// "Employer Federal and State Tax Liabilities": what the employer owes for a
// range of posted payrolls, chosen by their pay dates in the From and To
// lists, shown and printed on one page.
class TFrmTaxLiability : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTaxLiability(TFrmDataModule& dm, QWidget* parent = nullptr);

    // Either list changed: the new range's totals, or the refusal of a From
    // after the To with the lists and totals of the last range shown.
    void CbxChange();
    void BtnPrintClick();

    const TPeriodRange& Range() const { return m_range; }
    const TTaxLiabilities& Totals() const { return m_totals; }
    // The text shown for an amount, by its name in the liabilities page.
    QString AmountText(const QString& name) const;
    QString PeriodText() const;

    TReportSystem Reports{TaxLiabilityTitle, QStringLiteral("Tax Liability")};

private:
    void Compute();
    void SelectRange(const TPeriodRange& range);

    TFrmDataModule& m_dm;
    TPeriodRange m_range;
    TTaxLiabilities m_totals;
    QComboBox *m_from = nullptr, *m_to = nullptr;
    QLabel* m_period = nullptr;
    std::map<QString, QLabel*> m_amounts;
};
