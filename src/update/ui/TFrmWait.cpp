#include "update/ui/TFrmWait.h"

#include "common/Messages.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QVBoxLayout>

TFrmWait::TFrmWait(const QString& text, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FrmWait"));
    setWindowTitle(AppTitle);
    setWindowModality(Qt::ApplicationModal);
    m_text = new QLabel(text, this);
    m_text->setObjectName(QStringLiteral("LblText"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setMinimumWidth(320);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 22, 28, 22);
    layout->addWidget(m_text);
    show();
    // Painted now: the command that follows keeps the event loop busy.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
