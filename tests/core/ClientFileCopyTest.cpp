#include "storage/ClientFileCopy.h"
#include "common/Exceptions.h"
#include "storage/TSharedFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

class ClientFileCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        TempFolder::write(from.file(QStringLiteral("ACME.C25")), "new company");
        TempFolder::write(from.file(QStringLiteral("ACME.P25")), "new employees");
    }

    std::vector<TFileCopy> copies() const {
        return {{from.file(QStringLiteral("ACME.C25")), to.file(QStringLiteral("ACME.C25"))},
                {from.file(QStringLiteral("ACME.P25")), to.file(QStringLiteral("ACME.P25"))}};
    }

    TempFolder from, to;
};

// Replacing a file another program holds would leave that program writing
// into a file without a name: everything it saved afterwards would be lost.
TEST_F(ClientFileCopyTest, ATargetHeldByAnotherOpenerIsRefusedAndKeptWhole) {
    const QString heldPath = to.file(QStringLiteral("ACME.P25"));
    TempFolder::write(to.file(QStringLiteral("ACME.C25")), "old company");
    TempFolder::write(heldPath, "old employees");
    TSharedFile holder;
    ASSERT_TRUE(holder.open(heldPath, TSharedFile::Access::ReadWrite,
                            TSharedFile::Sharing::DenyWrite,
                            TSharedFile::Disposition::OpenExisting));
    try {
        CopyClientFiles(copies());
        ADD_FAILURE() << "the held file was replaced";
    } catch (const ECopyFileException& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("is in use by another program")))
            << e.what();
    }
    EXPECT_EQ(TempFolder::read(to.file(QStringLiteral("ACME.C25"))), "old company");
    ASSERT_TRUE(holder.writeAt(0, "OLD", 3));
    EXPECT_EQ(TempFolder::read(heldPath), "OLD employees");

    holder.close();
    CopyClientFiles(copies());
    EXPECT_EQ(TempFolder::read(heldPath), "new employees");
}

// A copy that fails after another has gone through takes that one back, so
// the target is never a company file beside an older or missing employee file.
TEST_F(ClientFileCopyTest, AFailedCopyPutsBackTheFilesAlreadyReplaced) {
    QFile::remove(from.file(QStringLiteral("ACME.P25")));
    for (bool existed : {false, true}) {
        SCOPED_TRACE(existed);
        const QString company = to.file(QStringLiteral("ACME.C25"));
        if (existed) {
            TempFolder::write(company, "old company");
            TempFolder::write(to.file(QStringLiteral("ACME.P25")), "old employees");
        }
        EXPECT_THROW(CopyClientFiles(copies()), ECopyFileException);
        EXPECT_EQ(QFile::exists(company), existed);
        EXPECT_EQ(TempFolder::read(company), existed ? QByteArray("old company") : QByteArray());
        EXPECT_EQ(QFile::exists(to.file(QStringLiteral("ACME.P25"))), existed);
    }
}

} // namespace
