// The printed Form W-4: the parameters the W-4 screen's Print sets, worked
// by hand from the Part's table, and the template that reads them.
#include "calc/W4Form.h"
#include "PrintFixture.h"
#include "reports/TReportCanvas.h"

namespace {

TW4Entries Okafor() {
    return SampleW4();
}

TCompanyRec Harbor(const QString& suite) {
    return SampleW4Company(suite);
}

} // namespace

TEST(W4FormTest, ParametersAreTheScreensEntriesAsThePartPrintsThem) {
    const TFormParams expected = {
        {QStringLiteral("FirstName"), QStringLiteral("MARIA")},
        {QStringLiteral("MiddleName"), QStringLiteral("J")},
        {QStringLiteral("LastName"), QStringLiteral("OKAFOR")},
        {QStringLiteral("SocSecNum"), QStringLiteral("078-05-1121")},
        {QStringLiteral("Address"), QStringLiteral("42 ELM STREET")},
        {QStringLiteral("CityStateZip"), QStringLiteral("CAMDEN NJ 08102")},
        {QStringLiteral("Married"), QStringLiteral("X")},
        {QStringLiteral("FW4Box2c"), QStringLiteral("X")},
        {QStringLiteral("FW4Box3a"), QStringLiteral("4,000")},
        {QStringLiteral("FW4Box3b"), QStringLiteral("500")},
        // Step 3's total is recomputed: 4,000 + 500.
        {QStringLiteral("FW4Box3"), QStringLiteral("4,500")},
        {QStringLiteral("FW4Box4a"), QStringLiteral("1,200")},
        // Step 4(b) is 0 and is left out; 4(c) keeps its cents.
        {QStringLiteral("FW4Box4c"), QStringLiteral("25.50")},
        {QStringLiteral("EmployerName"), QStringLiteral("HARBOR POINT MARINE SUPPLY")},
        {QStringLiteral("EmployerAddress1"), QStringLiteral("1200 OCEAN AVENUE STE 200")},
        {QStringLiteral("EmployerAddress2"), QStringLiteral("ASBURY PARK, NJ 07712")},
        {QStringLiteral("EmployerEIN"), QStringLiteral("22-1234567")},
    };
    TW4Entries w = Okafor();
    w.FW4Box3 = 0; // a stale total on the screen is not printed
    EXPECT_EQ(W4FormParams(w, Harbor(QStringLiteral("200"))), expected);

    // Without a suite the address stands alone.
    EXPECT_EQ(W4FormParams(w, Harbor(QStringLiteral("   "))).at(QStringLiteral("EmployerAddress1")),
              QStringLiteral("1200 OCEAN AVENUE"));
}

TEST(W4FormTest, TemplateReadsExactlyTheParametersTheCodeSets) {
    TFormProject project(ShippedForms);
    project.Open();
    const TFormTemplate* t = project.Template(QStringLiteral("FormW4"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->PageCount, 1);
    EXPECT_EQ(t->PageWidth, 8.5);
    EXPECT_EQ(t->PageHeight, 11);
    // The filing statuses exclude each other: one fixture each.
    QStringList set;
    for (int status = 0; status < 3; ++status) {
        TW4Entries w = Okafor();
        w.Married = status == 0;
        w.Single = status == 1;
        w.HOH = status == 2;
        w.FW4Box4b = 800;
        set << ParamNames(W4FormParams(w, Harbor(QStringLiteral("200"))));
    }
    ExpectSameParams(*t, set);
}

// The golden file of the page (GoldenPagesTest) holds this form; here the
// values that matter are checked where an operator looks for them.
TEST(W4FormTest, PageCarriesEachEntryInItsBox) {
    TPageList pages;
    pages.Title = W4FormTitle;
    SetFormProjectFile(ShippedForms);
    PrintW4Form(pages, Okafor(), Harbor(QStringLiteral("200")));
    SetFormProjectFile(QString());
    ASSERT_EQ(pages.Pages.size(), 1u);
    EXPECT_EQ(pages.PageWidth, 8.5);
    ExpectTextAt(pages, QStringLiteral("OKAFOR"), 4.05, 1.63, TAlign::Left);
    ExpectTextAt(pages, QStringLiteral("078-05-1121"), 6.3, 1.63, TAlign::Left);
    ExpectTextAt(pages, QStringLiteral("CAMDEN NJ 08102"), 1.65, 2.43, TAlign::Left);
    // Married is the second filing-status box; Step 2(c)'s box is checked.
    ExpectTextAt(pages, QStringLiteral("X"), 2.01, 2.83, TAlign::Centre);
    ExpectTextAt(pages, QStringLiteral("X"), 7.86, 4.66, TAlign::Centre);
    EXPECT_EQ(FindTexts(pages, QStringLiteral("X")).size(), 2u);
    ExpectTextAt(pages, QStringLiteral("4,000"), 6.35, 5.67, TAlign::Right);
    ExpectTextAt(pages, QStringLiteral("4,500"), 7.95, 6.23, TAlign::Right);
    ExpectTextAt(pages, QStringLiteral("1,200"), 7.95, 6.73, TAlign::Right);
    ExpectTextAt(pages, QStringLiteral("25.50"), 7.95, 7.63, TAlign::Right);
    ExpectTextAt(pages, QStringLiteral("22-1234567"), 6.5, 9.1, TAlign::Left);
    // The form's own captions, so that an operator recognises it.
    for (const char* caption :
         {"Employee's Withholding Certificate", "Step 1:", "Step 2:", "Step 3:", "Step 4",
          "Step 5:", "Employers", "Form W-4 (2025)", "2025", "OMB No. 1545-0074"})
        EXPECT_EQ(FindTexts(pages, QString::fromLatin1(caption)).size(), 1u) << caption;
}

// The record's longest entries of the widest letters shrink to their boxes;
// a long name of ordinary letters keeps the template's size.
TEST(W4FormTest, LongNamesShrinkIntoTheirBoxes) {
    TW4Entries w = Okafor();
    w.FirstName = QString(15, QLatin1Char('M')); // 15 x 0.1157 in = 1.74 in at 10 points
    w.LastName = QString(20, QLatin1Char('W'));  // 20 x 0.1311 in = 2.62 in
    w.Address = QStringLiteral("Vanderhoeven-Castell");
    TPageList pages;
    SetFormProjectFile(ShippedForms);
    PrintW4Form(pages, w, Harbor(QString()));
    SetFormProjectFile(QString());
    struct Row {
        QString text;
        double box;
        double size;
    };
    // 10 x 1.5 / 1.7351 = 8.64 and 10 x 2.1 / 2.6218 = 8.01, to the tenth below.
    for (const Row& r : {Row{QString(15, QLatin1Char('M')), 1.5, 8.6},
                         Row{QString(20, QLatin1Char('W')), 2.1, 8.0},
                         Row{QStringLiteral("VANDERHOEVEN-CASTELL"), 4.5, 10}}) {
        const auto found = FindTexts(pages, r.text);
        ASSERT_EQ(found.size(), 1u) << r.text.toStdString();
        EXPECT_DOUBLE_EQ(found[0]->Font.Size, r.size) << r.text.toStdString();
        EXPECT_LE(TextWidth(found[0]->Font, found[0]->Text), r.box) << r.text.toStdString();
    }
}
