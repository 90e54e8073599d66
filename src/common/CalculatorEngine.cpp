#include "common/CalculatorEngine.h"

#include "common/Exceptions.h"
#include "common/Rounding.h"
#include "common/TextRules.h"

namespace {

const QString DivideByZero = QStringLiteral("You cannot divide by zero");
const QString TooLong =
    QStringLiteral("The calculated result will not fit~into the calculator display!");

} // namespace

CalculatorEngine::CalculatorEngine(int centDigits, double memory)
    : m_centDigits(centDigits), m_memory(memory) {}

double CalculatorEngine::DisplayValue() const {
    return TextToAmount(m_display);
}

QString CalculatorEngine::Show(double value) {
    const QString text = QString::number(RoundValue(value, m_centDigits), 'f', m_centDigits);
    if (text.size() > DisplayLength) {
        ClearAll();
        return TooLong;
    }
    m_display = text;
    m_startNew = true;
    return QString();
}

void CalculatorEngine::Digit(QChar key) {
    const bool point = key == QLatin1Char('.');
    if (!point && (key < QLatin1Char('0') || key > QLatin1Char('9')))
        return;
    if (m_startNew) {
        m_display = QStringLiteral("0");
        m_startNew = false;
    }
    if (m_display.size() >= DisplayLength)
        return;
    if (point) {
        if (!m_display.contains(QLatin1Char('.')))
            m_display += key;
        return;
    }
    if (m_display == QLatin1String("0"))
        m_display = key;
    else if (m_display == QLatin1String("-0"))
        m_display = QStringLiteral("-") + key;
    else
        m_display += key;
}

QString CalculatorEngine::Complete(double second) {
    double result = 0.0;
    switch (m_op) {
    case Op::None:
        return QString();
    case Op::Add:
        result = m_first + second;
        break;
    case Op::Subtract:
        result = m_first - second;
        break;
    case Op::Multiply:
        result = m_first * second;
        break;
    case Op::Divide:
        if (second == 0.0) {
            m_startNew = true;
            return DivideByZero;
        }
        result = m_first / second;
        break;
    }
    const QString message = Show(result);
    if (message.isEmpty()) {
        m_first = TextToAmount(m_display);
        m_op = Op::None;
    }
    return message;
}

QString CalculatorEngine::Operation(Op op) {
    if (m_op != Op::None && !m_startNew) {
        const QString message = Complete(DisplayValue());
        if (!message.isEmpty())
            return message;
    } else if (m_op == Op::None) {
        m_first = DisplayValue();
    }
    m_op = op;
    m_startNew = true;
    return QString();
}

QString CalculatorEngine::Equals() {
    if (m_op == Op::None) {
        m_startNew = true;
        return QString();
    }
    return Complete(DisplayValue());
}

QString CalculatorEngine::Percent() {
    if (m_op == Op::None)
        return QString();
    const double entered = DisplayValue();
    const bool scaling = m_op == Op::Multiply || m_op == Op::Divide;
    return Complete(scaling ? entered / 100.0 : entered * m_first / 100.0);
}

void CalculatorEngine::ChangeSign() {
    if (m_display.startsWith(QLatin1Char('-')))
        m_display.remove(0, 1);
    else if (DisplayValue() != 0.0)
        m_display.prepend(QLatin1Char('-'));
}

void CalculatorEngine::Backspace() {
    if (m_startNew)
        return;
    m_display.chop(1);
    if (m_display.isEmpty() || m_display == QLatin1String("-"))
        m_display = QStringLiteral("0");
}

void CalculatorEngine::ClearEntry() {
    m_display = QStringLiteral("0");
    m_startNew = false;
}

void CalculatorEngine::ClearAll() {
    ClearEntry();
    m_first = 0.0;
    m_op = Op::None;
}

QString CalculatorEngine::Get(const QString& fieldText) {
    double value = 0.0;
    try {
        value = TextToAmount(fieldText);
    } catch (const EConvertError&) {
        value = 0.0;
    }
    return Show(value);
}

QString CalculatorEngine::RoundWhole() {
    return Show(RoundValue(DisplayValue(), 0));
}

// Like an operation, the memory keys end the number being typed.
void CalculatorEngine::Store() {
    m_memory = RoundValue(DisplayValue(), m_centDigits);
    m_startNew = true;
}

void CalculatorEngine::AddToMemory() {
    m_memory = RoundValue(m_memory + DisplayValue(), m_centDigits);
    m_startNew = true;
}

QString CalculatorEngine::Recall() {
    return Show(m_memory);
}
