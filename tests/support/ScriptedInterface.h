#pragma once

#include "common/Messages.h"

#include <QStringList>

#include <deque>

// A user interface for tests: records every message and answers questions and
// password prompts from queues the test fills; an empty queue gives the
// default button or a cancelled prompt.
class ScriptedInterface final : public IUserInterface {
public:
    struct Shown {
        QString text;
        QString caption;
        MsgStyle style;
    };

    ScriptedInterface() { SetUserInterface(this); }
    ~ScriptedInterface() override { SetUserInterface(nullptr); }

    MsgResult showMessage(const QString& text, const QString& caption, MsgStyle style) override;
    std::optional<QString> askPassword(const QString& prompt, const QString& caption) override;
    void setBusy(bool busy) override;

    std::deque<MsgResult> answers;
    std::deque<std::optional<QString>> passwords;
    std::vector<Shown> shown;
    QStringList passwordCaptions;
    int busyDepth = 0;

    // The texts shown so far, with line breaks as "~" again for easy comparison.
    QStringList texts() const;
};
