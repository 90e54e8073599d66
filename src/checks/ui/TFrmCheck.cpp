#include "checks/ui/TFrmCheck.h"

#include "checks/CheckLayout.h"
#include "checks/RptPrintChecks.h"
#include "checks/ui/TFrmCheckSetup.h"
#include "common/Exceptions.h"
#include "common/Messages.h"
#include "model/TCompanyRec.h"
#include "processing/PayrollState.h"
#include "reports/TPageList.h"
#include "storage/TFrmDataModule.h"
#include "storage/ui/TFrmRecList.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmCheck::TFrmCheck(TFrmDataModule& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FrmCheck"));
    setWindowTitle(QStringLiteral("Payroll Check Printing"));
    const TCompanyRec& co = dm.Company;
    auto label = [](const QString& text, const char* name) {
        auto* l = new QLabel(text);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    LblPayPeriod = label(QStringLiteral("Pay Period: ") + co.get(Co::PayDateFrom) +
                             QStringLiteral("  to  ") + co.get(Co::PayDateTo),
                         "LblPayPeriod");
    LblPayDate = label(QStringLiteral("Pay Date:   ") + co.get(Co::PayDate), "LblPayDate");
    const int processed = CountProcessed(dm);
    LblTotalChecks = label(QString::asprintf("Total Checks: %d", processed), "LblTotalChecks");
    const int first = co.get(Co::StartChkNum);
    LblCheckNumbers =
        label(first > 0 ? QString::asprintf("Check #:  %d  to  %d", first, first + processed - 1)
                        : QString(),
              "LblCheckNumbers");

    auto* layout = new QVBoxLayout(this);
    for (QLabel* l : {LblPayPeriod, LblPayDate, LblTotalChecks, LblCheckNumbers})
        layout->addWidget(l);

    ChkAdvice = new QCheckBox(QStringLiteral("Print the following (above signature line):"));
    ChkAdvice->setObjectName(QStringLiteral("ChkAdvice"));
    ChkAdvice->setChecked(true);
    const bool advice = co.get(Co::DirDeposit) && co.get(Co::GenerateChk);
    ChkAdvice->setVisible(advice);
    if (advice) {
        layout->addSpacing(6);
        layout->addWidget(ChkAdvice);
        auto* text = label(QStringLiteral("FOR DIRECT DEPOSIT ADVICE ONLY\nNOT NEGOTIABLE"),
                           "LblAdviceText");
        text->setAlignment(Qt::AlignCenter);
        text->setFrameShape(QFrame::StyledPanel);
        QFont bold = text->font();
        bold.setBold(true);
        text->setFont(bold);
        layout->addWidget(text);
    } else {
        ChkAdvice->setParent(this);
    }

    auto button = [](const QString& text, const char* name) {
        auto* b = new QPushButton(text);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    BtnPrintAll = button(QStringLiteral("Print &All Checks"), "BtnPrintAll");
    BtnPrintOne = button(QStringLiteral("Print &One Check"), "BtnPrintOne");
    BtnSetup = button(QStringLiteral("&Setup"), "BtnSetup");
    BtnDone = button(QStringLiteral("&Done"), "BtnDone");
    BtnHelp = button(QStringLiteral("&Help"), "BtnHelp");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BtnPrintAll, BtnPrintOne, BtnSetup, BtnDone, BtnHelp})
        buttons->addWidget(b);
    layout->addSpacing(10);
    layout->addLayout(buttons);

    connect(BtnPrintAll, &QPushButton::clicked, this, &TFrmCheck::BtnPrintAllClick);
    connect(BtnPrintOne, &QPushButton::clicked, this, &TFrmCheck::BtnPrintOneClick);
    connect(BtnSetup, &QPushButton::clicked, this, &TFrmCheck::BtnSetupClick);
    connect(BtnDone, &QPushButton::clicked, this, &QDialog::reject);

    RunSetup = [this](QWidget* parent) {
        TFrmCheckSetup setup(m_dm, parent);
        setup.exec();
    };
    EnableButtons();
}

void TFrmCheck::EnableButtons() {
    const TCompanyRec& co = m_dm.Company;
    const bool generated = co.get(Co::GenerateChk);
    BtnPrintAll->setEnabled(generated || CheckSetupComplete(co));
    BtnPrintOne->setEnabled(BtnPrintAll->isEnabled() && m_dm.RSEmployee.RecordCount() > 1);
    BtnSetup->setEnabled(!generated);
}

void TFrmCheck::Print(int onlyRecord) {
    const bool advice = ChkAdvice->isVisibleTo(this) && ChkAdvice->isChecked();
    Reports.Execute(
        this, [&](TPageList& pages) { return PrintChecks(m_dm, pages, advice, onlyRecord) > 0; });
}

void TFrmCheck::BtnPrintAllClick() {
    Print(0);
}

void TFrmCheck::BtnPrintOneClick() {
    if (!EmployeeList(m_dm, this))
        return;
    const int chosen = m_dm.RSEmployee.CurrentRecord();
    if (CheckEligibility(m_dm, true) == Eligible)
        Print(chosen);
}

void TFrmCheck::BtnSetupClick() {
    RunSetup(this);
    EnableButtons();
}
