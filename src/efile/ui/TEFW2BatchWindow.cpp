/*
 * Runs the batch half of both EFW2 windows. BuildBatch lays out the exclusion boxes, the record
 * total, the processed-client list and the buttons below a derived window's own controls, then
 * enables them from the loaded batch. Derived classes supply Batch, ProcessClient and SaveBatch:
 * Process calls ProcessClient, and Reset calls the batch's Reset with the window's files. Every
 * way of closing passes through done, which saves the batch. Whether the Process button is enabled
 * is how the window tracks whether this client may still be processed in this session, and the two
 * boxes follow that button.
 */
#include "efile/ui/TEFW2BatchWindow.h"

#include "common/Exceptions.h"
#include "common/Messages.h"
#include "model/TCompanyRec.h"
#include "model/ui/ScreenLook.h"
#include "storage/TFrmDataModule.h"
#include "storage/W2ReviewState.h"
#include "update/ui/WebPages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// At most this many of the self-check's problems are listed in the
// message; the rest are counted.
constexpr int ProblemsShown = 8;

// Lists the first ProblemsShown problems and counts the rest. For example, 11 problems give 8
// lines, then "... and 3 more.". The subtraction runs only when the size exceeds ProblemsShown, so
// it cannot wrap below zero. Lines are joined with '~', the separator the window's other messages
// use too.
QString ProblemText(const TEFW2Written& w) {
    QStringList lines;
    for (size_t i = 0; i < w.Problems.size() && i < size_t(ProblemsShown); ++i)
        lines << w.Problems[i].Text();
    if (w.Problems.size() > size_t(ProblemsShown))
        lines << QStringLiteral("... and %1 more.").arg(w.Problems.size() - ProblemsShown);
    return QStringLiteral("The file %1 was written but does not pass the SSA's rules for "
                          "EFW2 files; it was kept for review:~")
               .arg(w.Path) +
           lines.join(QLatin1Char('~'));
}

} // namespace

// Only stores its arguments; the derived window builds its own controls first and then calls
// BuildBatch.
TEFW2BatchWindow::TEFW2BatchWindow(TFrmDataModule& dm, const TEFW2Files& files, TBatchTexts texts,
                                   QWidget* parent)
    : QDialog(parent), m_dm(dm), m_files(files), m_texts(std::move(texts)) {}

void TEFW2BatchWindow::BuildBatch(QVBoxLayout* layout) {
    auto* exclude = new QGroupBox(QStringLiteral("Exclude the following records:"), this);
    auto* boxes = new QHBoxLayout(exclude);
    ChkSubmitter = new QCheckBox(QStringLiteral("Submitter"), exclude);
    ChkSubmitter->setObjectName(m_texts.SubmitterName);
    ChkFinal = new QCheckBox(QStringLiteral("Final"), exclude);
    ChkFinal->setObjectName(m_texts.FinalName);
    boxes->addWidget(ChkSubmitter);
    boxes->addWidget(ChkFinal);
    boxes->addStretch();

    TotalRecords = new QLineEdit(this);
    TotalRecords->setObjectName(QStringLiteral("TotalRecords"));
    TotalRecords->setReadOnly(true);
    TotalRecords->setFocusPolicy(Qt::NoFocus);
    TotalRecords->setAlignment(Qt::AlignRight);
    FitChars(TotalRecords, 8);
    MemoClientsProcessed = new QPlainTextEdit(this);
    MemoClientsProcessed->setObjectName(QStringLiteral("MemoClientsProcessed"));
    MemoClientsProcessed->setReadOnly(true);
    MemoClientsProcessed->setFocusPolicy(Qt::NoFocus);
    MemoClientsProcessed->setMaximumHeight(64);

    auto* batch = new QGridLayout;
    batch->addWidget(exclude, 0, 0, 2, 1);
    batch->addWidget(new QLabel(m_texts.TotalLabel, this), 0, 1);
    batch->addWidget(TotalRecords, 0, 2);
    batch->addWidget(new QLabel(m_texts.ProcessedLabel, this), 1, 1, 1, 2);
    batch->addWidget(MemoClientsProcessed, 2, 1, 1, 2);
    batch->setColumnStretch(0, 1);
    layout->addLayout(batch);

    const auto button = [this](const QString& caption, const QString& name, const QString& tip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        b->setAutoDefault(false);
        return b;
    };
    BtnProcess = button(QStringLiteral("&Process"), QStringLiteral("BtnProcess"),
                        QStringLiteral("Process the Form and create EFW2 file"));
    BtnReset = button(QStringLiteral("&Reset"), QStringLiteral("BtnReset"),
                      QStringLiteral("Reset the EFW2 file creation process"));
    BtnHelp = button(QStringLiteral("&Help"), QStringLiteral("BtnHelp"),
                     QStringLiteral("Obtain help on completing this Form"));
    BtnClose = button(QStringLiteral("&Close"), QStringLiteral("BtnClose"),
                      QStringLiteral("Closes the Form without processing, but your data will be "
                                     "saved"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {BtnProcess, BtnReset, BtnHelp, BtnClose})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    CurClientPanel = new QLabel(this);
    CurClientPanel->setObjectName(QStringLiteral("CurClientPanel"));
    CurClientPanel->setFrameShape(QFrame::StyledPanel);
    CurClientPanel->setText(QStringLiteral(" Current Client:  ") +
                            m_dm.Company.get(Co::Name).trimmed());
    layout->addWidget(CurClientPanel);

    connect(BtnProcess, &QPushButton::clicked, this, &TEFW2BatchWindow::BtnProcessClick);
    connect(BtnReset, &QPushButton::clicked, this, &TEFW2BatchWindow::BtnResetClick);
    connect(BtnHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(m_texts.HelpTopic); });
    connect(BtnClose, &QPushButton::clicked, this, &TEFW2BatchWindow::BtnCloseClick);
    connect(ChkSubmitter, &QCheckBox::clicked, this, &TEFW2BatchWindow::SubmitterClicked);
    connect(ChkFinal, &QCheckBox::clicked, this, &TEFW2BatchWindow::FinalClicked);

    // The opening state: Process needs the general conditions and that this company's name is not
    // yet in the processed list. Reset needs at least one record, and the boxes follow Process.
    ShowBatch();
    BtnProcess->setEnabled(ProcessAllowed() && !Batch().Processed(m_dm.Company.get(Co::Name)));
    BtnReset->setEnabled(Batch().State().TotalRecords > 0);
    EnableBoxes();
    const TEFW2BatchLists& b = Batch();
    // Runs after EnableBoxes and overrides it once clients have been processed. With an empty
    // master list, both boxes are locked. With a master list and both boxes checked, only
    // Submitter is locked.
    if (!b.ClientsProcessed.isEmpty()) {
        if (b.Master.isEmpty()) {
            ChkSubmitter->setEnabled(false);
            ChkFinal->setEnabled(false);
        } else if (ChkSubmitter->isChecked() && ChkFinal->isChecked()) {
            ChkSubmitter->setEnabled(false);
        }
    }
}

// All three must hold: payroll posted, a W-2 review state of 2, and no confirmed last client. This
// is evaluated only on opening and after Reset, so confirming the last client in FinalClicked
// leaves the Process button as it was.
bool TEFW2BatchWindow::ProcessAllowed() {
    return m_dm.Company.get(Co::PayrollPosted) && W2ReviewState() == 2 &&
           !Batch().State().LastClient;
}

void TEFW2BatchWindow::ShowBatch() {
    const TEFW2BatchState& s = Batch().State();
    // Signals are blocked while the boxes are set from the stored state, so nothing connected to
    // them reacts to the load.
    const QSignalBlocker blockSubmitter(ChkSubmitter), blockFinal(ChkFinal);
    ChkSubmitter->setChecked(s.ExcludeSubmitter);
    ChkFinal->setChecked(s.ExcludeFinal);
    TotalRecords->setText(QString::number(s.TotalRecords));
    MemoClientsProcessed->setPlainText(Batch().ClientsProcessed.join(QLatin1Char('\n')));
}

// The boxes can only be changed while this client can still be processed.
void TEFW2BatchWindow::EnableBoxes() {
    ChkSubmitter->setEnabled(BtnProcess->isEnabled());
    ChkFinal->setEnabled(BtnProcess->isEnabled());
}

void TEFW2BatchWindow::SubmitterClicked(bool checked) {
    TEFW2BatchLists& b = Batch();
    // Refused only for the window that sets KeepSubmitterRecord, and only once the master list
    // holds records. The box is checked again without a signal, and ExcludeSubmitter is left as it
    // was.
    if (!checked && m_texts.KeepSubmitterRecord && !b.Master.isEmpty()) {
        ShowMessageBox(QStringLiteral("You have already created a Submitter record."), QString(),
                       MsgStyle::information());
        const QSignalBlocker block(ChkSubmitter);
        ChkSubmitter->setChecked(true);
        return;
    }
    b.State().ExcludeSubmitter = checked;
}

void TEFW2BatchWindow::FinalClicked(bool checked) {
    TEFW2BatchState& s = Batch().State();
    s.ExcludeFinal = checked;
    if (checked) {
        // Checking "Final" again takes back the last-client answer, so the
        // operator is never kept from closing the window.
        s.LastClient = false;
        return;
    }
    // With an empty master list, unchecking just clears ExcludeFinal and asks nothing.
    if (Batch().Master.isEmpty())
        return;
    // Yes confirms this client as the last, with the final record included. No restores the
    // checked box and its state and clears any earlier confirmation.
    if (ShowMessageBox(m_texts.LastClientQuestion, QString(), MsgStyle::yesNo()) ==
        MsgResult::Yes) {
        s.LastClient = true;
        return;
    }
    const QSignalBlocker block(ChkFinal);
    ChkFinal->setChecked(true);
    s.ExcludeFinal = true;
    s.LastClient = false;
}

void TEFW2BatchWindow::BtnProcessClick() {
    std::optional<TEFW2Written> written;
    // When Guarded reports a failure, nothing below runs, so the counts, lists and buttons stay as
    // they were.
    if (!Guarded([&] { written = ProcessClient(); }))
        return;
    ShowMessageBox(QStringLiteral("Process Completed.  Total employee records processed for %1 = "
                                  "%2")
                       .arg(m_dm.Company.get(Co::Name).trimmed())
                       .arg(written->RWCount),
                   QString(), MsgStyle::information());
    if (!written->Problems.empty())
        ShowMessageBox(ProblemText(*written), QString(), MsgStyle::warning());
    // Process is disabled afterwards so a client runs once per session. EnableBoxes then locks
    // both boxes for the same reason.
    ShowBatch();
    BtnReset->setEnabled(Batch().State().TotalRecords >= 1);
    BtnProcess->setEnabled(false);
    EnableBoxes();
}

void TEFW2BatchWindow::BtnResetClick() {
    if (ShowMessageBox(m_texts.ResetQuestion, QString(), MsgStyle::yesNo()) != MsgResult::Yes)
        return;
    // A failed reset leaves the screen and buttons unchanged. After a reset, Process depends only
    // on the general conditions again, and Reset stays off until the next Process.
    if (!Guarded([this] { Batch().Reset(m_files); }))
        return;
    ShowBatch();
    BtnProcess->setEnabled(ProcessAllowed());
    BtnReset->setEnabled(false);
    EnableBoxes();
}

void TEFW2BatchWindow::BtnCloseClick() {
    // Closing with this button goes through done, like Escape or any other close, so the batch is
    // saved.
    reject();
}

// The dialog closes only if the save succeeds. With Process still enabled and the last client
// confirmed, the exception keeps the window open. A failed SaveBatch keeps it open too.
void TEFW2BatchWindow::done(int result) {
    const bool saved = Guarded([this] {
        if (BtnProcess->isEnabled() && Batch().State().LastClient)
            throw EProcessException(
                QStringLiteral("The Final Client must be Processed before closing the Form."));
        SaveBatch();
    });
    if (saved)
        QDialog::done(result);
}
