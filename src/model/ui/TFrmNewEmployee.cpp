#include "model/ui/TFrmNewEmployee.h"

#include "common/Exceptions.h"
#include "common/Messages.h"
#include "common/ui/TApplication.h"
#include "common/ui/TEnterAsTab.h"
#include "common/ui/TFilterEdit.h"
#include "model/EmployeeRules.h"
#include "model/ui/TEmployeeEditor.h"
#include "shell/TAppSettings.h"
#include "storage/RecordSearch.h"
#include "storage/TEmployeeList.h"
#include "storage/TFrmDataModule.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The W-4 fields a new employee takes over from the screen.
void CopyW4(const TEmployeeRec& from, TEmployeeRec& to) {
    to.set(Emp::FW4Process, from.get(Emp::FW4Process));
    to.set(Emp::FW4Box2c, from.get(Emp::FW4Box2c));
    for (F64Field f : {Emp::FW4Box3a, Emp::FW4Box3b, Emp::FW4Box3, Emp::FW4Box4a, Emp::FW4Box4b})
        to.set(f, from.get(f));
}

} // namespace

TFrmNewEmployee::TFrmNewEmployee(TFrmDataModule& dm, const TAppSettings& settings, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_w4(std::make_unique<TEmployeeRec>()) {
    setObjectName(QStringLiteral("FrmNewEmployee"));
    setWindowTitle(QStringLiteral("Create New Employee"));
    if (settings.ScalingPct < 100) {
        QFont f = font();
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * settings.ScalingPct / 100.0);
        setFont(f);
    }

    m_editor = new TEmployeeEditor(TEmployeeScreen::NewEmployee, this);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_editor);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtnOk"));
    auto* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    connect(ok, &QPushButton::clicked, this, &TFrmNewEmployee::BtnOkClick);
    connect(cancel, &QPushButton::clicked, this, &TFrmNewEmployee::BtnCancelClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(buttons);
    new TEnterAsTab(this);

    connect(m_editor->BtnW4, &QPushButton::clicked, this, &TFrmNewEmployee::BtnW4Click);
    connect(m_editor, &TEmployeeEditor::choiceChanged, this, &TFrmNewEmployee::PaintFields);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (old && isAncestorOf(old))
            PaintFields();
    });

    ScaleFonts(this);

    // What showing the screen does. The record shown starts as a new
    // employee does, so that the screen offers the same defaults.
    m_w4->set(Emp::FW4Process, false);
    m_w4->set(Emp::FW4Box2c, false);
    TEmployeeRec blank;
    blank.set(Emp::CityName, QStringLiteral("NONE"));
    m_editor->SetCityCodes(CityCodes(m_dm));
    m_editor->RecordToControls(blank);
    const int processFrequency = m_dm.Company.get(Co::ProcessFrequency);
    if (processFrequency != 0)
        m_editor->FixFrequency(processFrequency);
    m_editor->LoadLists(m_dm.RSEmployee.FileName());
    m_editor->ApplyDirectDepositRule();
    PaintFields();
    if (const QScreen* where = screen())
        resize(sizeHint().boundedTo(where->availableGeometry().size() * 0.95));
}

TFrmNewEmployee::~TFrmNewEmployee() = default;

void TFrmNewEmployee::PaintFields() {
    TEmployeeRec shown;
    m_editor->ControlsToRecord(shown);
    TEmployeeCheck check;
    check.screen = TEmployeeScreen::NewEmployee;
    check.processFrequency = m_dm.Company.get(Co::ProcessFrequency);
    m_editor->Paint(EmployeeProblems(shown, check));
}

void TFrmNewEmployee::BtnOkClick() {
    TEmployeeRec shown;
    m_editor->ControlsToRecord(shown);
    TEmployeeCheck check;
    check.screen = TEmployeeScreen::NewEmployee;
    check.processFrequency = m_dm.Company.get(Co::ProcessFrequency);
    check.socSecNumInUse = [this](const QString& ssn) { return SocSecNumInUse(m_dm, ssn, 0); };
    if (const auto problem = FirstEmployeeProblem(shown, check)) {
        PaintFields();
        if (QWidget* field = m_editor->Field(problem->field)) {
            m_scroll->ensureWidgetVisible(field);
            field->setFocus(Qt::OtherFocusReason);
        }
        ShowMessageBox(problem->message);
        return;
    }
    try {
        const int before = m_dm.RSEmployee.RecordCount();
        m_dm.RSEmployee.NewRec();
        if (m_dm.RSEmployee.RecordCount() == before)
            return; // refused, and the record set said why
        TEmployeeRec& e = m_dm.Employee;
        m_editor->ControlsToRecord(e);
        CopyW4(*m_w4, e);
        RebuildDerivedFields(e, m_editor->CityCodes());
        m_dm.RSEmployee.PostRec();
    } catch (const std::exception& e) {
        ShowException(e);
        return;
    }
    m_dm.EmployeeCount = m_dm.RSEmployee.RecordCount();
    EmployeeListCache().MarkStale();
    accept();
}

void TFrmNewEmployee::BtnCancelClick() {
    if (ShowMessageBox(QStringLiteral("This will discard all entries and the new employee will not "
                                      "be created, are you sure you want to cancel?"),
                       QString(), {MsgButtons::OkCancel, MsgIcon::Warning, MsgResult::Cancel}) !=
        MsgResult::Ok)
        return;
    m_confirmedCancel = true;
    QDialog::reject();
}

void TFrmNewEmployee::BtnW4Click() {
    if (!RunW4Screen) {
        ShowMessageBox(QStringLiteral("The Form W-4 screen is not available yet."), QString(),
                       MsgStyle::information());
        return;
    }
    // The W-4 screen starts from what this screen holds and, on Process,
    // hands back everything it edits: the identity, the filing status, the
    // extra withholding and the allowances come back to the controls, the
    // W-4 steps stay in the entries until Ok.
    m_editor->ControlsToRecord(*m_w4);
    if (!RunW4Screen(this, *m_w4))
        return;
    m_editor->RecordToControls(*m_w4);
    PaintFields();
    m_editor->EmployeeNum->setFocus();
}

void TFrmNewEmployee::reject() {
    // The window's close button asks as Cancel does.
    if (!m_confirmedCancel)
        BtnCancelClick();
}

void TFrmNewEmployee::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QSize TFrmNewEmployee::sizeHint() const {
    const QSize content = m_editor->sizeHint();
    return {content.width() + m_scroll->verticalScrollBar()->sizeHint().width() + 28,
            content.height() + 64};
}
