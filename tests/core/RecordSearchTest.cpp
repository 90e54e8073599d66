#include "storage/RecordSearch.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"
#include "support/ScriptedInterface.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class RecordSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings.InitFolders(programFolder.path());
        dm.Company.clear();
        dm.Employee.clear();
        ASSERT_TRUE(dm.OpenClientFile(data.file(QStringLiteral("ACME.P25"))));
        const char* ssns[] = {"078-05-1121", "219-09-9999", "123-45-6780"};
        for (int n = 1; n <= 3; ++n) {
            if (n > 1)
                dm.RSEmployee.NewRec();
            dm.Employee.set(Emp::SocSecNum, QString::fromLatin1(ssns[n - 1]));
            dm.RSEmployee.PostRec();
        }
    }

    TempFolder programFolder, data;
    TAppSettings settings;
    ScriptedInterface ui;
    TFrmDataModule dm{settings};
};

TEST_F(RecordSearchTest, FindsAnotherEmployeesNumberAndKeepsTheCurrentOne) {
    dm.RSEmployee.setCurrentRecord(2);
    dm.RSEmployee.GetRec();
    // An edit not yet posted must survive the walk.
    dm.Employee.set(Emp::FirstName, QStringLiteral("Unsaved"));

    EXPECT_TRUE(SocSecNumInUse(dm, QStringLiteral("123-45-6780"), 2));
    EXPECT_FALSE(SocSecNumInUse(dm, QStringLiteral("219-09-9999"), 2)); // its own
    EXPECT_TRUE(SocSecNumInUse(dm, QStringLiteral("219-09-9999"), 0));
    EXPECT_FALSE(SocSecNumInUse(dm, QStringLiteral("001-01-0001"), 0));

    EXPECT_EQ(dm.RSEmployee.CurrentRecord(), 2);
    EXPECT_EQ(dm.Employee.get(Emp::FirstName), QStringLiteral("Unsaved"));
    EXPECT_EQ(dm.Employee.get(Emp::SocSecNum), QStringLiteral("219-09-9999"));
}

TEST_F(RecordSearchTest, ListsTheCityCodesInRecordOrder) {
    dm.RSCity.NewRec();
    dm.City.set(Cty::CityName, QStringLiteral("NYC"));
    dm.RSCity.PostRec();
    dm.RSCity.FirstRec();
    EXPECT_EQ(CityCodes(dm), (QStringList{QStringLiteral("NONE"), QStringLiteral("NYC")}));
    EXPECT_EQ(dm.RSCity.CurrentRecord(), 1);
    EXPECT_EQ(dm.City.get(Cty::CityName), QStringLiteral("NONE"));
}

} // namespace
