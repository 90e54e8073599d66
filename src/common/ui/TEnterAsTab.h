#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Bound to a form, makes Enter move the focus to the next control in tab
// order and, when asked, Escape close the form. Buttons keep Enter for
// pressing themselves, and multi-line editors for their line breaks.
class TEnterAsTab : public QObject {
    Q_OBJECT

public:
    explicit TEnterAsTab(QWidget* form);

    bool EnterAsTabKey() const { return m_enterAsTabKey; }
    void setEnterAsTabKey(bool on) { m_enterAsTabKey = on; }
    bool EscapeAsClose() const { return m_escapeAsClose; }
    void setEscapeAsClose(bool on) { m_escapeAsClose = on; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_form;
    bool m_enterAsTabKey = true;
    bool m_escapeAsClose = false;
};
