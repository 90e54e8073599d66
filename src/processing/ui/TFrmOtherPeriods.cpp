#include "processing/ui/TFrmOtherPeriods.h"

#include "common/DateText.h"
#include "common/Exceptions.h"
#include "common/Messages.h"
#include "model/EmployeeName.h"
#include "model/ui/ScreenLook.h"
#include "processing/PriorPeriods.h"
#include "processing/ui/PriorPeriodWindows.h"
#include "processing/ui/THistoryGrid.h"
#include "processing/ui/WindowPrint.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TFrmOtherPeriods::TFrmOtherPeriods(TFrmDataModule& dm, TAppSettings& settings, QWidget* parent)
    : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FrmOtherPeriods"));
    setWindowTitle(QStringLiteral("Other Payroll Periods"));

    QFont bold = font();
    bold.setBold(true);
    const auto line = [&](const char* name, bool isBold) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        if (isBold)
            label->setFont(bold);
        return label;
    };
    m_coName = line("CoName", true);
    m_reportName = line("ReportName", true);
    m_employee = line("EmployeeLine", false);
    m_period = line("PeriodLine", false);

    Grid = new THistoryGrid(this);

    auto* dates = new QGroupBox(QStringLiteral("Pay Dates:"), this);
    PayDateFrom = new QComboBox(dates);
    PayDateFrom->setObjectName(QStringLiteral("PayDateFrom"));
    PayDateTo = new QComboBox(dates);
    PayDateTo->setObjectName(QStringLiteral("PayDateTo"));
    auto* dateRow = new QHBoxLayout(dates);
    dateRow->addWidget(new QLabel(QStringLiteral("From"), dates));
    dateRow->addWidget(PayDateFrom);
    dateRow->addSpacing(10);
    dateRow->addWidget(new QLabel(QStringLiteral("To"), dates));
    dateRow->addWidget(PayDateTo);
    for (QComboBox* list : {PayDateFrom, PayDateTo})
        list->setMinimumContentsLength(15);

    BtnPrint = new QPushButton(QStringLiteral("&Print"), this);
    BtnPrint->setObjectName(QStringLiteral("BtnPrint"));
    BtnClose = new QPushButton(QStringLiteral("&Close"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnPrint->setAutoDefault(false);
    BtnClose->setAutoDefault(false);
    m_buttonRow = new QWidget(this);
    auto* buttons = new QHBoxLayout(m_buttonRow);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(dates);
    buttons->addStretch();
    buttons->addWidget(BtnPrint, 0, Qt::AlignBottom);
    buttons->addWidget(BtnClose, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    for (QLabel* l : {m_coName, m_reportName, m_employee, m_period})
        layout->addWidget(l);
    layout->addSpacing(8);
    layout->addWidget(Grid, 1);
    layout->addSpacing(6);
    layout->addWidget(m_buttonRow);

    connect(PayDateFrom, &QComboBox::currentIndexChanged, this, &TFrmOtherPeriods::PayDatesChange);
    connect(PayDateTo, &QComboBox::currentIndexChanged, this, &TFrmOtherPeriods::PayDatesChange);
    connect(BtnPrint, &QPushButton::clicked, this, &TFrmOtherPeriods::BtnPrintClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);

    ScaleScreen(this, settings.ScalingPct);
    FormShow();
}

void TFrmOtherPeriods::FormShow() {
    const TCompanyRec& co = m_dm.Company;
    const int count = co.get(Co::PPPCount);
    TPriorPeriodChoice& choice = PriorPeriodChoice();
    choice.PPPFromIndex = choice.OtherFromManualEntry ? count : 1;
    choice.PPPToIndex = count;
    {
        const QSignalBlocker quietFrom(PayDateFrom);
        const QSignalBlocker quietTo(PayDateTo);
        PayDateFrom->clear();
        PayDateTo->clear();
        for (int k = 1; k <= count; ++k) {
            PayDateFrom->addItem(PayDateEntry(co, k), k);
            PayDateTo->addItem(PayDateEntry(co, k), k);
        }
        PayDateFrom->setCurrentIndex(choice.PPPFromIndex - 1);
        PayDateTo->setCurrentIndex(choice.PPPToIndex - 1);
    }
    m_coName->setText(co.get(Co::Name));
    m_employee->setText(
        QStringLiteral("Of Employee ") +
        FormatEmployeeName(m_dm.Employee, TNameStyle::FirstNameFirst, false).trimmed());
    Grid->SetCaptions(co, m_dm.Employee.get(Emp::OtherRateDesc));
    ShowRange();
    PayDateFrom->setFocus();
}

void TFrmOtherPeriods::ShowRange() {
    const TCompanyRec& co = m_dm.Company;
    const int count = co.get(Co::PPPCount);
    const TPriorPeriodChoice& choice = PriorPeriodChoice();
    {
        BusyCursor busy;
        Grid->ShowSums(SumPeriods(m_dm.Employee, choice.PPPFromIndex, choice.PPPToIndex));
    }
    m_reportName->setText(PeriodReportName(choice.PPPFromIndex, choice.PPPToIndex, count));
    if (count >= 1)
        m_period->setText(QStringLiteral("For the Period ") +
                          co.get(Co::PPPDateFrom[choice.PPPFromIndex]) + QStringLiteral(" to ") +
                          co.get(Co::PPPDateTo[choice.PPPToIndex]));
    else
        m_period->clear();
}

void TFrmOtherPeriods::PayDatesChange() {
    TPriorPeriodChoice& choice = PriorPeriodChoice();
    const QString from = PayDateFrom->currentText().left(10);
    const QString to = PayDateTo->currentText().left(10);
    if (IsValidDate(from) && IsValidDate(to) && DayDifference(from, to) < 0) {
        {
            const QSignalBlocker quietFrom(PayDateFrom);
            const QSignalBlocker quietTo(PayDateTo);
            PayDateFrom->setCurrentIndex(choice.PPPFromIndex - 1);
            PayDateTo->setCurrentIndex(PayDateTo->count() - 1);
        }
        ShowRange();
        Guarded([] {
            throw EFieldException(
                QStringLiteral("The pay date from cannot be~greater than the pay date to."));
        });
        return;
    }
    choice.PPPFromIndex = PayDateFrom->currentIndex() + 1;
    choice.PPPToIndex = PayDateTo->currentIndex() + 1;
    ShowRange();
}

void TFrmOtherPeriods::BtnPrintClick() {
    PrintWindow(*this, m_buttonRow->geometry().top());
}
