// The payroll commands of the real tallyra-cli, run as a separate process on
// a copy of the same client file that the core routines process in-process:
// both must end with the same bytes.
#include "PayrollFixture.h"

#include "processing/AutomaticProcessing.h"
#include "processing/Posting.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

struct CliRun {
    int status;
    QString out, err;
};

class CliPayroll : public PayrollFixture {
protected:
    void SetUp() override {
        PayrollFixture::SetUp();
        hire(1, "Ann Able", Weekly, 20.0, 40);
        hire(2, "Ben Baker", Biweekly, 25.0, 40, "NJ");
        dm.Employee.set(Emp::Plan401kPct, 5.0);
        dm.RSEmployee.PostRec();
        hire(3, "Dee Dunn", Weekly, 18.0, 40);
        dm.Employee.set(Emp::DateHired, QStringLiteral("02/01/2025"));
        dm.RSEmployee.PostRec();
        dm.CloseClientFile();
        for (const QString& name : {QStringLiteral("ACME.P25"), QStringLiteral("ACME.C25")})
            ASSERT_TRUE(QFile::copy(data.file(name), cliData.file(name)));
    }

    QString cliFile() const { return cliData.file(QStringLiteral("ACME.P25")); }
    QByteArray cliBytes() const {
        return TempFolder::read(cliData.file(QStringLiteral("ACME.C25"))) +
               TempFolder::read(cliFile());
    }

    CliRun cli(QStringList args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), cliHome.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), cliHome.file(QStringLiteral(".config")));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TALLYRA_BIN_DIR "/tallyra-cli"), args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    void ok(const QStringList& args) {
        const CliRun r = cli(args);
        EXPECT_EQ(r.status, 0) << args.join(u' ').toStdString() << "\n" << r.err.toStdString();
    }

    TempFolder cliData, cliHome;
};

TEST_F(CliPayroll, QuarterOfPayrollsEndsAsInTheCore) {
    const QString f = cliFile();
    const auto period = [&](const char* from, const char* to, const char* pay, const char* check,
                            const char* frequency) {
        ok({QStringLiteral("period"), f, QStringLiteral("--from"), QString::fromLatin1(from),
            QStringLiteral("--to"), QString::fromLatin1(to), QStringLiteral("--pay-date"),
            QString::fromLatin1(pay), QStringLiteral("--first-check"), QString::fromLatin1(check),
            QStringLiteral("--frequency"), QString::fromLatin1(frequency)});
    };
    period("01/06/2025", "01/12/2025", "01/17/2025", "1001", "all");
    ok({QStringLiteral("process"), f});
    ok({QStringLiteral("post"), f, QStringLiteral("--yes")});
    period("01/20/2025", "01/26/2025", "01/31/2025", "1004", "weekly");
    ok({QStringLiteral("process"), f});
    ok({QStringLiteral("post"), f, QStringLiteral("--yes")});
    ok({QStringLiteral("close-month"), f, QStringLiteral("--yes")});
    ok({QStringLiteral("express"), f, QStringLiteral("--from"), QStringLiteral("02/03/2025"),
        QStringLiteral("--to"), QStringLiteral("02/09/2025"), QStringLiteral("--pay-date"),
        QStringLiteral("02/14/2025"), QStringLiteral("--frequency"), QStringLiteral("all"),
        QStringLiteral("--yes")});
    ok({QStringLiteral("close-quarter"), f, QStringLiteral("--yes")});

    ASSERT_TRUE(dm.OpenClientFile(clientFile()));
    setPeriod("01/06/2025", "01/12/2025", "01/17/2025", 1001, AllFrequencies);
    ProcessAutomatic(dm);
    ASSERT_TRUE(PostPayroll(dm, settings));
    setPeriod("01/20/2025", "01/26/2025", "01/31/2025", 1004, Weekly);
    ProcessAutomatic(dm);
    ASSERT_TRUE(PostPayroll(dm, settings));
    CloseMonth(dm);
    setPeriod("02/03/2025", "02/09/2025", "02/14/2025", 1005, AllFrequencies);
    ProcessAutomatic(dm);
    ASSERT_TRUE(PostPayroll(dm, settings));
    CloseQuarter(dm, settings);
    dm.CloseClientFile();

    EXPECT_TRUE(cliBytes() == clientBytes()) << "the two client files differ";

    const CliRun exported = cli({QStringLiteral("export"), f});
    ASSERT_EQ(exported.status, 0) << exported.err.toStdString();
    const QJsonObject root = QJsonDocument::fromJson(exported.out.toUtf8()).object();
    const QJsonObject company = root[QStringLiteral("Company")].toObject();
    EXPECT_EQ(company[QStringLiteral("PPPCount")].toInt(), 3);
    EXPECT_EQ(company[QStringLiteral("PPPPayDate")].toArray()[2].toString(),
              QStringLiteral("02/14/2025"));
    EXPECT_FALSE(company.contains(QStringLiteral("FilePassword")));
    const QJsonArray employees = root[QStringLiteral("Employees")].toArray();
    ASSERT_EQ(employees.size(), 3);
    const QJsonObject ann = employees[0].toObject();
    EXPECT_EQ(ann[QStringLiteral("GrossWages")].toObject()[QStringLiteral("Ytd")].toDouble(),
              2400.0);
    EXPECT_EQ(ann[QStringLiteral("GrossWages")].toObject()[QStringLiteral("Qtd")].toDouble(), 0.0);
    EXPECT_EQ(ann[QStringLiteral("PPPWages")].toArray()[1].toDouble(), 800.0);
    EXPECT_EQ(ann[QStringLiteral("PPPCheckNumber")].toArray()[2].toInt(), 1005);
}

TEST_F(CliPayroll, RefusalsSayWhyAndChangeNothing) {
    const QString f = cliFile();
    const QByteArray before = cliBytes();
    struct Case {
        QStringList args;
        const char* message;
    } cases[] = {
        {{QStringLiteral("process"), f},
         "No pay period is active: set one up with the period command."},
        {{QStringLiteral("post"), f, QStringLiteral("--yes")}, "No payroll has been processed."},
        {{QStringLiteral("cancel"), f, QStringLiteral("--yes")}, "No payroll has been processed."},
        {{QStringLiteral("close-month"), f, QStringLiteral("--yes")},
         "There are no month-to-date totals to close."},
        {{QStringLiteral("period"), f, QStringLiteral("--from"), QStringLiteral("12/20/2025"),
          QStringLiteral("--to"), QStringLiteral("12/31/2025"), QStringLiteral("--pay-date"),
          QStringLiteral("01/02/2026")},
         "The pay date must be within calendar year 2025"},
        {{QStringLiteral("period"), f, QStringLiteral("--from"), QStringLiteral("01/06/2025"),
          QStringLiteral("--to"), QStringLiteral("01/12/2025"), QStringLiteral("--pay-date"),
          QStringLiteral("01/10/2025")},
         "The pay date cannot be before\nthe ending pay period date."},
    };
    for (const Case& c : cases) {
        const CliRun r = cli(c.args);
        EXPECT_NE(r.status, 0) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.message)))
            << c.args.join(u' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(cliBytes() == before) << c.args.join(u' ').toStdString();
    }

    // A processed payroll is not posted or cancelled without --yes.
    ok({QStringLiteral("period"), f, QStringLiteral("--from"), QStringLiteral("01/06/2025"),
        QStringLiteral("--to"), QStringLiteral("01/12/2025"), QStringLiteral("--pay-date"),
        QStringLiteral("01/17/2025")});
    ok({QStringLiteral("process"), f});
    const QByteArray processed = cliBytes();
    for (const char* command : {"post", "cancel"}) {
        const CliRun r = cli({QString::fromLatin1(command), f});
        EXPECT_NE(r.status, 0) << command;
        EXPECT_TRUE(cliBytes() == processed) << command;
    }
    const CliRun info = cli({QStringLiteral("info"), f, QStringLiteral("--json")});
    const QJsonObject root = QJsonDocument::fromJson(info.out.toUtf8()).object();
    EXPECT_EQ(root[QStringLiteral("Payroll")].toObject()[QStringLiteral("State")].toString(),
              QStringLiteral("payroll processed"));
    const QJsonObject ann = root[QStringLiteral("Employees")].toArray()[0].toObject();
    EXPECT_EQ(ann[QStringLiteral("Current")].toObject()[QStringLiteral("Gross")].toDouble(), 800.0);
}

// Express runs processing and posting: where those are refused (a copy in
// the backup folder), it refuses at once with their reason, before even the
// pay period is set.
TEST_F(CliPayroll, ExpressRefusesWhereItsStepsWould) {
    const QString backup = cliHome.file(QStringLiteral("Documents/Tallyra/2025/Data/Backup/"));
    ASSERT_TRUE(QDir().mkpath(backup));
    for (const QString& name : {QStringLiteral("ACME.P25"), QStringLiteral("ACME.C25")})
        ASSERT_TRUE(QFile::copy(cliData.file(name), backup + name));
    const QByteArray before = TempFolder::read(backup + QStringLiteral("ACME.C25"));
    const CliRun r = cli(
        {QStringLiteral("express"), backup + QStringLiteral("ACME.P25"), QStringLiteral("--from"),
         QStringLiteral("01/06/2025"), QStringLiteral("--to"), QStringLiteral("01/12/2025"),
         QStringLiteral("--pay-date"), QStringLiteral("01/17/2025"), QStringLiteral("--yes")});
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.err.contains(QStringLiteral("copies kept in the backup and quarterly data "
                                              "folders")))
        << r.err.toStdString();
    EXPECT_TRUE(TempFolder::read(backup + QStringLiteral("ACME.C25")) == before);
}

} // namespace
