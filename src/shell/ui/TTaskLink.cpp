#include "shell/ui/TTaskLink.h"

#include <QMouseEvent>

TTaskLink::TTaskLink(int number, const QString& text, QWidget* parent)
    : QLabel(text, parent), m_number(number) {
    setObjectName(QStringLiteral("Link%1").arg(number));
    setTextFormat(Qt::PlainText);
    Light(false);
}

void TTaskLink::Light(bool on) {
    m_lit = on;
    // Links that do not work now stay readable but step back.
    const QString colour =
        on ? QStringLiteral("#ffff00")
           : (Works() ? QStringLiteral("#ffffff") : QStringLiteral("rgba(255,255,255,45%)"));
    setStyleSheet(QStringLiteral("color: %1; font-weight: %2; text-decoration: %3; "
                                 "padding: 3px 0;")
                      .arg(colour, on ? QStringLiteral("bold") : QStringLiteral("normal"),
                           on ? QStringLiteral("underline") : QStringLiteral("none")));
    if (on)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void TTaskLink::Refresh() {
    Light(m_lit && Works());
}

void TTaskLink::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    if (Works())
        Light(true);
}

void TTaskLink::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    Light(false);
}

void TTaskLink::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        Works())
        Q_EMIT Clicked(m_number);
}
