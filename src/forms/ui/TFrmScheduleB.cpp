#include "forms/ui/TFrmScheduleB.h"

#include "calc/CalcRules.h"
#include "common/Messages.h"
#include "common/TextRules.h"
#include "common/ui/TDollarEdit.h"
#include "forms/ui/FormPrintChoice.h"
#include "forms/ui/FormWidgets.h"
#include "forms/ui/TFormFocusFrame.h"
#include "model/TCompanyRec.h"
#include "model/ui/ScreenLook.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {} // namespace

TFrmScheduleB::TFrmScheduleB(TFrmDataModule& dm, QWidget* parent) : TFormWindow(dm, parent) {
    setObjectName(QStringLiteral("FrmScheduleB"));
    setWindowTitle(QStringLiteral(
        "Schedule B (Form 941): Report of Tax Liability for Semiweekly Schedule Depositors"));
    m_frame = new TFormFocusFrame(this);

    auto* page = new QWidget;
    auto* body = new QVBoxLayout(page);
    body->addWidget(BuildHeading());
    for (int m = 1; m <= 3; ++m)
        body->addWidget(BuildMonth(m));
    auto* total = new QHBoxLayout;
    total->addWidget(new QLabel(QStringLiteral("Fill in your total liability for the quarter "
                                               "(Month 1 + Month 2 + Month 3). Total must equal "
                                               "line 12 on Form 941."),
                                page),
                     1);
    total->addWidget(new QLabel(QStringLiteral("Total liability for the quarter"), page));
    m_quarterTotal = MoneyField(page, QStringLiteral("TaxLibQtr"), 9, 2);
    m_quarterTotal->setReadOnly(true);
    m_quarterTotal->setFocusPolicy(Qt::NoFocus);
    total->addWidget(m_quarterTotal);
    body->addLayout(total);
    body->addStretch();

    auto* scroll = FormScroll(this, page, QSize(1080, 700));

    auto* calculate = FormButton(this, QStringLiteral("&Calculate"), QStringLiteral("BtnCalculate"),
                                 QStringLiteral("Calculate form's fields"));
    m_print = FormButton(this, QStringLiteral("&Print"), QStringLiteral("BtnPrint"),
                         QStringLiteral("Print the form"));
    auto* close = FormButton(this, QStringLiteral("&Close"), QStringLiteral("BtnClose"),
                             QStringLiteral("Close the form"));
    connect(calculate, &QPushButton::clicked, this, &TFrmScheduleB::BtnCalculateClick);
    connect(m_print, &QPushButton::clicked, this, &TFrmScheduleB::BtnPrintClick);
    connect(close, &QPushButton::clicked, this, &TFrmScheduleB::BtnCloseClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {calculate, m_print, close})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);

    ScheduleToScreen(ReadScheduleB(m_dm.Company));
    m_print->setEnabled(!ScheduleBPrintBlocked(m_dm.Company, m_dm));
    ScaleScreen(this, Settings().ScalingPct);
}

QWidget* TFrmScheduleB::BuildHeading() {
    auto* group = new QGroupBox;
    auto* grid = new QGridLayout(group);
    const TCompanyRec& co = m_dm.Company;
    const QString digits = FilterChars(co.get(Co::FederalID), DigitChars);
    auto* ein = new QHBoxLayout;
    for (int i = 1; i <= 9; ++i) {
        ein->addWidget(DigitBox(group, QStringLiteral("EIN%1").arg(i), digits.mid(i - 1, 1)));
        if (i == 2)
            ein->addWidget(new QLabel(QStringLiteral("-"), group));
    }
    ein->addStretch();
    auto* name = new QLineEdit(co.get(Co::Name), group);
    name->setObjectName(QStringLiteral("CompName"));
    name->setReadOnly(true);
    name->setFocusPolicy(Qt::NoFocus);
    FitChars(name, 45);
    auto* year = new QHBoxLayout;
    const QString calendarYear = QString::number(CalcTaxYear);
    for (int i = 1; i <= 4; ++i)
        year->addWidget(
            DigitBox(group, QStringLiteral("CalYear%1").arg(i), calendarYear.mid(i - 1, 1)));
    year->addWidget(new QLabel(QStringLiteral("(Also check quarter)"), group));
    year->addStretch();
    grid->addWidget(new QLabel(QStringLiteral("Employer identification number (EIN)"), group), 0,
                    0);
    grid->addLayout(ein, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Name (not your trade name)"), group), 1, 0);
    grid->addWidget(name, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Calendar year"), group), 2, 0);
    grid->addLayout(year, 2, 1);

    auto* quarter = new QGroupBox(QStringLiteral("Report for this Quarter... (Check one.)"), group);
    auto* q = new QVBoxLayout(quarter);
    static const char* const Quarters[] = {"", "1: January, February, March", "2: April, May, June",
                                           "3: July, August, September",
                                           "4: October, November, December"};
    // The quarter is the last posted payroll's; it is shown, not chosen.
    for (int i = 1; i <= 4; ++i) {
        m_quarter[size_t(i)] = new QCheckBox(QString::fromLatin1(Quarters[i]), quarter);
        m_quarter[size_t(i)]->setObjectName(QStringLiteral("F941CurQtr%1").arg(i));
        m_quarter[size_t(i)]->setChecked(co.get(Co::CurrentQuarter) == i);
        m_quarter[size_t(i)]->setEnabled(false);
        q->addWidget(m_quarter[size_t(i)]);
    }
    grid->addWidget(quarter, 0, 2, 3, 1);
    grid->setColumnStretch(1, 1);
    return group;
}

QWidget* TFrmScheduleB::BuildMonth(int month) {
    auto* group = new QGroupBox(QStringLiteral("Month %1").arg(month));
    auto* grid = new QGridLayout(group);
    for (int d = 1; d <= 31; ++d) {
        auto* e = MoneyField(group, QStringLiteral("TaxLibMonth%1_%2").arg(month).arg(d), 9, 2);
        m_day[size_t(month)][size_t(d)] = e;
        m_frame->Watch(e);
        const int column = (d - 1) / 8, row = (d - 1) % 8;
        grid->addWidget(new QLabel(QString::number(d), group), row, 2 * column, Qt::AlignRight);
        grid->addWidget(e, row, 2 * column + 1);
    }
    auto* total = MoneyField(group, QStringLiteral("TaxLibMonth%1_32").arg(month), 9, 2);
    total->setReadOnly(true);
    total->setFocusPolicy(Qt::NoFocus);
    m_day[size_t(month)][32] = total;
    auto* caption = new QLabel(QStringLiteral("Tax liability for Month %1").arg(month), group);
    grid->addWidget(caption, 0, 8);
    grid->addWidget(total, 3, 8);
    grid->setColumnMinimumWidth(8, caption->sizeHint().width());
    return group;
}

void TFrmScheduleB::ScheduleToScreen(const TScheduleB& b) {
    for (int m = 1; m <= 3; ++m)
        for (int d = 1; d <= 32; ++d)
            m_day[size_t(m)][size_t(d)]->setValue(b.Day[size_t(m)][size_t(d)]);
    m_quarterTotal->setValue(b.Quarter);
}

TScheduleB TFrmScheduleB::ScreenToSchedule() const {
    TScheduleB b;
    for (int m = 1; m <= 3; ++m)
        for (int d = 1; d <= 32; ++d)
            b.Day[size_t(m)][size_t(d)] = m_day[size_t(m)][size_t(d)]->Value();
    b.Quarter = m_quarterTotal->Value();
    return b;
}

void TFrmScheduleB::BtnCalculateClick() {
    TScheduleB b = ScreenToSchedule();
    CalcScheduleB(b);
    ScheduleToScreen(b);
}

void TFrmScheduleB::BtnPrintClick() {
    BtnCalculateClick();
    const TScheduleB schedule = ScreenToSchedule();
    const QStringList problems = ScheduleBProblems(schedule, m_dm.Company, Form941Line12(m_dm));
    if (!problems.isEmpty()) {
        ShowMessageBox(problems.front());
        return;
    }
    const auto print = AskFormPrint(this, ScheduleBTitle, false);
    if (!print)
        return;
    Reports.Execute(this, [this, &schedule, &print](TPageList& pages) {
        PrintScheduleB(pages, schedule, m_dm.Company, *print);
        return true;
    });
}

void TFrmScheduleB::StoreForm() {
    TScheduleB b = ScreenToSchedule();
    CalcScheduleB(b);
    WriteScheduleB(b, m_dm.Company);
}

void TFrmScheduleB::BtnCloseClick() {
    reject();
}
