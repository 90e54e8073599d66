#pragma once

#include "forms/ScheduleB.h"
#include "forms/ui/TFormWindow.h"
#include "reports/ui/TReportSystem.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TDollarEdit;
class TFormFocusFrame;

// "Schedule B (Form 941): Report of Tax Liability for Semiweekly Schedule
// Depositors": the quarter's tax liability by the day wages were paid, as
// posting recorded it; the operator may correct any day. Calculate adds the
// months and the quarter up, Print checks the total against line 12 of Form
// 941, Close stores the days in the company record.
class TFrmScheduleB : public TFormWindow {
    Q_OBJECT
public:
    explicit TFrmScheduleB(TFrmDataModule& dm, QWidget* parent = nullptr);

    // The copy routines between the company record's liability table and
    // the fields.
    void ScheduleToScreen(const TScheduleB& schedule);
    TScheduleB ScreenToSchedule() const;

    void BtnCalculateClick();
    void BtnPrintClick();
    void BtnCloseClick();

    // Day d (1 to 31) of month m, or the month's total at d = 32.
    TDollarEdit* Field(int month, int day) const { return m_day[size_t(month)][size_t(day)]; }
    TDollarEdit* QuarterField() const { return m_quarterTotal; }

    TReportSystem Reports{ScheduleBTitle, ScheduleBTitle};

protected:
    void StoreForm() override;

private:
    QWidget* BuildHeading();
    QWidget* BuildMonth(int month);

    std::array<std::array<TDollarEdit*, 33>, 4> m_day{};
    TDollarEdit* m_quarterTotal = nullptr;
    std::array<QCheckBox*, 5> m_quarter{};
    QPushButton* m_print = nullptr;
    TFormFocusFrame* m_frame = nullptr;
};
