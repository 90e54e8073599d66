#include "shell/TAppSettings.h"
#include "shell/ui/TFrmMain.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"
#include "support/GuiTestMain.h"
#include "support/LoopbackServer.h"
#include "support/ScriptedInterface.h"
#include "update/ui/TFrmAbout.h"
#include "update/ui/UpdateCommands.h"
#include "update/ui/WebPages.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>

#include <memory>

class HelpAndUpdateTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ScriptedInterface> m_ui;
    QList<QUrl> m_opened;

    void setUpdate(const QString& key, const QVariant& value) {
        auto reg = Settings().OpenRegistry();
        reg->setValue(QStringLiteral("Update/") + key, value);
        reg->sync();
    }

private Q_SLOTS:
    void initTestCase() {
        // The help pages are in the build's program folder, beside this test.
        Settings().InitFolders(QCoreApplication::applicationDirPath());
        Settings().OpenRegistry()->setValue(QStringLiteral("Splash/Display"), false);
        InstallScreens();
        UrlOpener() = [this](const QUrl& url) {
            m_opened << url;
            return true;
        };
    }
    void init() {
        m_ui.reset();
        m_ui = std::make_unique<ScriptedInterface>();
        m_opened.clear();
        Settings().OpenRegistry()->remove(QStringLiteral("Update"));
    }

    void helpCommandsOpenTheirTopicPages_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("page");
        QTest::newRow("contents") << int(TCommand::HelpContents) << QStringLiteral("help/1.html");
        QTest::newRow("licence") << int(TCommand::License) << QStringLiteral("help/42.html");
        QTest::newRow("direct deposit")
            << int(TCommand::DirectDeposit) << QStringLiteral("help/47.html");
    }
    void helpCommandsOpenTheirTopicPages() {
        QFETCH(int, command);
        QFETCH(QString, page);
        Screens().Run(TCommand(command), nullptr);
        QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(Settings().ProgramFolder + page)});
        QVERIFY(QFileInfo::exists(m_opened[0].toLocalFile()));
        QVERIFY(m_ui->texts().isEmpty());
    }

    void webLinksOpenOnlyWebAddresses_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("federal site")
            << int(TCommand::PaymentFederal) << QStringLiteral("https://www.eftps.gov/") << true;
        QTest::newRow("state site, plain http")
            << int(TCommand::PaymentState) << QStringLiteral("http://www.nj.gov/treasury/") << true;
        QTest::newRow("state program")
            << int(TCommand::PaymentState) << QStringLiteral("file:///usr/bin/xterm") << false;
        QTest::newRow("federal script")
            << int(TCommand::PaymentFederal) << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("support page")
            << int(TCommand::TechSupport) << QStringLiteral("https://support.example.com/") << true;
        QTest::newRow("support page not set") << int(TCommand::TechSupport) << QString() << false;
    }
    void webLinksOpenOnlyWebAddresses() {
        QFETCH(int, command);
        QFETCH(QString, address);
        QFETCH(bool, opens);
        Settings().FederalPaymentURL = Settings().StatePaymentURL = address;
        setUpdate(QStringLiteral("SupportURL"), address);
        Screens().Run(TCommand(command), nullptr);
        QCOMPARE(m_opened.size(), opens ? 1 : 0);
        QCOMPARE(m_ui->texts().size(), opens ? 0 : 1);
        if (opens)
            QCOMPARE(m_opened[0], QUrl(address));
        else if (address.isEmpty())
            QVERIFY(m_ui->texts()[0].contains(QStringLiteral("SupportURL")));
    }

    void stateItemFollowsItsAddress() {
        TAppSettings settings;
        TFrmDataModule dm(settings);
        TFrmMain w(settings, dm, QCoreApplication::applicationDirPath(), {});
        auto* payments = w.findChild<QMenu*>(QStringLiteral("MnuTaxPayments"));
        QVERIFY(payments);
        settings.StatePaymentURL = QStringLiteral("  ");
        Q_EMIT payments->aboutToShow();
        QVERIFY(!w.Action(TCommand::PaymentState)->isEnabled());
        QVERIFY(w.Action(TCommand::PaymentFederal)->isEnabled());
        settings.StatePaymentURL = QStringLiteral("https://www.nj.gov/treasury/revenue/");
        Q_EMIT payments->aboutToShow();
        QVERIFY(w.Action(TCommand::PaymentState)->isEnabled());
    }

    void aboutShowsVersionAndThisMachinesMemory() {
        TFrmAbout about;
        QCOMPARE(about.windowTitle(), QStringLiteral("About Tallyra Payroll (Tallyra)"));
        QCOMPARE(about.LblProductName->text(), QStringLiteral("Tallyra Payroll 2025"));
        QCOMPARE(about.LblVersion->text(), QStringLiteral("Version 2025.02 (64-bit)"));
        QCOMPARE(about.LblBuild->text(), QStringLiteral("Build 2025.2.0.0"));
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{1,3}(,\\d{3})* KB$"))
                     .match(about.PhysMem->text())
                     .hasMatch(),
                 qPrintable(about.PhysMem->text()));
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{1,3}%$"))
                     .match(about.FreeRes->text())
                     .hasMatch(),
                 qPrintable(about.FreeRes->text()));
        QVERIFY(!about.LblWebSite->isVisibleTo(&about));

        setUpdate(QStringLiteral("WebSite"), QStringLiteral("https://www.example.com/tallyra"));
        TFrmAbout withSite;
        QVERIFY(withSite.LblWebSite->isVisibleTo(&withSite));
        withSite.show();
        withSite.LblWebSiteClick();
        QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("https://www.example.com/tallyra"))});
        QVERIFY(!withSite.isVisible());
    }

    void webUpdateHandsOverOnlyTheMakersRelease() {
        TLoopbackServer server;
        TKeyPair maker;
        const QByteArray setup = QByteArray("#!/bin/sh\nexit 0\n").repeated(100);
        setUpdate(QStringLiteral("InfoURL"), server.url(QStringLiteral("update.ini")).toString());
        setUpdate(QStringLiteral("SetupURL"), server.url(QStringLiteral("setup")).toString());
        setUpdate(QStringLiteral("PublicKey"), maker.publicKey());
        QStringList started;
        SetupStarter() = [&](const QString& file) {
            QFile f(file);
            started << QString::fromLatin1(f.open(QIODevice::ReadOnly) ? f.readAll()
                                                                       : "unreadable");
            QDir(QFileInfo(file).path()).removeRecursively();
            return true;
        };

        // Tampered on the way: refused, nothing starts, the window stays.
        QWidget main;
        main.show();
        server.files[QStringLiteral("update.ini")] =
            SignedUpdateIni(QStringLiteral("2025.03"), Sha256(setup), maker);
        server.files[QStringLiteral("setup")] = setup + "rm -rf ~\n";
        m_ui->answers = {MsgResult::Ok};
        RunWebUpdateCommand(&main);
        QVERIFY(started.isEmpty());
        QVERIFY(main.isVisible());
        QVERIFY(
            m_ui->texts().last().startsWith(QStringLiteral("The downloaded update was refused")));

        m_ui->shown.clear();
        server.files[QStringLiteral("setup")] = setup;
        m_ui->answers = {MsgResult::Ok, MsgResult::Ok};
        RunWebUpdateCommand(&main);
        QCOMPARE(started, QStringList{QString::fromLatin1(setup)});
        QCOMPARE(m_ui->texts().last(),
                 QStringLiteral("The program must shut down in order to install the update."));
        QVERIFY(!main.isVisible());
        SetupStarter() = nullptr;
    }
};

TALLYRA_GUI_TEST_MAIN(HelpAndUpdateTest)
#include "HelpAndUpdateTest.moc"
