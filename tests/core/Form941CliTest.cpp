// tallyra-cli form 941|schedb and liabilities, run in-process on a posted
// quarter: the JSON fields, the file left alone or saved, Print's refusal.
#include "Form941Fixture.h"

#include "common/Rounding.h"
#include "forms/Form941.h"
#include "reports/TFormProject.h"
#include "reports/TPageList.h"
#include "shell/TCommandLine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

struct CliResult {
    int status;
    QString out, err;
    QJsonObject json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

class FormCommand : public PostedQuarter {
protected:
    void SetUp() override {
        PostedQuarter::SetUp();
        line12 = Open941(dm).Form.A(19);
        january17 = liability.at(QStringLiteral("01/17/2025"));
        dm.CloseClientFile();
        SetFormProjectFile(QStringLiteral(TALLYRA_BIN_DIR "/TAXFORMS.RAV"));
        // PDF stands in as a snapshot: the core tests have no renderer.
        TCommandLine::PageWriter = [](const TPageList& pages, const QString&, const QString& path) {
            pages.SaveSnapshot(path);
        };
    }
    void TearDown() override {
        TCommandLine::PageWriter = nullptr;
        SetFormProjectFile(QString());
        PostedQuarter::TearDown();
    }
    CliResult run(QStringList args) {
        QString out, err;
        QTextStream o(&out), e(&err);
        TCommandLine cli(o, e);
        const int status = cli.Run(args, program.path());
        o.flush();
        e.flush();
        return {status, out, err};
    }
    // Opens the file in the fixture's data module for a change, and closes it.
    template <class Edit> void change(Edit edit) {
        ASSERT_TRUE(dm.OpenClientFile(clientFile()));
        edit(dm.Company);
        dm.RSCompany.PostRec();
        dm.CloseClientFile();
    }

    double line12 = 0, january17 = 0;
};

} // namespace

TEST_F(FormCommand, Form941JsonIsTheFilledReturnAndLeavesTheFileAlone) {
    const QByteArray before = clientBytes();
    const CliResult r = run(
        {QStringLiteral("form"), QStringLiteral("941"), clientFile(), QStringLiteral("--json")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject o = r.json();
    QStringList expected = {QStringLiteral("CurrentQuarter"), QStringLiteral("F941NumEmps"),
                            QStringLiteral("F941EndDate"), QStringLiteral("messages")};
    for (int k = 1; k <= 22; ++k)
        expected << QStringLiteral("F941Amount%1").arg(k);
    for (int k = 1; k <= 8; ++k)
        expected << QStringLiteral("F941ChkMark%1").arg(k);
    QStringList keys = o.keys();
    keys.sort();
    expected.sort();
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(o[QStringLiteral("F941NumEmps")].toInt(), 2);
    EXPECT_CENTS(o[QStringLiteral("F941Amount3")].toDouble(), 18884.40);
    EXPECT_CENTS(o[QStringLiteral("F941Amount14")].toDouble(), -0.02);
    EXPECT_CENTS(o[QStringLiteral("F941Amount19")].toDouble(), line12);
    EXPECT_TRUE(o[QStringLiteral("F941ChkMark5")].toBool());
    EXPECT_TRUE(o[QStringLiteral("messages")].toArray().isEmpty());
    EXPECT_EQ(clientBytes(), before);

    const CliResult b = run(
        {QStringLiteral("form"), QStringLiteral("schedb"), clientFile(), QStringLiteral("--json")});
    ASSERT_EQ(b.status, 0) << b.err.toStdString();
    const QJsonObject s = b.json();
    const QJsonArray months = s[QStringLiteral("TaxLiab")].toArray();
    ASSERT_EQ(months.size(), 3);
    ASSERT_EQ(months[0].toArray().size(), 31);
    EXPECT_CENTS(months[0].toArray()[16].toDouble(), RoundValue(january17, 2));
    EXPECT_CENTS(s[QStringLiteral("TaxLibQtr")].toDouble(), line12);
    EXPECT_CENTS(s[QStringLiteral("TaxLibMonth1")].toDouble(), RoundValue(january17, 2));
    EXPECT_TRUE(s[QStringLiteral("messages")].toArray().isEmpty());
    EXPECT_EQ(clientBytes(), before);
}

TEST_F(FormCommand, SaveStoresWhatTheScreensCloseStores) {
    const CliResult r = run(
        {QStringLiteral("form"), QStringLiteral("941"), clientFile(), QStringLiteral("--save")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("F941Amount19"))) << r.out.toStdString();
    ASSERT_TRUE(dm.OpenClientFile(clientFile()));
    EXPECT_CENTS(dm.Company.get(Co::F941Amount[19]), line12);
    EXPECT_EQ(dm.Company.get(Co::F941NumEmps), 2);
    EXPECT_TRUE(dm.Company.get(Co::F941ChkMark[5]));
    dm.CloseClientFile();
}

TEST_F(FormCommand, AFailedCheckIsAMessageAndRefusesThePdf) {
    // A corrected day of Schedule B that line 12 does not follow.
    change([](TCompanyRec& co) {
        co.set(Co::TaxLibDay(1, 17), co.get(Co::TaxLibDay(1, 17)) + 5);
        co.set(Co::TaxLibQtr, co.get(Co::TaxLibQtr) + 5);
    });
    const QByteArray before = clientBytes();
    const QString message =
        QStringLiteral("Unable to print Form 941.\nLine 12 does not equal line 16 (Total "
                       "liability for quarter).");
    const CliResult json = run(
        {QStringLiteral("form"), QStringLiteral("941"), clientFile(), QStringLiteral("--json")});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.json()[QStringLiteral("messages")].toArray(), QJsonArray{message});

    const QString pdf = program.file(QStringLiteral("941.pdf"));
    const CliResult refused = run({QStringLiteral("form"), QStringLiteral("941"), clientFile(),
                             QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(message)) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(clientBytes(), before);

    const CliResult schedule = run({QStringLiteral("form"), QStringLiteral("schedb"), clientFile(),
                              QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(schedule.status, 1);
    EXPECT_TRUE(schedule.err.contains(
        QStringLiteral("Unable to print Schedule B.\nTotal liability for the quarter does\nnot "
                       "equal line 12 on Form 941.")))
        << schedule.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(FormCommand, PdfHoldsTheReturnAndItsVoucher) {
    const QString pdf = program.file(QStringLiteral("941.pdf"));
    const CliResult r = run({QStringLiteral("form"), QStringLiteral("941"), clientFile(),
                       QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const TPageList pages = TPageList::LoadSnapshot(pdf);
    EXPECT_EQ(pages.Title, QStringLiteral("Form 941"));
    ASSERT_EQ(pages.Pages.size(), 3u); // nothing deposited: the voucher goes with it
    EXPECT_TRUE(pages.PageText(0).contains(FormMoney(line12)));
    EXPECT_TRUE(pages.PageText(2).contains(QStringLiteral("Payment Voucher")));
}

TEST_F(FormCommand, LiabilitiesReportTheRangeAndRefuseOneBackwards) {
    const QByteArray before = clientBytes();
    const CliResult all = run({QStringLiteral("liabilities"), clientFile(), QStringLiteral("--json")});
    ASSERT_EQ(all.status, 0) << all.err.toStdString();
    const QJsonObject o = all.json();
    EXPECT_EQ(o[QStringLiteral("From")].toInt(), 1);
    EXPECT_EQ(o[QStringLiteral("To")].toInt(), 3);
    EXPECT_CENTS(o[QStringLiteral("Form941Liability")].toDouble(), line12);
    EXPECT_TRUE(o[QStringLiteral("messages")].toArray().isEmpty());

    const CliResult march = run({QStringLiteral("liabilities"), clientFile(), QStringLiteral("--from"),
                           QStringLiteral("3"), QStringLiteral("--to"), QStringLiteral("3")});
    ASSERT_EQ(march.status, 0) << march.err.toStdString();
    EXPECT_TRUE(march.out.contains(QStringLiteral("For the period 03/10/2025 to 03/16/2025")));
    EXPECT_TRUE(march.out.contains(QStringLiteral("185.36"))) << march.out.toStdString();

    const CliResult backwards =
        run({QStringLiteral("liabilities"), clientFile(), QStringLiteral("--from"),
             QStringLiteral("3"), QStringLiteral("--to"), QStringLiteral("2")});
    EXPECT_EQ(backwards.status, 1);
    EXPECT_EQ(backwards.err,
              QStringLiteral("The pay date from cannot be\ngreater than the pay date to.\n"));
    const CliResult missing = run(
        {QStringLiteral("liabilities"), clientFile(), QStringLiteral("--to"), QStringLiteral("9")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.out.isEmpty());

    const QString pdf = program.file(QStringLiteral("liabilities.pdf"));
    ASSERT_EQ(
        run({QStringLiteral("liabilities"), clientFile(), QStringLiteral("--pdf"), pdf}).status, 0);
    EXPECT_EQ(TPageList::LoadSnapshot(pdf).Title, QStringLiteral("Tax Liability Report"));
    EXPECT_EQ(clientBytes(), before);
}
