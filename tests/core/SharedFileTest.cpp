#include "storage/TSharedFile.h"

#include "RecordFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace RecordFiles;
using Access = TSharedFile::Access;
using Sharing = TSharedFile::Sharing;
using Disposition = TSharedFile::Disposition;

namespace {

const QString kInUse = QStringLiteral("The file is in use by another program.");

struct Opener {
    Access access;
    Sharing sharing;
};

struct SharingCase {
    const char* name;
    Opener first;
    Opener second;
    bool secondOpens;
};

void PrintTo(const SharingCase& c, std::ostream* os) {
    *os << c.name;
}

class SharedFileSharing : public ::testing::TestWithParam<SharingCase> {};

} // namespace

TEST_P(SharedFileSharing, TheSecondOpenerIsLetInOnlyWithoutAClash) {
    const SharingCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TALLYRA.ST"));
    writeFile(path, "records");
    TSharedFile first;
    TSharedFile second;
    ASSERT_TRUE(first.open(path, c.first.access, c.first.sharing, Disposition::OpenExisting));
    EXPECT_EQ(second.open(path, c.second.access, c.second.sharing, Disposition::OpenExisting),
              c.secondOpens);
    EXPECT_EQ(second.isOpen(), c.secondOpens);
    if (!c.secondOpens) {
        EXPECT_EQ(second.errorString(), kInUse);
        first.close();
        EXPECT_TRUE(
            second.open(path, c.second.access, c.second.sharing, Disposition::OpenExisting));
    }
}

INSTANTIATE_TEST_SUITE_P(Matrix, SharedFileSharing,
                         ::testing::Values(SharingCase{"TwoWritersDenyingNothingShare",
                                                       {Access::ReadWrite, Sharing::DenyNone},
                                                       {Access::ReadWrite, Sharing::DenyNone},
                                                       true},
                                           SharingCase{"AReaderJoinsAWriterThatDeniesWriting",
                                                       {Access::ReadWrite, Sharing::DenyWrite},
                                                       {Access::Read, Sharing::DenyNone},
                                                       true},
                                           SharingCase{"AWriterIsRefusedByADenialOfWriting",
                                                       {Access::ReadWrite, Sharing::DenyWrite},
                                                       {Access::ReadWrite, Sharing::DenyNone},
                                                       false},
                                           SharingCase{"DenyingWritingIsRefusedWhileAnotherWrites",
                                                       {Access::ReadWrite, Sharing::DenyNone},
                                                       {Access::ReadWrite, Sharing::DenyWrite},
                                                       false},
                                           SharingCase{"DenyingWritingIsAllowedBesideAReader",
                                                       {Access::Read, Sharing::DenyNone},
                                                       {Access::ReadWrite, Sharing::DenyWrite},
                                                       true},
                                           SharingCase{"TwoReadersDenyingWritingShare",
                                                       {Access::Read, Sharing::DenyWrite},
                                                       {Access::Read, Sharing::DenyWrite},
                                                       true},
                                           SharingCase{"ExclusiveTurnsAwayAReader",
                                                       {Access::ReadWrite, Sharing::DenyReadWrite},
                                                       {Access::Read, Sharing::DenyNone},
                                                       false},
                                           SharingCase{"ExclusiveIsRefusedBesideAReader",
                                                       {Access::Read, Sharing::DenyNone},
                                                       {Access::ReadWrite, Sharing::DenyReadWrite},
                                                       false},
                                           SharingCase{"DenyingReadingTurnsAwayAReader",
                                                       {Access::ReadWrite, Sharing::DenyRead},
                                                       {Access::Read, Sharing::DenyNone},
                                                       false},
                                           SharingCase{"DenyingReadingLetsAWriteOnlyOpenerIn",
                                                       {Access::ReadWrite, Sharing::DenyRead},
                                                       {Access::Write, Sharing::DenyNone},
                                                       true},
                                           SharingCase{"AWriteOnlyOpenerIsSeenByADenialOfWriting",
                                                       {Access::Write, Sharing::DenyNone},
                                                       {Access::Read, Sharing::DenyWrite},
                                                       false}),
                         [](const ::testing::TestParamInfo<SharingCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(SharedFile, ReopeningKeepsTheClaimsWithoutAGap) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ACME.P25"));
    writeFile(path, "0123456789");
    for (Access access : {Access::ReadWrite, Access::Write}) {
        SCOPED_TRACE(int(access));
        TSharedFile holder;
        ASSERT_TRUE(holder.open(path, access, Sharing::DenyWrite, Disposition::OpenExisting));
        ASSERT_TRUE(holder.reopen());
        TSharedFile other;
        EXPECT_FALSE(
            other.open(path, Access::ReadWrite, Sharing::DenyNone, Disposition::OpenExisting));
        EXPECT_TRUE(holder.writeAt(0, "ab", 2));
    }
    EXPECT_EQ(readFile(path), QByteArray("ab23456789"));
}

TEST(SharedFile, OpensOnlyRegularFilesAndCreatesOnlyNewOnes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ACME.P25"));
    TSharedFile f;
    EXPECT_FALSE(TSharedFile::exists(path));
    EXPECT_FALSE(f.open(path, Access::ReadWrite, Sharing::DenyNone, Disposition::OpenExisting));
    EXPECT_TRUE(f.open(path, Access::ReadWrite, Sharing::DenyNone, Disposition::CreateNew));
    EXPECT_EQ(f.size(), 0);
    f.close();
    EXPECT_TRUE(TSharedFile::exists(path));
    EXPECT_FALSE(f.open(path, Access::ReadWrite, Sharing::DenyNone, Disposition::CreateNew));
    EXPECT_FALSE(f.open(dir.path(), Access::Read, Sharing::DenyNone, Disposition::OpenExisting));
    EXPECT_FALSE(f.isOpen());
}

TEST(SharedFile, ReadsStopAtTheEndAndWritesGrowTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ACME.P25"));
    writeFile(path, "abcdef");
    TSharedFile f;
    ASSERT_TRUE(f.open(path, Access::ReadWrite, Sharing::DenyNone, Disposition::OpenExisting));
    char buf[8] = {};
    EXPECT_EQ(f.readAt(4, buf, 8), 2);
    EXPECT_EQ(QByteArray(buf, 2), QByteArray("ef"));
    EXPECT_EQ(f.readAt(6, buf, 8), 0);
    EXPECT_EQ(f.readAt(-1, buf, 8), 0);
    EXPECT_TRUE(f.writeAt(8, "XY", 2));
    EXPECT_EQ(f.size(), 10);
    EXPECT_TRUE(f.truncate(3));
    EXPECT_EQ(f.size(), 3);
    f.close();
    EXPECT_EQ(f.readAt(0, buf, 8), 0);
    EXPECT_FALSE(f.writeAt(0, "Z", 1));
    EXPECT_EQ(f.size(), -1);
    EXPECT_EQ(readFile(path), QByteArray("abc"));
}
