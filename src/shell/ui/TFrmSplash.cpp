#include "shell/ui/TFrmSplash.h"

#include "shell/ui/TAppStyles.h"

#include <QPainter>

TFrmSplash::TFrmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FrmSplash"));
    setFixedSize(540, 270);
}

void TFrmSplash::paintEvent(QPaintEvent*) {
    const TStyleColours& c = ActiveStyleColours();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, 0, height());
    bg.setColorAt(0, c.PanelTop);
    bg.setColorAt(1, c.PanelBottom);
    p.fillRect(rect(), bg);
    p.setPen(QPen(c.PanelHeading, 2));
    p.drawRect(rect().adjusted(1, 1, -1, -1));

    // A ledger mark: three rising bars.
    const QRect mark(36, 70, 64, 64);
    p.setPen(Qt::NoPen);
    p.setBrush(c.PanelHeading);
    for (int i = 0; i < 3; ++i) {
        const int h = 24 + 18 * i;
        p.drawRoundedRect(QRectF(mark.left() + i * 22, mark.bottom() - h, 16, h), 3, 3);
    }

    QFont title = font();
    title.setPointSize(18);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    const QRect text(120, 60, width() - 140, 44);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tallyra Payroll (64-bit)"));
    QFont version = font();
    version.setPointSize(12);
    p.setFont(version);
    p.setPen(c.PanelHeading);
    p.drawText(text.translated(0, 44), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Version 2025.02"));
    QFont small = font();
    small.setPointSize(9);
    p.setFont(small);
    p.setPen(QColor(255, 255, 255, 190));
    p.drawText(QRect(0, height() - 44, width(), 24), Qt::AlignCenter,
               QStringLiteral("Payroll for small employers and their bookkeepers"));
}
