#include "shell/ClientPassword.h"
#include "shell/TAppSettings.h"
#include "shell/TBackup.h"
#include "shell/ui/BackupCommands.h"
#include "shell/ui/TFrmBackup.h"
#include "shell/ui/TFrmPassword.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"
#include "support/GuiTestMain.h"
#include "support/ScriptedInterface.h"
#include "update/ui/WebPages.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <memory>

namespace {

QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class BackupScreensTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_program, m_media;
    std::unique_ptr<TAppSettings> m_settings;
    std::unique_ptr<TFrmDataModule> m_dm;
    std::unique_ptr<ScriptedInterface> m_ui;
    QString m_file;

    QString media() const { return m_media->path() + QLatin1Char('/'); }
    QString company() const { return TBackup::CompanyFileOf(m_file); }

    // The dialog answered with Ok and this folder, or Cancel when null.
    static void Answer(const std::optional<QString>& folder) {
        BackupDialogRunner() = [folder](TFrmBackup& dialog) {
            if (folder)
                dialog.Path->setText(*folder);
            return folder.has_value();
        };
    }
    void setLastName(const QString& name) {
        m_dm->RSEmployee.FirstRec();
        m_dm->Employee.set(Emp::LastName, name);
        m_dm->RSEmployee.PostRec();
    }
    bool protectWith(const QString& password, const QString& current = {}) {
        return ChangeFilePassword(*m_dm, current, password, password).isEmpty();
    }

private Q_SLOTS:
    void init() {
        m_program = std::make_unique<QTemporaryDir>();
        m_media = std::make_unique<QTemporaryDir>();
        m_settings = std::make_unique<TAppSettings>();
        m_settings->InitFolders(m_program->path());
        QDir(m_settings->DataFolder).removeRecursively();
        m_settings->InitFolders(m_program->path());
        m_settings->OpenRegistry()->remove(QString());
        m_dm = std::make_unique<TFrmDataModule>(*m_settings);
        m_ui = std::make_unique<ScriptedInterface>();
        m_file = m_settings->DataFolder + QStringLiteral("Acme & Sons.P25");
        m_dm->Company.clear();
        m_dm->Employee.clear();
        QVERIFY(m_dm->OpenClientFile(m_file));
        setLastName(QStringLiteral("Original"));
    }
    void cleanup() {
        BackupDialogRunner() = nullptr;
        m_dm.reset();
        m_ui.reset();
    }

    void everyCommandHasItsScreen() {
        InstallScreens();
        for (TCommand c : {TCommand::Backup, TCommand::Restore, TCommand::Password})
            QVERIFY(Screens().Has(c));
    }

    void dialogShowsTheClientFileAndBrowses() {
        struct TPicked : TFrmBackup {
            using TFrmBackup::TFrmBackup;
            QString prompt;
            QString AskFolder(const QString& p, const QString&) override {
                prompt = p;
                return QStringLiteral("/media/usb");
            }
        };
        TPicked restore(TFrmBackup::Mode::Restore, m_file, m_settings->BackupFolder);
        QCOMPARE(restore.windowTitle(), QStringLiteral("Tallyra Payroll Restore Client Backup"));
        QCOMPARE(restore.FileName->text(), QStringLiteral("Acme & Sons.P25"));
        QCOMPARE(restore.Location->text(),
                 QDir::toNativeSeparators(QFileInfo(m_file).absolutePath()));
        restore.BtnBrowseClick();
        QCOMPARE(restore.prompt, QStringLiteral("Select the folder to restore from"));
        QCOMPARE(QDir::fromNativeSeparators(restore.Path->text()), QStringLiteral("/media/usb"));
    }

    void cancelOrAnEmptyPathChangesNothing() {
        for (const std::optional<QString>& answer :
             {std::optional<QString>(), std::optional(QStringLiteral(" "))}) {
            Answer(answer);
            RunBackupCommand(*m_dm, *m_settings, nullptr);
            RunRestoreCommand(*m_dm, *m_settings, nullptr);
            QVERIFY(!m_settings->BackupDone);
            QVERIFY(!m_settings->OpenRegistry()->contains(QStringLiteral("Backup/Path")));
            QVERIFY(m_ui->shown.empty());
            QVERIFY(QDir(media()).isEmpty());
            QVERIFY(m_settings->ClientFileOpen);
        }
    }

    void backupThenRestoreReopensWithoutAskingTheSamePassword() {
        QVERIFY(protectWith(QStringLiteral("Ledger1")));
        Answer(media());
        RunBackupCommand(*m_dm, *m_settings, nullptr);
        QCOMPARE(m_ui->texts(), QStringList{QStringLiteral("Backup completed successfully")});
        QVERIFY(m_settings->BackupDone);
        QVERIFY(m_settings->ClientFileOpen);
        QVERIFY(m_ui->passwordCaptions.isEmpty());
        QCOMPARE(QDir::fromNativeSeparators(
                     m_settings->OpenRegistry()->value(QStringLiteral("Backup/Path")).toString()),
                 media());
        const QByteArray employees = Read(m_file), companyBytes = Read(company());
        QCOMPARE(Read(media() + QStringLiteral("Acme & Sons.P25")), employees);
        QCOMPARE(Read(media() + QStringLiteral("Acme & Sons.C25")), companyBytes);

        setLastName(QStringLiteral("Changed"));
        m_dm->RSEmployee.NewRec();
        const QByteArray changed = Read(m_file);
        // No is the default answer: nothing changes.
        m_ui->shown.clear();
        RunRestoreCommand(*m_dm, *m_settings, nullptr);
        QCOMPARE(m_ui->shown.size(), size_t(1));
        QCOMPARE(m_ui->shown[0].style.defaultButton, MsgResult::No);
        QCOMPARE(Read(m_file), changed);
        QCOMPARE(m_dm->RSEmployee.RecordCount(), 2);

        m_ui->shown.clear();
        m_ui->answers.push_back(MsgResult::Yes);
        RunRestoreCommand(*m_dm, *m_settings, nullptr);
        QCOMPARE(m_ui->texts().value(1), QStringLiteral("File restore completed successfully"));
        QVERIFY(m_settings->ClientFileOpen);
        QVERIFY(m_ui->passwordCaptions.isEmpty());
        QCOMPARE(m_dm->RSEmployee.RecordCount(), 1);
        QCOMPARE(m_dm->Employee.get(Emp::LastName), QStringLiteral("Original"));
        m_dm->CloseClientFile();
        QCOMPARE(Read(m_file), employees);
        // The replaced pair is kept as it was closed.
        const QByteArray kept =
            Read(m_settings->BackupFolder + QStringLiteral("Acme & Sons pre-restore.P25"));
        QCOMPARE(kept.size(), 2 * EmployeeLayout().size);
        QVERIFY(kept.startsWith(changed.left(EmployeeLayout().size)));
    }

    void restoredFileWithAnotherPasswordAsksForIt() {
        QVERIFY(protectWith(QStringLiteral("Before1")));
        Answer(media());
        RunBackupCommand(*m_dm, *m_settings, nullptr);
        QVERIFY(protectWith(QStringLiteral("After22"), QStringLiteral("Before1")));
        m_ui->answers.push_back(MsgResult::Yes);
        m_ui->passwords.push_back(QStringLiteral("Before1"));
        RunRestoreCommand(*m_dm, *m_settings, nullptr);
        QCOMPARE(m_ui->passwordCaptions.size(), 1);
        QVERIFY(m_settings->ClientFileOpen);
    }

    void restoreInBrowseModeIsRefused() {
        m_dm->CloseClientFile();
        TAppSettings otherSettings;
        otherSettings.InitFolders(m_program->path());
        TFrmDataModule other(otherSettings);
        QVERIFY(other.OpenClientFile(m_file));
        QVERIFY(m_dm->OpenClientFile(m_file));
        QVERIFY(m_dm->BrowseOnly());
        m_ui->shown.clear();
        bool asked = false;
        BackupDialogRunner() = [&](TFrmBackup&) { return asked = true; };
        RunRestoreCommand(*m_dm, *m_settings, nullptr);
        QVERIFY(!asked);
        QVERIFY(m_ui->texts().value(0).contains(QStringLiteral("browse only")));
    }

    void passwordDialogStartsEmptyAndTakesOnlyAllowedCharacters() {
        QVERIFY(protectWith(QStringLiteral("Secret9")));
        TFrmPassword dialog(*m_dm);
        QVERIFY(dialog.PW0->isVisibleTo(&dialog));
        for (QLineEdit* e : {dialog.PW0, dialog.PW1, dialog.PW2})
            QVERIFY(e->text().isEmpty());
        QTest::keyClicks(dialog.PW1, QStringLiteral("ab c%1!@#$DEFGHIJKLMN"));
        QCOMPARE(dialog.PW1->text(), QStringLiteral("abc1!@#$DEFGHIJ"));
        dialog.PW1->clear();
        for (const QString& pasted : {QStringLiteral("pas te"), QStringLiteral("Café12")}) {
            dialog.PW1->insert(pasted);
            QVERIFY(dialog.PW1->text().isEmpty());
        }

        // Ok on the empty fields without the current password keeps the protection.
        dialog.show();
        dialog.BtnOkClick();
        QVERIFY(dialog.isVisible());
        QCOMPARE(m_ui->texts(), QStringList{QStringLiteral("The Current Password is not correct")});
        QVERIFY(HasFilePassword(*m_dm));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());

        dialog.PW0->setText(QStringLiteral("Secret9"));
        dialog.BtnOkClick();
        QVERIFY(!dialog.isVisible());
        QVERIFY(!HasFilePassword(*m_dm));
        TFrmPassword unprotected(*m_dm);
        QVERIFY(!unprotected.PW0->isVisibleTo(&unprotected));
    }

    void passwordDialogHelpOpensTheHelpPages() {
        InstallScreens();
        QTemporaryDir program;
        const QString before = Settings().ProgramFolder;
        Settings().ProgramFolder = program.path() + QLatin1Char('/');
        QVERIFY(QDir(program.path()).mkdir(QStringLiteral("help")));
        QFile page(program.filePath(QStringLiteral("help/1.html")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.close();
        QList<QUrl> opened;
        const TUrlOpener was = UrlOpener();
        UrlOpener() = [&opened](const QUrl& url) {
            opened << url;
            return true;
        };
        TFrmPassword dialog(*m_dm);
        QTest::mouseClick(dialog.BtnHelp, Qt::LeftButton);
        UrlOpener() = was;
        Settings().ProgramFolder = before;
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(page.fileName())});
        QVERIFY(m_ui->texts().isEmpty());
    }
};

TALLYRA_GUI_TEST_MAIN(BackupScreensTest)
#include "BackupScreensTest.moc"
