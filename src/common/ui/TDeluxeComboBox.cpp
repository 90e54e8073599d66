#include "common/ui/TDeluxeComboBox.h"

#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSaveFile>

TDeluxeComboBox::TDeluxeComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // Completion and remembering are this box's own; Qt's would differ in
    // when they add and how they select.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    connect(lineEdit(), &QLineEdit::textEdited, this, &TDeluxeComboBox::Complete);
}

void TDeluxeComboBox::keyPressEvent(QKeyEvent* event) {
    m_skipCompletion = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    QComboBox::keyPressEvent(event);
    m_skipCompletion = false;
}

void TDeluxeComboBox::Complete(const QString& typed) {
    if (m_skipCompletion || typed.isEmpty())
        return;
    for (int i = 0; i < count(); ++i) {
        const QString item = itemText(i);
        if (item.size() > typed.size() && item.startsWith(typed, Qt::CaseInsensitive)) {
            lineEdit()->setText(item);
            lineEdit()->setSelection(static_cast<int>(typed.size()),
                                     static_cast<int>(item.size() - typed.size()));
            return;
        }
    }
}

void TDeluxeComboBox::RememberText() {
    const QString text = currentText();
    if (text.trimmed().isEmpty() || findText(text, Qt::MatchFixedString) >= 0)
        return;
    insertItem(0, text);
    setCurrentIndex(0);
}

void TDeluxeComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    if (m_addText && event->reason() != Qt::PopupFocusReason &&
        event->reason() != Qt::ActiveWindowFocusReason)
        RememberText();
}

bool TDeluxeComboBox::LoadFromFile() {
    QFile file(m_fileName);
    if (!file.exists()) {
        clear();
        return true;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QStringList items;
    while (!file.atEnd()) {
        QString line = QString::fromLatin1(file.readLine());
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            items << line;
    }
    const QString kept = currentText();
    clear();
    addItems(items);
    setEditText(kept);
    return true;
}

bool TDeluxeComboBox::SaveToFile() const {
    if (count() == 0 || m_fileName.isEmpty())
        return true;
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    for (int i = 0; i < count(); ++i)
        file.write(itemText(i).toLatin1() + '\n');
    return file.commit();
}
