#include "checks/ui/TFrmCheckSetup.h"

#include "checks/CheckLayout.h"
#include "checks/RptCheckTest.h"
#include "common/Exceptions.h"
#include "common/Messages.h"
#include "common/ui/TDollarEdit.h"
#include "model/TCompanyRec.h"
#include "reports/TPageList.h"
#include "storage/TFrmDataModule.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

TDollarEdit* PositionEdit(const QString& name, double max) {
    auto* edit = new TDollarEdit;
    edit->setObjectName(name);
    edit->setDollarDigits(2);
    edit->setCentDigits(6);
    edit->setMinusKey(false);
    edit->setMaxValue(max);
    edit->setFixedWidth(90);
    return edit;
}

} // namespace

TFrmCheckSetup::TFrmCheckSetup(TFrmDataModule& dm, QWidget* parent) : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FrmCheckSetup"));
    setWindowTitle(QStringLiteral("Check Printing Setup"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Vertical\nPosition")), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Horizontal\nPosition")), 0, 2, Qt::AlignCenter);
    struct Item {
        const char* caption;
        F64Field left, top;
        const char* name;
    };
    const Item items[] = {
        {"Check payable to (required)", Co::vpFullName, Co::hpFullName, "FullName"},
        {"Employee's name (optional)", Co::vpAddress1, Co::hpAddress1, "Address1"},
        {"Employee's full address (optional)", Co::vpAddress2, Co::hpAddress2, "Address2"},
        {"Check date (required)", Co::vpCheckDate, Co::hpCheckDate, "CheckDate"},
        {"Check amount (required)", Co::vpAmount, Co::hpAmount, "Amount"},
        {"Written check amount (required)", Co::vpAmountText, Co::hpAmountText, "AmountText"},
    };
    int row = 1;
    for (const Item& it : items) {
        grid->addWidget(new QLabel(QString::fromLatin1(it.caption)), row, 0);
        Position p{it.left, it.top,
                   PositionEdit(QStringLiteral("Edtvp") + QLatin1String(it.name), MaxLeftPosition),
                   PositionEdit(QStringLiteral("Edthp") + QLatin1String(it.name), MaxTopPosition)};
        grid->addWidget(p.EdtLeft, row, 1);
        grid->addWidget(p.EdtTop, row, 2);
        m_positions.push_back(p);
        ++row;
    }
    ChkPrintStub = new QCheckBox(QStringLiteral("Check here to print payroll check"));
    ChkPrintStub->setObjectName(QStringLiteral("ChkPrintStub"));
    auto* stubBox = new QVBoxLayout;
    stubBox->setSpacing(0);
    stubBox->addWidget(ChkPrintStub);
    stubBox->addWidget(new QLabel(QStringLiteral("     stub and enter the print positions.")));
    grid->addLayout(stubBox, row, 0);
    Position stub{Co::vpCheckStub, Co::hpCheckStub,
                  PositionEdit(QStringLiteral("EdtvpCheckStub"), MaxLeftPosition),
                  PositionEdit(QStringLiteral("EdthpCheckStub"), MaxTopPosition)};
    grid->addWidget(stub.EdtLeft, row, 1);
    grid->addWidget(stub.EdtTop, row, 2);
    m_positions.push_back(stub);

    auto button = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    BtnProcess = button(QStringLiteral("&Process"), "BtnProcess");
    BtnTest = button(QStringLiteral("&Test"), "BtnTest");
    BtnGrid = button(QStringLiteral("&Grid"), "BtnGrid");
    BtnCancel = button(QStringLiteral("&Cancel"), "BtnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {BtnProcess, BtnTest, BtnGrid, BtnCancel})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(BtnProcess, &QPushButton::clicked, this, &TFrmCheckSetup::BtnProcessClick);
    connect(BtnTest, &QPushButton::clicked, this, &TFrmCheckSetup::BtnTestClick);
    connect(BtnGrid, &QPushButton::clicked, this, &TFrmCheckSetup::BtnGridClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    CopyRecordToScreen();
    BtnTest->setEnabled(CheckSetupComplete(m_dm.Company));
}

void TFrmCheckSetup::CopyRecordToScreen() {
    const TCompanyRec& co = m_dm.Company;
    for (const Position& p : m_positions) {
        p.EdtLeft->setValue(co.get(p.Left));
        p.EdtTop->setValue(co.get(p.Top));
    }
    ChkPrintStub->setChecked(co.get(Co::PrintStub));
}

void TFrmCheckSetup::CopyScreenToRecord(TCompanyRec& co) const {
    for (const Position& p : m_positions) {
        co.set(p.Left, p.EdtLeft->Value());
        co.set(p.Top, p.EdtTop->Value());
    }
    co.set(Co::PrintStub, ChkPrintStub->isChecked());
}

void TFrmCheckSetup::BtnProcessClick() {
    TCompanyRec entered = m_dm.Company;
    CopyScreenToRecord(entered);
    if (!CheckSetupComplete(entered)) {
        ShowMessageBox(QStringLiteral("Unable to process. One or more of the~required data entry "
                                      "fields is incomplete."),
                       QString(), MsgStyle::error());
        BtnTest->setEnabled(false);
        BtnCancel->setText(QStringLiteral("&Cancel"));
        return;
    }
    CopyScreenToRecord(m_dm.Company);
    m_dm.RSCompany.PostRec();
    BtnTest->setEnabled(true);
    BtnTest->setFocus();
    BtnCancel->setText(QStringLiteral("&Done"));
}

void TFrmCheckSetup::BtnTestClick() {
    TestReports.Execute(this, [this](TPageList& pages) {
        pages = CheckTestPages(m_dm.Company);
        return true;
    });
}

void TFrmCheckSetup::BtnGridClick() {
    ShowMessageBox(QStringLiteral("This procedure will print a grid on your blank check complete "
                                  "with~vertical and horizontal print positions.  This will make "
                                  "it easier to~complete the Check Printing setup form."),
                   QString(), MsgStyle::information());
    GridReports.Execute(this, [](TPageList& pages) {
        pages = PrinterGridPages();
        return true;
    });
}
