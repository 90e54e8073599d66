#pragma once

#include <QString>

#include <optional>

// Every message and question of the core goes through one IUserInterface.
// The windowed program shows message boxes, the command-line tool writes to
// stderr and answers questions from its --yes switch, and tests script the
// answers and record what was said.

enum class MsgIcon { None, Error, Warning, Information, Question };
enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgResult { Ok, Cancel, Yes, No };

struct MsgStyle {
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::Error;
    // The button pressed when the operator just hits Enter.
    MsgResult defaultButton = MsgResult::Ok;

    static MsgStyle error() { return {MsgButtons::Ok, MsgIcon::Error, MsgResult::Ok}; }
    static MsgStyle warning() { return {MsgButtons::Ok, MsgIcon::Warning, MsgResult::Ok}; }
    static MsgStyle information() { return {MsgButtons::Ok, MsgIcon::Information, MsgResult::Ok}; }
    static MsgStyle plain() { return {MsgButtons::Ok, MsgIcon::None, MsgResult::Ok}; }
    // OK and Cancel, question icon, Cancel as the default button.
    static MsgStyle confirm() { return {MsgButtons::OkCancel, MsgIcon::Question, MsgResult::Cancel}; }
    // Yes and No, warning icon, No as the default button.
    static MsgStyle yesNo() { return {MsgButtons::YesNo, MsgIcon::Warning, MsgResult::No}; }
};

class IUserInterface {
public:
    virtual ~IUserInterface() = default;

    // Shows a message whose line breaks are already carriage returns and
    // returns the button the operator pressed.
    virtual MsgResult showMessage(const QString& text, const QString& caption, MsgStyle style) = 0;

    // Asks for a password; std::nullopt when the operator cancels.
    virtual std::optional<QString> askPassword(const QString& prompt, const QString& caption) = 0;

    // The busy cursor around long operations.
    virtual void setBusy(bool busy) { (void)busy; }
};

// The program's title, the caption of every message unless another is named.
inline const QString AppTitle = QStringLiteral("Tallyra Payroll 2025");

// The interface in use; a silent default answers every question with its
// default button until the program installs its own.
IUserInterface& UserInterface();
void SetUserInterface(IUserInterface* ui);

// Shows the busy cursor for as long as it lives, also when something throws.
class BusyCursor {
public:
    BusyCursor() { UserInterface().setBusy(true); }
    ~BusyCursor() { UserInterface().setBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Turns every "~" into a line break (one carriage return), then shows the
// message through the installed interface. An empty caption means AppTitle.
MsgResult ShowMessageBox(const QString& text, const QString& caption = QString(),
                         MsgStyle style = MsgStyle::error());

// The "~" to carriage-return rule on its own, for texts passed elsewhere.
QString TildeToLineBreaks(QString text);
