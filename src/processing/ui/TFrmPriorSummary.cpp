#include "processing/ui/TFrmPriorSummary.h"

#include "common/Messages.h"
#include "model/ui/ScreenLook.h"
#include "processing/PriorPeriods.h"
#include "processing/ui/PriorPeriodWindows.h"
#include "processing/ui/THistoryGrid.h"
#include "processing/ui/WindowPrint.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmPriorSummary::TFrmPriorSummary(TFrmDataModule& dm, TAppSettings& settings, QWidget* parent)
    : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FrmPriorSummary"));
    setWindowTitle(QStringLiteral("Prior Payroll Periods Summary"));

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
    auto* title = line("ReportTitle", true);
    title->setText(QStringLiteral("Payroll Summary"));
    m_period = line("PeriodLine", false);
    m_payDate = line("PayDateLine", false);

    Grid = new THistoryGrid(this);

    BtnPrint = new QPushButton(QStringLiteral("&Print"), this);
    BtnPrint->setObjectName(QStringLiteral("BtnPrint"));
    BtnClose = new QPushButton(QStringLiteral("&Close"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnPrint->setAutoDefault(false);
    BtnClose->setAutoDefault(false);
    m_buttonRow = new QWidget(this);
    auto* buttons = new QHBoxLayout(m_buttonRow);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    buttons->addWidget(BtnPrint);
    buttons->addWidget(BtnClose);

    auto* layout = new QVBoxLayout(this);
    for (QLabel* l : {m_coName, title, m_period, m_payDate})
        layout->addWidget(l);
    layout->addSpacing(8);
    layout->addWidget(Grid, 1);
    layout->addSpacing(6);
    layout->addWidget(m_buttonRow);

    connect(BtnPrint, &QPushButton::clicked, this, &TFrmPriorSummary::BtnPrintClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);

    ScaleScreen(this, settings.ScalingPct);
    FormShow();
}

void TFrmPriorSummary::FormShow() {
    const TCompanyRec& co = m_dm.Company;
    const int k = PriorPeriodChoice().PPPIndex;
    m_coName->setText(co.get(Co::Name));
    if (k >= 1) {
        m_period->setText(QStringLiteral("For the Payroll Period ") + co.get(Co::PPPDateFrom[k]) +
                          QStringLiteral(" to ") + co.get(Co::PPPDateTo[k]));
        m_payDate->setText(QStringLiteral("Pay Date ") + co.get(Co::PPPPayDate[k]));
    }
    Grid->SetCaptions(co, QString::fromLatin1(EarningsLines()[5].Caption));
    BusyCursor busy;
    Grid->ShowSums(SumAllEmployees(m_dm, k));
}

void TFrmPriorSummary::BtnPrintClick() {
    PrintWindow(*this, m_buttonRow->geometry().top());
}
