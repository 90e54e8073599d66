#pragma once

#include <QString>

class TFrmDataModule;

// The rules of the client file password, shared by the Set/Change Password
// dialog and the command line.

// The 66 characters a password may hold: a to z, A to Z, 0 to 9, !, @, #, $.
bool IsPasswordCharacter(QChar c);

// Whether the open client file is protected by a password.
bool HasFilePassword(const TFrmDataModule& dm);

// Changes the open client file's password as the dialog's Ok does and posts
// the company record. `current` must be the password the file has now (it is
// not looked at for a file without one). A blank `password` removes the
// protection; otherwise it and `confirm` must match and follow the rules.
// Returns the message to show, or an empty text when it was done; nothing
// changes when a message is returned.
QString ChangeFilePassword(TFrmDataModule& dm, const QString& current, const QString& password,
                           const QString& confirm);
