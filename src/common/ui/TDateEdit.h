#pragma once

#include <QDate>
#include <QLineEdit>

#include <functional>
#include <optional>

// The date entry field: "mm/dd/yyyy" through an input mask whose blanks stay
// in the text, so an empty field reads "  /  /    ". Besides the digits it
// takes the one-key date commands and opens the pop-up calendar on "C".
class TDateEdit : public QLineEdit {
    Q_OBJECT

public:
    // Opens the calendar at the date; the chosen date, or nothing when the
    // calendar was closed without pasting.
    using CalendarRunner =
        std::function<std::optional<QString>(QWidget* parent, const QString& date)>;

    static inline const QString EmptyText = QStringLiteral("  /  /    ");

    explicit TDateEdit(QWidget* parent = nullptr);

    // The text with its blanks: "01/05/2025", "  /  /    " or part-typed.
    QString DateText() const { return displayText(); }
    // An invalid or empty text leaves the field blank.
    void setDateText(const QString& date);

    // Where "today" comes from; tests fix it.
    void setClock(std::function<QDate()> clock) { m_clock = std::move(clock); }
    void setCalendarRunner(CalendarRunner runner) { m_runCalendar = std::move(runner); }

    void OpenCalendar();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QString Today() const;

    std::function<QDate()> m_clock;
    CalendarRunner m_runCalendar;
};
