#include "common/Messages.h"

namespace {

class SilentInterface final : public IUserInterface {
public:
    MsgResult showMessage(const QString&, const QString&, MsgStyle style) override {
        return style.defaultButton;
    }
    std::optional<QString> askPassword(const QString&, const QString&) override {
        return std::nullopt;
    }
};

SilentInterface g_silent;
IUserInterface* g_interface = &g_silent;

} // namespace

IUserInterface& UserInterface() { return *g_interface; }

void SetUserInterface(IUserInterface* ui) { g_interface = ui ? ui : &g_silent; }

QString TildeToLineBreaks(QString text) { return text.replace(QLatin1Char('~'), QLatin1Char('\r')); }

MsgResult ShowMessageBox(const QString& text, const QString& caption, MsgStyle style) {
    return g_interface->showMessage(TildeToLineBreaks(text), caption.isEmpty() ? AppTitle : caption,
                                    style);
}
