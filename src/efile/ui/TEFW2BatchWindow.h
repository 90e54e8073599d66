#pragma once

#include "efile/EFW2Process.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class TFrmDataModule;

// What the EFW2 window and the New Jersey EFW2 window share: a batch of
// clients run one client file at a time, with the exclusion boxes, the
// total of RW records, the clients processed, the current client and the
// Process, Reset, Help and Close buttons. Process may run once per client
// and batch, after payroll was posted and the W-2 and W-3 windows were both
// closed after review; closing saves the batch, and refuses while the
// confirmed last client has not been processed.
class TEFW2BatchWindow : public QDialog {
    Q_OBJECT
public:
    QCheckBox *ChkSubmitter = nullptr, *ChkFinal = nullptr;
    QLineEdit* TotalRecords = nullptr;
    QPlainTextEdit* MemoClientsProcessed = nullptr;
    QLabel* CurClientPanel = nullptr;
    QPushButton *BtnProcess = nullptr, *BtnReset = nullptr, *BtnHelp = nullptr, *BtnClose = nullptr;

    void BtnProcessClick();
    void BtnResetClick();
    void BtnCloseClick();

protected:
    // The words and rules in which the two windows differ.
    struct TBatchTexts {
        QString SubmitterName, FinalName; // object names of the two boxes
        QString TotalLabel, ProcessedLabel;
        QString LastClientQuestion, ResetQuestion;
        // Unchecking "Submitter" once the master list has records is refused.
        bool KeepSubmitterRecord = false;
        int HelpTopic = 0;
    };

    TEFW2BatchWindow(TFrmDataModule& dm, const TEFW2Files& files, TBatchTexts texts,
                     QWidget* parent);

    virtual TEFW2BatchLists& Batch() = 0;
    // The window's own checks, then Process of the batch for the open
    // client; throws as they do, having counted nothing. A failed field
    // check has focused its field.
    virtual TEFW2Written ProcessClient() = 0;
    // Writes the batch's state file and lists, as closing does.
    virtual void SaveBatch() = 0;

    // Adds the batch controls below what `layout` holds, then shows the
    // batch as loaded and enables the controls as opening does.
    void BuildBatch(QVBoxLayout* layout);
    void done(int result) override;

    TFrmDataModule& m_dm;
    const TEFW2Files m_files;

private:
    bool ProcessAllowed();
    void ShowBatch();
    void EnableBoxes();
    void SubmitterClicked(bool checked);
    void FinalClicked(bool checked);

    const TBatchTexts m_texts;
};
