#pragma once

#include <QObject>
#include <QSize>
#include <QString>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;
class TCheckBoxEdit;
class TCheckBoxEdit;
class TCompanyRec;
class TDollarEdit;
class TFilterEdit;

// The pieces every tax-form screen is built from: the form's boxes and
// captions, its part headings, the employer block and the red mark of a
// return this edition may not file. A new form screen takes them from here,
// so that all forms look and behave alike.

// A caption in the form's small print; with a box number or letter, that in
// bold before the text. Wraps.
QLabel* BoxCaption(QWidget* parent, const QString& box, const QString& text);
// A label that wraps its text.
QLabel* WrappedLabel(QWidget* parent, const QString& text);
// A label in bold, `scale` times the screen's font; the line numbers of a
// form do not wrap, headings and notes do.
QLabel* BoldLabel(QWidget* parent, const QString& text, double scale = 1.0, bool wrap = true);
// A computed value the operator can select and copy but not change: framed,
// at least `minWidth` pixels wide, amounts right-aligned.
QLabel* ShownValue(QWidget* parent, int minWidth, const QString& name, bool amount = true);
// A computed field in a form's box: read-only, out of the tab order and wide
// enough for `chars` characters.
QLineEdit* ComputedField(QWidget* parent, const QString& name, int chars);
// A one-character computed box, centred: a digit of the EIN, a day of the
// month.
QLineEdit* DigitBox(QWidget* parent, const QString& name, const QString& digit);
// An entry box of `length` characters of the list (see TFilterEdit), in
// capitals when `upper`.
TFilterEdit* FormText(QWidget* parent, const QString& name, int length, const QString& chars,
                      bool upper);
// A money entry box of up to `dollars` digits and the cents, no minus key;
// its width is the layout's.
TDollarEdit* FormDollars(QWidget* parent, const QString& name, int dollars);
// A check box of the form with its caption beside it.
QWidget* CheckedCaption(QWidget* parent, TCheckBoxEdit* box, const QString& caption);

// A button of a form window, never the default button (Enter moves between
// the fields); `tip` is its tool tip.
QPushButton* FormButton(QWidget* parent, const QString& caption, const QString& name,
                        const QString& tip = {});
// The scroll box of a form page without a frame, as large as the whole form
// up to `largest`, scrolling beyond.
QScrollArea* FormScroll(QWidget* parent, QWidget* page, QSize largest);

// The "Don't print preparer information" box of a return, checked as the
// program run's choice so far; changing it changes that choice.
QCheckBox* SkipPreparerBox(QWidget* parent, const QString& caption);

// The button row of an annual return's window: the preparer box, then the
// help button, Calculate, Print and Close, none of them a default button.
struct TReturnButtons {
    QCheckBox* SkipPreparer = nullptr;
    QPushButton *Help = nullptr, *Calculate = nullptr, *Print = nullptr, *Close = nullptr;
    QHBoxLayout* Row = nullptr;
};
TReturnButtons ReturnButtons(QWidget* parent, const QString& helpCaption,
                             const QString& skipCaption);

// "NOT APPROVED BY IRS" in red.
QLabel* NotApprovedLabel(QWidget* parent, const QString& name);
// A part heading as the form prints it: "Part 2:" and its caption.
QWidget* PartHeading(QWidget* parent, const QString& part, const QString& caption);
// A check box of the form ("X" or nothing).
TCheckBoxEdit* FormCheck(QWidget* parent, const QString& name);
// An amount box: an entry field, or a computed one that is read-only and
// skipped by the tab key.
TDollarEdit* FormAmount(QWidget* parent, const QString& name, bool entry, bool minus = false);
// Makes a field read-only and leaves it out of the tab order.
void MakeComputed(QLineEdit* field);

// A line of the form in a grid row: its number, its caption and its box in
// column 2 (the inner column of the form) or 3 (the right-hand column).
void AddFormLine(QGridLayout* grid, int row, const QString& number, const QString& caption,
                 QWidget* box, int column = 3);

// The employer as the form's heading shows it: the nine digits of the EIN
// in one-digit boxes (named `einPrefix` 1 to 9), the name, trade name,
// address and suite, and the city with state and ZIP code or the foreign
// country, province and postal code.
QWidget* EmployerBlock(QWidget* parent, const TCompanyRec& co, const QString& einPrefix);
// The EIN digits alone, in a row of nine boxes.
QWidget* EinBoxes(QWidget* parent, const TCompanyRec& co, const QString& einPrefix);

// Makes the form's scroll box wide enough for the whole width of the form,
// so that only the height scrolls, and high enough for a good part of it.
void FitScrollingForm(QScrollArea* area);

// The keys and the wheel of a scrolling tax form: Page Up and Page Down
// scroll by 256 pixels, Up and Down and one notch of the wheel by one step,
// never past the top or the bottom; Ctrl+Home scrolls to the top and focuses
// the first field, Ctrl+End to the bottom and focuses the last. A focused
// field is scrolled into view.
class TFormScrollKeys : public QObject {
public:
    TFormScrollKeys(QScrollArea* area, QWidget* first, QWidget* last);

    // Takes the keys and the wheel of a field.
    void Watch(QWidget* field);
    void ScrollToTop();
    void ScrollToBottom();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ScrollBy(int pixels);

    QScrollArea* m_area;
    QWidget* m_first;
    QWidget* m_last;
};
