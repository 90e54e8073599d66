#include "storage/ui/TRSNavigator.h"

#include "common/ui/TApplication.h"
#include "storage/TRecordSet.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace {

struct ButtonLook {
    const char* hint;
    QStyle::StandardPixmap icon;
    Qt::Key key;
};

const ButtonLook Looks[TRSNavigator::ButtonCount] = {
    {"First Record", QStyle::SP_MediaSkipBackward, Qt::Key_F},
    {"Next Record", QStyle::SP_MediaSeekForward, Qt::Key_N},
    {"Prior Record", QStyle::SP_MediaSeekBackward, Qt::Key_P},
    {"Last Record", QStyle::SP_MediaSkipForward, Qt::Key_L},
    {"List Records", QStyle::SP_FileDialogListView, Qt::Key_I},
    {"New Record", QStyle::SP_FileIcon, Qt::Key_E},
    {"Delete Record", QStyle::SP_TrashIcon, Qt::Key_D},
};

} // namespace

TRSNavigator::TRSNavigator(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int b = 0; b < ButtonCount; ++b) {
        auto* button = new QToolButton(this);
        button->setFixedSize(ButtonSize, ButtonSize);
        button->setIcon(style()->standardIcon(Looks[b].icon));
        button->setToolTip(QString::fromLatin1(Looks[b].hint));
        button->setAutoRaise(false);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, b] { Perform(TNavigateBtn(b)); });
        layout->addWidget(button);
        m_buttons[b] = button;
        m_visible[b] = true;
    }
    Relayout();
    InitNavigator();
}

void TRSNavigator::setRecordSet(TRecordSet* rs) {
    m_recordSet = rs;
    InitNavigator();
}

void TRSNavigator::setVisibleButtons(std::initializer_list<TNavigateBtn> buttons) {
    m_visible.fill(false);
    for (TNavigateBtn b : buttons)
        m_visible[b] = true;
    Relayout();
    InitNavigator();
}

void TRSNavigator::setAutoPerform(bool on) {
    m_autoPerform = on;
    InitNavigator();
}

void TRSNavigator::setHint(TNavigateBtn button, const QString& hint) {
    m_buttons[button]->setToolTip(hint);
}

void TRSNavigator::Relayout() {
    int shown = 0;
    for (int b = 0; b < ButtonCount; ++b) {
        m_buttons[b]->setVisible(m_visible[b]);
        shown += m_visible[b] ? 1 : 0;
    }
    setFixedSize(ButtonSize * shown, ButtonSize);
}

void TRSNavigator::InitNavigator() {
    const TRecordSet* rs = m_recordSet;
    if (!rs || !rs->Active() || !m_autoPerform) {
        for (QToolButton* b : m_buttons)
            b->setEnabled(false);
        return;
    }
    const bool list = rs->RecordCount() > 1;
    const bool writable = !rs->BrowseOnly();
    m_buttons[nbFirst]->setEnabled(!rs->Bof());
    m_buttons[nbPrior]->setEnabled(!rs->Bof());
    m_buttons[nbNext]->setEnabled(!rs->Eof());
    m_buttons[nbLast]->setEnabled(!rs->Eof());
    m_buttons[nbList]->setEnabled(list);
    m_buttons[nbNew]->setEnabled(rs->RecordCount() < rs->MaxRec() && writable);
    m_buttons[nbDelete]->setEnabled(list && writable);
}

void TRSNavigator::Perform(TNavigateBtn b) {
    if (!m_recordSet || !m_recordSet->Active() || !m_autoPerform)
        return;
    // A failed write of a new record or a deletion, or a refusal of the
    // screen's own events, is shown; the record stays where it was.
    if (!HandleExceptions([this, b] { PerformAction(b); }))
        InitNavigator();
}

void TRSNavigator::PerformAction(TNavigateBtn b) {
    m_action = b;
    m_cancel = false;
    if (OnBeforeAction)
        OnBeforeAction(*this);
    if (m_cancel) {
        m_cancel = false;
        return;
    }
    switch (b) {
    case nbFirst:
        m_recordSet->FirstRec();
        break;
    case nbNext:
        m_recordSet->NextRec();
        break;
    case nbPrior:
        m_recordSet->PriorRec();
        break;
    case nbLast:
        m_recordSet->LastRec();
        break;
    case nbList:
        if (OnBtnListClick)
            OnBtnListClick(*this);
        break;
    case nbNew:
        m_recordSet->NewRec();
        break;
    case nbDelete:
        m_recordSet->DeleteRec();
        break;
    }
    if (OnAfterAction)
        OnAfterAction(*this);
    InitNavigator();
}

bool TRSNavigator::KeyDownHandler(int key, Qt::KeyboardModifiers modifiers) {
    if ((modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier |
                      Qt::MetaModifier)) != Qt::AltModifier)
        return false;
    for (int b = 0; b < ButtonCount; ++b) {
        if (Looks[b].key == key && m_visible[b] && m_buttons[b]->isEnabled()) {
            Perform(TNavigateBtn(b));
            return true;
        }
    }
    return false;
}
