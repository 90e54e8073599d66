#include "common/ui/TCheckBoxEdit.h"
#include "common/ui/TDateEdit.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TStateEdit.h"
#include "forms/FormCommon.h"
#include "forms/ui/TFormFocusFrame.h"
#include "forms/ui/TFrm940.h"
#include "forms/ui/TFrm944.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "shell/TAppSettings.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"
#include "support/GuiTestMain.h"
#include "support/ScriptedInterface.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>

// The Form 940 and Form 944 screens on a client file with two employees: one
// in California past the FUTA wage base, one in New Jersey, each with a
// year-to-date and two pay periods of history.
class AnnualFormScreensTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<TFrmDataModule> m_dm;
    std::unique_ptr<ScriptedInterface> m_ui;

    template <class W, class S> static W* control(S& screen, const QString& name) {
        auto* w = screen.template findChild<W*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }

    static void employee(TEmployeeRec& e, const char* state, double gross, double futa) {
        e.set(Emp::WorkState, QString::fromLatin1(state));
        e.set(Emp::GrossWages.ytd(), gross);
        e.set(Emp::FedEarnings.ytd(), gross);
        e.set(Emp::FUTAEarnings.ytd(), futa);
        e.set(Emp::FICAEarnings.ytd(), gross);
        e.set(Emp::MedEarnings.ytd(), gross);
        e.set(Emp::FederalTax.ytd(), gross * 0.1);
        e.set(Emp::FICATax.ytd(), gross * 0.062);
        e.set(Emp::FICALib.ytd(), gross * 0.062);
        e.set(Emp::MedicareTax.ytd(), gross * 0.0145);
        e.set(Emp::MedicareLib.ytd(), gross * 0.0145);
        for (int k = 1; k <= 2; ++k) {
            const double half = gross / 2;
            e.set(Emp::FederalTax.history(k), half * 0.1);
            e.set(Emp::FICATax.history(k), half * 0.062);
            e.set(Emp::FICALib.history(k), half * 0.062);
            e.set(Emp::MedicareTax.history(k), half * 0.0145);
            e.set(Emp::MedicareLib.history(k), half * 0.0145);
        }
    }

    TCompanyRec stored() {
        m_dm->RSCompany.GetRec();
        return m_dm->Company;
    }

private Q_SLOTS:
    void init() {
        m_program = std::make_unique<QTemporaryDir>();
        Settings().InitFolders(m_program->path());
        m_dm = std::make_unique<TFrmDataModule>(Settings());
        m_ui = std::make_unique<ScriptedInterface>();
        m_dm->Company.clear();
        m_dm->Employee.clear();
        QVERIFY(m_dm->OpenClientFile(m_program->filePath(QStringLiteral("Harbor.P25"))));
        TCompanyRec& co = m_dm->Company;
        co.set(Co::Name, QStringLiteral("Harbor & Pine"));
        co.set(Co::FederalID, QStringLiteral("22-1234567"));
        co.set(Co::PPPCount, 2);
        co.set(Co::PPPPayDate[1], QStringLiteral("01/31/2025"));
        co.set(Co::PPPPayDate[2], QStringLiteral("02/28/2025"));
        co.set(Co::F940Amount[14], 60.00);
        co.set(Co::F940Amount[18], 60.00);
        m_dm->RSCompany.PostRec();
        employee(m_dm->Employee, "CA", 20000, 7000);
        m_dm->RSEmployee.PostRec();
        m_dm->RSEmployee.NewRec();
        employee(m_dm->Employee, "NJ", 3000, 3000);
        m_dm->RSEmployee.PostRec();
    }
    void cleanup() {
        m_dm->CloseClientFile();
        m_dm.reset();
        m_ui.reset();
    }

    void the940OpensFilledAsAWorksheetThatCannotPrint() {
        TFrm940 screen(*m_dm);
        QCOMPARE(screen.windowTitle(), Form940Caption);
        QCOMPARE(control<QLabel>(screen, QStringLiteral("LblNotApproved1"))->text(), WorksheetMark);
        QCOMPARE(control<QLabel>(screen, QStringLiteral("LblNotApproved2"))->text(), WorksheetMark);
        QCOMPARE(control<QLabel>(screen, QStringLiteral("LblNotApproved1"))
                     ->palette()
                     .color(QPalette::WindowText),
                 QColor(Qt::red));
        QVERIFY(!control<QPushButton>(screen, QStringLiteral("BtnPrint"))->isEnabled());
        // 60.00 of FUTA on 10,000 of wages and 84.00 of California's reduction.
        QCOMPARE(control<TDollarEdit>(screen, QStringLiteral("F940Amount1"))->Value(), 23000.0);
        QCOMPARE(control<TDollarEdit>(screen, QStringLiteral("F940Amount3"))->Value(), 13000.0);
        QCOMPARE(control<TDollarEdit>(screen, QStringLiteral("F940Amount6"))->Value(), 60.00);
        QCOMPARE(control<TDollarEdit>(screen, QStringLiteral("F940Amount9"))->Value(), 84.00);
        QCOMPARE(control<TDollarEdit>(screen, QStringLiteral("F940Amount10"))->Value(), 144.00);
        QCOMPARE(control<TDollarEdit>(screen, QStringLiteral("F940Amount17"))->Value(), 84.00);
        auto* line2 = control<TCheckBoxEdit>(screen, QStringLiteral("F940SchAChk2"));
        QVERIFY(line2->Checked());
        QVERIFY(!line2->isEnabled());
        auto* caWages = control<TDollarEdit>(screen, QStringLiteral("F940CRWages5"));
        QCOMPARE(caWages->Value(), 7000.0);
        QVERIFY(!caWages->isEnabled());
        QCOMPARE(control<QLabel>(screen, QStringLiteral("F940CRRate5"))->text(),
                 QStringLiteral("x 0.012"));
        QVERIFY(control<TCheckBoxEdit>(screen, QStringLiteral("F940States5"))->Checked());
        auto* line3 = control<TDollarEdit>(screen, QStringLiteral("F940Amount1"));
        QVERIFY(line3->isReadOnly());
        QCOMPARE(line3->focusPolicy(), Qt::NoFocus);
        for (const QString& prefix : {QStringLiteral("EIN"), QStringLiteral("SchAEIN")}) {
            QString digits;
            for (int i = 1; i <= 9; ++i)
                digits += control<QLineEdit>(screen, prefix + QString::number(i))->text();
            QCOMPARE(digits, QStringLiteral("221234567"));
        }
        QCOMPARE(control<QLabel>(screen, QStringLiteral("SchAName"))->text(),
                 QStringLiteral("Harbor & Pine"));
    }

    void the940CalculatesOnItsTriggersAndKeepsLine15Exclusive() {
        TFrm940 screen(*m_dm);
        screen.show();
        QApplication::setActiveWindow(&screen);
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        auto* noWages = control<TCheckBoxEdit>(screen, QStringLiteral("F940NoWages"));
        QTest::mouseClick(noWages, Qt::LeftButton);
        QCOMPARE(control<TDollarEdit>(screen, QStringLiteral("F940Amount7"))->Value(), 540.00);
        QTest::mouseClick(noWages, Qt::LeftButton);
        QCOMPARE(control<TDollarEdit>(screen, QStringLiteral("F940Amount7"))->Value(), 0.0);

        auto* apply = control<TCheckBoxEdit>(screen, QStringLiteral("F940OverPay1"));
        auto* refund = control<TCheckBoxEdit>(screen, QStringLiteral("F940OverPay2"));
        QVERIFY(apply->isReadOnly());
        auto* deposits = control<TDollarEdit>(screen, QStringLiteral("F940Amount11"));
        deposits->setFocus();
        deposits->setText(QStringLiteral("150.00"));
        refund->setFocus(); // leaving line 13 calculates
        QCOMPARE(control<TDollarEdit>(screen, QStringLiteral("F940Amount13"))->Value(), 6.00);
        QVERIFY(!apply->isReadOnly());
        QTest::mouseClick(apply, Qt::LeftButton);
        QTest::mouseClick(refund, Qt::LeftButton);
        QVERIFY(refund->Checked());
        QVERIFY(!apply->Checked());
    }

    void the940StoresItsBlockOnClose() {
        {
            TFrm940 screen(*m_dm);
            screen.show();
            control<TStateEdit>(screen, QStringLiteral("F940StateCode"))
                ->setStateCode(QStringLiteral("CA"));
            QTest::mouseClick(control<TCheckBoxEdit>(screen, QStringLiteral("F940Type4")),
                              Qt::LeftButton);
            control<TDollarEdit>(screen, QStringLiteral("F940Amount11"))->setValue(100);
            screen.BtnCloseClick();
        }
        const TCompanyRec co = stored();
        QCOMPARE(co.get(Co::F940StateCode), QStringLiteral("CA"));
        QVERIFY(co.get(Co::F940Type[4]));
        QCOMPARE(co.get(Co::F940Amount[11]), 100.0);
        QCOMPARE(co.get(Co::F940Amount[12]), 44.00);
        QCOMPARE(co.get(Co::F940Amount[10]), 144.00);
        // The credit reduction is added to line 16d on each opening, not stored.
        QCOMPARE(co.get(Co::F940Amount[17]), 0.0);
    }

    void the940KeysScrollAndFocusTheEnds() {
        TFrm940 screen(*m_dm);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto* scroll = control<QScrollArea>(screen, QStringLiteral("ScrollBox"));
        auto* first = control<TCheckBoxEdit>(screen, QStringLiteral("F940Type1"));
        first->setFocus();
        QTest::keyClick(first, Qt::Key_End, Qt::ControlModifier);
        auto* last = control<TCheckBoxEdit>(screen, QStringLiteral("F940States53"));
        QCOMPARE(QApplication::focusWidget(), last);
        QCOMPARE(scroll->verticalScrollBar()->value(), scroll->verticalScrollBar()->maximum());
        QTest::keyClick(last, Qt::Key_PageUp);
        QCOMPARE(scroll->verticalScrollBar()->value(),
                 std::max(0, scroll->verticalScrollBar()->maximum() - 256));
        QTest::keyClick(last, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), first);
        QCOMPARE(scroll->verticalScrollBar()->value(), 0);
        // The focused field is painted and framed.
        QCOMPARE(first->palette().color(QPalette::Base), TFormFocusFrame::FocusColour);
    }

    void the944KeepsOnlyTheOperatorsEntries() {
        {
            TFrm944 screen(*m_dm);
            screen.show();
            QCOMPARE(screen.windowTitle(), Form944Caption);
            QCOMPARE(control<QLabel>(screen, QStringLiteral("LblNotApproved"))->text(),
                     WorksheetMark);
            QVERIFY(!control<QPushButton>(screen, QStringLiteral("BtnPrint"))->isEnabled());
            auto* january = control<TDollarEdit>(screen, QStringLiteral("F944TaxLib1"));
            QCOMPARE(january->Value(), screen.Form().TaxLib[1]);
            QVERIFY(january->Value() > 0);
            QCOMPARE(control<TDollarEdit>(screen, QStringLiteral("F944TotalLib"))->Value(),
                     control<TDollarEdit>(screen, QStringLiteral("F944Amount16"))->Value());
            QVERIFY(control<TCheckBoxEdit>(screen, QStringLiteral("F944ChkMark5"))->Checked());
            // The operator adds 5.00 to line 6 and corrects January; Calculate
            // carries both through.
            auto* line6 = control<TDollarEdit>(screen, QStringLiteral("F944Amount13"));
            auto* line9 = control<TDollarEdit>(screen, QStringLiteral("F944Amount16"));
            auto* total = control<TDollarEdit>(screen, QStringLiteral("F944TotalLib"));
            const double line9Before = line9->Value(), totalBefore = total->Value();
            line6->setValue(line6->Value() + 5.00);
            january->setValue(january->Value() + 1.00);
            auto* deposits = control<TDollarEdit>(screen, QStringLiteral("F944Amount17"));
            deposits->setValue(1000.00);
            screen.BtnCalculateClick();
            QCOMPARE(line9->Value(), line9Before + 5.00);
            QCOMPARE(total->Value(), totalBefore + 1.00);
            QCOMPARE(control<TDollarEdit>(screen, QStringLiteral("F944Amount18"))->Value(),
                     line9Before + 5.00 - 1000.00);
            // Line 14: the date is open only while the box is checked.
            auto* closed = control<TCheckBoxEdit>(screen, QStringLiteral("F944ChkMark6"));
            auto* date = control<TDateEdit>(screen, QStringLiteral("F944EndDate"));
            QVERIFY(!date->isEnabled());
            QTest::mouseClick(closed, Qt::LeftButton);
            QVERIFY(date->isEnabled());
            date->setDateText(QStringLiteral("06/30/2025"));
            screen.BtnCloseClick();
        }
        const TCompanyRec co = stored();
        QCOMPARE(co.get(Co::F944Amount13), 5.00);
        QCOMPARE(co.get(Co::F944Amount17), 1000.00);
        QVERIFY(co.get(Co::F944ChkMark6));
        QCOMPARE(co.get(Co::F944EndDate), QStringLiteral("06/30/2025"));

        TFrm944 again(*m_dm);
        QCOMPARE(again.Form().Adjustment, 5.00);
        QCOMPARE(control<TDollarEdit>(again, QStringLiteral("F944TaxLib1"))->Value(),
                 again.Form().TaxLib[1]);
        QVERIFY(control<TDateEdit>(again, QStringLiteral("F944EndDate"))->isEnabled());
        auto* closed = control<TCheckBoxEdit>(again, QStringLiteral("F944ChkMark6"));
        again.show();
        QTest::mouseClick(closed, Qt::LeftButton);
        QCOMPARE(control<TDateEdit>(again, QStringLiteral("F944EndDate"))->DateText(),
                 TDateEdit::EmptyText);
    }

    void the944HelpSaysWhenTheInstructionsAreMissing() {
        TFrm944 screen(*m_dm);
        screen.BtnHelpClick();
        QCOMPARE(m_ui->texts(),
                 QStringList{QStringLiteral("The IRS Instructions are not available")});
    }

    void theTaxFormsMenuOpensBothScreens() {
        InstallScreens();
        QVERIFY(Screens().Has(TCommand::Form940));
        QVERIFY(Screens().Has(TCommand::Form944));
    }
};

TALLYRA_GUI_TEST_MAIN(AnnualFormScreensTest)
#include "AnnualFormScreensTest.moc"
