#include "shell/TAppSettings.h"
#include "storage/TEmployeeList.h"
#include "storage/TFrmDataModule.h"
#include "support/ScriptedInterface.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// The longest names the fields hold make an entry of exactly 57 characters.
TEST(EmployeeList, EntryTextJoinsTheNamesAndStopsAt57Characters) {
    EXPECT_EQ(TEmployeeList::EntryText(QStringLiteral("Smith"), QStringLiteral("JR"),
                                       QStringLiteral(" John "), QStringLiteral("Q"), true),
              QStringLiteral("Smith JR\tJohn Q"));
    EXPECT_EQ(TEmployeeList::EntryText(QStringLiteral("Lee"), QString(), QStringLiteral("Ann"),
                                       QString(), false),
              QStringLiteral("Lee Ann "));
    EXPECT_EQ(TEmployeeList::EntryText(QString(20, QLatin1Char('L')), QStringLiteral("XXIV"),
                                       QString(15, QLatin1Char('F')), QString(15, QLatin1Char('M')),
                                       true)
                  .size(),
              57);
}

TEST(EmployeeList, SortsByNameKeepsNamesakesApartAndFollowsRenames) {
    TempFolder program, data;
    TAppSettings settings;
    settings.InitFolders(program.path());
    ScriptedInterface ui;
    TFrmDataModule dm(settings);
    dm.Company.clear();
    dm.Employee.clear();
    ASSERT_TRUE(dm.OpenClientFile(data.file(QStringLiteral("LIST.P25"))));
    const char* names[][2] = {
        {"Smith", "John"}, {"Adams", "Zoe"}, {"Smith", "John"}, {"baker", "Al"}};
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            dm.RSEmployee.NewRec();
        dm.Employee.set(Emp::EmployeeNum, i + 1);
        dm.Employee.set(Emp::LastName, QLatin1String(names[i][0]));
        dm.Employee.set(Emp::FirstName, QLatin1String(names[i][1]));
        dm.RSEmployee.PostRec();
    }
    dm.RSEmployee.setCurrentRecord(2);
    dm.RSEmployee.GetRec();

    TEmployeeList& list = EmployeeListCache();
    auto entries = list.Entries(dm);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].text, QStringLiteral("Adams\tZoe "));
    EXPECT_EQ(entries[1].text, QStringLiteral("baker\tAl "));
    EXPECT_EQ(entries[2].position, 0);
    EXPECT_EQ(entries[3].position, 2);
    EXPECT_EQ(dm.RSEmployee.CurrentRecord(), 2);

    dm.Employee.set(Emp::LastName, QStringLiteral("Young"));
    dm.RSEmployee.PostRec();
    list.MarkStale();
    entries = list.Entries(dm);
    EXPECT_EQ(entries.back().text, QStringLiteral("Young\tZoe "));
    EXPECT_EQ(entries.back().position, 1);
}

} // namespace
