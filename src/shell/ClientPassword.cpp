#include "shell/ClientPassword.h"

#include "storage/PasswordHash.h"
#include "storage/TFrmDataModule.h"

namespace {

constexpr int MinimumLength = 5;

} // namespace

bool IsPasswordCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '!' ||
           u == '@' || u == '#' || u == '$';
}

bool HasFilePassword(const TFrmDataModule& dm) {
    return !dm.Company.get(Co::FilePassword).trimmed().isEmpty();
}

QString ChangeFilePassword(TFrmDataModule& dm, const QString& current, const QString& password,
                           const QString& confirm) {
    if (dm.BrowseOnly())
        return QStringLiteral("The client file is open in browse only mode: its password cannot "
                              "be changed.");
    const QString stored = dm.Company.get(Co::FilePassword);
    if (HasFilePassword(dm) && !FilePasswordMatches(stored, current))
        return QStringLiteral("The Current Password is not correct");
    QString newForm;
    if (!password.trimmed().isEmpty()) {
        if (password != confirm)
            return QStringLiteral("The Password and Confirmation fields don't match");
        for (QChar c : password)
            if (!IsPasswordCharacter(c))
                return QStringLiteral("The Password can only hold the characters a to z, A to "
                                      "Z, 0 to 9, !, @, # and $");
        if (password.trimmed().size() < MinimumLength)
            return QStringLiteral("The Password cannot be less than 5 characters");
        if (password.size() > Co::FilePassword.maxLen)
            return QStringLiteral("The Password cannot be more than 15 characters");
        newForm = HashFilePassword(password);
    } else if (!HasFilePassword(dm)) {
        return QString();
    }
    dm.Company.set(Co::FilePassword, newForm);
    try {
        dm.RSCompany.PostRec();
    } catch (...) {
        dm.Company.set(Co::FilePassword, stored);
        throw;
    }
    return QString();
}
