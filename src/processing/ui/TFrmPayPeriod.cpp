#include "processing/ui/TFrmPayPeriod.h"

#include "common/Exceptions.h"
#include "common/Messages.h"
#include "common/TextRules.h"
#include "common/ui/TDateEdit.h"
#include "common/ui/TEnterAsTab.h"
#include "common/ui/TFilterEdit.h"
#include "model/ui/ScreenLook.h"
#include "processing/PayrollState.h"
#include "processing/ui/ProcessingCommands.h"
#include "shell/TAppSettings.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

constexpr int CheckNumberDigits = 6;
constexpr int LargestCheckNumber = 999999;

TDateEdit* DateField(QWidget* parent, const char* name) {
    auto* field = new TDateEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    FitText(field, QStringLiteral("00/00/00000"));
    return field;
}

} // namespace

TFrmPayPeriod::TFrmPayPeriod(TFrmDataModule& dm, TAppSettings& settings, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_settings(settings), m_mainWindow(parent) {
    setObjectName(QStringLiteral("FrmPayPeriod"));
    setWindowTitle(QStringLiteral("Payroll Processing Setup"));

    auto* period = new QGroupBox(QStringLiteral("Payroll Period"), this);
    PayDateFrom = DateField(period, "PayDateFrom");
    PayDateTo = DateField(period, "PayDateTo");
    PayDate = DateField(period, "PayDate");
    StartChkNum = new TFilterEdit(period);
    StartChkNum->setObjectName(QStringLiteral("StartChkNum"));
    StartChkNum->setMaxLength(CheckNumberDigits);
    StartChkNum->setValidChars(QStringLiteral("['0'..'9','+','-']"));
    // "+" and "-" are keys, never text: a pasted sign must not get in either.
    StartChkNum->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), StartChkNum));
    StartChkNum->setAlignment(Qt::AlignRight);
    FitChars(StartChkNum, CheckNumberDigits + 2);
    StartChkNum->installEventFilter(this);

    auto* dates = new QGridLayout(period);
    dates->addWidget(new QLabel(QStringLiteral("Pay Period"), period), 0, 0);
    dates->addWidget(PayDateFrom, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("to"), period), 0, 2, Qt::AlignCenter);
    dates->addWidget(PayDateTo, 0, 3);
    dates->addWidget(new QLabel(QStringLiteral("Pay Date"), period), 1, 0);
    dates->addWidget(PayDate, 1, 1);
    dates->addWidget(new QLabel(QStringLiteral("Starting Check #"), period), 2, 0);
    dates->addWidget(StartChkNum, 2, 1);
    dates->setColumnStretch(4, 1);

    auto* frequency = new QGroupBox(QStringLiteral("Payroll Frequency to be Processed"), this);
    auto* group = new QButtonGroup(this);
    auto* radios = new QVBoxLayout(frequency);
    const auto radio = [&](const char* name, const char* caption, int code) {
        auto* button = new QRadioButton(QString::fromLatin1(caption), frequency);
        button->setObjectName(QString::fromLatin1(name));
        group->addButton(button, code);
        radios->addWidget(button);
        return button;
    };
    pfAll = radio("pfAll", "All", AllFrequencies);
    pfWeekly = radio("pfWeekly", "Weekly", Weekly);
    pfBiWeekly = radio("pfBiWeekly", "Biweekly", Biweekly);
    pfSemiMonthly = radio("pfSemiMonthly", "Semimonthly", Semimonthly);
    pfMonthly = radio("pfMonthly", "Monthly", Monthly);

    auto* operations = new QGroupBox(QStringLiteral("Operations"), this);
    BtnCloseMonth = new QPushButton(QStringLiteral("Close &Month"), operations);
    BtnCloseMonth->setObjectName(QStringLiteral("BtnCloseMonth"));
    BtnCloseQuarter = new QPushButton(QStringLiteral("Close &Quarter"), operations);
    BtnCloseQuarter->setObjectName(QStringLiteral("BtnCloseQuarter"));
    auto* closing = new QVBoxLayout(operations);
    closing->addWidget(BtnCloseMonth);
    closing->addWidget(BtnCloseQuarter);
    closing->addStretch();

    BtnProcess = new QPushButton(QStringLiteral("&Process"), this);
    BtnProcess->setObjectName(QStringLiteral("BtnProcess"));
    BtnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnHelp = new QPushButton(QStringLiteral("&Help"), this);
    BtnHelp->setObjectName(QStringLiteral("BtnHelp"));
    for (QPushButton* b : {BtnCloseMonth, BtnCloseQuarter, BtnProcess, BtnCancel, BtnHelp})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnHelp);
    buttons->addStretch();
    buttons->addWidget(BtnProcess);
    buttons->addWidget(BtnCancel);

    auto* lower = new QHBoxLayout;
    lower->addWidget(frequency, 1);
    lower->addWidget(operations);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(period);
    layout->addLayout(lower);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(PayDateFrom, PayDateTo);
    setTabOrder(PayDateTo, PayDate);
    setTabOrder(PayDate, StartChkNum);

    new TEnterAsTab(this);
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this,
                &TFrmPayPeriod::BtnProcessClick);
    connect(BtnProcess, &QPushButton::clicked, this, &TFrmPayPeriod::BtnProcessClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmPayPeriod::BtnCancelClick);
    connect(BtnCloseMonth, &QPushButton::clicked, this, &TFrmPayPeriod::BtnCloseMonthClick);
    connect(BtnCloseQuarter, &QPushButton::clicked, this, &TFrmPayPeriod::BtnCloseQuarterClick);
    connect(BtnHelp, &QPushButton::clicked, this,
            [this] { Screens().RunIfPresent(TCommand::HelpContents, this); });

    ScaleScreen(this, m_settings.ScalingPct);
    FormShow();
}

QRadioButton* TFrmPayPeriod::FrequencyButton(int code) const {
    switch (code) {
    case AllFrequencies:
        return pfAll;
    case Weekly:
        return pfWeekly;
    case Biweekly:
        return pfBiWeekly;
    case Semimonthly:
        return pfSemiMonthly;
    case Monthly:
        return pfMonthly;
    default:
        return nullptr;
    }
}

void TFrmPayPeriod::FormShow() {
    const TPayPeriodEntry e = PayPeriodFromCompany(m_dm.Company);
    PayDateFrom->setDateText(e.PayDateFrom);
    PayDateTo->setDateText(e.PayDateTo);
    PayDate->setDateText(e.PayDate);
    StartChkNum->setText(e.StartChkNum);
    if (QRadioButton* chosen = FrequencyButton(e.ProcessFrequency.value_or(-1)))
        chosen->setChecked(true);
    RefreshCloseButtons();
    PayDateFrom->setFocus();
}

void TFrmPayPeriod::RefreshCloseButtons() {
    BtnCloseMonth->setEnabled(CloseMonthAvailable(m_dm, m_settings));
    BtnCloseQuarter->setEnabled(CloseQuarterAvailable(m_dm, m_settings));
}

TPayPeriodEntry TFrmPayPeriod::Entry() const {
    TPayPeriodEntry e;
    e.PayDateFrom = PayDateFrom->DateText();
    e.PayDateTo = PayDateTo->DateText();
    e.PayDate = PayDate->DateText();
    e.StartChkNum = StartChkNum->text();
    for (int code = AllFrequencies; code <= Monthly; ++code)
        if (FrequencyButton(code)->isChecked())
            e.ProcessFrequency = code;
    return e;
}

void TFrmPayPeriod::BtnProcessClick() {
    const TPayPeriodEntry entry = Entry();
    if (const auto error = ValidatePayPeriod(entry, m_dm.Company.get(Co::GenerateChk))) {
        QWidget* field = StartChkNum;
        switch (error->Field) {
        case TPayPeriodField::PayDateFrom:
            field = PayDateFrom;
            break;
        case TPayPeriodField::PayDateTo:
            field = PayDateTo;
            break;
        case TPayPeriodField::PayDate:
            field = PayDate;
            break;
        case TPayPeriodField::StartChkNum:
            break;
        }
        Guarded([&] { throw EFieldException(error->Message); }, field);
        return;
    }
    Guarded([this] { Process(); });
}

void TFrmPayPeriod::Process() {
    ApplyPayPeriod(m_dm.Company, Entry());
    // A No leaves the screen open on what was entered, already in the record.
    if (StartsNewMonth(m_dm.Company, BtnCloseMonth->isEnabled()) &&
        ShowMessageBox(NewMonthQuestion, QString(), MsgStyle::yesNo()) != MsgResult::Yes)
        return;
    if (StartsNewQuarter(m_dm.Company, BtnCloseQuarter->isEnabled()) &&
        ShowMessageBox(NewQuarterQuestion, QString(), MsgStyle::yesNo()) != MsgResult::Yes)
        return;
    accept();
}

void TFrmPayPeriod::BtnCancelClick() {
    PayDate->setDateText(QString());
    ApplyPayPeriod(m_dm.Company, Entry());
    QDialog::reject();
}

void TFrmPayPeriod::reject() {
    BtnCancelClick();
}

void TFrmPayPeriod::closeEvent(QCloseEvent* event) {
    // The window's close box leaves the stored period as it was.
    event->accept();
    done(QDialog::Rejected);
}

void TFrmPayPeriod::done(int result) {
    Guarded([this] { m_dm.RSCompany.PostRec(); });
    QDialog::done(result);
}

void TFrmPayPeriod::BtnCloseMonthClick() {
    Guarded([this] { RunCloseMonthCommand(m_dm, m_settings, m_mainWindow); });
    RefreshCloseButtons();
}

void TFrmPayPeriod::BtnCloseQuarterClick() {
    Guarded([this] { RunCloseQuarterCommand(m_dm, m_settings, m_mainWindow); });
    RefreshCloseButtons();
}

void TFrmPayPeriod::StepCheckNumber(int step) {
    int number = 0;
    try {
        number = TextToInteger(StartChkNum->text());
    } catch (const EConvertError&) {
        number = 0;
    }
    if (step < 0 && number == 0)
        return;
    StartChkNum->setText(QString::number(std::clamp(number + step, 0, LargestCheckNumber)));
}

bool TFrmPayPeriod::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == StartChkNum &&
        (key->text() == QStringLiteral("+") || key->text() == QStringLiteral("-"))) {
        StepCheckNumber(key->text() == QStringLiteral("+") ? 1 : -1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
