#pragma once

#include <QChar>
#include <QString>

// The pop-up calculator of the money field, without its buttons: a display,
// a pending operation and a memory. Every result is rounded to the decimals
// of the field that opened it. The operations that can fail return the
// message for the operator (empty when all went well); showing it is the
// caller's business.
class CalculatorEngine {
public:
    enum class Op { None, Add, Subtract, Multiply, Divide };

    // The longest text the display shows.
    static constexpr int DisplayLength = 17;

    explicit CalculatorEngine(int centDigits, double memory = 0.0);

    const QString& Display() const { return m_display; }
    double Memory() const { return m_memory; }
    // Recall is offered only while the memory holds something.
    bool CanRecall() const { return m_memory != 0.0; }

    // A digit "0" to "9" or the point; anything else is ignored.
    void Digit(QChar key);
    QString Operation(Op op);
    QString Equals();
    // After "*" or "/" the second operand is taken as a percentage; after "+"
    // or "-" it becomes that percentage of the first operand. Either way the
    // operation is then completed as "=" does.
    QString Percent();
    void ChangeSign();
    void Backspace();
    void ClearEntry();
    void ClearAll();
    // The field's amount into the display; a text that is no number gives 0.
    QString Get(const QString& fieldText);
    QString RoundWhole();
    void Store();
    void AddToMemory();
    QString Recall();

private:
    double DisplayValue() const;
    QString Show(double value);
    QString Complete(double second);

    int m_centDigits;
    double m_memory;
    QString m_display = QStringLiteral("0");
    double m_first = 0.0;
    Op m_op = Op::None;
    // The next digit starts a new number instead of extending the display.
    bool m_startNew = false;
};
