#include "reports/ui/TFrmCustomPayRpt.h"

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
#include <QRadioButton>
#include <QVBoxLayout>

QString& TFrmCustomPayRpt::RememberedName() {
    static QString name;
    return name;
}

TFrmCustomPayRpt::TFrmCustomPayRpt(TFrmDataModule& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FrmCustomPayRpt"));
    setWindowTitle(QStringLiteral("Custom Period Payroll Report"));
    auto* dates = new QGroupBox(QStringLiteral("Payroll Pay Dates"), this);
    CbxPayDateFrom = new QComboBox(dates);
    CbxPayDateFrom->setObjectName(QStringLiteral("CbxPayDateFrom"));
    CbxPayDateTo = new QComboBox(dates);
    CbxPayDateTo->setObjectName(QStringLiteral("CbxPayDateTo"));
    auto* form = new QFormLayout(dates);
    form->addRow(QStringLiteral("From"), CbxPayDateFrom);
    form->addRow(QStringLiteral("To"), CbxPayDateTo);
    auto text = [this](const QString& title, const char* name) {
        auto* group = new QGroupBox(title, this);
        auto* edit = new QLineEdit(group);
        edit->setObjectName(QLatin1String(name));
        edit->setMaxLength(MaxCustomText);
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 55);
        (new QVBoxLayout(group))->addWidget(edit);
        return std::pair{group, edit};
    };
    const auto [periodGroup, period] =
        text(QStringLiteral("Payroll Period Name (optional)"), "CustPayPerRpt");
    const auto [nameGroup, name] =
        text(QStringLiteral("Report Name (Optional)"), "CustPayPerRptName");
    CustPayPerRpt = period;
    CustPayPerRptName = name;
    auto* type = new QGroupBox(QStringLiteral("Report Type"), this);
    ChkStandard = new QRadioButton(QStringLiteral("Standard (detailed)"), type);
    ChkStandard->setObjectName(QStringLiteral("ChkStandard"));
    ChkJournal = new QRadioButton(QStringLiteral("Journal"), type);
    ChkJournal->setObjectName(QStringLiteral("ChkJournal"));
    auto* types = new QHBoxLayout(type);
    types->addWidget(ChkStandard);
    types->addWidget(ChkJournal);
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
    layout->addWidget(periodGroup);
    layout->addWidget(nameGroup);
    layout->addWidget(type);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    (new TEnterAsTab(this))->setEscapeAsClose(true);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmCustomPayRpt::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormShow();
}

void TFrmCustomPayRpt::FormShow() {
    FillPayDates(CbxPayDateFrom, m_dm.Company);
    FillPayDates(CbxPayDateTo, m_dm.Company);
    ChoosePeriod(CbxPayDateFrom, 1);
    ChoosePeriod(CbxPayDateTo, m_dm.Company.get(Co::PPPCount));
    CustPayPerRpt->setText(TFrmReports::RememberedDescription());
    CustPayPerRptName->setText(RememberedName());
    ChkStandard->setChecked(true);
    CbxPayDateFrom->setFocus();
}

void TFrmCustomPayRpt::BtnOkClick() {
    THistoryRequest r;
    r.Report = ChkJournal->isChecked() ? THistoryReport::CustomJournal : THistoryReport::Custom;
    r.From = ChosenPeriod(CbxPayDateFrom);
    r.To = ChosenPeriod(CbxPayDateTo);
    r.Description = CustPayPerRpt->text();
    r.Name = CustPayPerRptName->text();
    if (!RunHistoryReport(this, r))
        CbxPayDateFrom->setFocus();
}

void TFrmCustomPayRpt::done(int result) {
    TFrmReports::RememberedDescription() = CustPayPerRpt->text();
    RememberedName() = CustPayPerRptName->text();
    QDialog::done(result);
}
