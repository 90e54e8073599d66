#pragma once

#include <QObject>
#include <QPalette>
#include <QPointer>

class QWidget;

// The look of the field that has the focus in the tax-form windows: painted
// RGB(187,255,255) and framed by a black rectangle 2 pixels wide, drawn 2
// pixels outside the field. The frame is a child of the field's parent that
// lets the mouse through.
class TFormFocusFrame : public QObject {
public:
    explicit TFormFocusFrame(QObject* parent = nullptr);

    void Watch(QWidget* field);
    // The field the frame is drawn around, if any.
    QWidget* Framed() const { return m_field; }
    // The frame itself, for the screen tests.
    QWidget* Frame() const { return m_frame; }

    static const QColor FocusColour;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Enter(QWidget* field);
    void Leave(QWidget* field);

    QPointer<QWidget> m_frame;
    QPointer<QWidget> m_field;
    QPalette m_saved;
};
