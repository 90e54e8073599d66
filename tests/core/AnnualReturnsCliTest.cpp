// tallyra-cli form 940 and form 944, run in-process on a California employer
// that paid two employees past the FUTA wage base in January and February.
#include "PayrollFixture.h"
#include "PrintFixture.h"

#include "common/StateTable.h"
#include "forms/FormCommon.h"
#include "forms/ScheduleAStates.h"
#include "processing/AutomaticProcessing.h"
#include "processing/Posting.h"
#include "reports/TPageList.h"
#include "shell/TCommandLine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

struct CliRun {
    int status;
    QString out, err;
};

class AnnualReturnsCli : public PayrollFixture {
protected:
    void SetUp() override {
        PayrollFixture::SetUp();
        hire(1, "Ana Ruiz", Monthly, 50.0, 160, "CA");
        hire(2, "Ben Oduya", Monthly, 50.0, 160, "CA");
        for (const char* month : {"01", "02"}) {
            const QByteArray from = QByteArray(month) + "/01/2025",
                             to = QByteArray(month) + "/28/2025",
                             pay = QByteArray(month) + "/28/2025";
            setPeriod(from.constData(), to.constData(), pay.constData(), 0, Monthly);
            ASSERT_EQ(ProcessAutomatic(dm), 2);
            ASSERT_TRUE(PostPayroll(dm, settings));
        }
        SetFormProjectFile(ShippedForms);
        previousWriter = TCommandLine::PageWriter;
        TCommandLine::PageWriter = [this](const TPageList& pages, const QString& format,
                                          const QString& path) {
            written = pages;
            writtenFormat = format;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(pages.ToSnapshot());
        };
    }
    void TearDown() override {
        TCommandLine::PageWriter = previousWriter;
        SetFormProjectFile(QString());
        PayrollFixture::TearDown();
    }

    // Runs the command on the client file, closed in the fixture's data
    // module while it runs.
    CliRun run(QStringList args) {
        dm.CloseClientFile();
        args.insert(2, clientFile());
        QString out, err;
        QTextStream o(&out), e(&err);
        TCommandLine cli(o, e);
        const int status = cli.Run(args, program.path());
        o.flush();
        e.flush();
        EXPECT_TRUE(dm.OpenClientFile(clientFile()));
        return {status, out, err};
    }
    QJsonObject json(const CliRun& r) { return QJsonDocument::fromJson(r.out.toUtf8()).object(); }

    void setCompany(const std::function<void(TCompanyRec&)>& change) {
        change(dm.Company);
        dm.RSCompany.PostRec();
    }

    TCommandLine::TPageWriter previousWriter;
    TPageList written;
    QString writtenFormat;
};

const QString FormCmd = QStringLiteral("form");

TEST_F(AnnualReturnsCli, Form940JsonGivesTheFieldsAndTheMessagesAndChangesNothing) {
    const QByteArray before = clientBytes();
    const CliRun r = run({FormCmd, QStringLiteral("940"), QStringLiteral("--json")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(clientBytes(), before);
    const QJsonObject o = json(r);
    for (int n = 1; n <= 18; ++n)
        EXPECT_TRUE(o.contains(QStringLiteral("F940Amount%1").arg(n))) << n;
    for (const char* key :
         {"F940Type1", "F940Type4", "F940StateCode", "F940SchAChk1", "F940SchAChk2", "F940Exempt5",
          "F940NoWages", "F940OverPay2", "F940States", "F940CRWages", "F940CRRate", "F940CRAmount",
          "F940TCRAmount"})
        EXPECT_TRUE(o.contains(QLatin1String(key))) << key;
    // 126.00 a Californian at the wage base: 42.00 of FUTA and 84.00 of
    // credit reduction, the reduction counted in the fourth quarter.
    EXPECT_EQ(o[QStringLiteral("F940Amount5")].toDouble(), 14000.00);
    EXPECT_EQ(o[QStringLiteral("F940Amount6")].toDouble(), 84.00);
    EXPECT_EQ(o[QStringLiteral("F940Amount9")].toDouble(), 168.00);
    EXPECT_EQ(o[QStringLiteral("F940Amount10")].toDouble(), 252.00);
    EXPECT_EQ(o[QStringLiteral("F940Amount14")].toDouble(), 84.00);
    EXPECT_EQ(o[QStringLiteral("F940Amount17")].toDouble(), 168.00);
    EXPECT_EQ(o[QStringLiteral("F940Amount18")].toDouble(), 252.00);
    EXPECT_TRUE(o[QStringLiteral("F940SchAChk2")].toBool());
    const int ca = ScheduleABox(QStringLiteral("CA"));
    EXPECT_EQ(o[QStringLiteral("F940CRWages")].toArray()[ca - 1].toDouble(), 14000.00);
    EXPECT_EQ(o[QStringLiteral("F940CRRate")].toArray()[ca - 1].toDouble(), 0.012);
    EXPECT_EQ(o[QStringLiteral("messages")].toArray(),
              QJsonArray{QStringLiteral("Box 1a or 1b must be completed.")});
}

TEST_F(AnnualReturnsCli, Form940PdfIsRefusedAsThePrintWouldBe) {
    const QByteArray before = clientBytes();
    const QString pdf = data.file(QStringLiteral("940.pdf"));
    const CliRun r = run({FormCmd, QStringLiteral("940"), QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Box 1a or 1b must be completed.")))
        << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(clientBytes(), before);
}

TEST_F(AnnualReturnsCli, Form940PdfIsAWorksheetOfEveryPage) {
    setCompany([](TCompanyRec& co) { co.set(Co::F940StateCode, QStringLiteral("CA")); });
    const QString pdf = data.file(QStringLiteral("940.pdf"));
    const CliRun r = run({FormCmd, QStringLiteral("940"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(writtenFormat, QStringLiteral("pdf"));
    // Two pages of Form 940, the voucher for 252.00 and Schedule A.
    ASSERT_EQ(written.Pages.size(), 4u);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(FindTexts(written, WorksheetMark, p).size(), 2u) << "page " << p;
    EXPECT_EQ(FindTexts(written, QStringLiteral("252"), 2).size(), 1u);
    EXPECT_EQ(FindTexts(written, QStringLiteral("14000.00"), 3).size(), 1u);
}

TEST_F(AnnualReturnsCli, Form940SaveStoresTheBlockWithoutTheReductionInLineSixteen) {
    const CliRun r = run({FormCmd, QStringLiteral("940"), QStringLiteral("--save")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const TCompanyRec& co = dm.Company;
    EXPECT_EQ(co.get(Co::F940Amount[10]), 252.00);
    EXPECT_EQ(co.get(Co::F940Amount[9]), 168.00);
    EXPECT_TRUE(co.get(Co::F940SchAChk2));
    EXPECT_TRUE(co.get(Co::F940States[ScheduleABox(QStringLiteral("CA"))]));
    // The quarters stay as posted: the next opening adds the reduction again.
    EXPECT_EQ(co.get(Co::F940Amount[14]), 84.00);
    EXPECT_EQ(co.get(Co::F940Amount[17]), 0.0);
    const CliRun again = run({FormCmd, QStringLiteral("940"), QStringLiteral("--json")});
    EXPECT_EQ(json(again)[QStringLiteral("F940Amount17")].toDouble(), 168.00);
}

TEST_F(AnnualReturnsCli, Form944GivesTheMonthsAndItsVoucherPage) {
    const QByteArray before = clientBytes();
    const CliRun r = run({FormCmd, QStringLiteral("944"), QStringLiteral("--json")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(clientBytes(), before);
    const QJsonObject o = json(r);
    for (int n = 1; n <= 19; ++n)
        EXPECT_TRUE(o.contains(QStringLiteral("F944Amount%1").arg(n))) << n;
    for (int n = 1; n <= 6; ++n)
        EXPECT_TRUE(o.contains(QStringLiteral("F944ChkMark%1").arg(n))) << n;
    for (int m = 1; m <= 12; ++m)
        EXPECT_TRUE(o.contains(QStringLiteral("F944TaxLib%1").arg(m))) << m;
    EXPECT_GT(o[QStringLiteral("F944TaxLib1")].toDouble(), 0);
    EXPECT_EQ(o[QStringLiteral("F944TaxLib1")].toDouble(),
              o[QStringLiteral("F944TaxLib2")].toDouble());
    EXPECT_EQ(o[QStringLiteral("F944TaxLib3")].toDouble(), 0);
    EXPECT_EQ(o[QStringLiteral("F944TotalLib")].toDouble(),
              o[QStringLiteral("F944Amount16")].toDouble());
    EXPECT_EQ(o[QStringLiteral("messages")].toArray(), QJsonArray());

    const QString pdf = data.file(QStringLiteral("944.pdf"));
    const CliRun printed = run({FormCmd, QStringLiteral("944"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(printed.status, 0) << printed.err.toStdString();
    ASSERT_EQ(written.Pages.size(), 3u);
    EXPECT_EQ(FindTexts(written, WorksheetMark, 2).size(), 2u);
}

} // namespace
