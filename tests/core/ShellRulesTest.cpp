#include "shell/ClientFileNames.h"
#include "shell/PreparerCheck.h"
#include "shell/ScreenCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(ShellRulesTest, SaveAsCutsTheFileNameAtItsFirstDot) {
    const struct {
        const char* chosen;
        const char* saved;
    } rows[] = {
        {"/data/Acme", "/data/Acme.P25"},
        {"/data/Acme.2024", "/data/Acme.P25"},
        {"/data/Acme.2024.P25", "/data/Acme.P25"},
        {"/data.v2/Acme.2024", "/data.v2/Acme.P25"},
        {"/data.v2/Acme", "/data.v2/Acme.P25"},
        {"C:\\Pay.Roll\\Acme.old", "C:\\Pay.Roll\\Acme.P25"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(SaveAsFileName(QString::fromLatin1(r.chosen)), QString::fromLatin1(r.saved))
            << r.chosen;
    EXPECT_EQ(CompanyFileName(QStringLiteral("/data.v2/Acme.P25")),
              QStringLiteral("/data.v2/Acme.C25"));
}

TEST(ShellRulesTest, NewFileNamesTakeOnlyTheListedCharacters) {
    for (QChar c : QStringLiteral("Az09 ,'!@#$%&()-_{}"))
        EXPECT_TRUE(IsNewFileNameChar(c)) << c.toLatin1();
    for (QChar c : QStringLiteral("./\\:*?\"<>|;+=~`[]\u00e9"))
        EXPECT_FALSE(IsNewFileNameChar(c)) << int(c.unicode());
}

TEST(ShellRulesTest, OnlyAScreenMissingBothBoundsIsRefused) {
    EXPECT_TRUE(ScreenTooSmall(1024, 768));
    EXPECT_FALSE(ScreenTooSmall(1024, 900));
    EXPECT_FALSE(ScreenTooSmall(1366, 700));
    EXPECT_FALSE(ScreenTooSmall(1280, 800));
    EXPECT_TRUE(ScreenTooSmall(1279, 799));
    EXPECT_EQ(ScreenTooSmallMessage().split(QStringLiteral("\r\n")),
              QStringList({QStringLiteral("Unable to run Tallyra Payroll!"), QString(),
                           QStringLiteral("This program will not run under screen"),
                           QStringLiteral("resolutions of less than 1280 X 800.")}));
}

TPreparer CompletePreparer() {
    TPreparer p;
    p.PrepName = QStringLiteral("Dana R. Whitfield");
    p.FirmName = QStringLiteral("Whitfield Bookkeeping");
    p.Address = QStringLiteral("18 Mill Street");
    p.City = QStringLiteral("Trenton");
    p.State = QStringLiteral("NJ");
    p.ZipCode = QStringLiteral("08618");
    p.Phone = QStringLiteral("609-555-0142");
    p.PTIN = QStringLiteral("P01234567");
    return p;
}

TEST(ShellRulesTest, PreparerChecksStopAtTheFirstProblemInScreenOrder) {
    EXPECT_FALSE(FirstPreparerProblem(CompletePreparer()));
    const struct {
        QString TPreparer::*field;
        const char* value;
        TPreparerField reported;
        const char* message;
    } rows[] = {
        {&TPreparer::PrepName, "  ", TPreparerField::PrepName, "Preparer's name is missing."},
        {&TPreparer::FirmName, "", TPreparerField::FirmName, "Firm's name is missing."},
        {&TPreparer::Address, "", TPreparerField::Address, "Address is missing."},
        {&TPreparer::City, "", TPreparerField::City, "City name is missing."},
        {&TPreparer::State, "", TPreparerField::State, "State name is missing."},
        {&TPreparer::ZipCode, "0861", TPreparerField::ZipCode, "Zip code is missing or invalid."},
        {&TPreparer::Phone, "609-5550142", TPreparerField::Phone, "Telephone number is invalid."},
        {&TPreparer::PTIN, "012345678", TPreparerField::PTIN, "PTIN is invalid"},
    };
    for (const auto& r : rows) {
        TPreparer p = CompletePreparer();
        p.*r.field = QString::fromLatin1(r.value);
        // A later problem never hides an earlier one.
        p.PTIN = r.reported == TPreparerField::PTIN ? p.PTIN : QString();
        const auto problem = FirstPreparerProblem(p);
        ASSERT_TRUE(problem) << r.message;
        EXPECT_EQ(problem->field, r.reported);
        EXPECT_EQ(problem->message, QString::fromLatin1(r.message));
    }
    TPreparer noEin = CompletePreparer();
    noEin.EIN = QStringLiteral("12-34");
    EXPECT_FALSE(FirstPreparerProblem(noEin));
    EXPECT_FALSE(PreparerFieldValid(TPreparerField::EIN, noEin.EIN));
}

} // namespace
