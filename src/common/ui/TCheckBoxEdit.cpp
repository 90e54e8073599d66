#include "common/ui/TCheckBoxEdit.h"

#include <QKeyEvent>
#include <QMouseEvent>

TCheckBoxEdit::TCheckBoxEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(1);
    setAlignment(Qt::AlignCenter);
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void TCheckBoxEdit::setChecked(bool checked) {
    if (checked == Checked())
        return;
    setText(checked ? QStringLiteral("X") : QString());
    Q_EMIT toggled(checked);
}

void TCheckBoxEdit::Toggle() {
    if (!isReadOnly())
        setChecked(!Checked());
}

void TCheckBoxEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Space && (event->modifiers() & ~Qt::KeypadModifier) == 0) {
        event->accept();
        Toggle();
        return;
    }
    // Enter, Escape and Tab belong to the form; no other key touches the mark.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
        event->ignore();
    else
        event->accept();
}

void TCheckBoxEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    setFocus(Qt::MouseFocusReason);
    Toggle();
}

// The second click of a quick pair is a toggle of its own.
void TCheckBoxEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}
