#include "reports/ui/TFrmReportStatus.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

TFrmReportStatus::TFrmReportStatus(const QString& title, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmReportStatus"));
    setWindowTitle(title);
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    m_text = new QLabel;
    m_text->setObjectName(QStringLiteral("LblStatus"));
    m_text->setMinimumWidth(320);
    m_text->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->addWidget(m_text);
}

void TFrmReportStatus::SetStatus(const QString& text) {
    m_text->setText(text);
    if (!isVisible())
        show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString TFrmReportStatus::Status() const {
    return m_text->text();
}
