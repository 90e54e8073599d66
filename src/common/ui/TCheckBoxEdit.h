#pragma once

#include <QLineEdit>

// The one-character check field: "X" when checked, nothing when not. Space or
// a click toggles it unless it is read-only; no other key changes it.
class TCheckBoxEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TCheckBoxEdit(QWidget* parent = nullptr);

    bool Checked() const { return text() == QLatin1String("X"); }
    void setChecked(bool checked);

Q_SIGNALS:
    void toggled(bool checked);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Toggle();
};
