#include "common/Exceptions.h"
#include "storage/TRecordSet.h"
#include "support/FaultyDisk.h"
#include "support/ScriptedInterface.h"

#include "RecordFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace RecordFiles;
using Events = std::vector<std::string>;
using Operation = void (TRecordSet::*)();

namespace {

constexpr int kSize = 40;

const QString kOpenErr = QStringLiteral("Unable to open database file");
const QString kNewErr = QStringLiteral(
    "Unable to create new record.~You have reached the maximum number of records that~can be "
    "created with this version of the program.");
const QString kDelErr = QStringLiteral("Unable to delete current record~you cannot delete the "
                                       "first record when~its the only record in the database.");
const QString kDelMsg = QStringLiteral("Confirm request~Delete current record from database?");

class RecordSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        configure(rs, events);
    }

    void configure(TRecordSet& r, Events& log) {
        r.setRecSize(kSize);
        r.setFileName(path);
        logEvents(r, log);
    }

    // Writes a file of the given pattern records, opens it and forgets the
    // events of opening.
    void openWith(const std::vector<int>& numbers) {
        writeFile(path, records(numbers, kSize));
        rs.OpenRecSet();
        ASSERT_TRUE(rs.Active());
        events.clear();
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("ACME.P25"));
    ScriptedInterface ui;
    TRecordSet rs;
    Events events;
};

// Makes writes past a size fail with EFBIG (instead of killing the process),
// the way a full disk makes them fail.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

TEST(RecordSetProperties, StartWithTheirDefaults) {
    TRecordSet rs;
    EXPECT_EQ(rs.RecSize(), 32);
    EXPECT_EQ(bufferOf(rs), zeros(32));
    EXPECT_TRUE(rs.FileName().isEmpty());
    EXPECT_EQ(rs.FileOpenMode(), omOpenReadWrite);
    EXPECT_EQ(rs.FileShareMode(), smShareDenyNone);
    EXPECT_EQ(rs.MaxRec(), 10000);
    EXPECT_EQ(rs.OpenErrText, kOpenErr);
    EXPECT_EQ(rs.NewErrText, kNewErr);
    EXPECT_EQ(rs.DelErrText, kDelErr);
    EXPECT_EQ(rs.DelMsgText, kDelMsg);
    for (const QString* caption : {&rs.OpenErrCaption, &rs.NewErrCaption, &rs.DelErrCaption,
                                   &rs.DelMsgCaption, &rs.AppTitle})
        EXPECT_TRUE(caption->isEmpty());
    EXPECT_TRUE(rs.AutoCreate);
    EXPECT_TRUE(rs.ShowOpenMode);
    EXPECT_FALSE(rs.Active());
    EXPECT_FALSE(rs.BrowseOnly());
    EXPECT_EQ(rs.CurrentRecord(), 0);
    EXPECT_EQ(rs.FirstRecord(), 1);
    EXPECT_EQ(rs.PriorRecord(), 0);
    EXPECT_EQ(rs.LastRecord(), 0);
    EXPECT_EQ(rs.RecordCount(), 0);
}

TEST(RecordSetProperties, RecSizeReplacesTheBufferOnlyForANewSizeOfAtLeast32) {
    struct Row {
        const char* name;
        int value;
        int size;
        bool cleared;
    };
    const Row rows[] = {
        {"below 32 is ignored", 31, 40, false},
        {"zero is ignored", 0, 40, false},
        {"the current size keeps the buffer", 40, 40, false},
        {"32 is taken", 32, 32, true},
        {"an employee record", 44920, 44920, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TRecordSet rs;
        rs.setRecSize(40);
        setBuffer(rs, QByteArray(40, char(0xAB)));
        rs.setRecSize(row.value);
        EXPECT_EQ(rs.RecSize(), row.size);
        EXPECT_EQ(bufferOf(rs), row.cleared ? zeros(row.size) : QByteArray(40, char(0xAB)));
    }
}

TEST_F(RecordSetTest, OpeningAMissingFileCreatesOneZeroRecord) {
    setBuffer(rs, pattern(9, kSize));
    rs.OpenRecSet();
    EXPECT_TRUE(rs.Active());
    EXPECT_FALSE(rs.BrowseOnly());
    EXPECT_EQ(readFile(path), zeros(kSize));
    EXPECT_EQ(events, (Events{"BeforeOpen", "CreateFile", "AfterOpen"}));
    EXPECT_EQ(rs.CurrentRecord(), 1);
    EXPECT_EQ(rs.LastRecord(), 1);
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(bufferOf(rs), zeros(kSize));
    EXPECT_EQ(rs.OpenErrCaption, ::AppTitle);
    EXPECT_EQ(rs.AppTitle, ::AppTitle);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(RecordSetTest, CreateFileHandlerFillsTheNewFile) {
    prepend(rs.OnCreateFile, [](TRecordSet& s) {
        setBuffer(s, pattern(1, kSize));
        s.PostRec();
    });
    rs.OpenRecSet();
    EXPECT_EQ(readFile(path), pattern(1, kSize));
    EXPECT_EQ(events, (Events{"BeforeOpen", "BeforePost", "AfterPost", "CreateFile", "AfterOpen"}));
}

TEST_F(RecordSetTest, OpeningAnExistingFileLeavesTheBufferUnread) {
    writeFile(path, records({1, 2, 3}, kSize));
    rs.OpenRecSet();
    EXPECT_EQ(events, (Events{"BeforeOpen", "AfterOpen"}));
    EXPECT_EQ(rs.CurrentRecord(), 1);
    EXPECT_EQ(rs.LastRecord(), 3);
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_EQ(bufferOf(rs), zeros(kSize));
    rs.GetRec();
    EXPECT_EQ(bufferOf(rs), pattern(1, kSize));
    EXPECT_EQ(readFile(path), records({1, 2, 3}, kSize));
}

TEST_F(RecordSetTest, OpenFailuresShowOpenErrTextAndLeaveTheSetInactive) {
    struct Row {
        const char* name;
        QString fileName;
        bool autoCreate;
    };
    const QString missing = dir.filePath(QStringLiteral("NEW.P25"));
    const Row rows[] = {
        {"blank file name", QStringLiteral("  "), true},
        {"missing file without AutoCreate", missing, false},
        {"missing folder", dir.filePath(QStringLiteral("nowhere/NEW.P25")), true},
        {"folder as file name", dir.path(), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ui.shown.clear();
        Events log;
        TRecordSet r;
        configure(r, log);
        r.setFileName(row.fileName);
        r.setFileShareMode(smShareDenyWrite);
        r.AutoCreate = row.autoCreate;
        r.OpenRecSet();
        EXPECT_FALSE(r.Active());
        EXPECT_EQ(log, Events{"BeforeOpen"});
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.texts().front(), kOpenErr);
        EXPECT_EQ(ui.shown[0].caption, ::AppTitle);
        EXPECT_EQ(ui.shown[0].style.icon, MsgIcon::Error);
        EXPECT_FALSE(QFile::exists(missing));
    }
}

TEST_F(RecordSetTest, BlankCaptionsTakeTheProgramTitleAndOthersStay) {
    rs.OpenErrCaption = QStringLiteral("Client file");
    rs.AppTitle = QStringLiteral("  ");
    rs.setFileName(QString());
    rs.OpenRecSet();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, QStringLiteral("Client file"));
    EXPECT_EQ(rs.AppTitle, ::AppTitle);
}

TEST_F(RecordSetTest, AFileWithoutReadPermissionCannotBeOpened) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file whatever its permissions";
    writeFile(path, records({1}, kSize));
    ASSERT_EQ(chmod(path.toLocal8Bit().constData(), 0200), 0);
    rs.setFileShareMode(smShareDenyWrite);
    rs.OpenRecSet();
    EXPECT_FALSE(rs.Active());
    EXPECT_EQ(ui.texts(), QStringList{kOpenErr});
}

TEST_F(RecordSetTest, AWriteProtectedFileOpensBrowseOnlyUnderDenyWriteAndNotOtherwise) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes every file whatever its permissions";
    writeFile(path, records({1}, kSize));
    ASSERT_EQ(chmod(path.toLocal8Bit().constData(), 0444), 0);
    rs.OpenRecSet();
    EXPECT_FALSE(rs.Active());
    EXPECT_EQ(ui.texts(), QStringList{kOpenErr});
    ui.shown.clear();
    rs.setFileShareMode(smShareDenyWrite);
    rs.OpenRecSet();
    EXPECT_TRUE(rs.Active());
    EXPECT_TRUE(rs.BrowseOnly());
    EXPECT_EQ(ui.shown.size(), 1u);
}

TEST_F(RecordSetTest, AVetoInBeforeOpenStopsWithoutAMessage) {
    bool veto = true;
    prepend(rs.OnBeforeOpen, [&veto](TRecordSet& s) {
        if (veto)
            s.Cancel();
    });
    rs.OpenRecSet();
    EXPECT_FALSE(rs.Active());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(events, Events{"BeforeOpen"});
    veto = false;
    events.clear();
    rs.OpenRecSet();
    EXPECT_TRUE(rs.Active());
    EXPECT_EQ(events, (Events{"BeforeOpen", "CreateFile", "AfterOpen"}));
}

TEST_F(RecordSetTest, OperationsOfAnInactiveSetDoNothing) {
    writeFile(path, records({1, 2}, kSize));
    for (const char* when : {"never opened", "closed again"}) {
        SCOPED_TRACE(when);
        if (std::string(when) == "closed again") {
            rs.OpenRecSet();
            rs.setCurrentRecord(2);
            rs.CloseRecSet();
        }
        events.clear();
        ui.answers = {MsgResult::Ok};
        setBuffer(rs, pattern(7, kSize));
        const int current = rs.CurrentRecord();
        for (Operation op :
             {&TRecordSet::CloseRecSet, &TRecordSet::RootRec, &TRecordSet::PostRec,
              &TRecordSet::NewRec, &TRecordSet::GetRec, &TRecordSet::FirstRec, &TRecordSet::LastRec,
              &TRecordSet::NextRec, &TRecordSet::PriorRec, &TRecordSet::PushRec,
              &TRecordSet::PopRec, &TRecordSet::NewRecData, &TRecordSet::DeleteRec})
            (rs.*op)();
        rs.setCurrentRecord(1);
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(ui.shown.empty());
        EXPECT_EQ(bufferOf(rs), pattern(7, kSize));
        EXPECT_EQ(rs.CurrentRecord(), current);
        EXPECT_EQ(rs.PriorRecord(), 0);
        EXPECT_EQ(rs.RecordCount(), 0);
        EXPECT_EQ(readFile(path), records({1, 2}, kSize));
    }
}

TEST_F(RecordSetTest, CloseFiresItsEventsAndOpeningTwiceDoesNothing) {
    openWith({1, 2});
    rs.OpenRecSet();
    EXPECT_TRUE(events.empty());
    rs.CloseRecSet();
    EXPECT_FALSE(rs.Active());
    EXPECT_EQ(events, (Events{"BeforeClose", "AfterClose"}));
    EXPECT_EQ(rs.RecordCount(), 0);
}

TEST_F(RecordSetTest, NavigationReadsTheRightRecordAndWrapsAround) {
    openWith({1, 2, 3, 4, 5});
    struct Row {
        const char* name;
        int from;
        Operation op;
        int to;
    };
    const Row rows[] = {
        {"next moves on", 2, &TRecordSet::NextRec, 3},
        {"next on the last wraps to the first", 5, &TRecordSet::NextRec, 1},
        {"prior moves back", 3, &TRecordSet::PriorRec, 2},
        {"prior on the first wraps to the last", 1, &TRecordSet::PriorRec, 5},
        {"first", 4, &TRecordSet::FirstRec, 1},
        {"last", 2, &TRecordSet::LastRec, 5},
        {"get reads the current record", 4, &TRecordSet::GetRec, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        rs.setCurrentRecord(row.from);
        ASSERT_EQ(rs.CurrentRecord(), row.from);
        events.clear();
        (rs.*row.op)();
        EXPECT_EQ(rs.CurrentRecord(), row.to);
        EXPECT_EQ(bufferOf(rs), pattern(row.to, kSize));
        EXPECT_EQ(events, Events{"AfterRead"});
    }
    EXPECT_EQ(readFile(path), records({1, 2, 3, 4, 5}, kSize));
}

TEST_F(RecordSetTest, AssigningCurrentRecordTakesOnlyExistingRecords) {
    openWith({1, 2, 3});
    struct Row {
        int value;
        int current;
        bool bof;
        bool eof;
    };
    const Row rows[] = {{0, 2, false, false},       {-1, 2, false, false}, {4, 2, false, false},
                        {INT_MAX, 2, false, false}, {1, 1, true, false},   {3, 3, false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        rs.setCurrentRecord(2);
        rs.setCurrentRecord(row.value);
        EXPECT_EQ(rs.CurrentRecord(), row.current);
        EXPECT_EQ(rs.Bof(), row.bof);
        EXPECT_EQ(rs.Eof(), row.eof);
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(bufferOf(rs), zeros(kSize));
}

TEST_F(RecordSetTest, RootNextPopVisitsEveryRecordAndReturns) {
    openWith({1, 2, 3, 4, 5});
    rs.setCurrentRecord(3);
    std::vector<int> seen;
    rs.OnAfterRead = [&seen](TRecordSet& s) {
        seen.push_back(s.CurrentRecord());
        EXPECT_EQ(bufferOf(s), pattern(s.CurrentRecord(), kSize));
    };
    rs.RootRec();
    EXPECT_EQ(rs.CurrentRecord(), 0);
    EXPECT_EQ(rs.PriorRecord(), 3);
    for (int i = 0, n = rs.RecordCount(); i < n; ++i)
        rs.NextRec();
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
    rs.PopRec();
    EXPECT_EQ(rs.CurrentRecord(), 3);
    EXPECT_EQ(bufferOf(rs), pattern(3, kSize));

    // One saved position, not a stack.
    rs.PushRec();
    rs.setCurrentRecord(1);
    rs.PushRec();
    rs.setCurrentRecord(5);
    rs.PopRec();
    EXPECT_EQ(rs.CurrentRecord(), 1);
}

TEST_F(RecordSetTest, PostWritesTheBufferOverTheCurrentRecordOnly) {
    openWith({1, 2, 3});
    prepend(rs.OnBeforePost, [](TRecordSet& s) { setBuffer(s, pattern(9, kSize)); });
    rs.setCurrentRecord(2);
    rs.PostRec();
    EXPECT_EQ(readFile(path), records({1, 9, 3}, kSize));
    EXPECT_EQ(events, (Events{"BeforePost", "AfterPost"}));
    EXPECT_EQ(rs.CurrentRecord(), 2);
    EXPECT_EQ(rs.LastRecord(), 3);
}

TEST_F(RecordSetTest, AVetoStopsItsOperationOnceAndLeavesTheFileAlone) {
    struct Row {
        const char* name;
        TRecordSet::TNotifyEvent TRecordSet::*before;
        Operation op;
        Events vetoed;
        Events allowed;
        std::vector<int> after;
    };
    const Row rows[] = {
        {"post",
         &TRecordSet::OnBeforePost,
         &TRecordSet::PostRec,
         {"BeforePost"},
         {"BeforePost", "AfterPost"},
         {1, 9, 3}},
        {"new record",
         &TRecordSet::OnBeforeNewRec,
         &TRecordSet::NewRec,
         {"BeforeNewRec"},
         {"BeforeNewRec", "AfterRead", "AfterNewRec"},
         {1, 2, 3, 0}},
        {"delete",
         &TRecordSet::OnBeforeDelete,
         &TRecordSet::DeleteRec,
         {"BeforeDelete"},
         {"BeforeDelete", "AfterRead", "AfterRead", "AfterDelete"},
         {1, 3}},
        {"close",
         &TRecordSet::OnBeforeClose,
         &TRecordSet::CloseRecSet,
         {"BeforeClose"},
         {"BeforeClose", "AfterClose"},
         {1, 2, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeFile(path, records({1, 2, 3}, kSize));
        Events log;
        TRecordSet r;
        configure(r, log);
        bool veto = true;
        prepend(r.*row.before, [&veto](TRecordSet& s) {
            if (veto)
                s.Cancel();
            veto = false;
        });
        r.OpenRecSet();
        r.setCurrentRecord(2);
        setBuffer(r, pattern(9, kSize));
        log.clear();
        ui.answers = {MsgResult::Ok, MsgResult::Ok};

        (r.*row.op)();
        EXPECT_EQ(log, row.vetoed);
        EXPECT_EQ(readFile(path), records({1, 2, 3}, kSize));
        EXPECT_TRUE(r.Active());
        EXPECT_EQ(r.CurrentRecord(), 2);
        EXPECT_EQ(r.LastRecord(), 3);
        EXPECT_EQ(bufferOf(r), pattern(9, kSize));

        log.clear();
        (r.*row.op)();
        EXPECT_EQ(log, row.allowed);
        EXPECT_EQ(readFile(path), records(row.after, kSize));
    }
}

TEST_F(RecordSetTest, OnlyAVetoFromItsOwnEventStopsAnOperation) {
    openWith({1, 2});
    rs.Cancel();
    setBuffer(rs, pattern(9, kSize));
    rs.PostRec();
    EXPECT_EQ(readFile(path), records({9, 2}, kSize));

    // A handler that vetoes the close and still saves the record gets both.
    prepend(rs.OnBeforeClose, [](TRecordSet& s) {
        s.Cancel();
        setBuffer(s, pattern(8, kSize));
        s.PostRec();
    });
    rs.CloseRecSet();
    EXPECT_TRUE(rs.Active());
    EXPECT_EQ(readFile(path), records({8, 2}, kSize));
}

TEST_F(RecordSetTest, NewRecAppendsAZeroRecordAndMakesItCurrent) {
    openWith({1, 2});
    rs.GetRec();
    events.clear();
    rs.OnAfterRead = [this](TRecordSet& s) {
        events.emplace_back("AfterRead");
        EXPECT_EQ(s.CurrentRecord(), 3);
        EXPECT_EQ(bufferOf(s), zeros(kSize));
    };
    rs.NewRec();
    EXPECT_EQ(readFile(path), records({1, 2, 0}, kSize));
    EXPECT_EQ(events, (Events{"BeforeNewRec", "AfterRead", "AfterNewRec"}));
    EXPECT_EQ(rs.CurrentRecord(), 3);
    EXPECT_EQ(rs.LastRecord(), 3);
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_TRUE(rs.Eof());
}

TEST_F(RecordSetTest, NewRecAtMaxRecIsRefusedWithNewErrText) {
    openWith({1, 2});
    rs.setMaxRec(2);
    rs.NewRec();
    EXPECT_EQ(readFile(path), records({1, 2}, kSize));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(rs.LastRecord(), 2);
    ASSERT_EQ(ui.texts(), QStringList{kNewErr});
    EXPECT_EQ(ui.shown[0].caption, ::AppTitle);
    EXPECT_EQ(ui.shown[0].style.icon, MsgIcon::Error);
    EXPECT_EQ(rs.NewErrCaption, ::AppTitle);

    rs.setMaxRec(3);
    rs.NewRec();
    EXPECT_EQ(rs.LastRecord(), 3);
    rs.NewRec();
    EXPECT_EQ(rs.LastRecord(), 3);
    EXPECT_EQ(ui.shown.size(), 2u);
}

TEST_F(RecordSetTest, APartialTrailingRecordIsIgnoredAndOverwrittenByTheNextNewRecord) {
    writeFile(path, records({1, 2}, kSize) + pattern(3, kSize).left(kSize / 2));
    rs.OpenRecSet();
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.LastRecord(), 2);
    rs.setCurrentRecord(2);
    rs.NextRec();
    EXPECT_EQ(rs.CurrentRecord(), 1);
    rs.NewRec();
    EXPECT_EQ(readFile(path), records({1, 2, 0}, kSize));
    EXPECT_EQ(rs.LastRecord(), 3);
}

TEST_F(RecordSetTest, DeleteClosesTheGapAndShowsTheRecordThatTookItsPlace) {
    struct Row {
        const char* name;
        std::vector<int> file;
        int deleted;
        std::vector<int> left;
        int current;
    };
    const Row rows[] = {
        {"a middle record", {1, 2, 3, 4, 5}, 2, {1, 3, 4, 5}, 2},
        {"the first record", {1, 2, 3, 4, 5}, 1, {2, 3, 4, 5}, 1},
        {"the last record", {1, 2, 3, 4, 5}, 5, {1, 2, 3, 4}, 1},
        {"one of two", {1, 2}, 1, {2}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeFile(path, records(row.file, kSize));
        ui.shown.clear();
        ui.answers = {MsgResult::Ok};
        Events log;
        TRecordSet r;
        configure(r, log);
        std::vector<int> busyWhileReading;
        prepend(r.OnAfterRead, [&](TRecordSet&) { busyWhileReading.push_back(ui.busyDepth); });
        prepend(r.OnAfterDelete, [&](TRecordSet&) { EXPECT_EQ(ui.busyDepth, 0); });
        r.OpenRecSet();
        r.setCurrentRecord(row.deleted);
        log.clear();

        r.DeleteRec();
        EXPECT_EQ(readFile(path), records(row.left, kSize));
        EXPECT_EQ(r.LastRecord(), int(row.left.size()));
        EXPECT_EQ(r.RecordCount(), int(row.left.size()));
        EXPECT_EQ(r.CurrentRecord(), row.current);
        EXPECT_EQ(bufferOf(r), pattern(row.left[size_t(row.current - 1)], kSize));

        const size_t moved = row.file.size() - size_t(row.deleted);
        Events expected{"BeforeDelete"};
        expected.insert(expected.end(), moved + 1, "AfterRead");
        expected.emplace_back("AfterDelete");
        EXPECT_EQ(log, expected);
        EXPECT_EQ(busyWhileReading, std::vector<int>(moved + 1, 1));
        EXPECT_EQ(ui.busyDepth, 0);

        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.texts().front(), kDelMsg);
        EXPECT_EQ(ui.shown[0].caption, ::AppTitle);
        EXPECT_EQ(ui.shown[0].style.buttons, MsgButtons::OkCancel);
        EXPECT_EQ(ui.shown[0].style.icon, MsgIcon::Question);
        EXPECT_EQ(ui.shown[0].style.defaultButton, MsgResult::Cancel);
    }
}

TEST_F(RecordSetTest, DeletingTheOnlyRecordIsRefusedWithDelErrText) {
    openWith({1});
    rs.DeleteRec();
    ASSERT_EQ(ui.texts(), QStringList{kDelErr});
    EXPECT_EQ(ui.shown[0].style.icon, MsgIcon::Error);
    EXPECT_EQ(ui.shown[0].caption, ::AppTitle);
    EXPECT_EQ(rs.DelErrCaption, ::AppTitle);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(readFile(path), records({1}, kSize));
}

TEST_F(RecordSetTest, DeleteWithoutTheOperatorsOkChangesNothing) {
    openWith({1, 2, 3});
    rs.setCurrentRecord(2);
    rs.DeleteRec();
    EXPECT_EQ(ui.texts(), QStringList{kDelMsg});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(rs.CurrentRecord(), 2);
    EXPECT_EQ(readFile(path), records({1, 2, 3}, kSize));
}

TEST_F(RecordSetTest, BeforeTheFirstRecordThereIsNothingToReadWriteOrDelete) {
    openWith({1, 2, 3});
    rs.setCurrentRecord(2);
    rs.GetRec();
    rs.RootRec();
    events.clear();
    rs.GetRec();
    EXPECT_EQ(bufferOf(rs), zeros(kSize));
    EXPECT_EQ(events, Events{"AfterRead"});

    events.clear();
    setBuffer(rs, pattern(9, kSize));
    rs.PostRec();
    EXPECT_EQ(events, Events{"BeforePost"});

    events.clear();
    ui.answers = {MsgResult::Ok};
    rs.DeleteRec();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(readFile(path), records({1, 2, 3}, kSize));

    rs.PopRec();
    EXPECT_EQ(rs.CurrentRecord(), 2);
}

TEST_F(RecordSetTest, AThrowingBeforeDeleteHandlerLeavesEverythingAsItWas) {
    openWith({1, 2, 3});
    rs.setCurrentRecord(2);
    rs.GetRec();
    events.clear();
    rs.OnBeforeDelete = [](TRecordSet&) {
        throw ERecordSetException(QStringLiteral("You cannot delete an employee with totals."));
    };
    ui.answers = {MsgResult::Ok};
    EXPECT_THROW(rs.DeleteRec(), ERecordSetException);
    EXPECT_EQ(readFile(path), records({1, 2, 3}, kSize));
    EXPECT_EQ(rs.CurrentRecord(), 2);
    EXPECT_EQ(rs.LastRecord(), 3);
    EXPECT_EQ(bufferOf(rs), pattern(2, kSize));
    EXPECT_EQ(ui.busyDepth, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(RecordSetTest, AHandlerThrowingWhileDeleteMovesRecordsLeavesTheFileAsItWas) {
    openWith({1, 2, 3, 4});
    rs.setCurrentRecord(2);
    rs.GetRec();
    int reads = 0;
    rs.OnAfterRead = [&reads](TRecordSet&) {
        if (++reads == 2)
            throw ERecordSetException(QStringLiteral("no memory for the working record"));
    };
    ui.answers = {MsgResult::Ok};
    EXPECT_THROW(rs.DeleteRec(), ERecordSetException);
    EXPECT_EQ(readFile(path), records({1, 2, 3, 4}, kSize));
    EXPECT_EQ(rs.CurrentRecord(), 2);
    EXPECT_EQ(rs.LastRecord(), 4);
    EXPECT_EQ(bufferOf(rs), pattern(2, kSize));
    EXPECT_EQ(ui.busyDepth, 0);
}

// A disk that fails while the records move must not leave an employee in
// the file twice: the records already moved go back, and the buffer shows
// the record that is current again.
TEST_F(RecordSetTest, AWriteFailingWhileDeleteMovesRecordsPutsThemBack) {
    using Op = TSharedFile::Operation;
    struct Row {
        const char* name;
        Op operation;
        int allowed, failing;
        std::vector<int> left;
        bool putBack;
    };
    const Row rows[] = {
        {"the second move fails once", Op::Write, 1, 1, {1, 2, 3, 4, 5}, true},
        {"the truncation fails once", Op::Truncate, 0, 1, {1, 2, 3, 4, 5}, true},
        {"the disk stays full", Op::Write, 1, INT_MAX, {1, 3, 3, 4, 5}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeFile(path, records({1, 2, 3, 4, 5}, kSize));
        TRecordSet r;
        r.setRecSize(kSize);
        r.setFileName(path);
        r.OpenRecSet();
        r.setCurrentRecord(2);
        r.GetRec();
        ui.answers = {MsgResult::Ok};
        {
            FaultyDisk disk(QStringLiteral(".P25"), row.allowed, row.failing, row.operation);
            try {
                r.DeleteRec();
                ADD_FAILURE() << "the failed delete went unnoticed";
            } catch (const ERecordSetException& e) {
                EXPECT_EQ(e.message().contains(QStringLiteral("could not be put back")),
                          !row.putBack)
                    << e.what();
            }
        }
        EXPECT_EQ(readFile(path), records(row.left, kSize));
        EXPECT_EQ(r.CurrentRecord(), 2);
        EXPECT_EQ(r.LastRecord(), 5);
        EXPECT_EQ(bufferOf(r), pattern(row.left[1], kSize));
        EXPECT_EQ(ui.busyDepth, 0);
    }
}

TEST_F(RecordSetTest, AThrowingBeforePostHandlerWritesNothing) {
    openWith({1, 2});
    rs.OnBeforePost = [](TRecordSet& s) {
        setBuffer(s, pattern(9, kSize));
        throw EFieldException(QStringLiteral("Employee's Zip Code is missing"));
    };
    EXPECT_THROW(rs.PostRec(), EFieldException);
    EXPECT_EQ(readFile(path), records({1, 2}, kSize));
}

TEST_F(RecordSetTest, AnOpenEndingInAnExceptionTakesBackTheFileItCreated) {
    bool fail = true;
    prepend(rs.OnCreateFile, [&fail](TRecordSet& s) {
        setBuffer(s, pattern(1, kSize));
        s.PostRec();
        if (fail)
            throw ERecordSetException(QStringLiteral("no defaults"));
    });
    EXPECT_THROW(rs.OpenRecSet(), ERecordSetException);
    EXPECT_FALSE(rs.Active());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(rs.LastRecord(), 0);

    fail = false;
    events.clear();
    rs.OpenRecSet();
    EXPECT_TRUE(rs.Active());
    EXPECT_EQ(events, (Events{"BeforeOpen", "BeforePost", "AfterPost", "CreateFile", "AfterOpen"}));
    EXPECT_EQ(readFile(path), pattern(1, kSize));
}

TEST_F(RecordSetTest, AnOpenEndingInAnExceptionLetsGoOfAnExistingFile) {
    writeFile(path, records({1, 2}, kSize));
    rs.setFileShareMode(smShareDenyWrite);
    rs.OnAfterOpen = [](TRecordSet&) { throw ERecordSetException(QStringLiteral("broken")); };
    EXPECT_THROW(rs.OpenRecSet(), ERecordSetException);
    EXPECT_FALSE(rs.Active());
    EXPECT_EQ(readFile(path), records({1, 2}, kSize));

    Events log;
    TRecordSet other;
    configure(other, log);
    other.setFileShareMode(smShareDenyWrite);
    other.OpenRecSet();
    EXPECT_TRUE(other.Active());
    EXPECT_FALSE(other.BrowseOnly());
}

TEST_F(RecordSetTest, AFailedWriteRaisesAndChangesNothing) {
    openWith({1, 2});
    rs.GetRec();
    events.clear();
    {
        FileSizeLimit limit(2 * kSize);
        try {
            rs.NewRec();
            ADD_FAILURE() << "the failed write went unnoticed";
        } catch (const ERecordSetException& e) {
            EXPECT_TRUE(
                e.message().startsWith(QStringLiteral("Unable to write to database file~") + path))
                << e.what();
        }
    }
    EXPECT_EQ(events, Events{"BeforeNewRec"});
    EXPECT_EQ(rs.LastRecord(), 2);
    EXPECT_EQ(rs.CurrentRecord(), 1);
    EXPECT_EQ(bufferOf(rs), pattern(1, kSize));
    EXPECT_EQ(readFile(path), records({1, 2}, kSize));
}

TEST_F(RecordSetTest, AChangeThroughAReadOnlyOpenIsRefusedAndReadBack) {
    writeFile(path, records({1, 2}, kSize));
    rs.setFileOpenMode(omOpenRead);
    rs.OpenRecSet();
    events.clear();
    setBuffer(rs, pattern(9, kSize));
    EXPECT_THROW(rs.PostRec(), ERecordSetException);
    EXPECT_EQ(events, (Events{"BeforePost", "AfterRead"}));
    EXPECT_EQ(bufferOf(rs), pattern(1, kSize));
    EXPECT_EQ(readFile(path), records({1, 2}, kSize));
}

TEST_F(RecordSetTest, AnEmptyFileOpensWithoutRecordsAndNavigatesSafely) {
    writeFile(path, QByteArray());
    rs.OpenRecSet();
    ASSERT_TRUE(rs.Active());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(rs.LastRecord(), 0);
    EXPECT_EQ(rs.CurrentRecord(), 1);
    for (Operation op : {&TRecordSet::GetRec, &TRecordSet::NextRec, &TRecordSet::PriorRec,
                         &TRecordSet::FirstRec, &TRecordSet::LastRec, &TRecordSet::PopRec}) {
        setBuffer(rs, pattern(9, kSize));
        (rs.*op)();
        EXPECT_EQ(bufferOf(rs), zeros(kSize));
        EXPECT_EQ(rs.CurrentRecord(), 1);
    }
    rs.DeleteRec();
    EXPECT_EQ(ui.texts(), QStringList{kDelErr});
    EXPECT_EQ(readFile(path), QByteArray());
}

TEST_F(RecordSetTest, PostingToAnEmptyFileWritesItsFirstRecord) {
    writeFile(path, QByteArray());
    rs.OpenRecSet();
    events.clear();
    setBuffer(rs, pattern(1, kSize));
    rs.PostRec();
    EXPECT_EQ(events, (Events{"BeforePost", "AfterPost"}));
    EXPECT_EQ(readFile(path), pattern(1, kSize));
    EXPECT_EQ(rs.LastRecord(), 1);
    rs.NewRec();
    EXPECT_EQ(readFile(path), records({1, 0}, kSize));
    EXPECT_EQ(rs.LastRecord(), 2);
}

TEST_F(RecordSetTest, ARecordCutShortByAnotherProgramReadsAsZeros) {
    openWith({1, 2, 3});
    rs.setCurrentRecord(2);
    rs.GetRec();
    ASSERT_TRUE(QFile::resize(path, kSize + kSize / 2));
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.LastRecord(), 3);
    rs.GetRec();
    EXPECT_EQ(bufferOf(rs), pattern(2, kSize).left(kSize / 2) + zeros(kSize - kSize / 2));
    rs.NextRec();
    EXPECT_EQ(rs.CurrentRecord(), 3);
    EXPECT_EQ(bufferOf(rs), zeros(kSize));

    writeFile(path, records({1, 2, 3, 4}, kSize));
    EXPECT_EQ(rs.RecordCount(), 4);
    EXPECT_EQ(rs.LastRecord(), 3);
}
