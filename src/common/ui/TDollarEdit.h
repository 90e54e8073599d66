#pragma once

#include "common/MoneyText.h"

#include <QColor>
#include <QLineEdit>

#include <functional>
#include <optional>

// The money entry field. It shows its amount formatted while it is left and
// the bare number while it is edited, accepts only keys that keep the text a
// number that fits its digits and limits, and hands its text to the pop-up
// calculator on "C" or a double-click.
class TDollarEdit : public QLineEdit {
    Q_OBJECT

public:
    // Opens the calculator with the field's text and the field's decimals;
    // the text to put into the field, or nothing when the calculator was
    // closed without Put.
    using CalculatorRunner =
        std::function<std::optional<QString>(QWidget* parent, const QString& text, int centDigits)>;

    explicit TDollarEdit(QWidget* parent = nullptr);

    // While the field is edited, the amount of its text as leaving it would
    // store it (the last stored amount when the text is no number).
    double Value() const;
    void setValue(double value);

    int DollarDigits() const { return m_rules.dollarDigits; }
    void setDollarDigits(int digits);
    int CentDigits() const { return m_rules.centDigits; }
    void setCentDigits(int digits);
    bool Currency() const { return m_currency; }
    void setCurrency(bool on);
    bool MinusKey() const { return m_rules.minusKey; }
    void setMinusKey(bool on);
    bool Required() const { return m_required; }
    void setRequired(bool on) { m_required = on; }
    double MinValue() const { return m_rules.minValue; }
    void setMinValue(double value) { m_rules.minValue = value; }
    double MaxValue() const { return m_rules.maxValue; }
    void setMaxValue(double value) { m_rules.maxValue = value; }

    // Most characters the field holds while edited: digits, point and sign.
    int MaxDigitsLength() const { return m_rules.dollarDigits + m_rules.centDigits + 2; }

    // Replaces the pop-up calculator, for screens that supply their own and
    // for tests.
    void setCalculatorRunner(CalculatorRunner runner) { m_runCalculator = std::move(runner); }

    // Opens the calculator as "C" does.
    void OpenCalculator();

Q_SIGNALS:
    // The amount changed on leaving the field or through setValue.
    void valueChanged(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Enter();
    void Exit();
    void ShowFormatted();
    void PaintValue();
    void TypeKey(QChar key);
    void PutCalculatorText(const QString& text);

    MoneyRules m_rules;
    bool m_currency = false;
    bool m_required = false;
    double m_value = 0.0;
    // Edited since the focus came in; the next accepted key replaces all.
    bool m_editing = false;
    bool m_fresh = false;
    // The text colour the screen gave the field, kept while a negative amount
    // paints it red.
    std::optional<QColor> m_ownText;
    CalculatorRunner m_runCalculator;
};
