#include "reports/ui/TFrmIndEmpPayRpt.h"

#include "common/ui/TEnterAsTab.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "reports/HistoryReports.h"
#include "reports/ui/PayDateLists.h"
#include "storage/TEmployeeList.h"
#include "storage/TFrmDataModule.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFrmIndEmpPayRpt::TFrmIndEmpPayRpt(TFrmDataModule& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FrmIndEmpPayRpt"));
    setWindowTitle(QStringLiteral("Individual Employee Payroll Report"));
    auto* who = new QGroupBox(QStringLiteral("Employee Name"), this);
    CbxEmployee = new QComboBox(who);
    CbxEmployee->setObjectName(QStringLiteral("CbxEmployee"));
    CbxEmployee->setMinimumContentsLength(40);
    (new QVBoxLayout(who))->addWidget(CbxEmployee);
    auto* dates = new QGroupBox(QStringLiteral("Payroll Pay Dates"), this);
    CbxPayDateFrom = new QComboBox(dates);
    CbxPayDateFrom->setObjectName(QStringLiteral("CbxPayDateFrom"));
    CbxPayDateTo = new QComboBox(dates);
    CbxPayDateTo->setObjectName(QStringLiteral("CbxPayDateTo"));
    auto* form = new QFormLayout(dates);
    form->addRow(QStringLiteral("From"), CbxPayDateFrom);
    form->addRow(QStringLiteral("To"), CbxPayDateTo);
    auto* type = new QGroupBox(QStringLiteral("Report Type"), this);
    RbStatement = new QRadioButton(QStringLiteral("Earnings Statement"), type);
    RbStatement->setObjectName(QStringLiteral("RbStatement"));
    RbJournal = new QRadioButton(QStringLiteral("Journal"), type);
    RbJournal->setObjectName(QStringLiteral("RbJournal"));
    auto* types = new QVBoxLayout(type);
    types->addWidget(RbStatement);
    types->addWidget(RbJournal);
    BtnOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    for (QPushButton* b : {BtnOk, BtnCancel})
        b->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addWidget(dates, 1);
    row->addWidget(type);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(who);
    layout->addLayout(row);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    (new TEnterAsTab(this))->setEscapeAsClose(true);
    connect(RbStatement, &QRadioButton::clicked, this, &TFrmIndEmpPayRpt::ReportTypeClick);
    connect(RbJournal, &QRadioButton::clicked, this, &TFrmIndEmpPayRpt::ReportTypeClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmIndEmpPayRpt::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormShow();
}

void TFrmIndEmpPayRpt::FormShow() {
    CbxEmployee->clear();
    TEmployeeList& cache = EmployeeListCache();
    if (m_dm.EmployeeCount == 1) {
        // A file of one employee lists the name as typed, without the cache.
        const TEmployeeRec& e = m_dm.Employee;
        QStringList parts;
        for (const QString& p : {e.get(Emp::LastName), e.get(Emp::Suffix), e.get(Emp::FirstName),
                                 e.get(Emp::MiddleInitial)})
            if (!p.trimmed().isEmpty())
                parts << p.trimmed();
        CbxEmployee->addItem(parts.join(QLatin1Char(' ')), 0);
    } else {
        cache.SetTabbed(false);
        cache.MarkStale();
        for (const TEmployeeList::Entry& entry : cache.Entries(m_dm))
            CbxEmployee->addItem(entry.text, entry.position);
        // The list dialogs use the tabbed entries.
        cache.SetTabbed(true);
        cache.MarkStale();
    }
    CbxEmployee->setCurrentIndex(CbxEmployee->count() > 0 ? 0 : -1);
    FillPayDates(CbxPayDateFrom, m_dm.Company);
    FillPayDates(CbxPayDateTo, m_dm.Company);
    ChoosePeriod(CbxPayDateTo, m_dm.Company.get(Co::PPPCount));
    RbStatement->setChecked(true);
    ReportTypeClick();
    CbxEmployee->setFocus();
}

void TFrmIndEmpPayRpt::ReportTypeClick() {
    const bool statements = RbStatement->isChecked();
    if (statements)
        ChoosePeriod(CbxPayDateFrom, 1);
    CbxPayDateFrom->setEnabled(!statements);
}

void TFrmIndEmpPayRpt::BtnOkClick() {
    THistoryRequest r;
    r.Report = RbJournal->isChecked() ? THistoryReport::IndividualJournal
                                      : THistoryReport::IndividualStatements;
    r.From = ChosenPeriod(CbxPayDateFrom);
    r.To = ChosenPeriod(CbxPayDateTo);
    r.EmployeeRecord = CbxEmployee->currentIndex() < 0 ? 0 : CbxEmployee->currentData().toInt() + 1;
    if (r.EmployeeRecord > 0) {
        // The chosen employee becomes the current one.
        m_dm.RSEmployee.setCurrentRecord(r.EmployeeRecord);
        m_dm.RSEmployee.GetRec();
    }
    RunHistoryReport(this, r);
}
