#include "ProcessingClient.h"

#include "common/ui/TDateEdit.h"
#include "common/ui/TFilterEdit.h"
#include "processing/PayPeriod.h"
#include "processing/PayrollState.h"
#include "processing/Posting.h"
#include "processing/ui/TFrmPayPeriod.h"
#include "support/GuiTestMain.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

const QString Blank = QStringLiteral("  /  /    ");

// Month-, quarter- and year-to-date pay of a posted payroll for employee n,
// so that the close commands are available.
void GiveToDateTotals(ProcessingClient& c, int n, bool month, bool quarter) {
    TEmployeeRec& e = c.employee(n);
    if (month)
        e.set(Emp::GrossWages.mtd(), 800.0);
    if (quarter)
        e.set(Emp::GrossWages.qtd(), 2400.0);
    e.set(Emp::GrossWages.ytd(), 2400.0);
    c.dm->RSEmployee.PostRec();
}

} // namespace

class PayPeriodScreenTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProcessingClient> c;

    std::unique_ptr<TFrmPayPeriod> screen() {
        auto s = std::make_unique<TFrmPayPeriod>(*c->dm, c->settings);
        s->show();
        if (!QTest::qWaitForWindowActive(s.get()))
            qWarning("pay period screen not active");
        return s;
    }

    static void enter(TFrmPayPeriod& s, const QString& from, const QString& to,
                      const QString& payDate) {
        s.PayDateFrom->setDateText(from);
        s.PayDateTo->setDateText(to);
        s.PayDate->setDateText(payDate);
    }

private Q_SLOTS:
    void init() {
        c = std::make_unique<ProcessingClient>();
        c->hire(1, "Ann Able", Weekly, 20.0);
    }
    void cleanup() { c.reset(); }

    void opensOnTheStoredPeriod() {
        c->setPeriod("01/06/2025", "01/12/2025", "01/17/2025", 1001);
        c->dm->Company.set(Co::ProcessFrequency, std::uint8_t(Semimonthly));
        c->dm->RSCompany.PostRec();
        auto s = screen();
        QCOMPARE(s->windowTitle(), QStringLiteral("Payroll Processing Setup"));
        QCOMPARE(s->PayDateFrom->DateText(), QStringLiteral("01/06/2025"));
        QCOMPARE(s->PayDateTo->DateText(), QStringLiteral("01/12/2025"));
        QCOMPARE(s->PayDate->DateText(), QStringLiteral("01/17/2025"));
        QCOMPARE(s->StartChkNum->text(), QStringLiteral("1001"));
        QVERIFY(s->pfSemiMonthly->isChecked());
        // No to-date totals: nothing to close.
        QVERIFY(!s->BtnCloseMonth->isEnabled());
        QVERIFY(!s->BtnCloseQuarter->isEnabled());
    }

    void refusesWithTheFirstFailingField_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("payDate");
        QTest::addColumn<bool>("generateChecks");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        const auto row = [](const char* name, const char* from, const char* to, const char* pay,
                            bool generate, const char* check, const char* field,
                            const char* message) {
            QTest::newRow(name) << QString::fromLatin1(from) << QString::fromLatin1(to)
                                << QString::fromLatin1(pay) << generate
                                << QString::fromLatin1(check) << QString::fromLatin1(field)
                                << QString::fromLatin1(message);
        };
        row("blank start", "", "01/12/2025", "01/17/2025", false, "0", "PayDateFrom",
            "The starting pay period date is invalid.");
        row("one-day period", "01/06/2025", "01/06/2025", "01/17/2025", false, "0", "PayDateTo",
            "The ending pay period date is invalid.");
        row("end before start", "01/06/2025", "01/05/2025", "01/17/2025", false, "0", "PayDateTo",
            "The ending pay period date cannot be~before the starting pay period date.");
        row("half-typed pay date", "01/06/2025", "01/12/2025", "01/1", false, "0", "PayDate",
            "The pay date is invalid");
        row("pay date next year", "12/22/2025", "12/28/2025", "01/01/2026", false, "0", "PayDate",
            "The pay date must be within calendar year 2025");
        row("pay date before the period ends", "01/06/2025", "01/12/2025", "01/11/2025", false, "0",
            "PayDate", "The pay date cannot be before~the ending pay period date.");
        row("generated checks need a number", "01/06/2025", "01/12/2025", "01/17/2025", true, "0",
            "StartChkNum",
            "The  starting check number cannot be  \"0\"~when generate checks has been selected.");
    }
    void refusesWithTheFirstFailingField() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, payDate);
        QFETCH(bool, generateChecks);
        QFETCH(QString, check);
        QFETCH(QString, field);
        QFETCH(QString, message);
        c->dm->Company.set(Co::GenerateChk, generateChecks);
        c->dm->RSCompany.PostRec();
        auto s = screen();
        enter(*s, from, to, payDate);
        s->StartChkNum->setText(check);
        s->BtnHelp->setFocus();
        s->BtnProcessClick();
        QCOMPARE(c->ui.texts(), QStringList{message});
        QVERIFY(s->isVisible());
        QCOMPARE(QApplication::focusWidget()->objectName(), field);
        // Nothing was taken over.
        QCOMPARE(c->storedCompany().get(Co::PayDate), QString());
    }

    void processTakesTheValuesOverAndSavesThem_data() {
        QTest::addColumn<QString>("payDate");
        QTest::newRow("pay date on the last day of the period") << QStringLiteral("01/07/2025");
        QTest::newRow("last day of the year") << QStringLiteral("12/31/2025");
    }
    void processTakesTheValuesOverAndSavesThem() {
        QFETCH(QString, payDate);
        auto s = screen();
        enter(*s, QStringLiteral("01/06/2025"), QStringLiteral("01/07/2025"), payDate);
        s->StartChkNum->setText(QStringLiteral("0"));
        s->pfBiWeekly->setChecked(true);
        s->BtnProcessClick();
        QVERIFY(c->ui.texts().isEmpty());
        QCOMPARE(s->result(), int(QDialog::Accepted));
        const TCompanyRec& co = c->storedCompany();
        QCOMPARE(co.get(Co::PayDateFrom), QStringLiteral("01/06/2025"));
        QCOMPARE(co.get(Co::PayDateTo), QStringLiteral("01/07/2025"));
        QCOMPARE(co.get(Co::PayDate), payDate);
        QCOMPARE(co.get(Co::StartChkNum), 0);
        QCOMPARE(int(co.get(Co::ProcessFrequency)), int(Biweekly));
    }

    void ctrlEnterProcessesAndEnterMovesOn() {
        auto s = screen();
        enter(*s, QStringLiteral("01/06/2025"), QStringLiteral("01/12/2025"),
              QStringLiteral("01/17/2025"));
        s->PayDateFrom->setFocus();
        QTest::keyClick(s->PayDateFrom, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s->PayDateTo));
        QTest::keyClick(s->PayDateTo, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(s->result(), int(QDialog::Accepted));
        QCOMPARE(c->storedCompany().get(Co::PayDate), QStringLiteral("01/17/2025"));
    }

    void plusAndMinusStepTheCheckNumber_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");
        QTest::newRow("plus") << "1000"
                              << "+"
                              << "1001";
        QTest::newRow("minus") << "1000"
                               << "--"
                               << "998";
        QTest::newRow("minus stops at zero") << "1"
                                             << "--"
                                             << "0";
        QTest::newRow("plus from nothing") << ""
                                           << "+"
                                           << "1";
        QTest::newRow("plus stops at six digits") << "999999"
                                                  << "+"
                                                  << "999999";
        QTest::newRow("digits still type") << "10"
                                           << "5"
                                           << "105";
    }
    void plusAndMinusStepTheCheckNumber() {
        QFETCH(QString, shown);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        auto s = screen();
        s->StartChkNum->setFocus();
        s->StartChkNum->setText(shown);
        s->StartChkNum->end(false);
        QTest::keyClicks(s->StartChkNum, keys);
        QCOMPARE(s->StartChkNum->text(), after);
    }

    void cancelDeactivatesThePeriodButKeepsTheEntries() {
        c->setPeriod("01/06/2025", "01/12/2025", "01/17/2025", 1001);
        auto s = screen();
        enter(*s, QStringLiteral("01/13/2025"), QStringLiteral("01/19/2025"),
              QStringLiteral("01/24/2025"));
        s->StartChkNum->setText(QStringLiteral("2001"));
        QTest::keyClick(s->PayDateFrom, Qt::Key_Escape);
        QCOMPARE(s->result(), int(QDialog::Rejected));
        QVERIFY(!s->isVisible());
        const TCompanyRec& co = c->storedCompany();
        QCOMPARE(co.get(Co::PayDate), Blank);
        QCOMPARE(co.get(Co::PayDateFrom), QStringLiteral("01/13/2025"));
        QCOMPARE(co.get(Co::PayDateTo), QStringLiteral("01/19/2025"));
        QCOMPARE(co.get(Co::StartChkNum), 2001);
        QVERIFY(c->ui.texts().isEmpty());
    }

    void aNewMonthOrQuarterIsQuestioned_data() {
        QTest::addColumn<bool>("mtd");
        QTest::addColumn<bool>("qtd");
        QTest::addColumn<QString>("payDate");
        QTest::addColumn<QList<MsgResult>>("answers");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("accepted");
        const QString month = NewMonthQuestion;
        const QString quarter = NewQuarterQuestion;
        QTest::newRow("same month, nothing asked")
            << true << true << "01/31/2025" << QList<MsgResult>{} << QStringList{} << true;
        QTest::newRow("new month answered no stays open")
            << true << false << "02/07/2025" << QList<MsgResult>{MsgResult::No}
            << QStringList{month} << false;
        QTest::newRow("new month answered yes")
            << true << false << "02/07/2025" << QList<MsgResult>{MsgResult::Yes}
            << QStringList{month} << true;
        QTest::newRow("new quarter with both closes open")
            << true << true << "04/04/2025" << QList<MsgResult>{MsgResult::Yes, MsgResult::Yes}
            << QStringList{month, quarter} << true;
        QTest::newRow("new quarter answered no")
            << false << true << "04/04/2025" << QList<MsgResult>{MsgResult::No}
            << QStringList{quarter} << false;
        QTest::newRow("new quarter without quarter totals")
            << false << false << "04/04/2025" << QList<MsgResult>{} << QStringList{} << true;
    }
    void aNewMonthOrQuarterIsQuestioned() {
        QFETCH(bool, mtd);
        QFETCH(bool, qtd);
        QFETCH(QString, payDate);
        QFETCH(QList<MsgResult>, answers);
        QFETCH(QStringList, asked);
        QFETCH(bool, accepted);
        GiveToDateTotals(*c, 1, mtd, qtd);
        c->dm->Company.set(Co::CurrentMonth, 1);
        c->dm->Company.set(Co::CurrentQuarter, 1);
        c->dm->RSCompany.PostRec();
        auto s = screen();
        QCOMPARE(s->BtnCloseMonth->isEnabled(), mtd);
        QCOMPARE(s->BtnCloseQuarter->isEnabled(), qtd);
        enter(*s, QStringLiteral("01/20/2025"), QStringLiteral("01/26/2025"), payDate);
        for (MsgResult a : answers)
            c->ui.answers.push_back(a);
        s->BtnProcessClick();
        QCOMPARE(c->ui.texts(), asked);
        for (const auto& shown : c->ui.shown)
            QCOMPARE(int(shown.style.defaultButton), int(MsgResult::No));
        QCOMPARE(s->isVisible(), !accepted);
        // Taken over whatever the answer.
        QCOMPARE(c->dm->Company.get(Co::PayDate), payDate);
    }

    void closeButtonsRunTheirCommandsAndFollowTheState() {
        GiveToDateTotals(*c, 1, true, true);
        c->dm->Company.set(Co::CurrentQuarter, 1);
        c->dm->RSCompany.PostRec();
        auto s = screen();
        QVERIFY(s->BtnCloseMonth->isEnabled());
        c->ui.answers = {MsgResult::Cancel};
        QTest::mouseClick(s->BtnCloseMonth, Qt::LeftButton);
        QVERIFY(s->BtnCloseMonth->isEnabled());
        c->ui.answers = {MsgResult::Ok};
        QTest::mouseClick(s->BtnCloseMonth, Qt::LeftButton);
        QVERIFY(!s->BtnCloseMonth->isEnabled());
        QVERIFY(s->BtnCloseQuarter->isEnabled());
        QCOMPARE(c->ui.texts().last(), QString::fromLatin1(MonthClosedMessage));
        c->ui.answers = {MsgResult::Ok};
        QTest::mouseClick(s->BtnCloseQuarter, Qt::LeftButton);
        QVERIFY(!s->BtnCloseQuarter->isEnabled());
        QCOMPARE(c->ui.texts().last(), QString::fromLatin1(QuarterClosedMessage));
        QCOMPARE(c->employee(1).get(Emp::GrossWages.qtd()), 0.0);
        QCOMPARE(c->employee(1).get(Emp::GrossWages.ytd()), 2400.0);
    }
};

TALLYRA_GUI_TEST_MAIN(PayPeriodScreenTest)
#include "PayPeriodScreenTest.moc"
