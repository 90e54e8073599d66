#include "common/ui/TFilterEdit.h"

#include "common/TextRules.h"
#include "common/ui/ReclaimFocus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QValidator>

namespace {

// Pasted and dropped text passes the same case rule and filter as typed text.
class FilterValidator final : public QValidator {
public:
    explicit FilterValidator(TFilterEdit* field) : QValidator(field), m_field(field) {}

    State validate(QString& input, int&) const override {
        for (QChar& c : input) {
            const QChar kept = m_field->Filtered(c);
            if (kept.isNull())
                return Invalid;
            c = kept;
        }
        return Acceptable;
    }

private:
    TFilterEdit* m_field;
};

} // namespace

TFilterEdit::TFilterEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new FilterValidator(this));
}

void TFilterEdit::setValidChars(const QString& list) {
    const std::optional<ValidCharSet> set = ValidCharSet::Parse(list);
    m_set = set.value_or(ValidCharSet());
    m_validChars = set ? list : QStringLiteral("Invalid format ") + list;
}

QChar TFilterEdit::Filtered(QChar typed) const {
    QChar c = typed;
    if (m_charCase == CharCaseMode::Upper && c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        c = c.toUpper();
    else if (m_charCase == CharCaseMode::Lower && c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        c = c.toLower();
    return m_set.Accepts(c) ? c : QChar();
}

void TFilterEdit::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly() && event->modifiers() == Qt::ControlModifier &&
        (event->key() == Qt::Key_L || event->key() == Qt::Key_U)) {
        event->accept();
        const QString changed =
            event->key() == Qt::Key_L ? CapitalizeWords(text()) : text().toUpper();
        // Through the undo history, so that Ctrl+Z brings the old text back.
        selectAll();
        insert(changed);
        return;
    }
    const QString typed = event->text();
    const bool command =
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    if (!isReadOnly() && !command && typed.size() == 1 && typed.at(0).isPrint() &&
        Filtered(typed.at(0)).isNull()) {
        event->accept();
        if (m_beepOnInvalid)
            QApplication::beep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TFilterEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A click places the cursor after the focus arrives; select once it has.
    if (event->reason() == Qt::MouseFocusReason)
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    else
        selectAll();
}

void TFilterEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason ||
        FocusReclaimPending())
        return;
    if (m_requiredField && !isReadOnly() && IsBlank(text()))
        ReclaimFocus(this, QStringLiteral("This field is required!"));
}
