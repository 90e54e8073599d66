#pragma once

#include "common/Messages.h"

// Messages and questions of the core as modal message boxes.
class TGuiInterface final : public IUserInterface {
public:
    MsgResult showMessage(const QString& text, const QString& caption, MsgStyle style) override;
    std::optional<QString> askPassword(const QString& prompt, const QString& caption) override;
    void setBusy(bool busy) override;
};
