#include "processing/ui/TFrmPriorPeriods.h"

#include "common/MoneyText.h"
#include "common/TextRules.h"
#include "model/EmployeeName.h"
#include "model/ui/ScreenLook.h"
#include "processing/PriorPeriods.h"
#include "processing/ui/PriorPeriodWindows.h"
#include "processing/ui/ProcessingCommands.h"
#include "processing/ui/TFrmPriorSummary.h"
#include "processing/ui/THistoryGrid.h"
#include "processing/ui/WindowPrint.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"
#include "storage/ui/TFrmRecList.h"
#include "storage/ui/TRSNavigator.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel* Value(QWidget* parent, const char* name, bool bold = false) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

QToolButton* DateButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                        const char* hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolTip(QString::fromLatin1(hint));
    return button;
}

} // namespace

TFrmPriorPeriods::TFrmPriorPeriods(TFrmDataModule& dm, TAppSettings& settings, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_settings(settings) {
    setObjectName(QStringLiteral("FrmPriorPeriods"));
    setWindowTitle(QStringLiteral("Prior Payroll Periods"));

    // Company at the left, the period at the right.
    auto* company = new QVBoxLayout;
    company->setSpacing(1);
    m_coName = Value(this, "CoName", true);
    m_coLine2 = Value(this, "CoLine2", true);
    m_coLine3 = Value(this, "CoLine3", true);
    m_coLine4 = Value(this, "CoLine4", true);
    for (QLabel* l : {m_coName, m_coLine2, m_coLine3, m_coLine4})
        company->addWidget(l);

    auto* period = new QGridLayout;
    period->setVerticalSpacing(1);
    m_payPeriod = Value(this, "PayPeriod");
    m_payDate = Value(this, "PayDate");
    m_checkCaption = new QLabel(QStringLiteral("Check #:"), this);
    m_checkCaption->setObjectName(QStringLiteral("CheckCaption"));
    m_checkNumber = Value(this, "CheckNumber");
    period->addWidget(new QLabel(QStringLiteral("Pay Period:"), this), 0, 0);
    period->addWidget(m_payPeriod, 0, 1);
    period->addWidget(new QLabel(QStringLiteral("Pay Date:"), this), 1, 0);
    period->addWidget(m_payDate, 1, 1);
    period->addWidget(m_checkCaption, 2, 0);
    period->addWidget(m_checkNumber, 2, 1);
    period->setRowStretch(3, 1);

    auto* header = new QHBoxLayout;
    header->addLayout(company, 1);
    header->addLayout(period);

    // The employee: captions with values, name and address in bold beside.
    auto* employee = new QGridLayout;
    employee->setVerticalSpacing(1);
    employee->setHorizontalSpacing(10);
    m_employeeNum = Value(this, "EmployeeNum");
    m_name = Value(this, "EmployeeName", true);
    m_deptPosition = Value(this, "DeptPosition");
    m_address = Value(this, "EmployeeAddress", true);
    m_cityStateZip = Value(this, "CityStateZip", true);
    m_ssn = Value(this, "SocSecNum");
    m_marital = Value(this, "MaritalStatus");
    m_rate = Value(this, "Rate");
    const auto caption = [&](const char* text, int row) {
        employee->addWidget(new QLabel(QString::fromLatin1(text), this), row, 0);
    };
    caption("Employee Number:", 0);
    employee->addWidget(m_employeeNum, 0, 1);
    employee->addWidget(m_name, 0, 2);
    caption("Department/Position:", 1);
    employee->addWidget(m_deptPosition, 1, 1);
    employee->addWidget(m_address, 1, 2);
    employee->addWidget(m_cityStateZip, 2, 2);
    caption("Social Security Number:", 2);
    employee->addWidget(m_ssn, 2, 1);
    caption("Marital Status:", 3);
    employee->addWidget(m_marital, 3, 1);
    caption("Rate:", 4);
    employee->addWidget(m_rate, 4, 1);
    employee->setColumnStretch(1, 1);
    employee->setColumnStretch(2, 2);

    auto* statement = new QLabel(QStringLiteral("Earnings Statement"), this);
    QFont big = statement->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.2);
    statement->setFont(big);
    statement->setAlignment(Qt::AlignCenter);

    Grid = new THistoryGrid(this);

    // Choosing: pay dates, employees, then the buttons.
    auto* dates = new QGroupBox(QStringLiteral("Pay Dates"), this);
    PayDates = new QComboBox(dates);
    PayDates->setObjectName(QStringLiteral("PayDates"));
    PayDates->setMinimumContentsLength(15);
    BtnFirstDate =
        DateButton(dates, "BtnFirstDate", QStyle::SP_MediaSkipBackward, "First Pay Date");
    BtnPriorDate =
        DateButton(dates, "BtnPriorDate", QStyle::SP_MediaSeekBackward, "Prior Pay Date");
    BtnNextDate = DateButton(dates, "BtnNextDate", QStyle::SP_MediaSeekForward, "Next Pay Date");
    BtnLastDate = DateButton(dates, "BtnLastDate", QStyle::SP_MediaSkipForward, "Last Pay Date");
    auto* dateRow = new QHBoxLayout(dates);
    dateRow->addWidget(PayDates);
    for (QToolButton* b : {BtnFirstDate, BtnPriorDate, BtnNextDate, BtnLastDate})
        dateRow->addWidget(b);

    auto* people = new QGroupBox(QStringLiteral("Employees"), this);
    RSNavigator = new TRSNavigator(people);
    RSNavigator->setObjectName(QStringLiteral("RSNavigator"));
    RSNavigator->setVisibleButtons({TRSNavigator::nbFirst, TRSNavigator::nbNext,
                                    TRSNavigator::nbPrior, TRSNavigator::nbLast,
                                    TRSNavigator::nbList});
    RSNavigator->setHint(TRSNavigator::nbFirst, QStringLiteral("First Employee (Alt+F)"));
    RSNavigator->setHint(TRSNavigator::nbNext, QStringLiteral("Next Employee (Alt+N)"));
    RSNavigator->setHint(TRSNavigator::nbPrior, QStringLiteral("Prior Employee (Alt+P)"));
    RSNavigator->setHint(TRSNavigator::nbLast, QStringLiteral("Last Employee (Alt+L)"));
    RSNavigator->setHint(TRSNavigator::nbList, QStringLiteral("Employee List (Alt+I)"));
    auto* peopleRow = new QHBoxLayout(people);
    peopleRow->addWidget(RSNavigator);

    BtnPrint = new QPushButton(QStringLiteral("P&rint"), this);
    BtnPrint->setObjectName(QStringLiteral("BtnPrint"));
    BtnSummary = new QPushButton(QStringLiteral("&Summary"), this);
    BtnSummary->setObjectName(QStringLiteral("BtnSummary"));
    BtnOther = new QPushButton(QStringLiteral("&Other"), this);
    BtnOther->setObjectName(QStringLiteral("BtnOther"));
    BtnClose = new QPushButton(QStringLiteral("&Close"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    for (QPushButton* b : {BtnPrint, BtnSummary, BtnOther, BtnClose})
        b->setAutoDefault(false);

    m_buttonRow = new QWidget(this);
    auto* buttons = new QHBoxLayout(m_buttonRow);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(dates);
    buttons->addWidget(people);
    buttons->addStretch();
    auto* commands = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    top->addWidget(BtnPrint);
    top->addWidget(BtnSummary);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(BtnOther);
    bottom->addWidget(BtnClose);
    commands->addLayout(top);
    commands->addLayout(bottom);
    buttons->addLayout(commands);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addSpacing(6);
    layout->addLayout(employee);
    layout->addSpacing(6);
    layout->addWidget(statement);
    layout->addWidget(Grid, 1);
    layout->addSpacing(6);
    layout->addWidget(m_buttonRow);

    connect(PayDates, &QComboBox::currentIndexChanged, this,
            [this](int position) { SetPeriod(position + 1); });
    connect(BtnFirstDate, &QToolButton::clicked, this, [this] { SetPeriod(1); });
    connect(BtnPriorDate, &QToolButton::clicked, this,
            [this] { SetPeriod(PriorPeriodChoice().PPPIndex - 1); });
    connect(BtnNextDate, &QToolButton::clicked, this,
            [this] { SetPeriod(PriorPeriodChoice().PPPIndex + 1); });
    connect(BtnLastDate, &QToolButton::clicked, this,
            [this] { SetPeriod(m_dm.Company.get(Co::PPPCount)); });
    connect(BtnPrint, &QPushButton::clicked, this, &TFrmPriorPeriods::BtnPrintClick);
    connect(BtnSummary, &QPushButton::clicked, this, &TFrmPriorPeriods::BtnSummaryClick);
    connect(BtnOther, &QPushButton::clicked, this, &TFrmPriorPeriods::BtnOtherClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
    RSNavigator->OnAfterAction = [this](TRSNavigator&) { ShowEmployee(); };
    RSNavigator->OnBtnListClick = [this](TRSNavigator&) { EmployeeList(m_dm, this); };
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    ScaleScreen(this, m_settings.ScalingPct);
    FormShow();
}

void TFrmPriorPeriods::FormShow() {
    const int count = m_dm.Company.get(Co::PPPCount);
    PriorPeriodChoice().PPPIndex = count;
    {
        const QSignalBlocker quiet(PayDates);
        PayDates->clear();
        for (int k = 1; k <= count; ++k)
            PayDates->addItem(PayDateEntry(m_dm.Company, k), k);
    }
    ShowCompany();
    Grid->SetCaptions(m_dm.Company, QString());
    m_dm.RSEmployee.GetRec();
    RSNavigator->setRecordSet(&m_dm.RSEmployee);
    BtnOther->setEnabled(count > 1);
    ShowPeriod();
    ShowEmployee();
    PayDates->setFocus();
}

void TFrmPriorPeriods::ShowCompany() {
    const TCompanyRec& co = m_dm.Company;
    const QString suite = co.get(Co::SuiteNum);
    const QString address = IsBlank(suite) ? co.get(Co::Address)
                                           : co.get(Co::Address) + QStringLiteral(" Ste ") + suite;
    const QString trade = co.get(Co::TradeName);
    m_coName->setText(co.get(Co::Name));
    // Without a trade name the address closes up under the name.
    if (IsBlank(trade)) {
        m_coLine2->setText(address);
        m_coLine3->setText(m_dm.CompanyCityLine);
        m_coLine4->clear();
    } else {
        m_coLine2->setText(trade);
        m_coLine3->setText(address);
        m_coLine4->setText(m_dm.CompanyCityLine);
    }
}

void TFrmPriorPeriods::SetPeriod(int index) {
    const int count = m_dm.Company.get(Co::PPPCount);
    if (index < 1 || index > count)
        return;
    PriorPeriodChoice().PPPIndex = index;
    ShowPeriod();
    ShowEmployee();
}

void TFrmPriorPeriods::ShowPeriod() {
    const int count = m_dm.Company.get(Co::PPPCount);
    const int k = PriorPeriodChoice().PPPIndex;
    {
        const QSignalBlocker quiet(PayDates);
        PayDates->setCurrentIndex(k - 1);
    }
    BtnFirstDate->setEnabled(k > 1);
    BtnPriorDate->setEnabled(k > 1);
    BtnNextDate->setEnabled(k < count);
    BtnLastDate->setEnabled(k < count);
    if (k < 1) {
        m_payPeriod->clear();
        m_payDate->clear();
        return;
    }
    const TCompanyRec& co = m_dm.Company;
    m_payPeriod->setText(co.get(Co::PPPDateFrom[k]) + QStringLiteral(" to ") +
                         co.get(Co::PPPDateTo[k]));
    m_payDate->setText(co.get(Co::PPPPayDate[k]));
}

void TFrmPriorPeriods::ShowEmployee() {
    const TEmployeeRec& e = m_dm.Employee;
    const int k = PriorPeriodChoice().PPPIndex;
    m_employeeNum->setText(QString::asprintf("%.3d", int(e.get(Emp::EmployeeNum))));
    m_name->setText(FormatEmployeeName(e, TNameStyle::FirstNameFirst, false).trimmed());
    m_deptPosition->setText(e.get(Emp::Department) + QLatin1Char('/') + e.get(Emp::Position));
    m_address->setText(e.get(Emp::Address));
    m_cityStateZip->setText(e.get(Emp::CityStateZip));
    m_ssn->setText(e.get(Emp::SocSecNum));
    const QString status = e.get(Emp::Married) ? QStringLiteral("Married")
                           : e.get(Emp::HOH)   ? QStringLiteral("HOH")
                                               : QStringLiteral("Single");
    m_marital->setText(status + QLatin1Char('/') +
                       QString::asprintf("%.2d", int(e.get(Emp::FedWithAllow))));
    m_rate->setText(FormatAmount(e.get(Emp::RegularRate), 6));
    Grid->SetCaptions(m_dm.Company, e.get(Emp::OtherRateDesc));
    const int check = k >= 1 ? int(e.get(Emp::PPPCheckNumber[k])) : 0;
    m_checkNumber->setText(QString::number(check));
    m_checkCaption->setVisible(check != 0);
    m_checkNumber->setVisible(check != 0);
    if (k >= 1)
        Grid->ShowSlot(e, k);
    else
        Grid->ShowSums({});
}

void TFrmPriorPeriods::BtnPrintClick() {
    PrintWindow(*this, m_buttonRow->geometry().top());
}

void TFrmPriorPeriods::BtnSummaryClick() {
    TFrmPriorSummary summary(m_dm, m_settings, this);
    RunModal(summary);
}

void TFrmPriorPeriods::BtnOtherClick() {
    ShowOtherPayrollPeriods(m_dm, m_settings, this, false);
}

bool TFrmPriorPeriods::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (widget && widget->window() == this &&
            RSNavigator->KeyDownHandler(key->key(), key->modifiers() & ~Qt::KeypadModifier))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
