#include "model/ui/TFrmFederal.h"

#include "common/MaintenanceMode.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TEnterAsTab.h"
#include "model/TFederalTable.h"
#include "model/ui/ScreenLook.h"
#include "model/ui/TBracketGrid.h"
#include "shell/TAppSettings.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

std::array<TGridColumn, 4> Schedule(ArrayField<F64Field> over, ArrayField<F64Field> notOver,
                                    ArrayField<F64Field> amount, ArrayField<F64Field> rate,
                                    const char* prefix) {
    const QString p = QString::fromLatin1(prefix);
    return {{{over, p + QStringLiteral("WagesOver"), QStringLiteral("At Least"), 12, 0},
             {notOver, p + QStringLiteral("WagesNotOver"), QStringLiteral("But Less Than"), 12, 0},
             {amount, p + QStringLiteral("TaxAmount"), QStringLiteral("Tax Amount"), 12, 2},
             {rate, p + QStringLiteral("TaxRate"), QStringLiteral("Tax Rate"), 2, 2}}};
}

QLabel* Note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

TFrmFederal::TFrmFederal(TAppSettings& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setObjectName(QStringLiteral("FrmFederal"));
    setWindowTitle(QStringLiteral("Federal Withholding Tax Rates Tables"));

    m_single = std::make_unique<TBracketGrid>(
        this, QStringLiteral("Single Withholding Tax Rate Schedule:"),
        Schedule(Fed::SWagesOver, Fed::SWagesNotOver, Fed::STaxAmount, Fed::STaxRate, "S"),
        Fed::SWagesOver.count);
    m_married = std::make_unique<TBracketGrid>(
        this, QStringLiteral("Married Withholding Tax Rate Schedule:"),
        Schedule(Fed::MWagesOver, Fed::MWagesNotOver, Fed::MTaxAmount, Fed::MTaxRate, "M"),
        Fed::MWagesOver.count);
    m_head = std::make_unique<TBracketGrid>(
        this, QStringLiteral("Head of Household Withholding Tax Rate Schedule:"),
        Schedule(Fed::HOHWagesOver, Fed::HOHWagesNotOver, Fed::HOHTaxAmount, Fed::HOHTaxRate,
                 "HOH"),
        Fed::HOHWagesOver.count);
    for (const TBracketGrid* grid : {m_single.get(), m_married.get(), m_head.get()})
        m_all.insert(m_all.end(), grid->Cells().begin(), grid->Cells().end());

    auto* schedules = new QGridLayout;
    schedules->addWidget(m_single->Box(), 0, 0);
    schedules->addWidget(m_married->Box(), 0, 1);
    schedules->addWidget(m_head->Box(), 1, 0);

    auto* values =
        new QGroupBox(QStringLiteral("Social security, Medicare and unemployment"), this);
    auto* grid = new QGridLayout(values);
    const auto row = [&](int r, int c, const char* label, QWidget* field) {
        grid->addWidget(new QLabel(QString::fromLatin1(label), values), r, c * 2, Qt::AlignRight);
        grid->addWidget(field, r, c * 2 + 1);
    };
    row(0, 0, "Social security rate (%):", AddAmount(Fed::FICARate, "FICARate", 2, 2));
    row(1, 0, "Social security wage base:", AddAmount(Fed::MaxFICAWages, "MaxFICAWages", 9, 0));
    row(2, 0, "Maximum social security tax:", AddAmount(Fed::MaxFICATax, "MaxFICATax", 9, 2));
    row(3, 0, "Medicare rate (%):", AddAmount(Fed::MedicareRate, "MedicareRate", 2, 2));
    row(4, 0, "Medicare wage limit:", AddAmount(Fed::MaxMedicareWages, "MaxMedicareWages", 12, 0));
    row(0, 1, "FUTA rate (%):", AddAmount(Fed::FUTARate, "FUTARate", 2, 2));
    row(1, 1, "FUTA wage base:", AddAmount(Fed::MaxFUTAWages, "MaxFUTAWages", 9, 0));
    row(2, 1, "Maximum FUTA tax:", AddAmount(Fed::MaxFUTATax, "MaxFUTATax", 9, 2));
    row(3, 1, "Additional Medicare rate (%):", AddAmount(Fed::MedSurcharge, "MedSurcharge", 2, 2));
    row(4, 1, "Additional Medicare over:", AddAmount(Fed::MedExclWages, "MedExclWages", 12, 0));
    row(5, 0, "One withholding allowance:", AddAmount(Fed::ExemptionVal, "ExemptionVal", 6, 0));
    grid->addWidget(Note(QStringLiteral("The value of one (1) withholding allowance will be used "
                                        "for employees who have not provided a 2020 or later "
                                        "Form W-4 to the employer."),
                         values),
                    6, 0, 1, 4);
    grid->setRowStretch(7, 1);
    m_maxFICATax = Amount(QStringLiteral("MaxFICATax"));
    m_maxFUTATax = Amount(QStringLiteral("MaxFUTATax"));
    schedules->addWidget(values, 1, 1);

    m_illustration = new QLabel(QStringLiteral("These tables illustrate what the 2025 tables "
                                               "would look like by using the 2024 tax "
                                               "parameters."),
                                this);
    m_illustration->setObjectName(QStringLiteral("LblIllustration"));
    m_illustration->hide();

    auto* buttons = new QDialogButtonBox(this);
    auto* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("BtnClose"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Note(QStringLiteral("The fields on this form are used internally by the "
                                          "program. They are not user editable and are displayed "
                                          "for informational purposes only."),
                           this),
                      1);
    bottom->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_illustration);
    layout->addLayout(schedules);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ScaleScreen(this, settings.ScalingPct);
    new TEnterAsTab(this);
}

TFrmFederal::~TFrmFederal() = default;

TDollarEdit* TFrmFederal::AddAmount(F64Field field, const char* name, int dollarDigits,
                                    int centDigits) {
    auto* edit = MoneyField(this, QString::fromLatin1(name), dollarDigits, centDigits);
    m_amounts.emplace_back(edit, field);
    m_all.push_back(edit);
    return edit;
}

TDollarEdit* TFrmFederal::Amount(const QString& name) const {
    return findChild<TDollarEdit*>(name);
}

void TFrmFederal::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFrmFederal::FormShow() {
    FederalToScreen(FederalTable());
    setWindowTitle(QStringLiteral("Federal Withholding Tax Rate Schedules and Payroll Processig "
                                  "Information for Calendar Year 2025"));
    m_illustration->hide();
    const bool editable = MaintenanceMode();
    for (TDollarEdit* edit : m_all) {
        // The maximum taxes follow from their rates and wage bases on saving.
        const bool derived = edit == m_maxFICATax || edit == m_maxFUTATax;
        edit->setReadOnly(!editable || derived);
        edit->setFocusPolicy(editable && !derived ? Qt::StrongFocus : Qt::NoFocus);
    }
}

void TFrmFederal::FederalToScreen(const TFederalRec& table) {
    m_single->Put(table);
    m_married->Put(table);
    m_head->Put(table);
    for (const auto& [edit, field] : m_amounts)
        edit->setValue(table.get(field));
}

void TFrmFederal::ScreenToFederal(TFederalRec& table) const {
    m_single->Get(table);
    m_married->Get(table);
    m_head->Get(table);
    for (const auto& [edit, field] : m_amounts)
        table.set(field, edit->Value());
}

bool TFrmFederal::BtnCloseClick() {
    if (MaintenanceMode()) {
        TFederalRec table = FederalTable();
        ScreenToFederal(table);
        UpdateDerivedFederalValues(table);
        if (!Guarded([&] { SaveFederalTable(m_settings.FederalTableFile, table); }))
            return false;
        FederalTable() = table;
    }
    QDialog::accept();
    return true;
}

void TFrmFederal::reject() {
    BtnCloseClick();
}
