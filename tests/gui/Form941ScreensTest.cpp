// The Form 941, Schedule B and tax liabilities windows on a client whose
// first quarter is posted: what they show on opening, the rules of their
// boxes, Print's checks and pages, and what Close stores.
#include "ProcessingClient.h"

#include "common/ui/TDollarEdit.h"
#include "forms/ui/FormPrintChoice.h"
#include "forms/ui/TFormFocusFrame.h"
#include "forms/ui/TFrm941.h"
#include "forms/ui/TFrmScheduleB.h"
#include "forms/ui/TFrmTaxLiability.h"
#include "model/TCompanyRec.h"
#include "reports/TFormProject.h"
#include "shell/ui/TScreens.h"
#include "support/GuiTestMain.h"
#include "support/ReportCapture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Two employees paid in the first quarter, liabilities of 600.00 on January
// 15 and 615.00 on February 14 (1,215.00 in all), and three saved periods.
struct Quarter : ProcessingClient {
    Quarter() {
        const int ann = hire(1, "Ann Able", 2, 20);
        const int ben = hire(2, "Ben Baker", 2, 25);
        const auto paid = [this](int n, double wages, double federal, double fica,
                                 double medicare) {
            TEmployeeRec& e = employee(n);
            for (AccumField a :
                 {Emp::GrossWages, Emp::FedEarnings, Emp::FICAEarnings, Emp::MedEarnings})
                e.set(a.qtd(), wages);
            e.set(Emp::FederalTax.qtd(), federal);
            e.set(Emp::FICATax.qtd(), fica);
            e.set(Emp::FICALib.qtd(), fica);
            e.set(Emp::MedicareTax.qtd(), medicare);
            e.set(Emp::MedicareLib.qtd(), medicare);
            for (int k = 1; k <= 3; ++k) {
                e.set(Emp::FICATax.history(k), 10.0 * k);
                e.set(Emp::FederalTax.history(k), 5.0 * k);
            }
            dm->RSEmployee.PostRec();
        };
        paid(ann, 3000, 300, 186, 43.50);
        paid(ben, 2000, 150, 124, 29);
        TCompanyRec& co = dm->Company;
        co.set(Co::TaxLibDay(1, 15), 600.0);
        co.set(Co::TaxLibDay(2, 14), 615.0);
        co.set(Co::TaxLibMonth1, 600.0);
        co.set(Co::TaxLibMonth2, 615.0);
        co.set(Co::TaxLibQtr, 1215.0);
        co.set(Co::CurrentQuarter, 1);
        co.set(Co::FederalID, QStringLiteral("22-1234567"));
        co.set(Co::PPPCount, 3);
        const char* periods[][3] = {{"01/01/2025", "01/14/2025", "02/01/2025"},
                                    {"01/15/2025", "01/28/2025", "02/02/2025"},
                                    {"01/29/2025", "02/11/2025", "02/03/2025"}};
        for (int k = 1; k <= 3; ++k) {
            co.set(Co::PPPDateFrom[k], QString::fromLatin1(periods[k - 1][0]));
            co.set(Co::PPPDateTo[k], QString::fromLatin1(periods[k - 1][1]));
            co.set(Co::PPPPayDate[k], QString::fromLatin1(periods[k - 1][2]));
        }
        dm->RSCompany.PostRec();
    }
};

TDollarEdit* Amount(QWidget& screen, const QString& name) {
    return screen.findChild<TDollarEdit*>(name);
}

QCheckBox* Mark(QWidget& screen, int k) {
    return screen.findChild<QCheckBox*>(QStringLiteral("F941ChkMark%1").arg(k));
}

std::optional<TFormPrint> FilingCopy(const QString&, bool) {
    TFormPrint print;
    print.PrintDate = QStringLiteral("04/15/2025");
    return print;
}

} // namespace

class Form941ScreensTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        SetFormProjectFile(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/TAXFORMS.RAV"));
        FormPrintAnswer = FilingCopy;
    }
    void cleanup() {
        FormPrintAnswer = nullptr;
        SetFormProjectFile(QString());
    }

    void theMenusOpenTheScreens() {
        InstallScreens();
        QVERIFY(Screens().Has(TCommand::Form941));
        QVERIFY(Screens().Has(TCommand::ScheduleB));
        QVERIFY(Screens().Has(TCommand::TaxLiabilities));
    }

    void form941OpensFilledFromTheQuarter() {
        Quarter c;
        TFrm941 screen(*c.dm, c.settings);
        QCOMPARE(screen.windowTitle(),
                 QStringLiteral("Form 941 for 2025: Employer's QUARTERLY Federal Tax Return"));
        QCOMPARE(Amount(screen, QStringLiteral("F941Amount1"))->Value(), 5000.0);
        QCOMPARE(Amount(screen, QStringLiteral("F941Amount19"))->Value(), 1215.0);
        QCOMPARE(Amount(screen, QStringLiteral("TaxLibQtr"))->Value(), 1215.0);
        QCOMPARE(screen.findChild<QLineEdit*>(QStringLiteral("EIN3"))->text(), QStringLiteral("1"));
        // Nobody was paid for a period including March 12, but the quarter has
        // wages: a processed return, without the quarter list.
        QCOMPARE(screen.findChild<QLineEdit*>(QStringLiteral("F941NumEmps"))->text(),
                 QStringLiteral("0"));
        QVERIFY(!screen.findChild<QComboBox*>(QStringLiteral("CbxQuarter"))->isEnabled());
        QCOMPARE(screen.StatusText(),
                 QStringLiteral("Automatically processed form. Line 13a may require your "
                                "attention (Total deposits for this quarter)."));
        QVERIFY(Mark(screen, 4)->isChecked());
        QVERIFY(!Mark(screen, 5)->isChecked());
        QVERIFY(screen.findChild<QPushButton*>(QStringLiteral("BtnPrint"))->isEnabled());
        // Computed lines are shown, entered ones edited.
        QVERIFY(Amount(screen, QStringLiteral("F941Amount1"))->isReadOnly());
        QVERIFY(!Amount(screen, QStringLiteral("F941Amount20"))->isReadOnly());
    }

    void boxesFollowTheirRules() {
        Quarter c;
        TFrm941 screen(*c.dm, c.settings);
        screen.show();
        // Below 2,500 the first box of line 16 cannot be cleared.
        QTest::mouseClick(Mark(screen, 4), Qt::LeftButton);
        QVERIFY(Mark(screen, 4)->isChecked());
        QVERIFY(!Mark(screen, 5)->isChecked());
        // The refund boxes wait for an overpayment, then exclude each other.
        QVERIFY(!Mark(screen, 2)->isEnabled());
        Amount(screen, QStringLiteral("F941Amount20"))->setValue(1300);
        screen.BtnCalculateClick();
        QCOMPARE(Amount(screen, QStringLiteral("F941Amount22"))->Value(), 85.0);
        QVERIFY(Mark(screen, 2)->isEnabled());
        QTest::mouseClick(Mark(screen, 2), Qt::LeftButton);
        QTest::mouseClick(Mark(screen, 3), Qt::LeftButton);
        QVERIFY(!Mark(screen, 2)->isChecked());
        QVERIFY(Mark(screen, 3)->isChecked());
        // Clearing line 17's box blanks the final date.
        Mark(screen, 7)->setChecked(true);
        QTest::mouseClick(Mark(screen, 7), Qt::LeftButton);
        QVERIFY(!screen.findChild<QLineEdit*>(QStringLiteral("F941EndDate"))->isEnabled());
    }

    void printChecksThenPrintsTheReturnAndItsVoucher() {
        Quarter c;
        ReportCapture capture;
        TFrm941 screen(*c.dm, c.settings);
        Amount(screen, QStringLiteral("F941Amount20"))->setValue(1300);
        screen.BtnPrintClick();
        QCOMPARE(c.ui.texts(),
                 QStringList{QStringLiteral("Unable to print Form 941.~Line 15 shows an "
                                            "overpayment, however, you have not checkedto have "
                                            "it applied to next return or refunded.")});
        QVERIFY(capture.previewed.empty());

        Amount(screen, QStringLiteral("F941Amount20"))->setValue(1000);
        screen.BtnPrintClick();
        QCOMPARE(capture.previewed.size(), size_t(1));
        const TPageList& pages = capture.previewed[0].Pages;
        QCOMPARE(pages.Title, QStringLiteral("Form 941"));
        QCOMPARE(pages.Pages.size(), size_t(3)); // 215.00 due: the voucher goes with it
        QVERIFY(pages.PageText(0).contains(QStringLiteral("1215.00")));
        QVERIFY(pages.PageText(1).contains(QStringLiteral("04/15/2025")));
        QVERIFY(pages.PageText(2).contains(QStringLiteral("215")));
    }

    void closeStoresTheReturnAndScheduleBRefillsIt() {
        Quarter c;
        {
            TFrm941 screen(*c.dm, c.settings);
            // Schedule B corrects February 14; line 12 is filled again after it.
            screen.RunScheduleB = [&c](QWidget*) {
                TCompanyRec& co = c.dm->Company;
                co.set(Co::TaxLibDay(2, 14), 620.0);
                co.set(Co::TaxLibMonth2, 620.0);
                co.set(Co::TaxLibQtr, 1220.0);
            };
            Amount(screen, QStringLiteral("F941Amount20"))->setValue(1000);
            screen.BtnTaxAdjustmentClick();
            QCOMPARE(Amount(screen, QStringLiteral("TaxLibQtr"))->Value(), 1220.0);
            QCOMPARE(Amount(screen, QStringLiteral("F941Amount20"))->Value(), 1000.0);
            QCOMPARE(Amount(screen, QStringLiteral("F941Amount19"))->Value(), 1215.0);
            screen.BtnCloseClick();
        }
        const TCompanyRec& stored = c.storedCompany();
        QCOMPARE(stored.get(Co::F941Amount[20]), 1000.0);
        QCOMPARE(stored.get(Co::F941Amount[21]), 215.0);
        QCOMPARE(stored.get(Co::F941Amount[19]), 1215.0);
        QVERIFY(stored.get(Co::F941ChkMark[4]));
    }

    void focusedFieldIsPaintedAndFramed() {
        Quarter c;
        TFrm941 screen(*c.dm, c.settings);
        screen.show();
        QApplication::setActiveWindow(&screen);
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        TDollarEdit* deposits = Amount(screen, QStringLiteral("F941Amount20"));
        deposits->setFocus();
        QApplication::processEvents();
        QCOMPARE(deposits->palette().color(QPalette::Base), TFormFocusFrame::FocusColour);
        auto* frame = deposits->parentWidget()->findChild<QWidget*>(QStringLiteral("FocusFrame"));
        QVERIFY(frame && frame->isVisible());
        QCOMPARE(frame->geometry(), deposits->geometry().adjusted(-4, -4, 4, 4));
        Amount(screen, QStringLiteral("F941Amount18"))->setFocus();
        QApplication::processEvents();
        QVERIFY(deposits->palette().color(QPalette::Base) != TFormFocusFrame::FocusColour);
    }

    void scheduleBAddsUpTheDaysAndChecksLineTwelve() {
        Quarter c;
        ReportCapture capture;
        {
            TFrmScheduleB screen(*c.dm);
            QCOMPARE(screen.Field(1, 15)->Value(), 600.0);
            QCOMPARE(screen.Field(2, 32)->Value(), 615.0);
            QVERIFY(screen.findChild<QPushButton*>(QStringLiteral("BtnPrint"))->isEnabled());
            screen.Field(3, 28)->setValue(25);
            screen.BtnCalculateClick();
            QCOMPARE(screen.Field(3, 32)->Value(), 25.0);
            QCOMPARE(screen.QuarterField()->Value(), 1240.0);
            screen.BtnPrintClick();
            QCOMPARE(c.ui.texts(),
                     QStringList{QStringLiteral("Unable to print Schedule B.~Total liability for "
                                                "the quarter does~not equal line 12 on Form "
                                                "941.")});
            screen.Field(3, 28)->setValue(0);
            screen.BtnPrintClick();
            QCOMPARE(capture.previewed.size(), size_t(1));
            QVERIFY(capture.previewed[0].Pages.PageText(0).contains(QStringLiteral("615.00")));
            screen.Field(1, 31)->setValue(5);
            screen.BtnCloseClick();
        }
        const TCompanyRec& stored = c.storedCompany();
        QCOMPARE(stored.get(Co::TaxLibDay(1, 31)), 5.0);
        QCOMPARE(stored.get(Co::TaxLibMonth1), 605.0);
        QCOMPARE(stored.get(Co::TaxLibQtr), 1220.0);
    }

    void scheduleBPrintWaitsForThePosting() {
        Quarter c;
        c.dm->Company.set(Co::PayrollPosted, false);
        TFrmScheduleB screen(*c.dm);
        QVERIFY(!screen.findChild<QPushButton*>(QStringLiteral("BtnPrint"))->isEnabled());
    }

    void liabilitiesRefuseAFromAfterTheTo() {
        Quarter c;
        TFrmTaxLiability screen(*c.dm);
        QCOMPARE(screen.windowTitle(),
                 QStringLiteral("Employer Federal and State Tax Liabilities"));
        auto* from = screen.findChild<QComboBox*>(QStringLiteral("CbxFrom"));
        auto* to = screen.findChild<QComboBox*>(QStringLiteral("CbxTo"));
        QCOMPARE(from->count(), 3);
        QCOMPARE(from->itemText(1), QStringLiteral("02/02/2025 (2)"));
        QCOMPARE(to->currentIndex(), 2);
        // Social security of all three periods: 10 + 20 + 30 for each employee.
        QCOMPARE(screen.AmountText(QStringLiteral("SocialSecurity")), QStringLiteral("120.00"));
        QCOMPARE(screen.AmountText(QStringLiteral("Form941Liability")), QStringLiteral("$180.00"));

        to->setCurrentIndex(1);
        QCOMPARE(screen.AmountText(QStringLiteral("SocialSecurity")), QStringLiteral("60.00"));
        QCOMPARE(screen.PeriodText(), QStringLiteral("For the period 01/01/2025 to 01/28/2025"));
        from->setCurrentIndex(2);
        QCOMPARE(c.ui.texts(), QStringList{QStringLiteral("The pay date from cannot be~greater "
                                                          "than the pay date to.")});
        QCOMPARE(from->currentIndex(), 0);
        QCOMPARE(to->currentIndex(), 1);
        QCOMPARE(screen.AmountText(QStringLiteral("SocialSecurity")), QStringLiteral("60.00"));

        from->setCurrentIndex(1);
        QCOMPARE(screen.AmountText(QStringLiteral("SocialSecurity")), QStringLiteral("40.00"));

        ReportCapture capture;
        screen.BtnPrintClick();
        QCOMPARE(capture.previewed.size(), size_t(1));
        QCOMPARE(capture.previewed[0].System.PreviewTitle, QStringLiteral("Tax Liability Preview"));
        QVERIFY(capture.previewed[0].Pages.PageText(0).contains(QStringLiteral("40.00")));
    }
};

TALLYRA_GUI_TEST_MAIN(Form941ScreensTest)
#include "Form941ScreensTest.moc"
