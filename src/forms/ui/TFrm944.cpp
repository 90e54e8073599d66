#include "forms/ui/TFrm944.h"

#include "common/Messages.h"
#include "common/MoneyText.h"
#include "common/Rounding.h"
#include "common/ui/TCheckBoxEdit.h"
#include "common/ui/TDateEdit.h"
#include "common/ui/TDollarEdit.h"
#include "forms/ui/FormWidgets.h"
#include "forms/ui/TFormFocusFrame.h"
#include "model/TCompanyRec.h"
#include "model/ui/ScreenLook.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Month abbreviations for the labels 13a to 13l, at index m - 1.
const char* const Months[] = {"Jan.", "Feb.", "Mar.",  "Apr.", "May",  "June",
                              "July", "Aug.", "Sept.", "Oct.", "Nov.", "Dec."};

} // namespace

TFrm944::TFrm944(TFrmDataModule& dm, QWidget* parent) : TFormWindow(dm, parent) {
    setWindowTitle(Form944Caption);
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);

    v->addWidget(NotApprovedLabel(page, QStringLiteral("LblNotApproved")));
    v->addWidget(BoldLabel(
        page, QStringLiteral("Form 944 for 2025: Employer's ANNUAL Federal Tax Return"), 1.3));
    v->addWidget(EmployerBlock(page, dm.Company, QStringLiteral("EIN")));
    v->addWidget(
        BoldLabel(page, QStringLiteral("Read the separate instructions before you complete "
                                       "Form 944. Type or print within the boxes.")));

    for (int n = 1; n <= 19; ++n) {
        const bool entry = n == 13 || n == 15 || n == 17;
        m_amount[n] = FormAmount(page, QStringLiteral("F944Amount%1").arg(n), entry, n == 13);
    }
    for (int n = 1; n <= 6; ++n)
        m_check[n] = FormCheck(page, QStringLiteral("F944ChkMark%1").arg(n));
    MakeComputed(m_check[4]);
    MakeComputed(m_check[5]);

    // Part 1.
    v->addWidget(PartHeading(page, QStringLiteral("Part 1:"),
                             QStringLiteral("Answer these questions for this year.")));
    auto* part1 = new QGridLayout;
    part1->setColumnStretch(1, 1);
    v->addLayout(part1);
    int row = 0;
    AddFormLine(part1, row++, QStringLiteral("1"),
                QStringLiteral("Wages, tips, and other compensation"), m_amount[1]);
    AddFormLine(part1, row++, QStringLiteral("2"),
                QStringLiteral("Federal income tax withheld from wages, tips, and other "
                               "compensation"),
                m_amount[2]);
    AddFormLine(part1, row++, QStringLiteral("3"),
                QStringLiteral("If no wages, tips, and other compensation are subject to social "
                               "security or Medicare tax, check and go to line 5."),
                m_check[1]);
    AddFormLine(part1, row, QStringLiteral("4"),
                QStringLiteral("Taxable social security and Medicare wages and tips:"), nullptr);
    part1->addWidget(BoldLabel(page, QStringLiteral("Column 1")), row, 2, Qt::AlignRight);
    part1->addWidget(BoldLabel(page, QStringLiteral("Column 2")), row++, 3, Qt::AlignRight);
    const char* columns[][2] = {{"4a", "Taxable social security wages   × 0.124 ="},
                                {"4b", "Taxable social security tips   × 0.124 ="},
                                {"4c", "Taxable Medicare wages & tips   × 0.029 ="},
                                {"4d", "Taxable wages & tips subject to Additional Medicare Tax "
                                       "withholding   × 0.009 ="}};
    // Row i pairs m_amount[3 + 2i] in Column 1 with m_amount[4 + 2i] in Column 2. For example, 4c
    // (i = 2) uses 7 and 8.
    for (int i = 0; i < 4; ++i) {
        AddFormLine(part1, row, QString::fromLatin1(columns[i][0]),
                    QString::fromUtf8(columns[i][1]), m_amount[3 + 2 * i], 2);
        part1->addWidget(m_amount[4 + 2 * i], row++, 3, Qt::AlignRight);
    }
    AddFormLine(part1, row++, QStringLiteral("4e"),
                QStringLiteral("Total social security and Medicare taxes. Add Column 2 from lines "
                               "4a, 4b, 4c, and 4d"),
                m_amount[11]);
    AddFormLine(part1, row++, QStringLiteral("5"),
                QStringLiteral("Total taxes before adjustments. Add lines 2 and 4e"), m_amount[12]);
    AddFormLine(part1, row++, QStringLiteral("6"),
                QStringLiteral("Current year's adjustments (see instructions)"), m_amount[13]);
    m_line6Note = new QLabel(page);
    m_line6Note->setObjectName(QStringLiteral("LblLine6Note"));
    m_line6Note->setWordWrap(true);
    part1->addWidget(m_line6Note, row++, 1, 1, 3);
    AddFormLine(part1, row++, QStringLiteral("7"),
                QStringLiteral("Total taxes after adjustments. Combine lines 5 and 6"),
                m_amount[14]);
    AddFormLine(part1, row++, QStringLiteral("8"),
                QStringLiteral("Qualified small business payroll tax credit for increasing "
                               "research activities. Attach Form 8974"),
                m_amount[15]);
    AddFormLine(part1, row++, QStringLiteral("9"),
                QStringLiteral("Total taxes after adjustments and nonrefundable credits. Subtract "
                               "line 8 from line 7"),
                m_amount[16]);
    AddFormLine(part1, row++, QStringLiteral("10"),
                QStringLiteral("Total deposits for this year, including overpayment applied from "
                               "a prior year and overpayments applied from Form 944-X, 944-X "
                               "(SP), 941-X, or 941-X (PR)"),
                m_amount[17]);
    AddFormLine(part1, row++, QStringLiteral("11"),
                QStringLiteral("Balance due. If line 9 is more than line 10, enter the difference "
                               "and see instructions"),
                m_amount[18]);
    AddFormLine(part1, row++, QStringLiteral("12"),
                QStringLiteral("Overpayment. If line 10 is more than line 9, enter the difference"),
                m_amount[19], 2);
    auto* line12 = new QHBoxLayout;
    line12->addStretch();
    line12->addWidget(new QLabel(QStringLiteral("Check one:"), page));
    line12->addWidget(CheckedCaption(page, m_check[2], QStringLiteral("Apply to next return.")));
    line12->addWidget(CheckedCaption(page, m_check[3], QStringLiteral("Send a refund.")));
    part1->addLayout(line12, row++, 1, 1, 3);
    v->addWidget(
        BoldLabel(page, QStringLiteral("You MUST complete both pages of Form 944 and SIGN it.")));

    // Part 2.
    v->addWidget(PartHeading(page, QStringLiteral("Part 2:"),
                             QStringLiteral("Tell us about your deposit schedule and tax "
                                            "liability for this year.")));
    auto* part2 = new QGridLayout;
    v->addLayout(part2);
    part2->addWidget(BoldLabel(page, QStringLiteral("13")), 0, 0, Qt::AlignTop);
    part2->addWidget(CheckedCaption(page, m_check[4],
                                    QStringLiteral("Line 9 is less than $2,500. Go to Part 3.")),
                     0, 1, 1, 8);
    part2->addWidget(
        CheckedCaption(page, m_check[5],
                       QStringLiteral("Line 9 is $2,500 or more. Enter your tax liability "
                                      "for each month.")),
        1, 1, 1, 8);
    for (int m = 1; m <= 12; ++m) {
        // Quarters run across the grid and months run down it. For example, m = 5 gives grid
        // column 3 and row 3, labelled "13e May"; m = 12 gives column 7 and row 4.
        const int column = 1 + 2 * ((m - 1) / 3), line = 2 + (m - 1) % 3;
        m_taxLib[m] = FormAmount(page, QStringLiteral("F944TaxLib%1").arg(m), true);
        auto* label = new QLabel(QStringLiteral("13%1 %2")
                                     .arg(QLatin1Char(char('a' + m - 1)))
                                     .arg(QLatin1String(Months[m - 1])),
                                 page);
        part2->addWidget(label, line, column);
        part2->addWidget(m_taxLib[m], line, column + 1);
    }
    // The total is not an entry field and is never read back; only the arithmetic sets it.
    m_totalLib = FormAmount(page, QStringLiteral("F944TotalLib"), false);
    part2->addWidget(BoldLabel(page, QStringLiteral("13m")), 5, 0);
    part2->addWidget(new QLabel(QStringLiteral("Total liability for year. Add lines 13a through "
                                               "13l. Total must equal line 9."),
                                page),
                     5, 1, 1, 6);
    part2->addWidget(m_totalLib, 5, 8);

    // Part 3.
    v->addWidget(PartHeading(page, QStringLiteral("Part 3:"),
                             QStringLiteral("Tell us about your business. If question 14 does "
                                            "NOT apply to your business, leave it blank.")));
    auto* part3 = new QGridLayout;
    part3->setColumnStretch(1, 1);
    v->addLayout(part3);
    AddFormLine(part3, 0, QStringLiteral("14"),
                QStringLiteral("If your business has closed or you stopped paying wages, check "
                               "here"),
                m_check[6]);
    m_endDate = new TDateEdit(page);
    m_endDate->setObjectName(QStringLiteral("F944EndDate"));
    AddFormLine(part3, 1, QString(), QStringLiteral("and enter the final date you paid wages."),
                m_endDate);
    v->addStretch();

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollBox"));
    m_scroll->setWidget(page);
    m_scroll->setWidgetResizable(true);

    m_buttons = ReturnButtons(this, QStringLiteral("Help"),
                              QStringLiteral("&Don't print preparer information."));
    m_buttons.Calculate->setToolTip(QStringLiteral("Calculate form's fields"));
    m_buttons.Print->setToolTip(QStringLiteral("Print the form"));
    m_buttons.Close->setToolTip(QStringLiteral("Close the form"));
    m_buttons.Help->setToolTip(QStringLiteral("Help on completing this form (F1)"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_scroll, 1);
    layout->addLayout(m_buttons.Row);

    // Needs m_scroll and every field to exist. The first and last entries, m_check[1] and
    // m_check[6], are also passed to the scroll keys.
    m_focus = new TFormFocusFrame(this);
    m_keys = new TFormScrollKeys(m_scroll, m_check[1], m_check[6]);
    // These operator fields are all watched by the focus frame and the scroll keys, and get this
    // window's event filter.
    std::vector<QWidget*> entries = {m_check[1],   m_amount[13], m_amount[15],
                                     m_amount[17], m_check[2],   m_check[3]};
    for (int m = 1; m <= 12; ++m)
        entries.push_back(m_taxLib[m]);
    entries.push_back(m_check[6]);
    entries.push_back(m_endDate);
    for (QWidget* field : entries) {
        m_focus->Watch(field);
        m_keys->Watch(field);
        field->installEventFilter(this);
    }

    connect(m_buttons.Calculate, &QPushButton::clicked, this, &TFrm944::BtnCalculateClick);
    connect(m_buttons.Close, &QPushButton::clicked, this, &TFrm944::BtnCloseClick);
    connect(m_buttons.Help, &QPushButton::clicked, this, &TFrm944::BtnHelpClick);
    // toggled fires on setChecked as well as on clicks, which is why FormToControls and
    // Line12Clicked block signals.
    connect(m_check[2], &TCheckBoxEdit::toggled, this, [this] { Line12Clicked(m_check[2]); });
    connect(m_check[3], &TCheckBoxEdit::toggled, this, [this] { Line12Clicked(m_check[3]); });
    connect(m_check[6], &TCheckBoxEdit::toggled, this, &TFrm944::FinalReturnClicked);

    ScaleScreen(this, Settings().ScalingPct);
    FitScrollingForm(m_scroll);
    // Loads the return only after scaling and fitting the scroll area.
    FormShow();
}

void TFrm944::FormShow() {
    // Print stays disabled each time the return is loaded.
    m_buttons.Print->setEnabled(false);
    m_form = Form944FromCompany(m_dm.Company);
    // The company's stored block comes first, then FillForm944 over it.
    FillForm944(m_form, m_dm);
    FormToControls();
    m_keys->ScrollToTop();
}

void TFrm944::FormToControls() {
    const TForm944& f = m_form;
    for (int n = 1; n <= 19; ++n)
        m_amount[n]->setValue(f.Amount[n]);
    for (int n = 1; n <= 6; ++n) {
        const QSignalBlocker block(m_check[n]);
        m_check[n]->setChecked(f.ChkMark[n]);
    }
    for (int m = 1; m <= 12; ++m)
        m_taxLib[m]->setValue(f.TaxLib[m]);
    m_totalLib->setValue(f.TotalLib);
    // The date is shown and editable only while box 6 is checked.
    m_endDate->setDateText(f.ChkMark[6] ? f.EndDate : QString());
    m_endDate->setEnabled(f.ChkMark[6]);
    const bool none = RoundValue(f.Amount[19], 2) == 0;
    m_check[2]->setReadOnly(none);
    m_check[3]->setReadOnly(none);
    QStringList parts;
    if (RoundValue(f.FractionsOfCents, 2) != 0)
        parts
            << QStringLiteral("%1 for fractions of cents").arg(FormatAmount(f.FractionsOfCents, 2));
    if (RoundValue(f.SickPay, 2) != 0)
        parts << QStringLiteral("%1 for the employee share of social security and Medicare tax "
                                "that a third-party sick pay payer withheld")
                     .arg(FormatAmount(f.SickPay, 2));
    m_line6Note->setText(parts.isEmpty() ? QString()
                                         : QStringLiteral("Line 6 includes ") +
                                               parts.join(QStringLiteral(" and ")) +
                                               QStringLiteral("; the rest is your own entry."));
    m_line6Note->setVisible(!parts.isEmpty());
}

void TFrm944::ControlsToForm() {
    TForm944& f = m_form;
    f.ChkMark[1] = m_check[1]->Checked();
    f.ChkMark[2] = m_check[2]->Checked();
    f.ChkMark[3] = m_check[3]->Checked();
    f.ChkMark[6] = m_check[6]->Checked();
    // The edit's empty-text value is stored as an empty string.
    f.EndDate = m_endDate->DateText() == TDateEdit::EmptyText ? QString() : m_endDate->DateText();
    // What the operator changed on line 6 is his own adjustment.
    f.Adjustment = RoundValue(m_amount[13]->Value() - f.FractionsOfCents - f.SickPay, 2);
    f.Amount[15] = m_amount[15]->Value();
    f.Amount[17] = m_amount[17]->Value();
    for (int m = 1; m <= 12; ++m)
        f.TaxLib[m] = m_taxLib[m]->Value();
}

void TFrm944::BtnCalculateClick() {
    ControlsToForm();
    Form944LineArithmetic(m_form);
    FormToControls();
}

void TFrm944::Line12Clicked(TCheckBoxEdit* chosen) {
    // toggled fires on uncheck too, and then nothing is done.
    if (!chosen->Checked())
        return;
    TCheckBoxEdit* other = chosen == m_check[2] ? m_check[3] : m_check[2];
    // Blocks the other box so clearing it does not run this method again.
    const QSignalBlocker block(other);
    other->setChecked(false);
}

void TFrm944::FinalReturnClicked() {
    const bool on = m_check[6]->Checked();
    // Unchecking clears the date, so the next ControlsToForm stores none.
    if (!on)
        m_endDate->setDateText(QString());
    m_endDate->setEnabled(on);
}

void TFrm944::BtnHelpClick() {
    // ProgramFolder is joined without a separator, so it has to end in one.
    const QString file = Settings().ProgramFolder + QStringLiteral("Inst 944.pdf");
    if (!QFile::exists(file)) {
        ShowMessageBox(QStringLiteral("The IRS Instructions are not available"));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void TFrm944::StoreForm() {
    // The same cycle as Calculate, but it writes to the company record without refreshing the
    // controls.
    ControlsToForm();
    Form944LineArithmetic(m_form);
    Form944ToCompany(m_form, m_dm.Company);
}

void TFrm944::BtnCloseClick() {
    // Closes with accept; this method itself writes nothing to the company record.
    accept();
}

void TFrm944::keyPressEvent(QKeyEvent* event) {
    // Handles F1 when the focus is outside the filtered fields.
    if (event->key() == Qt::Key_F1) {
        BtnHelpClick();
        return;
    }
    TFormWindow::keyPressEvent(event);
}

bool TFrm944::eventFilter(QObject* watched, QEvent* event) {
    // The watched fields see keys first, so F1 is caught here too. Returning true stops the key
    // there.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        BtnHelpClick();
        return true;
    }
    if (event->type() == QEvent::FocusIn && watched == m_check[1])
        m_keys->ScrollToTop();
    else if (event->type() == QEvent::FocusOut && !Stored())
        BtnCalculateClick();
    return TFormWindow::eventFilter(watched, event);
}
