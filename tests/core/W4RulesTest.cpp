#include "calc/W4Rules.h"
#include "model/TEmployeeRec.h"

#include <gtest/gtest.h>

namespace {

TW4Entries Complete() {
    TW4Entries w;
    w.FirstName = QStringLiteral("Ana");
    w.LastName = QStringLiteral("Ruiz");
    w.SocSecNum = QStringLiteral("078-05-1121");
    w.Address = QStringLiteral("1 Main St");
    w.City = QStringLiteral("Camden");
    w.State = QStringLiteral("NJ");
    w.ZipCode = QStringLiteral("08101");
    w.Single = true;
    return w;
}

TEST(W4Rules, ChecksInTheFormsOrderAndStopsAtTheFirstFailure) {
    struct Case {
        std::function<void(TW4Entries&)> spoil;
        TW4Field field;
        const char* message;
    };
    const Case cases[] = {
        {[](TW4Entries& w) {
             w.FirstName = QStringLiteral("  ");
             w.City.clear();
         },
         TW4Field::FirstName, "Employee's first name is missing"},
        {[](TW4Entries& w) { w.LastName.clear(); }, TW4Field::LastName,
         "Employee's last name is missing"},
        {[](TW4Entries& w) { w.SocSecNum = QStringLiteral("123-45-6789"); }, TW4Field::SocSecNum,
         "Employee's social security number is invalid"},
        {[](TW4Entries& w) { w.Address.clear(); }, TW4Field::Address,
         "Employee's street address is missing"},
        {[](TW4Entries& w) { w.City.clear(); }, TW4Field::City, "Employee's City name is missing"},
        {[](TW4Entries& w) { w.State.clear(); }, TW4Field::State,
         "Employee's state name is missing"},
        {[](TW4Entries& w) { w.ZipCode = QStringLiteral("0810"); }, TW4Field::ZipCode,
         "Employee's Zip Code is invalid"},
        {[](TW4Entries& w) { w.Single = false; }, TW4Field::FilingStatus,
         "You must check one of the boxes under Step 1(c)"},
        {[](TW4Entries& w) {
             w.FW4Process = true;
             w.FW4Box3a = 3000;
         },
         TW4Field::FW4Box3a, "Qualifying children under age 17 must be a multiple of 2000"},
        {[](TW4Entries& w) {
             w.FW4Process = true;
             w.FW4Box3b = 750;
         },
         TW4Field::FW4Box3b, "Other dependents must be a multiple of 500"},
    };
    EXPECT_FALSE(FirstW4Problem(Complete()));
    for (const Case& c : cases) {
        TW4Entries w = Complete();
        c.spoil(w);
        const auto problem = FirstW4Problem(w);
        ASSERT_TRUE(problem) << c.message;
        EXPECT_EQ(problem->field, c.field);
        EXPECT_EQ(problem->message, QLatin1String(c.message));
    }
}

TEST(W4Rules, DependentAmountsNeedMultiplesOnlyOnANewForm) {
    TW4Entries w = Complete();
    w.FW4Box3a = 3000;
    EXPECT_FALSE(FirstW4Problem(w));
    TEmployeeRec e;
    e.set(Emp::FedWithAllow, 3);
    W4ToEmployee(w, e);
    EXPECT_EQ(e.get(Emp::FedWithAllow), 3) << "allowances stay without the 2020-or-later switch";
}

TEST(W4Rules, ProcessStoresTheStepThreeTotalAndTheDependentCount) {
    TW4Entries w = Complete();
    w.FW4Process = true;
    w.FW4Box3a = 4000;
    w.FW4Box3b = 1000;
    w.FW4Box4a = 1200;
    w.FedAddTax = 15.5;
    TEmployeeRec e;
    W4ToEmployee(w, e);
    EXPECT_EQ(e.get(Emp::FW4Box3), 5000.0);
    EXPECT_EQ(e.get(Emp::FedWithAllow), 4);
    EXPECT_EQ(e.get(Emp::FedAddTax), 15.5);
    const TW4Entries back = W4FromEmployee(e);
    EXPECT_EQ(back.FW4Box4a, 1200.0);
    EXPECT_EQ(back.SocSecNum, QStringLiteral("078-05-1121"));
    EXPECT_TRUE(back.Single);
}

} // namespace
