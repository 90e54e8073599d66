/*
 * Shows Form 940 and Schedule A, built once as a scrolling page from the company record. The form
 * is kept in m_form and moves in a fixed cycle. FormShow loads and fills it, then pushes it to the
 * controls. Calculate reads back the typed parts, runs Form940LineArithmetic on them, and pushes
 * the result out again. StoreForm does the same reading and arithmetic but writes the form to the
 * company record instead of to the controls. Computed boxes are either disabled or never read
 * back, so their values always come from the arithmetic.
 */
#include "forms/ui/TFrm940.h"

#include "common/MoneyText.h"
#include "common/Rounding.h"
#include "common/ui/TCheckBoxEdit.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TStateEdit.h"
#include "forms/ui/FormWidgets.h"
#include "forms/ui/TFormFocusFrame.h"
#include "model/TCompanyRec.h"
#include "model/ui/ScreenLook.h"
#include "shell/TAppSettings.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QString RateText(double rate) {
    return rate > 0 ? QStringLiteral("x ") + QString::number(rate, 'f', 3) : QString();
}

// Maps an amount index to its quarter line: 14 gives 'a'+0, that is "16a", and 17 gives "16d".
// Indexes outside 14 to 17 give other letters, so callers must stay in that range.
QString QuarterLine(int amount) {
    return QStringLiteral("16") + QLatin1Char(char('a' + amount - 14));
}

} // namespace

// FormShow is called last because it fills controls that every earlier step must already have
// created.
TFrm940::TFrm940(TFrmDataModule& dm, QWidget* parent) : TFormWindow(dm, parent) {
    setWindowTitle(Form940Caption);
    const TCompanyRec& co = dm.Company;
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);

    // Page 1: the heading, the employer and the type of return.
    v->addWidget(NotApprovedLabel(page, QStringLiteral("LblNotApproved1")));
    v->addWidget(BoldLabel(page,
                           QStringLiteral("Form 940 for 2025: Employer's Annual Federal "
                                          "Unemployment (FUTA) Tax Return"),
                           1.3));
    auto* top = new QHBoxLayout;
    top->addWidget(EmployerBlock(page, co, QStringLiteral("EIN")), 3);
    auto* typeBox = new QGroupBox(QStringLiteral("Type of Return (Check all that apply.)"), page);
    auto* types = new QVBoxLayout(typeBox);
    const char* typeCaptions[] = {"a. Amended", "b. Successor employer",
                                  "c. No payments to employees in 2025",
                                  "d. Final: Business closed or stopped paying wages"};
    // Index n runs from 1 to 4 and picks caption n - 1, so each box's object name number matches
    // its letter.
    for (int n = 1; n <= 4; ++n) {
        m_type[n] = FormCheck(typeBox, QStringLiteral("F940Type%1").arg(n));
        types->addWidget(
            CheckedCaption(typeBox, m_type[n], QString::fromUtf8(typeCaptions[n - 1])));
    }
    top->addWidget(typeBox, 2);
    v->addLayout(top);
    v->addWidget(
        BoldLabel(page, QStringLiteral("Read the separate instructions before you complete this "
                                       "form. Please type or print within the boxes.")));

    // Part 1.
    v->addWidget(PartHeading(page, QStringLiteral("Part 1:"),
                             QStringLiteral("Tell us about your return. If any line does NOT "
                                            "apply, leave it blank.")));
    auto* part1 = new QGridLayout;
    part1->setColumnStretch(1, 1);
    v->addLayout(part1);
    m_stateCode = new TStateEdit(page);
    m_stateCode->setObjectName(QStringLiteral("F940StateCode"));
    m_multiState = FormCheck(page, QStringLiteral("F940SchAChk1"));
    m_creditReduction = FormCheck(page, QStringLiteral("F940SchAChk2"));
    AddFormLine(part1, 0, QStringLiteral("1a"),
                QStringLiteral("If you had to pay state unemployment tax in one state only, enter "
                               "the state abbreviation"),
                m_stateCode);
    AddFormLine(part1, 1, QStringLiteral("1b"),
                QStringLiteral("If you had to pay state unemployment tax in more than one state, "
                               "you are a multi-state employer. Check here and complete Schedule "
                               "A (Form 940)."),
                m_multiState);
    AddFormLine(part1, 2, QStringLiteral("2"),
                QStringLiteral("If you paid wages in a state that is subject to CREDIT REDUCTION, "
                               "check here and complete Schedule A (Form 940)."),
                m_creditReduction);

    for (int n = 1; n <= 18; ++n) {
        const bool entry = n == 8 || n == 11 || (n >= 14 && n <= 17);
        m_amount[n] = FormAmount(page, QStringLiteral("F940Amount%1").arg(n), entry);
    }

    // Part 2.
    v->addWidget(PartHeading(page, QStringLiteral("Part 2:"),
                             QStringLiteral("Determine your FUTA tax before adjustments. If any "
                                            "line does NOT apply, leave it blank.")));
    auto* part2 = new QGridLayout;
    part2->setColumnStretch(1, 1);
    v->addLayout(part2);
    AddFormLine(part2, 0, QStringLiteral("3"), QStringLiteral("Total payments to all employees"),
                m_amount[1]);
    AddFormLine(part2, 1, QStringLiteral("4"), QStringLiteral("Payments exempt from FUTA tax"),
                m_amount[2], 2);
    auto* boxes = new QWidget(page);
    auto* boxRow = new QHBoxLayout(boxes);
    boxRow->setContentsMargins(0, 0, 0, 0);
    boxRow->addWidget(new QLabel(QStringLiteral("Check all that apply:"), boxes));
    const char* exemptCaptions[] = {"4a Fringe benefits", "4b Group-term life insurance",
                                    "4c Retirement/Pension", "4d Dependent care", "4e Other"};
    for (int n = 1; n <= 5; ++n) {
        m_exempt[n] = FormCheck(boxes, QStringLiteral("F940Exempt%1").arg(n));
        // The exempt boxes are left out of the entries list and out of ControlsToForm, so they
        // only ever show m_form.
        MakeComputed(m_exempt[n]);
        boxRow->addWidget(
            CheckedCaption(boxes, m_exempt[n], QString::fromLatin1(exemptCaptions[n - 1])));
    }
    part2->addWidget(boxes, 2, 1, 1, 3);
    AddFormLine(part2, 3, QStringLiteral("5"),
                QStringLiteral("Total of payments made to each employee in excess of $7,000"),
                m_amount[3], 2);
    AddFormLine(part2, 4, QStringLiteral("6"),
                QStringLiteral("Subtotal (line 4 + line 5 = line 6)"), m_amount[4]);
    AddFormLine(part2, 5, QStringLiteral("7"),
                QStringLiteral("Total taxable FUTA wages (line 3 – line 6 = line 7)"), m_amount[5]);
    AddFormLine(part2, 6, QStringLiteral("8"),
                QStringLiteral("FUTA tax before adjustments (line 7 x 0.006 = line 8)"),
                m_amount[6]);

    // Part 3.
    v->addWidget(PartHeading(page, QStringLiteral("Part 3:"),
                             QStringLiteral("Determine your adjustments. If any line does NOT "
                                            "apply, leave it blank.")));
    auto* part3 = new QGridLayout;
    part3->setColumnStretch(1, 1);
    v->addLayout(part3);
    m_noWages = FormCheck(page, QStringLiteral("F940NoWages"));
    AddFormLine(part3, 0, QStringLiteral("9"),
                QStringLiteral("If ALL of the taxable FUTA wages you paid were excluded from state "
                               "unemployment tax, check here: line 9 is line 7 x 0.054. Go to line "
                               "12."),
                m_amount[7]);
    part3->addWidget(m_noWages, 0, 2, Qt::AlignRight);
    AddFormLine(
        part3, 1, QStringLiteral("10"),
        QStringLiteral("If SOME of the taxable FUTA wages you paid were excluded from state "
                       "unemployment tax, OR you paid ANY state unemployment tax late, "
                       "enter the amount from line 7 of the worksheet in the instructions"),
        m_amount[8]);
    AddFormLine(part3, 2, QStringLiteral("11"),
                QStringLiteral("If credit reduction applies, enter the total from Schedule A (Form "
                               "940)"),
                m_amount[9]);

    // Part 4.
    v->addWidget(PartHeading(page, QStringLiteral("Part 4:"),
                             QStringLiteral("Determine your FUTA tax and balance due or "
                                            "overpayment. If any line does NOT apply, leave it "
                                            "blank.")));
    auto* part4 = new QGridLayout;
    part4->setColumnStretch(1, 1);
    v->addLayout(part4);
    AddFormLine(
        part4, 0, QStringLiteral("12"),
        QStringLiteral("Total FUTA tax after adjustments (lines 8 + 9 + 10 + 11 = line 12)"),
        m_amount[10]);
    AddFormLine(part4, 1, QStringLiteral("13"),
                QStringLiteral("FUTA tax deposited for the year, including any overpayment applied "
                               "from a prior year"),
                m_amount[11]);
    AddFormLine(part4, 2, QStringLiteral("14"),
                QStringLiteral("Balance due. If line 12 is more than line 13, enter the excess on "
                               "line 14."),
                m_amount[12]);
    AddFormLine(part4, 3, QStringLiteral("15"),
                QStringLiteral("Overpayment. If line 13 is more than line 12, enter the excess on "
                               "line 15 and check a box below"),
                m_amount[13]);
    m_overPay1 = FormCheck(page, QStringLiteral("F940OverPay1"));
    m_overPay2 = FormCheck(page, QStringLiteral("F940OverPay2"));
    auto* line15 = new QHBoxLayout;
    line15->addStretch();
    line15->addWidget(new QLabel(QStringLiteral("Check one:"), page));
    line15->addWidget(CheckedCaption(page, m_overPay1, QStringLiteral("Apply to next return.")));
    line15->addWidget(CheckedCaption(page, m_overPay2, QStringLiteral("Send a refund.")));
    part4->addLayout(line15, 4, 1, 1, 3);
    v->addWidget(
        BoldLabel(page, QStringLiteral("You MUST complete both pages of this form and SIGN it.")));

    // Page 2, Part 5.
    v->addWidget(PartHeading(page, QStringLiteral("Part 5:"),
                             QStringLiteral("Report your FUTA tax liability by quarter only if "
                                            "line 12 is more than $500. If not, go to Part 6.")));
    auto* part5 = new QGridLayout;
    part5->setColumnStretch(1, 1);
    v->addLayout(part5);
    const char* quarters[] = {
        "1st quarter (January 1 – March 31)", "2nd quarter (April 1 – June 30)",
        "3rd quarter (July 1 – September 30)", "4th quarter (October 1 – December 31)"};
    // The label and the control use the same index 14 + q, which keeps "16a" paired with
    // m_amount[14] and so on up to "16d" with m_amount[17].
    for (int q = 0; q < 4; ++q)
        AddFormLine(part5, q, QuarterLine(14 + q), QString::fromUtf8(quarters[q]), m_amount[14 + q],
                    2);
    AddFormLine(part5, 4, QStringLiteral("17"),
                QStringLiteral("Total tax liability for the year (lines 16a + 16b + 16c + 16d = "
                               "line 17). Total must equal line 12."),
                m_amount[18], 2);

    // Schedule A.
    v->addSpacing(12);
    v->addWidget(NotApprovedLabel(page, QStringLiteral("LblNotApproved2")));
    v->addWidget(BoldLabel(page,
                           QStringLiteral("Schedule A (Form 940) for 2025: Multi-State Employer "
                                          "and Credit Reduction Information"),
                           1.3));
    auto* schedHead = new QGridLayout;
    schedHead->addWidget(new QLabel(QStringLiteral("Employer identification number (EIN)"), page),
                         0, 0);
    schedHead->addWidget(EinBoxes(page, co, QStringLiteral("SchAEIN")), 0, 1);
    schedHead->addWidget(new QLabel(QStringLiteral("Name (not your trade name)"), page), 1, 0);
    auto* schedName = new QLabel(co.get(Co::Name), page);
    schedName->setObjectName(QStringLiteral("SchAName"));
    schedName->setFrameShape(QFrame::Box);
    schedHead->addWidget(schedName, 1, 1);
    schedHead->setColumnStretch(1, 1);
    v->addLayout(schedHead);
    v->addWidget(WrappedLabel(
        page, QStringLiteral("Place an \"X\" in the box of EVERY state in which you had "
                             "to pay state unemployment tax this year. For each state "
                             "with a credit reduction rate greater than zero, the FUTA "
                             "taxable wages paid there are multiplied by the reduction "
                             "rate to give the credit reduction.")));
    auto* states = new QGridLayout;
    for (int column = 0; column < 2; ++column) {
        const int c = column * 6;
        states->addWidget(BoldLabel(page, QStringLiteral("Postal abbreviation")), 0, c, 1, 2);
        states->addWidget(BoldLabel(page, QStringLiteral("FUTA Taxable Wages")), 0, c + 2);
        states->addWidget(BoldLabel(page, QStringLiteral("Reduction Rate")), 0, c + 3);
        states->addWidget(BoldLabel(page, QStringLiteral("Credit Reduction")), 0, c + 4);
    }
    // Boxes 1 to 27 fill the left group in rows 1 to 27; later boxes go to the right group,
    // starting at column 6, in row b - 27. For example, box 28 lands at row 1, column 6. Column 5
    // stays empty as a 24-pixel gap, and row 0 holds the headings of both groups.
    for (int b = 1; b <= ScheduleABoxes; ++b) {
        const int column = b <= 27 ? 0 : 6;
        const int row = b <= 27 ? b : b - 27;
        m_states[b] = FormCheck(page, QStringLiteral("F940States%1").arg(b));
        m_crWages[b] = FormAmount(page, QStringLiteral("F940CRWages%1").arg(b), false);
        m_crAmount[b] = FormAmount(page, QStringLiteral("F940CRAmount%1").arg(b), false);
        // Wages and credit reduction are disabled for typing. ControlsToForm still reads CRWages
        // back, so it returns whatever FormToControls last put there.
        m_crWages[b]->setEnabled(false);
        m_crAmount[b]->setEnabled(false);
        m_crRate[b] = new QLabel(page);
        m_crRate[b]->setObjectName(QStringLiteral("F940CRRate%1").arg(b));
        auto* code = new QLabel(ScheduleAState(b), page);
        QFont f = code->font();
        f.setBold(true);
        code->setFont(f);
        states->addWidget(m_states[b], row, column);
        states->addWidget(code, row, column + 1);
        states->addWidget(m_crWages[b], row, column + 2);
        states->addWidget(m_crRate[b], row, column + 3);
        states->addWidget(m_crAmount[b], row, column + 4);
    }
    states->setColumnMinimumWidth(5, 24);
    v->addLayout(states);
    m_tcrAmount = FormAmount(page, QStringLiteral("F940TCRAmount"), false);
    auto* total = new QGridLayout;
    total->setColumnStretch(1, 1);
    AddFormLine(total, 0, QString(),
                QStringLiteral("Total Credit Reduction. Add all amounts shown in the Credit "
                               "Reduction boxes. Enter the total here and on Form 940, line 11."),
                m_tcrAmount);
    v->addLayout(total);
    v->addStretch();

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollBox"));
    m_scroll->setWidget(page);
    m_scroll->setWidgetResizable(true);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar"));
    m_status->setWordWrap(true);
    m_buttons = ReturnButtons(this, QStringLiteral("Form Help"),
                              QStringLiteral("&Don't print prepare information."));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(m_status);
    layout->addLayout(m_buttons.Row);

    m_focus = new TFormFocusFrame(this);
    // The scroll keys are given the first and last entry fields, the first type box and the last
    // state box.
    m_keys = new TFormScrollKeys(m_scroll, m_type[1], m_states[ScheduleABoxes]);
    // Only these fields take typing. Each one gets the focus frame, the scroll keys and this
    // dialog's event filter.
    std::vector<QWidget*> entries = {m_type[1],    m_type[2],    m_type[3],   m_type[4],
                                     m_stateCode,  m_multiState, m_noWages,   m_amount[8],
                                     m_amount[11], m_overPay1,   m_overPay2,  m_amount[14],
                                     m_amount[15], m_amount[16], m_amount[17]};
    for (int b = 1; b <= ScheduleABoxes; ++b)
        entries.push_back(m_states[b]);
    for (QWidget* field : entries) {
        m_focus->Watch(field);
        m_keys->Watch(field);
        field->installEventFilter(this);
    }

    connect(m_buttons.Calculate, &QPushButton::clicked, this, &TFrm940::BtnCalculateClick);
    connect(m_buttons.Close, &QPushButton::clicked, this, &TFrm940::BtnCloseClick);
    connect(m_buttons.Help, &QPushButton::clicked, this,
            [this] { Screens().Run(TCommand::HelpContents, this); });
    // Any toggle of the no-wages check runs a full calculate. FormToControls blocks this signal,
    // so the recalculation cannot set off another one.
    connect(m_noWages, &TCheckBoxEdit::toggled, this, &TFrm940::BtnCalculateClick);
    // The two overpayment boxes act as a pair: checking one clears the other.
    connect(m_overPay1, &TCheckBoxEdit::toggled, this, [this] { Line15Clicked(m_overPay1); });
    connect(m_overPay2, &TCheckBoxEdit::toggled, this, [this] { Line15Clicked(m_overPay2); });

    // Scaling and fitting happen before FormShow, so the first scroll to the top uses the final
    // layout.
    ScaleScreen(this, Settings().ScalingPct);
    FitScrollingForm(m_scroll);
    FormShow();
}

void TFrm940::FormShow() {
    // Each call rebuilds m_form from the company record, so any calculated but unstored values are
    // discarded.
    m_form = Form940FromCompany(m_dm.Company);
    FillForm940(m_form, m_dm);
    FormToControls();
    m_buttons.Print->setEnabled(false);
    m_creditReduction->setEnabled(false);
    SetLine15ReadOnly();
    QStringList notes;
    // Notes about the figures go to the status bar. The credit-reduction note appears only when
    // RoundValue(…, 2) of the amount folded into 16d is not zero.
    if (RoundValue(m_form.CreditReductionIn16d, 2) != 0)
        notes << QStringLiteral("Line 16d includes the credit reduction of line 11 (%1).")
                     .arg(FormatAmount(m_form.CreditReductionIn16d, 2));
    if (m_form.CarriedTo)
        notes << QStringLiteral("Line %1 includes %2 carried from line 12: line 8 is figured on "
                                "the year's FUTA wages, while the quarterly liabilities were "
                                "posted per pay period, and the two differ by rounding.")
                     .arg(QuarterLine(m_form.CarriedTo), FormatAmount(m_form.Carried, 2));
    // The notes are joined by a space. With no notes, this clears the status bar.
    m_status->setText(notes.join(QLatin1Char(' ')));
    m_keys->ScrollToTop();
}

// Writes every displayed part of m_form, including computed boxes, rates and the Schedule A
// totals.
void TFrm940::FormToControls() {
    const TForm940& f = m_form;
    for (int n = 1; n <= 4; ++n)
        m_type[n]->setChecked(f.Type[n]);
    // The state code is trimmed and upper-cased for display only; m_form keeps it as loaded.
    m_stateCode->setStateCode(f.StateCode.trimmed().toUpper());
    m_multiState->setChecked(f.SchAChk1);
    m_creditReduction->setChecked(f.SchAChk2);
    for (int n = 1; n <= 18; ++n)
        m_amount[n]->setValue(f.Amount[n]);
    for (int n = 1; n <= 5; ++n)
        m_exempt[n]->setChecked(f.Exempt[n]);
    // These blockers last to the end of the function. Without them, setting the no-wages check
    // would re-enter BtnCalculateClick, and setting one overpayment box could clear the other.
    const QSignalBlocker noWages(m_noWages), over1(m_overPay1), over2(m_overPay2);
    m_noWages->setChecked(f.NoWages);
    m_overPay1->setChecked(f.OverPay1);
    m_overPay2->setChecked(f.OverPay2);
    for (int b = 1; b <= ScheduleABoxes; ++b) {
        m_states[b]->setChecked(f.States[b]);
        m_crWages[b]->setValue(f.CRWages[b]);
        m_crRate[b]->setText(RateText(f.CRRate[b]));
        m_crAmount[b]->setValue(f.CRAmount[b]);
    }
    m_tcrAmount->setValue(f.TCRAmount);
}

// Reads back only the typed parts plus amounts 7 to 18. Amounts 1 to 6, the exempt boxes, the
// rates, the credit reduction amounts and the total credit reduction keep their m_form values.
void TFrm940::ControlsToForm() {
    TForm940& f = m_form;
    for (int n = 1; n <= 4; ++n)
        f.Type[n] = m_type[n]->Checked();
    f.StateCode = m_stateCode->StateCode();
    f.SchAChk1 = m_multiState->Checked();
    f.SchAChk2 = m_creditReduction->Checked();
    f.NoWages = m_noWages->Checked();
    f.OverPay1 = m_overPay1->Checked();
    f.OverPay2 = m_overPay2->Checked();
    for (int n = 7; n <= 18; ++n)
        f.Amount[n] = m_amount[n]->Value();
    for (int b = 1; b <= ScheduleABoxes; ++b) {
        f.States[b] = m_states[b]->Checked();
        f.CRWages[b] = m_crWages[b]->Value();
    }
}

void TFrm940::SetLine15ReadOnly() {
    const bool none = RoundValue(m_form.Amount[13], 2) == 0;
    m_overPay1->setReadOnly(none);
    m_overPay2->setReadOnly(none);
}

void TFrm940::BtnCalculateClick() {
    ControlsToForm();
    Form940LineArithmetic(m_form);
    FormToControls();
    SetLine15ReadOnly();
}

// Unchecking does nothing, so both boxes may end up clear; only a check clears the other box.
void TFrm940::Line15Clicked(TCheckBoxEdit* chosen) {
    if (!chosen->Checked())
        return;
    TCheckBoxEdit* other = chosen == m_overPay1 ? m_overPay2 : m_overPay1;
    // Blocking keeps the other box's toggled handler from running while it is cleared.
    const QSignalBlocker block(other);
    other->setChecked(false);
}

// Runs the same arithmetic as Calculate before writing to the company. The stored lines are
// therefore consistent even if Calculate was never pressed.
void TFrm940::StoreForm() {
    ControlsToForm();
    Form940LineArithmetic(m_form);
    Form940ToCompany(m_form, m_dm.Company);
}

// Only closes the dialog as accepted; nothing is stored here.
void TFrm940::BtnCloseClick() {
    accept();
}

bool TFrm940::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == m_type[1])
        m_keys->ScrollToTop();
    else if (event->type() == QEvent::FocusOut && watched == m_amount[11])
        BtnCalculateClick();
    return TFormWindow::eventFilter(watched, event);
}
