#pragma once

#include <QDialog>

#include <optional>

class QCalendarWidget;

// The pop-up calendar of the date field. Paste, a double-click or Enter on a
// day closes it accepted with that day.
class TFrmCalendar : public QDialog {
    Q_OBJECT

public:
    explicit TFrmCalendar(const QString& date, QWidget* parent = nullptr);

    // The selected day as "mm/dd/yyyy".
    QString DateText() const;

    QCalendarWidget* Calendar;
};

// Shows the calendar modally at the date (today when it is no date); the
// pasted date.
std::optional<QString> RunCalendar(QWidget* parent, const QString& date);
