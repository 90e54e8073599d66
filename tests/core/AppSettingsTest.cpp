#include "checks/TPrinterSettings.h"
#include "shell/TAppSettings.h"
#include "support/TempFolder.h"

#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

class AppSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings.InitFolders(program.path());
        settings.OpenRegistry()->clear();
    }
    TempFolder program;
    TAppSettings settings;
};

TEST_F(AppSettingsTest, FoldersLieInTheDocumentsFolderAndAreCreated) {
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(settings.DataFolder, docs + QStringLiteral("/Tallyra/2025/Data/"));
    EXPECT_EQ(settings.BackupFolder, settings.DataFolder + QStringLiteral("Backup/"));
    EXPECT_EQ(settings.QuarterlyDataFolder,
              settings.DataFolder + QStringLiteral("Quarterly_Data/"));
    for (const QString& f :
         {settings.DataFolder, settings.BackupFolder, settings.QuarterlyDataFolder})
        EXPECT_TRUE(QDir(f).exists()) << f.toStdString();
    EXPECT_EQ(settings.ProgramFolder, program.path());
    EXPECT_EQ(settings.FederalTableFile, program.path() + QStringLiteral("TALLYRA.FTT"));
    EXPECT_EQ(settings.StateTableFile, program.path() + QStringLiteral("TALLYRA.ST"));
    EXPECT_EQ(settings.CityTableFile, program.path() + QStringLiteral("TALLYRA.CIT"));
    EXPECT_EQ(settings.RegistryBase, QStringLiteral("Software\\Tallyra\\2025\\"));
}

// The store may have been edited by hand: a stored value the Printer Setup
// screen could not have saved keeps the one held before, so no job goes out
// turned, two-sided or in thousands of copies by accident.
TEST_F(AppSettingsTest, PrinterValuesTheSetupCouldNotHaveSavedKeepWhatWasHeld) {
    Settings().InitFolders(program.path());
    struct Row {
        const char* key;
        QVariant stored;
        int orientation, duplex, copies;
    };
    const Row rows[] = {
        {"Copies", 2, 1, 1, 2},   {"Copies", 0, 1, 1, 0},      {"Copies", 99, 1, 1, 99},
        {"Copies", 100, 1, 1, 3}, {"Copies", -1, 1, 1, 3},     {"Copies", "many", 1, 1, 3},
        {"Copies", 4e9, 1, 1, 3}, {"Orientation", 0, 0, 1, 3}, {"Orientation", 7, 1, 1, 3},
        {"Duplex", 2, 1, 2, 3},   {"Duplex", 3, 1, 1, 3},      {"Duplex", -1, 1, 1, 3},
    };
    for (const Row& r : rows) {
        auto reg = Settings().OpenRegistry();
        reg->clear();
        reg->setValue(QStringLiteral("Printer/") + QLatin1String(r.key), r.stored);
        reg->sync();
        TPrinterSettings p;
        p.Orientation = 1;
        p.Duplex = 1;
        p.Copies = 3;
        p.LoadFromRegistry();
        const std::string what = std::string(r.key) + " " + r.stored.toString().toStdString();
        EXPECT_EQ(p.Orientation, r.orientation) << what;
        EXPECT_EQ(p.Duplex, r.duplex) << what;
        EXPECT_EQ(p.Copies, r.copies) << what;
    }
}

TEST_F(AppSettingsTest, FirstStartCreatesEveryKeyWithItsDefault) {
    settings.Load();
    auto reg = settings.OpenRegistry();
    EXPECT_EQ(reg->value(QStringLiteral("TaxPayments/Federal")).toString(),
              TAppSettings::FederalPaymentSite);
    EXPECT_TRUE(reg->contains(QStringLiteral("TaxPayments/State")));
    EXPECT_EQ(reg->value(QStringLiteral("Scaling/ScalingPct")).toInt(), 100);
    EXPECT_EQ(reg->value(QStringLiteral("Style/StyleName")).toString(),
              QStringLiteral("Cyan Dusk"));
    EXPECT_TRUE(reg->value(QStringLiteral("Splash/Display")).toBool());
    EXPECT_FALSE(reg->childGroups().contains(QStringLiteral("RecentFiles")));
    EXPECT_EQ(settings.RecentFiles, QStringList(10, QString()));
    EXPECT_EQ(settings.StyleName, QStringLiteral("Cyan Dusk"));
    EXPECT_TRUE(settings.SplashDisplay);
    EXPECT_TRUE(settings.Preparer.PrepName.isEmpty());
    EXPECT_FALSE(settings.Preparer.SignForm);
}

TEST_F(AppSettingsTest, ExistingKeysAreReadAndMissingValuesReadAsEmpty) {
    {
        auto reg = settings.OpenRegistry();
        reg->setValue(QStringLiteral("TaxPayments/State"),
                      QStringLiteral("https://tax.example.gov"));
        reg->setValue(QStringLiteral("RecentFiles/3"), QStringLiteral("/data/X.P25"));
        reg->setValue(QStringLiteral("Splash/Display"), false);
    }
    settings.Load();
    EXPECT_EQ(settings.StatePaymentURL, QStringLiteral("https://tax.example.gov"));
    EXPECT_EQ(settings.FederalPaymentURL, QString());
    EXPECT_EQ(settings.RecentFiles.value(3), QStringLiteral("/data/X.P25"));
    EXPECT_EQ(settings.RecentFiles.value(0), QString());
    EXPECT_EQ(settings.RecentFiles.size(), 10);
    EXPECT_FALSE(settings.SplashDisplay);
}

TEST_F(AppSettingsTest, SavedSettingsComeBackOnTheNextStart) {
    settings.Load();
    settings.AddRecentFile(QStringLiteral("/data/A & B.P25"));
    settings.ScalingPct = 90;
    settings.StyleName = QStringLiteral("Graphite");
    settings.Preparer.PrepName = QStringLiteral("Ann Lee");
    settings.Preparer.PTIN = QStringLiteral("P12345678");
    settings.Preparer.SelfEmployed = true;
    settings.Save();
    settings.SavePreparer();

    TAppSettings next;
    next.InitFolders(program.path());
    next.Load();
    EXPECT_EQ(next.RecentFiles, settings.RecentFiles);
    EXPECT_EQ(next.ScalingPct, 90);
    EXPECT_EQ(next.StyleName, QStringLiteral("Graphite"));
    EXPECT_EQ(next.Preparer.PrepName, QStringLiteral("Ann Lee"));
    EXPECT_EQ(next.Preparer.PTIN, QStringLiteral("P12345678"));
    EXPECT_TRUE(next.Preparer.SelfEmployed);
}

TEST(AddRecentFile, MovesAFileToTheTopWithoutDuplicatesWhateverItsCase) {
    TAppSettings s;
    for (int i = 0; i < 12; ++i)
        s.AddRecentFile(QStringLiteral("/data/F%1.P25").arg(i));
    EXPECT_EQ(s.RecentFiles.size(), 10);
    EXPECT_EQ(s.RecentFiles.first(), QStringLiteral("/data/F11.P25"));
    EXPECT_EQ(s.RecentFiles.last(), QStringLiteral("/data/F2.P25"));

    s.AddRecentFile(QStringLiteral("/DATA/f5.p25"));
    EXPECT_EQ(s.RecentFiles.size(), 10);
    EXPECT_EQ(s.RecentFiles.first(), QStringLiteral("/DATA/f5.p25"));
    EXPECT_EQ(s.RecentFiles.filter(QStringLiteral("f5"), Qt::CaseInsensitive).size(), 1);
    EXPECT_EQ(s.RecentFiles.last(), QStringLiteral("/data/F2.P25"));
}

TEST(AddRecentFile, FillsTheListUpToTen) {
    TAppSettings s;
    s.RecentFiles = {QStringLiteral("/a.P25")};
    s.AddRecentFile(QStringLiteral("/b.P25"));
    EXPECT_EQ(
        s.RecentFiles,
        (QStringList{
            QStringLiteral("/b.P25"), QStringLiteral("/a.P25"), {}, {}, {}, {}, {}, {}, {}, {}}));
}

TEST(CommandLineClientFile, JoinsArgumentsAndWantsAnExistingUpperCaseP25) {
    TempFolder dir;
    const QString withBlank = dir.file(QStringLiteral("My Company.P25"));
    TempFolder::write(withBlank, QByteArray(10, '\0'));
    TempFolder::write(dir.file(QStringLiteral("lower.p25")), QByteArray(10, '\0'));

    const QString head = dir.file(QStringLiteral("My"));
    EXPECT_EQ(CommandLineClientFile({head, QStringLiteral("Company.P25")}), withBlank);
    EXPECT_EQ(CommandLineClientFile({withBlank + QStringLiteral("  ")}), withBlank);
    EXPECT_EQ(CommandLineClientFile({dir.file(QStringLiteral("lower.p25"))}), QString());
    EXPECT_EQ(CommandLineClientFile({dir.file(QStringLiteral("Missing.P25"))}), QString());
    EXPECT_EQ(CommandLineClientFile({}), QString());
}

} // namespace
