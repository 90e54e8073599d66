/*
 * Shows and edits the federal submitter record and runs the shared batch controls for it. Two
 * field tables drive everything: each row names a control, the TSubmitter member it holds, its
 * label and its kind. The constructor builds a control from each row, and SubmitterToScreen and
 * ScreenToSubmitter copy through the same member pointers in both directions. MarkRequired
 * rebuilds a scratch record from the screen whenever a watched field loses focus and paints the
 * fields that would fail. ProcessClient and SaveBatch copy the screen into the batch's submitter
 * before checking, processing or saving it.
 */
#include "efile/ui/TFrmEFW2.h"

#include "common/Exceptions.h"
#include "common/Identifiers.h"
#include "common/Messages.h"
#include "common/TextRules.h"
#include "common/ui/TEnterAsTab.h"
#include "common/ui/TFilterEdit.h"
#include "common/ui/TStateEdit.h"
#include "forms/ui/TFormFocusFrame.h"
#include "model/ui/ScreenLook.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"
#include "update/ui/WebPages.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int EFW2HelpTopic = 53;
// The width of the submitter fields' labels, in pixels.
constexpr int LabelWidth = 240;

// Picks which control MakeField builds and which characters it accepts.
enum class TKind { Text, Upper, Digits, Letters, Mask, State, Preparer };

// One submitter field of the screen: its control (named as the record
// field), its label, what it takes and where it sits.
struct TFieldDef {
    const char* name;
    // Member pointer used both to fill the control from a record and to write it back.
    QString TSubmitter::*member;
    // A row with an empty label must follow a labelled row, since it is added to that row's
    // layout.
    const char* label; // empty: on the line of the field before
    TKind kind;
    int length; // characters, or the mask for TKind::Mask
    // Read only for TKind::Mask rows, whose length is 0.
    const char* mask = nullptr;
};

// Shared by ContactPhone and ContactFax.
const char* const PhoneMask = "999-999-9999;_";

// Screen order of the Company column. ZipCodeExt has no label, so it sits beside ZipCode. The
// resubmission row is inserted after UserID.
const TFieldDef CompanyFields[] = {
    {"EIN", &TSubmitter::EIN, "Submitter's Employer Identification Number (EIN)", TKind::Mask, 0,
     "99-9999999;_"},
    {"UserID", &TSubmitter::UserID,
     "BSO User ID assigned to the employee who is attesting to the accuracy of the EFW2 file",
     TKind::Upper, 8},
    {"CompanyName", &TSubmitter::CompanyName, "Company Name", TKind::Upper, 57},
    {"LocationAddr", &TSubmitter::LocationAddr, "Location address (Floor, Suite or Room number)",
     TKind::Upper, 22},
    {"DeliveryAddr", &TSubmitter::DeliveryAddr, "Delivery address", TKind::Upper, 22},
    {"City", &TSubmitter::City, "City", TKind::Upper, 22},
    {"StateCode", &TSubmitter::StateCode, "State", TKind::State, 0},
    {"ZipCode", &TSubmitter::ZipCode, "Zip Code and Zip Code extension (extension is optional)",
     TKind::Digits, 5},
    {"ZipCodeExt", &TSubmitter::ZipCodeExt, "", TKind::Digits, 4},
    {"ForeignState", &TSubmitter::ForeignState, "Foreign State or Province", TKind::Upper, 23},
    {"CountryCode", &TSubmitter::CountryCode,
     "Country Code (if U.S. state or possession, leave blank)", TKind::Letters, 2},
    {"ForeignZip", &TSubmitter::ForeignZip, "Foreign Postal Code", TKind::Upper, 15},
};

// Screen order of the Submitter column. SubmitZipExt sits beside SubmitZip, and ContactExt sits
// beside ContactPhone.
const TFieldDef SubmitterFields[] = {
    {"SubmitName", &TSubmitter::SubmitName, "Submitter Name", TKind::Upper, 57},
    {"SubmitAddr1", &TSubmitter::SubmitAddr1,
     "Submitter's Location address (Floor, Suite or Room number)", TKind::Upper, 22},
    {"SubmitAddr2", &TSubmitter::SubmitAddr2, "Submitter's Delivery address", TKind::Upper, 22},
    {"SubmitCity", &TSubmitter::SubmitCity, "Submitter's City", TKind::Upper, 22},
    {"SubmitState", &TSubmitter::SubmitState, "Submitter's State", TKind::State, 0},
    {"SubmitZip", &TSubmitter::SubmitZip,
     "Submitter's Zip Code and Zip Code extension (extension is optional)", TKind::Digits, 5},
    {"SubmitZipExt", &TSubmitter::SubmitZipExt, "", TKind::Digits, 4},
    {"SubmitFSP", &TSubmitter::SubmitFSP, "Submitter's Foreign State or Province", TKind::Upper,
     23},
    {"SubmitFPC", &TSubmitter::SubmitFPC, "Submitter's Foreign Postal Code", TKind::Upper, 15},
    {"SubmitCC", &TSubmitter::SubmitCC,
     "Submitter's Country Code (if U.S. state or possession, leave blank)", TKind::Letters, 2},
    {"ContactName", &TSubmitter::ContactName,
     "Person to be contacted by SSA concerning processing problems", TKind::Upper, 27},
    {"ContactPhone", &TSubmitter::ContactPhone, "Contact Person's telephone number and extension",
     TKind::Mask, 0, PhoneMask},
    {"ContactExt", &TSubmitter::ContactExt, "", TKind::Digits, 5},
    {"ContactEmail", &TSubmitter::ContactEmail, "Contact Person's e-mail/internet address",
     TKind::Text, 40},
    {"ContactFax", &TSubmitter::ContactFax, "Contact Person's  fax number if applicable",
     TKind::Mask, 0, PhoneMask},
    {"PreparerCode", &TSubmitter::PreparerCode,
     "Preparer Code. Enter one of the following codes to indicate who prepared the EFW2 file:",
     TKind::Preparer, 1},
};

// Masked rows use their mask, and State rows become a TStateEdit. The other kinds become a
// TextField of the row's length. Digits, Letters and Preparer also pass a character set, and
// Letters, Upper and Preparer show their text upper-cased. Preparer accepts the five codes of the
// legend under the Submitter column, in either case.
QWidget* MakeField(QWidget* parent, const TFieldDef& d) {
    const QString name = QLatin1String(d.name);
    switch (d.kind) {
    case TKind::Mask:
        return MaskedField(parent, name, QLatin1String(d.mask));
    case TKind::State: {
        auto* state = new TStateEdit(parent);
        state->setObjectName(name);
        return state;
    }
    case TKind::Text:
        return TextField(parent, name, d.length);
    case TKind::Digits:
        return TextField(parent, name, d.length, QStringLiteral("['0'..'9']"));
    case TKind::Letters:
    case TKind::Upper:
    case TKind::Preparer: {
        const QString chars = d.kind == TKind::Letters    ? QStringLiteral("['A'..'Z','a'..'z']")
                              : d.kind == TKind::Preparer ? QStringLiteral("['A','L','S','P','O',"
                                                                           "'a','l','s','p','o']")
                                                          : QStringLiteral("[]");
        TFilterEdit* field = TextField(parent, name, d.length, chars);
        field->setCharCase(TFilterEdit::CharCaseMode::Upper);
        return field;
    }
    }
    // Reached only for a value outside the enum.
    return nullptr;
}

// A TStateEdit gives its state code, and a masked line edit gives MaskedText. Any other field must
// be a QLineEdit, whose plain text is returned.
QString FieldText(const QWidget* field) {
    if (const auto* state = qobject_cast<const TStateEdit*>(field))
        return state->StateCode();
    const auto* edit = qobject_cast<const QLineEdit*>(field);
    return edit->inputMask().isEmpty() ? edit->text() : MaskedText(edit);
}

// Text is trimmed before it is shown. A field that is neither kind must be a QLineEdit.
void SetFieldText(QWidget* field, const QString& text) {
    if (auto* state = qobject_cast<TStateEdit*>(field))
        state->setStateCode(text.trimmed());
    else
        qobject_cast<QLineEdit*>(field)->setText(text.trimmed());
}

} // namespace

// The texts fill TBatchTexts in order. KeepSubmitterRecord is true here, so unchecking Submitter
// is refused once the master list has records. m_files belongs to the base, which is constructed
// first, so it can be used to load m_batch.
TFrmEFW2::TFrmEFW2(TFrmDataModule& dm, QWidget* parent)
    : TEFW2BatchWindow(
          dm, EFW2BatchFiles(Settings().ProgramFolder, Settings().DataFolder),
          {QStringLiteral("ChkSubmitter"), QStringLiteral("ChkFinal"),
           QStringLiteral("Total  number of employee  records created for all Clients"),
           QStringLiteral("Clients Processed:"),
           QStringLiteral("Will this be the last Client to be Processed?"),
           QStringLiteral("This will clear the Master EFW2 Text File and reset the total~number  "
                          "of employee records created for all Clients to zero. ~~Are you sure?"),
           true, EFW2HelpTopic},
          parent),
      m_batch(LoadEFW2Batch(m_files)) {
    setObjectName(QStringLiteral("TFrmEFW2"));
    setWindowTitle(QStringLiteral("Social Security Administration EFW2 — Submitter Information "
                                  "and File Creation Version 2025.00"));
    // Makes sure the EFW2 folder under the data folder exists before anything is written there.
    QDir().mkpath(EFW2Folder(Settings().DataFolder));
    m_focus = new TFormFocusFrame(this);

    // Builds one column from a field table. Each field is registered in m_fields under its name so
    // Field can find it, watched by the focus frame, and filtered so that losing focus runs
    // MarkRequired.
    const auto column = [this](const QString& title, const auto& defs, QWidget* extra) {
        auto* group = new QGroupBox(title, this);
        // A form layout gives a wrapped label the height it needs.
        auto* form = new QFormLayout(group);
        form->setRowWrapPolicy(QFormLayout::DontWrapRows);
        QHBoxLayout* row = nullptr;
        for (const TFieldDef& d : defs) {
            QWidget* field = MakeField(group, d);
            m_fields[QLatin1String(d.name)] = field;
            m_focus->Watch(field);
            field->installEventFilter(this);
            // A field without a label is the extension beside the one before.
            if (*d.label) {
                auto* label = new QLabel(QLatin1String(d.label), group);
                label->setWordWrap(true);
                // Room for the lines a long label wraps into, which the
                // window's height would otherwise not count.
                const QFontMetrics metrics(label->font());
                // An estimate of the wrapped lines. For example, a label 600 pixels wide gives 1 +
                // 600/240 = 3 lines.
                const int lines = 1 + metrics.horizontalAdvance(label->text()) / LabelWidth;
                label->setMinimumWidth(LabelWidth);
                label->setMinimumHeight(lines * metrics.lineSpacing());
                row = new QHBoxLayout;
                row->addWidget(field);
                row->addStretch();
                form->addRow(label, row);
            } else {
                // Index 1 places the extension right after the main field, ahead of the stretch.
                row->insertWidget(1, field);
            }
            // Only the Company column gets a non-null extra, so the resubmission row appears once,
            // under UserID.
            if (QLatin1String(d.name) == QLatin1String("UserID") && extra)
                form->addRow(extra);
        }
        return group;
    };

    // The resubmission box and ResubID are outside the tables, so the copying methods handle them
    // by name. ResubID is still registered in m_fields so that Field, MarkRequired and focus on a
    // failed check can reach it.
    ResubInd = new QCheckBox(QStringLiteral("Check if the file is being resubmitted"), this);
    ResubInd->setObjectName(QStringLiteral("ResubInd"));
    auto* resubId = TextField(this, QStringLiteral("ResubID"), 6);
    m_fields[QStringLiteral("ResubID")] = resubId;
    m_focus->Watch(resubId);
    resubId->installEventFilter(this);
    auto* resub = new QWidget(this);
    auto* resubRow = new QHBoxLayout(resub);
    resubRow->setContentsMargins(0, 0, 0, 0);
    resubRow->addWidget(ResubInd);
    resubRow->addWidget(
        new QLabel(QStringLiteral("and enter the Wage File Identifier from SSA notice"), resub));
    resubRow->addWidget(resubId);
    resubRow->addStretch();

    auto* columns = new QHBoxLayout;
    columns->addWidget(column(QStringLiteral("Company"), CompanyFields, resub), 1);
    auto* right = new QVBoxLayout;
    right->addWidget(column(QStringLiteral("Submitter"), SubmitterFields, nullptr));
    right->addWidget(new QLabel(QStringLiteral("A = Accounting Firm, L = Self Prepared, S= "
                                               "Service Bureau, P = Parent Company, O = Oher"),
                                this));
    columns->addLayout(right, 1);

    // Not part of TSubmitter, so it starts unchecked on each opening and is read only when Process
    // runs.
    ChkStateRecords = new QCheckBox(
        QStringLiteral("Add the state records (RS) of boxes 15 to 17 for each employee"), this);
    ChkStateRecords->setObjectName(QStringLiteral("ChkStateRecords"));
    auto* countryCodes = new QPushButton(QStringLiteral("&View Country Codes"), this);
    countryCodes->setObjectName(QStringLiteral("BtnViewCountryCodes"));
    countryCodes->setAutoDefault(false);
    auto* options = new QHBoxLayout;
    options->addWidget(ChkStateRecords);
    options->addStretch();
    options->addWidget(countryCodes);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(options);
    // Adds the batch controls below the columns and options and sets their enabled state.
    BuildBatch(layout);

    // toggled also fires when SubmitterToScreen sets the box from code, so ResubID is enabled and
    // the marks are refreshed on loading as well as on clicking.
    connect(ResubInd, &QCheckBox::toggled, this, [this](bool on) {
        Field(QStringLiteral("ResubID"))->setEnabled(on);
        MarkRequired();
    });
    connect(countryCodes, &QPushButton::clicked, this, &TFrmEFW2::BtnViewCountryCodesClick);

    // Filled only after BuildBatch, so every field exists by the time MarkRequired runs.
    SubmitterToScreen(m_batch.Submitter);
    new TEnterAsTab(this);
    // Comes last so that every widget built above is scaled.
    ScaleScreen(this, Settings().ScalingPct);
}

// Gives nullptr for an unknown name. ProcessClient focuses the field named by CheckSubmitter
// without a check, so those names must match the control names used here.
QWidget* TFrmEFW2::Field(const QString& name) const {
    const auto it = m_fields.find(name);
    return it == m_fields.end() ? nullptr : it->second;
}

// Only the fields in the tables and the two resubmission controls are set. ResubID is enabled only
// for a resubmitted record.
void TFrmEFW2::SubmitterToScreen(const TSubmitter& s) {
    for (const TFieldDef& d : CompanyFields)
        SetFieldText(Field(QLatin1String(d.name)), s.*d.member);
    for (const TFieldDef& d : SubmitterFields)
        SetFieldText(Field(QLatin1String(d.name)), s.*d.member);
    ResubInd->setChecked(s.Resubmitted());
    SetFieldText(Field(QStringLiteral("ResubID")), s.ResubID);
    Field(QStringLiteral("ResubID"))->setEnabled(s.Resubmitted());
    MarkRequired();
}

// Only the screen fields are overwritten. The inherited batch state in the same record is left
// alone. The box is stored as "1" or "0", and Resubmitted tests for "1".
void TFrmEFW2::ScreenToSubmitter(TSubmitter& s) const {
    for (const TFieldDef& d : CompanyFields)
        s.*d.member = FieldText(Field(QLatin1String(d.name)));
    for (const TFieldDef& d : SubmitterFields)
        s.*d.member = FieldText(Field(QLatin1String(d.name)));
    s.ResubInd = ResubInd->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    s.ResubID = FieldText(Field(QStringLiteral("ResubID")));
}

// Paints each listed field by the same kinds of rules the check applies. UserID needs 8 characters
// after trimming. ResubID is required only when the box is checked. SubmitZipExt is marked only
// when it is filled but short: "12" is marked, an empty field is not. The company address fields
// are never marked.
void TFrmEFW2::MarkRequired() {
    TSubmitter s;
    ScreenToSubmitter(s);
    const auto shorter = [](const QString& t, int n) { return t.trimmed().size() < n; };
    const std::pair<const char*, bool> marks[] = {
        {"EIN", !IsValidEIN(s.EIN)},
        {"UserID", shorter(s.UserID, 8)},
        {"ResubID", s.Resubmitted() && IsBlank(s.ResubID)},
        {"SubmitName", IsBlank(s.SubmitName)},
        {"SubmitAddr2", IsBlank(s.SubmitAddr2)},
        {"SubmitCity", IsBlank(s.SubmitCity)},
        {"ContactName", IsBlank(s.ContactName)},
        {"SubmitState", IsBlank(s.SubmitState)},
        {"SubmitZip", shorter(s.SubmitZip, 5)},
        {"SubmitZipExt", !IsBlank(s.SubmitZipExt) && shorter(s.SubmitZipExt, 4)},
        {"ContactPhone", !IsValidPhone(s.ContactPhone)},
        {"ContactEmail", !IsValidEmail(s.ContactEmail)},
        {"PreparerCode", IsBlank(s.PreparerCode)},
    };
    for (const auto& [name, invalid] : marks)
        PaintStatus(Field(QLatin1String(name)), invalid);
}

// Never consumes the event; it only refreshes the marks before passing the event on.
bool TFrmEFW2::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        MarkRequired();
    return TEFW2BatchWindow::eventFilter(watched, event);
}

// Order matters: a client with no employees fails before the screen is read. The screen is then
// copied into the batch's submitter even if the check fails, and the failing field is focused
// before the throw. Only then does the batch process this client's file.
TEFW2Written TFrmEFW2::ProcessClient() {
    const std::vector<TEFW2Employee> employees = CollectEFW2Employees(m_dm);
    if (employees.empty())
        throw ENoEmployeesException(
            QStringLiteral("This client file does not have any valid W-2 employees."));
    ScreenToSubmitter(m_batch.Submitter);
    if (const std::optional<TSubmitterProblem> p = CheckSubmitter(m_batch.Submitter)) {
        Field(p->Field)->setFocus();
        throw EFieldException(p->Message);
    }
    return m_batch.Process(EFW2ClientPath(Settings().DataFolder, Settings().ClientFileName),
                           m_dm.Company, employees, ChkStateRecords->isChecked());
}

// Copies the screen first, so edits are saved even when Process never ran.
void TFrmEFW2::SaveBatch() {
    ScreenToSubmitter(m_batch.Submitter);
    SaveEFW2Batch(m_files, m_batch);
}

// Opens the PDF from the program folder with whatever UrlOpener provides. A missing file gives an
// error message and nothing else.
void TFrmEFW2::BtnViewCountryCodesClick() {
    const QString file = Settings().ProgramFolder + QStringLiteral("CountryCodes.pdf");
    if (!QFile::exists(file)) {
        ShowMessageBox(QStringLiteral("The Country Codes file cannot no be found"), QString(),
                       MsgStyle::error());
        return;
    }
    UrlOpener()(QUrl::fromLocalFile(file));
}
