#pragma once

#include "model/RecordFields.h"

#include <QDialog>

#include <memory>
#include <utility>
#include <vector>

class QLabel;
class TAppSettings;
class TBracketGrid;
class TDollarEdit;
class TFederalRec;

// The federal withholding schedules, rates and wage bases of the tax year.
// Operators only look at them; in maintenance mode the maker edits them, and
// closing then stores them with the derived maximum taxes.
class TFrmFederal : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFederal(TAppSettings& settings, QWidget* parent = nullptr);
    ~TFrmFederal() override;

    void FormShow();
    void FederalToScreen(const TFederalRec& table);
    void ScreenToFederal(TFederalRec& table) const;
    // In maintenance mode saves first; false when the save failed and the
    // screen stays open.
    bool BtnCloseClick();

    TDollarEdit* Amount(const QString& name) const;
    const std::vector<TDollarEdit*>& AmountControls() const { return m_all; }
    QLabel* IllustrationLabel() const { return m_illustration; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TDollarEdit* AddAmount(F64Field field, const char* name, int dollarDigits, int centDigits);

    TAppSettings& m_settings;
    bool m_shown = false;
    std::unique_ptr<TBracketGrid> m_single, m_married, m_head;
    std::vector<std::pair<TDollarEdit*, F64Field>> m_amounts;
    std::vector<TDollarEdit*> m_all;
    TDollarEdit *m_maxFICATax, *m_maxFUTATax;
    QLabel* m_illustration;
};
