// Golden page lists: each tests/data/print/<case>.ndr holds the expected
// snapshot of one printed document, compared byte for byte. Run the tests
// with TALLYRA_REFERENCE=1 to write the files again and review the diff.
#include "PrintFixture.h"
#include "calc/W4Form.h"
#include "checks/CheckLayout.h"
#include "checks/RptPrintChecks.h"
#include "forms/Form1094C.h"
#include "forms/Form1095C.h"
#include "forms/Form940.h"
#include "forms/Form944.h"
#include "forms/FormNJ927.h"
#include "forms/FormNJW3.h"
#include "forms/FormW2Print.h"
#include "forms/NJRateChange.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "reports/RptEarnStmt.h"
#include "reports/TReportCanvas.h"

#include <QDir>

#include <functional>
#include <map>
#include <tuple>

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

// The employer of the federal returns' pages: a designee, a signer, a paid
// preparer who signs and a print date, so that every block is filled.
TCompanyRec ReturnCompany() {
    TCompanyRec co = SampleW4Company(QStringLiteral("200"));
    co.set(Co::TradeName, QStringLiteral("Harbor Point"));
    co.set(Co::City, QStringLiteral("Asbury Park"));
    co.set(Co::State, QStringLiteral("NJ"));
    co.set(Co::ZipCode, QStringLiteral("07712"));
    co.set(Co::PhoneNumber, QStringLiteral("732-555-0100"));
    co.set(Co::Designee, true);
    co.set(Co::DesigneeName, QStringLiteral("Lee Park"));
    co.set(Co::DesigneePhone, QStringLiteral("732-555-0101"));
    co.set(Co::DesigneePIN, QStringLiteral("24680"));
    co.set(Co::SignerName, QStringLiteral("Ana Ruiz"));
    co.set(Co::SignerTitle, QStringLiteral("Owner"));
    co.set(Co::SignForm, true);
    return co;
}

TPreparer ReturnPreparer() {
    TPreparer prep{QStringLiteral("Dana Whitfield"),
                   QStringLiteral("Whitfield Bookkeeping"),
                   QStringLiteral("18 Mill Street"),
                   QStringLiteral("Trenton"),
                   QStringLiteral("NJ"),
                   QStringLiteral("08611"),
                   QStringLiteral("609-555-0199"),
                   QStringLiteral("12-3456789"),
                   QStringLiteral("P01234567")};
    prep.SignForm = true;
    return prep;
}

TFormPrint ReturnPrint() {
    TFormPrint print;
    print.PrintDate = QStringLiteral("01/30/2026");
    print.Today = QDate(2026, 1, 30);
    return print;
}

// A multi-state employer in New Jersey and California: six employees past
// the wage base, one with exempt benefits, deposits short of line 12.
TPageList Form940Pages() {
    TForm940Payments payments(true);
    for (const auto& [state, gross, fringe] : {std::tuple{"NJ", 52000.0, 0.0},
                                               {"NJ", 23500.0, 0.0},
                                               {"CA", 48000.0, 600.0},
                                               {"CA", 31000.0, 0.0},
                                               {"CA", 29750.0, 0.0},
                                               {"CA", 61200.0, 0.0}}) {
        TEmployeeRec e;
        e.set(Emp::WorkState, QString::fromLatin1(state));
        e.set(Emp::GrossWages.ytd(), gross);
        e.set(Emp::FringeBen.ytd(), fringe);
        e.set(Emp::FUTAEarnings.ytd(), 7000.0);
        payments.Add(e);
    }
    TForm940 f;
    f.SchAChk1 = true;
    f.States[ScheduleABox(QStringLiteral("NJ"))] = true;
    payments.FillInto(f);
    f.Amount[11] = 500.00;
    f.Amount[14] = f.Amount[15] = f.Amount[16] = 63.00;
    f.Amount[17] = 63.00 + f.TCRAmount;
    Form940LineArithmetic(f);
    TPageList list;
    list.Title = Form940Title;
    SetFormProjectFile(ShippedForms);
    PrintForm940(list, f, ReturnCompany(), ReturnPreparer(), ReturnPrint());
    SetFormProjectFile(QString());
    MarkAsWorksheet(list);
    return list;
}

// A small employer above 2,500 for the year, with a final return and a
// balance due.
TPageList Form944Pages() {
    TForm944 f;
    const double months[] = {470.05, 470.05, 470.05, 0, 0, 0, 470.05, 470.05, 470.05, 0, 0, 0};
    for (int m = 1; m <= 12; ++m)
        f.TaxLib[m] = months[m - 1];
    f.Amount[1] = 14250.00;
    f.Amount[2] = 640.00;
    f.Amount[3] = 13650.00;
    f.Amount[4] = 1692.60;
    f.Amount[5] = 600.00;
    f.Amount[6] = 74.40;
    f.Amount[7] = 14250.00;
    f.Amount[8] = 413.25;
    f.Amount[11] = 2180.25;
    f.FractionsOfCents = 0.05;
    f.Amount[17] = 2000.00;
    f.ChkMark[6] = true;
    f.EndDate = QStringLiteral("09/30/2025");
    Form944LineArithmetic(f);
    TPageList list;
    list.Title = Form944Title;
    SetFormProjectFile(ShippedForms);
    PrintForm944(list, f, ReturnCompany(), ReturnPreparer(), ReturnPrint());
    SetFormProjectFile(QString());
    MarkAsWorksheet(list);
    return list;
}

// Wage statements of the New Jersey employer: a W-2 of every kind of box, a
// long name fitted to its box, and a client of five W-2s.
TFormW2 SampleW2(int n) {
    TFormW2 w;
    w.EmployeeNum = n;
    w.SSN = QStringLiteral("401-23-45%1").arg(10 + n);
    w.EIN = QStringLiteral("22-1234567");
    w.ControlNumber = QStringLiteral("NJ-%1").arg(n);
    w.FirstName = n == 1 ? QStringLiteral("Maximiliana") : QStringLiteral("Ana");
    w.MiddleName = n == 1 ? QStringLiteral("Bartholomea") : QString();
    w.LastName = n == 1 ? QStringLiteral("Worthington-Fairweather") : QStringLiteral("Ruiz");
    w.Suffix = n == 1 ? QStringLiteral("III") : QString();
    w.Address = QStringLiteral("%1 Ocean Avenue Apartment 12B").arg(100 + n);
    w.CityStateZip = QStringLiteral("Asbury Park NJ 07712");
    const double pay = 52000.00 + 1000 * n;
    w.Box[1] = pay - 2600;
    w.Box[2] = 5210.40;
    w.Box[3] = pay - 1200;
    w.Box[4] = (pay - 1200) * 0.062;
    w.Box[5] = pay;
    w.Box[6] = pay * 0.0145;
    w.Box[7] = 1200;
    w.Box[8] = n == 1 ? 350.25 : 0;
    w.Box[10] = n == 2 ? 5000 : 0;
    w.Box12 = {TW2Code{QStringLiteral("D"), 2600},
               {QStringLiteral("DD"), 7315.50},
               {n == 1 ? QStringLiteral("C") : QString(), n == 1 ? 240.00 : 0},
               {}};
    w.Statutory = false;
    w.RetirementPlan = true;
    w.ThirdPartySickPay = n == 1;
    w.Box14 = {TW2Other{QStringLiteral("NJ SDI"), 160.20}, {QStringLiteral("NJ FLI"), 47.30}, {}};
    w.State[0] = {QStringLiteral("NJ"), QStringLiteral("123-456-789/000"), pay, 1720.55, 0, 0, {}};
    if (n == 1)
        w.State[1] = {
            QStringLiteral("PA"),  QStringLiteral("12345678901"), 4000, 122.80, 4000, 40.00,
            QStringLiteral("Erie")};
    return w;
}

TPageList W2Pages(TW2Copy copy, int count) {
    std::vector<TFormW2> w2s;
    for (int n = 1; n <= count; ++n)
        w2s.push_back(SampleW2(n));
    TPageList list;
    list.Title = FormW2Title;
    SetFormProjectFile(ShippedForms);
    PrintW2Copies(list, w2s, ReturnCompany(), copy, true);
    SetFormProjectFile(QString());
    return list;
}

TPageList FormW3Pages() {
    TW3Totals t;
    t.FormsW2 = 5;
    const double amounts[] = {0,    271000, 26052, 276000, 17112, 282000, 4089,
                              6000, 350.25, 0,     5000,   0,     13000};
    std::copy(std::begin(amounts), std::end(amounts), t.Amount.begin());
    t.Box16 = 286000;
    t.Box17 = 8725.55;
    t.Box18 = 4000;
    t.SingleState = false;
    TW3Entries e;
    e.Mark[1] = e.Mark[8] = e.Mark[13] = true;
    e.Box13 = QStringLiteral("Third-Party Sick Pay Recap");
    e.Box18 = 4000;
    e.Box19 = 40;
    e.Contact = QStringLiteral("Ana Ruiz");
    TPageList list;
    list.Title = FormW3Title;
    SetFormProjectFile(ShippedForms);
    PrintW3(list, t, e, ReturnCompany(), ReturnPrint());
    SetFormProjectFile(QString());
    return list;
}

// A self-insured employer's Form 1095-C, month by month: offered coverage
// from April with a required contribution, an individual coverage HRA with
// its ZIP code from October, and the employee's family in Part III.
TPageList Form1095CPages() {
    TEmployeeRec e;
    e.set(Emp::FirstName, QStringLiteral("Maximiliana"));
    e.set(Emp::MiddleInitial, QStringLiteral("B"));
    e.set(Emp::LastName, QStringLiteral("Worthington"));
    e.set(Emp::SocSecNum, QStringLiteral("401-23-4511"));
    e.set(Emp::Address, QStringLiteral("101 Ocean Avenue Apartment 12B"));
    e.set(Emp::City, QStringLiteral("Asbury Park"));
    e.set(Emp::State, QStringLiteral("NJ"));
    e.set(Emp::ZipCode, QStringLiteral("07712"));
    e.set(Emp::EmployeeAge, 38);
    TForm1095C f = Load1095C(e);
    f.PlanStartMonth = QStringLiteral("04");
    for (int m = 1; m <= 12; ++m) {
        f.Box14[m] = m < 4    ? QStringLiteral("1H")
                     : m < 10 ? QStringLiteral("1E")
                              : QStringLiteral("1L");
        f.Box15[m] = m < 4 ? 0 : m < 10 ? 112.40 : 0;
        f.Box16[m] = m < 4 ? QStringLiteral("2A") : QStringLiteral("2C");
        f.Box17[m] = m < 10 ? QString() : QStringLiteral("07712");
    }
    f.CoveredIndividuals = true;
    f.Covered[1].AllYear = false;
    for (int m = 4; m <= 12; ++m)
        f.Covered[1].Months[m] = true;
    f.Covered[2] = {QStringLiteral("Jonah"),
                    QStringLiteral("T"),
                    QStringLiteral("Worthington"),
                    QStringLiteral("401-23-4512"),
                    QString(),
                    false,
                    {}};
    f.Covered[2].Months = f.Covered[1].Months;
    f.Covered[3] = {QStringLiteral("Ivy"),
                    QString(),
                    QStringLiteral("Worthington"),
                    QString(),
                    QStringLiteral("04/11/2025"),
                    false,
                    {}};
    for (int m = 5; m <= 12; ++m)
        f.Covered[3].Months[m] = true;
    TPageList list;
    list.Title = Form1095CTitle;
    SetFormProjectFile(ShippedForms);
    PrintForms1095C(list, {{f, e}}, ReturnCompany());
    SetFormProjectFile(QString());
    MarkAsWorksheet(list);
    return list;
}

// The authoritative transmittal of a member of an aggregated group that
// offered coverage every month, with two other members.
TPageList Form1094CPages() {
    TForm1094C f = Load1094C(ReturnCompany(), 61);
    f.Contact = QStringLiteral("Ana Ruiz");
    f.Box20 = 61;
    f.Box21Y = true;
    f.Box22[1] = true;
    for (int j = 0; j < TransmittalRows; ++j) {
        f.Boxb[j] = j == 0 ? 0 : 52 + j % 3;
        f.Boxc[j] = j == 0 ? 0 : 70 + j;
    }
    for (int j = 1; j < TransmittalRows; ++j) {
        f.BoxaY[j] = true;
        f.Boxd[j] = j >= 3;
    }
    f.MemberName[1] = QStringLiteral("Harbor Point Marine Services LLC");
    f.MemberEIN[1] = QStringLiteral("22-7654321");
    f.MemberName[2] = QStringLiteral("Shore Road Holdings Inc");
    f.MemberEIN[2] = QStringLiteral("22-1122334");
    TPageList list;
    list.Title = Form1094CTitle;
    SetFormProjectFile(ShippedForms);
    PrintForm1094C(list, f, ReturnCompany());
    SetFormProjectFile(QString());
    MarkAsWorksheet(list);
    return list;
}

// A New Jersey quarter of 41 employees: the NJ-927 and two WR-30 pages, one
// row of the second page only; the third employee's wages round to nothing
// and are left off.
TPageList FormNJ927Pages() {
    TNJ927 f;
    f.StateID = QStringLiteral("123456789000");
    f.Quarter = 2;
    f.QtrYear = QStringLiteral("2/2025");
    f.CompName = QStringLiteral("GARDEN STATE TOOLS & DIES");
    f.QuarterEnding = QStringLiteral("06/30/2025");
    f.ReportDue = QStringLiteral("07/30/2025");
    f.GITMonth = {1523.40, 1498.12, 1611.07};
    f.GITPaid = 4700;
    f.Refund = true;
    f.Month = {40, 41, 41};
    for (int n = 1; n <= 42; ++n)
        f.Rows.push_back({QStringLiteral("123-45-%1").arg(6700 + n),
                          QStringLiteral(" EMPLOYEE %1 WORTHINGTON-FAIRWEATHER").arg(n),
                          n == 3 ? 0.001 : 3000.00 + 17.25 * n, n % 16});
    f.GITWages = 130000;
    f.TaxableWagesUIWF = 120500;
    f.EmployerDITotal = 120500;
    f.WorkerDITotal = 130000;
    f.UIRate = 0.035;
    f.EmployerDIPercent = 0.5;
    f.Payments = 1000;
    CalcNJ927(f);
    TPageList list;
    list.Title = NJ927Title;
    SetFormProjectFile(ShippedForms);
    PrintNJ927(list, f, true);
    SetFormProjectFile(QString());
    return list;
}

TPageList FormNJW3Pages() {
    TNJW3 w;
    w.TaxableYear = QStringLiteral("2025");
    w.FilingYear = QStringLiteral("2026");
    w.StateID = QStringLiteral("123-456-789/000");
    w.CompName = QStringLiteral("GARDEN STATE TOOLS & DIES");
    w.CompTradeName = QStringLiteral("GARDEN STATE TOOLS");
    w.CompAddress = QStringLiteral("100 OCEAN AVE STE 200");
    w.CompCity = QStringLiteral("ASBURY PARK");
    w.CompState = QStringLiteral("NJ");
    w.CompZipCode = QStringLiteral("07712");
    w.TotalEmployees = 41;
    w.TotalIncome = 2361920.55;
    w.AmountWithheld = 71234.18;
    TPageList list;
    list.Title = NJW3Title;
    SetFormProjectFile(ShippedForms);
    PrintNJW3(list, w, ReturnPrint());
    SetFormProjectFile(QString());
    return list;
}

// 108 employees: a full first page and the last with one line and the totals.
TPageList NJRateChangePages() {
    TNJRateChange r;
    r.CompanyName = QStringLiteral("Garden State Tools & Dies");
    r.Today = QDate(2025, 4, 2);
    for (int n = 1; n <= 108; ++n) {
        const QString name = QStringLiteral("Employee %1 Worthington").arg(n);
        r.Lines.push_back({n == 5 ? QStringLiteral("*%1 (03/15/2025)").arg(name) : name,
                           n * 1.25, -n * 0.5});
        r.UITotal += n * 1.25;
        r.DITotal -= n * 0.5;
    }
    TPageList list;
    list.Title = NJRateChangeTitle;
    SetFormProjectFile(ShippedForms);
    PrintNJRateChange(list, r);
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
        {QStringLiteral("form-940"), Form940Pages},
        {QStringLiteral("form-944"), Form944Pages},
        {QStringLiteral("form-w2-employee"), [] { return W2Pages(TW2Copy::Employee, 1); }},
        {QStringLiteral("form-w2-employer"), [] { return W2Pages(TW2Copy::Employer, 5); }},
        {QStringLiteral("form-w2-ssa"), [] { return W2Pages(TW2Copy::SSA, 3); }},
        {QStringLiteral("form-w3"), FormW3Pages},
        {QStringLiteral("form-1095c"), Form1095CPages},
        {QStringLiteral("form-1094c"), Form1094CPages},
        {QStringLiteral("form-nj927"), FormNJ927Pages},
        {QStringLiteral("form-njw3"), FormNJW3Pages},
        {QStringLiteral("nj-rate-change"), NJRateChangePages},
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
