// Golden page lists of the quarterly return: each tests/data/form941/<case>.ndr
// holds the expected snapshot, compared byte for byte (reviewed as pictures
// when written). Run with TALLYRA_REFERENCE=1 to write them again.
#include "PrintFixture.h"

#include "common/Rounding.h"
#include "forms/Form941.h"
#include "forms/ScheduleB.h"
#include "forms/TaxLiabilities.h"

#include <QDir>

#include <functional>
#include <map>

namespace {

const QString GoldenFolder = QStringLiteral(TALLYRA_TEST_DATA "/form941/");

TCompanyRec Employer() {
    TCompanyRec co;
    co.set(Co::Name, QStringLiteral("Harbor Point Marine Supply"));
    co.set(Co::TradeName, QStringLiteral("Harbor Point"));
    co.set(Co::Address, QStringLiteral("1200 Ocean Avenue"));
    co.set(Co::SuiteNum, QStringLiteral("200"));
    co.set(Co::City, QStringLiteral("Asbury Park"));
    co.set(Co::State, QStringLiteral("NJ"));
    co.set(Co::ZipCode, QStringLiteral("07712"));
    co.set(Co::CityStateZip, QStringLiteral("Asbury Park, NJ 07712"));
    co.set(Co::FederalID, QStringLiteral("22-1234567"));
    co.set(Co::PhoneNumber, QStringLiteral("732-555-0100"));
    co.set(Co::SignerName, QStringLiteral("Dana Whitfield"));
    co.set(Co::SignerTitle, QStringLiteral("President"));
    co.set(Co::SignForm, true);
    co.set(Co::Designee, true);
    co.set(Co::DesigneeName, QStringLiteral("Lee Park"));
    co.set(Co::DesigneePhone, QStringLiteral("732-555-0199"));
    co.set(Co::DesigneePIN, QStringLiteral("40721"));
    co.set(Co::CurrentQuarter, 2);
    co.set(Co::PayrollPosted, true);
    // Biweekly pay dates of the second quarter.
    const int days[][2] = {{1, 4}, {1, 18}, {2, 2}, {2, 16}, {2, 30}, {3, 13}, {3, 27}};
    for (const auto& [month, day] : days)
        co.set(Co::TaxLibDay(month, day), 1843.27);
    return co;
}

TPreparer Preparer() {
    TPreparer p;
    p.PrepName = QStringLiteral("Rita Moreno");
    p.FirmName = QStringLiteral("Moreno Tax Service");
    p.Address = QStringLiteral("9 Bay Street");
    p.City = QStringLiteral("Red Bank");
    p.State = QStringLiteral("NJ");
    p.ZipCode = QStringLiteral("07701");
    p.Phone = QStringLiteral("732-555-0142");
    p.EIN = QStringLiteral("22-7654321");
    p.PTIN = QStringLiteral("P01234567");
    p.SignForm = true;
    return p;
}

TPageList Return() {
    TCompanyRec co = Employer();
    TScheduleB b = ReadScheduleB(co);
    CalcScheduleB(b);
    WriteScheduleB(b, co);
    // A quarter of 7 x 1,843.27 = 12,902.89: wages 60,180.00, withholding
    // 3,695.00, taxes 9,207.89 with a cent of fractions, deposits 11,059.62.
    TForm941 f;
    f.NumEmps = 9;
    f.A(1) = 58980.00;
    f.A(2) = 3695.00;
    f.A(3) = 59380.00;
    f.A(5) = 800.00;
    f.A(7) = 60180.00;
    f.A(4) = RoundValue(f.A(3) * SocialSecurityRate, 2);
    f.A(6) = RoundValue(f.A(5) * SocialSecurityRate, 2);
    f.A(8) = RoundValue(f.A(7) * MedicareRate, 2);
    f.A(11) = f.A(4) + f.A(6) + f.A(8);
    f.A(14) = RoundValue(b.Quarter - f.A(2) - f.A(11), 2);
    f.A(20) = 11059.62;
    Calc941(f);
    SetDepositSchedule(f, false);
    TFormPrint print;
    print.PrintDate = QStringLiteral("07/15/2025");
    print.Today = QDate(2025, 7, 15);
    TPageList pages;
    pages.Title = Form941Title;
    PrintForm941(pages, f, co, Preparer(), print, 0);
    return pages;
}

TPageList Schedule() {
    TCompanyRec co = Employer();
    TScheduleB b = ReadScheduleB(co);
    CalcScheduleB(b);
    TFormPrint print;
    print.FormCopy = QStringLiteral("FILE COPY — KEEP FOR YOUR RECORDS");
    TPageList pages;
    pages.Title = ScheduleBTitle;
    PrintScheduleB(pages, b, co, print);
    return pages;
}

TPageList Liabilities() {
    TCompanyRec co = Employer();
    co.set(Co::PPPCount, 2);
    co.set(Co::PPPDateFrom[1], QStringLiteral("03/16/2025"));
    co.set(Co::PPPDateTo[2], QStringLiteral("04/12/2025"));
    TTaxLiabilities t;
    t.SocialSecurity = 2480.0;
    t.Medicare = 580.0;
    t.TaxWithholding = 1226.0;
    t.Form940 = 96.0;
    t.StateWithholding = 612.4;
    t.StateUnemployment = 480.22;
    t.StateDisability = 38.5;
    t.Finish();
    TPageList pages;
    pages.Title = TaxLiabilityTitle;
    PrintTaxLiabilities(pages, co, {1, 2}, t);
    return pages;
}

const std::map<QString, std::function<TPageList()>>& Cases() {
    static const std::map<QString, std::function<TPageList()>> cases = {
        {QStringLiteral("form-941"), Return},
        {QStringLiteral("schedule-b"), Schedule},
        {QStringLiteral("tax-liability"), Liabilities},
    };
    return cases;
}

} // namespace

TEST(Form941GoldenTest, EveryPageListMatchesItsExpectedSnapshot) {
    const bool reference = qEnvironmentVariableIsSet("TALLYRA_REFERENCE");
    SetFormProjectFile(ShippedForms);
    for (const auto& [name, build] : Cases()) {
        SCOPED_TRACE(name.toStdString());
        const QString file = GoldenFolder + name + QStringLiteral(".ndr");
        const TPageList pages = build();
        if (reference) {
            QDir().mkpath(GoldenFolder);
            pages.SaveSnapshot(file);
            continue;
        }
        ASSERT_TRUE(QFile::exists(file)) << "no expected file; run with TALLYRA_REFERENCE=1";
        const QByteArray expected = TempFolder::read(file);
        EXPECT_EQ(pages.ToSnapshot(), expected);
    }
    SetFormProjectFile(QString());
    for (const QString& f : QDir(GoldenFolder).entryList({QStringLiteral("*.ndr")}, QDir::Files))
        EXPECT_TRUE(Cases().count(f.chopped(4))) << "stale expected file " << f.toStdString();
}

// The figures of the golden return, worked by hand, as its pages print them.
TEST(Form941GoldenTest, TheGoldenReturnCarriesTheQuartersFigures) {
    SetFormProjectFile(ShippedForms);
    const TPageList pages = Return();
    SetFormProjectFile(QString());
    ASSERT_EQ(pages.Pages.size(), 3u);
    const QString first = pages.PageText(0);
    // 59,380.00 x 0.124 = 7,363.12; 800.00 x 0.124 = 99.20; 60,180.00 x
    // 0.029 = 1,745.22; together 9,207.54 against 9,207.89 owed: 0.35 on line 7.
    for (const char* text :
         {"7363.12", "99.20", "1745.22", "9207.54", "0.35", "12902.89", "11059.62", "1843.27"})
        EXPECT_TRUE(first.contains(QString::fromLatin1(text))) << text;
    const QString second = pages.PageText(1);
    EXPECT_TRUE(second.contains(QStringLiteral("5529.81"))) << "month 2: three pay dates";
    // The voucher: 12,902.89 less the deposits, in dollars and cents.
    const QStringList voucher = pages.PageText(2).split(QLatin1Char('\n'));
    EXPECT_TRUE(voucher.contains(QStringLiteral("1843")));
    EXPECT_TRUE(voucher.contains(QStringLiteral("27")));
}
