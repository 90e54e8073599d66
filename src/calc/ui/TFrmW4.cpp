#include "calc/ui/TFrmW4.h"

#include "common/Messages.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TFilterEdit.h"
#include "common/ui/TStateEdit.h"
#include "model/TEmployeeRec.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

const QColor Missing(255, 147, 147);
const QColor Focused(187, 255, 255);

void Paint(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Text, Qt::black);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void Unpaint(QWidget* w) {
    w->setPalette(QPalette());
}

TFilterEdit* Letters(QWidget* parent, int length, bool blanks) {
    auto* e = new TFilterEdit(parent);
    e->setMaxLength(length);
    e->setValidChars(blanks ? QStringLiteral("['A'..'Z','a'..'z',' ','.','-','''']")
                            : QStringLiteral("['A'..'Z','a'..'z','-','''']"));
    return e;
}

TDollarEdit* Amount(QWidget* parent, int cents) {
    auto* e = new TDollarEdit(parent);
    e->setDollarDigits(9);
    e->setCentDigits(cents);
    e->setMinusKey(false);
    return e;
}

} // namespace

TFrmW4::TFrmW4(const TW4Entries& w, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Form W-4 Employee's Withholding Certificate"));

    auto* step1 = new QGroupBox(QStringLiteral("Step 1: Personal Information"), this);
    m_firstName = Letters(step1, 15, false);
    m_middleName = Letters(step1, 15, true);
    m_lastName = Letters(step1, 20, true);
    m_ssn = new QLineEdit(step1);
    m_ssn->setInputMask(QStringLiteral("999-99-9999;_"));
    m_address = new TFilterEdit(step1);
    m_address->setMaxLength(22);
    m_city = Letters(step1, 22, true);
    m_state = new TStateEdit(step1);
    auto* zip = new TFilterEdit(step1);
    zip->setValidChars(QStringLiteral("['0'..'9','-']"));
    zip->setMaxLength(10);
    m_zip = zip;
    m_single = new QCheckBox(QStringLiteral("Single or Married filing separately"), step1);
    m_married = new QCheckBox(
        QStringLiteral("Married filing jointly or Qualifying surviving spouse"), step1);
    m_hoh = new QCheckBox(QStringLiteral("Head of household"), step1);
    auto* grid = new QGridLayout(step1);
    grid->addWidget(new QLabel(QStringLiteral("First name"), step1), 0, 0);
    grid->addWidget(m_firstName, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Middle name"), step1), 0, 2);
    grid->addWidget(m_middleName, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Last name"), step1), 1, 0);
    grid->addWidget(m_lastName, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Social security number"), step1), 1, 2);
    grid->addWidget(m_ssn, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Address"), step1), 2, 0);
    grid->addWidget(m_address, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("City"), step1), 3, 0);
    grid->addWidget(m_city, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("State"), step1), 3, 2);
    grid->addWidget(m_state, 3, 3, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("ZIP code"), step1), 4, 0);
    grid->addWidget(m_zip, 4, 1);
    auto* status = new QVBoxLayout;
    status->addWidget(m_single);
    status->addWidget(m_married);
    status->addWidget(m_hoh);
    grid->addWidget(new QLabel(QStringLiteral("(c) Filing status"), step1), 5, 0, Qt::AlignTop);
    grid->addLayout(status, 5, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* steps = new QGroupBox(QStringLiteral("Steps 2 to 4"), this);
    m_box2c = new QCheckBox(QStringLiteral("Step 2(c): multiple jobs or spouse works"), steps);
    m_box3a = Amount(steps, 0);
    m_box3b = Amount(steps, 0);
    m_box3 = Amount(steps, 0);
    m_box3->setReadOnly(true);
    m_box3->setFocusPolicy(Qt::NoFocus);
    m_box4a = Amount(steps, 0);
    m_box4b = Amount(steps, 0);
    m_addTax = Amount(steps, 2);
    auto* form = new QFormLayout(steps);
    form->addRow(m_box2c);
    form->addRow(QStringLiteral("Step 3: qualifying children under age 17 (x $2,000)"), m_box3a);
    form->addRow(QStringLiteral("Step 3: other dependents (x $500)"), m_box3b);
    form->addRow(QStringLiteral("Step 3: total"), m_box3);
    form->addRow(QStringLiteral("Step 4(a): other income (not from jobs)"), m_box4a);
    form->addRow(QStringLiteral("Step 4(b): deductions"), m_box4b);
    form->addRow(QStringLiteral("Step 4(c): extra withholding each pay period"), m_addTax);

    m_process = new QCheckBox(QStringLiteral("2020 or later Form W-4"), this);
    // Left clear, the withholding takes the pre-2020 path with the employee's
    // allowances and skips the standard reduction of a 2020-or-later form: a
    // new form with only Step 1 filled in would then be over-withheld.
    auto* instruction = new QLabel(
        QStringLiteral("Check for every Form W-4 of 2020 or later, even one with only Step 1 "
                       "filled in: the withholding then uses Steps 2 to 4 as entered here. Leave "
                       "it clear only for a Form W-4 from before 2020, whose allowances go in the "
                       "employee's Federal allowances."),
        this);
    instruction->setObjectName(QStringLiteral("LblFW4Process"));
    instruction->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    auto* process = buttons->addButton(QStringLiteral("&Process"), QDialogButtonBox::AcceptRole);
    auto* cancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    auto* print = buttons->addButton(QStringLiteral("P&rint"), QDialogButtonBox::ActionRole);
    process->setDefault(true);
    connect(process, &QPushButton::clicked, this, &TFrmW4::BtnProcessClick);
    connect(cancel, &QPushButton::clicked, this, &TFrmW4::BtnCancelClick);
    connect(print, &QPushButton::clicked, this, &TFrmW4::BtnPrintClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(step1);
    layout->addWidget(steps);
    layout->addWidget(m_process);
    layout->addWidget(instruction);
    layout->addWidget(buttons);
    setMinimumWidth(640);

    // Controls are named after the record fields they edit.
    const std::pair<QWidget*, const char*> names[] = {{m_firstName, "FirstName"},
                                                      {m_middleName, "MiddleName"},
                                                      {m_lastName, "LastName"},
                                                      {m_ssn, "SocSecNum"},
                                                      {m_address, "Address"},
                                                      {m_city, "City"},
                                                      {m_state, "State"},
                                                      {m_zip, "ZipCode"},
                                                      {m_single, "Single"},
                                                      {m_married, "Married"},
                                                      {m_hoh, "HOH"},
                                                      {m_box2c, "FW4Box2c"},
                                                      {m_box3a, "FW4Box3a"},
                                                      {m_box3b, "FW4Box3b"},
                                                      {m_box3, "FW4Box3"},
                                                      {m_box4a, "FW4Box4a"},
                                                      {m_box4b, "FW4Box4b"},
                                                      {m_addTax, "FedAddTax"},
                                                      {m_process, "FW4Process"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    for (QCheckBox* box : {m_single, m_married, m_hoh})
        connect(box, &QCheckBox::clicked, this, [this, box] { FilingStatusClicked(box); });
    connect(m_process, &QCheckBox::clicked, this, &TFrmW4::PaintFields);

    m_fieldWidgets = {{TW4Field::FirstName, m_firstName}, {TW4Field::LastName, m_lastName},
                      {TW4Field::SocSecNum, m_ssn},       {TW4Field::Address, m_address},
                      {TW4Field::City, m_city},           {TW4Field::State, m_state},
                      {TW4Field::ZipCode, m_zip},         {TW4Field::FW4Box3a, m_box3a},
                      {TW4Field::FW4Box3b, m_box3b}};
    for (QWidget* edit : std::initializer_list<QWidget*>{
             m_firstName, m_middleName, m_lastName, m_ssn, m_address, m_city, m_state, m_zip,
             m_box3a, m_box3b, m_box4a, m_box4b, m_addTax})
        edit->installEventFilter(this);

    m_firstName->setText(w.FirstName);
    m_middleName->setText(w.MiddleName);
    m_lastName->setText(w.LastName);
    m_ssn->setText(w.SocSecNum);
    m_address->setText(w.Address);
    m_city->setText(w.City);
    m_state->setStateCode(w.State);
    m_zip->setText(w.ZipCode);
    m_single->setChecked(w.Single);
    m_married->setChecked(w.Married);
    m_hoh->setChecked(w.HOH);
    m_process->setChecked(w.FW4Process);
    m_box2c->setChecked(w.FW4Box2c);
    m_box3a->setValue(w.FW4Box3a);
    m_box3b->setValue(w.FW4Box3b);
    m_box3->setValue(w.FW4Box3a + w.FW4Box3b);
    m_box4a->setValue(w.FW4Box4a);
    m_box4b->setValue(w.FW4Box4b);
    m_addTax->setValue(w.FedAddTax);

    if (Settings().ScalingPct < 100) {
        QFont f = font();
        f.setPointSizeF(f.pointSizeF() * Settings().ScalingPct / 100.0);
        setFont(f);
    }
    PaintFields();
}

TW4Entries TFrmW4::Entries() const {
    TW4Entries w;
    w.FirstName = m_firstName->text();
    w.MiddleName = m_middleName->text();
    w.LastName = m_lastName->text();
    // An untouched mask reads as its separators alone.
    w.SocSecNum = m_ssn->text() == QStringLiteral("--") ? QString() : m_ssn->text();
    w.Address = m_address->text();
    w.City = m_city->text();
    w.State = m_state->StateCode();
    w.ZipCode = m_zip->text();
    w.Single = m_single->isChecked();
    w.Married = m_married->isChecked();
    w.HOH = m_hoh->isChecked();
    w.FW4Process = m_process->isChecked();
    w.FW4Box2c = m_box2c->isChecked();
    w.FW4Box3a = m_box3a->Value();
    w.FW4Box3b = m_box3b->Value();
    w.FW4Box3 = w.FW4Box3a + w.FW4Box3b;
    w.FW4Box4a = m_box4a->Value();
    w.FW4Box4b = m_box4b->Value();
    w.FedAddTax = m_addTax->Value();
    return w;
}

bool TFrmW4::Highlighted(TW4Field field) const {
    const QWidget* w = field == TW4Field::FilingStatus ? m_single : m_fieldWidgets.at(field);
    return w->palette().color(QPalette::Base) == Missing ||
           w->palette().color(QPalette::Window) == Missing;
}

void TFrmW4::PaintFields() {
    const TW4Entries w = Entries();
    for (const auto& [field, widget] : m_fieldWidgets) {
        if (widget->hasFocus())
            continue;
        if (W4FieldValid(w, field))
            Unpaint(widget);
        else
            Paint(widget, Missing);
    }
    const bool status = W4FieldValid(w, TW4Field::FilingStatus);
    for (QCheckBox* box : {m_single, m_married, m_hoh}) {
        QPalette p = box->palette();
        p.setColor(QPalette::Window, status ? QPalette().color(QPalette::Window) : Missing);
        box->setPalette(p);
        box->setAutoFillBackground(!status);
    }
}

bool TFrmW4::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && event->type() == QEvent::FocusIn) {
        Paint(widget, Focused);
    } else if (widget && event->type() == QEvent::FocusOut) {
        Unpaint(widget);
        m_box3->setValue(m_box3a->Value() + m_box3b->Value());
        PaintFields();
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmW4::FilingStatusClicked(QCheckBox* chosen) {
    if (chosen->isChecked())
        for (QCheckBox* box : {m_single, m_married, m_hoh})
            if (box != chosen)
                box->setChecked(false);
    PaintFields();
}

bool TFrmW4::Validate() {
    const auto problem = FirstW4Problem(Entries());
    if (!problem)
        return true;
    ShowMessageBox(problem->message);
    QWidget* field =
        problem->field == TW4Field::FilingStatus ? m_single : m_fieldWidgets.at(problem->field);
    field->setFocus();
    return false;
}

void TFrmW4::BtnProcessClick() {
    if (!Validate())
        return;
    m_box3->setValue(m_box3a->Value() + m_box3b->Value());
    m_processed = true;
    accept();
}

void TFrmW4::BtnCancelClick() {
    reject();
}

void TFrmW4::reject() {
    if (ShowMessageBox(QStringLiteral("Any changes made will not be recorded, are you sure you "
                                      "want to cancel?"),
                       AppTitle, MsgStyle::yesNo()) == MsgResult::Yes)
        QDialog::reject();
}

void TFrmW4::BtnPrintClick() {
    if (!Validate())
        return;
    m_box3->setValue(m_box3a->Value() + m_box3b->Value());
    Reports.Execute(this, [this](TPageList& pages) {
        PrintW4Form(pages, Entries(), DataModule().Company);
        return true;
    });
}

bool RunW4Screen(TEmployeeRec& employee, QWidget* parent) {
    TFrmW4 screen(W4FromEmployee(employee), parent);
    screen.exec();
    if (screen.Processed())
        W4ToEmployee(screen.Entries(), employee);
    return screen.Processed();
}
