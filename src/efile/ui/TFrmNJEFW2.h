#pragma once

#include "efile/EFW2NewJersey.h"
#include "efile/ui/TEFW2BatchWindow.h"

class QCheckBox;
class QLineEdit;
class TFrmDataModule;

// "New Jersey State EFW2 — File Creation Version 2025.00": the open client's
// New Jersey EFW2 file, with the private-plan entries of this run, from the
// stored submitter record, in New Jersey's own batch of clients.
class TFrmNJEFW2 : public TEFW2BatchWindow {
    Q_OBJECT
public:
    // `submitter` is the stored submitter record, checked by RunNJEFW2.
    TFrmNJEFW2(TFrmDataModule& dm, const TSubmitter& submitter, QWidget* parent = nullptr);

    QCheckBox* Indicator = nullptr;
    QCheckBox *DisbPlanType = nullptr, *FLIPlanType = nullptr;
    QLineEdit *DisbPlanNum = nullptr, *FLIPlanNum = nullptr;

    const TNJEFW2Batch& NJBatch() const { return m_batch; }

protected:
    TEFW2BatchLists& Batch() override { return m_batch; }
    TEFW2Written ProcessClient() override;
    void SaveBatch() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MarkPlans();

    TSubmitter m_submitter;
    TNJEFW2Batch m_batch;
};

// The NJ-W-3 window's "NJ-EFW2" button: refuses with EInOutError
// when the submitter file is missing and EFieldException when its data is
// incomplete, else opens the window modally.
void RunNJEFW2(TFrmDataModule& dm, QWidget* parent);
