#include "processing/ui/TFrmPayCheckGen.h"

#include "common/Messages.h"
#include "common/ui/TEnterAsTab.h"
#include "common/ui/TFilterEdit.h"
#include "model/ui/ScreenLook.h"
#include "model/ui/TEmployeeEditor.h"
#include "processing/PayrollState.h"
#include "storage/TFrmDataModule.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

struct FieldRow {
    TCheckGenField field;
    const char* caption;
    const char* name;
    int length;
    const char* chars;
};

const FieldRow FieldRows[] = {
    {TCheckGenField::BankName, "Bank name", "BankName", 40, "[]"},
    {TCheckGenField::BankAddress1, "Bank address", "BankAddress1", 40, "[]"},
    {TCheckGenField::BankAddress2, "Bank city, state and zip code", "BankAddress2", 40, "[]"},
    {TCheckGenField::BankFraction, "Bank fractional routing number", "BankFraction", 15,
     "['0'..'9','-','/']"},
    {TCheckGenField::BankRtn, "Bank routing transit number (RTN)", "BankRtn", 9, "['0'..'9']"},
    {TCheckGenField::AccountNum, "Bank account number (d = - (dash))", "AccountNum", 20,
     "['0'..'9','d','D']"},
    {TCheckGenField::StartChkNum, "Starting check number", "StartChkNum", 6, "['0'..'9']"},
};

// The bank's numbers as they print on the MICR line, where a MICR font is
// installed.
QFont MicrFont(const QFont& base) {
    QFont f = base;
    if (QFontDatabase::families().contains(QStringLiteral("MICR")))
        f.setFamily(QStringLiteral("MICR"));
    else
        f.setStyleHint(QFont::Monospace);
    return f;
}

} // namespace

TFrmPayCheckGen::TFrmPayCheckGen(TFrmDataModule& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FrmPayCheckGen"));
    setWindowTitle(CheckGenTitle);

    m_generate = new QCheckBox(QStringLiteral("Check here to activate this form."), this);
    m_generate->setObjectName(QStringLiteral("GenerateChk"));

    auto* bank = new QGroupBox(QStringLiteral("Bank and Check Data"), this);
    auto* form = new QFormLayout(bank);
    form->setLabelAlignment(Qt::AlignRight);
    for (const FieldRow& r : FieldRows) {
        TFilterEdit* edit =
            TextField(bank, QString::fromLatin1(r.name), r.length, QString::fromLatin1(r.chars));
        if (r.field == TCheckGenField::BankFraction)
            edit->setAlignment(Qt::AlignCenter);
        if (r.field == TCheckGenField::BankRtn || r.field == TCheckGenField::AccountNum)
            edit->setFont(MicrFont(edit->font()));
        m_fields[r.field] = edit;
        form->addRow(QString::fromLatin1(r.caption), edit);
        connect(edit, &QLineEdit::textEdited, this, &TFrmPayCheckGen::Changed);
        connect(edit, &QLineEdit::editingFinished, this, &TFrmPayCheckGen::ApplyMarking);
    }
    m_printStub = new QCheckBox(QStringLiteral("Check here to print payroll check &stub"), bank);
    m_printStub->setObjectName(QStringLiteral("PrintStub"));
    form->addRow(QString(), m_printStub);
    connect(m_printStub, &QCheckBox::clicked, this, &TFrmPayCheckGen::Changed);

    auto* numberBox = new QGroupBox(QStringLiteral("Check number print position"), this);
    auto* numberLayout = new QVBoxLayout(numberBox);
    m_numberPos = new QButtonGroup(this);
    const std::pair<const char*, const char*> numbers[] = {
        {"ChkNumPos1", "Before &Routing Transit number"}, {"ChkNumPos2", "After &Account Number"}};
    for (int k = 0; k < 2; ++k) {
        auto* radio = new QRadioButton(QString::fromLatin1(numbers[k].second), numberBox);
        radio->setObjectName(QString::fromLatin1(numbers[k].first));
        m_numberPos->addButton(radio, k + 1);
        numberLayout->addWidget(radio);
    }
    auto* positionBox = new QGroupBox(QStringLiteral("Check position on page"), this);
    auto* positionLayout = new QVBoxLayout(positionBox);
    m_position = new QButtonGroup(this);
    const std::pair<const char*, const char*> positions[] = {
        {"cp_Top", "&Top"}, {"cp_Middle", "&Middle"}, {"cp_Bottom", "&Bottom"}};
    for (int k = 0; k < 3; ++k) {
        auto* radio = new QRadioButton(QString::fromLatin1(positions[k].second), positionBox);
        radio->setObjectName(QString::fromLatin1(positions[k].first));
        m_position->addButton(radio, k);
        positionLayout->addWidget(radio);
    }
    connect(m_numberPos, &QButtonGroup::idClicked, this, &TFrmPayCheckGen::Changed);
    connect(m_position, &QButtonGroup::idClicked, this, &TFrmPayCheckGen::Changed);
    auto* radios = new QHBoxLayout;
    radios->addWidget(numberBox);
    radios->addWidget(positionBox);

    m_btnProcess = new QPushButton(QStringLiteral("&Process"), this);
    m_btnProcess->setObjectName(QStringLiteral("BtnProcess"));
    m_btnTest = new QPushButton(QStringLiteral("T&est"), this);
    m_btnTest->setObjectName(QStringLiteral("BtnTest"));
    m_btnClose = new QPushButton(QStringLiteral("&Cancel"), this);
    m_btnClose->setObjectName(QStringLiteral("BtnClose"));
    for (QPushButton* b : {m_btnProcess, m_btnTest, m_btnClose})
        b->setAutoDefault(false);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    bar->addWidget(m_btnProcess);
    bar->addWidget(m_btnTest);
    bar->addWidget(m_btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_generate);
    layout->addWidget(bank);
    layout->addLayout(radios);
    layout->addLayout(bar);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* keys = new TEnterAsTab(this);
    keys->setEscapeAsClose(true);

    connect(m_generate, &QCheckBox::clicked, this, [this] {
        Changed();
        ApplyEnabling();
        ApplyMarking();
    });
    connect(m_btnProcess, &QPushButton::clicked, this, &TFrmPayCheckGen::BtnProcessClick);
    connect(m_btnTest, &QPushButton::clicked, this, &TFrmPayCheckGen::BtnTestClick);
    connect(m_btnClose, &QPushButton::clicked, this, &TFrmPayCheckGen::reject);

    ScaleFonts(this);

    CheckGenToScreen();
    ApplyEnabling();
    ApplyMarking();
    m_btnTest->setEnabled(false);
}

TFilterEdit* TFrmPayCheckGen::Field(TCheckGenField field) const {
    return m_fields.at(field);
}

QRadioButton* TFrmPayCheckGen::ChkNumPosButton(int pos) const {
    return static_cast<QRadioButton*>(m_numberPos->button(pos));
}

QRadioButton* TFrmPayCheckGen::PositionButton(int position) const {
    return static_cast<QRadioButton*>(m_position->button(position));
}

void TFrmPayCheckGen::CheckGenToScreen() {
    const TCheckGenEntry e = CheckGenFromCompany(m_dm.Company);
    m_generate->setChecked(e.GenerateChk);
    Field(TCheckGenField::BankName)->setText(e.BankName);
    Field(TCheckGenField::BankAddress1)->setText(e.BankAddress1);
    Field(TCheckGenField::BankAddress2)->setText(e.BankAddress2);
    Field(TCheckGenField::BankFraction)->setText(e.BankFraction);
    Field(TCheckGenField::BankRtn)->setText(e.BankRtn);
    Field(TCheckGenField::AccountNum)->setText(e.AccountNum);
    Field(TCheckGenField::StartChkNum)->setText(e.StartChkNum);
    m_printStub->setChecked(e.PrintStub);
    m_numberPos->button(e.ChkNumPos)->setChecked(true);
    m_position->button(e.CheckPosition)->setChecked(true);
}

TCheckGenEntry TFrmPayCheckGen::ScreenToCheckGen() const {
    TCheckGenEntry e;
    e.GenerateChk = m_generate->isChecked();
    e.BankName = Field(TCheckGenField::BankName)->text();
    e.BankAddress1 = Field(TCheckGenField::BankAddress1)->text();
    e.BankAddress2 = Field(TCheckGenField::BankAddress2)->text();
    e.BankFraction = Field(TCheckGenField::BankFraction)->text();
    e.BankRtn = Field(TCheckGenField::BankRtn)->text();
    e.AccountNum = Field(TCheckGenField::AccountNum)->text();
    e.StartChkNum = Field(TCheckGenField::StartChkNum)->text();
    e.PrintStub = m_printStub->isChecked();
    e.ChkNumPos = std::max(m_numberPos->checkedId(), 0);
    e.CheckPosition = m_position->checkedId();
    return e;
}

void TFrmPayCheckGen::ApplyEnabling() {
    const bool on = m_generate->isChecked();
    for (const auto& [field, edit] : m_fields)
        edit->setEnabled(on);
    m_printStub->setEnabled(on);
    for (QAbstractButton* b : m_numberPos->buttons())
        b->parentWidget()->setEnabled(on);
    for (QAbstractButton* b : m_position->buttons())
        b->parentWidget()->setEnabled(on);
    m_btnProcess->setEnabled(on);
}

void TFrmPayCheckGen::PaintCaption(QRadioButton* button, bool marked) {
    QPalette p = button->parentWidget()->palette();
    if (marked)
        p.setColor(QPalette::WindowText, HighlightColour);
    button->setPalette(p);
}

void TFrmPayCheckGen::ApplyMarking() {
    const bool on = m_generate->isChecked();
    const TCheckGenEntry e = ScreenToCheckGen();
    for (const auto& [field, edit] : m_fields)
        PaintStatus(edit, on && CheckGenFieldInvalid(e, field));
    for (QAbstractButton* b : m_numberPos->buttons())
        PaintCaption(static_cast<QRadioButton*>(b),
                     on && CheckGenFieldInvalid(e, TCheckGenField::ChkNumPos));
    for (QAbstractButton* b : m_position->buttons())
        PaintCaption(static_cast<QRadioButton*>(b),
                     on && CheckGenFieldInvalid(e, TCheckGenField::CheckPosition));
}

void TFrmPayCheckGen::Changed() {
    m_btnTest->setEnabled(false);
    m_btnClose->setText(QStringLiteral("&Cancel"));
}

void TFrmPayCheckGen::BtnProcessClick() {
    const TCheckGenEntry entry = ScreenToCheckGen();
    if (const auto error = ValidateCheckGen(entry)) {
        const auto it = m_fields.find(error->Field);
        if (it != m_fields.end())
            it->second->setFocus();
        ApplyMarking();
        ShowMessageBox(error->Message);
        return;
    }
    Guarded([this, &entry] {
        RefuseInBrowseMode(m_dm);
        ApplyCheckGen(m_dm.Company, entry);
        m_dm.RSCompany.PostRec();
        m_btnTest->setEnabled(true);
        m_btnTest->setFocus();
        m_btnClose->setText(QStringLiteral("&Done"));
    });
}

void TFrmPayCheckGen::BtnTestClick() {
    if (!PrintTestCheck) {
        ShowMessageBox(QStringLiteral("The test check cannot be printed yet."), QString(),
                       MsgStyle::information());
        return;
    }
    Guarded([this] { PrintTestCheck(this); });
}

void TFrmPayCheckGen::reject() {
    if (!m_generate->isChecked() && m_dm.Company.get(Co::GenerateChk)) {
        const bool saved = Guarded([this] {
            RefuseInBrowseMode(m_dm);
            m_dm.Company.set(Co::GenerateChk, false);
            m_dm.RSCompany.PostRec();
        });
        if (!saved)
            return;
    }
    QDialog::reject();
}

void RunCheckGenerator(TFrmDataModule& dm, QWidget* parent) {
    TFrmPayCheckGen screen(dm, parent);
    screen.exec();
}
