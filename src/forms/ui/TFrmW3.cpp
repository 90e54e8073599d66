#include "forms/ui/TFrmW3.h"

#include "common/Messages.h"
#include "common/MoneyText.h"
#include "common/Rounding.h"
#include "common/StateTable.h"
#include "common/TextRules.h"
#include "common/ui/TCheckBoxEdit.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TFilterEdit.h"
#include "forms/FormW2.h"
#include "forms/FormW2Print.h"
#include "forms/ui/FormPrintChoice.h"
#include "forms/ui/FormWidgets.h"
#include "forms/ui/TFormFocusFrame.h"
#include "model/CompanyRules.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "model/ui/ScreenLook.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"
#include "storage/W2ReviewState.h"
#include "update/ui/WebPages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The width of a box the window computes.
constexpr int ShownWidth = 120;

QString Amount(double v) {
    return RoundValue(v, 2) == 0 ? QStringLiteral("0.00") : FormatAmount(v, 2);
}

} // namespace

TFrmW3::TFrmW3(TFrmDataModule& dm, QWidget* parent)
    : QDialog(parent), RptW3(QStringLiteral("Form W-3"), QStringLiteral("Form W-3")), m_dm(dm) {
    setWindowTitle(QStringLiteral("Form W-3 Transmittal of Wage and Tax Statements 2025"));
    setObjectName(QStringLiteral("TFrmW3"));
    // Not approved for filing: the form can be looked at only.
    RptW3.AllowPrint = false;
    RptW3.AllowSave = false;
    RptW3.OfferPrinter = false;
    RptW3.OfferFile = false;

    auto* face = new QWidget(this);
    auto* g = new QGridLayout(face);
    g->setVerticalSpacing(2);
    auto* notApproved = new QLabel(QStringLiteral("NOT APPROVED BY SSA"), face);
    notApproved->setObjectName(QStringLiteral("LblNotApproved"));
    notApproved->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    g->addWidget(notApproved, 0, 0, 1, 4, Qt::AlignHCenter);

    m_ctrlNum = FormText(face, QStringLiteral("FW3CtrlNum"), 10,
                         QStringLiteral("['A'..'Z','a'..'z','0'..'9','-']"), true);
    g->addWidget(BoxCaption(face, QStringLiteral("a"), QStringLiteral("Control number")), 1, 0);
    g->addWidget(m_ctrlNum, 2, 0);

    // Box b: seven kinds of payer, five kinds of employer, third-party sick pay.
    auto* b = new QGridLayout;
    b->addWidget(BoxCaption(face, QStringLiteral("b"), QStringLiteral("Kind of Payer (Check one)")),
                 0, 0, 1, 7);
    b->addWidget(BoxCaption(face, QString(), QStringLiteral("Kind of Employer (Check one)")), 2, 0,
                 1, 7);
    for (int k = 1; k <= 13; ++k) {
        m_mark[size_t(k)] = new TCheckBoxEdit(face);
        m_mark[size_t(k)]->setObjectName(QStringLiteral("FW3ChkMark%1").arg(k));
        auto* item = new QVBoxLayout;
        item->addWidget(BoxCaption(face, QString(), QLatin1String(W3MarkLabel(k))));
        item->addWidget(m_mark[size_t(k)]);
        if (k <= W3PayerLast)
            b->addLayout(item, 1, k - 1);
        else if (k <= W3EmployerLast)
            b->addLayout(item, 3, k - W3EmployerFirst);
        else
            b->addLayout(item, 3, 6);
        connect(m_mark[size_t(k)], &TCheckBoxEdit::toggled, this, [this, k] { MarkClicked(k); });
    }
    g->addLayout(b, 3, 0, 1, 2);

    m_count = ShownValue(face, ShownWidth, QStringLiteral("Boxc"));
    m_estNumber =
        FormText(face, QStringLiteral("FW3EstNumber"), 4, QStringLiteral("['0'..'9']"), false);
    m_otherId =
        FormText(face, QStringLiteral("FW3OtherID"), 10, QStringLiteral("['0'..'9','-']"), false);
    m_otherId->setInputMask(QStringLiteral("99-9999999;_"));
    auto* left = new QGridLayout;
    int row = 0;
    const auto leftBox = [&](const QString& box, const QString& text, QWidget* w) {
        left->addWidget(BoxCaption(face, box, text), row++, 0);
        left->addWidget(w, row++, 0);
    };
    leftBox(QStringLiteral("c"), QStringLiteral("Total number of Forms W-2"), m_count);
    leftBox(QStringLiteral("d"), QStringLiteral("Establishment number"), m_estNumber);
    auto* ein = ShownValue(face, ShownWidth, QStringLiteral("Boxe"), false);
    ein->setText(dm.Company.get(Co::FederalID).trimmed());
    leftBox(QStringLiteral("e"), QStringLiteral("Employer identification number (EIN)"), ein);
    const TCompanyRec& co = dm.Company;
    QStringList names{co.get(Co::Name).trimmed()};
    if (!IsBlank(co.get(Co::TradeName)))
        names << co.get(Co::TradeName).trimmed();
    auto* name = ShownValue(face, ShownWidth, QStringLiteral("Boxf"), false);
    name->setText(names.join(QLatin1Char('\n')));
    leftBox(QStringLiteral("f"), QStringLiteral("Employer's name"), name);
    QString address = co.get(Co::Address).trimmed();
    if (!IsBlank(co.get(Co::SuiteNum)))
        address += QStringLiteral(" Ste ") + co.get(Co::SuiteNum).trimmed();
    auto* addressLabel = ShownValue(face, ShownWidth, QStringLiteral("Boxg"), false);
    addressLabel->setText(address + QLatin1Char('\n') +
                          ComposeAddressLines(co).CompanyCityLine.trimmed());
    leftBox(QStringLiteral("g"), QStringLiteral("Employer's address and ZIP code"), addressLabel);
    leftBox(QStringLiteral("h"), QStringLiteral("Other EIN used this year"), m_otherId);
    left->setRowStretch(row, 1);
    g->addLayout(left, 4, 0);

    // Boxes 1 to 19 in pairs, as the form.
    auto* right = new QGridLayout;
    const char* const captions[] = {"",
                                    "Wages, tips, other compensation",
                                    "Federal income tax withheld",
                                    "Social security wages",
                                    "Social security tax withheld",
                                    "Medicare wages and tips",
                                    "Medicare tax withheld",
                                    "Social security tips",
                                    "Allocated tips",
                                    "",
                                    "Dependent care benefits",
                                    "Nonqualified plans",
                                    "Deferred compensation"};
    for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12}) {
        m_amount[size_t(k)] = ShownValue(face, ShownWidth, QStringLiteral("FW3Amount%1").arg(k));
        const int at = k <= 8 ? k - 1 : k - 1;
        const QString box = k == 12 ? QStringLiteral("12a") : QString::number(k);
        right->addWidget(BoxCaption(face, box, QLatin1String(captions[k])), (at / 2) * 2, at % 2);
        right->addWidget(m_amount[size_t(k)], (at / 2) * 2 + 1, at % 2);
    }
    m_box13 = FormText(face, QStringLiteral("FW3Box13"), 30, QStringLiteral("[#32..#126]"), false);
    m_box14 = FormDollars(face, QStringLiteral("FW3Box14"), 9);
    right->addWidget(
        BoxCaption(face, QStringLiteral("13"), QStringLiteral("For third-party sick pay use only")),
        12, 0);
    right->addWidget(m_box13, 13, 0);
    right->addWidget(
        BoxCaption(face, QStringLiteral("14"),
                   QStringLiteral("Income tax withheld by payer of third-party sick pay")),
        12, 1);
    right->addWidget(m_box14, 13, 1);
    g->addLayout(right, 4, 1);

    auto* states = new QGridLayout;
    m_box15 = ShownValue(face, ShownWidth, QStringLiteral("Box15"), false);
    m_stateId = ShownValue(face, ShownWidth, QStringLiteral("EmployerStateID"), false);
    m_box16 = ShownValue(face, ShownWidth, QStringLiteral("FW3Box16"));
    m_box17 = ShownValue(face, ShownWidth, QStringLiteral("FW3Box17"));
    m_box18 = FormDollars(face, QStringLiteral("FW3Box18"), 9);
    m_box19 = FormDollars(face, QStringLiteral("FW3Box19"), 9);
    const std::pair<const char*, const char*> stateCaptions[] = {{"15", "State"},
                                                                 {"", "Employer's state ID number"},
                                                                 {"16", "State wages, tips, etc."},
                                                                 {"17", "State income tax"},
                                                                 {"18", "Local wages, tips, etc."},
                                                                 {"19", "Local income tax"}};
    QWidget* stateFields[] = {m_box15, m_stateId, m_box16, m_box17, m_box18, m_box19};
    for (int c = 0; c < 6; ++c) {
        states->addWidget(BoxCaption(face, QLatin1String(stateCaptions[c].first),
                                     QLatin1String(stateCaptions[c].second)),
                          0, c);
        states->addWidget(stateFields[c], 1, c);
    }
    g->addLayout(states, 5, 0, 1, 2);

    m_contact = FormText(face, QStringLiteral("FW3Contact"), 27,
                         QStringLiteral("['A'..'Z','a'..'z','.',' ']"), false);
    auto* contact = new QGridLayout;
    const std::pair<const char*, QString> contactFields[] = {
        {"Employer's telephone number", co.get(Co::PhoneNumber).trimmed()},
        {"Employer's fax number", co.get(Co::FaxNumber).trimmed()},
        {"Employer's email address", co.get(Co::EmailAddress).trimmed()}};
    contact->addWidget(BoxCaption(face, QString(), QStringLiteral("Employer's contact person")), 0,
                       0);
    contact->addWidget(m_contact, 1, 0);
    for (int c = 0; c < 3; ++c) {
        contact->addWidget(BoxCaption(face, QString(), QLatin1String(contactFields[c].first)), 0,
                           c + 1);
        auto* shown = ShownValue(face, ShownWidth, QStringLiteral("Contact%1").arg(c + 1), false);
        shown->setText(contactFields[c].second);
        contact->addWidget(shown, 1, c + 1);
    }
    g->addLayout(contact, 6, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("<b><big>Form W-3</big></b> Transmittal of Wage and "
                                           "Tax Statements <b><big>2025</big></b>"),
                            face),
                 7, 0, 1, 2);

    m_print = new QPushButton(QStringLiteral("&Print"), this);
    m_print->setObjectName(QStringLiteral("BtnPrint"));
    m_help = new QPushButton(QStringLiteral("Help"), this);
    m_help->setObjectName(QStringLiteral("BtnHelp"));
    m_help->setToolTip(QStringLiteral("Form Help"));
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("BtnClose"));
    for (QPushButton* btn : {m_print, m_help, m_close})
        btn->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_help);
    buttons->addWidget(m_print);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(face, 1);
    layout->addLayout(buttons);

    m_focus = new TFormFocusFrame(this);
    std::vector<QWidget*> entries = {m_ctrlNum};
    for (int k = 1; k <= 13; ++k)
        entries.push_back(m_mark[size_t(k)]);
    entries.insert(entries.end(),
                   {m_estNumber, m_otherId, m_box13, m_box14, m_box18, m_box19, m_contact});
    for (size_t k = 0; k < entries.size(); ++k) {
        m_focus->Watch(entries[k]);
        if (k > 0)
            setTabOrder(entries[k - 1], entries[k]);
    }
    connect(m_box13, &QLineEdit::textEdited, this, &TFrmW3::Box13Edited);
    connect(m_print, &QPushButton::clicked, this, &TFrmW3::BtnPrintClick);
    connect(m_help, &QPushButton::clicked, this, [] { ShowHelpTopic(35); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    setMinimumSize(1040, 720);
    ScaleScreen(this, Settings().ScalingPct);
    FormShow();
}

void TFrmW3::FormShow() {
    const std::vector<TFormW2> w2s = CollectW2(m_dm);
    m_totals = W3Totals(w2s, m_dm.Company);
    StoreW3Totals(m_totals, m_dm.Company);
    Guarded([this] { m_dm.RSCompany.PostRec(); });
    bool wages = false;
    TRecordSet& rs = m_dm.RSEmployee;
    rs.RootRec();
    for (int n = rs.RecordCount(); n > 0 && !wages; --n) {
        rs.NextRec();
        wages = RoundValue(m_dm.Employee.get(Emp::GrossWages.ytd()), 2) != 0;
    }
    rs.PopRec();
    m_print->setEnabled(m_dm.Company.get(Co::PayrollPosted) && wages);

    const TCompanyRec& co = m_dm.Company;
    const TW3Entries e = ReadW3Entries(co);
    m_ctrlNum->setText(e.CtrlNum.trimmed());
    for (int k = 1; k <= 13; ++k) {
        const QSignalBlocker block(m_mark[size_t(k)]);
        m_mark[size_t(k)]->setChecked(e.Mark[size_t(k)]);
    }
    m_estNumber->setText(e.EstNumber.trimmed());
    m_otherId->setText(e.OtherID.trimmed());
    m_box13->setText(e.Box13.trimmed());
    m_box13Before = m_box13->text();
    m_box14->setValue(e.Box14);
    m_box18->setValue(e.Box18);
    m_box19->setValue(e.Box19);
    m_contact->setText(W3Contact(co).trimmed());
    m_count->setText(QString::number(m_totals.FormsW2));
    for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12})
        m_amount[size_t(k)]->setText(Amount(m_totals.Amount[size_t(k)]));
    m_box16->setText(Amount(m_totals.Box16));
    m_box17->setText(Amount(m_totals.Box17));
    const int state = co.get(Co::CurrentState);
    m_box15->setText(m_totals.SingleState ? StateCode(state - 1) : QStringLiteral("X"));
    m_stateId->setText(m_totals.SingleState && Co::StateID.contains(state)
                           ? co.get(Co::StateID[state]).trimmed()
                           : QString());
    m_ctrlNum->setFocus();
}

bool TFrmW3::PrintEnabled() const {
    return m_print->isEnabled();
}

void TFrmW3::MarkClicked(int mark) {
    // One kind of payer and one kind of employer: checking one unchecks the
    // others of its group; the checked one cannot be cleared by a click.
    if (mark == W3SickPayMark)
        return;
    const bool payer = mark <= W3PayerLast;
    const int first = payer ? W3PayerFirst : W3EmployerFirst;
    const int last = payer ? W3PayerLast : W3EmployerLast;
    TCheckBoxEdit* box = m_mark[size_t(mark)];
    if (!box->Checked()) {
        const QSignalBlocker block(box);
        box->setChecked(true);
        return;
    }
    for (int k = first; k <= last; ++k)
        if (k != mark) {
            const QSignalBlocker block(m_mark[size_t(k)]);
            m_mark[size_t(k)]->setChecked(false);
        }
}

void TFrmW3::Box13Edited(const QString& text) {
    if (m_box13Before.isEmpty() && text.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0)
        m_box13->setText(QStringLiteral("Third-Party Sick Pay Recap"));
    m_box13Before = m_box13->text();
}

TW3Entries TFrmW3::ScreenToEntries() const {
    TW3Entries e;
    e.CtrlNum = m_ctrlNum->text();
    for (int k = 1; k <= 13; ++k)
        e.Mark[size_t(k)] = m_mark[size_t(k)]->Checked();
    e.EstNumber = m_estNumber->text();
    // An ID left at its mask is no ID.
    e.OtherID = m_otherId->text() == QStringLiteral("-") ? QString() : m_otherId->text();
    e.Box13 = m_box13->text();
    e.Box14 = m_box14->Value();
    e.Box18 = m_box18->Value();
    e.Box19 = m_box19->Value();
    e.Contact = m_contact->text();
    return e;
}

bool TFrmW3::CheckFields() {
    const std::optional<TW3Problem> p = CheckW3Entries(ScreenToEntries());
    if (!p)
        return true;
    ShowMessageBox(p->Message);
    (p->Mark == 0 ? static_cast<QWidget*>(m_contact) : m_mark[size_t(p->Mark)])->setFocus();
    return false;
}

void TFrmW3::BtnPrintClick() {
    if (!m_print->isEnabled() || !CheckFields())
        return;
    const std::optional<TFormPrint> choice = AskFormPrint(this, FormW3Title, true);
    if (!choice)
        return;
    const TW3Entries e = ScreenToEntries();
    WriteW3Entries(e, m_dm.Company);
    Guarded([this] { m_dm.RSCompany.PostRec(); });
    RptW3.Execute(this, [&](TPageList& pages) {
        PrintW3(pages, m_totals, e, m_dm.Company, *choice);
        return true;
    });
}

void TFrmW3::done(int result) {
    if (!CheckFields())
        return;
    W2ReviewState() = AdvanceW2Review(W2ReviewState());
    WriteW3Entries(ScreenToEntries(), m_dm.Company);
    Guarded([this] { m_dm.RSCompany.PostRec(); });
    QDialog::done(result);
}
