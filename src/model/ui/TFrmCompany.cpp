#include "model/ui/TFrmCompany.h"

#include "common/Messages.h"
#include "common/StateTable.h"
#include "common/TextRules.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TEnterAsTab.h"
#include "common/ui/TFilterEdit.h"
#include "common/ui/TStateEdit.h"
#include "model/ui/ScreenLook.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"
#include "storage/ui/TFrmRecList.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString Letters = QStringLiteral("['A'..'Z','a'..'z',' ']");
const QString NameLetters = QStringLiteral("['A'..'Z','a'..'z','.',' ']");
const QString PhoneMask = QStringLiteral("999-999-9999;_");
// Where New Jersey employers file and pay their payroll taxes online.
const QString NJBusinessFilingSite = QStringLiteral("https://www.njportal.com/");

int NJStateNumber() {
    return StateIndex(QStringLiteral("NJ")) + 1;
}

QFormLayout* Form(QWidget* box) {
    auto* form = new QFormLayout(box);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    return form;
}

// Two fields side by side in one row of a form.
QWidget* Pair(QWidget* first, const QString& label, QWidget* second) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(first);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(label));
    layout->addWidget(second);
    layout->addStretch();
    return row;
}

QCheckBox* Check(QWidget* parent, const QString& name, const QString& text) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

TFrmCompany::TFrmCompany(TFrmDataModule& dm, TAppSettings& settings, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_settings(settings) {
    setObjectName(QStringLiteral("FrmCompany"));
    setWindowTitle(QStringLiteral("Company/Employer Data"));
    ChooseStateFromList = [](QWidget* parent) {
        return ChooseState(QStringLiteral("Select a state record"), QString(), parent);
    };
    BuildControls();
    ScaleScreen(this, settings.ScalingPct);
    new TEnterAsTab(this);
}

void TFrmCompany::BuildControls() {
    m_njRate = new QAction(QStringLiteral("Run the NJ UI/DI Rate Change Utility Report"), this);
    m_njRate->setObjectName(QStringLiteral("MnuNJRateReport"));
    connect(m_njRate, &QAction::triggered, this, &TFrmCompany::RunNJRateReport);

    auto* left = new QVBoxLayout;
    left->addWidget(BuildEmployer());
    left->addWidget(BuildContact());
    left->addWidget(BuildSigner());
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(BuildStates());
    right->addWidget(BuildFiling());
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    auto* buttons = new QDialogButtonBox(this);
    auto* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("BtnClose"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, [this] { BtnCloseClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(BuildPayments());
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textChanged, this, &TFrmCompany::CheckFieldStatus);
    for (QCheckBox* box : findChildren<QCheckBox*>())
        connect(box, &QCheckBox::toggled, this, [this] {
            ApplyCheckBoxRules();
            CheckFieldStatus();
        });
    connect(m_state, &QComboBox::currentIndexChanged, this, &TFrmCompany::CheckFieldStatus);
}

QWidget* TFrmCompany::BuildEmployer() {
    auto* box = new QGroupBox(QStringLiteral("Employer"), this);
    m_name = TextField(box, QStringLiteral("Name"), Co::Name.maxLen);
    m_tradeName = TextField(box, QStringLiteral("TradeName"), Co::TradeName.maxLen);
    m_address = TextField(box, QStringLiteral("Address"), Co::Address.maxLen);
    m_suiteNum = TextField(box, QStringLiteral("SuiteNum"), Co::SuiteNum.maxLen);
    m_city = TextField(box, QStringLiteral("City"), Co::City.maxLen, Letters);
    m_state = new TStateEdit(box);
    m_state->setObjectName(QStringLiteral("State"));
    m_state->setMinimumContentsLength(3);
    m_state->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_zipCode = TextField(box, QStringLiteral("ZipCode"), Co::ZipCode.maxLen,
                          QStringLiteral("['0'..'9','-']"));
    m_foreignAdr = Check(box, QStringLiteral("ForeignAdr"), QStringLiteral("Foreign address"));
    auto* country = TextField(box, QStringLiteral("ForeignCountry"), Co::ForeignCountry.maxLen,
                              QStringLiteral("['A'..'Z']"));
    country->setCharCase(TFilterEdit::CharCaseMode::Upper);
    m_foreignCountry = country;
    m_foreignProvCo =
        TextField(box, QStringLiteral("ForeignProvCo"), Co::ForeignProvCo.maxLen, Letters);
    m_foreignZipCode = TextField(box, QStringLiteral("ForeignZipCode"), Co::ForeignZipCode.maxLen);
    m_btnCountryCodes = new QPushButton(QStringLiteral("View Country Codes"), box);
    m_btnCountryCodes->setObjectName(QStringLiteral("BtnCountryCodes"));
    m_btnCountryCodes->setAutoDefault(false);
    connect(m_btnCountryCodes, &QPushButton::clicked, this, &TFrmCompany::BtnCountryCodesClick);

    auto* form = Form(box);
    form->addRow(QStringLiteral("Company name:"), m_name);
    form->addRow(QStringLiteral("Trade name:"), m_tradeName);
    form->addRow(QStringLiteral("Street address:"),
                 Pair(m_address, QStringLiteral("Suite:"), m_suiteNum));
    form->addRow(QStringLiteral("City:"), m_city);
    form->addRow(QStringLiteral("State:"), Pair(m_state, QStringLiteral("ZIP code:"), m_zipCode));
    form->addRow(QString(), m_foreignAdr);
    form->addRow(QStringLiteral("Country code:"),
                 Pair(m_foreignCountry, QString(), m_btnCountryCodes));
    form->addRow(QStringLiteral("Province/county:"), m_foreignProvCo);
    form->addRow(QStringLiteral("Postal code:"), m_foreignZipCode);

    using F = TCompanyField;
    m_fields = {{F::Name, m_name},
                {F::Address, m_address},
                {F::City, m_city},
                {F::State, m_state},
                {F::ZipCode, m_zipCode},
                {F::ForeignCountry, m_foreignCountry},
                {F::ForeignProvCo, m_foreignProvCo},
                {F::ForeignZipCode, m_foreignZipCode}};
    return box;
}

QWidget* TFrmCompany::BuildContact() {
    auto* box = new QGroupBox(QStringLiteral("Contact"), this);
    m_phone = MaskedField(box, QStringLiteral("PhoneNumber"), PhoneMask);
    m_fax = MaskedField(box, QStringLiteral("FaxNumber"), PhoneMask);
    m_email = TextField(box, QStringLiteral("EmailAddress"), Co::EmailAddress.maxLen);
    auto* form = Form(box);
    form->addRow(QStringLiteral("Telephone:"), Pair(m_phone, QStringLiteral("Fax:"), m_fax));
    form->addRow(QStringLiteral("E-mail address:"), m_email);
    m_fields[TCompanyField::PhoneNumber] = m_phone;
    m_fields[TCompanyField::EmailAddress] = m_email;
    return box;
}

QWidget* TFrmCompany::BuildStates() {
    auto* box = new QGroupBox(QStringLiteral("State numbers and rates"), this);
    m_currentState = new QLineEdit(box);
    m_currentState->setObjectName(QStringLiteral("CurrentState"));
    m_currentState->setReadOnly(true);
    m_currentState->setFocusPolicy(Qt::NoFocus);
    m_currentState->setAlignment(Qt::AlignCenter);
    FitChars(m_currentState, 3);

    auto* moves = new QHBoxLayout;
    moves->setSpacing(2);
    moves->addWidget(m_currentState);
    moves->addSpacing(8);
    const struct {
        TStateMove move;
        const char* name;
        const char* text;
        const char* hint;
        void (TFrmCompany::*click)();
    } buttons[] = {
        {TStateMove::First, "BtnFirst", "&First", "First State (Alt+F)",
         &TFrmCompany::BtnFirstClick},
        {TStateMove::Prior, "BtnPrior", "&Prior", "Prior State (Alt+P)",
         &TFrmCompany::BtnPriorClick},
        {TStateMove::Next, "BtnNext", "&Next", "Next State (Alt+N)", &TFrmCompany::BtnNextClick},
        {TStateMove::Last, "BtnLast", "&Last", "Last State (Alt+L)", &TFrmCompany::BtnLastClick},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(b.text), box);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(QString::fromLatin1(b.hint));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, b.click);
        m_stateButtons[b.move] = button;
        moves->addWidget(button);
    }
    m_btnList = new QPushButton(QStringLiteral("L&ist..."), box);
    m_btnList->setObjectName(QStringLiteral("BtnList"));
    m_btnList->setToolTip(QStringLiteral("List States (Alt+I)"));
    m_btnList->setAutoDefault(false);
    connect(m_btnList, &QPushButton::clicked, this, &TFrmCompany::BtnListClick);
    moves->addWidget(m_btnList);
    moves->addStretch();

    const QString idChars = QStringLiteral("['0'..'9','-','/']");
    m_stateID = TextField(box, QStringLiteral("StateID"), Co::StateID.first.maxLen, idChars);
    m_stateID2 = TextField(box, QStringLiteral("StateID2"), Co::StateID2.first.maxLen, idChars);
    m_unempTaxRate = MoneyField(box, QStringLiteral("UnempTaxRate"), 2, 6);
    m_unempMaxWage = MoneyField(box, QStringLiteral("UnempMaxWage"), 9, 2);
    m_disbTaxRate = MoneyField(box, QStringLiteral("DisbTaxRate"), 2, 6);
    m_disbMaxWage = MoneyField(box, QStringLiteral("DisbMaxWage"), 9, 2);
    for (TDollarEdit* rate : {m_unempTaxRate, m_disbTaxRate}) {
        rate->setContextMenuPolicy(Qt::ActionsContextMenu);
        rate->addAction(m_njRate);
    }

    auto* form = Form(box);
    form->addRow(QStringLiteral("State:"), moves);
    form->addRow(QStringLiteral("State I.D. number:"), m_stateID);
    form->addRow(QStringLiteral("Unemployment I.D. number:"), m_stateID2);
    form->addRow(QStringLiteral("Unemployment tax rate (%):"), m_unempTaxRate);
    form->addRow(QStringLiteral("Maximum unemployment wages:"), m_unempMaxWage);
    form->addRow(QStringLiteral("Disability tax rate (%):"), m_disbTaxRate);
    form->addRow(QStringLiteral("Maximum disability wages:"), m_disbMaxWage);
    m_fields[TCompanyField::StateID] = m_stateID;
    return box;
}

QWidget* TFrmCompany::BuildFiling() {
    auto* box = new QGroupBox(QStringLiteral("Federal filing, deposits and designee"), this);
    m_federalID = MaskedField(box, QStringLiteral("FederalID"), QStringLiteral("99-9999999;_"));
    auto* fourChar = TextField(box, QStringLiteral("FourCharID"), Co::FourCharID.maxLen,
                               QStringLiteral("['A'..'Z','&']"));
    fourChar->setCharCase(TFilterEdit::CharCaseMode::Upper);
    m_fourCharID = fourChar;
    m_depositStat =
        Check(box, QStringLiteral("DepositStat"), QStringLiteral("Semiweekly schedule depositor"));
    m_includeTips =
        Check(box, QStringLiteral("IncludeTips"), QStringLiteral("Include tips in gross pay"));
    m_dirDeposit = Check(box, QStringLiteral("DirDeposit"), QStringLiteral("Direct deposit"));
    m_accountID = TextField(box, QStringLiteral("AccountID"), Co::AccountID.maxLen);
    m_designee = Check(box, QStringLiteral("Designee"),
                       QStringLiteral("Allow a designee to discuss the returns with the IRS"));
    m_designeeName =
        TextField(box, QStringLiteral("DesigneeName"), Co::DesigneeName.maxLen, NameLetters);
    m_designeePhone = MaskedField(box, QStringLiteral("DesigneePhone"), PhoneMask);
    m_designeePIN = TextField(box, QStringLiteral("DesigneePIN"), Co::DesigneePIN.maxLen,
                              QStringLiteral("['0'..'9']"));

    auto* form = Form(box);
    form->addRow(QStringLiteral("Federal I.D. number:"),
                 Pair(m_federalID, QStringLiteral("Four character I.D.:"), m_fourCharID));
    form->addRow(QString(), m_depositStat);
    form->addRow(QString(), m_includeTips);
    form->addRow(QString(),
                 Pair(m_dirDeposit, QStringLiteral("Company account I.D.:"), m_accountID));
    form->addRow(QString(), m_designee);
    form->addRow(QStringLiteral("Designee name:"), m_designeeName);
    form->addRow(QStringLiteral("Designee phone:"),
                 Pair(m_designeePhone, QStringLiteral("PIN:"), m_designeePIN));

    using F = TCompanyField;
    m_fields[F::FederalID] = m_federalID;
    m_fields[F::FourCharID] = m_fourCharID;
    m_fields[F::AccountID] = m_accountID;
    m_fields[F::DesigneeName] = m_designeeName;
    m_fields[F::DesigneePhone] = m_designeePhone;
    m_fields[F::DesigneePIN] = m_designeePIN;
    return box;
}

QWidget* TFrmCompany::BuildSigner() {
    auto* box = new QGroupBox(QStringLiteral("Person who signs the tax forms"), this);
    m_signerName = TextField(box, QStringLiteral("SignerName"), Co::SignerName.maxLen, NameLetters);
    m_signerTitle = TextField(box, QStringLiteral("SignerTitle"), Co::SignerTitle.maxLen, Letters);
    m_signForm = Check(box, QStringLiteral("SignForm"),
                       QStringLiteral("Print the signer's name on the tax forms"));
    auto* form = Form(box);
    form->addRow(QStringLiteral("Name:"), m_signerName);
    form->addRow(QStringLiteral("Title:"), m_signerTitle);
    form->addRow(QString(), m_signForm);
    m_fields[TCompanyField::SignerName] = m_signerName;
    m_fields[TCompanyField::SignerTitle] = m_signerTitle;
    return box;
}

QWidget* TFrmCompany::BuildPayments() {
    auto* box = new QGroupBox(QStringLiteral("Electronic tax payment addresses"), this);
    m_urlEftps = new QLineEdit(box);
    m_urlEftps->setObjectName(QStringLiteral("URL_EFTPS"));
    m_urlState = new QLineEdit(box);
    m_urlState->setObjectName(QStringLiteral("URL_State"));
    auto* form = Form(box);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(QStringLiteral("Federal (EFTPS):"), m_urlEftps);
    form->addRow(QStringLiteral("State:"), m_urlState);
    return box;
}

QWidget* TFrmCompany::Control(const QString& name) const {
    return findChild<QWidget*>(name);
}

int TFrmCompany::CurrentState() const {
    const int state = m_dm.Company.get(Co::CurrentState);
    return Co::StateID.contains(state) ? state : 1;
}

void TFrmCompany::CompanyToScreen(bool all) {
    const TCompanyRec& c = m_dm.Company;
    m_loading = true;
    const int s = CurrentState();
    m_currentState->setText(StateCode(s - 1));
    m_stateID->setText(c.get(Co::StateID[s]));
    m_stateID2->setText(c.get(Co::StateID2[s]));
    m_unempTaxRate->setValue(c.get(Co::UnempTaxRate[s]));
    m_unempMaxWage->setValue(c.get(Co::UnempMaxWage[s]));
    m_disbTaxRate->setValue(c.get(Co::DisbTaxRate[s]));
    m_disbMaxWage->setValue(c.get(Co::DisbMaxWage[s]));
    if (all) {
        m_name->setText(c.get(Co::Name));
        m_tradeName->setText(c.get(Co::TradeName));
        m_address->setText(c.get(Co::Address));
        m_suiteNum->setText(c.get(Co::SuiteNum));
        m_city->setText(c.get(Co::City));
        m_state->setStateCode(c.get(Co::State));
        m_zipCode->setText(c.get(Co::ZipCode));
        m_foreignAdr->setChecked(c.get(Co::ForeignAdr));
        m_foreignCountry->setText(c.get(Co::ForeignCountry));
        m_foreignProvCo->setText(c.get(Co::ForeignProvCo));
        m_foreignZipCode->setText(c.get(Co::ForeignZipCode));
        m_phone->setText(c.get(Co::PhoneNumber));
        m_fax->setText(c.get(Co::FaxNumber));
        m_email->setText(c.get(Co::EmailAddress));
        m_federalID->setText(c.get(Co::FederalID));
        m_fourCharID->setText(c.get(Co::FourCharID));
        m_accountID->setText(c.get(Co::AccountID));
        m_depositStat->setChecked(c.get(Co::DepositStat));
        m_dirDeposit->setChecked(c.get(Co::DirDeposit));
        m_includeTips->setChecked(c.get(Co::IncludeTips));
        m_designee->setChecked(c.get(Co::Designee));
        m_designeeName->setText(c.get(Co::DesigneeName));
        m_designeePhone->setText(c.get(Co::DesigneePhone));
        m_designeePIN->setText(c.get(Co::DesigneePIN));
        m_signerName->setText(c.get(Co::SignerName));
        m_signerTitle->setText(c.get(Co::SignerTitle));
        m_signForm->setChecked(c.get(Co::SignForm));
        m_urlEftps->setText(m_settings.FederalPaymentURL);
        m_urlState->setText(m_settings.StatePaymentURL);
    }
    m_loading = false;
}

void TFrmCompany::GetRecord(TCompanyRec& c, bool all) const {
    const int s = CurrentState();
    c.set(Co::StateID[s], m_stateID->text());
    c.set(Co::StateID2[s], m_stateID2->text());
    c.set(Co::UnempTaxRate[s], m_unempTaxRate->Value());
    c.set(Co::UnempMaxWage[s], m_unempMaxWage->Value());
    c.set(Co::DisbTaxRate[s], m_disbTaxRate->Value());
    c.set(Co::DisbMaxWage[s], m_disbMaxWage->Value());
    if (!all)
        return;
    c.set(Co::Name, m_name->text());
    c.set(Co::TradeName, m_tradeName->text());
    c.set(Co::Address, m_address->text());
    c.set(Co::SuiteNum, m_suiteNum->text());
    c.set(Co::City, m_city->text());
    c.set(Co::State, m_state->StateCode());
    c.set(Co::ZipCode, m_zipCode->text());
    c.set(Co::ForeignAdr, m_foreignAdr->isChecked());
    c.set(Co::ForeignCountry, m_foreignCountry->text());
    c.set(Co::ForeignProvCo, m_foreignProvCo->text());
    c.set(Co::ForeignZipCode, m_foreignZipCode->text());
    c.set(Co::PhoneNumber, MaskedText(m_phone));
    c.set(Co::FaxNumber, MaskedText(m_fax));
    c.set(Co::EmailAddress, m_email->text());
    c.set(Co::FederalID, MaskedText(m_federalID));
    c.set(Co::FourCharID, m_fourCharID->text());
    c.set(Co::AccountID, m_accountID->text());
    c.set(Co::DepositStat, m_depositStat->isChecked());
    c.set(Co::DirDeposit, m_dirDeposit->isChecked());
    c.set(Co::IncludeTips, m_includeTips->isChecked());
    c.set(Co::Designee, m_designee->isChecked());
    c.set(Co::DesigneeName, m_designeeName->text());
    c.set(Co::DesigneePhone, MaskedText(m_designeePhone));
    c.set(Co::DesigneePIN, m_designeePIN->text());
    c.set(Co::SignerName, m_signerName->text());
    c.set(Co::SignerTitle, m_signerTitle->text());
    c.set(Co::SignForm, m_signForm->isChecked());
    const TCompanyAddressLines lines = ComposeAddressLines(c);
    c.set(Co::CityStateZip, lines.CityStateZip);
}

void TFrmCompany::ScreenToCompany(bool all) {
    GetRecord(m_dm.Company, all);
    if (!all)
        return;
    m_settings.FederalPaymentURL = m_urlEftps->text().trimmed();
    m_settings.StatePaymentURL = m_urlState->text().trimmed();
    m_dm.CompanyCityLine = ComposeAddressLines(m_dm.Company).CompanyCityLine;
}

void TFrmCompany::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFrmCompany::FormShow() {
    if (PaymentAddressRequest) {
        for (QLineEdit* url : {m_urlEftps, m_urlState}) {
            QPalette p = url->palette();
            p.setColor(QPalette::Base, Qt::yellow);
            p.setColor(QPalette::Text, Qt::black);
            url->setPalette(p);
        }
        m_urlEftps->setFocus();
        PaymentAddressRequest = false;
    }
    if (IsBlank(m_settings.StatePaymentURL) && CurrentState() == NJStateNumber())
        m_settings.StatePaymentURL = NJBusinessFilingSite;
    CompanyToScreen(true);
    SetupButtons();
    ApplyCheckBoxRules();
    if (!CompanyDataComplete(m_dm.Company))
        m_tradeName->setFocus();
    if (m_unempMaxWage->Value() == 0.0)
        m_unempMaxWage->setFocus();
    CheckFieldStatus();
}

void TFrmCompany::CheckFieldStatus() {
    if (m_loading)
        return;
    TCompanyRec screen = m_dm.Company;
    GetRecord(screen, true);
    for (const auto& [field, control] : m_fields)
        PaintStatus(control, CompanyFieldInvalid(screen, field));
}

void TFrmCompany::ApplyCheckBoxRules() {
    const bool foreign = m_foreignAdr->isChecked();
    for (QWidget* w :
         {static_cast<QWidget*>(m_foreignCountry), static_cast<QWidget*>(m_foreignProvCo),
          static_cast<QWidget*>(m_foreignZipCode), static_cast<QWidget*>(m_btnCountryCodes)})
        w->setEnabled(foreign);
    m_accountID->setEnabled(m_dirDeposit->isChecked());
    for (QWidget* w : {m_designeeName, m_designeePhone, m_designeePIN})
        w->setEnabled(m_designee->isChecked());
}

void TFrmCompany::SetupButtons() {
    const int s = CurrentState();
    StateButton(TStateMove::First)->setEnabled(s != 1);
    StateButton(TStateMove::Prior)->setEnabled(s != 1);
    StateButton(TStateMove::Next)->setEnabled(s != StateCount);
    StateButton(TStateMove::Last)->setEnabled(s != StateCount);
    m_njRate->setVisible(s == NJStateNumber());
}

void TFrmCompany::MoveState(const std::function<int(int current)>& next) {
    TCompanyRec screen = m_dm.Company;
    GetRecord(screen, false);
    if (StateIDMissing(screen)) {
        m_stateID->setFocus();
        ShowMessageBox(QStringLiteral("The state I.D. number is missing"));
        return;
    }
    ScreenToCompany(false);
    const int state = next(CurrentState());
    if (Co::StateID.contains(state))
        m_dm.Company.set(Co::CurrentState, state);
    CompanyToScreen(false);
    SetupButtons();
    m_stateID->setFocus();
    CheckFieldStatus();
}

void TFrmCompany::BtnFirstClick() {
    MoveState([](int s) { return StateAfterMove(s, TStateMove::First); });
}

void TFrmCompany::BtnPriorClick() {
    MoveState([](int s) { return StateAfterMove(s, TStateMove::Prior); });
}

void TFrmCompany::BtnNextClick() {
    MoveState([](int s) { return StateAfterMove(s, TStateMove::Next); });
}

void TFrmCompany::BtnLastClick() {
    MoveState([](int s) { return StateAfterMove(s, TStateMove::Last); });
}

void TFrmCompany::BtnListClick() {
    MoveState([this](int s) {
        const int position = ChooseStateFromList(this);
        return position >= 0 ? position + 1 : s;
    });
}

void TFrmCompany::BtnCountryCodesClick() {
    const QString file = m_settings.ProgramFolder + QStringLiteral("CountryCodes.pdf");
    if (!QFile::exists(file)) {
        ShowMessageBox(QStringLiteral("The Country Codes file cannot no be found"));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void TFrmCompany::RunNJRateReport() {
    ScreenToCompany(false);
    if (!m_dm.Company.get(Co::PayrollPosted)) {
        ShowMessageBox(
            QStringLiteral("You cannot run this report when there exists an unposted payroll"));
        return;
    }
    if (!NJRateReport) {
        ShowMessageBox(QStringLiteral("This command is not available yet."), QString(),
                       MsgStyle::information());
        return;
    }
    Guarded([this] { NJRateReport(this); });
}

bool TFrmCompany::ValidateFields() {
    TCompanyRec screen = m_dm.Company;
    GetRecord(screen, true);
    const auto problem = FirstCompanyProblem(screen);
    if (!problem)
        return true;
    Field(problem->field)->setFocus();
    ShowMessageBox(problem->message);
    return false;
}

bool TFrmCompany::BtnCloseClick() {
    if (!ValidateFields())
        return false;
    const bool stored = Guarded([this] {
        ScreenToCompany(true);
        m_dm.RSCompany.PostRec();
        RecomputeEveryEmployee(m_dm);
    });
    if (!stored)
        return false;
    QDialog::accept();
    return true;
}

void TFrmCompany::reject() {
    BtnCloseClick();
}
