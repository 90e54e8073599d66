#include "forms/ui/TFrmTaxLiability.h"

#include "common/Exceptions.h"
#include "model/TCompanyRec.h"
#include "model/ui/ScreenLook.h"
#include "storage/TFrmDataModule.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

struct TLine {
    const char* label;
    const char* name;
    int column; // 0 the taxes, 1 the federal returns, 2 the state taxes, 3 their total
};

const TLine Lines[] = {
    {"Social Security", "SocialSecurity", 0},
    {"Medicare", "Medicare", 0},
    {"Tax Withholding", "TaxWithholding", 0},
    {"Total Form 941 Liability", "Form941Liability", 1},
    {"Form 940 Liability", "Form940Liability", 1},
    {"State Withholding Tax", "StateWithholdingTax", 2},
    {"State Unemployment Tax", "StateUnemploymentTax", 2},
    {"State Disability Tax", "StateDisabilityTax", 2},
    {"Total State Tax Liability (includes all states)", "TotalStateTaxLiability", 3},
};

QLabel* Bold(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

TFrmTaxLiability::TFrmTaxLiability(TFrmDataModule& dm, QWidget* parent)
    : QDialog(parent), m_dm(dm) {
    setObjectName(QStringLiteral("FrmTaxLiability"));
    setWindowTitle(QStringLiteral("Employer Federal and State Tax Liabilities"));
    const TCompanyRec& co = m_dm.Company;

    // Plain text, so that a "&" in the name shows as it is.
    auto* company = Bold(co.get(Co::Name), this);
    company->setObjectName(QStringLiteral("LblCompany"));
    company->setTextFormat(Qt::PlainText);
    auto* heading = Bold(QStringLiteral("Employer Federal and State Tax Liabilities Report"), this);
    m_period = Bold(QString(), this);
    m_period->setObjectName(QStringLiteral("LblPeriod"));

    auto* dates = new QGroupBox(QStringLiteral("Pay Dates:"), this);
    m_from = new QComboBox(dates);
    m_from->setObjectName(QStringLiteral("CbxFrom"));
    m_to = new QComboBox(dates);
    m_to->setObjectName(QStringLiteral("CbxTo"));
    const QStringList choices = PayPeriodChoices(co);
    for (int k = 1; k <= choices.size(); ++k) {
        m_from->addItem(choices[k - 1], k);
        m_to->addItem(choices[k - 1], k);
    }
    auto* lists = new QFormLayout(dates);
    lists->addRow(QStringLiteral("From"), m_from);
    lists->addRow(QStringLiteral("To"), m_to);

    auto* amounts = new QGridLayout;
    int row = 0;
    for (const TLine& line : Lines) {
        if (row == 5)
            amounts->setRowMinimumHeight(row++, 12);
        amounts->addWidget(new QLabel(QString::fromLatin1(line.label), this), row, 0);
        auto* value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(line.name));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(110);
        amounts->addWidget(value, row, 1 + line.column);
        m_amounts[QString::fromLatin1(line.name)] = value;
        ++row;
    }

    auto* print = new QPushButton(QStringLiteral("&Print"), this);
    print->setObjectName(QStringLiteral("BtnPrint"));
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("BtnClose"));
    connect(print, &QPushButton::clicked, this, &TFrmTaxLiability::BtnPrintClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(company);
    layout->addWidget(heading);
    layout->addWidget(m_period);
    layout->addWidget(dates);
    layout->addLayout(amounts);
    layout->addStretch();
    layout->addLayout(buttons);

    // On show: the whole history.
    m_range = AllPeriods(co);
    SelectRange(m_range);
    Compute();
    connect(m_from, &QComboBox::currentIndexChanged, this, &TFrmTaxLiability::CbxChange);
    connect(m_to, &QComboBox::currentIndexChanged, this, &TFrmTaxLiability::CbxChange);
    m_from->setFocus();
}

void TFrmTaxLiability::SelectRange(const TPeriodRange& range) {
    const QSignalBlocker blockFrom(m_from), blockTo(m_to);
    m_from->setCurrentIndex(range.First - 1);
    m_to->setCurrentIndex(range.Last - 1);
}

void TFrmTaxLiability::Compute() {
    m_totals = ComputeTaxLiabilities(m_dm, m_range);
    const TFormParams p = TaxLiabilityParams(m_dm.Company, m_range, m_totals);
    m_period->setText(p.at(QStringLiteral("PeriodLine")));
    for (const auto& [name, label] : m_amounts)
        label->setText(p.at(name));
}

void TFrmTaxLiability::CbxChange() {
    const TPeriodRange chosen{m_from->currentIndex() + 1, m_to->currentIndex() + 1};
    if (const auto problem = PeriodRangeProblem(m_dm.Company, chosen)) {
        // The lists go back to the range whose totals stay on the screen.
        SelectRange(m_range);
        Guarded([&problem] { throw EFieldException(*problem); }, m_from);
        return;
    }
    m_range = chosen;
    Compute();
}

void TFrmTaxLiability::BtnPrintClick() {
    Reports.Execute(this, [this](TPageList& pages) {
        PrintTaxLiabilities(pages, m_dm.Company, m_range, m_totals);
        return true;
    });
}

QString TFrmTaxLiability::AmountText(const QString& name) const {
    const auto it = m_amounts.find(name);
    return it == m_amounts.end() ? QString() : it->second->text();
}

QString TFrmTaxLiability::PeriodText() const {
    return m_period->text();
}
