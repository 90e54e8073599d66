#include "common/ui/ReclaimFocus.h"

#include "common/Messages.h"

#include <QPointer>
#include <QWidget>

namespace {

int g_pending = 0;

struct PendingScope {
    PendingScope() { ++g_pending; }
    ~PendingScope() { --g_pending; }
};

} // namespace

void ReclaimFocus(QWidget* field, const QString& message) {
    const QPointer<QWidget> guard(field);
    const PendingScope pending;
    ShowMessageBox(message);
    if (guard)
        guard->setFocus(Qt::OtherFocusReason);
}

bool FocusReclaimPending() {
    return g_pending > 0;
}
