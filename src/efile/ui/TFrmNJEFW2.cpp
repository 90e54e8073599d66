/*
 * Builds the New Jersey EFW2 window on the shared batch window. The constructor hands the base New
 * Jersey's batch files and captions, loads the New Jersey batch from those files, and adds a
 * test-file box and two private-plan rows above the base's batch section. ProcessClient checks the
 * plan entries with CheckNJPlans, then writes the open client's file through m_batch.Process.
 * SaveBatch stores the batch. Both copy the test-file box into the batch settings first, so the
 * stored flag always follows the screen. RunNJEFW2 reads and checks the submitter file before the
 * window opens.
 */
#include "efile/ui/TFrmNJEFW2.h"

#include "common/Exceptions.h"
#include "common/MaintenanceMode.h"
#include "common/TextRules.h"
#include "common/ui/TEnterAsTab.h"
#include "model/TCompanyRec.h"
#include "model/ui/ScreenLook.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Help topic handed to the base window as the last of its settings.
constexpr int NJHelpTopic = 55;

// Called in the constructor's initializer list. The base class is constructed first, so m_files
// already holds these paths when m_batch is loaded from it.
TEFW2Files NJFiles() {
    return NJEFW2BatchFiles(Settings().ProgramFolder, Settings().DataFolder);
}

} // namespace

TFrmNJEFW2::TFrmNJEFW2(TFrmDataModule& dm, const TSubmitter& submitter, QWidget* parent)
    : TEFW2BatchWindow(
          dm, NJFiles(),
          {QStringLiteral("ChkNJSubmitter"), QStringLiteral("ChkNJFinal"),
           QStringLiteral("Total  number of NJ employee records created for all Clients:"),
           QStringLiteral("NJ Clients Processed:"),
           QStringLiteral("Will this be the last NJ State Client to be Processed?"),
           QStringLiteral("This will clear the Master NJ State EFW2 Text File and reset the~total "
                          "number of employee records created for all Clients to zero.~~Are you "
                          "sure?~"),
           false, NJHelpTopic},
          parent),
      m_submitter(submitter), m_batch(LoadNJEFW2Batch(m_files)) {
    setObjectName(QStringLiteral("TFrmNJEFW2"));
    setWindowTitle(QStringLiteral("New Jersey State EFW2 — File Creation Version 2025.00"));

    // Starts from the stored batch setting and can be changed only while MaintenanceMode() returns
    // true.
    Indicator = new QCheckBox(
        QStringLiteral("Check here, if the file to be created will be a test file."), this);
    Indicator->setObjectName(QStringLiteral("Indicator"));
    Indicator->setChecked(m_batch.Settings.TestFile);
    Indicator->setEnabled(MaintenanceMode());
    // Creates one plan row, a checkbox and a 14-character number field, and writes them back
    // through the reference parameters into the public members. The number starts disabled and is
    // enabled only while its box is checked. Each toggle repaints both fields, and the installed
    // filter repaints them when focus leaves.
    const auto plan = [this](QCheckBox*& box, QLineEdit*& number, const char* boxName,
                             const char* numberName, const QString& caption) {
        box = new QCheckBox(caption, this);
        box->setObjectName(QLatin1String(boxName));
        number = new QLineEdit(this);
        number->setObjectName(QLatin1String(numberName));
        number->setMaxLength(14);
        FitChars(number, 14);
        number->setEnabled(false);
        number->installEventFilter(this);
        connect(box, &QCheckBox::toggled, this, [this, number](bool on) {
            number->setEnabled(on);
            MarkPlans();
        });
    };
    plan(DisbPlanType, DisbPlanNum, "DisbPlanType", "DisbPlanNum",
         QStringLiteral("Check here, if the employees of this Client are covered by an approved "
                        "private Disability Plan and enter the plan ID number:"));
    plan(FLIPlanType, FLIPlanNum, "FLIPlanType", "FLIPlanNum",
         QStringLiteral("Check here, if the employees of this Client are covered by an approved "
                        "private Family Leave Insurance Plan and enter the plan ID number:"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Indicator);
    auto* plans = new QGridLayout;
    plans->addWidget(DisbPlanType, 0, 0);
    plans->addWidget(DisbPlanNum, 0, 1);
    plans->addWidget(FLIPlanType, 1, 0);
    plans->addWidget(FLIPlanNum, 1, 1);
    plans->setColumnStretch(0, 1);
    layout->addLayout(plans);
    BuildBatch(layout);

    new TEnterAsTab(this);
    // Both numbers are still disabled here, so neither is painted as missing.
    MarkPlans();
    ScaleScreen(this, Settings().ScalingPct);
}

// A number is marked only when its box is checked (the field is enabled) and it is blank;
// unchecking a box clears its mark.
void TFrmNJEFW2::MarkPlans() {
    for (QLineEdit* number : {DisbPlanNum, FLIPlanNum})
        PaintStatus(number, number->isEnabled() && IsBlank(number->text()));
}

bool TFrmNJEFW2::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        MarkPlans();
    return TEFW2BatchWindow::eventFilter(watched, event);
}

// On a plan problem, focus moves to the disability or family-leave number, as the problem says,
// and the method throws before the test flag or any file is written.
TEFW2Written TFrmNJEFW2::ProcessClient() {
    TNJRun run;
    run.DisbPlan = DisbPlanType->isChecked();
    run.DisbPlanNum = DisbPlanNum->text();
    run.FLIPlan = FLIPlanType->isChecked();
    run.FLIPlanNum = FLIPlanNum->text();
    if (const std::optional<TNJPlanProblem> p = CheckNJPlans(run)) {
        (p->DisabilityPlan ? DisbPlanNum : FLIPlanNum)->setFocus();
        throw EFieldException(p->Message);
    }
    m_batch.Settings.TestFile = Indicator->isChecked();
    return m_batch.Process(NJEFW2ClientPath(Settings().DataFolder, Settings().ClientFileName),
                           m_submitter, m_dm.Company, CollectEFW2Employees(m_dm, true), run);
}

void TFrmNJEFW2::SaveBatch() {
    m_batch.Settings.TestFile = Indicator->isChecked();
    SaveNJEFW2Batch(m_files, m_batch);
}

// The submitter record is read before the window exists; exec() runs the window modally, and it is
// destroyed on return.
void RunNJEFW2(TFrmDataModule& dm, QWidget* parent) {
    const QString path = Settings().SubmitterFile;
    if (!QFileInfo::exists(path))
        throw EInOutError(QStringLiteral("SSA EFW2 Submitter file not found."));
    const TSubmitter submitter = ReadSubmitterFile(path);
    if (!NJSubmitterComplete(submitter))
        throw EFieldException(QStringLiteral("SSA EFW2 Submitter data is incomplete."));
    TFrmNJEFW2 window(dm, submitter, parent);
    window.exec();
}
