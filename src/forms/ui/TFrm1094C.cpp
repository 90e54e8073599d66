#include "forms/ui/TFrm1094C.h"

#include "common/Messages.h"
#include "common/TextRules.h"
#include "common/ui/TCheckBoxEdit.h"
#include "common/ui/TFilterEdit.h"
#include "forms/Form1095C.h"
#include "forms/ui/FormWidgets.h"
#include "forms/ui/TFormFocusFrame.h"
#include "model/TCompanyRec.h"
#include "model/ui/ScreenLook.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"

#include <QDesktopServices>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString Digits = QStringLiteral("['0'..'9']");

// Plain decimal text for a stored count, so zero shows as "0" rather than as a blank field.
QString CountText(int n) {
    return QString::number(n);
}

} // namespace

TFrm1094C::TFrm1094C(TFrmDataModule& dm, QWidget* parent) : TFormWindow(dm, parent) {
    setWindowTitle(Form1094CCaption);
    setObjectName(QStringLiteral("TFrm1094C"));
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->addWidget(NotApprovedLabel(page, QStringLiteral("LblNotApproved")));
    auto* heading = new QHBoxLayout;
    heading->addWidget(
        new QLabel(QStringLiteral("<b><big>Form 1094-C</big></b>  Transmittal of "
                                  "Employer-Provided Health Insurance Offer and Coverage "
                                  "Information Returns  <b><big>2025</big></b>"),
                   page),
        1);
    // The CORRECTED box heads the tab-order list built at the end of the constructor.
    m_correct = FormCheck(page, QStringLiteral("F1094CCorrect"));
    heading->addWidget(m_correct);
    heading->addWidget(new QLabel(QStringLiteral("CORRECTED"), page));
    v->addLayout(heading);

    // Part I.
    v->addWidget(PartHeading(page, QStringLiteral("Part I"),
                             QStringLiteral("Applicable Large Employer Member (ALE Member)")));
    auto* part1 = new QGridLayout;
    v->addLayout(part1);
    const char* const employerNames[] = {"CompName",  "CompFederalID", "CompAddress",    "CompCity",
                                         "CompState", "CompZipCocde",  "CompPhoneNumber"};
    const int employerChars[] = {30, 10, 30, 22, 12, 12, 12};
    for (int k = 0; k < 7; ++k)
        m_employer[size_t(k)] =
            ComputedField(page, QLatin1String(employerNames[k]), employerChars[k]);
    m_contact = FormText(page, QStringLiteral("CompFW3Contact"), 27,
                         QStringLiteral("['A'..'Z','a'..'z',' ']"), false);
    const int dgeChars[] = {45, 10, 25, 20, 2, 10, 30, 12};
    for (int k = 0; k < 8; ++k)
        m_dge[size_t(k)] =
            ComputedField(page, QStringLiteral("F1094CBox%1").arg(9 + k), dgeChars[k]);
    m_box17 = FormCheck(page, QStringLiteral("F1094CBox17"));
    m_box17->setEnabled(false);
    const std::pair<const char*, QWidget*> part1Lines[] = {
        {"1 Name of ALE Member (Employer)", m_employer[0]},
        {"2 Employer identification number (EIN)", m_employer[1]},
        {"3 Street address (including room or suite no.)", m_employer[2]},
        {"4 City or town", m_employer[3]},
        {"5 State or province", m_employer[4]},
        {"6 Country and ZIP or foreign postal code", m_employer[5]},
        {"7 Name of person to contact", m_contact},
        {"8 Contact telephone number", m_employer[6]},
        {"9 Name of Designated Government Entity (only if applicable)", m_dge[0]},
        {"10 Employer identification number (EIN)", m_dge[1]},
        {"11 Street address (including room or suite no.)", m_dge[2]},
        {"12 City or town", m_dge[3]},
        {"13 State or province", m_dge[4]},
        {"14 Country and ZIP or foreign postal code", m_dge[5]},
        {"15 Name of person to contact", m_dge[6]},
        {"16 Contact telephone number", m_dge[7]},
        {"17 Reserved", m_box17}};
    int row = 0;
    for (const auto& [caption, field] : part1Lines) {
        part1->addWidget(BoxCaption(page, QString(), QLatin1String(caption)), row / 2 * 2,
                         row % 2 * 2);
        part1->addWidget(field, row / 2 * 2 + 1, row % 2 * 2, Qt::AlignLeft);
        ++row;
    }

    // Part II.
    v->addWidget(
        PartHeading(page, QStringLiteral("Part II"), QStringLiteral("ALE Member Information")));
    auto* part2 = new QGridLayout;
    part2->setColumnStretch(1, 1);
    v->addLayout(part2);
    m_box18 = ComputedField(page, QStringLiteral("F1094CBox18"), 9);
    m_box19 = FormCheck(page, QStringLiteral("F1094CBox19"));
    m_box20 = FormText(page, QStringLiteral("F1094CBox20"), Line20Digits, Digits, false);
    AddFormLine(part2, 0, QStringLiteral("18"),
                QStringLiteral("Total number of Forms 1095-C submitted with this transmittal"),
                m_box18);
    AddFormLine(part2, 1, QStringLiteral("19"),
                QStringLiteral("Is this the authoritative transmittal for this ALE Member? If "
                               "\"Yes,\" check the box and continue."),
                m_box19);
    AddFormLine(part2, 2, QStringLiteral("20"),
                QStringLiteral("Total number of Forms 1095-C filed by and/or on behalf of ALE "
                               "Member"),
                m_box20);
    m_box21Y = FormCheck(page, QStringLiteral("F1094CBox21Y"));
    m_box21N = FormCheck(page, QStringLiteral("F1094CBox21N"));
    auto* line21 = new QWidget(page);
    auto* yesNo = new QHBoxLayout(line21);
    yesNo->setContentsMargins(0, 0, 0, 0);
    yesNo->addWidget(m_box21Y);
    yesNo->addWidget(new QLabel(QStringLiteral("Yes"), line21));
    yesNo->addWidget(m_box21N);
    yesNo->addWidget(new QLabel(QStringLiteral("No"), line21));
    AddFormLine(part2, 3, QStringLiteral("21"),
                QStringLiteral("Is ALE Member a member of an Aggregated ALE Group?"), line21);
    auto* line22 = new QWidget(page);
    auto* boxes = new QHBoxLayout(line22);
    boxes->setContentsMargins(0, 0, 0, 0);
    // Index 0 is empty so that captions line up with m_box22 indices 1 to 4; slot 0 of m_box22 is
    // never created or used.
    const char* const certifications[] = {"", "A. Qualifying Offer Method", "B. Reserved",
                                          "C. Reserved", "D. 98% Offer Method"};
    for (int n = 1; n <= 4; ++n) {
        m_box22[size_t(n)] = FormCheck(line22, QStringLiteral("F1094CBox22_%1").arg(n));
        boxes->addWidget(m_box22[size_t(n)]);
        boxes->addWidget(new QLabel(QLatin1String(certifications[n]), line22));
    }
    // Certifications B and C stay disabled and read-only, because ApplyRules switches only boxes 1
    // and 4.
    for (int n : {2, 3}) {
        m_box22[size_t(n)]->setEnabled(false);
        m_box22[size_t(n)]->setReadOnly(true);
    }
    AddFormLine(part2, 4, QStringLiteral("22"),
                QStringLiteral("Certifications of Eligibility (select all that apply):"), nullptr);
    part2->addWidget(line22, 5, 1, 1, 3);

    // Part III.
    v->addWidget(PartHeading(page, QStringLiteral("Part III"),
                             QStringLiteral("ALE Member Information—Monthly")));
    auto* part3 = new QGridLayout;
    v->addLayout(part3);
    const char* const columns[] = {"",
                                   "(a) Minimum Essential Coverage Offer Indicator: Yes",
                                   "No",
                                   "(b) Section 4980H Full-Time Employee Count for ALE Member",
                                   "(c) Total Employee Count for ALE Member",
                                   "(d) Aggregated Group Indicator",
                                   "(e) Reserved"};
    // Column headers sit in grid row 0, so array row j lands on grid row j + 1.
    for (int c = 0; c < 7; ++c) {
        QLabel* caption = BoxCaption(page, QString(), QLatin1String(columns[c]));
        caption->setMaximumWidth(180);
        part3->addWidget(caption, 0, c);
    }
    for (int j = 0; j < TransmittalRows; ++j) {
        const auto n = size_t(j);
        const QString name = j == 0 ? QStringLiteral("All 12 Months") : CoverageColumnName(j);
        part3->addWidget(new QLabel(QStringLiteral("%1  %2").arg(23 + j).arg(name), page), j + 1,
                         0);
        m_aYes[n] = FormCheck(page, QStringLiteral("F1094CBoxaY%1").arg(j));
        m_aNo[n] = FormCheck(page, QStringLiteral("F1094CBoxaN%1").arg(j));
        m_b[n] = FormText(page, QStringLiteral("F1094CBoxb%1").arg(j), PartIIICountDigits, Digits,
                          false);
        m_c[n] = FormText(page, QStringLiteral("F1094CBoxc%1").arg(j), PartIIICountDigits, Digits,
                          false);
        m_d[n] = FormCheck(page, QStringLiteral("F1094CBoxd%1").arg(j));
        m_e[n] = FormText(page, QStringLiteral("F1094CBoxe%1").arg(j), 1,
                          QStringLiteral("['A'..'Z','a'..'z']"), true);
        // Column (e) is reserved, so its box is never enabled, and ApplyRules leaves it out.
        m_e[n]->setEnabled(false);
        m_e[n]->setReadOnly(true);
        part3->addWidget(m_aYes[n], j + 1, 1, Qt::AlignCenter);
        part3->addWidget(m_aNo[n], j + 1, 2, Qt::AlignCenter);
        part3->addWidget(m_b[n], j + 1, 3);
        part3->addWidget(m_c[n], j + 1, 4);
        part3->addWidget(m_d[n], j + 1, 5, Qt::AlignCenter);
        part3->addWidget(m_e[n], j + 1, 6);
        // Yes and No in one row exclude each other; a change in row 0 also rewrites the month rows
        // through AllYearRowClicked.
        connect(m_aYes[n], &TCheckBoxEdit::toggled, this, [this, n] {
            OneOf(m_aYes[n], m_aNo[n]);
            if (n == 0)
                AllYearRowClicked();
        });
        connect(m_aNo[n], &TCheckBoxEdit::toggled, this, [this, n] {
            OneOf(m_aNo[n], m_aYes[n]);
            if (n == 0)
                AllYearRowClicked();
        });
    }

    // Part IV.
    v->addWidget(PartHeading(page, QStringLiteral("Part IV"),
                             QStringLiteral("Other ALE Members of Aggregated ALE Group")));
    auto* part4 = new QGridLayout;
    v->addLayout(part4);
    for (int k = 1; k <= GroupMembers; ++k) {
        const auto n = size_t(k);
        // Members fill blocks of 15 grid rows, and each block takes three columns. For example, k
        // = 1 lands at row 0, column 0, while k = 16 lands at row 0, column 3, with its name and
        // EIN in columns 4 and 5. Labels show the form line number 35 + k.
        const int r = (k - 1) % 15, c = (k - 1) / 15 * 3;
        m_memberName[n] = FormText(page, QStringLiteral("F1094CPIVName%1").arg(k), 40,
                                   QStringLiteral("[#32..#126]"), false);
        m_memberEIN[n] = MaskedField(page, QStringLiteral("F1094CPIVEIN%1").arg(k),
                                     QStringLiteral("00-0000000; "));
        part4->addWidget(new QLabel(QString::number(35 + k), page), r, c);
        part4->addWidget(m_memberName[n], r, c + 1);
        part4->addWidget(m_memberEIN[n], r, c + 2);
    }
    v->addStretch();

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollBox"));
    m_scroll->setWidget(page);
    m_scroll->setWidgetResizable(true);

    m_help = FormButton(this, QStringLiteral("Help"), QStringLiteral("BtnHelp"),
                        QStringLiteral("Form Help"));
    m_print = FormButton(this, QStringLiteral("&Print"), QStringLiteral("BtnPrint"));
    m_close = FormButton(this, QStringLiteral("&Close"), QStringLiteral("BtnClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {m_help, m_print, m_close})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_scroll, 1);
    layout->addLayout(buttons);

    std::vector<QWidget*> entries = {m_correct, m_contact, m_box19,    m_box20,
                                     m_box21Y,  m_box21N,  m_box22[1], m_box22[4]};
    for (int j = 0; j < TransmittalRows; ++j) {
        const auto n = size_t(j);
        entries.insert(entries.end(), {m_aYes[n], m_aNo[n], m_b[n], m_c[n], m_d[n]});
    }
    for (int k = 1; k <= GroupMembers; ++k)
        entries.insert(entries.end(), {m_memberName[size_t(k)], m_memberEIN[size_t(k)]});
    m_focus = new TFormFocusFrame(this);
    m_keys = new TFormScrollKeys(m_scroll, m_box19, entries.back());
    // Each entry is watched by both helpers and chained to the one before it, so Tab follows the
    // list order.
    for (size_t k = 0; k < entries.size(); ++k) {
        m_focus->Watch(entries[k]);
        m_keys->Watch(entries[k]);
        if (k > 0)
            setTabOrder(entries[k - 1], entries[k]);
    }

    connect(m_box19, &TCheckBoxEdit::toggled, this, &TFrm1094C::ApplyRules);
    connect(m_box21Y, &TCheckBoxEdit::toggled, this, [this] {
        OneOf(m_box21Y, m_box21N);
        ApplyRules();
    });
    connect(m_box21N, &TCheckBoxEdit::toggled, this, [this] {
        OneOf(m_box21N, m_box21Y);
        ApplyRules();
    });
    connect(m_help, &QPushButton::clicked, this, &TFrm1094C::BtnHelpClick);
    // Close simply accepts the dialog.
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    ScaleScreen(this, Settings().ScalingPct);
    FitScrollingForm(m_scroll);

    // The form loads only after every control exists, because FormToControls writes into each one.
    m_form = Load1094C(dm.Company, Count1095CForms(dm));
    const TEmployerBlock employer = EmployerBlockOf(dm.Company, QStringLiteral("  suite "));
    const QString texts[] = {employer.Name,  employer.FederalID, employer.Address, employer.City,
                             employer.State, employer.ZipCode,   employer.Phone};
    for (int k = 0; k < 7; ++k)
        m_employer[size_t(k)]->setText(texts[k]);
    FormToControls(m_form);
    m_print->setEnabled(false);
    m_keys->ScrollToTop();
    m_box19->setFocus();
}

// Text fields are shown trimmed and counts as plain numbers. ApplyRules runs once at the end
// rather than after each change.
void TFrm1094C::FormToControls(const TForm1094C& f) {
    m_correct->setChecked(f.Correct);
    m_contact->setText(f.Contact.trimmed());
    const QString dge[] = {f.Box9, f.Box10, f.Box11, f.Box12, f.Box13, f.Box14, f.Box15, f.Box16};
    for (int k = 0; k < 8; ++k)
        m_dge[size_t(k)]->setText(dge[k].trimmed());
    m_box17->setChecked(f.Box17);
    m_box18->setText(CountText(f.Box18));
    const QSignalBlocker b19(m_box19), b21Y(m_box21Y), b21N(m_box21N);
    m_box19->setChecked(f.Box19);
    m_box20->setText(CountText(f.Box20));
    m_box21Y->setChecked(f.Box21Y);
    m_box21N->setChecked(f.Box21N);
    for (int n = 1; n <= 4; ++n)
        m_box22[size_t(n)]->setChecked(f.Box22[size_t(n)]);
    for (int j = 0; j < TransmittalRows; ++j) {
        const auto n = size_t(j);
        // Blocking the Yes/No pair stops row 0 from calling AllYearRowClicked. That handler would
        // read rows not yet loaded through ControlsToForm and write them back.
        const QSignalBlocker bY(m_aYes[n]), bN(m_aNo[n]);
        m_aYes[n]->setChecked(f.BoxaY[n]);
        m_aNo[n]->setChecked(f.BoxaN[n]);
        m_b[n]->setText(CountText(f.Boxb[n]));
        m_c[n]->setText(CountText(f.Boxc[n]));
        m_d[n]->setChecked(f.Boxd[n]);
        // A null QChar in column (e) shows as an empty field.
        m_e[n]->setText(f.Boxe[n].isNull() ? QString() : QString(f.Boxe[n]));
    }
    for (int k = 1; k <= GroupMembers; ++k) {
        m_memberName[size_t(k)]->setText(f.MemberName[size_t(k)].trimmed());
        m_memberEIN[size_t(k)]->setText(f.MemberEIN[size_t(k)].trimmed());
    }
    ApplyRules();
}

TForm1094C TFrm1094C::ControlsToForm() const {
    TForm1094C f = m_form;
    f.Correct = m_correct->Checked();
    f.Contact = m_contact->text().trimmed();
    f.Box18 = m_box18->text().toInt();
    f.Box19 = m_box19->Checked();
    f.Box20 = CountFromText(m_box20->text());
    f.Box21Y = m_box21Y->Checked();
    f.Box21N = m_box21N->Checked();
    for (int n = 1; n <= 4; ++n)
        f.Box22[size_t(n)] = m_box22[size_t(n)]->Checked();
    for (int j = 0; j < TransmittalRows; ++j) {
        const auto n = size_t(j);
        f.BoxaY[n] = m_aYes[n]->Checked();
        f.BoxaN[n] = m_aNo[n]->Checked();
        f.Boxb[n] = CountFromText(m_b[n]->text());
        f.Boxc[n] = CountFromText(m_c[n]->text());
        f.Boxd[n] = m_d[n]->Checked();
        const QString e = m_e[n]->text().trimmed();
        // Only the first character of column (e) is stored; an empty entry stores a null QChar.
        f.Boxe[n] = e.isEmpty() ? QChar() : e.at(0);
    }
    for (int k = 1; k <= GroupMembers; ++k) {
        f.MemberName[size_t(k)] = m_memberName[size_t(k)]->text().trimmed();
        f.MemberEIN[size_t(k)] = MaskedText(m_memberEIN[size_t(k)]);
    }
    return f;
}

// Acts only when chosen has just become checked, so unchecking a box leaves its partner alone and
// both may end up clear. Blocking other's signals stops its own handler from running OneOf and
// ApplyRules a second time.
void TFrm1094C::OneOf(TCheckBoxEdit* chosen, TCheckBoxEdit* other) {
    if (!chosen->Checked())
        return;
    const QSignalBlocker block(other);
    other->setChecked(false);
}

void TFrm1094C::AllYearRowClicked() {
    // Round-trips the whole form so that ApplyAllYearRow sees the row 0 choice together with every
    // month row.
    TForm1094C f = ControlsToForm();
    ApplyAllYearRow(f);
    // Row 0 keeps what the user set; only rows 1 onward are rewritten, with signals blocked so
    // their Yes/No handlers do not fire.
    for (int j = 1; j < TransmittalRows; ++j) {
        const auto n = size_t(j);
        const QSignalBlocker bY(m_aYes[n]), bN(m_aNo[n]);
        m_aYes[n]->setChecked(f.BoxaY[n]);
        m_aNo[n]->setChecked(f.BoxaN[n]);
        m_d[n]->setChecked(f.Boxd[n]);
        // When the month rows are off, their counts in columns (b) and (c) are cleared as well.
        if (!MonthRowsEnabled(f)) {
            m_b[n]->clear();
            m_c[n]->clear();
        }
    }
    ApplyRules();
}

void TFrm1094C::ApplyRules() {
    const bool authoritative = m_box19->Checked();
    for (QWidget* w : {static_cast<QWidget*>(m_box21Y), static_cast<QWidget*>(m_box21N),
                       static_cast<QWidget*>(m_box22[1]), static_cast<QWidget*>(m_box22[4])})
        w->setEnabled(authoritative);
    // Month rows open only while row 0 has neither Yes nor No checked.
    const bool months = !m_aYes[0]->Checked() && !m_aNo[0]->Checked();
    for (int j = 0; j < TransmittalRows; ++j) {
        const auto n = size_t(j);
        const bool on = authoritative && (j == 0 || months);
        for (QWidget* w :
             std::initializer_list<QWidget*>{m_aYes[n], m_aNo[n], m_b[n], m_c[n], m_d[n]})
            w->setEnabled(on);
    }
    const bool members = authoritative && m_box21Y->Checked();
    for (int k = 1; k <= GroupMembers; ++k) {
        m_memberName[size_t(k)]->setEnabled(members);
        m_memberEIN[size_t(k)]->setEnabled(members);
    }
}

// Opens the instructions PDF from the program folder in the desktop's default viewer. The file
// name is appended to ProgramFolder with no separator added.
void TFrm1094C::BtnHelpClick() {
    const QString file = Settings().ProgramFolder + QStringLiteral("Inst 1094-95-C.pdf");
    if (!QFile::exists(file)) {
        ShowMessageBox(QStringLiteral("The IRS Instructions cannot be found"), QString(),
                       MsgStyle::error());
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

// Writes the controls' state to the company record exactly as typed; no check runs first.
void TFrm1094C::StoreForm() {
    Write1094C(ControlsToForm(), m_dm.Company);
}

// Enter and Return move to the next field, as Tab does, instead of reaching the base handler.
void TFrm1094C::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    TFormWindow::keyPressEvent(event);
}
