#pragma once

#include <QDialog>

class TDollarEdit;

// "Hours and Minutes Payroll Clock": time worked typed as hours and minutes,
// for the time fields of manual entry, which hold hours as decimals.
class TFrmClock : public QDialog {
    Q_OBJECT
public:
    explicit TFrmClock(QWidget* parent = nullptr);

    // Hours plus minutes as a fraction of an hour.
    double Time() const;

    TDollarEdit* Hours() const { return m_hours; }
    TDollarEdit* Minutes() const { return m_minutes; }

private:
    TDollarEdit* m_hours;
    TDollarEdit* m_minutes;
};
