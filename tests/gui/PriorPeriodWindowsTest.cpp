#include "ProcessingClient.h"

#include "processing/PayrollState.h"
#include "processing/ui/PriorPeriodWindows.h"
#include "processing/ui/TFrmOtherPeriods.h"
#include "processing/ui/TFrmPriorPeriods.h"
#include "processing/ui/TFrmPriorSummary.h"
#include "processing/ui/THistoryGrid.h"
#include "processing/ui/WindowPrint.h"
#include "reports/render/PrinterJob.h"
#include "storage/ui/TRSNavigator.h"
#include "support/GuiTestMain.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>

namespace {

const char* const PayDates[] = {"01/10/2025", "02/28/2025", "03/15/2025"};

QString Text(const QWidget& window, const char* name) {
    auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    if (!label)
        qFatal("no label %s", name);
    return label->text();
}

bool Shown(const QWidget& window, const char* name) {
    return !window.findChild<QLabel*>(QString::fromLatin1(name))->isHidden();
}

} // namespace

// Two employees with three saved pay periods. Amounts are chosen so that
// each slot and each employee adds a different digit: a sum that takes the
// wrong slot or misses an employee shows.
class PriorPeriodWindowsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProcessingClient> c;
    int ann = 0, ben = 0;

    void savePeriods(int count) {
        TCompanyRec& co = c->dm->Company;
        for (int k = 1; k <= count; ++k) {
            co.set(Co::PPPDateFrom[k],
                   QStringLiteral("01/%1/2025").arg(k, 2, 10, QLatin1Char('0')));
            co.set(Co::PPPDateTo[k], QStringLiteral("02/%1/2025").arg(k, 2, 10, QLatin1Char('0')));
            co.set(Co::PPPPayDate[k], QString::fromLatin1(PayDates[k - 1]));
        }
        co.set(Co::PPPCount, count);
        co.set(Co::UserEarnings1, QStringLiteral("Shift & Night"));
        co.set(Co::UserDeduct1, QStringLiteral("  "));
        c->dm->RSCompany.PostRec();
        for (int n : {ann, ben}) {
            TEmployeeRec& e = c->employee(n);
            const double who = n == ann ? 1000.0 : 2000.0;
            for (int k = 1; k <= count; ++k) {
                e.set(Emp::Wages.history(k), who + 100 * k);
                e.set(Emp::OtherTimePay.history(k), 10.0 * k);
                e.set(Emp::Tips.history(k), 1.0);
                e.set(Emp::UserPay1.history(k), 0.5);
                e.set(Emp::FederalTax.history(k), 50.0 * k);
                e.set(Emp::UserDeduct1.history(k), 7.0);
                e.set(Emp::FUTALib.history(k), 6.0);
                e.set(Emp::OtherTimePaid.history(k), 2.0 * k);
                e.set(Emp::GrossWages.history(k), 4321.0);
                e.set(Emp::TotalDeduct.history(k), 21.0);
                e.set(Emp::NetPay.history(k), 4300.0);
                e.set(Emp::TotalLib.history(k), 9.0);
                // Ben was not paid in the second period.
                e.set(Emp::PPPCheckNumber[k], n == ben && k == 2 ? 0 : 100 * n + k);
            }
            c->dm->RSEmployee.PostRec();
        }
        c->employee(ann);
    }

private Q_SLOTS:
    void init() {
        c = std::make_unique<ProcessingClient>();
        ann = c->hire(7, "Ann Able", Weekly, 20.5);
        c->dm->Employee.set(Emp::FedWithAllow, 2);
        c->dm->Employee.set(Emp::OtherRateDesc, QStringLiteral("Piece work"));
        c->dm->Employee.set(Emp::Department, QStringLiteral("Bakery"));
        c->dm->Employee.set(Emp::Position, QStringLiteral("Baker"));
        c->dm->RSEmployee.PostRec();
        ben = c->hire(1234, "Ben Baker", Weekly, 25.0);
        c->dm->Employee.set(Emp::Married, true);
        c->dm->RSEmployee.PostRec();
    }
    void cleanup() {
        c.reset();
        SetPrinterProvider(nullptr);
    }

    void opensOnTheLatestPeriodOfTheCurrentEmployee() {
        savePeriods(3);
        TFrmPriorPeriods w(*c->dm, c->settings);
        QCOMPARE(w.windowTitle(), QStringLiteral("Prior Payroll Periods"));
        QCOMPARE(PriorPeriodChoice().PPPIndex, 3);
        QCOMPARE(w.PayDates->count(), 3);
        QCOMPARE(w.PayDates->itemText(0), QStringLiteral("01/10/2025 (1)"));
        QCOMPARE(w.PayDates->currentIndex(), 2);
        QCOMPARE(Text(w, "PayPeriod"), QStringLiteral("01/03/2025 to 02/03/2025"));
        QCOMPARE(Text(w, "PayDate"), QStringLiteral("03/15/2025"));
        QCOMPARE(Text(w, "CheckNumber"), QStringLiteral("103"));
        QCOMPARE(Text(w, "EmployeeNum"), QStringLiteral("007"));
        QCOMPARE(Text(w, "EmployeeName"), QStringLiteral("Ann Able"));
        QCOMPARE(Text(w, "DeptPosition"), QStringLiteral("Bakery/Baker"));
        QCOMPARE(Text(w, "MaritalStatus"), QStringLiteral("Single/02"));
        QCOMPARE(Text(w, "Rate"), QStringLiteral("20.500000"));
        QCOMPARE(Text(w, "CoName"), QStringLiteral("ACME & Co"));
        // The employee's stored totals, whatever the lines add up to.
        QCOMPARE(Text(w, "Earnings1"), QStringLiteral("1,300.00"));
        QCOMPARE(Text(w, "GrossPay"), QStringLiteral("4,321.00"));
        QCOMPARE(Text(w, "NetPay"), QStringLiteral("4,300.00"));
        QCOMPARE(Text(w, "Earnings6Caption"), QStringLiteral("Piece work"));
        QCOMPARE(Text(w, "Earnings11Caption"), QStringLiteral("Shift & Night"));
        QVERIFY(Shown(w, "Earnings11"));
        QVERIFY(!Shown(w, "Deductions15"));
        QVERIFY(w.BtnOther->isEnabled());
        QVERIFY(w.BtnFirstDate->isEnabled() && w.BtnPriorDate->isEnabled());
        QVERIFY(!w.BtnNextDate->isEnabled() && !w.BtnLastDate->isEnabled());
    }

    void stepsThroughPayDatesAndEmployees() {
        savePeriods(3);
        TFrmPriorPeriods w(*c->dm, c->settings);
        w.BtnFirstDate->click();
        QCOMPARE(PriorPeriodChoice().PPPIndex, 1);
        QCOMPARE(w.PayDates->currentIndex(), 0);
        QVERIFY(!w.BtnFirstDate->isEnabled() && !w.BtnPriorDate->isEnabled());
        QCOMPARE(Text(w, "Earnings1"), QStringLiteral("1,100.00"));
        w.BtnNextDate->click();
        QCOMPARE(Text(w, "PayDate"), QStringLiteral("02/28/2025"));
        QCOMPARE(Text(w, "Earnings6"), QStringLiteral("20.00"));

        // The next employee, same period: not paid then, no check line.
        w.RSNavigator->Perform(TRSNavigator::nbNext);
        QCOMPARE(Text(w, "EmployeeNum"), QStringLiteral("1234"));
        QCOMPARE(Text(w, "MaritalStatus"), QStringLiteral("Married/00"));
        QCOMPARE(PriorPeriodChoice().PPPIndex, 2);
        QVERIFY(!Shown(w, "CheckNumber") && !Shown(w, "CheckCaption"));
        // Ben names no other rate: the line goes without a caption.
        QCOMPARE(Text(w, "Earnings6Caption"), QString());

        w.PayDates->setCurrentIndex(2);
        QCOMPARE(PriorPeriodChoice().PPPIndex, 3);
        QVERIFY(Shown(w, "CheckNumber"));
        QCOMPARE(Text(w, "CheckNumber"), QStringLiteral("203"));
        QCOMPARE(c->dm->RSEmployee.CurrentRecord(), ben);
    }

    void withOneSavedPeriodThereIsNothingToStepTo() {
        savePeriods(1);
        TFrmPriorPeriods w(*c->dm, c->settings);
        QVERIFY(!w.BtnOther->isEnabled());
        for (QToolButton* b : {w.BtnFirstDate, w.BtnPriorDate, w.BtnNextDate, w.BtnLastDate})
            QVERIFY(!b->isEnabled());
        TFrmPriorSummary s(*c->dm, c->settings);
        QCOMPARE(Text(s, "Earnings1"), QStringLiteral("3,200.00"));
        TFrmOtherPeriods o(*c->dm, c->settings);
        QCOMPARE(Text(o, "ReportName"), QStringLiteral("Initial Earnings Report"));
    }

    void summaryAddsTheChosenPeriodOfEveryEmployee() {
        savePeriods(3);
        PriorPeriodChoice().PPPIndex = 2;
        c->employee(ben);
        TFrmPriorSummary s(*c->dm, c->settings);
        QCOMPARE(s.windowTitle(), QStringLiteral("Prior Payroll Periods Summary"));
        QCOMPARE(Text(s, "CoName"), QStringLiteral("ACME & Co"));
        QCOMPARE(Text(s, "ReportTitle"), QStringLiteral("Payroll Summary"));
        QCOMPARE(Text(s, "PeriodLine"),
                 QStringLiteral("For the Payroll Period 01/02/2025 to 02/02/2025"));
        QCOMPARE(Text(s, "PayDateLine"), QStringLiteral("Pay Date 02/28/2025"));
        QCOMPARE(Text(s, "Earnings1"), QStringLiteral("3,400.00"));
        QCOMPARE(Text(s, "Earnings6"), QStringLiteral("40.00"));
        QCOMPARE(Text(s, "Earnings6Caption"), QStringLiteral("Other Wages"));
        QCOMPARE(Text(s, "Other9"), QStringLiteral("8.00"));
        // Computed from the lines, tips and user pay included; the user
        // deduction with a blank caption still counts, only unseen.
        QCOMPARE(Text(s, "GrossPay"), QStringLiteral("3,443.00"));
        QCOMPARE(Text(s, "TotalDeductions"), QStringLiteral("214.00"));
        QCOMPARE(Text(s, "NetPay"), QStringLiteral("3,229.00"));
        QCOMPARE(Text(s, "TotalLiabilities"), QStringLiteral("12.00"));
        QVERIFY(!Shown(s, "Deductions15"));
        QCOMPARE(c->dm->RSEmployee.CurrentRecord(), ben);
    }

    void otherPeriodsStartsOnTheRangeItWasOpenedFor_data() {
        QTest::addColumn<bool>("fromManualEntry");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("wages");
        QTest::newRow("from manual entry: the latest period")
            << true << "Last Earnings Report"
            << "For the Period 01/03/2025 to 02/03/2025"
            << "1,300.00";
        QTest::newRow("from the prior periods window: the year so far")
            << false << "Year-to-Date Earnings Report"
            << "For the Period 01/01/2025 to 02/03/2025"
            << "3,600.00";
    }
    void otherPeriodsStartsOnTheRangeItWasOpenedFor() {
        QFETCH(bool, fromManualEntry);
        QFETCH(QString, report);
        QFETCH(QString, period);
        QFETCH(QString, wages);
        savePeriods(3);
        bool flagWhileShown = !fromManualEntry;
        QStringList seen;
        c->onWindows({[&](QDialog& d) {
            flagWhileShown = PriorPeriodChoice().OtherFromManualEntry;
            seen << d.windowTitle() << Text(d, "ReportName") << Text(d, "PeriodLine")
                 << Text(d, "EmployeeLine") << Text(d, "Earnings1");
            return int(QDialog::Rejected);
        }});
        ShowOtherPayrollPeriods(*c->dm, c->settings, nullptr, fromManualEntry);
        QCOMPARE(seen, (QStringList{QStringLiteral("Other Payroll Periods"), report, period,
                                    QStringLiteral("Of Employee Ann Able"), wages}));
        QCOMPARE(flagWhileShown, fromManualEntry);
        QVERIFY(!PriorPeriodChoice().OtherFromManualEntry);
    }

    void aToDateBeforeTheFromDateIsRefused() {
        savePeriods(3);
        TFrmOtherPeriods o(*c->dm, c->settings);
        o.PayDateFrom->setCurrentIndex(1);
        QCOMPARE(Text(o, "ReportName"), QStringLiteral("Periodic Earnings Report"));
        QCOMPARE(Text(o, "Earnings1"), QStringLiteral("2,500.00"));
        o.PayDateTo->setCurrentIndex(1);
        QCOMPARE(Text(o, "Earnings1"), QStringLiteral("1,200.00"));
        QVERIFY(c->ui.texts().isEmpty());

        // From 03/15/2025 to 02/28/2025.
        o.PayDateFrom->setCurrentIndex(2);
        QCOMPARE(c->ui.texts(),
                 QStringList{QStringLiteral("The pay date from cannot be~greater than the pay date "
                                            "to.")});
        QCOMPARE(o.PayDateFrom->currentIndex(), 1);
        QCOMPARE(o.PayDateTo->currentIndex(), 2);
        QCOMPARE(PriorPeriodChoice().PPPFromIndex, 2);
        QCOMPARE(PriorPeriodChoice().PPPToIndex, 2);
        QCOMPARE(Text(o, "Earnings1"), QStringLiteral("1,200.00"));
        QCOMPARE(Text(o, "PeriodLine"), QStringLiteral("For the Period 01/02/2025 to 02/02/2025"));
    }

    void withNoSavedPeriodEverythingIsZero() {
        TFrmOtherPeriods o(*c->dm, c->settings);
        QCOMPARE(o.PayDateFrom->count(), 0);
        QCOMPARE(o.PayDateFrom->currentIndex(), -1);
        QCOMPARE(Text(o, "GrossPay"), QStringLiteral("0.00"));
        TFrmPriorPeriods w(*c->dm, c->settings);
        QCOMPARE(Text(w, "Earnings1"), QStringLiteral("0.00"));
    }

    void printAsksFirstAndLeavesTheButtonsOut() {
        savePeriods(3);
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("window.pdf"));
        int printers = 0;
        SetPrinterProvider([&] {
            ++printers;
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
        TFrmPriorPeriods w(*c->dm, c->settings);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        c->ui.answers = {MsgResult::Cancel};
        w.BtnPrint->click();
        QCOMPARE(c->ui.texts(),
                 QStringList{QStringLiteral("Make sure your printer is on line and loaded with "
                                            "paper.")});
        QCOMPARE(printers, 0);

        c->ui.answers = {MsgResult::Ok};
        w.BtnPrint->click();
        QCOMPARE(printers, 1);
        QCOMPARE(c->ui.texts().size(), 2);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");

        // The picture is the window from its top down to the height asked for.
        const int height = w.PayDates->mapTo(&w, QPoint(0, 0)).y();
        const QImage picture = WindowPicture(w, height);
        QCOMPARE(picture.height(), height * int(picture.devicePixelRatio()));
        QCOMPARE(picture.width(), w.width() * int(picture.devicePixelRatio()));
    }

    void aPrinterThatFailsIsReported() {
        TFrmPriorSummary s(*c->dm, c->settings);
        SetPrinterProvider([] { return std::unique_ptr<QPrinter>(); });
        c->ui.answers = {MsgResult::Ok};
        s.BtnPrint->click();
        QCOMPARE(c->ui.texts().size(), 2);
        QCOMPARE(int(c->ui.shown.back().style.icon), int(MsgIcon::Error));
    }
};

TALLYRA_GUI_TEST_MAIN(PriorPeriodWindowsTest)
#include "PriorPeriodWindowsTest.moc"
