#include "common/Exceptions.h"
#include "reports/TPageList.h"
#include "reports/TReportCanvas.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// One of every drawing, with texts that need escaping and numbers that only
// survive when written to the millionth.
TPageList EveryDrawing() {
    TPageList list;
    list.Title = QStringLiteral("Saved \"Report\" \\ test");
    TReportCanvas c(list);
    c.SetFont(QStringLiteral("Times New Roman"), 8.5);
    c.SetBold(true);
    c.SetItalic(true);
    c.PrintCenter(QStringLiteral("Grüße \"quoted\"\nsecond line"), 4.25, 1.0 / 3);
    c.SetFont(QStringLiteral("Arial"), 10);
    c.SetBold(false);
    c.SetItalic(false);
    c.PrintDecimal(QStringLiteral("1,234.56"), 7.123456, 2.5);
    c.PrintRight(QStringLiteral("-0"), 0.1 + 0.2, 2.5);
    c.SetPen(10, true);
    c.Line(0.5, 3, 8, 3);
    c.SetPen(0);
    c.Rectangle(0.5, 3.1, 8, 5.55);
    c.NewPage();
    c.FillRect(0.5, 5.16, 8, 10.5, 0xD9D9D9);
    c.Image(1, 1, 2, 2, QByteArrayLiteral("\x89PNG not really"));
    c.NewPage(); // an empty page stays a page
    return list;
}

} // namespace

TEST(PageListTest, SnapshotReadsBackToTheSameListAndTheSameBytes) {
    const TPageList list = EveryDrawing();
    const QByteArray bytes = list.ToSnapshot();
    const TPageList back = TPageList::FromSnapshot(bytes);
    EXPECT_EQ(back.ToSnapshot(), bytes);
    ASSERT_EQ(back.Pages.size(), 3u);
    EXPECT_EQ(back.Title, list.Title);
    EXPECT_EQ(back.Pages[0].Items[0].Text, list.Pages[0].Items[0].Text);
    EXPECT_TRUE(back.Pages[0].Items[0].Font.Bold && back.Pages[0].Items[0].Font.Italic);
    EXPECT_NEAR(back.Pages[0].Items[0].Y1, 1.0 / 3, 1e-6);
    EXPECT_EQ(back.Pages[0].Items[1].Align, TAlign::Decimal);
    EXPECT_TRUE(back.Pages[0].Items[3].Dashed);
    EXPECT_EQ(back.Pages[1].Items[0].Colour, 0xD9D9D9u);
    EXPECT_EQ(back.Pages[1].Items[1].Image, QByteArrayLiteral("\x89PNG not really"));
    EXPECT_TRUE(back.Pages[2].Items.empty());

    TempFolder dir;
    list.SaveSnapshot(dir.file(QStringLiteral("a.ndr")));
    EXPECT_EQ(TempFolder::read(dir.file(QStringLiteral("a.ndr"))), bytes);
    EXPECT_EQ(TPageList::LoadSnapshot(dir.file(QStringLiteral("a.ndr"))).ToSnapshot(), bytes);
}

TEST(PageListTest, SnapshotLinesAreReadableText) {
    TPageList list;
    list.Title = QStringLiteral("T");
    TReportCanvas c(list);
    c.SetFont(QStringLiteral("Arial"), 10);
    c.PrintLeft(QStringLiteral("A B"), 1, 2.5);
    EXPECT_EQ(list.ToSnapshot(), QByteArrayLiteral("TALLYRA-SNAPSHOT 1\n"
                                                   "TITLE \"T\"\n"
                                                   "SIZE 8.5 11\n"
                                                   "PAGE\n"
                                                   "T 1 2.5 L \"Arial\" 10 - 000000 \"A B\"\n"
                                                   "END\n"));
}

struct BadSnapshot {
    const char* name;
    const char* text;
    const char* message;
    friend void PrintTo(const BadSnapshot& b, std::ostream* os) { *os << b.name; }
};

class BadSnapshotTest : public ::testing::TestWithParam<BadSnapshot> {};

TEST_P(BadSnapshotTest, IsRefusedWithItsLine) {
    try {
        TPageList::FromSnapshot(QByteArray(GetParam().text));
        FAIL() << "accepted";
    } catch (const EPrintException& e) {
        EXPECT_EQ(e.message().toStdString(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Snapshots, BadSnapshotTest,
    ::testing::Values(
        BadSnapshot{"not a snapshot", "%PDF-1.4\n", "Saved report, line 1: not a saved report"},
        BadSnapshot{"later version", "TALLYRA-SNAPSHOT 2\nEND\n",
                    "Saved report, line 1: version 2 is not supported"},
        BadSnapshot{"drawing before a page", "TALLYRA-SNAPSHOT 1\nL 0 0 1 1 0 solid 000000\nEND\n",
                    "Saved report, line 2: drawing before the first PAGE"},
        BadSnapshot{"number that is not one",
                    "TALLYRA-SNAPSHOT 1\nPAGE\nL 0 nan 1 1 0 solid 000000\nEND\n",
                    "Saved report, line 3: \"nan\" is not a number"},
        BadSnapshot{"missing value", "TALLYRA-SNAPSHOT 1\nPAGE\nF 0 0 1 1\nEND\n",
                    "Saved report, line 3: F takes 5 values"},
        BadSnapshot{"open quote", "TALLYRA-SNAPSHOT 1\nTITLE \"abc\nEND\n",
                    "Saved report, line 2: unclosed quote or unknown escape"},
        BadSnapshot{"cut short", "TALLYRA-SNAPSHOT 1\nPAGE\n",
                    "Saved report, line 3: the file ends before END"},
        BadSnapshot{"text after the end", "TALLYRA-SNAPSHOT 1\nEND\nPAGE\n",
                    "Saved report, line 3: text after END"}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(PageListTest, MissingSnapshotFileIsReportedByName) {
    try {
        TPageList::LoadSnapshot(QStringLiteral("/nonexistent/x.ndr"));
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("/nonexistent/x.ndr")));
    }
}
