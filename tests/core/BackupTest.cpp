#include "common/Exceptions.h"
#include "shell/BackupFolder.h"
#include "shell/TAppSettings.h"
#include "shell/TBackup.h"
#include "shell/TCommandLine.h"
#include "storage/TFrmDataModule.h"
#include "storage/TSharedFile.h"
#include "support/ScriptedInterface.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QTextStream>

#include <map>

namespace {

// Every file under a folder with its contents, to show what changed.
std::map<QString, QByteArray> Snapshot(const QString& folder) {
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = TempFolder::read(path);
    }
    return files;
}

// Fails the nth rename, as a full or vanished disk would.
class FailingBackup : public TBackup {
public:
    explicit FailingBackup(int failAt) : m_failAt(failAt) {}
    int moves = 0;

protected:
    bool MoveFile(const QString& from, const QString& to) override {
        return ++moves != m_failAt && TBackup::MoveFile(from, to);
    }

private:
    int m_failAt;
};

class Backup : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(program.path());
        settings.InitFolders(program.path());
        p25 = data.file(QStringLiteral("Acme & Sons.P25"));
        c25 = data.file(QStringLiteral("Acme & Sons.C25"));
        write(QStringLiteral("Original"), 2);
    }

    // The client file with `employees` employees, the first one named.
    void write(const QString& lastName, int employees) {
        dm.Company.clear();
        dm.Employee.clear();
        ASSERT_TRUE(dm.OpenClientFile(p25));
        dm.Company.set(Co::Name, QStringLiteral("Acme & Sons"));
        dm.RSCompany.PostRec();
        while (dm.RSEmployee.RecordCount() < employees)
            dm.RSEmployee.NewRec();
        dm.RSEmployee.FirstRec();
        dm.Employee.set(Emp::LastName, lastName);
        dm.RSEmployee.PostRec();
        dm.CloseClientFile();
    }

    TempFolder program, data, media, keep;
    TAppSettings settings;
    ScriptedInterface ui;
    TFrmDataModule dm{settings};
    QString p25, c25;
};

TEST_F(Backup, BackupThenRestoreGivesBackTheSameBytes) {
    const QByteArray employees = TempFolder::read(p25), company = TempFolder::read(c25);
    TBackup backup;
    // Older copies in the folder are replaced without asking.
    TempFolder::write(media.file(QStringLiteral("Acme & Sons.P25")), "old");
    backup.BackupClient(p25, media.path());
    EXPECT_EQ(Snapshot(media.path()),
              (std::map<QString, QByteArray>{{QStringLiteral("Acme & Sons.P25"), employees},
                                             {QStringLiteral("Acme & Sons.C25"), company}}));

    write(QStringLiteral("Changed"), 3);
    const QByteArray changedEmployees = TempFolder::read(p25),
                     changedCompany = TempFolder::read(c25);
    ASSERT_NE(changedEmployees, employees);
    EXPECT_EQ(backup.RestoreClient(p25, media.path(), keep.path()),
              keep.file(QStringLiteral("Acme & Sons pre-restore.P25")));
    EXPECT_EQ(Snapshot(data.path()),
              (std::map<QString, QByteArray>{{QStringLiteral("Acme & Sons.P25"), employees},
                                             {QStringLiteral("Acme & Sons.C25"), company}}));
    // A second restore keeps the first one's replaced pair.
    EXPECT_EQ(backup.RestoreClient(p25, media.path(), keep.path()),
              keep.file(QStringLiteral("Acme & Sons pre-restore 2.P25")));
    EXPECT_EQ(Snapshot(keep.path()),
              (std::map<QString, QByteArray>{
                  {QStringLiteral("Acme & Sons pre-restore.P25"), changedEmployees},
                  {QStringLiteral("Acme & Sons pre-restore.C25"), changedCompany},
                  {QStringLiteral("Acme & Sons pre-restore 2.P25"), employees},
                  {QStringLiteral("Acme & Sons pre-restore 2.C25"), company}}));

    ASSERT_TRUE(dm.OpenClientFile(p25));
    EXPECT_EQ(dm.RSEmployee.RecordCount(), 2);
    EXPECT_EQ(dm.Employee.get(Emp::LastName), QStringLiteral("Original"));
    dm.CloseClientFile();
}

TEST_F(Backup, AFailedRenameLeavesEveryFolderAsItWas) {
    TBackup().BackupClient(p25, media.path());
    write(QStringLiteral("Changed"), 3);
    const auto client = Snapshot(data.path()), copies = Snapshot(media.path());

    // Restore: the old pair moves aside (1, 2), the new one moves in (3, 4).
    for (int failAt = 1; failAt <= 4; ++failAt) {
        FailingBackup restore(failAt);
        EXPECT_THROW(restore.RestoreClient(p25, media.path(), keep.path()), ECopyFileException);
        EXPECT_EQ(Snapshot(data.path()), client) << "restore, rename " << failAt;
        EXPECT_TRUE(Snapshot(keep.path()).empty()) << "restore, rename " << failAt;
        EXPECT_EQ(Snapshot(media.path()), copies);
    }
    // Backup over older copies: the same four renames.
    for (int failAt = 1; failAt <= 4; ++failAt) {
        FailingBackup backup(failAt);
        EXPECT_THROW(backup.BackupClient(p25, media.path()), ECopyFileException);
        EXPECT_EQ(Snapshot(media.path()), copies) << "backup, rename " << failAt;
        EXPECT_EQ(Snapshot(data.path()), client);
    }
}

TEST_F(Backup, RestoreRefusesWhatIsNotASoundPairAndChangesNothing) {
    TBackup().BackupClient(p25, media.path());
    write(QStringLiteral("Changed"), 3);
    const auto client = Snapshot(data.path());
    const QString backupP25 = media.file(QStringLiteral("Acme & Sons.P25"));
    const QString backupC25 = media.file(QStringLiteral("Acme & Sons.C25"));
    const QByteArray goodP25 = TempFolder::read(backupP25), goodC25 = TempFolder::read(backupC25);

    struct Row {
        const char* name;
        std::function<void()> spoil;
        QString folder;
        QString says;
    };
    const Row rows[] = {
        {"own folder", [] {}, data.path(), QStringLiteral("from its own folder")},
        {"employee file missing", [&] { QFile::remove(backupP25); }, media.path(),
         QStringLiteral("Acme & Sons.P25 is missing")},
        {"company file missing", [&] { QFile::remove(backupC25); }, media.path(),
         QStringLiteral("Acme & Sons.C25 is missing")},
        {"employee file cut short", [&] { TempFolder::write(backupP25, goodP25.left(1000)); },
         media.path(), QStringLiteral("is not that of a client file")},
        {"company file too long", [&] { TempFolder::write(backupC25, goodC25 + goodC25); },
         media.path(), QStringLiteral("is not that of a client file")},
        {"empty folder", [] {}, keep.path(), QStringLiteral("is missing")},
    };
    for (const Row& r : rows) {
        TempFolder::write(backupP25, goodP25);
        TempFolder::write(backupC25, goodC25);
        r.spoil();
        EXPECT_TRUE(TBackup::RestoreProblem(p25, r.folder).contains(r.says)) << r.name;
        try {
            TBackup().RestoreClient(p25, r.folder, keep.path());
            ADD_FAILURE() << r.name << ": restored";
        } catch (const ECopyFileException& e) {
            EXPECT_TRUE(e.message().contains(r.says))
                << r.name << ": " << e.message().toStdString();
        }
        EXPECT_EQ(Snapshot(data.path()), client) << r.name;
    }
    EXPECT_THROW(TBackup().BackupClient(p25, data.path()), ECopyFileException);
    EXPECT_EQ(Snapshot(data.path()), client);
}

TEST_F(Backup, RestoreOverAFileAnotherOpenerHoldsIsRefused) {
    TBackup().BackupClient(p25, media.path());
    write(QStringLiteral("Changed"), 3);
    const auto client = Snapshot(data.path());
    TAppSettings otherSettings;
    otherSettings.InitFolders(program.path());
    TFrmDataModule other(otherSettings);
    ASSERT_TRUE(other.OpenClientFile(p25));
    try {
        TBackup().RestoreClient(p25, media.path(), keep.path());
        ADD_FAILURE() << "restored over a held file";
    } catch (const ECopyFileException& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("is in use by another program")));
    }
    other.CloseClientFile();
    EXPECT_EQ(Snapshot(data.path()), client);
    EXPECT_TRUE(Snapshot(keep.path()).empty());
}

class BackupCommand : public Backup {
protected:
    struct Run {
        int status;
        QString out, err;
    };
    Run run(const QStringList& args, const QString& input = {}) {
        QString out, err, in = input;
        QTextStream o(&out), e(&err), i(&in);
        TCommandLine cli(o, e);
        cli.SetInput(i);
        const int status = cli.Run(args, program.path());
        o.flush();
        e.flush();
        return {status, out, err};
    }
    void TearDown() override { qunsetenv("TALLYRA_PASSWORD"); }
};

TEST_F(BackupCommand, BackupAndRestoreAskAndRefuseAsTheWindowDoes) {
    const auto original = Snapshot(data.path());
    const Run backup = run({QStringLiteral("backup"), p25, QStringLiteral("--to"), media.path()});
    ASSERT_EQ(backup.status, 0) << backup.err.toStdString();
    EXPECT_EQ(Snapshot(data.path()), original);
    EXPECT_EQ(Snapshot(media.path()), original);

    write(QStringLiteral("Changed"), 3);
    const auto changed = Snapshot(data.path());
    const QStringList restore = {QStringLiteral("restore"),
                                 media.file(QStringLiteral("Acme & Sons.P25")),
                                 QStringLiteral("--to"), data.path()};
    const Run unasked = run(restore);
    EXPECT_NE(unasked.status, 0);
    EXPECT_TRUE(unasked.err.contains(QStringLiteral("Nothing was restored")))
        << unasked.err.toStdString();
    EXPECT_EQ(Snapshot(data.path()), changed);

    {
        TAppSettings otherSettings;
        otherSettings.InitFolders(program.path());
        TFrmDataModule other(otherSettings);
        ASSERT_TRUE(other.OpenClientFile(p25));
        const Run held = run(restore + QStringList{QStringLiteral("--yes")});
        EXPECT_NE(held.status, 0);
        EXPECT_TRUE(held.err.contains(QStringLiteral("in use by another program")))
            << held.err.toStdString();
        other.CloseClientFile();
        EXPECT_EQ(Snapshot(data.path()), changed);
    }

    const Run done = run(restore + QStringList{QStringLiteral("--yes")});
    ASSERT_EQ(done.status, 0) << done.err.toStdString();
    EXPECT_EQ(Snapshot(data.path()).at(QStringLiteral("Acme & Sons.P25")),
              original.at(QStringLiteral("Acme & Sons.P25")));
    EXPECT_EQ(Snapshot(data.path()).at(QStringLiteral("Acme & Sons.C25")),
              original.at(QStringLiteral("Acme & Sons.C25")));
    EXPECT_EQ(Snapshot(data.path()).at(QStringLiteral("Backup/Acme & Sons pre-restore.P25")),
              changed.at(QStringLiteral("Acme & Sons.P25")));
}

TEST_F(BackupCommand, PasswordIsSetFromStandardInputAndAskedForAfterwards) {
    const QStringList info = {QStringLiteral("info"), p25};
    const Run set = run({QStringLiteral("password"), p25, QStringLiteral("--set")},
                        QStringLiteral("Ledger$7\nLedger$7\n"));
    ASSERT_EQ(set.status, 0) << set.err.toStdString();
    EXPECT_FALSE(TempFolder::read(c25).contains("Ledger$7"));
    const Run unopened = run(info);
    EXPECT_NE(unopened.status, 0);
    EXPECT_TRUE(unopened.err.contains(QStringLiteral("set TALLYRA_PASSWORD")))
        << unopened.err.toStdString();
    qputenv("TALLYRA_PASSWORD", "ledger$7");
    EXPECT_NE(run(info).status, 0);
    qputenv("TALLYRA_PASSWORD", "Ledger$7");
    EXPECT_EQ(run(info).status, 0);

    // A mismatched confirmation, or a change without the current password,
    // changes nothing.
    const QByteArray protectedFile = TempFolder::read(c25);
    const Run mismatch = run({QStringLiteral("password"), p25, QStringLiteral("--set")},
                             QStringLiteral("Other123\nOther124\n"));
    EXPECT_NE(mismatch.status, 0);
    EXPECT_TRUE(mismatch.err.contains(QStringLiteral("don't match")));
    qunsetenv("TALLYRA_PASSWORD");
    EXPECT_NE(run({QStringLiteral("password"), p25, QStringLiteral("--clear")}).status, 0);
    EXPECT_EQ(TempFolder::read(c25), protectedFile);

    qputenv("TALLYRA_PASSWORD", "Ledger$7");
    EXPECT_EQ(run({QStringLiteral("password"), p25, QStringLiteral("--clear")}).status, 0);
    qunsetenv("TALLYRA_PASSWORD");
    EXPECT_EQ(run(info).status, 0);
}

} // namespace
