#include "forms/ui/FormWidgets.h"

#include "common/TextRules.h"
#include "common/ui/TCheckBoxEdit.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TFilterEdit.h"
#include "forms/FormCommon.h"
#include "model/TCompanyRec.h"
#include "model/ui/ScreenLook.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int PageScroll = 256;

QLabel* Framed(QWidget* parent, const QString& name, const QString& text) {
    // A label without a buddy shows "&" as it is.
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Box);
    label->setMinimumHeight(label->sizeHint().height() + 4);
    return label;
}

QLabel* SmallPrint(QLabel* label) {
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() * 0.85);
    label->setFont(f);
    return label;
}

QLabel* Caption(QWidget* parent, const QString& text) {
    return SmallPrint(new QLabel(text, parent));
}

} // namespace

QLabel* BoxCaption(QWidget* parent, const QString& box, const QString& text) {
    auto* label =
        new QLabel(box.isEmpty() ? text : QStringLiteral("<b>%1</b> %2").arg(box, text), parent);
    label->setWordWrap(true);
    return SmallPrint(label);
}

QLabel* WrappedLabel(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QLabel* BoldLabel(QWidget* parent, const QString& text, double scale, bool wrap) {
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    if (scale != 1.0)
        f.setPointSizeF(f.pointSizeF() * scale);
    label->setFont(f);
    label->setWordWrap(wrap);
    return label;
}

QLabel* ShownValue(QWidget* parent, int minWidth, const QString& name, bool amount) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumHeight(22);
    label->setMinimumWidth(minWidth);
    if (amount)
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLineEdit* ComputedField(QWidget* parent, const QString& name, int chars) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    MakeComputed(field);
    FitChars(field, chars);
    return field;
}

QLineEdit* DigitBox(QWidget* parent, const QString& name, const QString& digit) {
    auto* box = new QLineEdit(digit, parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    FitChars(box, 1);
    MakeComputed(box);
    return box;
}

TFilterEdit* FormText(QWidget* parent, const QString& name, int length, const QString& chars,
                      bool upper) {
    auto* field = new TFilterEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(length);
    field->setValidChars(chars);
    if (upper)
        field->setCharCase(TFilterEdit::CharCaseMode::Upper);
    return field;
}

TDollarEdit* FormDollars(QWidget* parent, const QString& name, int dollars) {
    auto* field = new TDollarEdit(parent);
    field->setObjectName(name);
    field->setDollarDigits(dollars);
    field->setCentDigits(2);
    field->setMinusKey(false);
    return field;
}

QWidget* CheckedCaption(QWidget* parent, TCheckBoxEdit* box, const QString& caption) {
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    box->setParent(w);
    row->addWidget(box);
    row->addWidget(new QLabel(caption, w), 1);
    return w;
}

QPushButton* FormButton(QWidget* parent, const QString& caption, const QString& name,
                        const QString& tip) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    if (!tip.isEmpty())
        button->setToolTip(tip);
    button->setAutoDefault(false);
    return button;
}

QScrollArea* FormScroll(QWidget* parent, QWidget* page, QSize largest) {
    auto* scroll = new QScrollArea(parent);
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumSize(page->sizeHint().boundedTo(largest) + QSize(24, 0));
    return scroll;
}

QCheckBox* SkipPreparerBox(QWidget* parent, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QStringLiteral("ChkSkipPreparer"));
    box->setChecked(SkipPreparerInfo());
    QObject::connect(box, &QCheckBox::toggled, box,
                     [](bool checked) { SkipPreparerInfo() = checked; });
    return box;
}

TReturnButtons ReturnButtons(QWidget* parent, const QString& helpCaption,
                             const QString& skipCaption) {
    // Made in the tab order the windows have always had.
    TReturnButtons b;
    b.Calculate = FormButton(parent, QStringLiteral("&Calculate"), QStringLiteral("BtnCalculate"));
    b.Print = FormButton(parent, QStringLiteral("&Print"), QStringLiteral("BtnPrint"));
    b.Close = FormButton(parent, QStringLiteral("&Close"), QStringLiteral("BtnClose"));
    b.Help = FormButton(parent, helpCaption, QStringLiteral("BtnHelp"));
    b.SkipPreparer = SkipPreparerBox(parent, skipCaption);
    b.Row = new QHBoxLayout;
    b.Row->addWidget(b.SkipPreparer);
    b.Row->addStretch();
    for (QPushButton* button : {b.Help, b.Calculate, b.Print, b.Close})
        b.Row->addWidget(button);
    return b;
}

QLabel* NotApprovedLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(WorksheetMark, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.5);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(p);
    return label;
}

QWidget* PartHeading(QWidget* parent, const QString& part, const QString& caption) {
    auto* band = new QWidget(parent);
    band->setAutoFillBackground(true);
    QPalette p = band->palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(p);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(6, 2, 6, 2);
    auto* partLabel = new QLabel(part, band);
    auto* captionLabel = new QLabel(caption, band);
    captionLabel->setWordWrap(true);
    QFont f = partLabel->font();
    f.setBold(true);
    partLabel->setFont(f);
    captionLabel->setFont(f);
    row->addWidget(partLabel);
    row->addWidget(captionLabel, 1);
    return band;
}

TCheckBoxEdit* FormCheck(QWidget* parent, const QString& name) {
    auto* box = new TCheckBoxEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    FitChars(box, 1);
    return box;
}

void MakeComputed(QLineEdit* field) {
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
}

TDollarEdit* FormAmount(QWidget* parent, const QString& name, bool entry, bool minus) {
    TDollarEdit* amount = MoneyField(parent, name, 9, 2);
    amount->setMinusKey(minus);
    if (minus)
        amount->setMinValue(-999999999.99);
    if (!entry)
        MakeComputed(amount);
    return amount;
}

void AddFormLine(QGridLayout* grid, int row, const QString& number, const QString& caption,
                 QWidget* box, int column) {
    grid->addWidget(BoldLabel(grid->parentWidget(), number, 1.0, false), row, 0, Qt::AlignTop);
    grid->addWidget(WrappedLabel(grid->parentWidget(), caption), row, 1, 1, column == 2 ? 1 : 2);
    if (box)
        grid->addWidget(box, row, column, Qt::AlignRight);
}

QWidget* EinBoxes(QWidget* parent, const TCompanyRec& co, const QString& einPrefix) {
    auto* boxes = new QWidget(parent);
    auto* row = new QHBoxLayout(boxes);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    const QString digits = FilterChars(co.get(Co::FederalID), DigitChars);
    for (int i = 0; i < 9; ++i) {
        if (i == 2)
            row->addWidget(new QLabel(QStringLiteral("—"), boxes));
        row->addWidget(DigitBox(boxes, einPrefix + QString::number(i + 1), digits.mid(i, 1)));
    }
    row->addStretch();
    return boxes;
}

QWidget* EmployerBlock(QWidget* parent, const TCompanyRec& co, const QString& einPrefix) {
    auto* block = new QWidget(parent);
    auto* grid = new QGridLayout(block);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    grid->addWidget(Caption(block, QStringLiteral("Employer identification number (EIN)")), row, 0);
    grid->addWidget(EinBoxes(block, co, einPrefix), row++, 1, 1, 3);
    grid->addWidget(Caption(block, QStringLiteral("Name (not your trade name)")), row, 0);
    grid->addWidget(Framed(block, QStringLiteral("Name"), co.get(Co::Name)), row++, 1, 1, 3);
    grid->addWidget(Caption(block, QStringLiteral("Trade name (if any)")), row, 0);
    grid->addWidget(Framed(block, QStringLiteral("TradeName"), co.get(Co::TradeName)), row++, 1, 1,
                    3);
    grid->addWidget(Caption(block, QStringLiteral("Address")), row, 0);
    grid->addWidget(Framed(block, QStringLiteral("Address"), co.get(Co::Address)), row, 1, 1, 2);
    grid->addWidget(Framed(block, QStringLiteral("SuiteNum"), co.get(Co::SuiteNum)), row++, 3);
    grid->addWidget(Caption(block, QStringLiteral("Number, street, suite or room number")), row++,
                    1, 1, 3);
    if (co.get(Co::ForeignAdr)) {
        grid->addWidget(Framed(block, QStringLiteral("City"), co.get(Co::City)), row, 1);
        grid->addWidget(Framed(block, QStringLiteral("ForeignCountry"), co.get(Co::ForeignCountry)),
                        row++, 2, 1, 2);
        grid->addWidget(Framed(block, QStringLiteral("ForeignProvCo"), co.get(Co::ForeignProvCo)),
                        row, 1, 1, 2);
        grid->addWidget(Framed(block, QStringLiteral("ForeignZipCode"), co.get(Co::ForeignZipCode)),
                        row++, 3);
        grid->addWidget(
            Caption(block, QStringLiteral("City, foreign country, province/county, postal code")),
            row++, 1, 1, 3);
    } else {
        grid->addWidget(Framed(block, QStringLiteral("City"), co.get(Co::City)), row, 1);
        grid->addWidget(Framed(block, QStringLiteral("State"), co.get(Co::State)), row, 2);
        grid->addWidget(Framed(block, QStringLiteral("ZipCode"), co.get(Co::ZipCode)), row++, 3);
        grid->addWidget(Caption(block, QStringLiteral("City, state, ZIP code")), row++, 1, 1, 3);
    }
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 1);
    return block;
}

void FitScrollingForm(QScrollArea* area) {
    QWidget* form = area->widget();
    const int frame = 2 * area->frameWidth();
    area->setMinimumWidth(form->sizeHint().width() + area->verticalScrollBar()->sizeHint().width() +
                          frame);
    area->setMinimumHeight(std::min(form->sizeHint().height(), 560) + frame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

TFormScrollKeys::TFormScrollKeys(QScrollArea* area, QWidget* first, QWidget* last)
    : QObject(area), m_area(area), m_first(first), m_last(last) {
    area->viewport()->installEventFilter(this);
}

void TFormScrollKeys::Watch(QWidget* field) {
    field->installEventFilter(this);
}

void TFormScrollKeys::ScrollBy(int pixels) {
    QScrollBar* bar = m_area->verticalScrollBar();
    bar->setValue(std::clamp(bar->value() + pixels, bar->minimum(), bar->maximum()));
}

void TFormScrollKeys::ScrollToTop() {
    m_area->verticalScrollBar()->setValue(m_area->verticalScrollBar()->minimum());
}

void TFormScrollKeys::ScrollToBottom() {
    m_area->verticalScrollBar()->setValue(m_area->verticalScrollBar()->maximum());
}

bool TFormScrollKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        const int notches = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
        ScrollBy(-notches * m_area->verticalScrollBar()->singleStep());
        return true;
    }
    if (event->type() == QEvent::FocusIn && watched != m_area->viewport()) {
        if (auto* field = qobject_cast<QWidget*>(watched))
            m_area->ensureWidgetVisible(field);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    switch (key->key()) {
    case Qt::Key_PageUp:
        ScrollBy(-PageScroll);
        return true;
    case Qt::Key_PageDown:
        ScrollBy(PageScroll);
        return true;
    case Qt::Key_Up:
        ScrollBy(-m_area->verticalScrollBar()->singleStep());
        return true;
    case Qt::Key_Down:
        ScrollBy(m_area->verticalScrollBar()->singleStep());
        return true;
    case Qt::Key_Home:
        if (!ctrl)
            return false;
        ScrollToTop();
        m_first->setFocus();
        ScrollToTop();
        return true;
    case Qt::Key_End:
        if (!ctrl)
            return false;
        ScrollToBottom();
        m_last->setFocus();
        ScrollToBottom();
        return true;
    default:
        return false;
    }
}
