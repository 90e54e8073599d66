#include "common/Identifiers.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct CheckCase {
    const char* text;
    bool valid;
};

void ExpectChecks(bool (*check)(const QString&), std::initializer_list<CheckCase> cases) {
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(check(QString::fromUtf8(c.text)), c.valid);
    }
}

} // namespace

TEST(IsValidSSN, RefusesUnissuedAndMalformedNumbers) {
    ExpectChecks(IsValidSSN, {
                                 {"078-05-1121", true},
                                 {"899-99-9999", true},
                                 {"078-05-1121  ", true},
                                 {" 078-05-1121", false},
                                 {"900-12-3456", false},
                                 {"666-12-3456", false},
                                 {"000-12-3456", false},
                                 {"123-00-4567", false},
                                 {"123-45-0000", false},
                                 {"123-45-6789", false},
                                 {"123-45-6789 ", false},
                                 {"123456789", false},
                                 {"078 05 1121", false},
                                 {"078-05-112a", false},
                                 {"078-05-11210", false},
                                 {"", false},
                             });
}

TEST(IsValidEIN, NeedsTheDashAndAnAssignedPrefix) {
    ExpectChecks(IsValidEIN, {
                                 {"12-3456789", true},
                                 {"12-3456789 ", true},
                                 {"07-1234567", false},
                                 {"00-1234567", false},
                                 {"89-1234567", false},
                                 {"123456789", false},
                                 {"123-456789", false},
                                 {"12-345678a", false},
                             });
}

TEST(IsValidPhone, NeedsThreeThreeFourDigits) {
    ExpectChecks(IsValidPhone, {
                                   {"609-555-1234", true},
                                   {"6095551234", false},
                                   {"609-555-123", false},
                                   {"(609)555-1234", false},
                                   {"609.555.1234", false},
                               });
}

TEST(IsValidZip, TakesFiveDigitsOrZipPlusFour) {
    ExpectChecks(IsValidZip, {
                                 {"08540", true},
                                 {"08540-1234", true},
                                 {"0854", false},
                                 {"085401", false},
                                 {"085401234", false},
                                 {"08540-123", false},
                                 {"0854a", false},
                             });
    ExpectChecks(IsValidZip4, {
                                  {"08540-1234", true},
                                  {"08540", false},
                                  {"08540 1234", false},
                              });
}

TEST(IsValidRoutingNumber, ChecksTheWeightedCheckDigit) {
    ExpectChecks(IsValidRoutingNumber, {
                                           {"011000015", true},
                                           {"021000021", true},
                                           {"011000016", false},
                                           {"511000015", false},
                                           {"01100001", false},
                                           {"  0110000", false},
                                           {"", false},
                                       });
}

TEST(IsValidPTIN, NeedsCapitalPAndEightDigits) {
    ExpectChecks(IsValidPTIN, {
                                  {"P12345678", true},
                                  {"p12345678", false},
                                  {"P1234567", false},
                                  {"X12345678", false},
                                  {"P1234567a", false},
                              });
}

TEST(IsValidEmail, AcceptsWellFormedAddresses) {
    ExpectChecks(IsValidEmail, {
                                   {"joe@example.com", true},
                                   {"first.last+tag@mail.example.co", true},
                                   {"o'brien@example.ie", true},
                                   {"`odd`{x}@example.com", true},
                                   {"\"joe smith\"@example.com", true},
                                   {"Joe <joe@example.com>", true},
                                   {"\"Smith, Joe\" <joe@example.com>", true},
                                   {"<joe@example.com>", true},
                                   {"joe@[192.168.0.1]", true},
                                   {"joe@[IPv6:2001:db8::1]", true},
                               });
}

TEST(IsValidEmail, RefusesMalformedAddresses) {
    ExpectChecks(IsValidEmail, {
                                   {"", false},
                                   {"joe", false},
                                   {"joe@example.com>", false},
                                   {"Joe <joe@example.com", false},
                                   {".joe@example.com", false},
                                   {"joe.@example.com", false},
                                   {"jo..e@example.com", false},
                                   {"a@b-.com", false},
                                   {"a@-b.com", false},
                                   {"joe@example", false},
                                   {"joe@example.c", false},
                                   {"joe@example.c0m", false},
                                   {"joe@@example.com", false},
                                   {"joe@exa mple.com", false},
                                   {"joe@[256.1.1.1]", false},
                                   {"joe@[1.2.3]", false},
                                   {"joe@example.com\n", false},
                                   {" joe@example.com", false},
                                   {"j\xC3\xB6"
                                    "e@example.com",
                                    false},
                               });
}

TEST(MaskSSN, ShowsOnlyTheSerialOfAValidSSN) {
    EXPECT_EQ(MaskSSN(QStringLiteral("078-05-1121")), QStringLiteral("***-**-1121"));
    EXPECT_EQ(MaskSSN(QStringLiteral("078-05-1121  ")), QStringLiteral("***-**-1121"));
    EXPECT_EQ(MaskSSN(QStringLiteral("666-05-1121")), QString());
}

TEST(SSNToNumber, ReadsAllDigitsAsOneNumber) {
    EXPECT_EQ(SSNToNumber(QStringLiteral("078-05-1121")), 78051121.0);
    EXPECT_EQ(SSNToNumber(QStringLiteral("987-65-4320")), 987654320.0);
    EXPECT_EQ(SSNToNumber(QString()), 0.0);
    EXPECT_EQ(SSNToNumber(QStringLiteral("---")), 0.0);
}

TEST(NumberToSSN, RestoresLeadingZerosAndChecksTheResult) {
    EXPECT_EQ(NumberToSSN(78051121), QStringLiteral("078-05-1121"));
    EXPECT_EQ(NumberToSSN(5051121), QStringLiteral("005-05-1121"));
    EXPECT_EQ(NumberToSSN(SSNToNumber(QStringLiteral("899-99-9999"))),
              QStringLiteral("899-99-9999"));
    EXPECT_EQ(NumberToSSN(123456), QString());
    EXPECT_EQ(NumberToSSN(123456789), QString());
    EXPECT_EQ(NumberToSSN(9123456789.0), QString());
    EXPECT_EQ(NumberToSSN(-78051121), QString());
    EXPECT_EQ(NumberToSSN(std::nan("")), QString());
}
