/*
 * Shows the quarter's Form 941 for the open company: the employer block from the company record,
 * the Part 1 line amounts, the Part 2 deposit boxes and monthly liabilities, and the Part 3
 * closing questions. The constructor builds the controls, then opens the stored return through
 * Open941 and copies it in with BlockToScreen. Every button works on a TForm941 that ScreenToBlock
 * takes from the controls. Calculate runs Calc941 on it and writes it back; Print recalculates,
 * checks it with Form941Problems and prints it. Tax Adjustment writes it to the company record
 * before Schedule B and rebuilds it afterwards, and StoreForm writes it to the company record.
 */
#include "forms/ui/TFrm941.h"

#include "common/DateText.h"
#include "common/Messages.h"
#include "common/TextRules.h"
#include "common/ui/TDateEdit.h"
#include "common/ui/TDollarEdit.h"
#include "forms/ui/FormPrintChoice.h"
#include "forms/ui/FormWidgets.h"
#include "forms/ui/TFormFocusFrame.h"
#include "forms/ui/TFrmScheduleB.h"
#include "model/TCompanyRec.h"
#include "model/ui/ScreenLook.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The status bar shows this text when the quarter list is enabled, and Processed otherwise. In
// that second case ChosenQuarter returns 0 whatever the list holds.
const QString Unprocessed = QStringLiteral(
    "Unprocessed form. Select the applicable quarter to print a zero employees return.");
const QString Processed = QStringLiteral("Automatically processed form. Line 13a may require "
                                         "your attention (Total deposits for this quarter).");

// The lines the operator enters; the others come from the payroll or the
// line arithmetic and are shown only.
constexpr int EnteredLines[] = {12, 14, 15, 16, 18, 20};
// Adjustments may lower the tax.
constexpr int SignedLines[] = {14, 15, 16};

} // namespace

// The order of building matters. m_frame must exist before BuildPart1 watches its fields.
// BuildPart1 creates all eight m_mark boxes, which BuildPart2And3 then captions and connects, so
// the left column is built before the right. The stored return is loaded only after every control
// exists.
TFrm941::TFrm941(TFrmDataModule& dm, TAppSettings& settings, QWidget* parent)
    : TFormWindow(dm, parent), m_settings(settings) {
    setObjectName(QStringLiteral("Frm941"));
    setWindowTitle(QStringLiteral("Form 941 for 2025: Employer's QUARTERLY Federal Tax Return"));
    m_frame = new TFormFocusFrame(this);

    auto* page = new QWidget;
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    left->addWidget(BuildEmployer());
    left->addWidget(BuildPart1());
    left->addStretch();
    right->addWidget(BuildQuarter());
    right->addWidget(BuildPart2And3());
    right->addStretch();
    // The stretch factors give the left column three parts of the spare width and the right column
    // two.
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    page->setLayout(columns);

    auto* scroll = FormScroll(this, page, QSize(1220, 700));

    auto* calculate = FormButton(this, QStringLiteral("&Calculate"), QStringLiteral("BtnCalculate"),
                                 QStringLiteral("Calculate form's fields"));
    m_print = FormButton(this, QStringLiteral("&Print"), QStringLiteral("BtnPrint"),
                         QStringLiteral("Print the form"));
    auto* close = FormButton(this, QStringLiteral("&Close"), QStringLiteral("BtnClose"),
                             QStringLiteral("Close the form"));
    auto* adjust =
        FormButton(this, QStringLiteral("&Tax Adjustment"), QStringLiteral("BtnTaxAdjustment"),
                   QStringLiteral("Schedule B (Form 941): the tax liability by day"));
    auto* help = FormButton(this, QStringLiteral("Help"), QStringLiteral("BtnHelp"),
                            QStringLiteral("Help on completing this form (F1)"));
    // With the shortcut on the button, F1 opens the instructions from anywhere in the window.
    help->setShortcut(QKeySequence(Qt::Key_F1));
    m_skipPreparer = SkipPreparerBox(this, QStringLiteral("&Don't print preparer info."));
    connect(calculate, &QPushButton::clicked, this, &TFrm941::BtnCalculateClick);
    connect(m_print, &QPushButton::clicked, this, &TFrm941::BtnPrintClick);
    connect(close, &QPushButton::clicked, this, &TFrm941::BtnCloseClick);
    connect(adjust, &QPushButton::clicked, this, &TFrm941::BtnTaxAdjustmentClick);
    connect(help, &QPushButton::clicked, this, &TFrm941::BtnHelpClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_skipPreparer);
    buttons->addStretch();
    for (QPushButton* b : {calculate, m_print, adjust, close, help})
        buttons->addWidget(b);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar"));
    m_status->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_status);

    // The default runs Schedule B modally on the shared data module. Because exec returns only
    // when the schedule closes, BtnTaxAdjustmentClick reads the company record after the
    // schedule's changes.
    RunScheduleB = [this](QWidget* parent) {
        TFrmScheduleB schedule(m_dm, parent);
        schedule.exec();
    };

    // On show: the employer, then the return filled over the stored entries.
    ShowCompany();
    const T941State state = Open941(m_dm);
    m_totals = state.Totals;
    m_quarterList = state.QuarterListEnabled();
    BlockToScreen(state.Form);
    m_quarter->setEnabled(m_quarterList);
    m_status->showMessage(m_quarterList ? Unprocessed : Processed);
    m_mark[4]->setEnabled(!m_dm.Company.get(Co::DepositStat));
    m_print->setEnabled(!Form941PrintBlocked(m_dm.Company));
    // Line 8 comes from the outside payer's withholding then; tab passes it.
    if (m_totals.OutsideSickPay)
        m_amount[15]->setFocusPolicy(Qt::ClickFocus);
    UpdateStates();

    // Runs after every widget above exists.
    ScaleScreen(this, m_settings.ScalingPct);
}

QWidget* TFrm941::BuildEmployer() {
    auto* group = new QGroupBox(QStringLiteral("Employer"));
    group->setObjectName(QStringLiteral("GrpEmployer"));
    auto* grid = new QGridLayout(group);
    auto* digits = new QHBoxLayout;
    // Nine one-character boxes fill indexes 1 to 9 and leave m_ein[0] null. The dash after the
    // second box shows the EIN as two digits, a dash, then seven digits.
    for (int i = 1; i <= 9; ++i) {
        m_ein[size_t(i)] = ComputedField(group, QStringLiteral("EIN%1").arg(i), 1);
        m_ein[size_t(i)]->setAlignment(Qt::AlignCenter);
        digits->addWidget(m_ein[size_t(i)]);
        if (i == 2)
            digits->addWidget(new QLabel(QStringLiteral("-"), group));
    }
    digits->addStretch();
    m_name = ComputedField(group, QStringLiteral("Name"), 45);
    m_tradeName = ComputedField(group, QStringLiteral("TradeName"), 45);
    m_address = ComputedField(group, QStringLiteral("Address"), 22);
    m_suite = ComputedField(group, QStringLiteral("SuiteNum"), 6);
    m_city = ComputedField(group, QStringLiteral("City"), 22);
    m_state = ComputedField(group, QStringLiteral("State"), 2);
    m_zip = ComputedField(group, QStringLiteral("ZipCode"), 10);
    m_country = ComputedField(group, QStringLiteral("ForeignCountry"), 2);
    m_province = ComputedField(group, QStringLiteral("ForeignProvCo"), 23);
    m_postal = ComputedField(group, QStringLiteral("ForeignZipCode"), 15);

    grid->addWidget(new QLabel(QStringLiteral("Employer identification number (EIN)"), group), 0,
                    0);
    grid->addLayout(digits, 0, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Name (not your trade name)"), group), 1, 0);
    grid->addWidget(m_name, 1, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Trade name (if any)"), group), 2, 0);
    grid->addWidget(m_tradeName, 2, 1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Address"), group), 3, 0);
    grid->addWidget(m_address, 3, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Suite or room"), group), 3, 4);
    grid->addWidget(m_suite, 3, 5);
    grid->addWidget(new QLabel(QStringLiteral("City, state, ZIP code"), group), 4, 0);
    grid->addWidget(m_city, 4, 1);
    grid->addWidget(m_state, 4, 2);
    grid->addWidget(m_zip, 4, 3);
    grid->addWidget(
        new QLabel(QStringLiteral("Foreign country, province/county, postal code"), group), 5, 0);
    grid->addWidget(m_country, 5, 1);
    grid->addWidget(m_province, 5, 2, 1, 2);
    grid->addWidget(m_postal, 5, 4, 1, 2);
    // Column 6 has no widget and takes the spare width, so the fields keep their sizes.
    grid->setColumnStretch(6, 1);
    return group;
}

QWidget* TFrm941::BuildQuarter() {
    auto* quarter = new QGroupBox(QStringLiteral("Report for this Quarter of 2025"));
    quarter->setObjectName(QStringLiteral("GrpQuarter"));
    m_quarter = new QComboBox(quarter);
    m_quarter->setObjectName(QStringLiteral("CbxQuarter"));
    // The item data is the quarter number, 0 for the placeholder, and ChosenQuarter returns that
    // value.
    m_quarter->addItem(QStringLiteral("Select Quarter"), 0);
    m_quarter->addItem(QStringLiteral("1st Quarter"), 1);
    m_quarter->addItem(QStringLiteral("2nd Quarter"), 2);
    m_quarter->addItem(QStringLiteral("3rd Quarter"), 3);
    m_quarter->addItem(QStringLiteral("4th Quarter"), 4);
    auto* shown = new QLabel(quarter);
    shown->setObjectName(QStringLiteral("LblCurrentQuarter"));
    // A value outside 0 to 4 shows as "None posted yet". For example, 5 or -1 picks Names[0].
    const int current = m_dm.Company.get(Co::CurrentQuarter);
    static const char* const Names[] = {"None posted yet", "1: January, February, March",
                                        "2: April, May, June", "3: July, August, September",
                                        "4: October, November, December"};
    shown->setWordWrap(true);
    shown->setText(QStringLiteral("Quarter of the last posted payroll: ") +
                   QString::fromLatin1(Names[current >= 0 && current <= 4 ? current : 0]));
    auto* q = new QVBoxLayout(quarter);
    q->addWidget(shown);
    q->addWidget(m_quarter);
    return quarter;
}

QWidget* TFrm941::BuildPart1() {
    auto* group = new QGroupBox(QStringLiteral("Part 1: Answer these questions for this quarter"));
    auto* grid = new QGridLayout(group);
    // Fills indexes 1 to 22 of m_amount and leaves index 0 null. The focus frame watches each
    // field.
    for (int k = 1; k <= 22; ++k) {
        auto* e = MoneyField(group, QStringLiteral("F941Amount%1").arg(k), 9, 2);
        m_amount[size_t(k)] = e;
        m_frame->Watch(e);
    }
    for (int k : SignedLines)
        m_amount[size_t(k)]->setMinusKey(true);
    for (int k = 1; k <= 22; ++k) {
        const bool entered = std::find(std::begin(EnteredLines), std::end(EnteredLines), k) !=
                             std::end(EnteredLines);
        if (!entered) {
            m_amount[size_t(k)]->setReadOnly(true);
            m_amount[size_t(k)]->setFocusPolicy(Qt::NoFocus);
        }
    }
    m_numEmps = ComputedField(group, QStringLiteral("F941NumEmps"), 7);
    m_numEmps->setAlignment(Qt::AlignRight);
    for (int k = 1; k <= 8; ++k) {
        m_mark[size_t(k)] = new QCheckBox(group);
        m_mark[size_t(k)]->setObjectName(QStringLiteral("F941ChkMark%1").arg(k));
        m_frame->Watch(m_mark[size_t(k)]);
    }
    m_mark[1]->setText(QStringLiteral("Check and go to line 6."));
    m_mark[2]->setText(QStringLiteral("Apply to next return."));
    m_mark[3]->setText(QStringLiteral("Send a refund."));

    int row = 0;
    // Line number, caption and the amount in the right-hand column.
    const auto line = [&](const char* number, const QString& caption, QWidget* amount) {
        grid->addWidget(BoldLabel(group, QString::fromLatin1(number), 1.0, false), row, 0,
                        Qt::AlignTop);
        grid->addWidget(WrappedLabel(group, caption), row, 1, 1, amount ? 3 : 5);
        if (amount)
            grid->addWidget(amount, row, 4, 1, 2);
        ++row;
    };
    // Column 1, the rate and column 2.
    const auto columns = [&](const char* number, const QString& caption, int column1,
                             const char* rate) {
        grid->addWidget(BoldLabel(group, QString::fromLatin1(number), 1.0, false), row, 0,
                        Qt::AlignTop);
        grid->addWidget(WrappedLabel(group, caption), row, 1);
        grid->addWidget(m_amount[size_t(column1)], row, 2);
        grid->addWidget(new QLabel(QString::fromUtf8(rate), group), row, 3);
        grid->addWidget(m_amount[size_t(column1 + 1)], row, 4, 1, 2);
        ++row;
    };
    line("1",
         QStringLiteral("Number of employees who received wages, tips, or other compensation for "
                        "the pay period including: Mar. 12 (Quarter 1), June 12 (Quarter 2), Sept. "
                        "12 (Quarter 3), or Dec. 12 (Quarter 4)"),
         m_numEmps);
    line("2", QStringLiteral("Wages, tips, and other compensation"), m_amount[1]);
    line("3",
         QStringLiteral("Federal income tax withheld from wages, tips, and other compensation"),
         m_amount[2]);
    line("4",
         QStringLiteral("If no wages, tips, and other compensation are subject to social security "
                        "or Medicare tax"),
         m_mark[1]);
    grid->addWidget(new QLabel(QStringLiteral("Column 1"), group), row, 2, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Column 2"), group), row, 4, 1, 2, Qt::AlignCenter);
    ++row;
    columns("5a", QStringLiteral("Taxable social security wages"), 3, "× 0.124 =");
    columns("5b", QStringLiteral("Taxable social security tips"), 5, "× 0.124 =");
    columns("5c", QStringLiteral("Taxable Medicare wages & tips"), 7, "× 0.029 =");
    columns("5d",
            QStringLiteral("Taxable wages & tips subject to Additional Medicare Tax withholding"),
            9, "× 0.009 =");
    line("5e",
         QStringLiteral("Total social security and Medicare taxes. Add Column 2 from lines 5a, 5b, "
                        "5c, and 5d"),
         m_amount[11]);
    line("5f", QStringLiteral("Section 3121(q) Notice and Demand—Tax due on unreported tips"),
         m_amount[12]);
    line("6", QStringLiteral("Total taxes before adjustments. Add lines 3, 5e, and 5f"),
         m_amount[13]);
    line("7", QStringLiteral("Current quarter's adjustment for fractions of cents"), m_amount[14]);
    line("8", QStringLiteral("Current quarter's adjustment for sick pay"), m_amount[15]);
    line("9",
         QStringLiteral("Current quarter's adjustments for tips and group-term life insurance"),
         m_amount[16]);
    line("10", QStringLiteral("Total taxes after adjustments. Combine lines 6 through 9"),
         m_amount[17]);
    line("11",
         QStringLiteral("Qualified small business payroll tax credit for increasing research "
                        "activities. Attach Form 8974"),
         m_amount[18]);
    line("12",
         QStringLiteral("Total taxes after adjustments and credits. Subtract line 11 from "
                        "line 10"),
         m_amount[19]);
    line("13",
         QStringLiteral("Total deposits for this quarter, including overpayment applied from a "
                        "prior quarter and overpayments applied from Form 941-X, 941-X (PR), "
                        "944-X, or 944-X (SP) filed in the current quarter"),
         m_amount[20]);
    line("14",
         QStringLiteral("Balance due. If line 12 is more than line 13, enter the difference and "
                        "see instructions"),
         m_amount[21]);
    line("15", QStringLiteral("Overpayment. If line 13 is more than line 12, enter the difference"),
         m_amount[22]);
    auto* overpayment = new QHBoxLayout;
    overpayment->addWidget(new QLabel(QStringLiteral("Check one:"), group));
    overpayment->addWidget(m_mark[2]);
    overpayment->addWidget(m_mark[3]);
    overpayment->addStretch();
    grid->addLayout(overpayment, row++, 1, 1, 5);
    grid->setColumnStretch(1, 1);

    // These use clicked rather than toggled, so the setChecked calls in BlockToScreen do not run
    // OverpaymentClicked.
    connect(m_mark[2], &QCheckBox::clicked, this, [this] { OverpaymentClicked(2); });
    connect(m_mark[3], &QCheckBox::clicked, this, [this] { OverpaymentClicked(3); });
    return group;
}

QWidget* TFrm941::BuildPart2And3() {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* part2 = new QGroupBox(QStringLiteral("Part 2"));
    auto* grid = new QGridLayout(part2);
    grid->addWidget(
        WrappedLabel(part2, QStringLiteral("Tell us about your deposit schedule and tax "
                                           "liability for this quarter.")),
        0, 0, 1, 3);
    m_mark[4]->setText(QStringLiteral(
        "Line 12 on this return is less than $2,500 or line 12 on the return for the prior "
        "quarter was less than $2,500, and you didn't incur a $100,000 next-day deposit "
        "obligation during the current quarter."));
    m_mark[5]->setText(
        QStringLiteral("You were a monthly schedule depositor for the entire quarter."));
    m_mark[6]->setText(
        QStringLiteral("You were a semiweekly schedule depositor for any part of this quarter "
                       "(attach Schedule B)."));
    // Long captions wrap in a label beside the box.
    const auto wrapped = [part2](QCheckBox* box) {
        auto* row = new QHBoxLayout;
        auto* label = WrappedLabel(part2, box->text());
        box->setText(QString());
        label->setBuddy(box);
        row->addWidget(box, 0, Qt::AlignTop);
        row->addWidget(label, 1);
        return row;
    };
    grid->addWidget(BoldLabel(part2, QStringLiteral("16"), 1.0, false), 1, 0, Qt::AlignTop);
    grid->addLayout(wrapped(m_mark[4]), 1, 1, 1, 2);
    grid->addLayout(wrapped(m_mark[5]), 2, 1, 1, 2);
    static const char* const Months[] = {"", "Month 1", "Month 2", "Month 3",
                                         "Total liability for quarter"};
    static const char* const Names[] = {"", "TaxLibMonth1", "TaxLibMonth2", "TaxLibMonth3",
                                        "TaxLibQtr"};
    // Rows 3 to 6 (row = 2 + m) hold months 1 to 3 and then the quarter's total. The fields are
    // read-only; BlockToScreen fills them from the company record, and ScreenToBlock never reads
    // them back.
    for (int m = 1; m <= 4; ++m) {
        m_liability[size_t(m)] = MoneyField(part2, QString::fromLatin1(Names[m]), 9, 2);
        m_liability[size_t(m)]->setReadOnly(true);
        m_liability[size_t(m)]->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(new QLabel(QString::fromLatin1(Months[m]), part2), 2 + m, 1,
                        Qt::AlignRight);
        grid->addWidget(m_liability[size_t(m)], 2 + m, 2);
    }
    // The semiweekly box goes on row 7, below the four liability rows, matching the form's order.
    grid->addLayout(wrapped(m_mark[6]), 7, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    layout->addWidget(part2);

    auto* part3 = new QGroupBox(QStringLiteral("Part 3"));
    auto* g3 = new QGridLayout(part3);
    g3->addWidget(
        WrappedLabel(part3, QStringLiteral("Tell us about your business. If a question does NOT "
                                           "apply to your business, leave it blank.")),
        0, 0, 1, 3);
    m_endDate = new TDateEdit(part3);
    m_endDate->setObjectName(QStringLiteral("F941EndDate"));
    m_frame->Watch(m_endDate);
    g3->addWidget(BoldLabel(part3, QStringLiteral("17"), 1.0, false), 1, 0, Qt::AlignTop);
    g3->addWidget(
        WrappedLabel(part3, QStringLiteral("If your business has closed or you stopped paying "
                                           "wages, check here, and enter the final date you paid "
                                           "wages")),
        1, 1);
    g3->addWidget(m_mark[7], 1, 2, Qt::AlignTop);
    g3->addWidget(m_endDate, 2, 1, Qt::AlignRight);
    g3->addWidget(BoldLabel(part3, QStringLiteral("18"), 1.0, false), 3, 0, Qt::AlignTop);
    g3->addWidget(
        WrappedLabel(part3, QStringLiteral("If you're a seasonal employer and you don't have to "
                                           "file a return for every quarter of the year, check "
                                           "here")),
        3, 1);
    g3->addWidget(m_mark[8], 3, 2, Qt::AlignTop);
    g3->setColumnStretch(1, 1);
    layout->addWidget(part3);

    // These also use clicked, so loading the return with setChecked does not rerun them.
    connect(m_mark[4], &QCheckBox::clicked, this, &TFrm941::LessThan2500Clicked);
    connect(m_mark[7], &QCheckBox::clicked, this, &TFrm941::FinalDateClicked);
    return box;
}

void TFrm941::ShowCompany() {
    const TCompanyRec& co = m_dm.Company;
    // Each box gets one character of the filtered ID. mid past the end returns an empty string, so
    // a shorter ID leaves the last boxes blank, and digits after the ninth are not shown.
    const QString digits = FilterChars(co.get(Co::FederalID), DigitChars);
    for (int i = 1; i <= 9; ++i)
        m_ein[size_t(i)]->setText(digits.mid(i - 1, 1));
    m_name->setText(co.get(Co::Name));
    m_tradeName->setText(co.get(Co::TradeName));
    m_address->setText(co.get(Co::Address));
    m_suite->setText(co.get(Co::SuiteNum));
    m_city->setText(co.get(Co::City));
    // ForeignAdr chooses between the domestic state and ZIP and the foreign country, province and
    // postal code. The other set is blanked.
    const bool foreign = co.get(Co::ForeignAdr);
    m_state->setText(foreign ? QString() : co.get(Co::State));
    m_zip->setText(foreign ? QString() : co.get(Co::ZipCode));
    m_country->setText(foreign ? co.get(Co::ForeignCountry) : QString());
    m_province->setText(foreign ? co.get(Co::ForeignProvCo) : QString());
    m_postal->setText(foreign ? co.get(Co::ForeignZipCode) : QString());
}

void TFrm941::BlockToScreen(const TForm941& f) {
    m_numEmps->setText(QString::number(f.NumEmps));
    for (int k = 1; k <= 22; ++k)
        m_amount[size_t(k)]->setValue(f.A(k));
    for (int k = 1; k <= 8; ++k)
        m_mark[size_t(k)]->setChecked(f.ChkMark[size_t(k)]);
    m_endDate->setDateText(f.EndDate);
    const TCompanyRec& co = m_dm.Company;
    // The monthly and quarterly liabilities come from the company record, not from the block
    // passed in.
    for (int m = 1; m <= 3; ++m)
        m_liability[size_t(m)]->setValue(co.get(Co::TaxLibMonth(m)));
    m_liability[4]->setValue(co.get(Co::TaxLibQtr));
    // Brings the enabled states in line with the values just loaded.
    UpdateStates();
}

TForm941 TFrm941::ScreenToBlock() const {
    TForm941 f;
    // toInt gives 0 for empty or non-numeric text.
    f.NumEmps = m_numEmps->text().toInt();
    for (int k = 1; k <= 22; ++k)
        f.A(k) = m_amount[size_t(k)]->Value();
    for (int k = 1; k <= 8; ++k)
        f.ChkMark[size_t(k)] = m_mark[size_t(k)]->isChecked();
    // A date half typed is no date: the record keeps none, and Print refuses
    // a closed business without one.
    const QString date = m_endDate->DateText();
    // IsValidDate decides this. A partial date becomes an empty string rather than being kept.
    f.EndDate = IsValidDate(date) ? date : QString();
    return f;
}

int TFrm941::ChosenQuarter() const {
    // Returns 0 when the quarter list is off, even if an item was chosen earlier.
    return m_quarterList ? m_quarter->currentData().toInt() : 0;
}

QString TFrm941::StatusText() const {
    return m_status->currentMessage();
}

// The refund boxes and the date are only disabled, never cleared, so a box already checked stays
// checked while disabled.
void TFrm941::UpdateStates() {
    // The refund boxes mean something only with an overpayment.
    const bool overpaid = m_amount[22]->Value() != 0;
    m_mark[2]->setEnabled(overpaid);
    m_mark[3]->setEnabled(overpaid);
    m_endDate->setEnabled(m_mark[7]->isChecked());
}

// Round-trips the screen through ChangeLessThan2500 but copies back only boxes 4 and 5, so any
// other change it makes to the block is dropped.
void TFrm941::LessThan2500Clicked(bool checked) {
    TForm941 f = ScreenToBlock();
    ChangeLessThan2500(f, checked);
    m_mark[4]->setChecked(f.ChkMark[4]);
    m_mark[5]->setChecked(f.ChkMark[5]);
}

// box is 2 or 3. Checking one clears the other; unchecking leaves both clear, which is allowed.
void TFrm941::OverpaymentClicked(int box) {
    if (m_mark[size_t(box)]->isChecked())
        m_mark[size_t(box == 2 ? 3 : 2)]->setChecked(false);
}

// Clearing the date on uncheck means ScreenToBlock then stores none.
void TFrm941::FinalDateClicked(bool checked) {
    if (!checked)
        m_endDate->setDateText(QString());
    UpdateStates();
}

// Controls to block, arithmetic, then block back to controls. Fields that BlockToScreen does not
// read are left unchanged.
void TFrm941::BtnCalculateClick() {
    TForm941 f = ScreenToBlock();
    Calc941(f);
    BlockToScreen(f);
}

void TFrm941::Focus(T941Field field) {
    QWidget* w = nullptr;
    switch (field) {
    case T941Field::Quarter:
        w = m_quarter;
        break;
    case T941Field::NoWagesBox:
        w = m_mark[1];
        break;
    case T941Field::Overpayment:
        w = m_mark[2];
        break;
    case T941Field::Line12:
        w = m_amount[20];
        break;
    case T941Field::EndDate:
        w = m_endDate;
        break;
    case T941Field::Print:
        w = m_print;
        break;
    }
    // Disabled widgets are skipped. For example, Quarter while the list is off leaves the focus
    // where it was.
    if (w && w->isEnabled())
        w->setFocus();
}

void TFrm941::BtnPrintClick() {
    // Calculates first so the checks see the current arithmetic. Only the first problem is
    // reported, and its field gets the focus.
    BtnCalculateClick();
    const TForm941 form = ScreenToBlock();
    const auto problems = Form941Problems(form, m_dm.Company, m_quarterList, ChosenQuarter());
    if (!problems.empty()) {
        Focus(problems.front().Field);
        ShowMessageBox(problems.front().Message);
        return;
    }
    const auto print = AskFormPrint(this, Form941Title, true);
    // An empty result stops here without printing.
    if (!print)
        return;
    // The quarter is taken by value; it is 0 when the list is off.
    const int chosen = ChosenQuarter();
    Reports.Execute(this, [this, &form, &print, chosen](TPageList& pages) {
        PrintForm941(pages, form, m_dm.Company, m_settings.Preparer, *print, chosen);
        return true;
    });
}

void TFrm941::BtnTaxAdjustmentClick() {
    // The current return is calculated and written to the company record before Schedule B opens,
    // so the schedule works from it.
    TForm941 f = ScreenToBlock();
    Calc941(f);
    Write941(f, m_dm.Company);
    RunScheduleB(this);
    // The liabilities may have changed; the return is filled again over the
    // operator's entries.
    TForm941 again = Read941(m_dm.Company);
    m_totals = Collect941(m_dm);
    Fill941(again, m_totals);
    Calc941(again);
    BlockToScreen(again);
}

void TFrm941::BtnHelpClick() {
    // ProgramFolder is joined without a separator, so it has to end in one.
    const QString file = m_settings.ProgramFolder + QStringLiteral("Inst 941.pdf");
    if (!QFile::exists(file)) {
        ShowMessageBox(QStringLiteral("The IRS Instructions cannot no be found"), QString(),
                       MsgStyle::error());
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void TFrm941::StoreForm() {
    // Calculates before writing, so the stored block always holds the current arithmetic.
    TForm941 f = ScreenToBlock();
    Calc941(f);
    Write941(f, m_dm.Company);
}

void TFrm941::BtnCloseClick() {
    // Closes with reject; this method itself writes nothing to the company record.
    reject();
}
