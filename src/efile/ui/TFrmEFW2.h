#pragma once

#include "efile/EFW2Process.h"
#include "efile/ui/TEFW2BatchWindow.h"

#include <map>

class QCheckBox;
class QWidget;
class TFormFocusFrame;
class TFrmDataModule;

// "Social Security Administration EFW2 — Submitter Information and File
// Creation Version 2025.00": the submitter's data, kept for every client in
// the submitter file, and the open client's EFW2 file, alone or as one
// client of a batch.
class TFrmEFW2 : public TEFW2BatchWindow {
    Q_OBJECT
public:
    explicit TFrmEFW2(TFrmDataModule& dm, QWidget* parent = nullptr);

    // The submitter fields by control name (`EIN`, `UserID`, ...).
    QWidget* Field(const QString& name) const;
    QCheckBox* ResubInd = nullptr;
    // Beyond the SSA minimum: an RS record per state line of each employee.
    QCheckBox* ChkStateRecords = nullptr;

    // The copy routines between the submitter record and the screen.
    void SubmitterToScreen(const TSubmitter& s);
    void ScreenToSubmitter(TSubmitter& s) const;

    const TEFW2Batch& FederalBatch() const { return m_batch; }
    void BtnViewCountryCodesClick();

protected:
    TEFW2BatchLists& Batch() override { return m_batch; }
    TEFW2Written ProcessClient() override;
    void SaveBatch() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Paints the required fields that are missing or invalid.
    void MarkRequired();

    TEFW2Batch m_batch;
    std::map<QString, QWidget*> m_fields;
    TFormFocusFrame* m_focus = nullptr;
};
