#pragma once

#include <QWidget>

#include <vector>

class QLabel;
class TCompanyRec;
class TEmployeeRec;
struct THistoryLine;
struct TPeriodSums;

// The four columns of pay history amounts the prior period windows share:
// earnings, taxes and deductions, employer liabilities and other payroll
// data, each line a caption and an amount, with the foot lines under them.
// Amount labels are named by column and line ("Earnings1".."Earnings15",
// "Deductions1", "Liabilities1", "Other1") and the foot lines "GrossPay",
// "TotalDeductions", "NetPay" and "TotalLiabilities"; each caption label adds
// "Caption" to the name.
class THistoryGrid : public QWidget {
    Q_OBJECT
public:
    explicit THistoryGrid(QWidget* parent = nullptr);

    // The company's names for the user-defined lines (a blank one hides its
    // line's amount) and the caption of the other wages line.
    void SetCaptions(const TCompanyRec& company, const QString& otherWages);
    // Added-up periods: the foot lines are computed from the sums.
    void ShowSums(const TPeriodSums& sums);
    // One saved period of one employee: the foot lines are the stored totals.
    void ShowSlot(const TEmployeeRec& employee, int slot);

private:
    struct Column {
        const std::vector<THistoryLine>* lines;
        std::vector<QLabel*> captions, amounts;
        std::vector<bool> hidden;
    };
    void ShowAmount(Column& column, std::size_t line, double value);
    QLabel* AddFoot(class QGridLayout* grid, int row, const char* name, const QString& caption);

    std::vector<Column> m_columns;
    QLabel *m_grossPay, *m_totalDeductions, *m_netPay, *m_totalLiabilities;
};
