#include "support/ScriptedInterface.h"

MsgResult ScriptedInterface::showMessage(const QString& text, const QString& caption,
                                         MsgStyle style) {
    shown.push_back({text, caption, style});
    if (style.buttons == MsgButtons::Ok)
        return MsgResult::Ok;
    if (answers.empty())
        return style.defaultButton;
    MsgResult r = answers.front();
    answers.pop_front();
    return r;
}

std::optional<QString> ScriptedInterface::askPassword(const QString&, const QString& caption) {
    passwordCaptions << caption;
    if (passwords.empty())
        return std::nullopt;
    const bool cancelled = !passwords.front().has_value();
    const QString typed = passwords.front().value_or(QString());
    passwords.pop_front();
    if (cancelled)
        return std::nullopt;
    return typed;
}

void ScriptedInterface::setBusy(bool busy) { busyDepth += busy ? 1 : -1; }

QStringList ScriptedInterface::texts() const {
    QStringList out;
    for (const auto& s : shown) {
        QString t = s.text;
        out << t.replace(QLatin1Char('\r'), QLatin1Char('~'));
    }
    return out;
}
