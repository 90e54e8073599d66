// The web update against a small HTTP server on the loopback address, with a
// release key pair made for the run; and the checks of help pages, web
// addresses and memory figures that the Help menu relies on.
#include "common/Exceptions.h"
#include "support/LoopbackServer.h"
#include "support/ScriptedInterface.h"
#include "support/TempFolder.h"
#include "update/AboutFacts.h"
#include "update/HelpTopics.h"
#include "update/ReleaseCheck.h"
#include "update/TWebUpdate.h"
#include "update/UpdateInfo.h"
#include "update/WebAddress.h"

#include <QDirIterator>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

const QByteArray SetupBytes = QByteArray("#!/bin/sh\necho installing\n").repeated(500);

class WebUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        config.InfoUrl = server.url(QStringLiteral("update.ini"));
        config.SetupUrl = server.url(QStringLiteral("TALLYRA25.EXE"));
        config.PublicKey = maker.publicKey();
        config.TimeoutMs = 2000;
        config.DownloadParent = downloads.path();
        config.SettingsFile = QStringLiteral("/home/op/.config/Tallyra/2025.conf");
    }

    void publish(const QString& version, const QByteArray& served, const QByteArray& signedDigest,
                 const TKeyPair& signer) {
        server.files[QStringLiteral("update.ini")] = SignedUpdateIni(version, signedDigest, signer);
        server.files[QStringLiteral("TALLYRA25.EXE")] = served;
    }

    QStringList downloaded() const {
        QStringList files;
        QDirIterator it(downloads.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }

    TLoopbackServer server;
    TKeyPair maker;
    TempFolder downloads;
    TWebUpdateConfig config;
    ScriptedInterface ui;
    QStringList waits;
    TWebUpdateHooks hooks{nullptr, [this](const QString& t) { waits << t; },
                          [this] { waits << QString(); }};
};

TEST_F(WebUpdate, GoodReleaseIsDownloadedCheckedAndHandedOver) {
    publish(QStringLiteral("2025.03"), SetupBytes, Sha256(SetupBytes), maker);
    ui.answers = {MsgResult::Ok};
    const QString setup = RunWebUpdate(config, hooks);
    ASSERT_FALSE(setup.isEmpty());
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral(
                              "There is an update available.~Would you like to download and "
                              "install it?")});
    EXPECT_EQ(TempFolder::read(setup), SetupBytes);
    EXPECT_TRUE(setup.startsWith(downloads.path())) << "never the program folder";
    EXPECT_TRUE(QFileInfo(setup).isExecutable());
    EXPECT_EQ(waits, QStringList({QStringLiteral("Checking for Update... Please Wait"), QString(),
                                  QStringLiteral("Downloading Update... Please Wait"), QString()}));
    EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(WebUpdate, RefusedDownloadsAreDeletedAndNeverHandedOver) {
    const TKeyPair stranger;
    QByteArray tampered = SetupBytes;
    tampered[10] = 'X';
    struct Case {
        const char* name;
        std::function<void()> publishIt;
        const char* message;
    };
    const Case cases[] = {
        {"tampered file",
         [&] { publish(QStringLiteral("2025.03"), tampered, Sha256(SetupBytes), maker); },
         "it is not the file the maker signed"},
        {"wrong signature",
         [&] { publish(QStringLiteral("2025.03"), SetupBytes, Sha256(SetupBytes), stranger); },
         "its signature is not the maker's"},
        {"signature of another version",
         [&] {
             publish(QStringLiteral("2025.03"), SetupBytes, Sha256(SetupBytes), maker);
             server.files[QStringLiteral("update.ini")].replace("Version=2025.03",
                                                                "Version=2026.01");
         },
         "its signature is not the maker's"},
        {"no signature",
         [&] {
             server.files[QStringLiteral("update.ini")] = "[Tallyra2025]\nVersion=2025.03\n";
             server.files[QStringLiteral("TALLYRA25.EXE")] = SetupBytes;
         },
         "carries no valid signature"},
        {"setup program missing on the server",
         [&] {
             publish(QStringLiteral("2025.03"), SetupBytes, Sha256(SetupBytes), maker);
             server.files.erase(QStringLiteral("TALLYRA25.EXE"));
         },
         "Unable to download update."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.publishIt();
        ui.answers = {MsgResult::Ok};
        try {
            RunWebUpdate(config, hooks);
            ADD_FAILURE() << "the download was accepted";
        } catch (const EDownloadException& e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.message)))
                << e.message().toStdString();
        }
        EXPECT_EQ(downloaded(), QStringList());
    }
}

TEST_F(WebUpdate, ServerThatDoesNotAnswerIsADownloadError) {
    server.silent = true;
    config.TimeoutMs = 300;
    try {
        RunWebUpdate(config, hooks);
        ADD_FAILURE() << "no error";
    } catch (const EDownloadException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unable to contact server."));
    }
    EXPECT_TRUE(ui.texts().isEmpty());
    EXPECT_EQ(waits,
              QStringList({QStringLiteral("Checking for Update... Please Wait"), QString()}));

    config.InfoUrl = QUrl(QStringLiteral("http://127.0.0.1:1/update.ini"));
    EXPECT_THROW(RunWebUpdate(config, hooks), EDownloadException);
}

TEST_F(WebUpdate, SameVersionIsUpToDateAndDownloadsNothing) {
    for (const char* version : {"2025.02", "2025.020", "2024.99"}) {
        ui.shown.clear();
        publish(QString::fromLatin1(version), SetupBytes, Sha256(SetupBytes), maker);
        EXPECT_EQ(RunWebUpdate(config, hooks), QString());
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Your current version is up-to-date.")});
    }
    EXPECT_FALSE(server.requested.contains(QStringLiteral("TALLYRA25.EXE")));
}

TEST_F(WebUpdate, UnreadableInformationIsNotUpToDate) {
    for (const QByteArray& served :
         {QByteArray("<html><body>Service unavailable</body></html>"),
          QByteArray("[Tallyra2025]\nVersion=latest\n"), QByteArray("[Tallyra2025]\n")}) {
        server.files[QStringLiteral("update.ini")] = served;
        EXPECT_THROW(RunWebUpdate(config, hooks), EDownloadException) << served.constData();
        EXPECT_TRUE(ui.texts().isEmpty());
    }
}

TEST_F(WebUpdate, OperatorCanStopBeforeAnythingIsFetchedOrDownloaded) {
    publish(QStringLiteral("2025.03"), SetupBytes, Sha256(SetupBytes), maker);
    hooks.ConnectionPresent = [] { return false; };
    ui.answers = {MsgResult::Cancel};
    EXPECT_EQ(RunWebUpdate(config, hooks), QString());
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral(
                              "An internet connection was not detected. Proceed anyway?")});
    EXPECT_TRUE(server.requested.isEmpty());

    hooks.ConnectionPresent = nullptr;
    ui.shown.clear();
    ui.answers = {MsgResult::Cancel};
    EXPECT_EQ(RunWebUpdate(config, hooks), QString());
    EXPECT_EQ(server.requested, QStringList{QStringLiteral("update.ini")});
    EXPECT_EQ(downloaded(), QStringList());
}

TEST_F(WebUpdate, AddressesMustBeSetAndSecure) {
    config.InfoUrl = QUrl();
    EXPECT_EQ(RunWebUpdate(config, hooks), QString());
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("InfoURL")));
    EXPECT_TRUE(ui.texts()[0].contains(config.SettingsFile));

    config.InfoUrl = QUrl(QStringLiteral("http://updates.example.com/update.ini"));
    EXPECT_THROW(RunWebUpdate(config, hooks), EDownloadException);
    EXPECT_TRUE(server.requested.isEmpty());
}

TEST_F(WebUpdate, PeriodicCheckOnlyReportsAndNeverThrows) {
    publish(QStringLiteral("2025.03"), SetupBytes, Sha256(SetupBytes), maker);
    RunPeriodicUpdateCheck(config, hooks);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral(
                              "There is an update available.~Choose Web Update on the Help menu "
                              "to download and install it.")});
    EXPECT_EQ(server.requested, QStringList{QStringLiteral("update.ini")});

    ui.shown.clear();
    server.silent = true;
    config.TimeoutMs = 300;
    RunPeriodicUpdateCheck(config, hooks);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Unable to contact server.")});

    ui.shown.clear();
    config.InfoUrl = QUrl();
    RunPeriodicUpdateCheck(config, hooks);
    EXPECT_TRUE(ui.texts().isEmpty());
}

TEST(ReleaseTool, SignsWhatTheProgramAccepts) {
    TempFolder folder;
    const QString tool = QStringLiteral(TALLYRA_BIN_DIR "/updatesign");
    const QString secret = folder.file(QStringLiteral("release.key"));
    const auto run = [&](const QStringList& args) {
        QProcess p;
        p.start(tool, args);
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
        return p.readAllStandardOutput();
    };
    const QString publicKey =
        QString::fromLatin1(run({QStringLiteral("keygen"), secret}).trimmed());
    EXPECT_EQ(QFile(secret).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    const QString setup = folder.file(QStringLiteral("TALLYRA25.EXE"));
    TempFolder::write(setup, SetupBytes);
    const TUpdateInfo info =
        ParseUpdateInfo(run({QStringLiteral("sign"), secret, QStringLiteral("2025.03"), setup}));
    EXPECT_EQ(info.Version, QStringLiteral("2025.03"));
    EXPECT_NO_THROW(VerifyRelease(setup, info, publicKey));
    TempFolder::write(setup, SetupBytes + "x");
    EXPECT_THROW(VerifyRelease(setup, info, publicKey), EDownloadException);
    EXPECT_THROW(VerifyRelease(setup, info, QString::fromLatin1(BuiltInReleaseKey)),
                 EDownloadException);
}

TEST(UpdateVersions, ComparedAsDecimalNumbers) {
    struct Case {
        const char* published;
        bool newer;
    };
    const Case cases[] = {{"2025.02", false}, {"2025.020", false}, {"2025.2", true},
                          {"2025.1", true},   {"2025.021", true},  {"2025.01", false},
                          {"2026", true},     {"02025.03", true},  {"999.99", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsNewerVersion(QString::fromLatin1(c.published), CurrentVersion), c.newer)
            << c.published;
}

TEST(WebAddresses, OnlyHttpAndHttpsOpen) {
    struct Case {
        const char* address;
        bool web, update;
    };
    const Case cases[] = {
        {"https://www.eftps.gov/", true, true},
        {"HTTP://www.state.nj.us/treasury/", true, false},
        {"http://127.0.0.1:8080/update.ini", true, true},
        {"http://localhost/update.ini", true, true},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"ftp://example.com/setup.exe", false, false},
        {"www.eftps.gov", false, false},
        {"https://", false, false},
        {"C:\\Program Files\\evil.exe", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsWebAddress(QString::fromLatin1(c.address)), c.web) << c.address;
        EXPECT_EQ(IsUpdateAddress(QUrl(QString::fromLatin1(c.address))), c.update) << c.address;
    }
}

TEST(HelpPages, TopicPageOrContents) {
    TempFolder program;
    EXPECT_EQ(HelpTopicFile(program.path(), HelpTopic::Licence), QString());
    QDir(program.path()).mkdir(QStringLiteral("help"));
    TempFolder::write(program.file(QStringLiteral("help/1.html")), "contents");
    TempFolder::write(program.file(QStringLiteral("help/47.html")), "direct deposit");
    EXPECT_EQ(HelpTopicFile(program.path(), HelpTopic::DirectDeposit),
              program.file(QStringLiteral("help/47.html")));
    EXPECT_EQ(HelpTopicFile(program.path(), HelpTopic::Licence),
              program.file(QStringLiteral("help/1.html")));
}

TEST(HelpPages, ShippedPagesCoverTheMenuTopics) {
    for (int topic : {HelpTopic::Contents, HelpTopic::Licence, HelpTopic::DirectDeposit})
        EXPECT_TRUE(QFileInfo::exists(QStringLiteral(TALLYRA_BIN_DIR "/help/%1.html").arg(topic)))
            << topic;
}

TEST(AboutFacts, MemoryFromMeminfo) {
    const auto figures = MemoryFiguresFromMeminfo("MemTotal:       16315092 kB\n"
                                                  "MemFree:         1212345 kB\n"
                                                  "MemAvailable:    4078773 kB\n");
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->TotalKB, 16315092u);
    EXPECT_EQ(figures->LoadPct, 75);
    EXPECT_FALSE(MemoryFiguresFromMeminfo("MemTotal: 0 kB\nMemAvailable: 0 kB\n"));
    EXPECT_FALSE(MemoryFiguresFromMeminfo("garbage"));
    EXPECT_TRUE(ReadMemoryFigures());
    EXPECT_EQ(BuildNumbers(), QStringLiteral("2025.2.0.0"));
}

} // namespace
