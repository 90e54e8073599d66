#include "PrintFixture.h"
#include "common/Exceptions.h"
#include "model/TEmployeeRec.h"
#include "reports/RptEarnStmt.h"
#include "reports/TFormProject.h"
#include "reports/TReportCanvas.h"
#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString Shipped = ShippedForms;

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
        EXPECT_DOUBLE_EQ(bottom.Drawing[i].Item.Y1, top.Drawing[i].Item.Y1 + 7);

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
        project.SelectForm(QStringLiteral("NoSuchForm"));
        FAIL();
    } catch (const EPrintException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Form NoSuchForm was not found in TAXFORMS.RAV"));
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
        BadProject{"unknown command", "TALLYRA-FORMS 1\n# note\ntemplate A\n  arc 1 1 1\nend\n",
                   "TAXFORMS.RAV, line 4: unknown command \"arc\""},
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
                   "TAXFORMS.RAV, line 5: if without endif"},
        BadProject{"page in the first version", "TALLYRA-FORMS 1\ntemplate A\n  page\nend\n",
                   "TAXFORMS.RAV, line 3: page needs version 2 of the project"},
        BadProject{"page inside a repeat",
                   "TALLYRA-FORMS 2\ntemplate A\n  repeat n 1 2 0 0\n  page\n  endrepeat\nend\n",
                   "TAXFORMS.RAV, line 4: page inside repeat or if"},
        BadProject{"use of a template of several pages",
                   "TALLYRA-FORMS 2\ntemplate A\n  page\nend\ntemplate B\n  use A 0 0\nend\n",
                   "TAXFORMS.RAV, line 6: template A has several pages"},
        BadProject{"unknown fitting rule",
                   "TALLYRA-FORMS 2\ntemplate A\n  field X 1 1 left 2 wrap\nend\n",
                   "TAXFORMS.RAV, line 3: unknown fitting rule \"wrap\""},
        // Bounds, so that a project from outside cannot make the program
        // allocate or work without limit.
        BadProject{"font past 500 points",
                   "TALLYRA-FORMS 2\ntemplate A\n  font \"Arial\" 501\nend\n",
                   "TAXFORMS.RAV, line 3: a font needs a size above 0 and up to 500 points"},
        BadProject{"page side past 50 inches", "TALLYRA-FORMS 2\ntemplate A\n  size 8.5 51\nend\n",
                   "TAXFORMS.RAV, line 3: a page side must be above 0 and up to 50 inches"},
        BadProject{"position far off the page",
                   "TALLYRA-FORMS 2\ntemplate A\n  line 0 0 1 123456789\nend\n",
                   "TAXFORMS.RAV, line 3: 123456789 lies more than 1000 inches off the page"},
        BadProject{"repeats that multiply past the item limit",
                   "TALLYRA-FORMS 2\ntemplate A\n  repeat a 1 999 0 0\n  repeat b 1 999 0 0\n"
                   "  line 0 0 1 1\n  endrepeat\n  endrepeat\nend\n",
                   "TAXFORMS.RAV, line 5: template A draws more than 100000 items"},
        BadProject{"repeats of nothing that would run for ever",
                   "TALLYRA-FORMS 2\ntemplate A\n  repeat a 1 999 0 0\n  repeat b 1 999 0 0\n"
                   "  repeat c 1 999 0 0\n  repeat d 1 999 0 0\n  endrepeat\n  endrepeat\n"
                   "  endrepeat\n  endrepeat\nend\n",
                   "TAXFORMS.RAV, line 6: template A takes more than 1000000 steps"}),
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

// Nesting and use chains one level past their bounds are refused at the line
// that goes too deep; the bound itself is accepted.
TEST(FormProjectTest, NestingAndUseDepthAreBounded) {
    auto nested = [](int depth) {
        QByteArray text = "TALLYRA-FORMS 2\ntemplate A\n";
        for (int i = 0; i < depth; ++i)
            text += "repeat v" + QByteArray::number(i) + " 1 1 0 0\n";
        text += "line 0 0 1 1\n";
        for (int i = 0; i < depth; ++i)
            text += "endrepeat\n";
        return text + "end\n";
    };
    EXPECT_NO_THROW(TFormProject::Parse(nested(8), QStringLiteral("T.RAV")));
    try {
        TFormProject::Parse(nested(9), QStringLiteral("T.RAV"));
        FAIL();
    } catch (const EPrintException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("T.RAV, line 11: repeats nest more than 8 deep"));
    }

    auto chain = [](int uses) {
        QByteArray text = "TALLYRA-FORMS 2\ntemplate T0\nline 0 0 1 1\nend\n";
        for (int i = 1; i <= uses; ++i)
            text += "template T" + QByteArray::number(i) + "\nuse T" + QByteArray::number(i - 1) +
                    " 0 0\nend\n";
        return text;
    };
    EXPECT_EQ(
        TFormProject::Parse(chain(8), QStringLiteral("T.RAV")).at(QStringLiteral("T8")).UseDepth,
        8);
    try {
        TFormProject::Parse(chain(9), QStringLiteral("T.RAV"));
        FAIL();
    } catch (const EPrintException& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("T.RAV, line 30: uses reach more than 8 templates deep"));
    }
}

TEST(FormProjectTest, OversizedProjectIsRefusedUnread) {
    TempFolder dir;
    QFile f(dir.file(QStringLiteral("TAXFORMS.RAV")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize((16LL << 20) + 1));
    f.close();
    TFormProject project(dir.file(QStringLiteral("TAXFORMS.RAV")));
    try {
        project.Open();
        FAIL();
    } catch (const EPrintException& e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("TAXFORMS.RAV, line 1: a form file of more than 16 MB is not read"));
    }
}

namespace {

const QByteArray TwoPages = "TALLYRA-FORMS 2\n"
                            "template Wide\n"
                            "  size 11 8.5\n"
                            "  font \"Arial\" 10\n"
                            "  text 1 1 left \"first\"\n"
                            "  field A 1 2 left\n"
                            "  circle 5 5 0.5\n"
                            "  page\n"
                            "  ellipse 1 1 3 2\n"
                            "  if B\n"
                            "  text 1 3 left \"second\"\n"
                            "  endif\n"
                            "  field B 1 4 right 1.5 refuse\n"
                            "end\n";

struct Project {
    TempFolder dir;
    TFormProject project;
    explicit Project(const QByteArray& text) {
        TempFolder::write(dir.file(QStringLiteral("P.RAV")), text);
        project.SetProjectFile(dir.file(QStringLiteral("P.RAV")));
        project.Open();
    }
};

} // namespace

TEST(FormProjectTest, TemplateOfSeveralPagesDrawsEachOnItsOwnPageOfItsSize) {
    Project p(TwoPages);
    const TFormTemplate& t = *p.project.Template(QStringLiteral("Wide"));
    EXPECT_EQ(t.PageCount, 2);
    EXPECT_EQ(t.ParamNames(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));

    TPageList pages;
    TReportCanvas canvas(pages);
    p.project.Bind(&canvas);
    p.project.SelectForm(QStringLiteral("Wide"));
    p.project.SetParams({{QStringLiteral("A"), QStringLiteral("alpha")},
                         {QStringLiteral("B"), QStringLiteral("beta")}});
    p.project.Execute();
    ASSERT_EQ(pages.Pages.size(), 2u);
    EXPECT_TRUE(pages.Landscape());
    EXPECT_EQ(pages.PageWidth, 11);
    EXPECT_EQ(pages.PageHeight, 8.5);
    EXPECT_EQ(pages.PageText(0), QStringLiteral("first\nalpha\n"));
    EXPECT_EQ(pages.PageText(1), QStringLiteral("second\nbeta\n"));
    // The circle on the first page: a square box around its centre.
    const TPageItem& circle = pages.Pages[0].Items[1];
    EXPECT_EQ(circle.kind, TPageItem::Kind::Ellipse);
    EXPECT_EQ(circle.X1, 4.5);
    EXPECT_EQ(circle.Y2, 5.5);
    EXPECT_EQ(pages.Pages[1].Items[0].kind, TPageItem::Kind::Ellipse);

    // A second execution starts on a new page of the same size; a template
    // of another size is refused once the job has pages.
    canvas.NewPage();
    p.project.Execute();
    EXPECT_EQ(pages.Pages.size(), 4u);
    TPageList portrait;
    TReportCanvas other(portrait);
    other.PrintLeft(QStringLiteral("already drawn"), 1, 1);
    p.project.Bind(&other);
    EXPECT_THROW(p.project.Execute(), EPrintException);
    EXPECT_EQ(portrait.Pages.size(), 1u);
    EXPECT_FALSE(portrait.Landscape());
}

TEST(FormProjectTest, FieldsFitTheirBoxByTheirRule) {
    Project p("TALLYRA-FORMS 2\n"
              "template F\n"
              "  font \"Arial\" 10\n"
              "  field Clip 1 1 left 1 clip\n"
              "  field Shrink 1 2 left 1 shrink\n"
              "  field Refuse 1 3 right 1 refuse\n"
              "  field Free 1 4 left\n"
              "end\n");
    TPageList pages;
    TReportCanvas canvas(pages);
    p.project.Bind(&canvas);
    p.project.SelectForm(QStringLiteral("F"));
    // 20 capital W: 20 x 1933/2048 em of 10/72 inch = 2.62 inches.
    const QString wide(20, QLatin1Char('W'));
    p.project.SetParam(QStringLiteral("Clip"), wide);
    p.project.SetParam(QStringLiteral("Shrink"), QStringLiteral("WWWWWWWWWW")); // 1.31 in
    p.project.SetParam(QStringLiteral("Refuse"), QStringLiteral("1,234.56"));
    p.project.SetParam(QStringLiteral("Free"), wide);
    p.project.Execute();
    const auto& items = pages.Pages[0].Items;
    ASSERT_EQ(items.size(), 4u);
    // 1 inch holds 7 W (0.917 in), not 8 (1.048 in).
    EXPECT_EQ(items[0].Text, QStringLiteral("WWWWWWW"));
    // 10 pt x 1 / 1.3109 = 7.628 pt, rounded down to the tenth: 7.6 pt.
    EXPECT_EQ(items[1].Text, QStringLiteral("WWWWWWWWWW"));
    EXPECT_DOUBLE_EQ(items[1].Font.Size, 7.6);
    EXPECT_EQ(items[2].Text, QStringLiteral("1,234.56"));
    EXPECT_DOUBLE_EQ(items[2].Font.Size, 10);
    EXPECT_EQ(items[3].Text, wide);

    // A refused amount stops the print before anything of the form is drawn;
    // so does a text that would need less than half the size.
    for (const auto& [name, text] : {std::pair{"Refuse", "123,456,789,012.34"},
                                     std::pair{"Shrink", "WWWWWWWWWWWWWWWWWWWWWWW"}}) {
        TPageList job;
        TReportCanvas c(job);
        p.project.Bind(&c);
        p.project.SetParam(QString::fromLatin1(name), QString::fromLatin1(text));
        try {
            p.project.Execute();
            FAIL() << name;
        } catch (const EPrintException& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Form F: \"%1\" is too long for the box %2.")
                                       .arg(QString::fromLatin1(text), QString::fromLatin1(name)));
        }
        EXPECT_TRUE(job.Pages[0].Items.empty());
        p.project.SetParam(QStringLiteral("Refuse"), QStringLiteral("1,234.56"));
        p.project.SetParam(QStringLiteral("Shrink"), QStringLiteral("WWWWWWWWWW"));
    }
}

// The parameter check of the templates that ship before the forms: the
// check layouts and the grid are drawn without parameters; the condensed
// statement reads exactly what its fill routine sets for an employee with
// every line filled, in each of the five areas.
TEST(FormProjectTest, ShippedTemplatesReadExactlyTheParametersTheCodeSets) {
    TFormProject project(ShippedForms);
    project.Open();
    for (const char* name : {"CheckTop", "CheckMiddle", "CheckBottom", "PrinterGrid"})
        ExpectSameParams(*project.Template(QString::fromLatin1(name)), {});

    TSampleOptions o;
    TCompanyRec co;
    FillSampleCompany(co, o);
    TEmployeeRec e;
    FillSampleEmployee(e, 2, o);
    for (int g = 0; g < AccumField::Groups; ++g) {
        e.set(AccumField{g}.cur(), 1);
        e.set(AccumField{g}.ytd(), 2);
    }
    for (const F64Field& hours :
         {Emp::HolidayTime, Emp::VacationTime, Emp::SickTime, Emp::OtherTime})
        e.set(hours, 8.0);
    TFormProject fill;
    SetStatementPageParams(fill, co, 1, 1);
    for (int slot = 1; slot <= 5; ++slot)
        SetStatementParams(fill, co, e, slot);
    ExpectSameParams(*project.Template(QStringLiteral("EarnStmt")), fill.Params().keys());
}
