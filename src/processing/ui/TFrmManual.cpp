#include "processing/ui/TFrmManual.h"

#include "calc/Calculate.h"
#include "common/Exceptions.h"
#include "common/Messages.h"
#include "common/TextRules.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TEnterAsTab.h"
#include "model/EmployeeName.h"
#include "model/EmployeeRules.h"
#include "model/EmployeeTotals.h"
#include "model/ui/ScreenLook.h"
#include "model/ui/TEmployeeEditor.h"
#include "processing/ManualEntry.h"
#include "processing/NoNetPay.h"
#include "processing/PayrollState.h"
#include "processing/ui/TFrmClock.h"
#include "shell/TAppSettings.h"
#include "shell/TMenuState.h"
#include "storage/TFrmDataModule.h"
#include "storage/ui/TFrmRecList.h"
#include "storage/ui/TRSNavigator.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace {

enum TFieldKind { TimeKind, MoneyKind, WideKind };

const QString CheckPrefix = QStringLiteral("Check #: ");

struct TimeRow {
    const char* caption; // nullptr: the employee's other-time description
    const char* time;
    F64Field timeField;
    const char* pay;
    AccumField payGroup;
    const char* hint;
};

const TimeRow TimeRows[] = {
    {"Regular Hours/Days", "RegularTime", Emp::RegularTime, "Wages", Emp::Wages,
     "Enter regular time in hours and minutes"},
    {"Over Time Hours/Days", "OverTime", Emp::OverTime, "OverTimePay", Emp::OverTimePay,
     "Enter over time in hours and minutes"},
    {"Holiday Hours/Days", "HolidayTime", Emp::HolidayTime, "HolidayPay", Emp::HolidayPay,
     "Enter holiday time in hours and minutes"},
    {"Vacation Hours/Days", "VacationTime", Emp::VacationTime, "VacationPay", Emp::VacationPay,
     "Enter vacation time in hours and minutes"},
    {"Sick Hours/Days", "SickTime", Emp::SickTime, "SickPay", Emp::SickPay,
     "Enter sick time in hours and minutes"},
    {nullptr, "OtherTime", Emp::OtherTime, "OtherTimePay", Emp::OtherTimePay,
     "Enter other time in hours and minutes"},
};

struct AmountRow {
    const char* caption; // nullptr: the company's name for the user item
    const char* name;
    AccumField group;
    const char* employer = nullptr; // the employer's share beside it
    AccumField employerGroup{0};
};

const AmountRow ExtraEarnings[] = {
    {"Bonus", "Bonus", Emp::Bonus},
    {"Tips", "Tips", Emp::Tips},
    {"Dependent Care Benefits", "DepCareBen", Emp::DepCareBen},
    {"Fringe Benefits", "FringeBen", Emp::FringeBen},
    {nullptr, "UserPay1", Emp::UserPay1},
    {nullptr, "UserPay2", Emp::UserPay2},
    {nullptr, "UserPay3", Emp::UserPay3},
    {nullptr, "UserPay4", Emp::UserPay4},
    {nullptr, "UserPay5", Emp::UserPay5},
};

const AmountRow TaxRows[] = {
    {"F.I.C.A. Tax", "FICATax", Emp::FICATax, "FICALib", Emp::FICALib},
    {"Federal Income Tax", "FederalTax", Emp::FederalTax},
    {"Medicare Tax", "MedicareTax", Emp::MedicareTax, "MedicareLib", Emp::MedicareLib},
    {"State Income Tax", "StateTax", Emp::StateTax},
    {"City Income Tax", "CityTax", Emp::CityTax},
    {"State Unemployment Tax", "UnempTax", Emp::UnempTax, "UnempLib", Emp::UnempLib},
    {"State Disability Tax", "DisbTax", Emp::DisbTax, "DisbLib", Emp::DisbLib},
    {"Health Insurance Premiums", "HealthIns", Emp::HealthIns},
    {"401(k) Plan Contribution", "Plan401k", Emp::Plan401k},
    {"403(b) Plan Contribution", "Plan403b", Emp::Plan403b},
    {"408(k)(6) Plan Contribution", "Plan408k6", Emp::Plan408k6},
    {"457(b) Plan Contribution", "Plan457b", Emp::Plan457b},
    {"I.R.A. Simple Plan Contribution", "IRASimple", Emp::IRASimple},
    {"Non Qualified Plan Contribution", "NonQualPlan", Emp::NonQualPlan},
    {nullptr, "UserDeduct1", Emp::UserDeduct1},
    {nullptr, "UserDeduct2", Emp::UserDeduct2},
    {nullptr, "UserDeduct3", Emp::UserDeduct3},
    {nullptr, "UserDeduct4", Emp::UserDeduct4},
    {nullptr, "UserDeduct5", Emp::UserDeduct5},
};

const AmountRow LiabilityRows[] = {
    {nullptr, "UserLib1", Emp::UserLib1}, {nullptr, "UserLib2", Emp::UserLib2},
    {nullptr, "UserLib3", Emp::UserLib3}, {nullptr, "UserLib4", Emp::UserLib4},
    {nullptr, "UserLib5", Emp::UserLib5},
};

const AmountRow OtherRows[] = {
    {"Employee Allocated Tips", "AllocatedTip", Emp::AllocatedTip},
    {"Employer Payment for Life Ins. over 50K", "GTLIAmount", Emp::GTLIAmount},
    {"Federal Taxable Earnings", "FedEarnings", Emp::FedEarnings},
    {"Taxable Social Security Earnings", "FICAEarnings", Emp::FICAEarnings},
    {"Taxable Medicare Earnings", "MedEarnings", Emp::MedEarnings},
    {"Taxable Federal Unemployment Earnings", "FUTAEarnings", Emp::FUTAEarnings},
    {"State Taxable Earnings", "StateEarning", Emp::StateEarning},
    {"City Taxable Earnings", "CityEarnings", Emp::CityEarnings},
    {"State Taxable Unemployment Earnings", "UnempEarning", Emp::UnempEarning},
    {"State Taxable Disability Earnings", "DisbEarnings", Emp::DisbEarnings},
    {"Gross Third-Party Sick Pay", "TPSPGross", Emp::TPSPGross},
    {"Taxable Third-Party Sick Pay", "TPSPTaxable", Emp::TPSPTaxable},
    {"Employer State Unemployment Earnings", "UICompWages", Emp::UICompWages},
    {"Employer State Disability Earnings", "DICompWages", Emp::DICompWages},
};

// The user items' captions in the company record, by the screen's name.
const std::pair<const char*, StrField> UserCaptions[] = {
    {"UserPay1", Co::UserEarnings1},  {"UserPay2", Co::UserEarnings2},
    {"UserPay3", Co::UserEarnings3},  {"UserPay4", Co::UserEarnings4},
    {"UserPay5", Co::UserEarnings5},  {"UserDeduct1", Co::UserDeduct1},
    {"UserDeduct2", Co::UserDeduct2}, {"UserDeduct3", Co::UserDeduct3},
    {"UserDeduct4", Co::UserDeduct4}, {"UserDeduct5", Co::UserDeduct5},
    {"UserLib1", Co::UserLib1},       {"UserLib2", Co::UserLib2},
    {"UserLib3", Co::UserLib3},       {"UserLib4", Co::UserLib4},
    {"UserLib5", Co::UserLib5},
};

// Computed by the calculation, never typed.
const char* const Computed[] = {"Wages",   "OverTimePay",  "HolidayPay", "VacationPay",
                                "SickPay", "OtherTimePay", "GrossWages", "TotalDeduct",
                                "NetPay",  "TotalLib"};

// Amounts whose field holds more than the rest.
bool IsWide(const QString& name) {
    static const QStringList wide = {QStringLiteral("AllocatedTip"), QStringLiteral("GTLIAmount"),
                                     QStringLiteral("FedEarnings"),  QStringLiteral("FICAEarnings"),
                                     QStringLiteral("MedEarnings"),  QStringLiteral("FUTAEarnings"),
                                     QStringLiteral("StateEarning"), QStringLiteral("CityEarnings"),
                                     QStringLiteral("UnempEarning"), QStringLiteral("DisbEarnings"),
                                     QStringLiteral("UICompWages"),  QStringLiteral("DICompWages")};
    return wide.contains(name);
}

QString EmployeeCaption(const TEmployeeRec& e) {
    return ManualEntryTitle + QStringLiteral(" - ") +
           FormatEmployeeName(e, TNameStyle::FirstNameFirst, true).trimmed();
}

// A small clock face for the buttons that open the clock dialog.
QIcon ClockIcon(const QColor& ink) {
    QPixmap face(16, 16);
    face.fill(Qt::transparent);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1.4));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.drawLine(QPointF(8, 8), QPointF(8, 4));
    p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
    return QIcon(face);
}

// The frame that follows the focused amount; it never takes a click.
class TFocusFrame : public QWidget {
public:
    explicit TFocusFrame(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("FocusFrame"));
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(Qt::black, 2));
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

} // namespace

TFrmManual::TFrmManual(TFrmDataModule& dm, const TAppSettings& settings, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_settings(settings) {
    setObjectName(QStringLiteral("FrmManual"));
    setWindowTitle(ManualEntryTitle);

    m_payPeriod = new QLabel(this);
    m_payPeriod->setObjectName(QStringLiteral("LblPayPeriod"));
    m_payDate = new QLabel(this);
    m_payDate->setObjectName(QStringLiteral("LblPayDate"));
    m_checkNumber = new QLineEdit(this);
    m_checkNumber->setObjectName(QStringLiteral("CheckNumber"));
    m_checkNumber->setReadOnly(true);
    m_checkNumber->setFocusPolicy(Qt::ClickFocus);
    m_checkNumber->setToolTip(QStringLiteral("Double click to change"));
    m_checkNumber->setMaxLength(20);
    FitChars(m_checkNumber, 18);
    QFont bold = font();
    bold.setBold(true);
    for (QWidget* w : {static_cast<QWidget*>(m_payPeriod), static_cast<QWidget*>(m_payDate),
                       static_cast<QWidget*>(m_checkNumber)})
        w->setFont(bold);

    auto* header = new QHBoxLayout;
    header->addWidget(m_payPeriod);
    header->addSpacing(24);
    header->addWidget(m_payDate);
    header->addStretch(1);
    header->addWidget(m_checkNumber);

    auto* left = new QVBoxLayout;
    left->addWidget(Earnings());
    left->addWidget(Liabilities());
    left->addStretch(1);
    auto* middle = new QVBoxLayout;
    middle->addWidget(Taxes());
    middle->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(OtherInformation());
    right->addStretch(1);
    auto* groups = new QHBoxLayout;
    groups->addLayout(left);
    groups->addLayout(middle);
    groups->addLayout(right);

    m_navigator = new TRSNavigator(this);
    m_navigator->setObjectName(QStringLiteral("RSNavigator"));
    m_navigator->setHint(TRSNavigator::nbFirst, QStringLiteral("First Employee (Alt+F)"));
    m_navigator->setHint(TRSNavigator::nbNext, QStringLiteral("Next Employee (Alt+N)"));
    m_navigator->setHint(TRSNavigator::nbPrior, QStringLiteral("Prior Employee (Alt+P)"));
    m_navigator->setHint(TRSNavigator::nbLast, QStringLiteral("Last Employee (Alt+L)"));
    m_navigator->setHint(TRSNavigator::nbList, QStringLiteral("Employee List (Alt+I)"));
    m_navigator->setHint(TRSNavigator::nbNew, QStringLiteral("New Employee (Alt+E)"));
    m_navigator->setHint(TRSNavigator::nbDelete,
                         QStringLiteral("Delete Employee from payroll (Alt+D)"));
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_navigator);
    bar->addStretch(1);
    const std::pair<const char*, const char*> buttons[] = {{"BtnProcess", "P&rocess"},
                                                           {"BtnCalculate", "&Calculate"},
                                                           {"BtnEmployees", "E&mployees"},
                                                           {"BtnRecurring", "Rec&urring"},
                                                           {"BtnPriorPeriods", "Pri&or Periods"},
                                                           {"BtnYTD", "&YTD"},
                                                           {"BtnClose", "Clo&se"}};
    for (const auto& [name, caption] : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        bar->addWidget(button);
        m_buttons[QString::fromLatin1(name)] = button;
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(groups);
    layout->addLayout(bar);

    m_focusFrame = new TFocusFrame(this);

    new TEnterAsTab(this);
    qApp->installEventFilter(this);

    connect(Button(QStringLiteral("BtnProcess")), &QPushButton::clicked, this,
            &TFrmManual::BtnProcessClick);
    connect(Button(QStringLiteral("BtnCalculate")), &QPushButton::clicked, this,
            &TFrmManual::BtnCalculateClick);
    connect(Button(QStringLiteral("BtnEmployees")), &QPushButton::clicked, this,
            &TFrmManual::BtnEmployeesClick);
    connect(Button(QStringLiteral("BtnRecurring")), &QPushButton::clicked, this,
            &TFrmManual::BtnRecurringClick);
    connect(Button(QStringLiteral("BtnPriorPeriods")), &QPushButton::clicked, this,
            &TFrmManual::BtnPriorPeriodsClick);
    connect(Button(QStringLiteral("BtnYTD")), &QPushButton::clicked, this,
            &TFrmManual::BtnYTDClick);
    connect(Button(QStringLiteral("BtnClose")), &QPushButton::clicked, this, &TFrmManual::reject);
    for (const QString& name : ReprocessFields())
        connect(m_fields.at(name), &TDollarEdit::valueChanged, this, [this] {
            if (!m_loading)
                m_modified = true;
        });
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { MoveFocusFrame(now); });
    m_navigator->OnBeforeAction = [this](TRSNavigator& nav) { RSNavigatorBeforeAction(nav); };

    ScaleFonts(this);
    ScaleScreen(this, m_settings.ScalingPct);

    // What showing the screen does.
    const TCompanyRec& co = m_dm.Company;
    m_payPeriod->setText(QStringLiteral("Pay Period: ") + co.get(Co::PayDateFrom) +
                         QStringLiteral(" to ") + co.get(Co::PayDateTo));
    m_payDate->setText(QStringLiteral("Pay Date: ") + co.get(Co::PayDate));
    ApplyCompanyCaptions();
    m_dm.RSEmployee.GetRec();
    SettleOnEligible(m_dm);
    m_navigator->setRecordSet(&m_dm.RSEmployee);
    if (SamePath(m_settings.ClientFileName, m_settings.TemplateFileName))
        m_navigator->setVisibleButtons({TRSNavigator::nbFirst, TRSNavigator::nbNext,
                                        TRSNavigator::nbPrior, TRSNavigator::nbLast,
                                        TRSNavigator::nbList});
    EnableNavigator();
    EmployeeToScreen();
    m_fields.at(QStringLiteral("RegularTime"))->setFocus();
}

TDollarEdit* TFrmManual::AddField(const QString& name, int kind) {
    TDollarEdit* edit = kind == TimeKind   ? MoneyField(this, name, 4, 6)
                        : kind == WideKind ? MoneyField(this, name, 11, 2)
                                           : MoneyField(this, name, 9, 2);
    edit->setMinusKey(true);
    edit->setMaxValue(kind == TimeKind   ? 9999.999999
                      : kind == WideKind ? 99999999999.99
                                         : 999999999.99);
    m_fields[name] = edit;
    return edit;
}

QGroupBox* TFrmManual::Earnings() {
    auto* box = new QGroupBox(QStringLiteral("Earnings"), this);
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(3);
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Time"), box), row, 1, Qt::AlignRight);
    grid->addWidget(new QLabel(QStringLiteral("Amount"), box), row, 3, Qt::AlignRight);
    ++row;
    for (const TimeRow& r : TimeRows) {
        const QString time = QString::fromLatin1(r.time);
        const QString pay = QString::fromLatin1(r.pay);
        auto* caption = new QLabel(r.caption ? QString::fromLatin1(r.caption) : QString(), box);
        m_captions[time] = caption;
        grid->addWidget(caption, row, 0);
        grid->addWidget(AddField(time, TimeKind), row, 1);
        auto* clock = new QToolButton(box);
        clock->setObjectName(QStringLiteral("Clock") + time);
        clock->setIcon(ClockIcon(clock->palette().color(QPalette::ButtonText)));
        clock->setToolTip(QString::fromLatin1(r.hint));
        clock->setFocusPolicy(Qt::NoFocus);
        m_clocks[time] = clock;
        connect(clock, &QToolButton::clicked, this, [this, time] { ClockClick(time); });
        grid->addWidget(clock, row, 2);
        grid->addWidget(AddField(pay, MoneyKind), row, 3, Qt::AlignRight);
        m_bindings.push_back({time, r.timeField});
        m_bindings.push_back({pay, r.payGroup.cur()});
        ++row;
    }
    for (const AmountRow& r : ExtraEarnings) {
        const QString name = QString::fromLatin1(r.name);
        auto* caption = new QLabel(r.caption ? QString::fromLatin1(r.caption) : QString(), box);
        m_captions[name] = caption;
        grid->addWidget(caption, row, 0, 1, 3);
        grid->addWidget(AddField(name, MoneyKind), row, 3, Qt::AlignRight);
        m_bindings.push_back({name, r.group.cur()});
        ++row;
    }
    QFont bold = font();
    bold.setBold(true);
    auto* gross = new QLabel(QStringLiteral("Gross Pay"), box);
    gross->setFont(bold);
    grid->addWidget(gross, row, 0, 1, 3);
    TDollarEdit* grossField = AddField(QStringLiteral("GrossWages"), MoneyKind);
    grossField->setCurrency(true);
    grossField->setFont(bold);
    grid->addWidget(grossField, row, 3);
    m_bindings.push_back({QStringLiteral("GrossWages"), Emp::GrossWages.cur()});
    grid->setColumnStretch(0, 1);
    return box;
}

QGroupBox* TFrmManual::Taxes() {
    auto* box = new QGroupBox(QStringLiteral("Taxes, Deductions and Employer Liabilities"), this);
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(3);
    int row = 0;
    grid->addWidget(new QLabel(QStringLiteral("Employee"), box), row, 1, Qt::AlignRight);
    grid->addWidget(new QLabel(QStringLiteral("Employer"), box), row, 2, Qt::AlignRight);
    ++row;
    const auto add = [&](const AmountRow& r) {
        const QString name = QString::fromLatin1(r.name);
        auto* caption = new QLabel(r.caption ? QString::fromLatin1(r.caption) : QString(), box);
        m_captions[name] = caption;
        grid->addWidget(caption, row, 0);
        grid->addWidget(AddField(name, MoneyKind), row, 1);
        m_bindings.push_back({name, r.group.cur()});
        if (r.employer) {
            const QString employer = QString::fromLatin1(r.employer);
            grid->addWidget(AddField(employer, MoneyKind), row, 2);
            m_bindings.push_back({employer, r.employerGroup.cur()});
        }
        ++row;
    };
    for (const AmountRow& r : TaxRows)
        add(r);
    QFont bold = font();
    bold.setBold(true);
    for (const auto& [caption, name, group] :
         {std::tuple{"Total Deductions", "TotalDeduct", Emp::TotalDeduct},
          std::tuple{"Net Pay", "NetPay", Emp::NetPay}}) {
        auto* label = new QLabel(QString::fromLatin1(caption), box);
        label->setFont(bold);
        grid->addWidget(label, row, 0);
        TDollarEdit* field = AddField(QString::fromLatin1(name), MoneyKind);
        field->setFont(bold);
        field->setCurrency(group.group == Emp::NetPay.group);
        grid->addWidget(field, row, 1);
        m_bindings.push_back({QString::fromLatin1(name), group.cur()});
        ++row;
    }
    grid->setRowMinimumHeight(row++, 6);
    grid->addWidget(new QLabel(QStringLiteral("Federal Unemployment Tax (F.U.T.A)"), box), row, 0);
    grid->addWidget(AddField(QStringLiteral("FUTALib"), MoneyKind), row, 2);
    m_bindings.push_back({QStringLiteral("FUTALib"), Emp::FUTALib.cur()});
    grid->setColumnStretch(0, 1);
    return box;
}

QGroupBox* TFrmManual::Liabilities() {
    auto* box = new QGroupBox(QStringLiteral("Other Employer Liabilities"), this);
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(3);
    int row = 0;
    for (const AmountRow& r : LiabilityRows) {
        const QString name = QString::fromLatin1(r.name);
        auto* caption = new QLabel(box);
        m_captions[name] = caption;
        grid->addWidget(caption, row, 0);
        grid->addWidget(AddField(name, MoneyKind), row, 1);
        m_bindings.push_back({name, r.group.cur()});
        ++row;
    }
    QFont bold = font();
    bold.setBold(true);
    auto* label = new QLabel(QStringLiteral("Total Employer Liabilities"), box);
    label->setFont(bold);
    grid->addWidget(label, row, 0);
    TDollarEdit* total = AddField(QStringLiteral("TotalLib"), MoneyKind);
    total->setCurrency(true);
    total->setFont(bold);
    grid->addWidget(total, row, 1);
    m_bindings.push_back({QStringLiteral("TotalLib"), Emp::TotalLib.cur()});
    grid->setColumnStretch(0, 1);
    return box;
}

QGroupBox* TFrmManual::OtherInformation() {
    auto* box = new QGroupBox(QStringLiteral("Other Payroll Information"), this);
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(3);
    int row = 0;
    for (const AmountRow& r : OtherRows) {
        const QString name = QString::fromLatin1(r.name);
        auto* caption = new QLabel(QString::fromLatin1(r.caption), box);
        m_captions[name] = caption;
        grid->addWidget(caption, row, 0);
        grid->addWidget(AddField(name, IsWide(name) ? WideKind : MoneyKind), row, 1,
                        Qt::AlignRight);
        m_bindings.push_back({name, r.group.cur()});
        ++row;
    }
    grid->setColumnStretch(0, 1);
    return box;
}

QPushButton* TFrmManual::Button(const QString& name) const {
    return m_buttons.at(name);
}

void TFrmManual::SetReadOnly(TDollarEdit* field, bool readOnly) {
    field->setReadOnly(readOnly);
    field->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
    QPalette p = palette();
    if (readOnly)
        p.setColor(QPalette::Base, p.color(QPalette::Window));
    field->setPalette(p);
    field->setValue(field->Value()); // repaints a negative amount in red again
}

void TFrmManual::ApplyCompanyCaptions() {
    for (const auto& [name, caption] : UserCaptions) {
        const QString text = m_dm.Company.get(caption).trimmed();
        const QString key = QString::fromLatin1(name);
        m_captions.at(key)->setText(text);
        SetReadOnly(m_fields.at(key), text.isEmpty());
    }
}

void TFrmManual::EmployeeToScreen() {
    const TEmployeeRec& e = m_dm.Employee;
    m_loading = true;
    for (const auto& [name, field] : m_bindings)
        m_fields.at(name)->setValue(e.get(field));
    m_loading = false;
    m_checkNumber->setText(CheckPrefix + QString::number(e.get(Emp::CheckNumber)));
    m_captions.at(QStringLiteral("OtherTime"))->setText(e.get(Emp::OtherRateDesc).trimmed());

    for (const char* name : Computed)
        SetReadOnly(m_fields.at(QString::fromLatin1(name)), true);
    const auto field = [this](const char* name) { return m_fields.at(QString::fromLatin1(name)); };
    SetReadOnly(field("OverTime"), e.get(Emp::OverTimeRate) == 0);
    SetReadOnly(field("OtherTime"), e.get(Emp::OtherRate) == 0);
    SetReadOnly(field("VacationTime"), VacationLocked(e));
    SetReadOnly(field("SickTime"), SickLocked(e));
    field("VacationTime")->setMaxValue(std::max(VacationMaximum(e), 0.0));
    field("SickTime")->setMaxValue(std::max(SickMaximum(e), 0.0));

    const bool salaried = e.get(Emp::Salaried);
    for (const auto& [time, clock] : m_clocks) {
        const bool lockable =
            time != QStringLiteral("RegularTime") && time != QStringLiteral("HolidayTime");
        clock->setEnabled(!salaried && !(lockable && m_fields.at(time)->isReadOnly()));
    }
    RefreshButtons();
}

void TFrmManual::ScreenToEmployee() {
    TEmployeeRec& e = m_dm.Employee;
    for (const auto& [name, field] : m_bindings)
        e.set(field, m_fields.at(name)->Value());
    std::int32_t number = 0;
    try {
        number = TextToInteger(m_checkNumber->text());
    } catch (const EConvertError&) {
        number = e.get(Emp::CheckNumber);
    }
    e.set(Emp::CheckNumber, number);
    e.set(Emp::FW2CtrlNum,
          W2ControlNumber(e.get(Emp::LastName), e.get(Emp::SocSecNum), e.get(Emp::FW2CtrlNum)));
}

void TFrmManual::RefreshButtons() {
    const bool history = m_dm.Employee.get(Emp::GrossWages.ytd()) != 0;
    Button(QStringLiteral("BtnPriorPeriods"))->setEnabled(history && bool(ShowPriorPeriods));
    Button(QStringLiteral("BtnYTD"))->setEnabled(history);
    setWindowTitle(EmployeeCaption(m_dm.Employee));
}

void TFrmManual::EnableNavigator() {
    // The screen moves by itself and wraps around, so no button depends on
    // where the record stands.
    const TRecordSet& rs = m_dm.RSEmployee;
    const bool writable = !rs.BrowseOnly();
    for (int b = 0; b < TRSNavigator::ButtonCount; ++b)
        m_navigator->button(TRSNavigator::TNavigateBtn(b))->setEnabled(true);
    m_navigator->button(TRSNavigator::nbList)->setEnabled(rs.RecordCount() > 1);
    m_navigator->button(TRSNavigator::nbNew)
        ->setEnabled(writable && rs.RecordCount() < rs.MaxRec());
    m_navigator->button(TRSNavigator::nbDelete)->setEnabled(writable);
}

void TFrmManual::Recalculate() {
    CalculateManual(m_dm);
    WarnOfNoNetPay();
}

void TFrmManual::WarnOfNoNetPay() {
    if (const QString warning = NoNetPayWarning(m_dm.Employee); !warning.isEmpty())
        ShowMessageBox(warning, QString(), MsgStyle::warning());
}

void TFrmManual::AskReprocess() {
    if (!m_modified)
        return;
    if (ShowMessageBox(ReprocessQuestion, QString(),
                       {MsgButtons::YesNo, MsgIcon::Information, MsgResult::Yes}) ==
        MsgResult::Yes) {
        ScreenToEmployee();
        Recalculate();
        EmployeeToScreen();
    }
    m_modified = false;
}

void TFrmManual::OfferRenumbering() {
    if (OfferCheckRenumbering(m_dm))
        EmployeeToScreen();
}

void TFrmManual::BtnProcessClick() {
    Guarded([this] {
        const double grossBefore = m_fields.at(QStringLiteral("GrossWages"))->Value();
        FinishCheckNumberEdit();
        ScreenToEmployee();
        m_modified = false;
        Recalculate();
        EmployeeToScreen();
        if (grossBefore == 0 && m_dm.Employee.get(Emp::GrossWages.cur()) > 0)
            OfferRenumbering();
    });
}

void TFrmManual::BtnCalculateClick() {
    FinishCheckNumberEdit();
    ScreenToEmployee();
    RecomputeTotals(m_dm.Employee, m_dm.Company, Cur);
    EmployeeToScreen();
    WarnOfNoNetPay();
}

void TFrmManual::BtnEmployeesClick() {
    Guarded([this] {
        FinishCheckNumberEdit();
        ScreenToEmployee();
        m_dm.RSEmployee.PostRec();
        if (RunEmployeeScreen)
            RunEmployeeScreen(this);
        Recalculate();
        ApplyCompanyCaptions();
        EmployeeToScreen();
    });
}

void TFrmManual::BtnRecurringClick() {
    Guarded([this] {
        FinishCheckNumberEdit();
        ScreenToEmployee();
        m_dm.RSEmployee.PostRec();
        if (RunRecurringScreen)
            RunRecurringScreen(this);
        Recalculate();
        ApplyCompanyCaptions();
        EmployeeToScreen();
    });
}

void TFrmManual::BtnPriorPeriodsClick() {
    if (ShowPriorPeriods)
        ShowPriorPeriods(this);
}

void TFrmManual::BtnYTDClick() {
    if (!PrintYearToDate) {
        ShowMessageBox(QStringLiteral("The report cannot be printed yet."), QString(),
                       MsgStyle::information());
        return;
    }
    Guarded([this] { PrintYearToDate(YearToDateReport(m_dm.Employee, m_dm.Company), this); });
}

void TFrmManual::ClockClick(const QString& timeField) {
    TDollarEdit* field = m_fields.at(timeField);
    field->setFocus();
    const double time = RunClock ? RunClock(this) : [this] {
        TFrmClock clock(this);
        return clock.exec() == QDialog::Accepted ? clock.Time() : -1.0;
    }();
    if (time < 0)
        return;
    if (field->MaxValue() > 0 && time > field->MaxValue()) {
        MoneyRules rules;
        rules.dollarDigits = field->DollarDigits();
        rules.centDigits = field->CentDigits();
        rules.maxValue = field->MaxValue();
        ShowMessageBox(AboveMaximumMessage(rules, false));
        return;
    }
    field->setValue(time);
}

void TFrmManual::CheckNumberDblClick() {
    if (!m_checkNumber->isReadOnly())
        return;
    QString digits;
    for (const QChar c : m_checkNumber->text())
        if (c.isDigit())
            digits += c;
    m_checkNumber->setText(digits.isEmpty() ? QStringLiteral("0") : digits);
    m_checkNumber->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,9}")), m_checkNumber));
    m_checkNumber->setToolTip(QString());
    m_checkNumber->setReadOnly(false);
    m_checkNumber->setFocus();
    m_checkNumber->selectAll();
}

void TFrmManual::FinishCheckNumberEdit() {
    if (m_checkNumber->isReadOnly())
        return;
    delete m_checkNumber->validator();
    m_checkNumber->setValidator(nullptr);
    m_checkNumber->setText(CheckPrefix + m_checkNumber->text());
    m_checkNumber->setToolTip(QStringLiteral("Double click to change"));
    m_checkNumber->setReadOnly(true);
}

void TFrmManual::RSNavigatorBeforeAction(TRSNavigator& nav) {
    nav.Cancel();
    Guarded([this, &nav] {
        TRecordSet& rs = m_dm.RSEmployee;
        const int remembered = rs.CurrentRecord();
        FinishCheckNumberEdit();
        const int action = nav.Action();
        if (action == TRSNavigator::nbDelete &&
            m_fields.at(QStringLiteral("GrossWages"))->Value() == 0)
            return;
        AskReprocess();
        ScreenToEmployee();
        SaveManualEmployee(m_dm);
        bool deleted = false;
        switch (action) {
        case TRSNavigator::nbFirst:
            GoToEligible(m_dm, rs.FirstRecord(), remembered);
            break;
        case TRSNavigator::nbLast:
            GoToEligible(m_dm, rs.RecordCount(), remembered);
            break;
        case TRSNavigator::nbNext:
            StepToEligible(m_dm, 1);
            break;
        case TRSNavigator::nbPrior:
            StepToEligible(m_dm, -1);
            break;
        case TRSNavigator::nbList:
            if (EmployeeList(m_dm, this) && CheckEligibility(m_dm, true) != Eligible) {
                rs.setCurrentRecord(remembered);
                rs.GetRec();
            }
            break;
        case TRSNavigator::nbNew:
            if (RunNewEmployee && RunNewEmployee(this)) {
                m_dm.EmployeeCount = rs.RecordCount();
                rs.LastRec();
            }
            break;
        case TRSNavigator::nbDelete:
            if (ShowMessageBox(DeleteFromPayrollQuestion, QString(),
                               {MsgButtons::YesNo, MsgIcon::Question, MsgResult::No}) ==
                MsgResult::Yes) {
                ClearCurrentPeriod(m_dm.Employee);
                rs.PostRec();
                deleted = true;
            }
            break;
        }
        EmployeeToScreen();
        EnableNavigator();
        if (deleted && m_dm.Employee.get(Emp::GrossWages.cur()) == 0)
            OfferRenumbering();
    });
}

void TFrmManual::reject() {
    const bool done = Guarded([this] {
        FinishCheckNumberEdit();
        AskReprocess();
        ScreenToEmployee();
        SaveManualEmployee(m_dm);
        FinishManualEntry(m_dm);
    });
    if (done)
        QDialog::reject();
}

void TFrmManual::MoveFocusFrame(QWidget* focused) {
    auto* field = qobject_cast<TDollarEdit*>(focused);
    if (!field || field->window() != this) {
        m_focusFrame->hide();
        return;
    }
    const QPoint at = field->mapTo(this, QPoint(0, 0));
    m_focusFrame->setGeometry(QRect(at, field->size()).adjusted(-4, -4, 4, 4));
    m_focusFrame->raise();
    m_focusFrame->show();
}

bool TFrmManual::HandleKey(QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier && key->key() == Qt::Key_Home) {
        m_fields.at(QStringLiteral("RegularTime"))->setFocus();
        return true;
    }
    if (mods == Qt::ControlModifier && key->key() == Qt::Key_End) {
        m_fields.at(QStringLiteral("DICompWages"))->setFocus();
        return true;
    }
    return m_navigator->KeyDownHandler(key->key(), mods);
}

bool TFrmManual::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_checkNumber) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            CheckNumberDblClick();
            return true;
        }
        if (event->type() == QEvent::FocusOut)
            FinishCheckNumberEdit();
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this || !isVisible())
        return false;
    return HandleKey(static_cast<QKeyEvent*>(event));
}

void RunManualEntry(TFrmDataModule& dm, const TAppSettings& settings, QWidget* parent) {
    RefusePayrollChange(dm);
    RefuseWithoutFederalTable();
    if (CountEligible(dm) == 0) {
        ShowMessageBox(NoManualEmployees, QString(), MsgStyle::error());
        return;
    }
    TFrmManual screen(dm, settings, parent);
    screen.exec();
}
