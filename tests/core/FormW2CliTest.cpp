// tallyra-cli w2 and w3, run in-process on the year set: the boxes as JSON,
// the refusals, the pages, and the W-3's --save, which alone changes the
// client file.
#include "PrintFixture.h"
#include "W2YearFixture.h"

#include "forms/FormW3.h"
#include "shell/TCommandLine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>

namespace {

struct CliRun {
    int status;
    QString out, err;
};

class W2Cli : public W2YearFixture {
protected:
    void SetUp() override {
        W2YearFixture::SetUp();
        SetFormProjectFile(ShippedForms);
        previousWriter = TCommandLine::PageWriter;
        TCommandLine::PageWriter = [this](const TPageList& pages, const QString&,
                                          const QString& path) {
            written = pages;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(pages.ToSnapshot());
        };
    }
    void TearDown() override {
        TCommandLine::PageWriter = previousWriter;
        SetFormProjectFile(QString());
        W2YearFixture::TearDown();
    }

    CliRun run(QStringList args) {
        dm.CloseClientFile();
        args.insert(1, clientFile());
        QString out, err;
        QTextStream o(&out), e(&err);
        TCommandLine cli(o, e);
        const int status = cli.Run(args, program.path());
        o.flush();
        e.flush();
        EXPECT_TRUE(dm.OpenClientFile(clientFile()));
        return {status, out, err};
    }
    static QJsonObject json(const CliRun& r) {
        return QJsonDocument::fromJson(r.out.toUtf8()).object();
    }
    void setW3Entries() {
        dm.Company.set(Co::FW3ChkMark[1], true);
        dm.Company.set(Co::FW3ChkMark[8], true);
        dm.RSCompany.PostRec();
    }

    TCommandLine::TPageWriter previousWriter;
    TPageList written;
};

QJsonObject Employee(const QJsonObject& root, int number) {
    for (const QJsonValue& v : root.value(QStringLiteral("employees")).toArray())
        if (v.toObject().value(QStringLiteral("employee")).toInt() == number)
            return v.toObject();
    return {};
}

TEST_F(W2Cli, JsonHasEveryPrintedW2WithBoxKeysAndLeavesTheFile) {
    const QByteArray before = clientBytes();
    const CliRun r = run({QStringLiteral("w2"), QStringLiteral("--json")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(clientBytes(), before);
    const QJsonObject root = json(r);
    EXPECT_EQ(root.value(QStringLiteral("employees")).toArray().size(), 11);
    EXPECT_TRUE(root.value(QStringLiteral("messages")).toArray().isEmpty());
    EXPECT_TRUE(Employee(root, 10).isEmpty()); // Jo gets none

    const QJsonObject gus = Employee(root, 7);
    EXPECT_DOUBLE_EQ(gus.value(QStringLiteral("1")).toDouble(), 38500);
    EXPECT_EQ(gus.value(QStringLiteral("12a")).toObject(),
              (QJsonObject{{QStringLiteral("code"), QStringLiteral("AA")},
                           {QStringLiteral("amount"), 2000}}));
    EXPECT_EQ(gus.value(QStringLiteral("12c")).toObject(),
              (QJsonObject{{QStringLiteral("code"), QStringLiteral("D")},
                           {QStringLiteral("amount"), 1500}}));
    EXPECT_FALSE(gus.contains(QStringLiteral("12d")));
    EXPECT_TRUE(gus.value(QStringLiteral("13"))
                    .toObject()
                    .value(QStringLiteral("statutoryEmployee"))
                    .toBool());
    EXPECT_EQ(gus.value(QStringLiteral("14")).toArray().size(), 1);
    const QJsonArray states = gus.value(QStringLiteral("15-20")).toArray();
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states[1].toObject().value(QStringLiteral("15")).toString(), QStringLiteral("NJ"));
    EXPECT_EQ(states[1].toObject().value(QStringLiteral("stateId")).toString(),
              QStringLiteral("12345678901"));
    EXPECT_DOUBLE_EQ(states[1].toObject().value(QStringLiteral("16")).toDouble(), 15000);
    EXPECT_DOUBLE_EQ(Employee(root, 4).value(QStringLiteral("3")).toDouble(), 0);
}

TEST_F(W2Cli, OneEmployeeAndItsRefusals) {
    const CliRun jo = run({QStringLiteral("w2"), QStringLiteral("--employee"), QStringLiteral("10"),
                           QStringLiteral("--json")});
    ASSERT_EQ(jo.status, 0);
    const QJsonArray list = json(jo).value(QStringLiteral("employees")).toArray();
    ASSERT_EQ(list.size(), 1);
    EXPECT_FALSE(list[0].toObject().value(QStringLiteral("getsW2")).toBool());

    const CliRun none =
        run({QStringLiteral("w2"), QStringLiteral("--employee"), QStringLiteral("99")});
    EXPECT_NE(none.status, 0);
    EXPECT_TRUE(none.err.contains(QStringLiteral("99")));

    const CliRun joPdf =
        run({QStringLiteral("w2"), QStringLiteral("--employee"), QStringLiteral("10"),
             QStringLiteral("--pdf"), data.file(QStringLiteral("jo.pdf"))});
    EXPECT_NE(joPdf.status, 0);
    EXPECT_TRUE(joPdf.err.contains(QStringLiteral("no Form W-2")));
    EXPECT_FALSE(QFile::exists(data.file(QStringLiteral("jo.pdf"))));

    EXPECT_EQ(run({QStringLiteral("w2"), QStringLiteral("--copies"), QStringLiteral("ssa"),
                   QStringLiteral("--pdf"), data.file(QStringLiteral("x.pdf"))})
                  .status,
              2);
}

TEST_F(W2Cli, PdfIsRefusedOnEntriesTheWindowWouldRefuse) {
    TEmployeeRec& gus = employee(7);
    gus.set(Emp::FW2Box14Amt1, 0.0);
    dm.RSEmployee.PostRec();
    const CliRun r =
        run({QStringLiteral("w2"), QStringLiteral("--pdf"), data.file(QStringLiteral("w2.pdf"))});
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Gus Gray")));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Box 14 amount 1 is missing.")));
    EXPECT_FALSE(QFile::exists(data.file(QStringLiteral("w2.pdf"))));
}

TEST_F(W2Cli, CopiesPrintOneOrFourToAPage) {
    const struct {
        const char* copies;
        size_t pages;
        int voids;
    } cases[] = {{"employee", 11, 0}, {"employer", 3, 1}, {"state", 3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copies);
        const CliRun r =
            run({QStringLiteral("w2"), QStringLiteral("--pdf"), data.file(QStringLiteral("w2.pdf")),
                 QStringLiteral("--copies"), QLatin1String(c.copies)});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(written.Pages.size(), c.pages);
        EXPECT_EQ(int(FindTexts(written, QStringLiteral("******* VOID *******"),
                                int(written.Pages.size()) - 1)
                          .size()),
                  c.voids);
    }
    // Ann's copies: her SSN masked, box 1 with separators.
    const CliRun r = run({QStringLiteral("w2"), QStringLiteral("--employee"), QStringLiteral("1"),
                          QStringLiteral("--pdf"), data.file(QStringLiteral("ann.pdf"))});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(FindTexts(written, QStringLiteral("47,500.00")).size(), 4u);
    EXPECT_TRUE(FindTexts(written, QStringLiteral("123-45-6001")).empty());
}

TEST_F(W2Cli, W3TotalsAndTheChecksOfClose) {
    const QByteArray before = clientBytes();
    CliRun r = run({QStringLiteral("w3"), QStringLiteral("--json")});
    ASSERT_EQ(r.status, 0);
    QJsonObject w3 = json(r);
    EXPECT_EQ(w3.value(QStringLiteral("c")).toInt(), 11);
    EXPECT_DOUBLE_EQ(w3.value(QStringLiteral("1")).toDouble(), 539325.67);
    EXPECT_DOUBLE_EQ(w3.value(QStringLiteral("12a")).toDouble(), 45500);
    EXPECT_EQ(w3.value(QStringLiteral("15")).toString(), QStringLiteral("X"));
    EXPECT_EQ(w3.value(QStringLiteral("contact")).toString(), QStringLiteral("Pat Payne"));
    EXPECT_EQ(w3.value(QStringLiteral("messages")).toArray().first().toString(),
              QStringLiteral("The Kind of Payer box has not been checked."));

    r = run({QStringLiteral("w3")});
    EXPECT_TRUE(r.out.contains(QRegularExpression(QStringLiteral("\\n  c +11\\n"))))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QRegularExpression(QStringLiteral("\\n  1 +539325.67\\n"))));

    // Close would refuse: so does --save, and nothing is written.
    r = run({QStringLiteral("w3"), QStringLiteral("--save")});
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(clientBytes(), before);

    setW3Entries();
    r = run({QStringLiteral("w3"), QStringLiteral("--save")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_NEAR(dm.Company.get(Co::FW3Amount[1]), 539325.67, 1e-9);
    EXPECT_NEAR(dm.Company.get(Co::FW3Amount[12]), 45500, 1e-9);
    EXPECT_TRUE(dm.Company.get(Co::FW3ChkMark[W3SickPayMark]));
    EXPECT_EQ(dm.Company.get(Co::FW3Contact), QStringLiteral("Pat Payne"));

    r = run({QStringLiteral("w3"), QStringLiteral("--pdf"), data.file(QStringLiteral("w3.pdf"))});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    ASSERT_EQ(written.Pages.size(), 1u);
    EXPECT_EQ(FindTexts(written, QStringLiteral("539325.67")).size(), 1u);
    EXPECT_EQ(FindTexts(written, QStringLiteral("NOT APPROVED BY SSA")).size(), 1u);
}

} // namespace
