#pragma once

#include "processing/CheckGenerator.h"

#include <QDialog>

#include <functional>
#include <map>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TFilterEdit;
class TFrmDataModule;

// "Payroll Check Generator Setup": generated checks on or off, the bank data
// and the print positions. Process checks and saves the company record; a
// close saves only when generated checks were switched off.
class TFrmPayCheckGen : public QDialog {
    Q_OBJECT
public:
    // Prints the sample check from the stored company record; until a
    // printer is supplied, Test says it cannot print yet.
    static inline std::function<void(QWidget* parent)> PrintTestCheck;

    explicit TFrmPayCheckGen(TFrmDataModule& dm, QWidget* parent = nullptr);

    void CheckGenToScreen();
    TCheckGenEntry ScreenToCheckGen() const;

    void ApplyEnabling();
    void ApplyMarking();
    void BtnProcessClick();
    void BtnTestClick();

    QCheckBox* GenerateChk() const { return m_generate; }
    TFilterEdit* Field(TCheckGenField field) const;
    QCheckBox* PrintStub() const { return m_printStub; }
    QRadioButton* ChkNumPosButton(int pos) const;
    QRadioButton* PositionButton(int position) const;
    QPushButton* BtnProcess() const { return m_btnProcess; }
    QPushButton* BtnTest() const { return m_btnTest; }
    QPushButton* BtnClose() const { return m_btnClose; }

protected:
    void reject() override;

private:
    void Changed();
    void PaintCaption(QRadioButton* button, bool marked);

    TFrmDataModule& m_dm;
    QCheckBox* m_generate;
    std::map<TCheckGenField, TFilterEdit*> m_fields;
    QCheckBox* m_printStub;
    QButtonGroup* m_numberPos;
    QButtonGroup* m_position;
    QPushButton* m_btnProcess;
    QPushButton* m_btnTest;
    QPushButton* m_btnClose;
    bool m_loading = false;
};

// The Check Generator command of the main window.
void RunCheckGenerator(TFrmDataModule& dm, QWidget* parent);
