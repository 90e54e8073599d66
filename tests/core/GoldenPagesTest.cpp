// Golden page lists: each tests/data/print/<case>.ndr holds the expected
// snapshot of one printed document, compared byte for byte. Run the tests
// with TALLYRA_REFERENCE=1 to write the files again and review the diff.
#include "PrintFixture.h"
#include "calc/W4Form.h"
#include "checks/CheckLayout.h"
#include "checks/RptPrintChecks.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "reports/RptEarnStmt.h"
#include "reports/TReportCanvas.h"

#include <QDir>

#include <functional>
#include <map>

namespace {

const QString GoldenFolder = QStringLiteral(TALLYRA_TEST_DATA "/print/");

TPageList Check(bool generated, bool advice, int employee) {
    TSampleOptions o;
    o.Generated = generated;
    o.DirectDeposit = advice;
    TCompanyRec co;
    FillSampleCompany(co, o);
    if (generated)
        SetGeneratedCheckLayout(co);
    TEmployeeRec e;
    FillSampleEmployee(e, employee, o);
    TPageList list;
    list.Title = CheckReportTitle;
    TReportCanvas canvas(list);
    TFormProject project(ShippedForms);
    project.Bind(&canvas);
    project.Open();
    PrintCheck(canvas, &project, TCheckJob{co, QStringLiteral("Asbury Park NJ 07712"), advice}, e);
    return list;
}

TPageList Statement() {
    TSampleOptions o;
    TCompanyRec co;
    FillSampleCompany(co, o);
    TEmployeeRec e;
    FillSampleEmployee(e, 6, o);
    TPageList list;
    list.Title = EarningsStatementTitle;
    TReportCanvas canvas(list);
    PrintStandardStatement(canvas, co, QStringLiteral("Asbury Park NJ 07712"), e, 0.625);
    return list;
}

TPageList Condensed() {
    TSampleOptions o;
    TCompanyRec co;
    FillSampleCompany(co, o);
    TPageList list;
    list.Title = EarningsStatementTitle;
    TReportCanvas canvas(list);
    TFormProject project(ShippedForms);
    project.Bind(&canvas);
    project.Open();
    project.SelectForm(QStringLiteral("EarnStmt"));
    SetStatementPageParams(project, co, 1, 1);
    for (int n = 1; n <= 5; ++n) {
        TEmployeeRec e;
        FillSampleEmployee(e, n, o);
        SetStatementParams(project, co, e, n);
    }
    project.Execute();
    return list;
}

TPageList FormW4() {
    TPageList list;
    list.Title = W4FormTitle;
    SetFormProjectFile(ShippedForms);
    PrintW4Form(list, SampleW4(), SampleW4Company(QStringLiteral("200")));
    SetFormProjectFile(QString());
    return list;
}

const std::map<QString, std::function<TPageList()>>& Cases() {
    static const std::map<QString, std::function<TPageList()>> cases = {
        {QStringLiteral("check-preprinted-with-stub"), [] { return Check(false, false, 4); }},
        {QStringLiteral("check-generated"), [] { return Check(true, false, 2); }},
        {QStringLiteral("check-deposit-advice"), [] { return Check(true, true, 1); }},
        {QStringLiteral("statement-standard"), Statement},
        {QStringLiteral("statement-condensed"), Condensed},
        {QStringLiteral("form-w4"), FormW4},
    };
    return cases;
}

} // namespace

TEST(GoldenPagesTest, EveryDocumentMatchesItsExpectedSnapshot) {
    const bool reference = qEnvironmentVariableIsSet("TALLYRA_REFERENCE");
    for (const auto& [name, build] : Cases()) {
        SCOPED_TRACE(name.toStdString());
        const QString file = GoldenFolder + name + QStringLiteral(".ndr");
        const TPageList pages = build();
        if (reference) {
            pages.SaveSnapshot(file);
            continue;
        }
        ASSERT_TRUE(QFile::exists(file)) << "no expected file; run with TALLYRA_REFERENCE=1";
        const QByteArray expected = TempFolder::read(file);
        EXPECT_EQ(pages.ToSnapshot(), expected);
        // The expected file itself reads back to the same bytes.
        EXPECT_EQ(TPageList::FromSnapshot(expected).ToSnapshot(), expected);
    }
    // No expected file without its case.
    for (const QString& f : QDir(GoldenFolder).entryList({QStringLiteral("*.ndr")}, QDir::Files))
        EXPECT_TRUE(Cases().count(f.chopped(4))) << "stale expected file " << f.toStdString();
}
