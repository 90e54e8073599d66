#include "shell/ClientPassword.h"
#include "shell/TAppSettings.h"
#include "storage/PasswordHash.h"
#include "storage/TFrmDataModule.h"
#include "support/ScriptedInterface.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Published PBKDF2-HMAC-SHA-256 test vectors (RFC 7914, section 11).
TEST(PasswordHash, Pbkdf2MatchesThePublishedVectors) {
    EXPECT_EQ(Pbkdf2Sha256("passwd", "salt", 1, 64).toHex(),
              QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"));
    EXPECT_EQ(Pbkdf2Sha256("Password", "NaCl", 80000, 64).toHex(),
              QByteArray("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                         "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"));
}

TEST(PasswordHash, StoredFormIsSaltedAndChecksOnlyTheSamePassword) {
    const QString a = HashFilePassword(QStringLiteral("Payroll25"));
    const QString b = HashFilePassword(QStringLiteral("Payroll25"));
    EXPECT_EQ(a.size(), 15);
    EXPECT_FALSE(a.trimmed().isEmpty());
    EXPECT_NE(a, b);
    for (const QString& stored : {a, b}) {
        EXPECT_TRUE(FilePasswordMatches(stored, QStringLiteral("Payroll25")));
        EXPECT_FALSE(FilePasswordMatches(stored, QStringLiteral("payroll25")));
        EXPECT_FALSE(FilePasswordMatches(stored, QStringLiteral("Payroll2")));
        EXPECT_FALSE(FilePasswordMatches(stored, QString()));
    }
    // The plain text an earlier build stored still opens its file.
    EXPECT_TRUE(FilePasswordMatches(QStringLiteral("Secret"), QStringLiteral("Secret")));
    EXPECT_FALSE(FilePasswordMatches(QStringLiteral("Secret"), QStringLiteral("secret")));
}

class FilePassword : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(programFolder.path());
        settings.InitFolders(programFolder.path());
    }

    QString newClient(const QString& name) {
        const QString p25 = data.file(name + QStringLiteral(".P25"));
        dm.Company.clear();
        dm.Employee.clear();
        EXPECT_TRUE(dm.OpenClientFile(p25));
        dm.Company.set(Co::Name, name);
        dm.CloseClientFile();
        return p25;
    }
    static QString companyFile(const QString& p25) {
        return p25.left(p25.size() - 3) + QStringLiteral("C25");
    }
    // Opens the file, answering the password prompts with `typed`.
    bool open(const QString& p25, std::vector<std::optional<QString>> typed = {}) {
        ui.passwords.assign(typed.begin(), typed.end());
        return dm.OpenClientFile(p25);
    }
    void setPassword(const QString& p25, const QString& password, const QString& current = {}) {
        ASSERT_TRUE(open(p25, {current}));
        EXPECT_EQ(ChangeFilePassword(dm, current, password, password), QString());
        dm.CloseClientFile();
    }

    TempFolder programFolder, data;
    TAppSettings settings;
    ScriptedInterface ui;
    TFrmDataModule dm{settings};
};

TEST_F(FilePassword, SetThenReopenWithRightWrongAndWrongCase) {
    const QString p25 = newClient(QStringLiteral("ACME"));
    setPassword(p25, QStringLiteral("Tax2025$x"));

    const QByteArray c25 = TempFolder::read(companyFile(p25));
    EXPECT_FALSE(c25.contains("Tax2025$x"));
    EXPECT_FALSE(c25.toLower().contains("tax2025$x"));

    EXPECT_TRUE(open(p25, {QStringLiteral("Tax2025$x")}));
    EXPECT_TRUE(HasFilePassword(dm));
    dm.CloseClientFile();
    EXPECT_EQ(ui.texts().count(QStringLiteral("Incorrect Password")), 0);

    EXPECT_FALSE(open(p25, {QStringLiteral("tax2025$x"), QStringLiteral("TAX2025$X"),
                            QStringLiteral("Tax2025")}));
    EXPECT_FALSE(settings.ClientFileOpen);
    EXPECT_EQ(ui.texts().count(QStringLiteral("Incorrect Password")), 3);
    EXPECT_EQ(TempFolder::read(companyFile(p25)), c25);
}

TEST_F(FilePassword, SamePasswordInTwoFilesGivesDifferentBytes) {
    const QString a = newClient(QStringLiteral("Alpha"));
    const QString b = newClient(QStringLiteral("Beta"));
    setPassword(a, QStringLiteral("Same1"));
    setPassword(b, QStringLiteral("Same1"));
    ASSERT_TRUE(open(a, {QStringLiteral("Same1")}));
    const QString first = dm.Company.get(Co::FilePassword);
    dm.CloseClientFile();
    ASSERT_TRUE(open(b, {QStringLiteral("Same1")}));
    EXPECT_NE(dm.Company.get(Co::FilePassword), first);
    dm.CloseClientFile();
}

TEST_F(FilePassword, OkOnAnEmptyFieldRemovesProtectionOnlyWithTheCurrentPassword) {
    const QString p25 = newClient(QStringLiteral("ACME"));
    setPassword(p25, QStringLiteral("Guard1"));
    const QByteArray protectedFile = TempFolder::read(companyFile(p25));

    ASSERT_TRUE(open(p25, {QStringLiteral("Guard1")}));
    for (const QString& current : {QString(), QStringLiteral("guard1")})
        EXPECT_EQ(ChangeFilePassword(dm, current, QString(), QStringLiteral("leftover")),
                  QStringLiteral("The Current Password is not correct"));
    EXPECT_EQ(ChangeFilePassword(dm, QString(), QStringLiteral("Other1"), QStringLiteral("Other1")),
              QStringLiteral("The Current Password is not correct"));
    dm.CloseClientFile();
    EXPECT_EQ(TempFolder::read(companyFile(p25)), protectedFile);

    // With the current password, a blank field removes it even when the
    // confirmation still holds text.
    ASSERT_TRUE(open(p25, {QStringLiteral("Guard1")}));
    EXPECT_EQ(ChangeFilePassword(dm, QStringLiteral("Guard1"), QString(), QStringLiteral("x")),
              QString());
    dm.CloseClientFile();
    ui.passwordCaptions.clear();
    EXPECT_TRUE(open(p25));
    EXPECT_TRUE(ui.passwordCaptions.isEmpty());
    EXPECT_FALSE(HasFilePassword(dm));
}

TEST_F(FilePassword, NewPasswordMustFollowTheRules) {
    const QString p25 = newClient(QStringLiteral("ACME"));
    ASSERT_TRUE(open(p25));
    const QByteArray before = TempFolder::read(companyFile(p25));
    struct Row {
        QString password, confirm, message;
    };
    const Row rows[] = {
        {QStringLiteral("Abcde1"), QStringLiteral("abcde1"),
         QStringLiteral("The Password and Confirmation fields don't match")},
        {QStringLiteral("Ab1$"), QStringLiteral("Ab1$"),
         QStringLiteral("The Password cannot be less than 5 characters")},
        {QStringLiteral("Abc de1"), QStringLiteral("Abc de1"),
         QStringLiteral("The Password can only hold the characters a to z, A to Z, 0 to 9, !, "
                        "@, # and $")},
        {QStringLiteral("Abcdé12"), QStringLiteral("Abcdé12"),
         QStringLiteral("The Password can only hold the characters a to z, A to Z, 0 to 9, !, "
                        "@, # and $")},
        {QStringLiteral("A123456789012345"), QStringLiteral("A123456789012345"),
         QStringLiteral("The Password cannot be more than 15 characters")},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ChangeFilePassword(dm, QString(), r.password, r.confirm), r.message)
            << r.password.toStdString();
    // Nothing was stored; blank on a file without a password is no change.
    EXPECT_EQ(ChangeFilePassword(dm, QString(), QString(), QString()), QString());
    EXPECT_FALSE(HasFilePassword(dm));
    dm.CloseClientFile();
    EXPECT_EQ(TempFolder::read(companyFile(p25)), before);

    // Fifteen allowed characters are accepted.
    setPassword(p25, QStringLiteral("Az09!@#$Az09!@#"));
    EXPECT_TRUE(open(p25, {QStringLiteral("Az09!@#$Az09!@#")}));
    dm.CloseClientFile();
}

} // namespace
