#include "reports/ui/TFrmReports.h"

#include "common/DateText.h"
#include "common/Exceptions.h"
#include "common/Messages.h"
#include "common/ui/TDateEdit.h"
#include "common/ui/TEnterAsTab.h"
#include "model/TCompanyRec.h"
#include "processing/ui/ProcessingCommands.h"
#include "reports/PayrollReports.h"
#include "reports/ui/TReportSystem.h"
#include "storage/TFrmDataModule.h"
#include "storage/ui/TFrmRecList.h"
#include "update/ui/WebPages.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int ReportsHelpTopic = 16;

} // namespace

QString& TFrmReports::RememberedDate() {
    static QString date;
    return date;
}

QString& TFrmReports::RememberedDescription() {
    static QString description;
    return description;
}

TFrmReports::TFrmReports(TFrmDataModule& dm, int kind, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_kind(kind) {
    setObjectName(QStringLiteral("FrmReports"));
    setWindowTitle(QStringLiteral("Payroll Report Date/Period Description"));
    ReportName = new QLabel(this);
    ReportName->setObjectName(QStringLiteral("ReportName"));
    QFont bold = ReportName->font();
    bold.setBold(true);
    ReportName->setFont(bold);
    ReportName->setAlignment(Qt::AlignCenter);
    auto* label1 = new QLabel(QStringLiteral("Enter the date to be printed on the report"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    ReportDate = new TDateEdit(this);
    ReportDate->setObjectName(QStringLiteral("ReportDate"));
    auto* group = new QGroupBox(QStringLiteral("Payroll Period Description (optional)"), this);
    ReportPeriod = new QLineEdit(group);
    ReportPeriod->setObjectName(QStringLiteral("ReportPeriod"));
    ReportPeriod->setMaxLength(MaxPeriodDescription);
    ReportPeriod->setMinimumWidth(ReportPeriod->fontMetrics().averageCharWidth() * 50);
    (new QVBoxLayout(group))->addWidget(ReportPeriod);

    BtnOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnHelp = new QPushButton(QStringLiteral("&Help"), this);
    BtnHelp->setObjectName(QStringLiteral("BtnHelp"));
    BtnHelp->setToolTip(QStringLiteral("Form Help"));
    for (QPushButton* b : {BtnOk, BtnCancel, BtnHelp})
        b->setAutoDefault(false);

    auto* date = new QHBoxLayout;
    date->addWidget(label1);
    date->addWidget(ReportDate);
    date->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnHelp);
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ReportName);
    layout->addLayout(date);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(ReportDate, ReportPeriod);
    setTabOrder(ReportPeriod, BtnOk);

    (new TEnterAsTab(this))->setEscapeAsClose(true);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmReports::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnHelp, &QPushButton::clicked, this, [] { ShowHelpTopic(ReportsHelpTopic); });
    RunStateList = [](QWidget* parent) {
        return ChooseState(QStringLiteral("Select state to which"),
                           QStringLiteral("this report applies"), parent);
    };
    FormShow();
}

void TFrmReports::FormShow() {
    ReportName->setText(ReportKind(m_kind).ReportName);
    if (RememberedDate().isEmpty())
        RememberedDate() = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    const bool payDate = ReportUsesPayDate(m_kind);
    ReportDate->setDateText(payDate ? m_dm.Company.get(Co::PayDate) : RememberedDate());
    ReportDate->setEnabled(!payDate);
    ReportPeriod->setText(payDate ? QString() : RememberedDescription());
    ReportPeriod->setEnabled(!payDate);
    if (!payDate)
        ReportDate->setFocus();
}

void TFrmReports::BtnOkClick() {
    const QString date = ReportDate->DateText();
    if (!IsValidDate(date)) {
        ShowMessageBox(QStringLiteral("The report date is invalid"), QString(), MsgStyle::error());
        ReportDate->setFocus();
        return;
    }
    RememberedDate() = date;
    TReportRequest request;
    request.Kind = m_kind;
    request.Date = date;
    request.Description = ReportPeriod->text();
    const TReportKindInfo& info = ReportKind(m_kind);
    if (info.System == TReportType::State) {
        const int position = RunStateList(this);
        if (position < 0) {
            accept();
            return;
        }
        m_dm.RSState.setCurrentRecord(position + 1);
        m_dm.RSState.GetRec();
        request.StateNumber = position + 1;
    }
    TReportSystem report(ReportJobTitle(m_kind), ReportWindowStem(m_kind));
    report.PreviewTitle = ReportPreviewTitle(m_kind);
    // The journals are laid out in landscape and print that way whatever
    // the saved orientation.
    report.ApplyOrientation = info.System != TReportType::Journal;
    try {
        report.Execute(this, [&](TPageList& pages) {
            PrintReport(BuildReport(m_dm, request), m_dm.Company, request, pages);
            return true;
        });
    } catch (const EPayrollException& e) {
        ShowMessageBox(e.message(), QString(), MsgStyle::error());
    }
    accept();
}

void TFrmReports::done(int result) {
    RememberedDescription() = ReportPeriod->text();
    if (ReportUsesPayDate(m_kind))
        RememberedDate().clear();
    QDialog::done(result);
}

void RunPayrollReport(int kind, QWidget* parent) {
    TFrmDataModule& dm = DataModule();
    if (const auto warning = UnpostedPayrollWarning(dm.Company, kind))
        ShowMessageBox(*warning, QString(), MsgStyle::warning());
    TFrmReports window(dm, kind, parent);
    RunModal(window);
}
