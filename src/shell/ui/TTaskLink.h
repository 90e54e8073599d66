#pragma once

#include <QLabel>

#include <functional>

// One line of the task panel: plain white text that lights up (yellow, bold,
// underlined, hand cursor) under the mouse and runs its command on a click.
// A gated link works only while its gate reports the command enabled.
class TTaskLink : public QLabel {
    Q_OBJECT
public:
    TTaskLink(int number, const QString& text, QWidget* parent = nullptr);

    int Number() const { return m_number; }
    std::function<bool()> Gate;
    bool Works() const { return !Gate || Gate(); }
    bool Lit() const { return m_lit; }
    // Shows the link as usable or not after the commands' enabling changed.
    void Refresh();

Q_SIGNALS:
    void Clicked(int number);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Light(bool on);

    int m_number;
    bool m_lit = false;
};
