#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QWidget;
class TDollarEdit;
class TFilterEdit;

// The look shared by the record screens: the scaling of the large screens,
// field widths that fit their longest value, and the highlight of missing or
// invalid fields.

inline const QColor HighlightColour = QColor(255, 147, 147);

// Shrinks the fonts of the screen and its controls, and the fixed widths of
// its fields, to `pct` percent; nothing happens at 100 or above. Call it once
// the controls are made.
void ScaleScreen(QWidget* screen, int pct);

// Makes the field just wide enough for `sample` in its own font.
void FitText(QLineEdit* field, const QString& sample);
// The same for a text of `chars` average characters.
void FitChars(QLineEdit* field, int chars);

// A money field with its digits, no minus key and a width for its largest
// amount.
TDollarEdit* MoneyField(QWidget* parent, const QString& name, int dollarDigits, int centDigits);
// A text field limited to `maxLength` characters of the list (see TFilterEdit).
TFilterEdit* TextField(QWidget* parent, const QString& name, int maxLength,
                       const QString& validChars = QStringLiteral("[]"));
// A field with the input mask, whose empty text reads as "".
QLineEdit* MaskedField(QWidget* parent, const QString& name, const QString& mask);
// The text of a field with an input mask, without the mask's separators when
// nothing was typed.
QString MaskedText(const QLineEdit* field);

// Paints the field's background in the highlight colour or the normal one.
void PaintStatus(QWidget* field, bool invalid);
bool Highlighted(const QWidget* field);

// Runs a screen's handler; a failure is shown through the program's handler
// (ShowException), and a failed field check hands the focus to `field`.
// False when the handler failed.
bool Guarded(const std::function<void()>& handler, QWidget* field = nullptr);
