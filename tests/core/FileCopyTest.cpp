#include "common/FileCopy.h"
#include "common/Exceptions.h"
#include "common/MaintenanceMode.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CopyFileCheckedTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    void write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray read(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList entries() const {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // The copy fails with the given system description and sets the flag.
    void expectFailure(const QString& source, const QString& target, bool failIfExists,
                       const QString& description) {
        try {
            CopyFileChecked(source, target, failIfExists);
            FAIL() << "the copy did not fail";
        } catch (const ECopyFileException& e) {
            EXPECT_EQ(e.message(),
                      "The following error occured during the copy file process:\r" + description);
        }
        EXPECT_TRUE(CopyFileFailed());
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(CopyFileCheckedTest, CopiesEveryByteAndClearsTheFlag) {
    QByteArray bytes;
    for (int i = 0; i < 200000; ++i)
        bytes.append(static_cast<char>(i * 7));
    write(QStringLiteral("Acme.P25"), bytes);
    expectFailure(path(QStringLiteral("missing.P25")), path(QStringLiteral("x.P25")), false,
                  QStringLiteral("No such file or directory"));

    CopyFileChecked(path(QStringLiteral("Acme.P25")), path(QStringLiteral("Copy.P25")), true);
    EXPECT_FALSE(CopyFileFailed());
    EXPECT_EQ(read(QStringLiteral("Copy.P25")), bytes);
}

TEST_F(CopyFileCheckedTest, ReplacesAnExistingTargetUnlessToldNotTo) {
    write(QStringLiteral("new.C25"), "new");
    write(QStringLiteral("old.C25"), "old contents");

    expectFailure(path(QStringLiteral("new.C25")), path(QStringLiteral("old.C25")), true,
                  QStringLiteral("File exists"));
    EXPECT_EQ(read(QStringLiteral("old.C25")), "old contents");

    CopyFileChecked(path(QStringLiteral("new.C25")), path(QStringLiteral("old.C25")), false);
    EXPECT_EQ(read(QStringLiteral("old.C25")), "new");
}

TEST_F(CopyFileCheckedTest, AFailedCopyLeavesNothingBehind) {
    write(QStringLiteral("target.P25"), "keep me");
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));

    expectFailure(path(QStringLiteral("missing.P25")), path(QStringLiteral("target.P25")), false,
                  QStringLiteral("No such file or directory"));
    expectFailure(path(QStringLiteral("folder")), path(QStringLiteral("target.P25")), false,
                  QStringLiteral("Is a directory"));
    EXPECT_THROW(CopyFileChecked(path(QStringLiteral("target.P25")),
                                 path(QStringLiteral("nowhere/target.P25")), false),
                 ECopyFileException);

    EXPECT_EQ(read(QStringLiteral("target.P25")), "keep me");
    EXPECT_EQ(entries(), (QStringList{QStringLiteral("folder"), QStringLiteral("target.P25")}));
}

TEST_F(CopyFileCheckedTest, GivesTheTargetTheSourcePermissions) {
    write(QStringLiteral("source.P25"), "x");
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("source.P25")), permissions));

    CopyFileChecked(path(QStringLiteral("source.P25")), path(QStringLiteral("target.P25")), false);
    EXPECT_EQ(QFile::permissions(path(QStringLiteral("target.P25"))) & 0x0FFF,
              QFile::permissions(path(QStringLiteral("source.P25"))) & 0x0FFF);
}

TEST(CountFiles, CountsMatchingEntriesOfAnyKind) {
    QTemporaryDir dir;
    for (const char* name : {"a.P25", "b.p25", "c.C25", ".hidden.P25"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.P25")));

    EXPECT_EQ(CountFiles(dir.filePath(QStringLiteral("*.P25"))), 4);
    EXPECT_EQ(CountFiles(dir.filePath(QStringLiteral("*.*"))), 5);
    EXPECT_EQ(CountFiles(dir.filePath(QStringLiteral("c.C25"))), 1);
    EXPECT_EQ(CountFiles(dir.filePath(QStringLiteral("*.Dep"))), 0);
    EXPECT_EQ(CountFiles(dir.filePath(QStringLiteral("missing/*.P25"))), 0);
}

TEST(WithTrailingDelimiter, AddsOneDelimiterOnlyWhenMissing) {
    EXPECT_EQ(WithTrailingDelimiter(QStringLiteral("/data")), QStringLiteral("/data/"));
    EXPECT_EQ(WithTrailingDelimiter(QStringLiteral("/data/")), QStringLiteral("/data/"));
    EXPECT_EQ(WithTrailingDelimiter(QString()), QStringLiteral("/"));
}

TEST(MaintenanceMode, IsOnOnlyForTheExactSwitch) {
    const QByteArray saved = qgetenv("TALLYRA_MAINTENANCE");
    qunsetenv("TALLYRA_MAINTENANCE");
    EXPECT_FALSE(MaintenanceMode());
    for (const char* value : {"0", "yes", "1 ", ""}) {
        qputenv("TALLYRA_MAINTENANCE", value);
        EXPECT_FALSE(MaintenanceMode()) << value;
    }
    qputenv("TALLYRA_MAINTENANCE", "1");
    EXPECT_TRUE(MaintenanceMode());
    if (saved.isNull())
        qunsetenv("TALLYRA_MAINTENANCE");
    else
        qputenv("TALLYRA_MAINTENANCE", saved);
}
