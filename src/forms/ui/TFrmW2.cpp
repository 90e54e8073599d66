#include "forms/ui/TFrmW2.h"

#include "common/Exceptions.h"
#include "common/Messages.h"
#include "common/MoneyText.h"
#include "common/Rounding.h"
#include "common/TextRules.h"
#include "common/ui/TCheckBoxEdit.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TFilterEdit.h"
#include "common/ui/TStateEdit.h"
#include "forms/ui/FormWidgets.h"
#include "forms/ui/TFormFocusFrame.h"
#include "model/CompanyRules.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "model/ui/ScreenLook.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"
#include "storage/W2ReviewState.h"
#include "storage/ui/TFrmRecList.h"
#include "storage/ui/TRSNavigator.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

std::function<std::optional<TFrmW2::TCopyChoice>(TFrmW2::TCopyChoice)> TFrmW2::CopyTypeAnswer;
std::function<int()> TFrmW2::CodeListAnswer;

namespace {

// The width of a box the window computes.
constexpr int ShownWidth = 110;

// The copy type and the SSN mask outlast the window for the program run.
TFrmW2::TCopyChoice& LastCopyChoice() {
    static TFrmW2::TCopyChoice choice;
    return choice;
}

// The box's amount as the window shows it: ",0.00", or nothing at zero.
QString Amount(double v) {
    return RoundValue(v, 2) == 0 ? QString() : FormatAmount(v, 2);
}

// Letters A to N, P to T, V, W, Y and Z: O, U and X are no box 12 codes.
const QString CodeChars = QStringLiteral("['A'..'N','P'..'T','V','W','Y','Z','a'..'n','p'..'t','v',"
                                         "'w','y','z']");

class TFrmFormType : public QDialog {
public:
    TFrmFormType(TFrmW2::TCopyChoice preselected, QWidget* parent) : QDialog(parent) {
        setWindowTitle(QStringLiteral("Form W-2 Type"));
        auto* v = new QVBoxLayout(this);
        v->addWidget(new QLabel(QStringLiteral("Select a Form Type to print"), this));
        for (int i = 0; i < 5; ++i) {
            m_radio[i] = new QRadioButton(W2CopyLabel(TW2Copy(i)), this);
            m_group.addButton(m_radio[i], i);
            v->addWidget(m_radio[i]);
        }
        m_radio[int(preselected.Copy)]->setChecked(true);
        m_mask = new QCheckBox(QStringLiteral("&Mask SSN on Employee/Employer Copy"), this);
        m_mask->setChecked(true);
        v->addWidget(m_mask);
        auto* buttons = new QDialogButtonBox(this);
        buttons->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
        buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        v->addWidget(buttons);
    }
    TFrmW2::TCopyChoice Choice() const {
        return {TW2Copy(m_group.checkedId()), m_mask->isChecked()};
    }

private:
    QButtonGroup m_group;
    std::array<QRadioButton*, 5> m_radio{};
    QCheckBox* m_mask = nullptr;
};

int RunCodeList(QWidget* parent) {
    if (TFrmW2::CodeListAnswer)
        return TFrmW2::CodeListAnswer();
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("IRS Box 12 Codes "));
    auto* v = new QVBoxLayout(&dialog);
    auto* table = new QTableWidget(int(Box12Codes().size()), 2, &dialog);
    table->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Code Description")});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < int(Box12Codes().size()); ++r) {
        table->setItem(r, 0, new QTableWidgetItem(QLatin1String(Box12Codes()[size_t(r)].Code)));
        table->setItem(r, 1,
                       new QTableWidgetItem(QLatin1String(Box12Codes()[size_t(r)].Description)));
    }
    table->selectRow(0);
    table->resizeColumnToContents(0);
    v->addWidget(table);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(table, &QTableWidget::cellDoubleClicked, &dialog, &QDialog::accept);
    v->addWidget(buttons);
    dialog.resize(640, 480);
    return dialog.exec() == QDialog::Accepted ? table->currentRow() : -1;
}

} // namespace

TFrmW2::TFrmW2(TFrmDataModule& dm, QWidget* parent)
    : QDialog(parent), RptW2(QStringLiteral("Form W-2"), QStringLiteral("Employee Form W-2")),
      RptW2D1(QStringLiteral("Form W-2"), QStringLiteral("Employer Form W-2")),
      RptSSAW2(QStringLiteral("SSA Form W-2"), QStringLiteral("SSA Form W-2")),
      RptW2Worksheet(QStringLiteral("Form W-2 Worksheet"), QStringLiteral("Form W-2 Worksheet")),
      m_dm(dm) {
    setWindowTitle(QStringLiteral("Form W-2 Wage and Tax Statement 2025"));
    setObjectName(QStringLiteral("TFrmW2"));
    // The SSA copy can be looked at, never printed or saved.
    RptSSAW2.AllowPrint = false;
    RptSSAW2.AllowSave = false;
    RptSSAW2.OfferPrinter = false;
    RptSSAW2.OfferFile = false;

    auto* face = new QWidget(this);
    auto* g = new QGridLayout(face);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(2);
    for (int c = 0; c < 4; ++c)
        g->setColumnStretch(c, 1);
    int row = 0;
    const auto boxAt = [&](int r, int c, QWidget* caption, QWidget* field, int span = 1) {
        g->addWidget(caption, r, c, 1, span);
        g->addWidget(field, r + 1, c, 1, span);
    };

    m_ssn = ShownValue(face, ShownWidth, QStringLiteral("Boxa"), false);
    m_ein = ShownValue(face, ShownWidth, QStringLiteral("Boxb"), false);
    m_employer = ShownValue(face, ShownWidth, QStringLiteral("Boxc"), false);
    m_employer->setMinimumHeight(64);
    m_employer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_name = ShownValue(face, ShownWidth, QStringLiteral("Boxe"), false);
    m_address = ShownValue(face, ShownWidth, QStringLiteral("Boxf"), false);
    m_address->setMinimumHeight(40);
    m_ctrlNum = FormText(face, QStringLiteral("FW2CtrlNum"), 10,
                         QStringLiteral("['A'..'Z','a'..'z','0'..'9','-']"), true);
    for (int b : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11})
        m_box[size_t(b)] = ShownValue(face, ShownWidth, QStringLiteral("Box%1").arg(b));

    // Left column a to f, right column boxes 1 to 14 in pairs, as the form.
    boxAt(
        row, 0,
        BoxCaption(face, QStringLiteral("a"), QStringLiteral("Employee's social security number")),
        m_ssn, 2);
    boxAt(row, 2,
          BoxCaption(face, QStringLiteral("1"), QStringLiteral("Wages, tips, other compensation")),
          m_box[1]);
    boxAt(row, 3,
          BoxCaption(face, QStringLiteral("2"), QStringLiteral("Federal income tax withheld")),
          m_box[2]);
    row += 2;
    boxAt(row, 0,
          BoxCaption(face, QStringLiteral("b"),
                     QStringLiteral("Employer identification number (EIN)")),
          m_ein, 2);
    boxAt(row, 2, BoxCaption(face, QStringLiteral("3"), QStringLiteral("Social security wages")),
          m_box[3]);
    boxAt(row, 3,
          BoxCaption(face, QStringLiteral("4"), QStringLiteral("Social security tax withheld")),
          m_box[4]);
    row += 2;
    g->addWidget(BoxCaption(face, QStringLiteral("c"),
                            QStringLiteral("Employer's name, address, and ZIP code")),
                 row, 0, 1, 2);
    g->addWidget(m_employer, row + 1, 0, 3, 2);
    boxAt(row, 2, BoxCaption(face, QStringLiteral("5"), QStringLiteral("Medicare wages and tips")),
          m_box[5]);
    boxAt(row, 3, BoxCaption(face, QStringLiteral("6"), QStringLiteral("Medicare tax withheld")),
          m_box[6]);
    row += 2;
    boxAt(row, 2, BoxCaption(face, QStringLiteral("7"), QStringLiteral("Social security tips")),
          m_box[7]);
    boxAt(row, 3, BoxCaption(face, QStringLiteral("8"), QStringLiteral("Allocated tips")),
          m_box[8]);
    row += 2;
    boxAt(row, 0, BoxCaption(face, QStringLiteral("d"), QStringLiteral("Control number")),
          m_ctrlNum, 2);
    auto* box9 = ShownValue(face, ShownWidth, QStringLiteral("Box9"));
    box9->setStyleSheet(QStringLiteral("background: #d9d9d9"));
    boxAt(row, 2, BoxCaption(face, QStringLiteral("9"), QString()), box9);
    boxAt(row, 3, BoxCaption(face, QStringLiteral("10"), QStringLiteral("Dependent care benefits")),
          m_box[10]);
    row += 2;
    g->addWidget(BoxCaption(face, QStringLiteral("e"),
                            QStringLiteral("Employee's first name and initial, last name, suff.")),
                 row, 0, 1, 2);
    g->addWidget(m_name, row + 1, 0, 1, 2);
    boxAt(row, 2, BoxCaption(face, QStringLiteral("11"), QStringLiteral("Nonqualified plans")),
          m_box[11]);

    // Box 12: code and amount, with the code list on a double click.
    auto* box12 = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        const QChar letter = QLatin1Char(char('a' + i));
        m_code[size_t(i)] =
            FormText(face, QStringLiteral("FW2Box12Code%1").arg(i + 1), 2, CodeChars, true);
        m_code[size_t(i)]->setFixedWidth(40);
        m_code[size_t(i)]->setToolTip(
            QStringLiteral(" Double click for a list of designated IRS codes "));
        m_codeAmt[size_t(i)] = FormDollars(face, QStringLiteral("FW2Box12Amt%1").arg(i + 1), 6);
        box12->addWidget(new QLabel(QStringLiteral("<b>12%1</b>").arg(letter), face), i, 0);
        box12->addWidget(m_code[size_t(i)], i, 1);
        box12->addWidget(m_codeAmt[size_t(i)], i, 2);
        m_code[size_t(i)]->installEventFilter(this);
    }
    g->addWidget(
        BoxCaption(face, QStringLiteral("12"), QStringLiteral("See instructions for box 12")), row,
        3);
    g->addLayout(box12, row + 1, 3, 5, 1);
    row += 2;
    g->addWidget(
        BoxCaption(face, QStringLiteral("f"), QStringLiteral("Employee's address and ZIP code")),
        row, 0, 1, 2);
    g->addWidget(m_address, row + 1, 0, 2, 2);
    auto* box13 = new QHBoxLayout;
    const char* const marks[] = {"Statutory employee", "Retirement plan", "Third-party sick pay"};
    for (int i = 0; i < 3; ++i) {
        m_box13[size_t(i)] = new TCheckBoxEdit(face);
        m_box13[size_t(i)]->setObjectName(QStringLiteral("FW2Box13Chk%1").arg(i + 1));
        auto* item = new QVBoxLayout;
        item->addWidget(BoxCaption(face, QString(), QLatin1String(marks[i])));
        item->addWidget(m_box13[size_t(i)]);
        box13->addLayout(item);
    }
    g->addWidget(BoxCaption(face, QStringLiteral("13"), QString()), row, 2);
    g->addLayout(box13, row + 1, 2);
    row += 2;
    auto* box14 = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        m_box14Desc[size_t(i)] = FormText(face, QStringLiteral("FW2Box14Desc%1").arg(i + 1), 10,
                                          QStringLiteral("[#32..#126]"), false);
        m_box14Amt[size_t(i)] = FormDollars(face, QStringLiteral("FW2Box14Amt%1").arg(i + 1), 6);
        box14->addWidget(m_box14Desc[size_t(i)], i, 0);
        box14->addWidget(m_box14Amt[size_t(i)], i, 1);
    }
    g->addWidget(BoxCaption(face, QStringLiteral("14"), QStringLiteral("Other")), row, 2);
    g->addLayout(box14, row + 1, 2, 2, 1);
    row += 4;

    // Boxes 15 to 20: the work state's line, then the typed second line.
    const char* const stateCaptions[][2] = {{"15", "State"},
                                            {"", "Employer's state ID number"},
                                            {"16", "State wages, tips, etc."},
                                            {"17", "State income tax"},
                                            {"18", "Local wages, tips, etc."},
                                            {"19", "Local income tax"},
                                            {"20", "Locality name"}};
    auto* states = new QGridLayout;
    for (int c = 0; c < 7; ++c) {
        states->addWidget(BoxCaption(face, QLatin1String(stateCaptions[c][0]),
                                     QLatin1String(stateCaptions[c][1])),
                          0, c);
        m_state1[size_t(c)] =
            ShownValue(face, ShownWidth, QStringLiteral("State1_%1").arg(c + 1), c >= 2 && c <= 5);
        states->addWidget(m_state1[size_t(c)], 1, c);
    }
    m_state2 = new TStateEdit(face);
    m_state2->setObjectName(QStringLiteral("FW2Box15Text"));
    m_state2->setOkToDel(true);
    // No more typed than the record keeps, so nothing is cut off unseen.
    m_stateId2 =
        FormText(face, QStringLiteral("FW2StateID2"), 11, QStringLiteral("['0'..'9','-']"), false);
    for (int k = 0; k < 4; ++k)
        m_amount2[size_t(k)] = FormDollars(face, QStringLiteral("FW2Box%1Amt").arg(16 + k), 8);
    m_locality2 =
        FormText(face, QStringLiteral("FW2Box20Text"), 6, QStringLiteral("[#32..#126]"), true);
    states->addWidget(m_state2, 2, 0);
    states->addWidget(m_stateId2, 2, 1);
    for (int k = 0; k < 4; ++k)
        states->addWidget(m_amount2[size_t(k)], 2, 2 + k);
    states->addWidget(m_locality2, 2, 6);
    g->addLayout(states, row, 0, 1, 4);
    ++row;

    auto* title = new QLabel(QStringLiteral("<b><big>Form W-2</big></b> Wage and Tax Statement "
                                            "<b><big>2025</big></b>"),
                             face);
    g->addWidget(title, row, 0, 1, 4);

    m_navigator = new TRSNavigator(this);
    m_navigator->setObjectName(QStringLiteral("RSNavigator"));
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
    m_navigator->OnAfterAction = [this](TRSNavigator&) { AfterAction(); };
    m_navigator->OnBtnListClick = [this](TRSNavigator&) { ListClick(); };

    m_printOneBtn = new QPushButton(QStringLiteral("Print &One"), this);
    m_printOneBtn->setObjectName(QStringLiteral("BtnPrintOne"));
    m_printOneBtn->setToolTip(QStringLiteral("Print the current Form W-2"));
    m_printAllBtn = new QPushButton(QStringLiteral("Print &All"), this);
    m_printAllBtn->setObjectName(QStringLiteral("BtnPrintAll"));
    m_printAllBtn->setToolTip(QStringLiteral("Print All Forms W-2"));
    m_help = new QPushButton(QStringLiteral("Help"), this);
    m_help->setObjectName(QStringLiteral("BtnHelp"));
    m_help->setToolTip(QStringLiteral("Form Help"));
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("BtnClose"));
    for (QPushButton* b : {m_printOneBtn, m_printAllBtn, m_help, m_close})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_navigator);
    buttons->addStretch();
    buttons->addWidget(m_help);
    buttons->addWidget(m_printOneBtn);
    buttons->addWidget(m_printAllBtn);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(face, 1);
    layout->addLayout(buttons);

    m_focus = new TFormFocusFrame(this);
    std::vector<QWidget*> entries = {m_ctrlNum};
    for (int i = 0; i < 4; ++i) {
        entries.push_back(m_code[size_t(i)]);
        entries.push_back(m_codeAmt[size_t(i)]);
    }
    for (int i = 0; i < 3; ++i)
        entries.push_back(m_box13[size_t(i)]);
    for (int i = 0; i < 3; ++i) {
        entries.push_back(m_box14Desc[size_t(i)]);
        entries.push_back(m_box14Amt[size_t(i)]);
    }
    entries.insert(entries.end(), {m_state2, m_stateId2});
    for (TDollarEdit* a : m_amount2)
        entries.push_back(a);
    entries.push_back(m_locality2);
    for (size_t k = 0; k < entries.size(); ++k) {
        m_focus->Watch(entries[k]);
        if (k > 0)
            setTabOrder(entries[k - 1], entries[k]);
    }

    connect(m_printOneBtn, &QPushButton::clicked, this, &TFrmW2::BtnPrintOneClick);
    connect(m_printAllBtn, &QPushButton::clicked, this, &TFrmW2::BtnPrintAllClick);
    connect(m_help, &QPushButton::clicked, this, &TFrmW2::BtnHelpClick);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    setMinimumSize(1040, 640);
    ScaleScreen(this, Settings().ScalingPct);
    FormShow();
}

void TFrmW2::FormShow() {
    m_dm.RSEmployee.GetRec();
    m_checked.assign(size_t(std::max(0, m_dm.RSEmployee.RecordCount())), false);
    // Print One waits for a posted payroll and some wages this year.
    bool wages = false;
    TRecordSet& rs = m_dm.RSEmployee;
    rs.RootRec();
    for (int n = rs.RecordCount(); n > 0 && !wages; --n) {
        rs.NextRec();
        wages = RoundValue(m_dm.Employee.get(Emp::GrossWages.ytd()), 2) != 0;
    }
    rs.PopRec();
    m_printOne = m_dm.Company.get(Co::PayrollPosted) && wages;
    LastCopyChoice().MaskSSN = true;
    EmployeeToScreen();
    MarkShown();
    m_ctrlNum->setFocus();
}

bool TFrmW2::PrintOneEnabled() const {
    return m_printOne;
}

bool TFrmW2::PrintAllEnabled() const {
    return m_printOne && std::all_of(m_checked.begin(), m_checked.end(), [](bool b) { return b; });
}

void TFrmW2::MarkShown() {
    const int n = m_dm.RSEmployee.CurrentRecord();
    if (n >= 1 && n <= int(m_checked.size()))
        m_checked[size_t(n - 1)] = true;
    m_printOneBtn->setEnabled(PrintOneEnabled());
    m_printAllBtn->setEnabled(PrintAllEnabled());
}

void TFrmW2::EmployeeToScreen() {
    const TCompanyRec& co = m_dm.Company;
    const TFormW2 w = FillW2(m_dm.Employee, co, m_dm.RSEmployee.CurrentRecord());
    m_ssn->setText(w.SSN.trimmed());
    m_ein->setText(w.EIN.trimmed());
    QStringList employer{co.get(Co::Name).trimmed()};
    if (!IsBlank(co.get(Co::TradeName)))
        employer << co.get(Co::TradeName).trimmed();
    QString address = co.get(Co::Address).trimmed();
    if (!IsBlank(co.get(Co::SuiteNum)))
        address += QStringLiteral(" Ste ") + co.get(Co::SuiteNum).trimmed();
    employer << address << ComposeAddressLines(co).CompanyCityLine.trimmed();
    m_employer->setText(employer.join(QLatin1Char('\n')));
    QStringList name;
    for (const QString& part : {w.FirstName, w.MiddleName, w.LastName, w.Suffix})
        if (!IsBlank(part))
            name << part.trimmed();
    m_name->setText(name.join(QLatin1Char(' ')));
    m_address->setText(w.Address.trimmed() + QLatin1Char('\n') + w.CityStateZip.trimmed());
    for (int b : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11})
        m_box[size_t(b)]->setText(b == 1 ? FormatAmount(w.Box[1], 2) : Amount(w.Box[size_t(b)]));
    const TW2StateLine& s = w.State[0];
    const QString first[] = {s.State.trimmed(),   s.StateID.trimmed(),  Amount(s.StateWages),
                             Amount(s.StateTax),  Amount(s.LocalWages), Amount(s.LocalTax),
                             s.Locality.trimmed()};
    for (int c = 0; c < 7; ++c)
        m_state1[size_t(c)]->setText(first[c]);

    const TW2Entries e = ReadW2Entries(m_dm.Employee);
    m_ctrlNum->setText(e.CtrlNum.trimmed());
    for (size_t i = 0; i < 4; ++i) {
        m_code[i]->setText(e.Box12Code[i].trimmed());
        m_codeAmt[i]->setValue(e.Box12Amt[i]);
    }
    for (size_t i = 0; i < 3; ++i) {
        m_box13[i]->setChecked(e.Box13[i]);
        m_box14Desc[i]->setText(e.Box14Desc[i]);
        m_box14Amt[i]->setValue(e.Box14Amt[i]);
    }
    m_state2->setStateCode(e.Box15Text.trimmed());
    m_stateId2->setText(e.StateID2.trimmed());
    m_amount2[0]->setValue(e.Box16Amt);
    m_amount2[1]->setValue(e.Box17Amt);
    m_amount2[2]->setValue(e.Box18Amt);
    m_amount2[3]->setValue(e.Box19Amt);
    m_locality2->setText(e.Box20Text.trimmed());
}

TW2Entries TFrmW2::ScreenToEntries() const {
    TW2Entries e;
    e.CtrlNum = m_ctrlNum->text();
    for (size_t i = 0; i < 4; ++i) {
        e.Box12Code[i] = m_code[i]->text().trimmed();
        e.Box12Amt[i] = m_codeAmt[i]->Value();
    }
    for (size_t i = 0; i < 3; ++i) {
        e.Box13[i] = m_box13[i]->Checked();
        e.Box14Desc[i] = m_box14Desc[i]->text();
        e.Box14Amt[i] = m_box14Amt[i]->Value();
    }
    e.Box15Text = m_state2->StateCode();
    e.StateID2 = m_stateId2->text();
    e.Box16Amt = m_amount2[0]->Value();
    e.Box17Amt = m_amount2[1]->Value();
    e.Box18Amt = m_amount2[2]->Value();
    e.Box19Amt = m_amount2[3]->Value();
    e.Box20Text = m_locality2->text();
    return e;
}

bool TFrmW2::CheckFields() {
    const TW2Entries e = ScreenToEntries();
    const std::optional<TW2Problem> p = CheckW2Entries(e);
    if (!p)
        return true;
    QWidget* field = nullptr;
    switch (p->Field) {
    case TW2Field::Box12Code:
        field = m_code[size_t(p->Line)];
        break;
    case TW2Field::Box12Amount:
        field = m_codeAmt[size_t(p->Line)];
        break;
    case TW2Field::Box14Desc:
        field = m_box14Desc[size_t(p->Line)];
        break;
    case TW2Field::Box14Amount:
        field = m_box14Amt[size_t(p->Line)];
        break;
    }
    ShowMessageBox(p->Message);
    field->setFocus();
    return false;
}

void TFrmW2::SaveScreen() {
    WriteW2Entries(ScreenToEntries(), m_dm.Employee);
    m_dm.RSEmployee.PostRec();
}

void TFrmW2::BeforeAction(TRSNavigator& nav) {
    if (!CheckFields()) {
        nav.Cancel();
        return;
    }
    if (!Guarded([this] { SaveScreen(); }))
        nav.Cancel();
}

void TFrmW2::AfterAction() {
    EmployeeToScreen();
    MarkShown();
}

void TFrmW2::ListClick() {
    if (!CheckFields() || !Guarded([this] { SaveScreen(); }))
        return;
    EmployeeList(m_dm, this);
    AfterAction();
}

void TFrmW2::CodeListFor(int line) {
    const int index = RunCodeList(this);
    if (index < 0 || index >= int(Box12Codes().size()))
        return;
    m_code[size_t(line)]->setText(QLatin1String(Box12Codes()[size_t(index)].Code));
}

std::optional<TFrmW2::TCopyChoice> TFrmW2::AskCopyType() {
    TCopyChoice& last = LastCopyChoice();
    std::optional<TCopyChoice> chosen;
    if (CopyTypeAnswer) {
        chosen = CopyTypeAnswer(last);
    } else {
        TFrmFormType dialog(last, this);
        const bool ok = dialog.exec() == QDialog::Accepted;
        // The choice is remembered whichever way the dialog closed.
        last = dialog.Choice();
        if (ok)
            chosen = last;
        return chosen;
    }
    if (chosen)
        last = *chosen;
    return chosen;
}

void TFrmW2::BtnPrintOneClick() {
    if (!m_printOne)
        return;
    const TFormW2 w = FillW2(m_dm.Employee, m_dm.Company, m_dm.RSEmployee.CurrentRecord());
    if (!w.GetsW2()) {
        m_box[1]->setFocus();
        ShowMessageBox(QStringLiteral("Boxes 1 to 7 on Form W-2 are all zero:~this employee "
                                      "gets no Form W-2."));
        return;
    }
    if (const std::optional<QString> p = NegativeBoxProblem(w)) {
        ShowMessageBox(*p);
        return;
    }
    if (!CheckFields() || !Guarded([this] { SaveScreen(); }))
        return;
    const TFormW2 saved = FillW2(m_dm.Employee, m_dm.Company, m_dm.RSEmployee.CurrentRecord());
    const bool mask = LastCopyChoice().MaskSSN;
    RptW2.Execute(this, [&](TPageList& pages) {
        PrintW2Copies(pages, {saved}, m_dm.Company, TW2Copy::Employee, mask);
        return true;
    });
}

void TFrmW2::BtnPrintAllClick() {
    if (!PrintAllEnabled() || !CheckFields())
        return;
    const std::optional<TCopyChoice> choice = AskCopyType();
    if (!choice)
        return;
    if (!Guarded([this] { SaveScreen(); }))
        return;
    const std::vector<TFormW2> printed = W2Employees(CollectW2(m_dm));
    for (const TFormW2& w : printed)
        if (const std::optional<QString> p = NegativeBoxProblem(w)) {
            ShowMessageBox(*p);
            return;
        }
    const auto print = [&](TReportSystem& rpt) {
        rpt.Execute(this, [&](TPageList& pages) {
            if (printed.empty()) {
                ShowMessageBox(QStringLiteral("No employee gets a Form W-2."), QString(),
                               MsgStyle::information());
                return false;
            }
            PrintW2Copies(pages, printed, m_dm.Company, choice->Copy, choice->MaskSSN);
            return true;
        });
    };
    switch (choice->Copy) {
    case TW2Copy::Employee:
        print(RptW2);
        break;
    case TW2Copy::Employer:
    case TW2Copy::State: {
        const QString stem = choice->Copy == TW2Copy::Employer ? QStringLiteral("Employer Form W-2")
                                                               : QStringLiteral("State Form W-2");
        RptW2D1.SetupTitle = stem + QStringLiteral(" Setup");
        RptW2D1.StatusTitle = stem + QStringLiteral(" Status");
        RptW2D1.PreviewTitle = stem + QStringLiteral(" Preview");
        print(RptW2D1);
        break;
    }
    case TW2Copy::SSA:
        print(RptSSAW2);
        break;
    case TW2Copy::Worksheet:
        print(RptW2Worksheet);
        break;
    }
}

void TFrmW2::BtnHelpClick() {
    const QString file = Settings().ProgramFolder + QStringLiteral("Inst W2W3.pdf");
    if (!QFile::exists(file)) {
        ShowMessageBox(QStringLiteral("The IRS Instructions cannot no be found"));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void TFrmW2::done(int result) {
    if (m_closing) {
        QDialog::done(result);
        return;
    }
    if (!CheckFields())
        return;
    if (PrintAllEnabled())
        W2ReviewState() = AdvanceW2Review(W2ReviewState());
    m_closing = true;
    Guarded([this] { SaveScreen(); });
    QDialog::done(result);
}

void TFrmW2::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_Home) {
            m_ctrlNum->setFocus();
            return;
        }
        if (event->key() == Qt::Key_End) {
            m_locality2->setFocus();
            return;
        }
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    if (m_navigator->KeyDownHandler(event->key(), event->modifiers()))
        return;
    QDialog::keyPressEvent(event);
}

bool TFrmW2::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick)
        for (int i = 0; i < 4; ++i)
            if (watched == m_code[size_t(i)]) {
                CodeListFor(i);
                return true;
            }
    return QDialog::eventFilter(watched, event);
}
