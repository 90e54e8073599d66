#pragma once

#include <QDialog>

class TFrmDataModule;

// A tax-form window whose entries live in the company record. Leaving it in
// any way (Close, Escape, the title bar) stores them once and posts the
// company record: closing never refuses, and a failed post is shown through
// the program's handler.
class TFormWindow : public QDialog {
    Q_OBJECT
public:
    TFormWindow(TFrmDataModule& dm, QWidget* parent);

protected:
    // Puts what the controls hold, line arithmetic done, into the working
    // company record.
    virtual void StoreForm() = 0;
    // Stores the form and posts the company record, the first time only.
    void Store();
    bool Stored() const { return m_stored; }
    void done(int result) override;

    TFrmDataModule& m_dm;

private:
    bool m_stored = false;
};
