#include "common/ui/TDollarEdit.h"

#include "common/Exceptions.h"
#include "common/Messages.h"
#include "common/Rounding.h"
#include "common/ui/ReclaimFocus.h"
#include "common/ui/TFrmCalculator.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {

bool IsModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

bool LeavesTheText(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ||
           key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

} // namespace

TDollarEdit::TDollarEdit(QWidget* parent) : QLineEdit(parent), m_runCalculator(RunCalculator) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Pasted or dropped text would pass by the key rules.
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    ShowFormatted();
}

double TDollarEdit::Value() const {
    if (!m_editing)
        return m_value;
    try {
        return ReadFieldAmount(text(), m_rules.centDigits);
    } catch (const EConvertError&) {
        return m_value;
    }
}

void TDollarEdit::setValue(double value) {
    const double stored =
        std::clamp(RoundValue(value, m_rules.centDigits), -MaxFieldAmount, MaxFieldAmount);
    const bool changed = stored != m_value;
    m_value = stored;
    if (m_editing) {
        setText(BareAmount(m_value, m_rules.centDigits));
        m_fresh = true;
        selectAll();
    } else {
        ShowFormatted();
    }
    if (changed)
        Q_EMIT valueChanged(m_value);
}

void TDollarEdit::setDollarDigits(int digits) {
    m_rules.dollarDigits = std::clamp(digits, 1, 12);
}

void TDollarEdit::setCentDigits(int digits) {
    m_rules.centDigits = std::clamp(digits, 0, 6);
    setValue(m_value);
}

void TDollarEdit::setCurrency(bool on) {
    m_currency = on;
    if (!m_editing)
        ShowFormatted();
}

void TDollarEdit::setMinusKey(bool on) {
    m_rules.minusKey = on;
}

void TDollarEdit::Enter() {
    m_editing = true;
    m_fresh = true;
    setText(BareAmount(m_value, m_rules.centDigits));
    PaintValue();
    selectAll();
}

void TDollarEdit::Exit() {
    double amount = 0.0;
    try {
        amount = ReadFieldAmount(text(), m_rules.centDigits);
    } catch (const EConvertError& e) {
        ReclaimFocus(this, e.message());
        return;
    }
    QString refusal;
    if (m_required && amount == 0.0)
        refusal = QStringLiteral("This field is required!");
    else if (m_rules.maxValue > 0.0 && amount > m_rules.maxValue)
        refusal = AboveMaximumMessage(m_rules, m_currency);
    // Zero is "no amount" here; whether one is needed is for Required to say.
    else if (m_rules.minValue != 0.0 && amount < m_rules.minValue &&
             !(m_rules.minValue > 0.0 && amount == 0.0))
        refusal = BelowMinimumMessage(m_rules, m_currency);
    if (!refusal.isEmpty()) {
        ReclaimFocus(this, refusal);
        m_fresh = true;
        selectAll();
        return;
    }
    m_editing = false;
    m_fresh = false;
    const bool changed = amount != m_value;
    m_value = amount;
    ShowFormatted();
    if (changed)
        Q_EMIT valueChanged(m_value);
}

void TDollarEdit::ShowFormatted() {
    setText(FormatAmount(m_value, m_rules.centDigits, m_currency));
    setCursorPosition(0);
    PaintValue();
}

void TDollarEdit::PaintValue() {
    QPalette p = palette();
    const bool red = !m_editing && m_value < 0.0;
    if (red) {
        if (!m_ownText)
            m_ownText = p.color(QPalette::Text);
        p.setColor(QPalette::Text, QColor(Qt::red));
    } else if (m_ownText) {
        p.setColor(QPalette::Text, *m_ownText);
        m_ownText.reset();
    } else {
        return;
    }
    setPalette(p);
}

void TDollarEdit::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!m_editing)
        Enter();
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool command =
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    if (!command && !typed.isEmpty() && typed.at(0).isPrint()) {
        event->accept();
        TypeKey(typed.at(0));
        return;
    }
    if (!IsModifierKey(event->key()) && !LeavesTheText(event->key()))
        m_fresh = false;
    QLineEdit::keyPressEvent(event);
}

void TDollarEdit::TypeKey(QChar key) {
    if (key == QLatin1Char('C') || key == QLatin1Char('c')) {
        OpenCalculator();
        return;
    }
    QString base = text();
    int position = cursorPosition();
    if (m_fresh) {
        base.clear();
        position = 0;
    } else if (hasSelectedText()) {
        position = selectionStart();
        base.remove(position, selectedText().size());
    }
    const MoneyKeyResult result = CheckMoneyKey(m_rules, base, position, key);
    switch (result.verdict) {
    case MoneyKeyVerdict::Accepted:
        if (m_fresh)
            selectAll();
        m_fresh = false;
        insert(QString(key));
        break;
    case MoneyKeyVerdict::AboveMaximum:
        ShowMessageBox(AboveMaximumMessage(m_rules, m_currency));
        break;
    case MoneyKeyVerdict::BelowMinimum:
        ShowMessageBox(BelowMinimumMessage(m_rules, m_currency));
        break;
    case MoneyKeyVerdict::Dropped:
        break;
    }
}

void TDollarEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!m_editing && !isReadOnly() && !FocusReclaimPending())
        Enter();
}

void TDollarEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A pop-up or another window taking the activation is no exit: the
    // calculator and the message boxes come back to the field.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (m_editing && !FocusReclaimPending())
        Exit();
}

void TDollarEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (isReadOnly()) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    OpenCalculator();
}

void TDollarEdit::OpenCalculator() {
    if (isReadOnly() || !m_runCalculator)
        return;
    if (!m_editing)
        Enter();
    const QPalette own = palette();
    QPalette marked = own;
    marked.setColor(QPalette::Base, QColor(Qt::yellow));
    setPalette(marked);
    const std::optional<QString> put = m_runCalculator(this, text(), m_rules.centDigits);
    setPalette(own);
    if (put)
        PutCalculatorText(*put);
}

void TDollarEdit::PutCalculatorText(const QString& text) {
    QString put = text;
    while (put.startsWith(QLatin1Char(' ')))
        put.remove(0, 1);
    if (!CalculatorTextFits(put, m_rules.dollarDigits, m_rules.centDigits)) {
        ShowMessageBox(
            QStringLiteral("The calculator display will not~fit into the data entry field!"));
        return;
    }
    if (!m_rules.minusKey && put.contains(QLatin1Char('-'))) {
        setText(BareAmount(0.0, m_rules.centDigits));
        ShowMessageBox(QStringLiteral("This field does not accept negative amounts!"));
        return;
    }
    setText(put);
    m_fresh = false;
}
