#pragma once

#include "checks/RptCheckTest.h"
#include "model/RecordFields.h"
#include "reports/ui/TReportSystem.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QPushButton;
class TDollarEdit;
class TFrmDataModule;

// "Check Printing Setup": where each item of a pre-printed check goes, in
// inches. Process stores a complete setup in the company record; Test and
// Grid print the test check and the measuring grid.
class TFrmCheckSetup : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCheckSetup(TFrmDataModule& dm, QWidget* parent = nullptr);

    struct Position {
        F64Field Left, Top;
        TDollarEdit *EdtLeft, *EdtTop;
    };
    const std::vector<Position>& Positions() const { return m_positions; }

    QCheckBox* ChkPrintStub;
    QPushButton *BtnProcess, *BtnCancel, *BtnTest, *BtnGrid;

    void BtnProcessClick();
    void BtnTestClick();
    void BtnGridClick();

    TReportSystem TestReports{CheckTestTitle, QStringLiteral("Check Test")};
    // The grid's setup window is its "Options".
    TReportSystem GridReports = [] {
        TReportSystem r(PrinterGridTitle, PrinterGridTitle);
        r.SetupTitle = PrinterGridTitle + QStringLiteral(" Options");
        return r;
    }();

private:
    void CopyRecordToScreen();
    void CopyScreenToRecord(class TCompanyRec& co) const;

    TFrmDataModule& m_dm;
    std::vector<Position> m_positions;
};
