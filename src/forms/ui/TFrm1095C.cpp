#include "forms/ui/TFrm1095C.h"

#include "common/Messages.h"
#include "common/TextRules.h"
#include "common/ui/TCheckBoxEdit.h"
#include "common/ui/TDateEdit.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TFilterEdit.h"
#include "forms/ui/FormWidgets.h"
#include "forms/ui/TFormFocusFrame.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "model/ui/ScreenLook.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"
#include "storage/ui/TFrmRecList.h"
#include "storage/ui/TRSNavigator.h"

#include <QDesktopServices>
#include <QEvent>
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

// Letters and spaces, the filter for first and last names in Part III.
const QString Letters = QStringLiteral("['A'..'Z','a'..'z',' ']");
const QString Digits = QStringLiteral("['0'..'9']");

// A date edit showing its EmptyText placeholder yields an empty string, so a blank date is stored
// as empty rather than as the placeholder.
QString DateOf(const TDateEdit* edit) {
    return edit->DateText() == TDateEdit::EmptyText ? QString() : edit->DateText();
}

} // namespace

TFrm1095C::TFrm1095C(TFrmDataModule& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setWindowTitle(Form1095CCaption);
    setObjectName(QStringLiteral("TFrm1095C"));
    // Everything is laid out on page, which the scroll area takes over further down.
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);

    v->addWidget(NotApprovedLabel(page, QStringLiteral("LblNotApproved")));
    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel(QStringLiteral("<b><big>Form 1095-C</big></b>  "
                                                 "Employer-Provided Health Insurance Offer and "
                                                 "Coverage  <b><big>2025</big></b>"),
                                  page),
                       1);
    m_void = FormCheck(page, QStringLiteral("F1095CVoid"));
    // VOID shows its stored value but is disabled and read-only; ControlsToForm passes that value
    // through unchanged.
    m_void->setEnabled(false);
    m_void->setReadOnly(true);
    m_correct = FormCheck(page, QStringLiteral("F1095CCorrect"));
    heading->addWidget(m_void);
    heading->addWidget(new QLabel(QStringLiteral("VOID"), page));
    heading->addWidget(m_correct);
    heading->addWidget(new QLabel(QStringLiteral("CORRECTED"), page));
    v->addLayout(heading);

    // Part I: the employee and the employer, read-only.
    v->addWidget(PartHeading(page, QStringLiteral("Part I"), QStringLiteral("Employee")));
    auto* part1 = new QGridLayout;
    v->addLayout(part1);
    // This order must match texts in PutEmployee, where index 2 holds the last name and suffix
    // together.
    const char* const employeeNames[] = {"EmpFirstName", "EmpMiddleInitial", "EmpLastName",
                                         "EmpSocSecNum", "EmpAddress",       "EmpCity",
                                         "EmpState",     "EmpZipCode"};
    const int employeeChars[] = {15, 1, 25, 11, 30, 22, 2, 10};
    for (int k = 0; k < 8; ++k)
        m_employee[size_t(k)] =
            ComputedField(page, QLatin1String(employeeNames[k]), employeeChars[k]);
    const char* const employerNames[] = {"CompName",  "CompFederalID", "CompAddress",    "CompCity",
                                         "CompState", "CompZipCocde",  "CompPhoneNumber"};
    const int employerChars[] = {30, 10, 30, 22, 12, 12, 12};
    for (int k = 0; k < 7; ++k)
        m_employer[size_t(k)] =
            ComputedField(page, QLatin1String(employerNames[k]), employerChars[k]);
    // Places a caption at (row, column) and up to three fields side by side one grid row below,
    // skipping null widgets; the stretch keeps the fields at the left. For example, line(2, 1,
    // ...) puts the city, state and ZIP caption at (2, 1) and the three fields at (3, 1).
    const auto line = [&](int row, int column, const QString& caption, QWidget* a,
                          QWidget* b = nullptr, QWidget* c = nullptr) {
        part1->addWidget(BoxCaption(page, QString(), caption), row, column);
        auto* h = new QHBoxLayout;
        for (QWidget* w : {a, b, c})
            if (w)
                h->addWidget(w);
        h->addStretch();
        part1->addLayout(h, row + 1, column);
    };
    line(0, 0, QStringLiteral("1 Name of employee (first name, middle initial, last name)"),
         m_employee[0], m_employee[1], m_employee[2]);
    line(0, 1, QStringLiteral("2 Social security number (SSN)"), m_employee[3]);
    line(2, 0, QStringLiteral("3 Street address (including apartment no.)"), m_employee[4]);
    line(2, 1, QStringLiteral("4 City or town, 5 State or province, 6 Country and ZIP"),
         m_employee[5], m_employee[6], m_employee[7]);
    part1->addWidget(new QLabel(QStringLiteral("<b>Applicable Large Employer Member "
                                               "(Employer)</b>"),
                                page),
                     4, 0, 1, 2);
    line(5, 0, QStringLiteral("7 Name of employer"), m_employer[0]);
    line(5, 1, QStringLiteral("8 Employer identification number (EIN)"), m_employer[1]);
    line(7, 0, QStringLiteral("9 Street address (including room or suite no.)"), m_employer[2]);
    line(7, 1, QStringLiteral("10 Contact telephone number"), m_employer[6]);
    line(9, 0, QStringLiteral("11 City or town, 12 State or province, 13 Country and ZIP"),
         m_employer[3], m_employer[4], m_employer[5]);

    // Part II: the offer of coverage.
    v->addWidget(
        PartHeading(page, QStringLiteral("Part II"), QStringLiteral("Employee Offer of Coverage")));
    auto* guidance = BoxCaption(
        page, QString(),
        QStringLiteral("See pages 11 through 13 of the IRS Instructions for the correct codes "
                       "to enter on lines 14 and 16, and to determine if you are required "
                       "to complete line 17. If you enter code 1B, 1C, 1D,  1E, 1J, 1K, 1L, "
                       "1M, 1N, 1O, 1P, 1Q, 1T, or 1U on line 14, then line 15 requires an "
                       "entry, otherwise leave line 15 blank. If you enter code 1L, 1M, 1N, "
                       "1O, 1P, 1Q, 1T, or 1U on line 14, then you must complete line 17, "
                       "otherwise leave line 17 blank."));
    guidance->setObjectName(QStringLiteral("StaticText1"));
    v->addWidget(guidance);
    auto* ageRow = new QHBoxLayout;
    m_age = ComputedField(page, QStringLiteral("EmployeeAge"), 3);
    m_psm = FormText(page, QStringLiteral("F1095CPSM"), 2, Digits, false);
    // Two characters may be typed, but the box is sized for three.
    FitChars(m_psm, 3);
    ageRow->addWidget(new QLabel(QStringLiteral("Employee's Age on January 1"), page));
    ageRow->addWidget(m_age);
    ageRow->addSpacing(24);
    ageRow->addWidget(new QLabel(QStringLiteral("Plan Start Month (enter 2-digit number):"), page));
    ageRow->addWidget(m_psm);
    ageRow->addStretch();
    v->addLayout(ageRow);
    m_psmHint =
        new QLabel(QStringLiteral("  If no Plan was Offered, Enter \"00\" in this Field."), page);
    m_psmHint->setObjectName(QStringLiteral("LblPSMHint"));
    // The hint starts hidden; eventFilter shows it only while the plan start month has focus.
    m_psmHint->setVisible(false);
    v->addWidget(m_psmHint);

    auto* part2 = new QGridLayout;
    v->addLayout(part2);
    const char* const lines[] = {"14 Offer of Coverage (enter required code)",
                                 "15 Employee Required Contribution (see instructions)",
                                 "16 Section 4980H Safe Harbor and Other Relief (enter code, if "
                                 "applicable)",
                                 "17 ZIP Code"};
    // Line captions go in column 0, rows 1 to 4, while row 0 holds the column names.
    for (int r = 0; r < 4; ++r) {
        QLabel* caption = BoxCaption(page, QString(), QLatin1String(lines[r]));
        caption->setMinimumWidth(150);
        part2->addWidget(caption, r + 1, 0);
    }
    for (int j = 0; j < CoverageColumns; ++j) {
        part2->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(CoverageColumnName(j)), page),
                         0, j + 1, Qt::AlignCenter);
        m_box14[size_t(j)] =
            FormText(page, QStringLiteral("F1095CBox14_%1").arg(j), 2,
                     QStringLiteral("['1','A'..'H','J'..'U','a'..'h','j'..'u']"), true);
        m_box15[size_t(j)] = FormDollars(page, QStringLiteral("F1095CBox15_%1").arg(j), 4);
        m_box16[size_t(j)] = FormText(page, QStringLiteral("F1095CBox16_%1").arg(j), 2,
                                      QStringLiteral("['2','A'..'H','a'..'h']"), true);
        m_box17[size_t(j)] =
            FormText(page, QStringLiteral("F1095CBox17_%1").arg(j), 5, Digits, false);
        part2->addWidget(m_box14[size_t(j)], 1, j + 1);
        part2->addWidget(m_box15[size_t(j)], 2, j + 1);
        part2->addWidget(m_box16[size_t(j)], 3, j + 1);
        part2->addWidget(m_box17[size_t(j)], 4, j + 1);
    }

    // Part III: the covered individuals.
    v->addWidget(
        PartHeading(page, QStringLiteral("Part III"), QStringLiteral("Covered Individuals")));
    auto* covRow = new QHBoxLayout;
    m_covInd = FormCheck(page, QStringLiteral("F1095CCovInd"));
    covRow->addWidget(m_covInd);
    covRow->addWidget(
        new QLabel(
            QStringLiteral("This box must be checked in order to process and print Part III"),
            page),
        1);
    v->addLayout(covRow);
    auto* part3 = new QGridLayout;
    v->addLayout(part3);
    const char* const headings[] = {
        "",        "(a) First name",   "M.I.", "Last name", "(b) SSN or other TIN",
        "(c) DOB", "(d) All 12 months"};
    for (int c = 0; c < 7; ++c)
        part3->addWidget(BoxCaption(page, QString(), QLatin1String(headings[c])), 0, c);
    // Month m goes to grid column 6 + m, so January is column 7 and December column 18, after the
    // six heading columns.
    for (int m = 1; m <= 12; ++m)
        part3->addWidget(BoxCaption(page, QString(), CoverageColumnName(m)), 0, 6 + m,
                         Qt::AlignCenter);
    for (int i = 1; i <= CoveredRows; ++i) {
        const auto n = size_t(i);
        part3->addWidget(new QLabel(QString::number(17 + i), page), i, 0);
        m_first[n] = FormText(page, QStringLiteral("F1095CBoxaFN%1").arg(i), 15, Letters, false);
        m_middle[n] = FormText(page, QStringLiteral("F1095CBoxaMI%1").arg(i), 1,
                               QStringLiteral("['A'..'Z','a'..'z']"), true);
        m_last[n] = FormText(page, QStringLiteral("F1095CBoxaLN%1").arg(i), 22, Letters, false);
        m_ssn[n] = MaskedField(page, QStringLiteral("F1095CBoxb%1").arg(i),
                               QStringLiteral("000-00-0000; "));
        m_dob[n] = new TDateEdit(page);
        m_dob[n]->setObjectName(QStringLiteral("F1095CBoxc%1").arg(i));
        m_allYear[n] = FormCheck(page, QStringLiteral("F1095CBoxd%1").arg(i));
        part3->addWidget(m_first[n], i, 1);
        part3->addWidget(m_middle[n], i, 2);
        part3->addWidget(m_last[n], i, 3);
        part3->addWidget(m_ssn[n], i, 4);
        part3->addWidget(m_dob[n], i, 5);
        part3->addWidget(m_allYear[n], i, 6, Qt::AlignCenter);
        for (int m = 1; m <= 12; ++m) {
            m_month[n][size_t(m)] =
                FormCheck(page, QStringLiteral("F1095CBoxe%1_%2").arg(i).arg(m));
            part3->addWidget(m_month[n][size_t(m)], i, 6 + m, Qt::AlignCenter);
            // Each month box and the row's all-year box report the row number to their handler,
            // not the month.
            connect(m_month[n][size_t(m)], &TCheckBoxEdit::toggled, this,
                    [this, i] { RowMonthClicked(i); });
        }
        connect(m_allYear[n], &TCheckBoxEdit::toggled, this, [this, i] { RowAllYearClicked(i); });
    }
    // Row 1 is the employee, from the employee's own fields.
    for (QLineEdit* e :
         {static_cast<QLineEdit*>(m_first[1]), static_cast<QLineEdit*>(m_middle[1]),
          static_cast<QLineEdit*>(m_last[1]), m_ssn[1], static_cast<QLineEdit*>(m_dob[1])}) {
        // Row 1's name, SSN and birth date are read-only and take no focus, but its all-year and
        // month boxes stay editable and remain in the tab order.
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    v->addStretch();

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollBox"));
    m_scroll->setWidget(page);
    m_scroll->setWidgetResizable(true);

    m_navigator = new TRSNavigator(this);
    m_navigator->setObjectName(QStringLiteral("RSNavigator"));
    // The navigator drives dm.RSEmployee. Its before-action hook can cancel a move, and its
    // after-action hook redisplays the current employee.
    m_navigator->setRecordSet(&dm.RSEmployee);
    m_navigator->setVisibleButtons({TRSNavigator::nbFirst, TRSNavigator::nbNext,
                                    TRSNavigator::nbPrior, TRSNavigator::nbLast,
                                    TRSNavigator::nbList});
    m_navigator->setHint(TRSNavigator::nbFirst, QStringLiteral("First Employee (Alt+F)"));
    m_navigator->setHint(TRSNavigator::nbNext, QStringLiteral("Next Employee (Alt+N)"));
    m_navigator->setHint(TRSNavigator::nbPrior, QStringLiteral("Prior Employee (Alt+P)"));
    m_navigator->setHint(TRSNavigator::nbLast, QStringLiteral("Last Employee (Alt+L)"));
    m_navigator->setHint(TRSNavigator::nbList, QStringLiteral("List Employees (Alt+I)"));
    m_navigator->OnBeforeAction = [this](TRSNavigator& nav) { BeforeAction(nav); };
    m_navigator->OnAfterAction = [this](TRSNavigator&) { PutEmployee(); };
    m_navigator->OnBtnListClick = [this](TRSNavigator&) { ListClick(); };

    m_employees = FormButton(this, QStringLiteral("E&mployees"), QStringLiteral("BtnEmployees"));
    m_help = FormButton(this, QStringLiteral("Help"), QStringLiteral("BtnHelp"),
                        QStringLiteral("Click here for IRS Instructions"));
    m_printOne = FormButton(this, QStringLiteral("Print &One"), QStringLiteral("BtnPrintOne"));
    m_printAll = FormButton(this, QStringLiteral("Print &All"), QStringLiteral("BtnPrintAll"));
    m_printInst = FormButton(this, QStringLiteral("P&rint Inst."), QStringLiteral("BtnPrintInst"));
    m_close = FormButton(this, QStringLiteral("&Close"), QStringLiteral("BtnClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_navigator);
    buttons->addStretch();
    for (QPushButton* b : {m_employees, m_help, m_printOne, m_printAll, m_printInst, m_close})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_scroll, 1);
    layout->addLayout(buttons);

    // The entry fields in the order Enter and Tab visit them.
    std::vector<QWidget*> entries = {m_correct, m_psm};
    for (int j = 0; j < CoverageColumns; ++j)
        entries.push_back(m_box14[size_t(j)]);
    for (int j = 0; j < CoverageColumns; ++j)
        entries.push_back(m_box15[size_t(j)]);
    for (int j = 0; j < CoverageColumns; ++j)
        entries.push_back(m_box16[size_t(j)]);
    for (int j = 0; j < CoverageColumns; ++j)
        entries.push_back(m_box17[size_t(j)]);
    entries.push_back(m_covInd);
    // Row 1 adds only its all-year and month boxes, because its name, SSN and birth date are
    // locked.
    for (int i = 1; i <= CoveredRows; ++i) {
        const auto n = size_t(i);
        if (i > 1)
            entries.insert(entries.end(), {m_first[n], m_middle[n], m_last[n], m_ssn[n], m_dob[n]});
        entries.push_back(m_allYear[n]);
        for (int m = 1; m <= 12; ++m)
            entries.push_back(m_month[n][size_t(m)]);
    }
    m_focus = new TFormFocusFrame(this);
    // The scroll-key helper is given the scroll area, the plan start month and the final month box
    // of the last row.
    m_keys = new TFormScrollKeys(m_scroll, m_psm, entries.back());
    for (size_t k = 0; k < entries.size(); ++k) {
        m_focus->Watch(entries[k]);
        m_keys->Watch(entries[k]);
        if (k > 0)
            setTabOrder(entries[k - 1], entries[k]);
    }
    // Catches focus changes on the plan start month, which show and hide its hint.
    m_psm->installEventFilter(this);

    // textEdited fires only on typing, so the setText calls in FormToControls and
    // AllYearCodeChanged do not retrigger it.
    connect(m_box14[0], &QLineEdit::textEdited, this, &TFrm1095C::AllYearCodeChanged);
    connect(m_employees, &QPushButton::clicked, this, &TFrm1095C::BtnEmployeesClick);
    connect(m_help, &QPushButton::clicked, this, &TFrm1095C::BtnHelpClick);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    ScaleScreen(this, Settings().ScalingPct);
    FitScrollingForm(m_scroll);
    // FormShow loads the current employee only after every control and the navigator exist.
    FormShow();
}

void TFrm1095C::FormShow() {
    // Fetches the current record before it is shown.
    m_dm.RSEmployee.GetRec();
    PutEmployee();
    // The company's employer block is filled only here, not on each navigation.
    const TEmployerBlock employer = EmployerBlockOf(m_dm.Company, QStringLiteral(" suite "));
    const QString texts[] = {employer.Name,  employer.FederalID, employer.Address, employer.City,
                             employer.State, employer.ZipCode,   employer.Phone};
    for (int k = 0; k < 7; ++k)
        m_employer[size_t(k)]->setText(texts[k]);
    for (QPushButton* b : {m_printOne, m_printAll, m_printInst})
        b->setEnabled(false);
    m_keys->ScrollToTop();
    m_psm->setFocus();
}

void TFrm1095C::PutEmployee() {
    const TEmployeeRec& e = m_dm.Employee;
    // The suffix joins the last name with one space and the ends are trimmed, so last name Doe
    // with suffix Jr. gives "Doe Jr.", and an empty suffix gives "Doe".
    const QString texts[] = {
        e.get(Emp::FirstName),
        e.get(Emp::MiddleInitial),
        (e.get(Emp::LastName).trimmed() + QLatin1Char(' ') + e.get(Emp::Suffix).trimmed())
            .trimmed(),
        e.get(Emp::SocSecNum),
        e.get(Emp::Address),
        e.get(Emp::City),
        e.get(Emp::State),
        e.get(Emp::ZipCode)};
    for (int k = 0; k < 8; ++k)
        m_employee[size_t(k)]->setText(texts[k].trimmed());
    FormToControls(Load1095C(e));
}

// Loads every control from f. The all-year and month signals are blocked so the row handlers do
// not clear or re-derive boxes while a stored row loads.
void TFrm1095C::FormToControls(const TForm1095C& f) {
    m_void->setChecked(f.Void);
    m_correct->setChecked(f.Correct);
    m_age->setText(QString::number(f.EmployeeAge));
    m_psm->setText(f.PlanStartMonth.trimmed());
    for (int j = 0; j < CoverageColumns; ++j) {
        const auto n = size_t(j);
        m_box14[n]->setText(f.Box14[n].trimmed());
        m_box15[n]->setValue(f.Box15[n]);
        m_box16[n]->setText(f.Box16[n].trimmed());
        m_box17[n]->setText(f.Box17[n].trimmed());
    }
    m_covInd->setChecked(f.CoveredIndividuals);
    for (int i = 1; i <= CoveredRows; ++i) {
        const auto n = size_t(i);
        const TCoveredPerson& p = f.Covered[n];
        m_first[n]->setText(p.FirstName.trimmed());
        m_middle[n]->setText(p.MiddleInitial.trimmed());
        m_last[n]->setText(p.LastName.trimmed());
        m_ssn[n]->setText(p.SSN.trimmed());
        m_dob[n]->setDateText(p.BirthDate);
        const QSignalBlocker block(m_allYear[n]);
        m_allYear[n]->setChecked(p.AllYear);
        for (int m = 1; m <= 12; ++m) {
            const QSignalBlocker blockMonth(m_month[n][size_t(m)]);
            m_month[n][size_t(m)]->setChecked(p.Months[size_t(m)]);
            // Months are disabled when the row is all-year, matching what RowAllYearClicked does.
            m_month[n][size_t(m)]->setEnabled(!p.AllYear);
        }
    }
    EnableMonths();
}

// Starts from a default TForm1095C, so anything not read from a control stays at its default.
// EmployeeAge comes back from the displayed text through toInt.
TForm1095C TFrm1095C::ControlsToForm() const {
    TForm1095C f;
    f.Void = m_void->Checked();
    f.Correct = m_correct->Checked();
    f.EmployeeAge = m_age->text().toInt();
    f.PlanStartMonth = m_psm->text();
    for (int j = 0; j < CoverageColumns; ++j) {
        const auto n = size_t(j);
        f.Box14[n] = m_box14[n]->text().trimmed();
        f.Box15[n] = m_box15[n]->Value();
        f.Box16[n] = m_box16[n]->text().trimmed();
        f.Box17[n] = m_box17[n]->text().trimmed();
    }
    f.CoveredIndividuals = m_covInd->Checked();
    for (int i = 1; i <= CoveredRows; ++i) {
        const auto n = size_t(i);
        TCoveredPerson& p = f.Covered[n];
        p.FirstName = m_first[n]->text().trimmed();
        p.MiddleInitial = m_middle[n]->text().trimmed();
        p.LastName = m_last[n]->text().trimmed();
        p.SSN = MaskedText(m_ssn[n]);
        p.BirthDate = DateOf(m_dob[n]);
        p.AllYear = m_allYear[n]->Checked();
        for (int m = 1; m <= 12; ++m)
            p.Months[size_t(m)] = m_month[n][size_t(m)]->Checked();
    }
    return f;
}

void TFrm1095C::EnableMonths() {
    const bool on = !HoldsCode(m_box14[0]->text());
    for (int j = 1; j < CoverageColumns; ++j)
        for (QWidget* w : std::initializer_list<QWidget*>{m_box14[size_t(j)], m_box15[size_t(j)],
                                                          m_box16[size_t(j)], m_box17[size_t(j)]})
            w->setEnabled(on);
}

// Lets ApplyAllYearCode rework the columns from the whole form, then copies columns 1 onward back
// to the screen; column 0 keeps what was typed.
void TFrm1095C::AllYearCodeChanged() {
    TForm1095C f = ControlsToForm();
    ApplyAllYearCode(f);
    for (int j = 1; j < CoverageColumns; ++j) {
        const auto n = size_t(j);
        m_box14[n]->setText(f.Box14[n]);
        m_box15[n]->setValue(f.Box15[n]);
        m_box16[n]->setText(f.Box16[n]);
        m_box17[n]->setText(f.Box17[n]);
    }
    EnableMonths();
}

// Checking all-year clears and disables the row's twelve months, while unchecking only re-enables
// them and leaves them clear. Blocking each box stops RowMonthClicked from firing once per cleared
// month.
void TFrm1095C::RowAllYearClicked(int row) {
    const auto n = size_t(row);
    const bool all = m_allYear[n]->Checked();
    for (int m = 1; m <= 12; ++m) {
        TCheckBoxEdit* box = m_month[n][size_t(m)];
        const QSignalBlocker block(box);
        if (all)
            box->setChecked(false);
        box->setEnabled(!all);
    }
}

// ApplyRowMonths decides from the twelve month flags whether the row counts as all-year. Only a
// true result acts, so unchecking a month never clears the all-year box.
void TFrm1095C::RowMonthClicked(int row) {
    const auto n = size_t(row);
    TCoveredPerson p;
    for (int m = 1; m <= 12; ++m)
        p.Months[size_t(m)] = m_month[n][size_t(m)]->Checked();
    ApplyRowMonths(p);
    if (!p.AllYear)
        return;
    // Checking the twelfth month turns the row into "covered all 12 months".
    m_allYear[n]->setChecked(true);
}

// Prepare1095C adjusts the form. Check1095C then either passes it, asks yes/no questions through
// the callback, or returns a problem carrying a message and a field name.
bool TFrm1095C::PrepareAndCheck() {
    TForm1095C f = ControlsToForm();
    Prepare1095C(f);
    const std::optional<T1095CProblem> problem = Check1095C(f, [](const QString& question) {
        return ShowMessageBox(question, QString(), MsgStyle::yesNo()) == MsgResult::Yes;
    });
    // What the preparation and the check dropped shows on the screen.
    for (int j = 0; j < CoverageColumns; ++j) {
        m_box15[size_t(j)]->setValue(f.Box15[size_t(j)]);
        m_box17[size_t(j)]->setText(f.Box17[size_t(j)]);
    }
    // Callers go on to save only when this returns true.
    if (!problem)
        return true;
    ShowMessageBox(problem->Message);
    // problem->Field is matched against the object names set in the constructor, such as
    // F1095CPSM; when no child has that name, only the message is shown.
    if (auto* field = findChild<QWidget*>(problem->Field)) {
        // The header fields are at the top of the form; the focus frame
        // scrolls any other field into view.
        if (field == m_age || field == m_psm)
            m_keys->ScrollToTop();
        field->setFocus();
    }
    return false;
}

// Writes into m_dm.Employee and posts the record; every caller shown wraps this in Guarded.
void TFrm1095C::Save() {
    Write1095C(ControlsToForm(), m_dm.Employee);
    m_dm.RSEmployee.PostRec();
}

void TFrm1095C::BeforeAction(TRSNavigator& nav) {
    // Cancelling the navigator keeps the current employee on screen when either the check or the
    // save fails.
    if (!PrepareAndCheck() || !Guarded([this] { Save(); }))
        nav.Cancel();
}

void TFrm1095C::ListClick() {
    // Saves exactly as a navigation does; after the list closes, PutEmployee shows whichever
    // record is now current.
    if (!PrepareAndCheck() || !Guarded([this] { Save(); }))
        return;
    EmployeeList(m_dm, this);
    PutEmployee();
}

void TFrm1095C::BtnEmployeesClick() {
    // Saves without PrepareAndCheck before the employee screen opens. RunEmployeeScreen may be
    // unset, and the record is fetched and redisplayed either way.
    if (!Guarded([this] { Save(); }))
        return;
    if (RunEmployeeScreen)
        RunEmployeeScreen(this);
    m_dm.RSEmployee.GetRec();
    PutEmployee();
}

void TFrm1095C::BtnHelpClick() {
    const QString file = Settings().ProgramFolder + QStringLiteral("Inst 1094-95-C.pdf");
    if (!QFile::exists(file)) {
        ShowMessageBox(QStringLiteral("The IRS Instructions cannot be found"), QString(),
                       MsgStyle::error());
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void TFrm1095C::done(int result) {
    // Closing stores the entries as typed; they are checked on the next
    // navigation.
    if (!m_closing) {
        m_closing = true;
        Guarded([this] { Save(); });
    }
    QDialog::done(result);
}

void TFrm1095C::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    // The navigator gets first refusal on other keys, such as the Alt shortcuts named in its
    // hints.
    if (m_navigator->KeyDownHandler(event->key(), event->modifiers()))
        return;
    QDialog::keyPressEvent(event);
}

bool TFrm1095C::eventFilter(QObject* watched, QEvent* event) {
    // Only focus in and out on the plan start month toggles the hint. Every event still passes to
    // the base filter, so nothing is consumed.
    if (watched == m_psm && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        m_psmHint->setVisible(event->type() == QEvent::FocusIn);
    return QDialog::eventFilter(watched, event);
}
