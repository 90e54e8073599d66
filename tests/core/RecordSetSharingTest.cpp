#include "common/Exceptions.h"
#include "storage/TRecordSet.h"
#include "support/ScriptedInterface.h"

#include "RecordFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace RecordFiles;

namespace {

constexpr int kSize = 40;

const QString kOpenErr = QStringLiteral("Unable to open database file");

class RecordSetSharingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        writeFile(path, records({1, 2, 3}, kSize));
    }

    void configure(TRecordSet& r, TFileShareMode share = smShareDenyWrite) {
        r.setRecSize(kSize);
        r.setFileName(path);
        r.setFileShareMode(share);
    }

    QString notice() const {
        return path + QStringLiteral(" is already in use!~~The file has been opened in browse "
                                     "only mode. You will not be able to record any changes.");
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("ACME.P25"));
    ScriptedInterface ui;
};

// A child process that opens the file through its own record set and holds
// it until told to go; the destructor always lets it go and reaps it.
class HoldingProcess {
public:
    HoldingProcess(const QString& path, TFileShareMode share) {
        if (::pipe(m_ready) != 0 || ::pipe(m_release) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(m_ready[0]);
            ::close(m_release[1]);
            TRecordSet rs;
            rs.setRecSize(kSize);
            rs.setFileName(path);
            rs.setFileShareMode(share);
            rs.ShowOpenMode = false;
            rs.OpenRecSet();
            const char state = !rs.Active() ? 'F' : rs.BrowseOnly() ? 'B' : 'W';
            char ignored;
            if (::write(m_ready[1], &state, 1) == 1)
                (void)::read(m_release[0], &ignored, 1);
            ::_exit(0);
        }
        ::close(m_ready[1]);
        ::close(m_release[0]);
    }
    ~HoldingProcess() { release(); }

    // How the child's open went: 'W' writable, 'B' browse-only, 'F' failed.
    char state() {
        char c = '?';
        return m_pid > 0 && ::read(m_ready[0], &c, 1) == 1 ? c : '?';
    }

    void release() {
        if (m_pid <= 0)
            return;
        ::close(m_release[1]);
        ::close(m_ready[0]);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

private:
    int m_ready[2] = {-1, -1};
    int m_release[2] = {-1, -1};
    pid_t m_pid = -1;
};

} // namespace

TEST_F(RecordSetSharingTest, ASecondDenyWriteOpenerGetsABrowseOnlyView) {
    TRecordSet first;
    configure(first);
    first.OpenRecSet();
    ASSERT_TRUE(first.Active());
    EXPECT_FALSE(first.BrowseOnly());
    EXPECT_TRUE(ui.shown.empty());

    TRecordSet second;
    configure(second);
    second.OpenRecSet();
    EXPECT_TRUE(second.Active());
    EXPECT_TRUE(second.BrowseOnly());
    ASSERT_EQ(ui.texts(), QStringList{notice()});
    EXPECT_EQ(ui.shown[0].caption, ::AppTitle);
    EXPECT_EQ(ui.shown[0].style.icon, MsgIcon::Information);
    EXPECT_EQ(second.LastRecord(), 3);
    EXPECT_EQ(second.CurrentRecord(), 1);
    second.setCurrentRecord(2);
    second.GetRec();
    EXPECT_EQ(bufferOf(second), pattern(2, kSize));
}

TEST_F(RecordSetSharingTest, TheNoticeCanBeSilencedOrGivenItsOwnCaption) {
    TRecordSet first;
    configure(first);
    first.OpenRecSet();

    TRecordSet quiet;
    configure(quiet);
    quiet.ShowOpenMode = false;
    quiet.OpenRecSet();
    EXPECT_TRUE(quiet.BrowseOnly());
    EXPECT_TRUE(ui.shown.empty());

    TRecordSet titled;
    configure(titled);
    titled.AppTitle = QStringLiteral("Company file");
    titled.OpenRecSet();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, QStringLiteral("Company file"));
}

// A change that cannot reach the file is refused, never taken for done: the
// post reads the record back, so the buffer shows what the file holds.
TEST_F(RecordSetSharingTest, ChangesThroughABrowseOnlyViewAreRefusedAndChangeNothing) {
    TRecordSet first;
    configure(first);
    first.OpenRecSet();
    TRecordSet second;
    configure(second);
    second.OpenRecSet();
    ASSERT_TRUE(second.BrowseOnly());
    ui.shown.clear();

    second.setCurrentRecord(2);
    second.GetRec();
    EXPECT_NO_THROW(second.PostRec()) << "posting what is on disk changes nothing";
    setBuffer(second, pattern(9, kSize));
    for (auto op : {&TRecordSet::PostRec, &TRecordSet::NewRec, &TRecordSet::DeleteRec}) {
        try {
            (second.*op)();
            ADD_FAILURE() << "a change to a browse-only file went through";
        } catch (const ERecordSetException& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Function is not executable in browse mode."));
        }
    }
    EXPECT_EQ(bufferOf(second), pattern(2, kSize));
    EXPECT_EQ(second.LastRecord(), 3);
    EXPECT_TRUE(ui.shown.empty()) << "a refused delete asks nothing";
    EXPECT_EQ(readFile(path), records({1, 2, 3}, kSize));
}

TEST_F(RecordSetSharingTest, OtherShareModesCannotOpenAFileHeldDenyWrite) {
    TRecordSet first;
    configure(first);
    first.OpenRecSet();
    for (TFileShareMode share :
         {smShareDenyNone, smShareCompat, smShareDenyRead, smShareExclusive}) {
        SCOPED_TRACE(share);
        ui.shown.clear();
        TRecordSet other;
        configure(other, share);
        other.OpenRecSet();
        EXPECT_FALSE(other.Active());
        EXPECT_EQ(ui.texts(), QStringList{kOpenErr});
    }

    // Asking only to read does not clash with a denial of writing.
    ui.shown.clear();
    TRecordSet reader;
    configure(reader, smShareDenyNone);
    reader.setFileOpenMode(omOpenRead);
    reader.OpenRecSet();
    EXPECT_TRUE(reader.Active());
    EXPECT_FALSE(reader.BrowseOnly());
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(RecordSetSharingTest, TheFileIsFreeAgainOnceItsHolderCloses) {
    TRecordSet first;
    configure(first);
    first.OpenRecSet();
    first.CloseRecSet();
    TRecordSet second;
    configure(second);
    second.OpenRecSet();
    EXPECT_TRUE(second.Active());
    EXPECT_FALSE(second.BrowseOnly());
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(RecordSetSharingTest, DeletingKeepsTheFileHeld) {
    TRecordSet first;
    configure(first);
    first.OpenRecSet();
    first.setCurrentRecord(2);
    ui.answers = {MsgResult::Ok};
    first.DeleteRec();
    ASSERT_EQ(readFile(path), records({1, 3}, kSize));

    TRecordSet second;
    configure(second);
    second.ShowOpenMode = false;
    second.OpenRecSet();
    EXPECT_TRUE(second.BrowseOnly());

    setBuffer(first, pattern(9, kSize));
    first.PostRec();
    EXPECT_EQ(readFile(path), records({1, 9}, kSize));
}

TEST_F(RecordSetSharingTest, AnotherProcessHoldingTheFileMakesItBrowseOnly) {
    {
        HoldingProcess holder(path, smShareDenyWrite);
        ASSERT_EQ(holder.state(), 'W');

        TRecordSet rs;
        configure(rs);
        rs.OpenRecSet();
        EXPECT_TRUE(rs.Active());
        EXPECT_TRUE(rs.BrowseOnly());
        EXPECT_EQ(ui.texts(), QStringList{notice()});
        rs.CloseRecSet();
    }

    ui.shown.clear();
    TRecordSet fresh;
    configure(fresh);
    fresh.OpenRecSet();
    EXPECT_TRUE(fresh.Active());
    EXPECT_FALSE(fresh.BrowseOnly());
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(RecordSetSharingTest, AnotherProcessIsTurnedAwayWhileThisOneHoldsTheFile) {
    TRecordSet rs;
    configure(rs);
    rs.OpenRecSet();
    ASSERT_FALSE(rs.BrowseOnly());
    HoldingProcess other(path, smShareDenyWrite);
    EXPECT_EQ(other.state(), 'B');
}
