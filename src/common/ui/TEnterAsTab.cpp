#include "common/ui/TEnterAsTab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

TEnterAsTab::TEnterAsTab(QWidget* form) : QObject(form), m_form(form) {
    // Keys go to the focused control first, not to the form; only an
    // application-wide filter sees them before the control does.
    qApp->installEventFilter(this);
}

bool TEnterAsTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !m_form)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // isAncestorOf stops at window borders, so pop-up lists and message boxes
    // over the form keep their own Enter.
    if (!widget || (widget != m_form && !m_form->isAncestorOf(widget)))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != 0)
        return false;
    if (m_enterAsTabKey && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QTextEdit*>(widget) ||
            qobject_cast<QPlainTextEdit*>(widget))
            return false;
        // The control sees a Tab as if typed, so it runs its usual exit.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(widget, &tab);
        return true;
    }
    if (m_escapeAsClose && key->key() == Qt::Key_Escape) {
        m_form->close();
        return true;
    }
    return false;
}
