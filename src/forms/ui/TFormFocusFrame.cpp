#include "forms/ui/TFormFocusFrame.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace {

constexpr int Gap = 2;
constexpr int PenWidth = 2;

class TFrameLines final : public QWidget {
public:
    explicit TFrameLines(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("FocusFrame"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, PenWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        const qreal half = PenWidth / 2.0;
        painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }
};

} // namespace

const QColor TFormFocusFrame::FocusColour = QColor(187, 255, 255);

TFormFocusFrame::TFormFocusFrame(QObject* parent) : QObject(parent) {}

void TFormFocusFrame::Watch(QWidget* field) {
    field->installEventFilter(this);
}

bool TFormFocusFrame::eventFilter(QObject* watched, QEvent* event) {
    if (auto* field = qobject_cast<QWidget*>(watched)) {
        if (event->type() == QEvent::FocusIn)
            Enter(field);
        else if (event->type() == QEvent::FocusOut)
            Leave(field);
        else if (field == m_field && m_frame &&
                 (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            m_frame->setGeometry(field->geometry().adjusted(-Gap - PenWidth, -Gap - PenWidth,
                                                            Gap + PenWidth, Gap + PenWidth));
    }
    return QObject::eventFilter(watched, event);
}

void TFormFocusFrame::Enter(QWidget* field) {
    if (m_field && m_field != field)
        Leave(m_field);
    m_field = field;
    m_saved = field->palette();
    QPalette focused = m_saved;
    focused.setColor(QPalette::Base, FocusColour);
    focused.setColor(QPalette::Text, Qt::black);
    field->setPalette(focused);
    if (!field->parentWidget())
        return;
    if (!m_frame || m_frame->parentWidget() != field->parentWidget()) {
        delete m_frame;
        m_frame = new TFrameLines(field->parentWidget());
    }
    m_frame->setGeometry(field->geometry().adjusted(-Gap - PenWidth, -Gap - PenWidth,
                                                    Gap + PenWidth, Gap + PenWidth));
    m_frame->show();
    m_frame->raise();
}

void TFormFocusFrame::Leave(QWidget* field) {
    if (field != m_field)
        return;
    field->setPalette(m_saved);
    if (m_frame)
        m_frame->hide();
    m_field = nullptr;
}
