#include "common/StateTable.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(StateTable, HoldsTheFiftyFourCodesInTheirFixedOrder) {
    const QStringList expected =
        QStringLiteral("AK AL AR AZ CA CO CT DC DE FL GA GU HI IA ID IL IN KS KY LA MA MD ME MI "
                       "MN MO MS MT NC ND NE NH NJ NM NV NY OH OK OR PA PR RI SC SD TN TX UT VA "
                       "VI VT WA WI WV WY")
            .split(u' ');
    EXPECT_EQ(StateCodes(), expected);
    for (int i = 0; i < StateCount; ++i)
        EXPECT_EQ(StateCode(i), expected[i]);
    EXPECT_EQ(StateCode(-1), QString());
    EXPECT_EQ(StateCode(StateCount), QString());
}

TEST(StateIndex, IgnoresCaseAndGives54ForUnknownCodes) {
    EXPECT_EQ(StateIndex(QStringLiteral("nj")), 32);
    EXPECT_EQ(StateIndex(QStringLiteral("AK")), 0);
    EXPECT_EQ(StateIndex(QStringLiteral("wy")), 53);
    EXPECT_EQ(StateIndex(QStringLiteral("XX")), 54);
    EXPECT_EQ(StateIndex(QString()), 54);
}

TEST(StateName, NamesEachCode) {
    EXPECT_EQ(StateName(QStringLiteral("pr")), QStringLiteral("Puerto Rico"));
    EXPECT_EQ(StateName(QStringLiteral("DC")), QStringLiteral("District of Columbia"));
    EXPECT_EQ(StateName(QStringLiteral("VI")), QStringLiteral("Virgin Islands"));
    EXPECT_EQ(StateName(QStringLiteral("GU")), QStringLiteral("Guam"));
    EXPECT_EQ(StateName(QStringLiteral("WV")), QStringLiteral("West Virginia"));
    EXPECT_EQ(StateName(QStringLiteral("XX")), QString());
}
