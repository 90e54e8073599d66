#include "common/Exceptions.h"
#include "reports/TPageList.h"
#include "reports/TReportCanvas.h"
#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A white picture of one pixel.
const QByteArray OnePixelPng = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAAAAAA6fptVAAAACklEQVR4nGNgAAAAAgABSK+kcQAAAABJRU5ErkJggg==");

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
    c.Image(1, 1, 2, 2, OnePixelPng);
    c.SetPen(6);
    c.Circle(4, 6, 0.25);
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
    EXPECT_EQ(back.Pages[1].Items[1].Image, OnePixelPng);
    EXPECT_EQ(back.Pages[1].Items[2].kind, TPageItem::Kind::Ellipse);
    EXPECT_EQ(back.Pages[1].Items[2].X2, 4.25);
    EXPECT_EQ(back.Pages[1].Items[2].PenWidth, 6);
    // The ellipse needs the second version of the format.
    EXPECT_TRUE(bytes.startsWith("TALLYRA-SNAPSHOT 2\n"));
    EXPECT_TRUE(back.Pages[2].Items.empty());

    TempFolder dir;
    list.SaveSnapshot(dir.file(QStringLiteral("a.ndr")));
    EXPECT_EQ(TempFolder::read(dir.file(QStringLiteral("a.ndr"))), bytes);
    EXPECT_EQ(TPageList::LoadSnapshot(dir.file(QStringLiteral("a.ndr"))).ToSnapshot(), bytes);
}

// A snapshot written elsewhere may give more places than this program
// writes: it reads as what saving it again writes, so a saved copy of it
// shows the same pages.
TEST(PageListTest, NumbersWithMorePlacesReadAsTheyAreWrittenAgain) {
    const QByteArray given = "TALLYRA-SNAPSHOT 1\nTITLE \"T\"\nSIZE 8.5 11\nPAGE\n"
                             "T 2.45 4.5998265 R \"Arial\" 7.5000004 - 000000 \"21.00\"\n"
                             "L 1.00000049 2 3 4.9999996 0.1234567 solid 000000\nEND\n";
    const TPageList read = TPageList::FromSnapshot(given);
    const QByteArray written = read.ToSnapshot();
    EXPECT_EQ(TPageList::FromSnapshot(written), read);
    EXPECT_TRUE(written.contains("T 2.45 4.599827 R \"Arial\" 7.5 - 000000 \"21.00\"\n"))
        << written.toStdString();
    EXPECT_TRUE(written.contains("L 1 2 3 5 0.123457 solid 000000\n")) << written.toStdString();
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
        BadSnapshot{"later version", "TALLYRA-SNAPSHOT 3\nEND\n",
                    "Saved report, line 1: version 3 is not supported"},
        BadSnapshot{"ellipse in the first version",
                    "TALLYRA-SNAPSHOT 1\nPAGE\nE 0 0 1 1 0 solid 000000\nEND\n",
                    "Saved report, line 3: unknown drawing \"E\""},
        // Bounds, so that a file from outside cannot make the program
        // allocate without limit.
        BadSnapshot{"page side past 50 inches", "TALLYRA-SNAPSHOT 1\nSIZE 8.5 51\nEND\n",
                    "Saved report, line 2: a page side of 51 inches is not above 0 and up to 50"},
        BadSnapshot{"page without width", "TALLYRA-SNAPSHOT 1\nSIZE 0 11\nEND\n",
                    "Saved report, line 2: a page side of 0 inches is not above 0 and up to 50"},
        BadSnapshot{"font past 500 points",
                    "TALLYRA-SNAPSHOT 1\nPAGE\nT 1 1 L \"Arial\" 501 - 000000 \"x\"\nEND\n",
                    "Saved report, line 3: a font size of 501 points is not above 0 and up to 500"},
        BadSnapshot{
            "position far off the page",
            "TALLYRA-SNAPSHOT 1\nPAGE\nL 0 0 1 99999999 0 solid 000000\nEND\n",
            "Saved report, line 3: the position 99999999 lies more than 1000 inches off the "
            "page"},
        BadSnapshot{"pen wider than an inch",
                    "TALLYRA-SNAPSHOT 1\nPAGE\nR 0 0 1 1 1001 solid 000000\nEND\n",
                    "Saved report, line 3: a pen width of 1001 is not 0 to 1000"},
        BadSnapshot{"picture that is no PNG",
                    "TALLYRA-SNAPSHOT 1\nPAGE\nI 0 0 1 1 R0lGODlhAQABAAAAACw=\nEND\n",
                    "Saved report, line 3: the picture is not a PNG image"},
        BadSnapshot{
            "PNG of 100,000 pixels square",
            "TALLYRA-SNAPSHOT 1\nPAGE\nI 0 0 1 1 iVBORw0KGgoAAAANSUhEUgABhqAAAYagCAAAAACNOVQU\n"
            "END\n",
            "Saved report, line 3: the picture's 100000 x 100000 pixels are more than a page "
            "may hold"},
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

TEST(PageListTest, OversizedSnapshotFileIsRefusedUnread) {
    TempFolder dir;
    const QString big = dir.file(QStringLiteral("big.ndr"));
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize((64LL << 20) + 1));
    f.close();
    try {
        TPageList::LoadSnapshot(big);
        FAIL();
    } catch (const EPrintException& e) {
        EXPECT_EQ(e.message(),
                  big + QStringLiteral(": a saved report of more than 64 MB is not read"));
    }
}

TEST(PageListTest, MissingSnapshotFileIsReportedByName) {
    try {
        TPageList::LoadSnapshot(QStringLiteral("/nonexistent/x.ndr"));
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("/nonexistent/x.ndr")));
    }
}
