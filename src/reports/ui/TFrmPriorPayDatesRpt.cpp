#include "reports/ui/TFrmPriorPayDatesRpt.h"

#include "common/ui/TEnterAsTab.h"
#include "model/TCompanyRec.h"
#include "reports/HistoryReports.h"
#include "reports/ui/PayDateLists.h"
#include "storage/TFrmDataModule.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmPriorPayDatesRpt::TFrmPriorPayDatesRpt(TFrmDataModule& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FrmPriorPayDatesRpt"));
    setWindowTitle(QStringLiteral("Prior Earnings Statement Report"));
    auto* type = new QGroupBox(QStringLiteral("Select Report Type"), this);
    RbStandard = new QRadioButton(QStringLiteral("&Standard"), type);
    RbStandard->setObjectName(QStringLiteral("RbStandard"));
    RbCondensed = new QRadioButton(QStringLiteral("&Condensed"), type);
    RbCondensed->setObjectName(QStringLiteral("RbCondensed"));
    RbJournal = new QRadioButton(QStringLiteral("&Journal"), type);
    RbJournal->setObjectName(QStringLiteral("RbJournal"));
    auto* types = new QVBoxLayout(type);
    for (QRadioButton* b : {RbStandard, RbCondensed, RbJournal})
        types->addWidget(b);
    auto* date = new QGroupBox(QStringLiteral("Select Pay Date"), this);
    CbxPayDate = new QComboBox(date);
    CbxPayDate->setObjectName(QStringLiteral("CbxPayDate"));
    (new QVBoxLayout(date))->addWidget(CbxPayDate);
    BtnOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    for (QPushButton* b : {BtnOk, BtnCancel})
        b->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addWidget(type);
    row->addWidget(date, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    (new TEnterAsTab(this))->setEscapeAsClose(true);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmPriorPayDatesRpt::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormShow();
}

void TFrmPriorPayDatesRpt::FormShow() {
    RbStandard->setChecked(true);
    FillPayDates(CbxPayDate, m_dm.Company);
    ChoosePeriod(CbxPayDate, m_dm.Company.get(Co::PPPCount));
    CbxPayDate->setFocus();
}

void TFrmPriorPayDatesRpt::BtnOkClick() {
    THistoryRequest r;
    r.Report = RbJournal->isChecked()     ? THistoryReport::PriorJournal
               : RbCondensed->isChecked() ? THistoryReport::PriorCondensed
                                          : THistoryReport::PriorStatements;
    r.From = r.To = ChosenPeriod(CbxPayDate);
    RunHistoryReport(this, r);
}
