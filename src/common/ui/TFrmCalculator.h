#pragma once

#include "common/CalculatorEngine.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

// The pop-up calculator of the money field. It closes accepted when the
// operator presses Put; its display is then the text for the field.
class TFrmCalculator : public QDialog {
    Q_OBJECT

public:
    TFrmCalculator(const QString& fieldText, int centDigits, QWidget* parent = nullptr);
    ~TFrmCalculator() override;

    QString DisplayText() const { return m_engine.Display(); }

    // The buttons by their command, for the keyboard and for tests.
    QPushButton* BtnGet;
    QPushButton* BtnPut;
    QPushButton* BtnRnd;
    QPushButton* BtnSto;
    QPushButton* BtnSum;
    QPushButton* BtnRcl;
    QPushButton* BtnClear;
    QPushButton* BtnAllClear;
    QPushButton* BtnBackspace;
    QPushButton* BtnPercent;
    QPushButton* BtnSign;
    QPushButton* BtnEquals;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A button that runs the step, shows the message it returns and updates
    // the display.
    QPushButton* AddButton(const QString& caption, int row, int column,
                           std::function<QString(CalculatorEngine&)> step, int columnSpan = 1);
    void Run(const std::function<QString(CalculatorEngine&)>& step);
    void Refresh();

    CalculatorEngine m_engine;
    QString m_fieldText;
    QLineEdit* m_display;
};

// Shows the calculator modally for a field; the display text when the
// operator pressed Put. The memory carries over from one opening to the next.
std::optional<QString> RunCalculator(QWidget* parent, const QString& fieldText, int centDigits);
