#include "model/ui/TEmployeeEditor.h"

#include "common/Messages.h"
#include "common/TextRules.h"
#include "common/ui/TDateEdit.h"
#include "common/ui/TDeluxeComboBox.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TFilterEdit.h"
#include "common/ui/TStateEdit.h"
#include "model/TEmployeeRec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

const QString Letters = QStringLiteral("['A'..'Z','a'..'z']");
const QString LettersAndBlanks = QStringLiteral("['A'..'Z','a'..'z',' ']");
const QString Digits = QStringLiteral("['0'..'9']");

// Masked fields hold their literals when empty; such a text is no entry.
QString MaskedText(const QLineEdit* edit) {
    return FilterChars(edit->text(), DigitChars).isEmpty() ? QString() : edit->displayText();
}

int ItemWithData(const QComboBox* box, int value) {
    const int index = box->findData(value);
    return index < 0 ? 0 : index;
}

QString FileBeside(const QString& employeeFile, const char* extension) {
    const QFileInfo fi(employeeFile);
    return fi.path() + QLatin1Char('/') + fi.completeBaseName() + QLatin1String(extension);
}

} // namespace

int CharsWidth(const QWidget* widget, int chars) {
    // The form's font: a control's own may not have followed a scaled form yet.
    const QFontMetrics fm(widget->window()->font());
    return std::max(fm.horizontalAdvance(QLatin1Char('0')), fm.averageCharWidth()) * chars + 16;
}

void ScaleFonts(QWidget* form) {
    for (QWidget* w : form->findChildren<QWidget*>()) {
        QFont f = form->font();
        f.setBold(w->font().bold());
        w->setFont(f);
    }
}

void AddRow(QGridLayout* grid, const QString& caption, QWidget* field, int column) {
    int row = 0;
    while (grid->itemAtPosition(row, column + 1))
        ++row;
    auto* label = new QLabel(caption, grid->parentWidget());
    label->setBuddy(field);
    grid->addWidget(label, row, column, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(field, row, column + 1, Qt::AlignLeft | Qt::AlignVCenter);
}

TEmployeeEditor::TEmployeeEditor(TEmployeeScreen screen, QWidget* parent)
    : QWidget(parent), m_screen(screen) {
    setObjectName(QStringLiteral("EmployeeEditor"));
    const bool full = screen == TEmployeeScreen::Maintenance;

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    // Three columns: who the employee is, how the employee is paid, and what
    // is withheld and where the pay goes.
    auto* left = new QVBoxLayout;
    auto* middle = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    for (auto* column : {left, middle, right})
        column->setSpacing(10);
    left->addWidget(IdentitySection());
    left->addWidget(AddressSection());
    if (full)
        left->addWidget(CommentSection());
    middle->addWidget(EmploymentSection());
    middle->addWidget(SalarySection());
    middle->addWidget(PaySection());
    right->addWidget(WithholdingSection());
    right->addWidget(ExemptionSection());
    right->addWidget(DirectDepositSection());
    for (auto* column : {left, middle, right})
        column->addStretch(1);
    grid->addLayout(left, 0, 0);
    grid->addLayout(middle, 0, 1);
    grid->addLayout(right, 0, 2);

    using F = TEmployeeField;
    m_fields = {
        {F::FirstName, {FirstName}},
        {F::LastName, {LastName}},
        {F::Address, {Address}},
        {F::City, {City}},
        {F::State, {State}},
        {F::ZipCode, {ZipCode}},
        {F::EmployeeNum, {EmployeeNum}},
        {F::WorkState, {WorkState}},
        {F::PhoneNumber, {PhoneNumber}},
        {F::Gender, {Gender}},
        {F::SocSecNum, {SocSecNum}},
        {F::Department, {Department}},
        {F::Position, {Position}},
        {F::EmailAddress, {EmailAddress}},
        {F::BankAcctNum, {BankAcctNum}},
        {F::BankRouting, {BankRouting}},
        {F::EmployeeID, {EmployeeID}},
        {F::AccountType, {AccountType}},
        {F::DateOfBirth, {DateOfBirth}},
        {F::DateHired, {DateHired}},
        {F::DateNextRev, {DateNextRev}},
        {F::Frequency, {Frequency}},
        {F::FilingStatus, {Single, Married, HOH}},
        {F::RegularRate, {RegularRate}},
        {F::OverTimeRate, {OverTimeRate}},
        {F::StdRegTime, {StdRegTime}},
        {F::OtherRateDesc, {OtherRateDesc}},
        {F::OtherRate, {OtherRate}},
    };
    if (full) {
        m_fields[F::DatePromoted] = {DatePromoted};
        m_fields[F::DateOfRaise] = {DateOfRaise};
        m_fields[F::DateReviewed] = {DateReviewed};
        m_fields[F::DateSuspend] = {DateSuspend};
        m_fields[F::DateSuspEnds] = {DateSuspEnds};
    }

    for (QCheckBox* box : {Single, Married, HOH})
        connect(box, &QCheckBox::clicked, this, [this, box] { ChooseFilingStatus(box); });
    connect(RegularRate, &QLineEdit::editingFinished, this, &TEmployeeEditor::RegularRateLeft);
    connect(CurrSalary, &QLineEdit::editingFinished, this, &TEmployeeEditor::SalaryLeft);
    if (PrevSalary)
        connect(PrevSalary, &QLineEdit::editingFinished, this, &TEmployeeEditor::SalaryLeft);
    connect(DirDeposit, &QCheckBox::toggled, this, &TEmployeeEditor::ApplyDirectDepositRule);
    for (QCheckBox* box : findChildren<QCheckBox*>())
        connect(box, &QCheckBox::clicked, this, &TEmployeeEditor::choiceChanged);
    for (QComboBox* box : findChildren<QComboBox*>())
        connect(box, &QComboBox::currentIndexChanged, this, &TEmployeeEditor::choiceChanged);
    ApplyDirectDepositRule();
}

TFilterEdit* TEmployeeEditor::Text(const QString& name, int maxLength, const QString& validChars,
                                   int chars) {
    auto* edit = new TFilterEdit(this);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    if (!validChars.isEmpty())
        edit->setValidChars(validChars);
    edit->setFixedWidth(CharsWidth(edit, chars));
    return edit;
}

TDollarEdit* TEmployeeEditor::Money(const QString& name, int dollarDigits, int centDigits) {
    auto* edit = new TDollarEdit(this);
    edit->setObjectName(name);
    edit->setDollarDigits(dollarDigits);
    edit->setCentDigits(centDigits);
    edit->setMinusKey(false);
    // Digits, their separators, the point and a sign.
    const int chars = dollarDigits + (dollarDigits - 1) / 3 + centDigits + 2;
    edit->setFixedWidth(CharsWidth(edit, std::max(chars, 8)));
    return edit;
}

TDateEdit* TEmployeeEditor::Date(const QString& name) {
    auto* edit = new TDateEdit(this);
    edit->setObjectName(name);
    edit->setFixedWidth(CharsWidth(edit, 11));
    return edit;
}

QCheckBox* TEmployeeEditor::Check(const QString& name, const QString& caption) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(name);
    return box;
}

QSpinBox* TEmployeeEditor::Allowances(const QString& name) {
    auto* spin = new QSpinBox(this);
    spin->setObjectName(name);
    spin->setRange(0, 99);
    spin->setFixedWidth(CharsWidth(spin, 5));
    return spin;
}

QComboBox* TEmployeeEditor::Choice(const QString& name, const QStringList& items) {
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    qsizetype longest = 2;
    for (const QString& item : items) {
        box->addItem(item, item);
        longest = std::max(longest, item.size());
    }
    box->setFixedWidth(CharsWidth(box, int(longest)) + 20);
    return box;
}

QGroupBox* TEmployeeEditor::IdentitySection() {
    auto* box = new QGroupBox(QStringLiteral("Employee"), this);
    auto* grid = new QGridLayout(box);
    EmployeeNum = Text(QStringLiteral("EmployeeNum"), 5, Digits, 6);
    FirstName = Text(QStringLiteral("FirstName"), 15, Letters, 16);
    MiddleName = Text(QStringLiteral("MiddleName"), 15, LettersAndBlanks, 16);
    LastName = Text(QStringLiteral("LastName"), 20, LettersAndBlanks, 21);
    Suffix = Text(QStringLiteral("Suffix"), 4, QStringLiteral("['J','I','R','V','X']"), 5);
    Suffix->setCharCase(TFilterEdit::CharCaseMode::Upper);
    SocSecNum = new QLineEdit(this);
    SocSecNum->setObjectName(QStringLiteral("SocSecNum"));
    SocSecNum->setInputMask(QStringLiteral("000-00-0000; "));
    SocSecNum->setFixedWidth(CharsWidth(SocSecNum, 12));
    Gender =
        Choice(QStringLiteral("Gender"), {QString(), QStringLiteral("F"), QStringLiteral("M")});
    DateOfBirth = Date(QStringLiteral("DateOfBirth"));

    AddRow(grid, QStringLiteral("Employee number"), EmployeeNum);
    AddRow(grid, QStringLiteral("First name"), FirstName);
    AddRow(grid, QStringLiteral("Middle name"), MiddleName);
    AddRow(grid, QStringLiteral("Last name"), LastName);
    AddRow(grid, QStringLiteral("Suffix"), Suffix);
    AddRow(grid, QStringLiteral("Social security no."), SocSecNum);
    AddRow(grid, QStringLiteral("Gender"), Gender);
    AddRow(grid, QStringLiteral("Date of birth"), DateOfBirth);
    if (m_screen == TEmployeeScreen::Maintenance) {
        Deceased = Check(QStringLiteral("Deceased"), QStringLiteral("Deceased"));
        grid->addWidget(Deceased, grid->rowCount(), 1);
    }
    grid->setColumnStretch(2, 1);
    return box;
}

QGroupBox* TEmployeeEditor::AddressSection() {
    auto* box = new QGroupBox(QStringLiteral("Home address"), this);
    auto* grid = new QGridLayout(box);
    Address = Text(QStringLiteral("Address"), 22, QString(), 23);
    City = Text(QStringLiteral("City"), 22, LettersAndBlanks, 23);
    State = new TStateEdit(this);
    State->setObjectName(QStringLiteral("State"));
    State->setFixedWidth(CharsWidth(State, 4) + 20);
    ZipCode = Text(QStringLiteral("ZipCode"), 10, QStringLiteral("['0'..'9','-']"), 11);
    PhoneNumber = new QLineEdit(this);
    PhoneNumber->setObjectName(QStringLiteral("PhoneNumber"));
    PhoneNumber->setInputMask(QStringLiteral("000-000-0000; "));
    PhoneNumber->setFixedWidth(CharsWidth(PhoneNumber, 13));
    EmailAddress = Text(QStringLiteral("EmailAddress"), 40, QString(), 23);

    AddRow(grid, QStringLiteral("Street address"), Address);
    AddRow(grid, QStringLiteral("City"), City);
    AddRow(grid, QStringLiteral("State"), State);
    AddRow(grid, QStringLiteral("ZIP code"), ZipCode);
    AddRow(grid, QStringLiteral("Telephone"), PhoneNumber);
    AddRow(grid, QStringLiteral("E-mail address"), EmailAddress);
    grid->setColumnStretch(2, 1);
    return box;
}

QGroupBox* TEmployeeEditor::EmploymentSection() {
    const bool full = m_screen == TEmployeeScreen::Maintenance;
    auto* box = new QGroupBox(QStringLiteral("Employment"), this);
    auto* grid = new QGridLayout(box);
    const auto list = [this](const QString& name) {
        auto* combo = new TDeluxeComboBox(this);
        combo->setObjectName(name);
        // Texts join the list when the employee is saved, not on every exit.
        combo->setAddText(false);
        combo->lineEdit()->setMaxLength(20);
        combo->setFixedWidth(CharsWidth(combo, 21) + 20);
        return combo;
    };
    Department = list(QStringLiteral("Department"));
    Position = list(QStringLiteral("Position"));
    AddRow(grid, QStringLiteral("Department"), Department);
    AddRow(grid, QStringLiteral("Position"), Position);

    DateHired = Date(QStringLiteral("DateHired"));
    DateNextRev = Date(QStringLiteral("DateNextRev"));
    AddRow(grid, QStringLiteral("Date hired"), DateHired);
    if (full) {
        DatePromoted = Date(QStringLiteral("DatePromoted"));
        DateOfRaise = Date(QStringLiteral("DateOfRaise"));
        DateReviewed = Date(QStringLiteral("DateReviewed"));
        AddRow(grid, QStringLiteral("Last promotion"), DatePromoted);
        AddRow(grid, QStringLiteral("Last raise"), DateOfRaise);
        AddRow(grid, QStringLiteral("Last review"), DateReviewed);
    }
    AddRow(grid, QStringLiteral("Next review"), DateNextRev);
    if (full) {
        DateSuspend = Date(QStringLiteral("DateSuspend"));
        DateSuspEnds = Date(QStringLiteral("DateSuspEnds"));
        DateResigned = Date(QStringLiteral("DateResigned"));
        AddRow(grid, QStringLiteral("Suspended on"), DateSuspend);
        AddRow(grid, QStringLiteral("Suspension ends"), DateSuspEnds);
        AddRow(grid, QStringLiteral("Resigned or terminated"), DateResigned);
    }
    grid->setColumnStretch(2, 1);
    return box;
}

QGroupBox* TEmployeeEditor::SalarySection() {
    auto* box = new QGroupBox(QStringLiteral("Salary"), this);
    auto* grid = new QGridLayout(box);
    CurrSalary = Money(QStringLiteral("CurrSalary"), 9, 2);
    InitSalary = Money(QStringLiteral("InitSalary"), 9, 2);
    AddRow(grid, QStringLiteral("Current salary"), CurrSalary);
    AddRow(grid, QStringLiteral("Initial salary"), InitSalary);
    if (m_screen == TEmployeeScreen::Maintenance) {
        PrevSalary = Money(QStringLiteral("PrevSalary"), 9, 2);
        AmtOfRaise = Money(QStringLiteral("AmtOfRaise"), 9, 2);
        AmtOfRaise->setReadOnly(true);
        AmtOfRaise->setFocusPolicy(Qt::NoFocus);
        EstRaise = Money(QStringLiteral("EstRaise"), 9, 2);
        ActualRaise = Money(QStringLiteral("ActualRaise"), 9, 2);
        AddRow(grid, QStringLiteral("Previous salary"), PrevSalary);
        AddRow(grid, QStringLiteral("Amount of raise"), AmtOfRaise);
        AddRow(grid, QStringLiteral("Estimated raise"), EstRaise);
        AddRow(grid, QStringLiteral("Actual raise"), ActualRaise);
    }
    grid->setColumnStretch(2, 1);
    return box;
}

QGroupBox* TEmployeeEditor::CommentSection() {
    auto* box = new QGroupBox(QStringLiteral("Comments"), this);
    auto* layout = new QVBoxLayout(box);
    Comment1 = Text(QStringLiteral("Comment1"), 70, QString(), 32);
    Comment2 = Text(QStringLiteral("Comment2"), 70, QString(), 32);
    layout->addWidget(Comment1);
    layout->addWidget(Comment2);
    return box;
}

QGroupBox* TEmployeeEditor::PaySection() {
    auto* box = new QGroupBox(QStringLiteral("Pay"), this);
    auto* grid = new QGridLayout(box);
    Frequency = new QComboBox(this);
    Frequency->setObjectName(QStringLiteral("Frequency"));
    Frequency->addItem(QString(), 0);
    int f = 1;
    for (const char* name : {"Weekly", "Biweekly", "Semimonthly", "Monthly"})
        Frequency->addItem(QString::fromLatin1(name), f++);
    Frequency->setFixedWidth(CharsWidth(Frequency, 12) + 20);
    AddRow(grid, QStringLiteral("Pay frequency"), Frequency);

    Single = Check(QStringLiteral("Single"), QStringLiteral("Single"));
    Married = Check(QStringLiteral("Married"), QStringLiteral("Married"));
    HOH = Check(QStringLiteral("HOH"), QStringLiteral("Head of household"));
    auto* status = new QWidget(this);
    auto* statusRow = new QVBoxLayout(status);
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->setSpacing(2);
    for (QCheckBox* b : {Single, Married, HOH})
        statusRow->addWidget(b);
    AddRow(grid, QStringLiteral("Filing status"), status);
    Salaried = Check(QStringLiteral("Salaried"), QStringLiteral("Salaried (paid by the day)"));
    grid->addWidget(Salaried, grid->rowCount(), 1);

    RegularRate = Money(QStringLiteral("RegularRate"), 4, 6);
    OverTimeRate = Money(QStringLiteral("OverTimeRate"), 4, 6);
    OtherRateDesc = Text(QStringLiteral("OtherRateDesc"), 20, QString(), 16);
    OtherRate = Money(QStringLiteral("OtherRate"), 4, 6);
    StdRegTime = Money(QStringLiteral("StdRegTime"), 4, 6);
    StdOverTime = Money(QStringLiteral("StdOverTime"), 4, 6);
    VactAccrued = Money(QStringLiteral("VactAccrued"), 4, 6);
    SickAccrued = Money(QStringLiteral("SickAccrued"), 4, 6);
    AddRow(grid, QStringLiteral("Regular rate"), RegularRate);
    AddRow(grid, QStringLiteral("Overtime rate"), OverTimeRate);
    AddRow(grid, QStringLiteral("Other rate caption"), OtherRateDesc);
    AddRow(grid, QStringLiteral("Other rate"), OtherRate);
    AddRow(grid, QStringLiteral("Standard hours/days"), StdRegTime);
    AddRow(grid, QStringLiteral("Standard overtime"), StdOverTime);
    AddRow(grid, QStringLiteral("Vacation hours accrued"), VactAccrued);
    AddRow(grid, QStringLiteral("Sick hours accrued"), SickAccrued);

    Plan401kPct = Money(QStringLiteral("Plan401kPct"), 3, 2);
    Plan403bPct = Money(QStringLiteral("Plan403bPct"), 3, 2);
    Plan408k6Pct = Money(QStringLiteral("Plan408k6Pct"), 3, 2);
    Plan457bPct = Money(QStringLiteral("Plan457bPct"), 3, 2);
    IRASimplePct = Money(QStringLiteral("IRASimplePct"), 3, 2);
    AddRow(grid, QStringLiteral("401(k) %"), Plan401kPct);
    AddRow(grid, QStringLiteral("403(b) %"), Plan403bPct);
    AddRow(grid, QStringLiteral("408(k)(6) %"), Plan408k6Pct);
    AddRow(grid, QStringLiteral("457(b) %"), Plan457bPct);
    AddRow(grid, QStringLiteral("SIMPLE IRA %"), IRASimplePct);
    grid->setColumnStretch(2, 1);
    return box;
}

QGroupBox* TEmployeeEditor::WithholdingSection() {
    const bool full = m_screen == TEmployeeScreen::Maintenance;
    auto* box = new QGroupBox(QStringLiteral("Withholding"), this);
    auto* grid = new QGridLayout(box);
    WorkState = new TStateEdit(this);
    WorkState->setObjectName(QStringLiteral("WorkState"));
    WorkState->setFixedWidth(CharsWidth(WorkState, 4) + 20);
    CityName = new QComboBox(this);
    CityName->setObjectName(QStringLiteral("CityName"));
    CityName->setFixedWidth(CharsWidth(CityName, 8) + 20);
    FedWithAllow = Allowances(QStringLiteral("FedWithAllow"));
    FedAddTax = Money(QStringLiteral("FedAddTax"), full ? 5 : 4, 2);
    StWithAllow = Allowances(QStringLiteral("StWithAllow"));
    StAddTax = Money(QStringLiteral("StAddTax"), 4, 2);
    StStdDeduct = Money(QStringLiteral("StStdDeduct"), 5, 2);
    CityWithAllow = Allowances(QStringLiteral("CityWithAllow"));
    CityAddTax = Money(QStringLiteral("CityAddTax"), 4, 2);
    CityStdDeduct = Money(QStringLiteral("CityStdDeduct"), 5, 2);

    AddRow(grid, QStringLiteral("Work state"), WorkState);
    AddRow(grid, QStringLiteral("City tax"), CityName);
    AddRow(grid, QStringLiteral("Federal allowances"), FedWithAllow);
    AddRow(grid, QStringLiteral("Additional federal tax"), FedAddTax);
    AddRow(grid, QStringLiteral("State allowances"), StWithAllow);
    AddRow(grid, QStringLiteral("Additional state tax"), StAddTax);
    AddRow(grid, QStringLiteral("State standard deduction"), StStdDeduct);
    AddRow(grid, QStringLiteral("City allowances"), CityWithAllow);
    AddRow(grid, QStringLiteral("Additional city tax"), CityAddTax);
    AddRow(grid, QStringLiteral("City standard deduction"), CityStdDeduct);
    BtnW4 = new QPushButton(QStringLiteral("Form W-&4..."), this);
    BtnW4->setObjectName(QStringLiteral("BtnW4"));
    grid->addWidget(BtnW4, grid->rowCount(), 1, Qt::AlignLeft);
    grid->setColumnStretch(2, 1);
    return box;
}

QGroupBox* TEmployeeEditor::ExemptionSection() {
    auto* box = new QGroupBox(QStringLiteral("Exempt from"), this);
    auto* grid = new QGridLayout(box);
    FedExempt = Check(QStringLiteral("FedExempt"), QStringLiteral("Federal income tax"));
    FedWithExempt = Check(QStringLiteral("FedWithExempt"), QStringLiteral("Federal withholding"));
    FICAExempt = Check(QStringLiteral("FICAExempt"), QStringLiteral("Social security"));
    MedExempt = Check(QStringLiteral("MedExempt"), QStringLiteral("Medicare"));
    FUTAExempt = Check(QStringLiteral("FUTAExempt"), QStringLiteral("FUTA"));
    StateExempt = Check(QStringLiteral("StateExempt"), QStringLiteral("State income tax"));
    StWithExempt = Check(QStringLiteral("StWithExempt"), QStringLiteral("State withholding"));
    UnempExempt = Check(QStringLiteral("UnempExempt"), QStringLiteral("State unemployment"));
    DisbExempt = Check(QStringLiteral("DisbExempt"), QStringLiteral("State disability"));
    // Federal items in the first column, state items in the second.
    QCheckBox* const order[] = {FedExempt,   FedWithExempt, FICAExempt,  MedExempt, FUTAExempt,
                                StateExempt, StWithExempt,  UnempExempt, DisbExempt};
    int n = 0;
    for (QCheckBox* b : order) {
        grid->addWidget(b, n % 5, n / 5);
        ++n;
    }
    grid->setColumnStretch(2, 1);
    return box;
}

QGroupBox* TEmployeeEditor::DirectDepositSection() {
    auto* box = new QGroupBox(QStringLiteral("Direct deposit"), this);
    auto* grid = new QGridLayout(box);
    DirDeposit = Check(QStringLiteral("DirDeposit"), QStringLiteral("Paid by direct deposit"));
    grid->addWidget(DirDeposit, 0, 0, 1, 2);
    BankAcctNum = Text(QStringLiteral("BankAcctNum"), 17, Digits, 18);
    BankRouting = Text(QStringLiteral("BankRouting"), 9, Digits, 10);
    EmployeeID = Text(QStringLiteral("EmployeeID"), 15, QString(), 16);
    AccountType = Choice(QStringLiteral("AccountType"),
                         {QString(), QStringLiteral("Checking"), QStringLiteral("Savings")});
    AddRow(grid, QStringLiteral("Account number"), BankAcctNum);
    AddRow(grid, QStringLiteral("Routing number"), BankRouting);
    AddRow(grid, QStringLiteral("Employee I.D."), EmployeeID);
    AddRow(grid, QStringLiteral("Account type"), AccountType);
    grid->setColumnStretch(2, 1);
    return box;
}

void TEmployeeEditor::SetCityCodes(const QStringList& codes) {
    m_cityCodes = codes;
    const QString kept = CityName->currentText();
    const QSignalBlocker block(CityName);
    CityName->clear();
    CityName->addItems(codes);
    CityName->setCurrentIndex(std::max(0, CityName->findText(kept)));
}

void TEmployeeEditor::LoadLists(const QString& employeeFile) {
    for (auto [box, extension] : {std::pair{Department, ".Dep"}, std::pair{Position, ".Pos"}}) {
        box->setFileName(FileBeside(employeeFile, extension));
        if (!box->LoadFromFile())
            ShowMessageBox(QStringLiteral("Unable to read the list file~%1")
                               .arg(QDir::toNativeSeparators(box->FileName())));
    }
}

bool TEmployeeEditor::SaveLists() {
    bool saved = true;
    for (TDeluxeComboBox* box : {Department, Position})
        if (!box->FileName().isEmpty() && !box->SaveToFile()) {
            ShowMessageBox(QStringLiteral("Unable to write the list file~%1")
                               .arg(QDir::toNativeSeparators(box->FileName())));
            saved = false;
        }
    return saved;
}

void TEmployeeEditor::RememberListTexts() {
    Department->RememberText();
    Position->RememberText();
}

std::vector<std::pair<TDateEdit*, StrField>> TEmployeeEditor::DateFields() const {
    return {{DateHired, Emp::DateHired},       {DateNextRev, Emp::DateNextRev},
            {DatePromoted, Emp::DatePromoted}, {DateOfRaise, Emp::DateOfRaise},
            {DateReviewed, Emp::DateReviewed}, {DateSuspend, Emp::DateSuspend},
            {DateSuspEnds, Emp::DateSuspEnds}, {DateResigned, Emp::DateResigned}};
}

std::vector<std::pair<TDollarEdit*, F64Field>> TEmployeeEditor::AmountFields() const {
    return {{CurrSalary, Emp::CurrSalary},      {InitSalary, Emp::InitSalary},
            {PrevSalary, Emp::PrevSalary},      {AmtOfRaise, Emp::AmtOfRaise},
            {EstRaise, Emp::EstRaise},          {ActualRaise, Emp::ActualRaise},
            {RegularRate, Emp::RegularRate},    {OverTimeRate, Emp::OverTimeRate},
            {OtherRate, Emp::OtherRate},        {StdRegTime, Emp::StdRegTime},
            {StdOverTime, Emp::StdOverTime},    {VactAccrued, Emp::VactAccrued},
            {SickAccrued, Emp::SickAccrued},    {Plan401kPct, Emp::Plan401kPct},
            {Plan403bPct, Emp::Plan403bPct},    {Plan408k6Pct, Emp::Plan408k6Pct},
            {Plan457bPct, Emp::Plan457bPct},    {IRASimplePct, Emp::IRASimplePct},
            {FedAddTax, Emp::FedAddTax},        {StAddTax, Emp::StAddTax},
            {StStdDeduct, Emp::StStdDeduct},    {CityAddTax, Emp::CityAddTax},
            {CityStdDeduct, Emp::CityStdDeduct}};
}

std::vector<std::pair<QCheckBox*, BoolField>> TEmployeeEditor::FlagFields() const {
    return {{FedExempt, Emp::FedExempt},       {FICAExempt, Emp::FICAExempt},
            {MedExempt, Emp::MedExempt},       {FUTAExempt, Emp::FUTAExempt},
            {StateExempt, Emp::StateExempt},   {UnempExempt, Emp::UnempExempt},
            {DisbExempt, Emp::DisbExempt},     {FedWithExempt, Emp::FedWithExempt},
            {StWithExempt, Emp::StWithExempt}, {DirDeposit, Emp::DirDeposit}};
}

void TEmployeeEditor::RecordToControls(const TEmployeeRec& e) {
    const QSignalBlocker blockStatus(this);
    const int number = e.get(Emp::EmployeeNum);
    EmployeeNum->setText(number == 0 ? QString() : QString::number(number));
    FirstName->setText(e.get(Emp::FirstName));
    MiddleName->setText(e.get(Emp::MiddleName));
    LastName->setText(e.get(Emp::LastName));
    Suffix->setText(e.get(Emp::Suffix));
    SocSecNum->setText(e.get(Emp::SocSecNum));
    SocSecNum->setModified(false);
    const char16_t gender = e.get(Emp::Gender);
    Gender->setCurrentIndex(gender == u'F' ? 1 : gender == u'M' ? 2 : 0);
    DateOfBirth->setDateText(e.get(Emp::DateOfBirth));
    if (Deceased)
        Deceased->setChecked(e.get(Emp::Deceased));

    Address->setText(e.get(Emp::Address));
    City->setText(e.get(Emp::City));
    State->setStateCode(e.get(Emp::State));
    ZipCode->setText(e.get(Emp::ZipCode));
    PhoneNumber->setText(e.get(Emp::PhoneNumber));
    EmailAddress->setText(e.get(Emp::EmailAddress));

    Department->setEditText(e.get(Emp::Department));
    Position->setEditText(e.get(Emp::Position));
    for (const auto& [edit, field] : DateFields())
        if (edit)
            edit->setDateText(e.get(field));

    for (const auto& [edit, field] : AmountFields())
        if (edit)
            edit->setValue(e.get(field));
    if (Comment1) {
        Comment1->setText(e.get(Emp::Comment1));
        Comment2->setText(e.get(Emp::Comment2));
    }

    Frequency->setCurrentIndex(ItemWithData(Frequency, e.get(Emp::Frequency)));
    Salaried->setChecked(e.get(Emp::Salaried));
    Single->setChecked(e.get(Emp::Single));
    Married->setChecked(e.get(Emp::Married));
    HOH->setChecked(e.get(Emp::HOH));
    OtherRateDesc->setText(e.get(Emp::OtherRateDesc));

    WorkState->setStateCode(e.get(Emp::WorkState));
    CityName->setCurrentIndex(std::max(0, CityName->findText(e.get(Emp::CityName).trimmed())));
    FedWithAllow->setValue(e.get(Emp::FedWithAllow));
    StWithAllow->setValue(e.get(Emp::StWithAllow));
    CityWithAllow->setValue(e.get(Emp::CityWithAllow));

    for (const auto& [box, field] : FlagFields())
        box->setChecked(e.get(field));
    BankAcctNum->setText(e.get(Emp::BankAcctNum));
    BankRouting->setText(e.get(Emp::BankRouting));
    EmployeeID->setText(e.get(Emp::EmployeeID));
    const int account = AccountType->findText(e.get(Emp::AccountType));
    AccountType->setCurrentIndex(std::max(0, account));
    SalaryLeft();
    ApplyDirectDepositRule();
}

void TEmployeeEditor::ControlsToRecord(TEmployeeRec& e) const {
    e.set(Emp::EmployeeNum, EmployeeNum->text().toInt());
    e.set(Emp::FirstName, FirstName->text().trimmed());
    e.set(Emp::MiddleName, MiddleName->text());
    e.set(Emp::LastName, LastName->text().trimmed());
    e.set(Emp::Suffix, Suffix->text());
    e.set(Emp::SocSecNum, MaskedText(SocSecNum));
    const QString gender = Gender->currentText();
    e.set(Emp::Gender, gender.isEmpty() ? char16_t(0) : char16_t(gender.at(0).unicode()));
    e.set(Emp::DateOfBirth, DateOfBirth->DateText());
    if (Deceased)
        e.set(Emp::Deceased, Deceased->isChecked());

    e.set(Emp::Address, Address->text());
    e.set(Emp::City, City->text());
    e.set(Emp::State, State->StateCode());
    e.set(Emp::ZipCode, ZipCode->text());
    e.set(Emp::PhoneNumber, MaskedText(PhoneNumber));
    e.set(Emp::EmailAddress, EmailAddress->text());

    e.set(Emp::Department, Department->currentText());
    e.set(Emp::Position, Position->currentText());
    for (const auto& [edit, field] : DateFields())
        if (edit)
            e.set(field, edit->DateText());

    for (const auto& [edit, field] : AmountFields())
        if (edit)
            e.set(field, edit->Value());
    if (Comment1) {
        e.set(Emp::Comment1, Comment1->text());
        e.set(Emp::Comment2, Comment2->text());
    }

    e.set(Emp::Frequency, std::uint8_t(Frequency->currentData().toInt()));
    e.set(Emp::Salaried, Salaried->isChecked());
    e.set(Emp::Single, Single->isChecked());
    e.set(Emp::Married, Married->isChecked());
    e.set(Emp::HOH, HOH->isChecked());
    e.set(Emp::OtherRateDesc, OtherRateDesc->text());

    e.set(Emp::WorkState, WorkState->StateCode());
    e.set(Emp::CityName, CityName->currentText());
    e.set(Emp::FedWithAllow, FedWithAllow->value());
    e.set(Emp::StWithAllow, StWithAllow->value());
    e.set(Emp::CityWithAllow, CityWithAllow->value());

    for (const auto& [box, field] : FlagFields())
        e.set(field, box->isChecked());
    e.set(Emp::BankAcctNum, BankAcctNum->text());
    e.set(Emp::BankRouting, BankRouting->text());
    e.set(Emp::EmployeeID, EmployeeID->text());
    e.set(Emp::AccountType, AccountType->currentText());
}

void TEmployeeEditor::PaintWidget(QWidget* widget, bool highlight) {
    QPalette p = palette();
    if (highlight) {
        for (auto role : {QPalette::Base, QPalette::Button}) {
            p.setColor(QPalette::Active, role, HighlightColour);
            p.setColor(QPalette::Inactive, role, HighlightColour);
        }
        // The themes' light text would vanish on the highlight.
        p.setColor(QPalette::Text, Qt::black);
        p.setColor(QPalette::ButtonText, Qt::black);
    }
    widget->setPalette(p);
}

void TEmployeeEditor::Paint(const std::vector<TEmployeeProblem>& problems) {
    m_highlighted.clear();
    for (const TEmployeeProblem& problem : problems)
        m_highlighted[problem.field] = true;
    for (const auto& [field, widgets] : m_fields)
        for (QWidget* w : widgets)
            PaintWidget(w, m_highlighted.contains(field));
}

bool TEmployeeEditor::Highlighted(TEmployeeField field) const {
    return m_highlighted.contains(field);
}

QWidget* TEmployeeEditor::Field(TEmployeeField field) const {
    const auto it = m_fields.find(field);
    return it == m_fields.end() ? nullptr : it->second.front();
}

void TEmployeeEditor::ApplyDirectDepositRule() {
    const bool on = DirDeposit->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{BankAcctNum, BankRouting, EmployeeID, AccountType})
        w->setEnabled(on);
}

void TEmployeeEditor::LockEmployment(bool locked) {
    for (QWidget* w : std::initializer_list<QWidget*>{DateHired, DateSuspend, DateSuspEnds,
                                                      DateResigned, Deceased, Frequency})
        if (w)
            w->setEnabled(!locked);
}

void TEmployeeEditor::FixFrequency(int frequency) {
    Frequency->setCurrentIndex(ItemWithData(Frequency, frequency));
    Frequency->setEnabled(false);
}

void TEmployeeEditor::ChooseFilingStatus(QCheckBox* chosen) {
    if (!chosen->isChecked())
        return;
    for (QCheckBox* box : {Single, Married, HOH})
        if (box != chosen)
            box->setChecked(false);
}

void TEmployeeEditor::RegularRateLeft() {
    if (OverTimeRate->Value() == 0.0)
        OverTimeRate->setValue(DefaultOverTimeRate(RegularRate->Value()));
}

void TEmployeeEditor::SalaryLeft() {
    if (!PrevSalary || !AmtOfRaise)
        return;
    if (const auto raise = AmountOfRaise(CurrSalary->Value(), PrevSalary->Value()))
        AmtOfRaise->setValue(*raise);
}

QString TEmployeeEditor::WindowTitle() const {
    return EmployeeWindowTitle(FirstName->text(), MiddleName->text(), LastName->text(),
                               Suffix->text());
}
