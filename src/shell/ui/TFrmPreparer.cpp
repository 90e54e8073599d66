#include "shell/ui/TFrmPreparer.h"

#include "common/Messages.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TFrmPreparer::TFrmPreparer(const TPreparer& p, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmPreparer"));
    setWindowTitle(QStringLiteral("Paid Preparer's Information"));

    using F = TPreparerField;
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    const auto row = [&](const QString& label, QWidget* field) { form->addRow(label, field); };

    row(QStringLiteral("Preparer's &name:"),
        AddField(F::PrepName, QStringLiteral("PrepName"), 40, QStringLiteral("[A-Za-z. ]*")));
    row(QStringLiteral("&Firm's name:"),
        AddField(F::FirmName, QStringLiteral("FirmName"), 40, QString()));
    row(QStringLiteral("&Address:"),
        AddField(F::Address, QStringLiteral("Address"), 30, QString()));
    row(QStringLiteral("&City:"),
        AddField(F::City, QStringLiteral("City"), 20, QStringLiteral("[A-Za-z ]*")));
    row(QStringLiteral("S&tate:"),
        AddField(F::State, QStringLiteral("State"), 2, QStringLiteral("[A-Za-z]*")));
    row(QStringLiteral("&ZIP code:"),
        AddField(F::ZipCode, QStringLiteral("ZipCode"), 10, QStringLiteral("[0-9-]*")));
    row(QStringLiteral("&Phone:"),
        AddField(F::Phone, QStringLiteral("Phone"), 12, QStringLiteral("[0-9-]*")));
    row(QStringLiteral("Firm's &EIN:"),
        AddField(F::EIN, QStringLiteral("EIN"), 10, QStringLiteral("[0-9-]*")));
    row(QStringLiteral("P&TIN:"),
        AddField(F::PTIN, QStringLiteral("PTIN"), 9, QStringLiteral("[0-9Pp]*")));

    m_selfEmployed = new QCheckBox(QStringLiteral("&Self-employed"), this);
    m_selfEmployed->setObjectName(QStringLiteral("SelfEmployed"));
    m_printDate = new QCheckBox(QStringLiteral("Print the current &date"), this);
    m_printDate->setObjectName(QStringLiteral("PrintDate"));
    m_signForm =
        new QCheckBox(QStringLiteral("Print the preparer's name in the si&gnature area"), this);
    m_signForm->setObjectName(QStringLiteral("SignForm"));
    auto* options = new QGroupBox(QStringLiteral("On the returns"), this);
    auto* optionLayout = new QVBoxLayout(options);
    optionLayout->addWidget(m_selfEmployed);
    optionLayout->addWidget(m_printDate);
    optionLayout->addWidget(m_signForm);

    // Upper case for the state and the PTIN's "P", as they print.
    for (F f : {F::State, F::PTIN})
        connect(Field(f), &QLineEdit::textEdited, this, [edit = Field(f)](const QString& t) {
            if (t != t.toUpper()) {
                const int pos = edit->cursorPosition();
                edit->setText(t.toUpper());
                edit->setCursorPosition(pos);
            }
        });

    Field(F::PrepName)->setText(p.PrepName);
    Field(F::FirmName)->setText(p.FirmName);
    Field(F::Address)->setText(p.Address);
    Field(F::City)->setText(p.City);
    Field(F::State)->setText(p.State);
    Field(F::ZipCode)->setText(p.ZipCode);
    Field(F::Phone)->setText(p.Phone);
    Field(F::EIN)->setText(p.EIN);
    Field(F::PTIN)->setText(p.PTIN);
    m_selfEmployed->setChecked(p.SelfEmployed);
    m_printDate->setChecked(p.PrintDate);
    m_signForm->setChecked(p.SignForm);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BtnOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BtnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TFrmPreparer::BtnOkClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(options);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    PaintFields();
}

QLineEdit* TFrmPreparer::AddField(TPreparerField field, const QString& name, int maxLength,
                                  const QString& pattern) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    if (!pattern.isEmpty())
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    // Wide enough for the longest text the field takes.
    const int chars = std::max(maxLength, 4);
    edit->setFixedWidth(edit->fontMetrics().averageCharWidth() * chars * 11 / 10 + 16);
    m_fields[field] = edit;
    connect(edit, &QLineEdit::textChanged, this, &TFrmPreparer::PaintFields);
    return edit;
}

void TFrmPreparer::PaintFields() {
    for (const auto& [field, edit] : m_fields) {
        QPalette p = palette();
        if (!PreparerFieldValid(field, edit->text())) {
            p.setColor(QPalette::Base, HighlightColour);
            // The themes' light text would vanish on the highlight.
            p.setColor(QPalette::Text, Qt::black);
        }
        edit->setPalette(p);
    }
}

bool TFrmPreparer::Highlighted(TPreparerField field) const {
    return Field(field)->palette().color(QPalette::Base) == HighlightColour;
}

TPreparer TFrmPreparer::Preparer() const {
    using F = TPreparerField;
    TPreparer p;
    p.PrepName = Field(F::PrepName)->text();
    p.FirmName = Field(F::FirmName)->text();
    p.Address = Field(F::Address)->text();
    p.City = Field(F::City)->text();
    p.State = Field(F::State)->text();
    p.ZipCode = Field(F::ZipCode)->text();
    p.Phone = Field(F::Phone)->text();
    p.EIN = Field(F::EIN)->text();
    p.PTIN = Field(F::PTIN)->text();
    p.SelfEmployed = m_selfEmployed->isChecked();
    p.PrintDate = m_printDate->isChecked();
    p.SignForm = m_signForm->isChecked();
    return p;
}

void TFrmPreparer::BtnOkClick() {
    if (const auto problem = FirstPreparerProblem(Preparer())) {
        Field(problem->field)->setFocus();
        ShowMessageBox(problem->message);
        return;
    }
    accept();
}
