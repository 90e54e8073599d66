#include "common/ui/TStateEdit.h"

#include "common/StateTable.h"

#include <QKeyEvent>

TStateEdit::TStateEdit(QWidget* parent) : QComboBox(parent) {
    addItems(StateCodes());
    setMaxVisibleItems(StateCount);
    setCurrentIndex(-1);
}

void TStateEdit::setStateCode(const QString& code) {
    const int index = StateIndex(code);
    setCurrentIndex(index < StateCount ? index : -1);
}

void TStateEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool plain = (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
    if (plain && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
        event->accept();
        if (m_okToDel)
            setCurrentIndex(-1);
        return;
    }
    const QString typed = event->text().toUpper();
    if (plain && typed.size() == 1 && typed.at(0) >= QLatin1Char('A') &&
        typed.at(0) <= QLatin1Char('Z')) {
        event->accept();
        const int current = currentIndex();
        for (int step = 1; step <= count(); ++step) {
            const int index = (current + step + count()) % count();
            if (itemText(index).startsWith(typed.at(0))) {
                setCurrentIndex(index);
                break;
            }
        }
        return;
    }
    // Enter and Escape belong to the form; everything else is dropped.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
        event->ignore();
    else
        event->accept();
}
