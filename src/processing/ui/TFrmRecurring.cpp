#include "processing/ui/TFrmRecurring.h"

#include "common/Messages.h"
#include "common/ui/TDateEdit.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TEnterAsTab.h"
#include "common/ui/TFilterEdit.h"
#include "model/EmployeeName.h"
#include "model/ui/ScreenLook.h"
#include "model/ui/TEmployeeEditor.h"
#include "processing/RecurringEntries.h"
#include "processing/ui/TFrmUserSetup.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"
#include "storage/ui/TFrmRecList.h"
#include "storage/ui/TRSNavigator.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct AmountRow {
    const char* caption;
    const char* name;
    F64Field field;
    bool percent;
};

const AmountRow AmountRows[] = {
    {"Dependent care benefit", "RDepCareBen", Emp::RDepCareBen, false},
    {"Fringe benefit", "RFringeBen", Emp::RFringeBen, false},
    {"Cost of group-term life ins. over $50,000", "RGTLIAmount", Emp::RGTLIAmount, false},
    {"Health insurance premiums", "RHealthIns", Emp::RHealthIns, false},
    {"Per-cent of contribution to 401(k) plan*", "Plan401kPct", Emp::Plan401kPct, true},
    {"Per-cent of contribution to 403(b) plan*", "Plan403bPct", Emp::Plan403bPct, true},
    {"Per-cent of contribution to 408(k)(6) plan", "Plan408k6Pct", Emp::Plan408k6Pct, true},
    {"Per-cent of contribution to 457(b) plan*", "Plan457bPct", Emp::Plan457bPct, true},
    {"Per-cent of contribution to IRA simple", "IRASimplePct", Emp::IRASimplePct, true},
    {"Contribution to nonqualified plan", "RNonQualPlan", Emp::RNonQualPlan, false},
};

const char* const UserNames[] = {"RUserPay1",    "RUserPay2",    "RUserPay3",    "RUserPay4",
                                 "RUserPay5",    "RUserDeduct1", "RUserDeduct2", "RUserDeduct3",
                                 "RUserDeduct4", "RUserDeduct5", "RUserLib1",    "RUserLib2",
                                 "RUserLib3",    "RUserLib4",    "RUserLib5"};
const char* const CaptionNames[] = {
    "UserEarnings1", "UserEarnings2", "UserEarnings3", "UserEarnings4", "UserEarnings5",
    "UserDeduct1",   "UserDeduct2",   "UserDeduct3",   "UserDeduct4",   "UserDeduct5",
    "UserLib1",      "UserLib2",      "UserLib3",      "UserLib4",      "UserLib5"};

const QColor Yellow(255, 255, 0);

} // namespace

TFrmRecurring::TFrmRecurring(TFrmDataModule& dm, const TAppSettings& settings, bool withNavigator,
                             QWidget* parent)
    : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FrmRecurring"));
    setWindowTitle(RecurringTitle);

    // Left: the recurring amounts and plan percentages.
    auto* amounts = new QGroupBox(QStringLiteral("Recurring Amounts and Plan Contributions"), this);
    auto* grid = new QGridLayout(amounts);
    grid->setVerticalSpacing(3);
    int row = 0;
    for (const AmountRow& r : AmountRows) {
        TDollarEdit* edit = MoneyField(this, QString::fromLatin1(r.name), r.percent ? 3 : 9, 2);
        if (r.percent)
            edit->setMaxValue(100);
        m_amounts.push_back({QString::fromLatin1(r.name), edit});
        grid->addWidget(new QLabel(QString::fromLatin1(r.caption), amounts), row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    auto* note = new QLabel(QStringLiteral("*For accurate processing, these fields require the "
                                           "employee's date of birth to determine if catch-up "
                                           "contributions apply."),
                            amounts);
    note->setWordWrap(true);
    grid->addWidget(note, row++, 0, 1, 2);
    grid->setColumnStretch(0, 1);

    // Group-term life insurance.
    auto* life =
        new QGroupBox(QStringLiteral("Group-Term Life Insurance Coverage over $50,000"), this);
    auto* lifeGrid = new QGridLayout(life);
    lifeGrid->setVerticalSpacing(3);
    m_autoCalc = new QCheckBox(
        QStringLiteral("Check here to automatically calculate, and complete the following fields:"),
        life);
    m_autoCalc->setObjectName(QStringLiteral("GTLIAutoCalc"));
    m_dateOfBirth = new TDateEdit(life);
    m_dateOfBirth->setObjectName(QStringLiteral("DateOfBirth"));
    FitText(m_dateOfBirth, QStringLiteral("00/00/00000"));
    m_faceAmount = MoneyField(life, QStringLiteral("GTLIFaceAmt"), 9, 2);
    m_employeePays = MoneyField(life, QStringLiteral("GTLIEmpPmt"), 9, 2);
    lifeGrid->addWidget(m_autoCalc, 0, 0, 1, 2);
    lifeGrid->addWidget(new QLabel(QStringLiteral("Date of birth"), life), 1, 0);
    lifeGrid->addWidget(m_dateOfBirth, 1, 1, Qt::AlignRight);
    lifeGrid->addWidget(
        new QLabel(QStringLiteral("Face amount of insurance coverage (must be over $50,000)"),
                   life),
        2, 0);
    lifeGrid->addWidget(m_faceAmount, 2, 1);
    lifeGrid->addWidget(
        new QLabel(
            QStringLiteral("Amount, if any, that the employee is paying for insurance coverage"),
            life),
        3, 0);
    lifeGrid->addWidget(m_employeePays, 3, 1);
    lifeGrid->setColumnStretch(0, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(amounts);
    left->addWidget(life);
    left->addStretch(1);

    // Right: the user items with their company-wide captions.
    auto* users = new QGroupBox(QStringLiteral("User Defined Items"), this);
    auto* userGrid = new QGridLayout(users);
    userGrid->setVerticalSpacing(3);
    row = 0;
    const char* const headings[] = {
        "User Defined Earnings:", "User Defined Deductions:", "User Defined Liabilities:"};
    QFont bold = font();
    bold.setBold(true);
    for (int n = 1; n <= 15; ++n) {
        if ((n - 1) % 5 == 0) {
            if (n > 1)
                userGrid->setRowMinimumHeight(row++, 6);
            auto* heading = new QLabel(QString::fromLatin1(headings[(n - 1) / 5]), users);
            heading->setFont(bold);
            userGrid->addWidget(heading, row++, 0, 1, 2);
        }
        TFilterEdit* caption = TextField(users, QString::fromLatin1(CaptionNames[n - 1]), 20);
        TDollarEdit* amount = MoneyField(users, QString::fromLatin1(UserNames[n - 1]), 9, 2);
        amount->setProperty("tag", n);
        m_userCaptions[n - 1] = caption;
        m_userAmounts[n - 1] = amount;
        userGrid->addWidget(caption, row, 0);
        userGrid->addWidget(amount, row, 1);
        connect(caption, &QLineEdit::editingFinished, this, &TFrmRecurring::ApplyFieldStates);
        ++row;
    }

    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    auto* right = new QVBoxLayout;
    right->addWidget(users);
    right->addStretch(1);
    columns->addLayout(right);

    m_navigator = new TRSNavigator(this);
    m_navigator->setObjectName(QStringLiteral("RSNavigator"));
    m_navigator->setVisibleButtons({TRSNavigator::nbFirst, TRSNavigator::nbNext,
                                    TRSNavigator::nbPrior, TRSNavigator::nbLast,
                                    TRSNavigator::nbList});
    m_navigator->setHint(TRSNavigator::nbFirst, QStringLiteral("First Employee (Alt+F)"));
    m_navigator->setHint(TRSNavigator::nbNext, QStringLiteral("Next Employee (Alt+N)"));
    m_navigator->setHint(TRSNavigator::nbPrior, QStringLiteral("Prior Employee (Alt+P)"));
    m_navigator->setHint(TRSNavigator::nbLast, QStringLiteral("Last Employee (Alt+L)"));
    m_navigator->setHint(TRSNavigator::nbList, QStringLiteral("Employee List (Alt+I)"));
    m_btnSetup = new QPushButton(QStringLiteral("&Setup"), this);
    m_btnSetup->setObjectName(QStringLiteral("BtnSetup"));
    m_btnSetup->setToolTip(QStringLiteral("How the user item is calculated for this employee"));
    m_btnSetup->setFocusPolicy(Qt::NoFocus);
    m_btnClose = new QPushButton(QStringLiteral("&Close"), this);
    m_btnClose->setObjectName(QStringLiteral("BtnClose"));
    for (QPushButton* b : {m_btnSetup, m_btnClose})
        b->setAutoDefault(false);
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_navigator);
    bar->addStretch(1);
    bar->addWidget(m_btnSetup);
    bar->addWidget(m_btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(bar);

    auto* keys = new TEnterAsTab(this);
    keys->setEscapeAsClose(true);

    connect(m_btnSetup, &QPushButton::clicked, this, &TFrmRecurring::BtnSetupClick);
    connect(m_btnClose, &QPushButton::clicked, this, &TFrmRecurring::reject);
    connect(m_autoCalc, &QCheckBox::clicked, this, &TFrmRecurring::ApplyLifeStates);
    connect(m_dateOfBirth, &QLineEdit::editingFinished, this, &TFrmRecurring::ApplyLifeStates);
    connect(m_faceAmount, &TDollarEdit::valueChanged, this, &TFrmRecurring::ApplyLifeStates);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { FocusChanged(now); });
    m_navigator->OnBeforeAction = [this](TRSNavigator& nav) { RSNavigatorBeforeAction(nav); };
    m_navigator->OnAfterAction = [this](TRSNavigator& nav) { RSNavigatorAfterAction(nav); };
    m_navigator->OnBtnListClick = [this](TRSNavigator&) { EmployeeList(m_dm, this); };

    ScaleFonts(this);
    ScaleScreen(this, settings.ScalingPct);

    // What showing the screen does.
    m_dm.RSEmployee.GetRec();
    EmployeeToRecurringScreen();
    m_navigator->setRecordSet(&m_dm.RSEmployee);
    m_navigator->setAutoPerform(withNavigator);
    m_btnSetup->setEnabled(false);
}

TDollarEdit* TFrmRecurring::Amount(const QString& name) const {
    for (const auto& [n, edit] : m_amounts)
        if (n == name)
            return edit;
    return nullptr;
}

void TFrmRecurring::EmployeeToRecurringScreen() {
    const TEmployeeRec& e = m_dm.Employee;
    for (std::size_t k = 0; k < m_amounts.size(); ++k)
        m_amounts[k].second->setValue(e.get(AmountRows[k].field));
    for (int n = 1; n <= 15; ++n) {
        m_userAmounts[n - 1]->setValue(e.get(RecurringUserAmount(n)));
        m_userCaptions[n - 1]->setText(m_dm.Company.get(UserItemCaption(n)));
    }
    m_autoCalc->setChecked(e.get(Emp::GTLIAutoCalc));
    m_dateOfBirth->setDateText(e.get(Emp::DateOfBirth));
    m_faceAmount->setValue(e.get(Emp::GTLIFaceAmt));
    m_employeePays->setValue(e.get(Emp::GTLIEmpPmt));
    setWindowTitle(RecurringTitle + QStringLiteral(" - ") +
                   FormatEmployeeName(e, TNameStyle::FirstNameFirst, true).trimmed());
    ApplyFieldStates();
    ApplyLifeStates();
}

void TFrmRecurring::RecurringScreenToEmployee() {
    TEmployeeRec& e = m_dm.Employee;
    for (std::size_t k = 0; k < m_amounts.size(); ++k)
        e.set(AmountRows[k].field, m_amounts[k].second->Value());
    for (int n = 1; n <= 15; ++n) {
        e.set(RecurringUserAmount(n), m_userAmounts[n - 1]->Value());
        const StrField caption = UserItemCaption(n);
        m_dm.Company.set(caption, m_userCaptions[n - 1]->text().left(caption.maxLen));
    }
    e.set(Emp::GTLIAutoCalc, m_autoCalc->isChecked());
    const QString birth = m_dateOfBirth->DateText();
    e.set(Emp::DateOfBirth, birth.trimmed() == QStringLiteral("/  /") ? QString() : birth);
    e.set(Emp::GTLIFaceAmt, m_faceAmount->Value());
    e.set(Emp::GTLIEmpPmt, m_employeePays->Value());
}

void TFrmRecurring::ApplyFieldStates() {
    for (int n = 1; n <= 15; ++n) {
        TDollarEdit* amount = m_userAmounts[n - 1];
        const bool unused = m_userCaptions[n - 1]->text().trimmed().isEmpty();
        amount->setReadOnly(unused);
        amount->setFocusPolicy(unused ? Qt::NoFocus : Qt::StrongFocus);
        QPalette p = palette();
        if (m_dm.Employee.get(Emp::UserAction[n]) != 0) {
            // The calculation replaces this amount.
            p.setColor(QPalette::Base, Yellow);
            p.setColor(QPalette::Text, Qt::black);
        } else if (unused) {
            p.setColor(QPalette::Base, p.color(QPalette::Window));
        }
        amount->setPalette(p);
        amount->setValue(amount->Value());
        if (unused && m_userFieldNum == n && amount->hasFocus())
            m_btnSetup->setEnabled(false);
    }
}

void TFrmRecurring::ApplyLifeStates() {
    const bool on = m_autoCalc->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(m_dateOfBirth), static_cast<QWidget*>(m_faceAmount),
                       static_cast<QWidget*>(m_employeePays)})
        w->setEnabled(on);
    PaintStatus(m_dateOfBirth, on && BirthDateInvalid(m_dateOfBirth->DateText()));
    PaintStatus(m_faceAmount, on && FaceAmountInvalid(m_faceAmount->Value()));
    m_faceAmount->setValue(m_faceAmount->Value());
}

void TFrmRecurring::FocusChanged(QWidget* now) {
    if (!now || now->window() != this)
        return;
    if (m_dateOfBirth == now)
        return;
    if (m_faceAmount == now || m_employeePays == now)
        return;
    const int tag = now->property("tag").toInt();
    if (tag >= 1 && tag <= 15 && m_userAmounts[tag - 1] == now) {
        const bool editable = !m_userAmounts[tag - 1]->isReadOnly();
        if (editable)
            m_userFieldNum = tag;
        m_btnSetup->setEnabled(editable);
        return;
    }
    if (qobject_cast<QLineEdit*>(now))
        m_btnSetup->setEnabled(false);
    // Leaving the face amount or the birth date renews their marking.
    ApplyLifeStates();
}

void TFrmRecurring::BtnSetupClick() {
    if (m_userFieldNum < 1)
        return;
    RecurringScreenToEmployee();
    if (RunUserSetup) {
        RunUserSetup(this, m_userFieldNum);
    } else {
        TFrmUserSetup dialog(m_dm, m_userFieldNum, this);
        dialog.exec();
    }
    EmployeeToRecurringScreen();
}

bool TFrmRecurring::SaveEmployee() {
    const auto error = CheckLifeInsurance(m_autoCalc->isChecked(), m_dateOfBirth->DateText(),
                                          m_faceAmount->Value());
    if (error) {
        if (error->Field == TLifeField::DateOfBirth)
            m_dateOfBirth->setFocus();
        else
            m_faceAmount->setFocus();
        ShowMessageBox(error->Message);
        return false;
    }
    RecurringScreenToEmployee();
    m_dm.RSEmployee.PostRec();
    return true;
}

void TFrmRecurring::RSNavigatorBeforeAction(TRSNavigator& nav) {
    bool saved = false;
    Guarded([this, &saved] { saved = SaveEmployee(); });
    if (!saved)
        nav.Cancel();
}

void TFrmRecurring::RSNavigatorAfterAction(TRSNavigator&) {
    EmployeeToRecurringScreen();
}

void TFrmRecurring::reject() {
    bool saved = false;
    Guarded([this, &saved] { saved = SaveEmployee(); });
    if (saved)
        QDialog::reject();
}

void RunRecurring(TFrmDataModule& dm, const TAppSettings& settings, QWidget* parent) {
    TFrmRecurring screen(dm, settings, true, parent);
    screen.exec();
}
