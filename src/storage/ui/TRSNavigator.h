#pragma once

#include <QWidget>

#include <array>
#include <functional>

class QToolButton;
class TRecordSet;

// The row of record buttons every record screen moves with: first, next,
// prior, last, list, new, delete, bound to one record set. The screen
// validates and saves in OnBeforeAction (and may Cancel), refreshes in
// OnAfterAction, and shows its list in OnBtnListClick.
class TRSNavigator : public QWidget {
    Q_OBJECT
public:
    enum TNavigateBtn { nbFirst, nbNext, nbPrior, nbLast, nbList, nbNew, nbDelete };
    static constexpr int ButtonCount = 7;
    static constexpr int ButtonSize = 22;

    explicit TRSNavigator(QWidget* parent = nullptr);

    TRecordSet* RecordSet() const { return m_recordSet; }
    void setRecordSet(TRecordSet* rs);
    void setVisibleButtons(std::initializer_list<TNavigateBtn> buttons);
    bool AutoPerform() const { return m_autoPerform; }
    void setAutoPerform(bool on);
    void setHint(TNavigateBtn button, const QString& hint);

    // The action in progress, as a TNavigateBtn value.
    int Action() const { return m_action; }
    // Vetoes the action from OnBeforeAction.
    void Cancel() { m_cancel = true; }
    void InitNavigator();
    // Alt+F, N, P, L, I, E, D for the visible, enabled buttons; true when used.
    bool KeyDownHandler(int key, Qt::KeyboardModifiers modifiers);

    QToolButton* button(TNavigateBtn b) const { return m_buttons[b]; }
    // Runs a button's action as a click would. Whatever the action or the
    // screen's events throw is shown through the program's handler.
    void Perform(TNavigateBtn b);

    std::function<void(TRSNavigator&)> OnBeforeAction, OnAfterAction, OnBtnListClick;

private:
    void Relayout();
    void PerformAction(TNavigateBtn b);

    TRecordSet* m_recordSet = nullptr;
    std::array<QToolButton*, ButtonCount> m_buttons{};
    std::array<bool, ButtonCount> m_visible{};
    bool m_autoPerform = true;
    bool m_cancel = false;
    int m_action = -1;
};
