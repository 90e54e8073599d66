/*
 * Shows New Jersey's quarterly NJ-927 return and WR-30 wage list for the open file side by side in
 * one dialog, and prints them. The constructor loads the return with OpenNJ927, builds both scroll
 * areas, then FormToScreen fills the controls. Each edit that matters runs BtnCalculateClick. That
 * call reads the entry fields into m_form through ScreenToForm, lets CalcNJ927 redo the
 * arithmetic, and writes every field back. While it writes back, m_filling is raised so the
 * fields' own change signals do not start another round. Print and the W-2 transfer each calculate
 * first and then work on m_form, while leaving the dialog keeps the SSN mask choice in a static
 * for the rest of the run.
 */
#include "forms/ui/TFrmNJUDI.h"

#include "common/Messages.h"
#include "common/Rounding.h"
#include "common/ui/TCheckBoxEdit.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TFilterEdit.h"
#include "forms/ui/FormWidgets.h"
#include "forms/ui/TFormFocusFrame.h"
#include "model/ui/ScreenLook.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"
#include "update/ui/WebPages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Allowed-character set handed to FormText for the count and base-week fields: digits only.
const QString Digits = QStringLiteral("['0'..'9']");

// A computed text the form shows (rates and plan types), right-aligned as
// the amounts.
QLineEdit* ShownText(QWidget* parent, const QString& name, int chars) {
    QLineEdit* field = ComputedField(parent, name, chars);
    field->setAlignment(Qt::AlignRight);
    return field;
}

// Reads a count field as a number; a blank field or text that is not a number gives 0, as
// QString::toInt does.
int Count(const TFilterEdit* field) {
    return field->text().trimmed().toInt();
}

} // namespace

// Whether printed reports mask SSNs, kept in a function-local static that starts true and lasts
// only for the run, so each new screen starts with the choice left when the previous one closed
// (see done).
bool& TFrmNJUDI::MaskSSNs() {
    static bool mask = true;
    return mask;
}

// The screen is built first because the posting check reads the return the constructor loaded;
// when nothing was posted in the quarter, the reason NJ927PrintBlocked gives is shown and the
// dialog never opens.
void TFrmNJUDI::Open(TFrmDataModule& dm, QWidget* parent) {
    TFrmNJUDI screen(dm, parent);
    if (!screen.m_form.PostedInQuarter) {
        ShowMessageBox(*NJ927PrintBlocked(screen.m_form), QString(), MsgStyle::information());
        return;
    }
    screen.exec();
}

TFrmNJUDI::TFrmNJUDI(TFrmDataModule& dm, QWidget* parent)
    : QDialog(parent), RptNJ927(NJ927Title, NJ927Title), m_dm(dm), m_form(OpenNJ927(dm)) {
    setObjectName(QStringLiteral("TFrmNJUDI"));
    setWindowTitle(QStringLiteral("New Jersey State Employer's Quarterly Reports Forms NJ-927 "
                                  "and WR-30 Worksheets "));
    m_focus = new TFormFocusFrame(this);

    auto* heading = new QLabel(this);
    heading->setObjectName(QStringLiteral("LblHeading"));
    // A label shows "&" only doubled.
    QString name = m_form.CompName;
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    heading->setText(
        QStringLiteral("%1    NJ Employer ID %2    Quarter/Year %3    Quarter "
                       "ending %4    Report due %5")
            .arg(name, m_form.StateID, m_form.QtrYear, m_form.QuarterEnding, m_form.ReportDue));

    auto* areas = new QHBoxLayout;
    // Both forms get the same stretch factor, so they share the width equally.
    areas->addWidget(BuildNJ927(), 3);
    areas->addWidget(BuildWR30(), 3);

    m_mask = new QCheckBox(QStringLiteral("&Mask SSNs on printed report"), this);
    m_mask->setObjectName(QStringLiteral("ChkMaskSSNs"));
    // Starts from the choice kept in the static; done writes it back.
    m_mask->setChecked(MaskSSNs());
    m_calculate = FormButton(this, QStringLiteral("&Calculate"), QStringLiteral("BtnCalculate"));
    m_print = FormButton(this, QStringLiteral("&Print"), QStringLiteral("BtnPrint"));
    m_close = FormButton(this, QStringLiteral("C&lose"), QStringLiteral("BtnClose"));
    m_help = FormButton(this, QStringLiteral("Form Help"), QStringLiteral("BtnHelp"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_mask);
    buttons->addStretch();
    for (QPushButton* b : {m_calculate, m_print, m_help, m_close})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(areas, 1);
    layout->addLayout(buttons);

    // Reached only through the dialog's context menu, since ActionsContextMenu lists the actions
    // added to the widget; the doubled && shows one ampersand in the menu text.
    m_transfer =
        new QAction(QStringLiteral("Transfer UI/WF/SWF,  DI && FLI Data to Form W-2"), this);
    m_transfer->setObjectName(QStringLiteral("MnuTransferToW2"));
    addAction(m_transfer);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    connect(m_calculate, &QPushButton::clicked, this, &TFrmNJUDI::BtnCalculateClick);
    connect(m_print, &QPushButton::clicked, this, &TFrmNJUDI::BtnPrintClick);
    // Close goes through accept and so through done, which saves the mask choice.
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_help, &QPushButton::clicked, this, [] { ShowHelpTopic(51); });
    connect(m_transfer, &QAction::triggered, this, &TFrmNJUDI::TransferToW2Click);

    setMinimumSize(1240, 700);
    ScaleScreen(this, Settings().ScalingPct);
    // Runs after every widget exists; m_filling keeps this first fill from starting a calculation.
    FormToScreen();
}

QWidget* TFrmNJUDI::BuildNJ927() {
    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("ScrNJ927"));
    auto* face = new QWidget(area);
    auto* g = new QGridLayout(face);
    g->setVerticalSpacing(3);
    int row = 0;
    // Makes one amount field. Only entry fields are watched by the focus frame and recalculate on
    // each value change. A change made while FormToScreen fills them is ignored, so a fill cannot
    // start another calculation.
    const auto amount = [&](const QString& name, bool entry) {
        TDollarEdit* a = FormAmount(face, name, entry);
        if (entry) {
            m_focus->Watch(a);
            connect(a, &TDollarEdit::valueChanged, this, [this] {
                if (!m_filling)
                    BtnCalculateClick();
            });
        }
        return a;
    };
    // Count fields take up to five digits and recalculate only when editing ends, not on each
    // keystroke.
    const auto count = [&](const QString& name) {
        TFilterEdit* c = FormText(face, name, 5, Digits, false);
        m_focus->Watch(c);
        connect(c, &QLineEdit::editingFinished, this, &TFrmNJUDI::BtnCalculateClick);
        return c;
    };

    g->addWidget(PartHeading(face, QStringLiteral("Part 1"), QStringLiteral("Gross Income Tax")),
                 row++, 0, 1, 4);
    m_gitWages = amount(QStringLiteral("GITWages"), false);
    AddFormLine(g, row++, QStringLiteral("1"),
                QStringLiteral("Wages and other amounts subject to Gross Income Tax"), m_gitWages);
    for (int m = 0; m < 3; ++m) {
        // Only the first of the three monthly rows carries the line number 2; the other two show
        // an empty number.
        m_gitMonth[size_t(m)] = amount(QStringLiteral("GITMonth%1").arg(m + 1), true);
        AddFormLine(g, row++, m == 0 ? QStringLiteral("2") : QString(),
                    QStringLiteral("Gross Income Tax withheld, month %1").arg(m + 1),
                    m_gitMonth[size_t(m)], 2);
    }
    m_totalGit = amount(QStringLiteral("TotalGIT"), false);
    AddFormLine(g, row++, QString(), QStringLiteral("Total withheld"), m_totalGit);
    m_gitPaid = amount(QStringLiteral("GITPaid"), true);
    AddFormLine(g, row++, QStringLiteral("3"), QStringLiteral("Deposits made"), m_gitPaid);
    m_gitBalDue = amount(QStringLiteral("GITBalDue"), false);
    AddFormLine(g, row++, QStringLiteral("4"), QStringLiteral("Balance due"), m_gitBalDue);
    m_gitOverPaid = amount(QStringLiteral("GITOverPaid"), false);
    AddFormLine(g, row++, QStringLiteral("5"), QStringLiteral("Overpayment"), m_gitOverPaid);
    m_refund = FormCheck(face, QStringLiteral("Refund"));
    m_credit = FormCheck(face, QStringLiteral("Credit"));
    for (TCheckBoxEdit* box : {m_refund, m_credit}) {
        m_focus->Watch(box);
        connect(box, &TCheckBoxEdit::toggled, this, [this, box](bool checked) {
            // Clearing a box by hand starts no calculation; only checking one does.
            if (m_filling || !checked)
                return;
            // The two boxes exclude each other.
            TCheckBoxEdit* other = box == m_refund ? m_credit : m_refund;
            // Blocking the other box's signals keeps its toggled handler from running while it is
            // cleared, so only one calculation follows the click.
            const QSignalBlocker block(other);
            other->setChecked(false);
            BtnCalculateClick();
        });
    }
    AddFormLine(g, row++, QString(), QStringLiteral("Refund"), m_refund, 2);
    AddFormLine(g, row++, QString(), QStringLiteral("Credit to next quarter"), m_credit, 2);
    m_gitPayment = amount(QStringLiteral("GITPayment"), true);
    AddFormLine(g, row++, QStringLiteral("6"), QStringLiteral("Gross Income Tax payment"),
                m_gitPayment);

    g->addWidget(PartHeading(face, QStringLiteral("Part 2"),
                             QStringLiteral("Unemployment, Disability and Family Leave Insurance")),
                 row++, 0, 1, 4);
    for (int m = 0; m < 3; ++m) {
        m_month[size_t(m)] = count(QStringLiteral("Month%1").arg(m + 1));
        AddFormLine(g, row++, m == 0 ? QStringLiteral("7") : QString(),
                    QStringLiteral("Covered employees paid, month %1").arg(m + 1),
                    m_month[size_t(m)], 2);
    }
    m_grossWages = amount(QStringLiteral("GrossWages"), false);
    AddFormLine(g, row++, QStringLiteral("8"), QStringLiteral("Gross wages paid"), m_grossWages);
    m_excessEmployer = amount(QStringLiteral("ExcessEmployerWages"), false);
    AddFormLine(g, row++, QStringLiteral("9"),
                QStringLiteral("Wages in excess of $43,300.00 (employer)"), m_excessEmployer);
    m_excessWorker = amount(QStringLiteral("ExcessWorkerWages"), false);
    AddFormLine(g, row++, QString(), QStringLiteral("Wages in excess of $165,400.00 (worker)"),
                m_excessWorker);
    m_uiWages = amount(QStringLiteral("TaxableWagesUIWF"), false);
    AddFormLine(g, row++, QStringLiteral("10"), QStringLiteral("Taxable wages UI/WF/SWF"),
                m_uiWages);
    m_diEmployerWages = amount(QStringLiteral("TaxableWagesDIEmployer"), false);
    AddFormLine(g, row++, QStringLiteral("11"), QStringLiteral("Taxable wages DI, employer"),
                m_diEmployerWages);
    m_diWorkerWages = amount(QStringLiteral("TaxableWagesDIWorker"), false);
    AddFormLine(g, row++, QString(), QStringLiteral("Taxable wages DI, worker"), m_diWorkerWages);
    // Takes one letter from P, S, C or N in either case; ScreenToForm stores it upper-cased, and
    // it recalculates when editing ends.
    m_diPlanEmployer = FormText(face, QStringLiteral("DIPlanEmployer"), 1,
                                QStringLiteral("['P','S','C','N','p','s','c','n']"), true);
    m_focus->Watch(m_diPlanEmployer);
    connect(m_diPlanEmployer, &QLineEdit::editingFinished, this, &TFrmNJUDI::BtnCalculateClick);
    AddFormLine(g, row++, QStringLiteral("12"), QStringLiteral("Disability plan type, employer"),
                m_diPlanEmployer, 2);
    m_diPlanWorker = ShownText(face, QStringLiteral("DIPlanWorker"), 2);
    AddFormLine(g, row++, QString(), QStringLiteral("Disability plan type, worker"), m_diPlanWorker,
                2);
    m_fliPlan = ShownText(face, QStringLiteral("FLIPlan"), 2);
    AddFormLine(g, row++, QStringLiteral("13"), QStringLiteral("Family leave plan type"), m_fliPlan,
                2);
    m_fliWages = amount(QStringLiteral("TaxableWagesFLI"), false);
    AddFormLine(g, row++, QStringLiteral("14"), QStringLiteral("Taxable wages FLI"), m_fliWages);
    // The rate goes in through AddFormLine and the tax is added separately in column 3 of that
    // same row, so row moves on only once, after both are placed.
    const auto rateLine = [&](const QString& number, const QString& caption, QLineEdit*& rate,
                              const QString& rateName, TDollarEdit*& tax, const QString& taxName) {
        rate = ShownText(face, rateName, 9);
        tax = amount(taxName, false);
        AddFormLine(g, row, number, caption, rate, 2);
        g->addWidget(tax, row++, 3, Qt::AlignRight);
    };
    rateLine(QStringLiteral("15"), QStringLiteral("UI/WF/SWF contributions"), m_uiRate,
             QStringLiteral("UIRate"), m_uiTax, QStringLiteral("UITax"));
    rateLine(QStringLiteral("16"), QStringLiteral("DI contributions, employer"), m_diEmployerRate,
             QStringLiteral("DIEmployerRate"), m_diEmployerTax, QStringLiteral("DIEmployerTax"));
    rateLine(QStringLiteral("17"), QStringLiteral("DI contributions, worker"), m_diWorkerRate,
             QStringLiteral("DIWorkerRate"), m_diWorkerTax, QStringLiteral("DIWorkerTax"));
    rateLine(QStringLiteral("18"), QStringLiteral("FLI contributions"), m_fliRate,
             QStringLiteral("FLIRate"), m_fliTax, QStringLiteral("FLITax"));
    m_payments = amount(QStringLiteral("Payments"), true);
    AddFormLine(g, row++, QStringLiteral("19"), QStringLiteral("Contributions paid"), m_payments);
    m_balanceDue = amount(QStringLiteral("BalanceDue"), false);
    AddFormLine(g, row++, QStringLiteral("20"), QStringLiteral("Balance due"), m_balanceDue);
    m_payment = amount(QStringLiteral("Payment"), true);
    AddFormLine(g, row++, QStringLiteral("21"), QStringLiteral("Contributions payment"), m_payment);
    m_privatePlanDi = count(QStringLiteral("PrivatePlanDI"));
    AddFormLine(g, row++, QStringLiteral("22"),
                QStringLiteral("Employees covered by a private disability plan"), m_privatePlanDi,
                2);
    m_privatePlanFli = ShownText(face, QStringLiteral("PrivatePlanFLI"), 5);
    AddFormLine(g, row++, QStringLiteral("23"),
                QStringLiteral("Employees covered by a private family leave plan"),
                m_privatePlanFli, 2);

    g->addWidget(PartHeading(face, QString(), QStringLiteral("Payment summary")), row++, 0, 1, 4);
    // Each summary adds three read-only rows in order: Gross Income Tax, UI/DI/FLI and their
    // total.
    const auto summary = [&](const QString& caption, TDollarEdit*& git, const QString& gitName,
                             TDollarEdit*& uidi, const QString& uidiName, TDollarEdit*& total,
                             const QString& totalName) {
        git = amount(gitName, false);
        uidi = amount(uidiName, false);
        total = amount(totalName, false);
        AddFormLine(g, row++, QString(), caption + QStringLiteral(": Gross Income Tax"), git);
        AddFormLine(g, row++, QString(), caption + QStringLiteral(": UI/DI/FLI"), uidi);
        AddFormLine(g, row++, QString(), caption + QStringLiteral(": total"), total);
    };
    summary(QStringLiteral("Balance due"), m_balanceDue1, QStringLiteral("BalanceDue1"),
            m_balanceDue2, QStringLiteral("BalanceDue2"), m_grandTotal1,
            QStringLiteral("GrandTotal1"));
    summary(QStringLiteral("Amount to pay"), m_amountToPay1, QStringLiteral("AmountToPay1"),
            m_amountToPay2, QStringLiteral("AmountToPay2"), m_grandTotal2,
            QStringLiteral("GrandTotal2"));
    // The stretch row below the last line keeps the lines packed at the top when the area is
    // taller than the form.
    g->setRowStretch(row, 1);

    area->setWidget(face);
    area->setWidgetResizable(true);
    auto* keys = new TFormScrollKeys(area, m_gitPaid, m_privatePlanDi);
    for (QWidget* w : face->findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus)
            keys->Watch(w);
    // The first entry shows the top of the form, the last its foot.
    connect(qApp, &QApplication::focusChanged, this, [this, keys](QWidget*, QWidget* now) {
        if (now == m_gitPaid)
            keys->ScrollToTop();
        else if (now == m_privatePlanDi)
            keys->ScrollToBottom();
    });
    return area;
}

QWidget* TFrmNJUDI::BuildWR30() {
    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("ScrWR30"));
    auto* face = new QWidget(area);
    auto* g = new QGridLayout(face);
    g->setVerticalSpacing(3);
    // Row 0 is the heading, so employee i sits in grid row i + 1, which is also the number in its
    // field names (WagesPaid1 for the first).
    g->addWidget(new QLabel(QStringLiteral("SOCIAL SECURITY NUMBER"), face), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("NAME"), face), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("WAGES PAID"), face), 0, 2);
    g->addWidget(new QLabel(QStringLiteral(" BASE WEEKS"), face), 0, 3);
    for (size_t i = 0; i < m_form.Rows.size(); ++i) {
        const TWR30Row& r = m_form.Rows[i];
        const int row = int(i) + 1;
        g->addWidget(new QLabel(r.SSN, face), row, 0);
        g->addWidget(new QLabel(r.Name, face), row, 1);
        TDollarEdit* wages = FormAmount(face, QStringLiteral("WagesPaid%1").arg(row), true);
        TFilterEdit* weeks =
            FormText(face, QStringLiteral("BaseWeeks%1").arg(row), 2, Digits, false);
        // Two digits are allowed, but the field is sized for three characters.
        FitChars(weeks, 3);
        for (QWidget* w : std::initializer_list<QWidget*>{wages, weeks})
            m_focus->Watch(w);
        connect(wages, &TDollarEdit::valueChanged, this, [this] {
            if (!m_filling)
                BtnCalculateClick();
        });
        // Base weeks go through BaseWeeksLeft, which caps the count before recalculating; i is
        // captured by value so each field knows its own row.
        connect(weeks, &QLineEdit::editingFinished, this, [this, i] { BaseWeeksLeft(i); });
        g->addWidget(wages, row, 2);
        g->addWidget(weeks, row, 3);
        // m_rowWages and m_rowWeeks stay index-aligned with m_form.Rows; ScreenToForm and
        // FormToScreen index all three with the same i.
        m_rowWages.push_back(wages);
        m_rowWeeks.push_back(weeks);
    }
    g->setRowStretch(int(m_form.Rows.size()) + 1, 1);
    area->setWidget(face);
    area->setWidgetResizable(true);
    // A file of six employees or fewer fits: the list stays put.
    if (m_dm.RSEmployee.RecordCount() <= 6) {
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return area;
    }
    // With no rows there is nothing to watch; otherwise the keys span from the first row's wages
    // to the last row's weeks.
    if (!m_rowWages.empty()) {
        auto* keys = new TFormScrollKeys(area, m_rowWages.front(), m_rowWeeks.back());
        for (size_t i = 0; i < m_rowWages.size(); ++i) {
            keys->Watch(m_rowWages[i]);
            keys->Watch(m_rowWeeks[i]);
        }
    }
    return area;
}

// Runs when editing of a base-weeks field ends. A count over NJMaxBaseWeeks is reported and
// replaced by the maximum, and the form then recalculates whether or not it was capped.
void TFrmNJUDI::BaseWeeksLeft(size_t row) {
    TFilterEdit* field = m_rowWeeks[row];
    if (Count(field) > NJMaxBaseWeeks) {
        ShowMessageBox(NJBaseWeeksMessage, QString(), MsgStyle::error());
        field->setText(QString::number(NJMaxBaseWeeks));
    }
    BtnCalculateClick();
}

// Reads only the fields the operator can enter; computed fields are left to CalcNJ927 and written
// back by FormToScreen.
void TFrmNJUDI::ScreenToForm() {
    TNJ927& f = m_form;
    for (size_t m = 0; m < 3; ++m) {
        f.GITMonth[m] = m_gitMonth[m]->Value();
        f.Month[m] = Count(m_month[m]);
    }
    f.GITPaid = m_gitPaid->Value();
    f.Refund = m_refund->Checked();
    f.Credit = m_credit->Checked();
    // A payment other than the one shown was typed: it stays from now on.
    if (RoundValue(m_gitPayment->Value() - f.GITPayment, 2) != 0)
        f.GITPaymentTyped = true;
    f.GITPayment = m_gitPayment->Value();
    f.DIPlanEmployer = m_diPlanEmployer->text().trimmed().toUpper();
    f.Payments = m_payments->Value();
    // Same sticky rule for the contributions payment. Comparing after rounding to cents means a
    // difference under half a cent, for example 100.004 against 100.00, does not count as typed.
    if (RoundValue(m_payment->Value() - f.Payment, 2) != 0)
        f.PaymentTyped = true;
    f.Payment = m_payment->Value();
    f.PrivatePlanDI = Count(m_privatePlanDi);
    for (size_t i = 0; i < f.Rows.size(); ++i) {
        f.Rows[i].Wages = m_rowWages[i]->Value();
        // The typed count goes through NJBaseWeeks before it is stored.
        f.Rows[i].BaseWeeks = NJBaseWeeks(Count(m_rowWeeks[i]));
    }
}

void TFrmNJUDI::FormToScreen() {
    const TNJ927& f = m_form;
    // The setValue and setText calls below may emit change signals; with m_filling set, the amount
    // and checkbox handlers and BtnCalculateClick return at once.
    m_filling = true;
    for (size_t m = 0; m < 3; ++m) {
        m_gitMonth[m]->setValue(f.GITMonth[m]);
        m_month[m]->setText(QString::number(f.Month[m]));
    }
    // Pairs each amount field, entry or computed, with the return value it shows, so one loop
    // writes them all.
    const std::pair<TDollarEdit*, double> amounts[] = {
        {m_gitWages, f.GITWages},
        {m_totalGit, f.TotalGIT},
        {m_gitPaid, f.GITPaid},
        {m_gitBalDue, f.GITBalDue},
        {m_gitOverPaid, f.GITOverPaid},
        {m_gitPayment, f.GITPayment},
        {m_grossWages, f.GrossWages},
        {m_excessEmployer, f.ExcessEmployerWages},
        {m_excessWorker, f.ExcessWorkerWages},
        {m_uiWages, f.TaxableWagesUIWF},
        {m_uiTax, f.UITax},
        {m_diEmployerWages, f.TaxableWagesDIEmployer},
        {m_diEmployerTax, f.DIEmployerTax},
        {m_diWorkerWages, f.TaxableWagesDIWorker},
        {m_diWorkerTax, f.DIWorkerTax},
        {m_fliWages, f.TaxableWagesFLI},
        {m_fliTax, f.FLITax},
        {m_payments, f.Payments},
        {m_balanceDue, f.BalanceDue},
        {m_payment, f.Payment},
        {m_balanceDue1, f.BalanceDue1},
        {m_balanceDue2, f.BalanceDue2},
        {m_amountToPay1, f.AmountToPay1},
        {m_amountToPay2, f.AmountToPay2},
        {m_grandTotal1, f.GrandTotal1},
        {m_grandTotal2, f.GrandTotal2},
    };
    for (const auto& [field, value] : amounts)
        field->setValue(value);
    // Rates and the private family-leave count come as display text from NJ927Params, looked up by
    // the same names the fields carry.
    const TFormParams p = NJ927Params(f);
    m_uiRate->setText(p.at(QStringLiteral("UIRate")));
    m_diEmployerRate->setText(p.at(QStringLiteral("DIEmployerRate")));
    m_diWorkerRate->setText(p.at(QStringLiteral("DIWorkerRate")));
    m_fliRate->setText(p.at(QStringLiteral("FLIRate")));
    m_diPlanEmployer->setText(f.DIPlanEmployer);
    m_diPlanWorker->setText(f.DIPlanWorker);
    m_fliPlan->setText(f.FLIPlan);
    // A zero count shows as an empty field, and Count reads an empty field back as 0.
    m_privatePlanDi->setText(f.PrivatePlanDI == 0 ? QString() : QString::number(f.PrivatePlanDI));
    m_privatePlanFli->setText(p.at(QStringLiteral("PrivatePlanFLI")));
    m_refund->setChecked(f.Refund);
    m_credit->setChecked(f.Credit);
    // The boxes take an answer only when there is an overpayment.
    m_refund->setEnabled(f.GITOverPaid != 0);
    m_credit->setEnabled(f.GITOverPaid != 0);
    for (size_t i = 0; i < f.Rows.size(); ++i) {
        m_rowWages[i]->setValue(f.Rows[i].Wages);
        // Base weeks show as two digits with a leading zero, so 7 reads as 07.
        m_rowWeeks[i]->setText(
            QStringLiteral("%1").arg(f.Rows[i].BaseWeeks, 2, 10, QLatin1Char('0')));
    }
    // Print follows the same blocking check BtnPrintClick makes, so the button state matches what
    // printing would allow.
    m_print->setEnabled(PrintEnabled());
    m_filling = false;
}

bool TFrmNJUDI::PrintEnabled() const {
    return !NJ927PrintBlocked(m_form).has_value();
}

// Skips while a fill is under way, since the fill itself is what triggered the call.
void TFrmNJUDI::BtnCalculateClick() {
    if (m_filling)
        return;
    ScreenToForm();
    CalcNJ927(m_form);
    FormToScreen();
}

void TFrmNJUDI::BtnPrintClick() {
    // Calculates first so the checks and the printout use the current entries.
    BtnCalculateClick();
    if (const auto blocked = NJ927PrintBlocked(m_form)) {
        ShowMessageBox(*blocked);
        return;
    }
    const std::vector<TReturnProblem> problems = NJ927Problems(m_form);
    if (!problems.empty()) {
        // Problems are reported one at a time. When a widget's object name matches the first
        // problem's field, focus moves to that widget. Only that first problem's message is shown.
        if (auto* field = findChild<QWidget*>(problems.front().Field))
            field->setFocus();
        ShowMessageBox(problems.front().Message, QString(), MsgStyle::error());
        return;
    }
    // The checkbox state at print time decides masking, whatever choice the static held when the
    // screen opened.
    const bool mask = m_mask->isChecked();
    RptNJ927.Execute(this, [&](TPageList& pages) {
        PrintNJ927(pages, m_form, mask);
        return true;
    });
}

void TFrmNJUDI::TransferToW2Click() {
    BtnCalculateClick();
    TNJBox14Result result;
    // The fill uses the employer plan letter as just calculated; when Guarded reports failure, no
    // summary is shown.
    if (!Guarded([&] { result = FillNJBox14(m_dm, m_form.DIPlanEmployer); }))
        return;
    QString text = QStringLiteral("Box 14 of Form W-2 was filled for %1 New Jersey employee(s).")
                       .arg(result.Filled);
    // Skipped employees follow the count, joined by the same '~' the text already uses between its
    // parts.
    if (!result.Skipped.isEmpty())
        text += QStringLiteral("~~These employees were left as they were: box 14 holds other "
                               "entries there.~") +
                result.Skipped.join(QLatin1Char('~'));
    ShowMessageBox(text, QString(), MsgStyle::information());
}

// Runs on every way out of the dialog, accept or reject, so the mask choice is kept even when the
// window is closed without the Close button.
void TFrmNJUDI::done(int result) {
    MaskSSNs() = m_mask->isChecked();
    QDialog::done(result);
}
