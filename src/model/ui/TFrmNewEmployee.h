#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QPushButton;
class QScrollArea;
class TAppSettings;
class TEmployeeEditor;
class TEmployeeRec;
class TFrmDataModule;

// "Create New Employee", opened from manual entry: the employee's own fields
// without the to-date totals. Ok appends the employee to the file as the last
// record, which is then current; Cancel, after a confirmation, stores
// nothing. Escape does not close it.
class TFrmNewEmployee : public QDialog {
    Q_OBJECT
public:
    // The Form W-4 screen, once there is one, working on this screen's W-4
    // entries (FW4Process and the rest of the record's W-4 fields) while it
    // is open; true when it was left with Process.
    static inline std::function<bool(QWidget* parent, TEmployeeRec& entries)> RunW4Screen;

    TFrmNewEmployee(TFrmDataModule& dm, const TAppSettings& settings, QWidget* parent = nullptr);
    ~TFrmNewEmployee() override;

    void BtnOkClick();
    void BtnCancelClick();
    void BtnW4Click();
    void PaintFields();

    TEmployeeEditor* Editor() const { return m_editor; }

public:
    QSize sizeHint() const override;

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TFrmDataModule& m_dm;
    TEmployeeEditor* m_editor;
    QScrollArea* m_scroll;
    // The employee to be as the W-4 screen sees it: the controls copied in
    // before it opens, and the W-4 steps, cleared on every opening.
    std::unique_ptr<TEmployeeRec> m_w4;
    bool m_confirmedCancel = false;
};
