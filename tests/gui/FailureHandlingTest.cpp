// Failures in the window reach the operator through the one application-wide
// handler, never thrown back into Qt's event loop, and a browse-only client
// file takes no change from any screen.
#include "SamplePayroll.h"
#include "checks/ui/TFrmCheckSetup.h"
#include "common/Exceptions.h"
#include "common/ui/TApplication.h"
#include "common/ui/TDollarEdit.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"
#include "storage/ui/TRSNavigator.h"
#include "support/FaultyDisk.h"
#include "support/GuiClientFixture.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <memory>

namespace {

QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An object whose event handler fails the way a screen's would.
class TFailingHandler : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw ERecordSetException(QStringLiteral("Unable to write to database file"));
        return QObject::event(e);
    }
};

} // namespace

class FailureHandlingTest : public QObject, private GuiClientFixture {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        StartClientFixture();
        m_file = ClientPath(QStringLiteral("HARBOR"));
        QVERIFY(WriteSamplePayroll(*m_dm, m_file, TSampleOptions{}));
        QVERIFY(m_dm->OpenClientFile(m_file));
        m_ui->shown.clear();
    }
    void cleanup() { EndClientFixture(); }

    void whatAHandlerLetsThroughIsShownByTheApplication() {
        TFailingHandler handler;
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&handler, &event);
        QCOMPARE(m_ui->texts(), QStringList{QStringLiteral("Unable to write to database file")});
        QCOMPARE(m_ui->shown[0].style.icon, MsgIcon::Error);
    }

    void aFailedNewOrDeleteOfTheNavigatorIsShown_data() {
        QTest::addColumn<int>("button");
        QTest::newRow("new") << int(TRSNavigator::nbNew);
        QTest::newRow("delete") << int(TRSNavigator::nbDelete);
    }
    void aFailedNewOrDeleteOfTheNavigatorIsShown() {
        QFETCH(int, button);
        TRSNavigator nav;
        nav.setRecordSet(&m_dm->RSEmployee);
        m_dm->RSEmployee.setCurrentRecord(2);
        m_dm->RSEmployee.GetRec();
        nav.InitNavigator();
        const QByteArray before = Read(m_file);
        m_ui->answers = {MsgResult::Ok};
        {
            // Fails once: a delete puts back what it had moved.
            FaultyDisk disk(QStringLiteral(".P25"), 0, 1);
            // Called as the button's click is, past the application's own catch.
            nav.Perform(TRSNavigator::TNavigateBtn(button));
            QCOMPARE(disk.failed(), 1);
        }
        QVERIFY2(m_ui->texts().last().startsWith(QStringLiteral("Unable to write to database "
                                                                "file")),
                 qPrintable(m_ui->texts().join(QLatin1Char('|'))));
        QCOMPARE(m_dm->RSEmployee.RecordCount(), 3);
        QCOMPARE(m_dm->RSEmployee.CurrentRecord(), 2);
        QCOMPARE(Read(m_file), before);
    }

    // Check setup's Process used to say "&Done" while the company file,
    // held by another program, dropped the layout.
    void checkSetupTakesNoChangeInBrowseMode() {
        TAppSettings otherSettings;
        otherSettings.InitFolders(m_program->path());
        m_dm->CloseClientFile();
        TFrmDataModule holder(otherSettings);
        QVERIFY(holder.OpenClientFile(m_file));
        QVERIFY(m_dm->OpenClientFile(m_file));
        QVERIFY(m_dm->BrowseOnly());
        const QString company = m_settings->DataFolder + QStringLiteral("HARBOR.C25");
        const QByteArray before = Read(company);
        const double left = m_dm->Company.get(Co::vpFullName);
        m_ui->shown.clear();

        TFrmCheckSetup screen(*m_dm);
        screen.Positions().front().EdtLeft->setValue(left + 0.25);
        QTest::mouseClick(screen.BtnProcess, Qt::LeftButton);
        QCOMPARE(m_ui->texts(), QStringList{QStringLiteral("Function is not executable in browse "
                                                           "mode.")});
        QVERIFY(screen.BtnCancel->text() != QStringLiteral("&Done"));
        QCOMPARE(m_dm->Company.get(Co::vpFullName), left);
        m_dm->CloseClientFile();
        QCOMPARE(Read(company), before);
        holder.CloseClientFile();
    }
};

int main(int argc, char** argv) {
    QTemporaryDir home;
    const QByteArray h = home.path().toLocal8Bit();
    setenv("HOME", h.constData(), 1);
    setenv("XDG_CONFIG_HOME", (h + "/.config").constData(), 1);
    setenv("XDG_DATA_HOME", (h + "/.local/share").constData(), 1);
    setenv("XDG_DOCUMENTS_DIR", (h + "/Documents").constData(), 1);
    setenv("XDG_RUNTIME_DIR", h.constData(), 1);
    // The program's own application object, whose handler the test relies on.
    TApplication app(argc, argv);
    FailureHandlingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FailureHandlingTest.moc"
