#include "common/ui/TDateEdit.h"

#include "common/DateKeys.h"
#include "common/DateText.h"
#include "common/ui/TFrmCalendar.h"

#include <QFocusEvent>
#include <QKeyEvent>

TDateEdit::TDateEdit(QWidget* parent)
    : QLineEdit(parent), m_clock(&QDate::currentDate), m_runCalendar(RunCalendar) {
    // "0" is an optional digit here, and the blank is kept in the text.
    setInputMask(QStringLiteral("00/00/0000; "));
    setDateText(QString());
}

void TDateEdit::setDateText(const QString& date) {
    setText(IsValidDate(date) ? date : QString());
    // Typing starts at the month, not behind the year.
    setCursorPosition(0);
}

void TDateEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::MouseFocusReason)
        selectAll();
}

QString TDateEdit::Today() const {
    const QDate today = m_clock();
    return JoinDate(today.month(), today.day(), today.year());
}

void TDateEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool command =
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    if (isReadOnly() || command || typed.size() != 1) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar key = typed.at(0).toUpper();
    if (key == QLatin1Char('C')) {
        event->accept();
        OpenCalendar();
        return;
    }
    if (IsDateCommand(key)) {
        event->accept();
        const QString moved = ApplyDateKey(key, DateText(), Today());
        if (!moved.isEmpty()) {
            setText(moved);
            selectAll();
        }
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TDateEdit::OpenCalendar() {
    if (isReadOnly() || !m_runCalendar)
        return;
    const QPalette own = palette();
    QPalette marked = own;
    marked.setColor(QPalette::Base, QColor(Qt::yellow));
    setPalette(marked);
    const QString shown = IsValidDate(DateText()) ? DateText() : Today();
    const std::optional<QString> chosen = m_runCalendar(this, shown);
    setPalette(own);
    if (chosen && IsValidDate(*chosen))
        setText(*chosen);
}
