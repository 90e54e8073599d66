#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;
class TAppSettings;
class TDollarEdit;
class TEmployeeEditor;
class TFrmDataModule;
class TRSNavigator;

// "Employee File Maintenance": every field of the current employee and its
// month-, quarter- and year-to-date totals, with the record navigator.
// Moving to another employee, Calculate and closing save the employee first;
// a refused check keeps the screen where it is with nothing stored.
class TFrmEmployee : public QDialog {
    Q_OBJECT
public:
    // The Form W-4 screen, once there is one: runs it modally over the screen
    // and tells whether it was left with Process.
    static inline std::function<bool(QWidget* parent)> RunW4Screen;

    TFrmEmployee(TFrmDataModule& dm, const TAppSettings& settings, QWidget* parent = nullptr);

    void EmployeeToScreen();
    // Copies the screen into the working employee and rebuilds the derived
    // fields; nothing is posted.
    void ScreenToEmployee();
    // Checks the screen and, when it passes, stores the employee with its
    // totals recomputed. False, after the message, when a check refused it.
    bool SaveEmployee(bool navigation);

    void BtnCalculateClick();
    void BtnW4Click();
    void RSNavigatorBeforeAction(TRSNavigator& nav);
    void RSNavigatorAfterAction(TRSNavigator& nav);
    void RSNavigatorBtnListClick(TRSNavigator& nav);
    // The status colours of every field, from the screen as it is now.
    void PaintFields();
    void ScrollToTop();
    void ScrollToBottom();

    TEmployeeEditor* Editor() const { return m_editor; }
    TRSNavigator* Navigator() const { return m_navigator; }
    QScrollArea* ScrollArea() const { return m_scroll; }
    // The to-date control of an accumulator group and slot (Mtd, Qtd, Ytd).
    TDollarEdit* ToDate(int group, int slot) const { return m_toDate[group][slot - 2]; }
    QLabel* ToDateCaption(int group) const { return m_captions[group]; }
    QPushButton* BtnCalculate() const { return m_btnCalculate; }

    static constexpr int PageStep = 576;

public:
    QSize sizeHint() const override;

protected:
    // Closing (the window's close button or Escape) saves first and writes
    // the department and position lists; a refused check keeps it open.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildTotals();
    void ApplyUserCaptions();
    bool HandleKey(QKeyEvent* key);
    int Scaled(int pixels) const;

    TFrmDataModule& m_dm;
    const TAppSettings& m_settings;
    TEmployeeEditor* m_editor;
    TRSNavigator* m_navigator;
    QScrollArea* m_scroll;
    QPushButton* m_btnCalculate;
    QPushButton* m_btnClose;
    std::array<std::array<TDollarEdit*, 3>, 75> m_toDate{};
    std::array<QLabel*, 75> m_captions{};
};
