#include "model/ui/TFrmEmployee.h"

#include "common/DateText.h"
#include "common/Exceptions.h"
#include "common/Messages.h"
#include "common/TextRules.h"
#include "common/ui/TApplication.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TEnterAsTab.h"
#include "common/ui/TFilterEdit.h"
#include "model/EmployeeRules.h"
#include "model/EmployeeTotals.h"
#include "model/ui/TEmployeeEditor.h"
#include "shell/TAppSettings.h"
#include "shell/TMenuState.h"
#include "storage/RecordSearch.h"
#include "storage/TEmployeeList.h"
#include "storage/TFrmDataModule.h"
#include "storage/ui/TFrmRecList.h"
#include "storage/ui/TRSNavigator.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

#include <span>

namespace {

struct TotalsRow {
    int group;
    const char* caption;
};

struct TotalsSection {
    const char* heading;
    std::vector<TotalsRow> rows;
};

// Captions of user items come from the company record instead.
const TotalsSection LeftSections[] = {
    {"Earnings",
     {{0, "Regular pay"},
      {1, "Overtime pay"},
      {2, "Holiday pay"},
      {3, "Vacation pay"},
      {4, "Sick pay"},
      {5, "Other time pay"},
      {6, "Bonus"},
      {7, "Tips"},
      {8, "Dependent care benefits"},
      {9, "Fringe benefits"},
      {10, "Group-term life insurance"},
      {11, nullptr},
      {12, nullptr},
      {13, nullptr},
      {14, nullptr},
      {15, nullptr},
      {16, "Gross pay"}}},
    {"Taxes and deductions",
     {{19, "Federal income tax"},
      {17, "Social security tax"},
      {20, "Medicare tax"},
      {21, "Additional Medicare wages"},
      {22, "Additional Medicare tax"},
      {18, "Social security, 3rd-party sick pay"},
      {23, "Medicare, 3rd-party sick pay"},
      {24, "State income tax"},
      {25, "City income tax"},
      {26, "State unemployment tax"},
      {27, "State disability tax"},
      {28, "Health insurance"},
      {29, "Retirement plans"},
      {30, nullptr},
      {31, nullptr},
      {32, nullptr},
      {33, nullptr},
      {34, nullptr},
      {35, "Total deductions"},
      {36, "Net pay"}}},
};

const TotalsSection RightSections[] = {
    {"Employer liabilities",
     {{37, "Social security"},
      {38, "Medicare"},
      {39, "Federal unemployment"},
      {40, "State unemployment"},
      {41, "State disability"},
      {42, nullptr},
      {43, nullptr},
      {44, nullptr},
      {45, nullptr},
      {46, nullptr},
      {47, "Total liabilities"}}},
    {"Retirement plan deductions",
     {{56, "401(k)"},
      {57, "403(b)"},
      {58, "408(k)(6)"},
      {59, "457(b)"},
      {60, "SIMPLE IRA"},
      {61, "Nonqualified plan"},
      {62, "Section 125/127 plans"}}},
    {"Hours and allocated tips",
     {{49, "Regular hours paid"},
      {50, "Regular days paid"},
      {51, "Overtime hours paid"},
      {52, "Holiday hours paid"},
      {53, "Vacation hours paid"},
      {54, "Sick hours paid"},
      {55, "Other time hours paid"},
      {48, "Allocated tips"}}},
    {"Taxable wages",
     {{63, "Federal wages"},
      {66, "Social security wages"},
      {67, "Medicare wages"},
      {68, "FUTA wages"},
      {64, "State wages"},
      {65, "City wages"},
      {71, "State unemployment wages"},
      {72, "State disability wages"},
      {69, "Third-party sick pay"},
      {70, "Taxable third-party sick pay"},
      {73, "UI compensation wages"},
      {74, "DI compensation wages"}}},
};

// The totals are recomputed on every save and are not typed in.
bool IsTotal(int group) {
    return group == Emp::GrossWages.group || group == Emp::PensionPlans.group ||
           group == Emp::TotalDeduct.group || group == Emp::NetPay.group ||
           group == Emp::TotalLib.group;
}

const char* const SlotHeadings[] = {"Month to date", "Quarter to date", "Year to date"};
const char* const SlotSuffixes[] = {"_iMtd", "_iQtd", "_iYtd"};

QString GroupName(int group) {
    const int offset = AccumField{group}.slot(Cur).offset;
    for (const FieldDef& f : EmployeeLayout().fields)
        if (f.type == FieldType::Accum && f.offset == offset)
            return QString::fromLatin1(f.name);
    return QString();
}

// The company's captions of the user items, with the accumulator group of
// the first item of each kind.
struct UserItems {
    int firstGroup;
    StrField captions[5];
    const char* fallback;
};

const UserItems UserItemKinds[] = {
    {Emp::UserPay1.group,
     {Co::UserEarnings1, Co::UserEarnings2, Co::UserEarnings3, Co::UserEarnings4,
      Co::UserEarnings5},
     "User pay item %1"},
    {Emp::UserDeduct1.group,
     {Co::UserDeduct1, Co::UserDeduct2, Co::UserDeduct3, Co::UserDeduct4, Co::UserDeduct5},
     "User deduction %1"},
    {Emp::UserLib1.group,
     {Co::UserLib1, Co::UserLib2, Co::UserLib3, Co::UserLib4, Co::UserLib5},
     "User liability %1"},
};

} // namespace

TFrmEmployee::TFrmEmployee(TFrmDataModule& dm, const TAppSettings& settings, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_settings(settings) {
    setObjectName(QStringLiteral("FrmEmployee"));
    setWindowTitle(EmployeeScreenTitle);
    if (settings.ScalingPct < 100) {
        QFont f = font();
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * settings.ScalingPct / 100.0);
        else
            f.setPixelSize(std::max(6, f.pixelSize() * settings.ScalingPct / 100));
        setFont(f);
    }

    m_navigator = new TRSNavigator(this);
    m_navigator->setObjectName(QStringLiteral("RSNavigator"));
    m_navigator->setHint(TRSNavigator::nbFirst, QStringLiteral("First Employee (Alt+F)"));
    m_navigator->setHint(TRSNavigator::nbNext, QStringLiteral("Next Employee (Alt+N)"));
    m_navigator->setHint(TRSNavigator::nbPrior, QStringLiteral("Prior Employee (Alt+P)"));
    m_navigator->setHint(TRSNavigator::nbLast, QStringLiteral("Last Employee (Alt+L)"));
    m_navigator->setHint(TRSNavigator::nbList, QStringLiteral("Employee List (Alt+I)"));
    m_navigator->setHint(TRSNavigator::nbNew, QStringLiteral("New Employee (Alt+E)"));
    m_navigator->setHint(TRSNavigator::nbDelete, QStringLiteral("Delete Employee (Alt+D)"));
    m_btnCalculate = new QPushButton(QStringLiteral("&Calculate"), this);
    m_btnCalculate->setObjectName(QStringLiteral("BtnCalculate"));
    m_btnCalculate->setAutoDefault(false);
    m_btnCalculate->setToolTip(QStringLiteral("Recompute the to-date totals without saving"));
    m_btnClose = new QPushButton(QStringLiteral("Close"), this);
    m_btnClose->setObjectName(QStringLiteral("BtnClose"));
    m_btnClose->setAutoDefault(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_navigator);
    bar->addSpacing(12);
    bar->addStretch(1);
    bar->addWidget(m_btnCalculate);
    bar->addWidget(m_btnClose);

    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("EmployeeContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(10);
    m_editor = new TEmployeeEditor(TEmployeeScreen::Maintenance, content);
    column->addWidget(m_editor);
    column->addWidget(BuildTotals());
    column->addStretch(1);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollArea"));
    m_scroll->setWidget(content);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->verticalScrollBar()->setSingleStep(Scaled(24));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    auto* keys = new TEnterAsTab(this);
    keys->setEscapeAsClose(true);
    qApp->installEventFilter(this);

    connect(m_btnCalculate, &QPushButton::clicked, this, &TFrmEmployee::BtnCalculateClick);
    connect(m_btnClose, &QPushButton::clicked, this, &TFrmEmployee::reject);
    connect(m_editor->BtnW4, &QPushButton::clicked, this, &TFrmEmployee::BtnW4Click);
    connect(m_editor, &TEmployeeEditor::choiceChanged, this, &TFrmEmployee::PaintFields);
    for (QLineEdit* name :
         {static_cast<QLineEdit*>(m_editor->FirstName),
          static_cast<QLineEdit*>(m_editor->MiddleName),
          static_cast<QLineEdit*>(m_editor->LastName), static_cast<QLineEdit*>(m_editor->Suffix)})
        connect(name, &QLineEdit::textEdited, this, [] { EmployeeListCache().MarkStale(); });
    // Leaving any field refreshes the colours and, after a name, the title.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (old && isAncestorOf(old)) {
            PaintFields();
            setWindowTitle(m_editor->WindowTitle());
        }
    });

    m_navigator->OnBeforeAction = [this](TRSNavigator& nav) { RSNavigatorBeforeAction(nav); };
    m_navigator->OnAfterAction = [this](TRSNavigator& nav) { RSNavigatorAfterAction(nav); };
    m_navigator->OnBtnListClick = [this](TRSNavigator& nav) { RSNavigatorBtnListClick(nav); };

    ScaleFonts(this);

    // What showing the screen does.
    m_editor->SetCityCodes(CityCodes(m_dm));
    m_editor->LoadLists(m_dm.RSEmployee.FileName());
    ApplyUserCaptions();
    m_dm.RSEmployee.GetRec();
    EmployeeToScreen();
    m_navigator->setRecordSet(&m_dm.RSEmployee);
    const bool locked = SamePath(m_settings.ClientFileName, m_settings.TemplateFileName) ||
                        IsValidDate(m_dm.Company.get(Co::PayDate));
    if (locked)
        m_navigator->setVisibleButtons({TRSNavigator::nbFirst, TRSNavigator::nbNext,
                                        TRSNavigator::nbPrior, TRSNavigator::nbLast,
                                        TRSNavigator::nbList});
    m_editor->LockEmployment(locked);
    ScrollToTop();
    PaintFields();
    // Tall enough for whole sections, but never beyond the screen.
    if (const QScreen* where = screen())
        resize(sizeHint().boundedTo(where->availableGeometry().size() * 0.95));
}

int TFrmEmployee::Scaled(int pixels) const {
    return pixels * std::min(m_settings.ScalingPct, 100) / 100;
}

QWidget* TFrmEmployee::BuildTotals() {
    auto* box = new QGroupBox(QStringLiteral("Month, quarter and year to date"), this);
    box->setObjectName(QStringLiteral("ToDateTotals"));
    auto* sides = new QHBoxLayout(box);
    sides->setSpacing(16);
    QFont bold = font();
    bold.setBold(true);

    const auto table = [&](std::span<const TotalsSection> sections) {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(8);
        grid->setVerticalSpacing(3);
        int row = 0;
        for (int s = 0; s < 3; ++s) {
            auto* heading = new QLabel(QString::fromLatin1(SlotHeadings[s]), box);
            grid->addWidget(heading, row, s + 1, Qt::AlignRight | Qt::AlignBottom);
        }
        ++row;
        for (const TotalsSection& section : sections) {
            auto* heading = new QLabel(QString::fromLatin1(section.heading), box);
            heading->setFont(bold);
            grid->addWidget(heading, row++, 0, 1, 4, Qt::AlignLeft | Qt::AlignBottom);
            for (const TotalsRow& r : section.rows) {
                auto* caption =
                    new QLabel(r.caption ? QString::fromLatin1(r.caption) : QString(), box);
                m_captions[r.group] = caption;
                grid->addWidget(caption, row, 0);
                const bool total = IsTotal(r.group);
                if (total)
                    caption->setFont(bold);
                for (int s = Mtd; s <= Ytd; ++s) {
                    auto* edit = new TDollarEdit(box);
                    edit->setObjectName(GroupName(r.group) +
                                        QString::fromLatin1(SlotSuffixes[s - Mtd]));
                    edit->setDollarDigits(9);
                    edit->setCentDigits(2);
                    edit->setMinusKey(false);
                    edit->setFixedWidth(CharsWidth(edit, 12));
                    if (total) {
                        edit->setReadOnly(true);
                        edit->setFocusPolicy(Qt::NoFocus);
                        edit->setFont(bold);
                    }
                    m_toDate[r.group][s - Mtd] = edit;
                    grid->addWidget(edit, row, s - Mtd + 1);
                }
                ++row;
            }
            grid->setRowMinimumHeight(row++, 6);
        }
        grid->setColumnStretch(0, 1);
        return grid;
    };
    sides->addLayout(table(LeftSections));
    sides->addLayout(table(RightSections));
    return box;
}

void TFrmEmployee::ApplyUserCaptions() {
    // An item without a caption is not in use: its totals stay as they are.
    for (const UserItems& kind : UserItemKinds)
        for (int k = 0; k < 5; ++k) {
            const int group = kind.firstGroup + k;
            const QString caption = m_dm.Company.get(kind.captions[k]).trimmed();
            const bool used = !caption.isEmpty();
            m_captions[group]->setText(used ? caption
                                            : QString::fromLatin1(kind.fallback).arg(k + 1));
            m_captions[group]->setEnabled(used);
            for (TDollarEdit* edit : m_toDate[group])
                edit->setEnabled(used);
        }
}

void TFrmEmployee::EmployeeToScreen() {
    const TEmployeeRec& e = m_dm.Employee;
    m_editor->RecordToControls(e);
    for (int g = 0; g < AccumField::Groups; ++g)
        for (int s = Mtd; s <= Ytd; ++s)
            m_toDate[g][s - Mtd]->setValue(e.get(AccumField{g}.slot(s)));
    setWindowTitle(m_editor->WindowTitle());
}

void TFrmEmployee::ScreenToEmployee() {
    TEmployeeRec& e = m_dm.Employee;
    m_editor->ControlsToRecord(e);
    for (int g = 0; g < AccumField::Groups; ++g)
        for (int s = Mtd; s <= Ytd; ++s)
            e.set(AccumField{g}.slot(s), m_toDate[g][s - Mtd]->Value());
    RebuildDerivedFields(e, m_editor->CityCodes());
}

void TFrmEmployee::PaintFields() {
    TEmployeeRec shown = m_dm.Employee;
    m_editor->ControlsToRecord(shown);
    m_editor->Paint(EmployeeProblems(shown, TEmployeeCheck()));
}

bool TFrmEmployee::SaveEmployee(bool navigation) {
    if (!m_dm.RSEmployee.Active())
        return true;
    TEmployeeRec shown = m_dm.Employee;
    m_editor->ControlsToRecord(shown);
    TEmployeeCheck check;
    if (m_editor->SocSecNum->isModified()) {
        const int current = m_dm.RSEmployee.CurrentRecord();
        check.socSecNumInUse = [this, current](const QString& ssn) {
            return SocSecNumInUse(m_dm, ssn, current);
        };
    }
    if (const auto problem = FirstEmployeeProblem(shown, check)) {
        PaintFields();
        if (QWidget* field = m_editor->Field(problem->field)) {
            m_scroll->ensureWidgetVisible(field);
            field->setFocus(Qt::OtherFocusReason);
        }
        ShowMessageBox(problem->message);
        return false;
    }
    ScreenToEmployee();
    RecomputeTotals(m_dm.Employee, m_dm.Company, Mtd);
    m_dm.RSEmployee.PostRec();
    if (navigation)
        m_editor->RememberListTexts();
    m_editor->SocSecNum->setModified(false);
    return true;
}

void TFrmEmployee::BtnCalculateClick() {
    // What Calculate shows is not stored: the SSN still counts as edited.
    const bool ssnEdited = m_editor->SocSecNum->isModified();
    ScreenToEmployee();
    if (m_dm.Employee.get(Emp::Gender) == 0)
        m_dm.Employee.set(Emp::Gender, u' ');
    RecomputeTotals(m_dm.Employee, m_dm.Company, Mtd);
    EmployeeToScreen();
    m_editor->SocSecNum->setModified(ssnEdited);
    PaintFields();
}

void TFrmEmployee::BtnW4Click() {
    if (!RunW4Screen) {
        ShowMessageBox(QStringLiteral("The Form W-4 screen is not available yet."), QString(),
                       MsgStyle::information());
        return;
    }
    const bool ssnEdited = m_editor->SocSecNum->isModified();
    ScreenToEmployee();
    const bool processed = RunW4Screen(this);
    EmployeeToScreen();
    m_editor->SocSecNum->setModified(ssnEdited);
    PaintFields();
    if (processed)
        m_editor->EmployeeNum->setFocus();
}

void TFrmEmployee::RSNavigatorBeforeAction(TRSNavigator& nav) {
    try {
        if (nav.Action() == TRSNavigator::nbDelete) {
            // Deleting does not save first. The deletion runs here, so that a
            // refusal of the data module reaches the operator as a message.
            nav.Cancel();
            m_dm.RSEmployee.DeleteRec();
            m_dm.EmployeeCount = m_dm.RSEmployee.RecordCount();
            RSNavigatorAfterAction(nav);
            nav.InitNavigator();
            return;
        }
        if (!SaveEmployee(true))
            nav.Cancel();
    } catch (const std::exception& e) {
        nav.Cancel();
        ShowException(e);
    }
}

void TFrmEmployee::RSNavigatorAfterAction(TRSNavigator& nav) {
    EmployeeToScreen();
    if (nav.Action() == TRSNavigator::nbNew) {
        EmployeeListCache().MarkStale();
        m_dm.EmployeeCount = m_dm.RSEmployee.RecordCount();
        ScrollToTop();
        m_editor->FirstName->setFocus();
    }
    PaintFields();
}

void TFrmEmployee::RSNavigatorBtnListClick(TRSNavigator&) {
    EmployeeList(m_dm, this);
}

void TFrmEmployee::ScrollToTop() {
    m_scroll->verticalScrollBar()->setValue(0);
}

void TFrmEmployee::ScrollToBottom() {
    m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->maximum());
}

void TFrmEmployee::reject() {
    try {
        if (!SaveEmployee(false))
            return;
    } catch (const std::exception& e) {
        ShowException(e);
        return;
    }
    m_editor->SaveLists();
    QDialog::reject();
}

bool TFrmEmployee::HandleKey(QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    QScrollBar* bar = m_scroll->verticalScrollBar();
    const bool plainOrCtrl = mods == Qt::NoModifier || mods == Qt::ControlModifier;
    switch (key->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (!plainOrCtrl)
            return false;
        bar->setValue(bar->value() + (key->key() == Qt::Key_PageDown ? 1 : -1) * Scaled(PageStep));
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Lists and counters keep their arrows for choosing.
        QWidget* focus = QApplication::focusWidget();
        if (mods != Qt::NoModifier || qobject_cast<QComboBox*>(focus) ||
            qobject_cast<QAbstractSpinBox*>(focus) || qobject_cast<QAbstractItemView*>(focus) ||
            (focus && (qobject_cast<QComboBox*>(focus->parentWidget()))))
            return false;
        bar->setValue(bar->value() + (key->key() == Qt::Key_Down ? 1 : -1) * bar->singleStep());
        return true;
    }
    case Qt::Key_Home:
        if (mods != Qt::ControlModifier)
            return false;
        ScrollToTop();
        m_editor->FirstName->setFocus();
        return true;
    case Qt::Key_End:
        if (mods != Qt::ControlModifier)
            return false;
        ScrollToBottom();
        ToDate(Emp::DICompWages.group, Ytd)->setFocus();
        return true;
    default:
        return m_navigator->KeyDownHandler(key->key(), mods);
    }
}

bool TFrmEmployee::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::Wheel)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only this window's own controls; pop-up lists and message boxes keep
    // their keys.
    if (!widget || widget->window() != this || !isVisible())
        return false;
    if (event->type() == QEvent::Wheel) {
        if (!m_scroll->isAncestorOf(widget))
            return false;
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->angleDelta().y();
        if (delta == 0)
            return false;
        QScrollBar* bar = m_scroll->verticalScrollBar();
        bar->setValue(bar->value() + (delta < 0 ? 1 : -1) * bar->singleStep());
        return true;
    }
    return HandleKey(static_cast<QKeyEvent*>(event));
}

QSize TFrmEmployee::sizeHint() const {
    const QSize content = m_scroll->widget()->sizeHint();
    const int width = content.width() + m_scroll->verticalScrollBar()->sizeHint().width() + 24;
    return {width, std::min(content.height() + 60, Scaled(820))};
}
