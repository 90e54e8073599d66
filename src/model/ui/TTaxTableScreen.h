#pragma once

#include "model/RecordFields.h"
#include "storage/ui/TRSNavigator.h"

#include <QDialog>

#include <memory>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QLayout;
class TBracketGrid;
struct TBracketTable;
class TDollarEdit;
class TFrmDataModule;
class TRecord;

// What the State and City screens share: one record of a shared tax table at
// a time, its single and married bracket grids, the amounts and check boxes
// that copy one field each, the navigator that saves before it moves, the
// context menu's "Calculate Tax Amount" and the bottom bar with its Close
// button. A table that breaks the rules can be neither left nor closed.
class TTaxTableScreen : public QDialog {
    Q_OBJECT
public:
    ~TTaxTableScreen() override;

    // Reads the record to show and puts it on the screen; run once, when
    // the screen is first shown.
    virtual void FormShow() = 0;
    // Closes after the table checks; false when they kept it open.
    bool BtnCloseClick();

    TRSNavigator* Navigator() const { return m_navigator; }
    TBracketGrid& Single() const { return *m_single; }
    TBracketGrid& Married() const { return *m_married; }
    TDollarEdit* Amount(const QString& name) const;
    QAction* CalculateAction() const { return m_calculate; }

    void reject() override;

protected:
    // `noun` names a record in the navigator's hints ("State", "City");
    // `extra` is the navigator's fifth button with its hint.
    TTaxTableScreen(TFrmDataModule& dm, const QString& objectName, const QString& noun,
                    std::pair<TRSNavigator::TNavigateBtn, QString> extra, QWidget* parent);

    // Gets, checks and posts the record; false (with the message shown) when
    // the table breaks the rules.
    virtual bool SaveRecord() = 0;
    virtual void CalculateTaxAmountClick() = 0;

    // Makes the two bracket grids, which then come next in the tab order.
    void AddGrids(const TBracketTable& single, const TBracketTable& married);
    TDollarEdit* AddAmount(F64Field field, const char* name, int dollarDigits, int centDigits);
    QCheckBox* AddCheck(BoolField field, const char* name, const QString& text);
    // The grids, amounts and check boxes from the record and back.
    void PutFields(const TRecord& record);
    void GetFields(TRecord& record) const;
    // The hint and the Close button, below everything else.
    QLayout* BottomBar();

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    TFrmDataModule& m_dm;
    TRSNavigator* m_navigator;
    std::unique_ptr<TBracketGrid> m_single, m_married;
    std::vector<std::pair<TDollarEdit*, F64Field>> m_amounts;
    std::vector<std::pair<QCheckBox*, BoolField>> m_checks;
    QAction* m_calculate;

private:
    bool m_shown = false;
};
