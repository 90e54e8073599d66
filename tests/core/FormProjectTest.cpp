#include "common/Exceptions.h"
#include "reports/TFormProject.h"
#include "reports/TReportCanvas.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

const QString Shipped = QStringLiteral(TALLYRA_BIN_DIR "/TAXFORMS.RAV");

std::vector<QString> FieldNames(const TFormTemplate& t) {
    std::vector<QString> names;
    for (const auto& f : t.Fields)
        names.push_back(f.Name);
    return names;
}

} // namespace

TEST(FormProjectTest, ShippedProjectHoldsTheTemplatesWithTheirSlots) {
    TFormProject project(Shipped);
    project.Open();
    for (const char* name : {"CheckTop", "CheckMiddle", "CheckBottom", "PrinterGrid", "EarnStmt"})
        EXPECT_NE(project.Template(QString::fromLatin1(name)), nullptr) << name;

    // The lower checks are the top one moved down by a third of the sheet.
    const TFormTemplate& top = *project.Template(QStringLiteral("CheckTop"));
    const TFormTemplate& bottom = *project.Template(QStringLiteral("CheckBottom"));
    ASSERT_EQ(top.Drawing.size(), bottom.Drawing.size());
    for (size_t i = 0; i < top.Drawing.size(); ++i)
        EXPECT_DOUBLE_EQ(bottom.Drawing[i].Y1, top.Drawing[i].Y1 + 7);

    const auto names = FieldNames(*project.Template(QStringLiteral("EarnStmt")));
    for (const char* name : {"CompName", "PageCount", "PayPeriod", "PayDate", "EmpName1", "ChkNum5",
                             "RegRate3", "OtherDesc2", "FingePayYTD4", "User1_1", "UserPayYTD5_5",
                             "UserDed3_4", "UserDedAmtYTD5_5", "DITax5", "PayYTD5", "TPSPYTD2"})
        EXPECT_NE(std::find(names.begin(), names.end(), QString::fromLatin1(name)), names.end())
            << name;
}

TEST(FormProjectTest, ExecuteDrawsSetParametersOnlyAndAreasOnlyWhenFilled) {
    TPageList pages;
    TReportCanvas canvas(pages);
    TFormProject project(Shipped);
    project.Bind(&canvas);
    project.Open();
    project.SelectForm(QStringLiteral("EarnStmt"));
    project.SetParam(QStringLiteral("EmpName1"), QStringLiteral("Maria Okafor "));
    project.SetParam(QStringLiteral("PageCount"), QStringLiteral("Page 1 of 1"));
    project.Execute();
    const TPage& page = pages.Pages[0];
    int texts = 0;
    double lowest = 0;
    for (const TPageItem& it : page.Items) {
        if (it.kind == TPageItem::Kind::Text &&
            (it.Text == QLatin1String("Maria Okafor ") || it.Text == QLatin1String("Page 1 of 1")))
            ++texts;
        lowest = std::max(lowest, std::max(it.Y1, it.Y2));
    }
    EXPECT_EQ(texts, 2);
    // Only the first of the five areas is drawn.
    EXPECT_LT(lowest, 3.38);

    project.ClearParams();
    project.Close();
    EXPECT_THROW(project.SelectForm(QStringLiteral("EarnStmt")), EPrintException);
}

TEST(FormProjectTest, MissingProjectOrTemplateIsReportedByName) {
    TFormProject missing(QStringLiteral("/nonexistent/TAXFORMS.RAV"));
    try {
        missing.Open();
        FAIL();
    } catch (const EPrintException& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("/nonexistent/TAXFORMS.RAV")));
    }
    EXPECT_FALSE(missing.IsOpen());

    TFormProject project(Shipped);
    project.Open();
    try {
        project.SelectForm(QStringLiteral("Form941"));
        FAIL();
    } catch (const EPrintException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Form Form941 was not found in TAXFORMS.RAV"));
    }
}

struct BadProject {
    const char* name;
    const char* text;
    const char* message;
    friend void PrintTo(const BadProject& b, std::ostream* os) { *os << b.name; }
};

class BadProjectTest : public ::testing::TestWithParam<BadProject> {};

TEST_P(BadProjectTest, IsRefusedWithFileAndLine) {
    try {
        TFormProject::Parse(QByteArray(GetParam().text), QStringLiteral("TAXFORMS.RAV"));
        FAIL() << "accepted";
    } catch (const EPrintException& e) {
        EXPECT_EQ(e.message().toStdString(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Projects, BadProjectTest,
    ::testing::Values(
        BadProject{"no header", "template A\nend\n",
                   "TAXFORMS.RAV, line 1: not a form template project (no TALLYRA-FORMS header)"},
        BadProject{"unknown command", "TALLYRA-FORMS 1\n# note\ntemplate A\n  circle 1 1 1\nend\n",
                   "TAXFORMS.RAV, line 4: unknown command \"circle\""},
        BadProject{"bad number", "TALLYRA-FORMS 1\ntemplate A\n  line 0 0 x 1\nend\n",
                   "TAXFORMS.RAV, line 3: \"x\" is not a number"},
        BadProject{"no end", "TALLYRA-FORMS 1\ntemplate A\n  line 0 0 1 1\n",
                   "TAXFORMS.RAV, line 2: template A has no end"},
        BadProject{"twice", "TALLYRA-FORMS 1\ntemplate A\nend\ntemplate A\nend\n",
                   "TAXFORMS.RAV, line 4: template A is defined twice"},
        BadProject{"use before definition", "TALLYRA-FORMS 1\ntemplate A\n  use B 0 0\nend\n",
                   "TAXFORMS.RAV, line 3: template B is not defined above"},
        BadProject{"repeat without end",
                   "TALLYRA-FORMS 1\ntemplate A\n  repeat n 1 2 0 1\n  line 0 0 1 1\nend\n",
                   "TAXFORMS.RAV, line 3: repeat has no endrepeat"},
        BadProject{"bad alignment", "TALLYRA-FORMS 1\ntemplate A\n  field X 1 1 middle\nend\n",
                   "TAXFORMS.RAV, line 3: unknown alignment \"middle\""},
        BadProject{"if without endif", "TALLYRA-FORMS 1\ntemplate A\n  if X\n  line 0 0 1 1\nend\n",
                   "TAXFORMS.RAV, line 5: if without endif"}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(FormProjectTest, RepeatsNestAndNumberTheirSlots) {
    const auto templates = TFormProject::Parse(QByteArrayLiteral("TALLYRA-FORMS 1\n"
                                                                 "template T\n"
                                                                 "  repeat n 1 2 0 1\n"
                                                                 "    repeat u 1 3 0.5 0\n"
                                                                 "      field F{n}_{u} 1 2 right\n"
                                                                 "    endrepeat\n"
                                                                 "  endrepeat\n"
                                                                 "end\n"),
                                               QStringLiteral("t"));
    const TFormTemplate& t = templates.at(QStringLiteral("T"));
    ASSERT_EQ(t.Fields.size(), 6u);
    EXPECT_EQ(t.Fields[5].Name, QStringLiteral("F2_3"));
    EXPECT_DOUBLE_EQ(t.Fields[5].X, 2);
    EXPECT_DOUBLE_EQ(t.Fields[5].Y, 3);
    EXPECT_EQ(t.Fields[5].Align, TAlign::Right);
}
