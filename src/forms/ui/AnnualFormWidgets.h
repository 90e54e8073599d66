#pragma once

#include <QObject>
#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QWidget;
class TCheckBoxEdit;
class TCompanyRec;
class TDollarEdit;

// The pieces the Form 940 and Form 944 screens are built from: the form's
// boxes, its part headings, the employer block and the red mark of a return
// this edition may not file.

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
