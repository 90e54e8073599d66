#include "reports/ui/TFrmReconcileRpt.h"

#include "common/ui/TEnterAsTab.h"
#include "model/TCompanyRec.h"
#include "reports/HistoryReports.h"
#include "reports/ui/PayDateLists.h"
#include "reports/ui/TFrmReports.h"
#include "storage/TFrmDataModule.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmReconcileRpt::TFrmReconcileRpt(TFrmDataModule& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FrmReconcileRpt"));
    setWindowTitle(QStringLiteral("Payroll Register Report"));
    auto* dates = new QGroupBox(QStringLiteral("Payroll Pay Dates"), this);
    CbxPayDateFrom = new QComboBox(dates);
    CbxPayDateFrom->setObjectName(QStringLiteral("CbxPayDateFrom"));
    CbxPayDateTo = new QComboBox(dates);
    CbxPayDateTo->setObjectName(QStringLiteral("CbxPayDateTo"));
    auto* form = new QFormLayout(dates);
    form->addRow(QStringLiteral("From"), CbxPayDateFrom);
    form->addRow(QStringLiteral("To"), CbxPayDateTo);
    auto* group = new QGroupBox(QStringLiteral("Payroll Period Description (optional)"), this);
    CustPayPerRpt = new QLineEdit(group);
    CustPayPerRpt->setObjectName(QStringLiteral("CustPayPerRpt"));
    CustPayPerRpt->setMaxLength(MaxRegisterDescription);
    CustPayPerRpt->setMinimumWidth(CustPayPerRpt->fontMetrics().averageCharWidth() * 50);
    (new QVBoxLayout(group))->addWidget(CustPayPerRpt);
    BtnOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    for (QPushButton* b : {BtnOk, BtnCancel})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dates);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    (new TEnterAsTab(this))->setEscapeAsClose(true);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmReconcileRpt::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormShow();
}

void TFrmReconcileRpt::FormShow() {
    FillPayDates(CbxPayDateFrom, m_dm.Company);
    FillPayDates(CbxPayDateTo, m_dm.Company);
    ChoosePeriod(CbxPayDateFrom, 1);
    ChoosePeriod(CbxPayDateTo, m_dm.Company.get(Co::PPPCount));
    CustPayPerRpt->setText(TFrmReports::RememberedDescription().left(MaxRegisterDescription));
    CbxPayDateFrom->setFocus();
}

void TFrmReconcileRpt::BtnOkClick() {
    THistoryRequest r;
    r.Report = THistoryReport::Register;
    r.From = ChosenPeriod(CbxPayDateFrom);
    r.To = ChosenPeriod(CbxPayDateTo);
    r.Description = CustPayPerRpt->text();
    if (!RunHistoryReport(this, r))
        CbxPayDateFrom->setFocus();
}

void TFrmReconcileRpt::done(int result) {
    TFrmReports::RememberedDescription() = CustPayPerRpt->text();
    QDialog::done(result);
}
