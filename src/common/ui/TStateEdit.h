#pragma once

#include <QComboBox>

// The state-code picker: a drop-down list of the 54 codes in table order. A
// letter selects the next code with that initial, wrapping round; Backspace
// and Delete clear the choice when OkToDel is on; other keys do nothing.
class TStateEdit : public QComboBox {
    Q_OBJECT

public:
    explicit TStateEdit(QWidget* parent = nullptr);

    // The chosen code, or the empty text.
    QString StateCode() const { return currentText(); }
    // A text that is no code clears the choice.
    void setStateCode(const QString& code);

    bool OkToDel() const { return m_okToDel; }
    void setOkToDel(bool on) { m_okToDel = on; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_okToDel = true;
};
