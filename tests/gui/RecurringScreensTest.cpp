#include "common/ui/TDateEdit.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TFilterEdit.h"
#include "processing/RecurringEntries.h"
#include "processing/ui/TFrmPayCheckGen.h"
#include "processing/ui/TFrmRecurring.h"
#include "processing/ui/TFrmUserSetup.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"
#include "storage/ui/TRSNavigator.h"
#include "support/GuiClientFixture.h"
#include "support/GuiTestMain.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <memory>

namespace {

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QColor LightRed(255, 147, 147);

} // namespace

class RecurringScreensTest : public QObject, private GuiClientFixture {
    Q_OBJECT

private:
    TEmployeeRec& record(int n) {
        m_dm->RSEmployee.setCurrentRecord(n);
        m_dm->RSEmployee.GetRec();
        return m_dm->Employee;
    }
    QString companyFile() const { return m_settings->DataFolder + QStringLiteral("Shop.C25"); }
    std::unique_ptr<TFrmRecurring> recurring(bool navigator = true) {
        auto s = std::make_unique<TFrmRecurring>(*m_dm, *m_settings, navigator);
        s->show();
        return s;
    }

private Q_SLOTS:
    void init() {
        StartClientFixture();
        OpenClient(QStringLiteral("Shop"));
        for (const char* name : {"Ann", "Ben"}) {
            if (QLatin1String(name) == QLatin1String("Ben"))
                m_dm->RSEmployee.NewRec();
            m_dm->Employee.set(Emp::FirstName, QString::fromLatin1(name));
            m_dm->Employee.set(Emp::LastName, QStringLiteral("Able"));
            m_dm->RSEmployee.PostRec();
        }
        m_dm->Company.set(Co::UserEarnings3, QStringLiteral("Shift premium"));
        m_dm->Company.set(Co::UserDeduct1, QStringLiteral("Uniform"));
        m_dm->RSCompany.PostRec();
        record(1);
    }
    void cleanup() {
        TFrmRecurring::RunUserSetup = nullptr;
        TFrmPayCheckGen::PrintTestCheck = nullptr;
        EndClientFixture();
    }

    void blankCaptionsLockTheirAmountsUntilNamed() {
        auto s = recurring();
        QCOMPARE(s->windowTitle(), QStringLiteral("Recurring Payroll Entries - Ann Able"));
        QVERIFY(s->UserAmount(7)->isReadOnly());
        QVERIFY(!s->UserAmount(6)->isReadOnly());
        QVERIFY(!s->UserAmount(3)->isReadOnly());
        s->UserCaption(7)->setText(QStringLiteral("Parking"));
        Q_EMIT s->UserCaption(7)->editingFinished();
        QVERIFY(!s->UserAmount(7)->isReadOnly());
        // The caption reaches the company in memory only.
        const QByteArray before = FileBytes(companyFile());
        s->close();
        QCOMPARE(m_dm->Company.get(Co::UserDeduct2), QStringLiteral("Parking"));
        QCOMPARE(FileBytes(companyFile()), before);
    }

    void calculatedAmountsAreYellow() {
        record(1).set(Emp::UserAction[3], std::uint8_t(1));
        m_dm->RSEmployee.PostRec();
        auto s = recurring();
        QCOMPARE(s->UserAmount(3)->palette().color(QPalette::Base), QColor(255, 255, 0));
        QVERIFY(s->UserAmount(6)->palette().color(QPalette::Base) != QColor(255, 255, 0));
    }

    void setupFollowsTheFocusedUserAmount() {
        auto s = recurring();
        QVERIFY(!s->BtnSetup()->isEnabled());
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.get()));
        s->UserAmount(6)->setFocus();
        QVERIFY(s->BtnSetup()->isEnabled());
        QCOMPARE(s->UserFieldNum(), 6);
        s->Amount(QStringLiteral("RHealthIns"))->setFocus();
        QVERIFY(!s->BtnSetup()->isEnabled());
        s->UserAmount(3)->setFocus();
        QVERIFY(s->BtnSetup()->isEnabled());

        s->UserAmount(3)->setValue(25);
        int opened = 0;
        TFrmRecurring::RunUserSetup = [&](QWidget*, int item) {
            opened = item;
            // The screen's entries are in the working record while it is open.
            QCOMPARE(m_dm->Employee.get(Emp::RUserPay3), 25.0);
            m_dm->Employee.set(Emp::UserAction[3], std::uint8_t(2));
        };
        s->BtnSetupClick();
        QCOMPARE(opened, 3);
        QCOMPARE(s->UserAmount(3)->palette().color(QPalette::Base), QColor(255, 255, 0));
    }

    void lifeInsuranceIsCheckedBeforeLeaving() {
        auto s = recurring();
        QVERIFY(!s->DateOfBirth()->isEnabled());
        s->GTLIAutoCalc()->click();
        QVERIFY(s->DateOfBirth()->isEnabled());
        QCOMPARE(s->DateOfBirth()->palette().color(QPalette::Base), LightRed);
        s->DateOfBirth()->setDateText(QStringLiteral("02/03/1970"));
        s->GTLIFaceAmt()->setValue(50000);
        s->ApplyLifeStates();
        QVERIFY(s->DateOfBirth()->palette().color(QPalette::Base) != LightRed);
        QCOMPARE(s->GTLIFaceAmt()->palette().color(QPalette::Base), LightRed);

        const QByteArray before = FileBytes(m_file);
        s->Navigator()->Perform(TRSNavigator::nbNext);
        s->close();
        QVERIFY(s->isVisible());
        QCOMPARE(m_dm->RSEmployee.CurrentRecord(), 1);
        QCOMPARE(m_ui->texts(),
                 QStringList(
                     2, QStringLiteral("Face amount of insurance coverage must be over $50,000")));
        QCOMPARE(FileBytes(m_file), before);

        s->GTLIFaceAmt()->setValue(75000);
        s->Navigator()->Perform(TRSNavigator::nbNext);
        QCOMPARE(m_dm->RSEmployee.CurrentRecord(), 2);
        QCOMPARE(s->windowTitle(), QStringLiteral("Recurring Payroll Entries - Ben Able"));
        QVERIFY(!s->GTLIAutoCalc()->isChecked());
        const TEmployeeRec& ann = record(1);
        QVERIFY(ann.get(Emp::GTLIAutoCalc));
        QCOMPARE(ann.get(Emp::DateOfBirth), QStringLiteral("02/03/1970"));
        QCOMPARE(ann.get(Emp::GTLIFaceAmt), 75000.0);
    }

    void fromManualEntryTheNavigatorIsOff() {
        auto s = recurring(false);
        for (int b = 0; b < TRSNavigator::ButtonCount; ++b)
            QVERIFY(!s->Navigator()->button(TRSNavigator::TNavigateBtn(b))->isEnabled());
        s->Navigator()->Perform(TRSNavigator::nbNext);
        QCOMPARE(m_dm->RSEmployee.CurrentRecord(), 1);
    }

    void choosingAnActionClearsTheMaximumAndOkChecksIt() {
        TFrmUserSetup dialog(*m_dm, 6);
        QCOMPARE(dialog.ItemCaption()->text(), QStringLiteral("Uniform"));
        QCOMPARE(dialog.Maximum()->Value(), 999999.99);
        QVERIFY(dialog.ActionButton(NoAction)->isChecked());
        dialog.ActionButton(PctOfGrossWages)->click();
        QCOMPARE(dialog.Maximum()->Value(), 0.0);
        dialog.Multiplier()->setValue(5);
        dialog.BtnOkClick();
        QCOMPARE(m_ui->texts(),
                 QStringList{QStringLiteral("Maximum amount to be paid/deducted must be entered")});
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        dialog.Maximum()->setValue(300);
        dialog.BtnOkClick();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(int(m_dm->Employee.get(Emp::UserAction[6])), int(PctOfGrossWages));
        QCOMPARE(m_dm->Employee.get(Emp::UserAmount[6]), 5.0);
        QCOMPARE(m_dm->Employee.get(Emp::UserMaxAmt[6]), 300.0);
    }

    void confirmedCancelRemovesTheCalculation() {
        TEmployeeRec& e = m_dm->Employee;
        e.set(Emp::UserAction[6], std::uint8_t(2));
        e.set(Emp::UserAmount[6], 5.0);
        e.set(Emp::UserMaxAmt[6], 500.0);
        e.set(Emp::UserCafePlan[6], true);
        TFrmUserSetup dialog(*m_dm, 6);
        dialog.show();
        QVERIFY(dialog.ActionButton(PctOfGrossWages)->isChecked());
        QCOMPARE(dialog.Maximum()->Value(), 500.0);
        m_ui->answers.push_back(MsgResult::Cancel);
        dialog.BtnCancelClick();
        QVERIFY(dialog.isVisible());
        QCOMPARE(e.get(Emp::UserAmount[6]), 5.0);
        m_ui->answers.push_back(MsgResult::Ok);
        dialog.BtnCancelClick();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(m_ui->texts(), QStringList(2, UserSetupCancelQuestion));
        QVERIFY(m_ui->shown[0].style.defaultButton == MsgResult::Cancel);
        QCOMPARE(int(e.get(Emp::UserAction[6])), 0);
        QCOMPARE(e.get(Emp::UserAmount[6]), 0.0);
        QCOMPARE(e.get(Emp::UserMaxAmt[6]), 999999.99);
        QVERIFY(!e.get(Emp::UserCafePlan[6]));
        // Escape does not close it.
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
    }

    void taxBoxesExcludeEachOtherWhereTheItemHasThem() {
        TFrmUserSetup liability(*m_dm, 12);
        QVERIFY(!liability.TaxExempt()->isEnabled());
        QVERIFY(!liability.TaxDeferred()->isEnabled());
        QVERIFY(!liability.CafePlan()->isEnabled());
        TFrmUserSetup earning(*m_dm, 3);
        QVERIFY(earning.TaxExempt()->isEnabled());
        QVERIFY(!earning.CafePlan()->isEnabled());

        TFrmUserSetup deduction(*m_dm, 7);
        deduction.TaxExempt()->click();
        deduction.TaxDeferred()->click();
        QVERIFY(!deduction.TaxExempt()->isChecked());
        QVERIFY(deduction.TaxDeferred()->isChecked());
        deduction.CafePlan()->click();
        QVERIFY(deduction.CafePlan()->isChecked());
        QVERIFY(!deduction.TaxDeferred()->isChecked());
        deduction.CafePlan()->click();
        QVERIFY(!deduction.CafePlan()->isChecked());
        QVERIFY(!deduction.TaxExempt()->isChecked() && !deduction.TaxDeferred()->isChecked());
    }

    void checkGeneratorSwitchesOffOnCloseWithoutProcess() {
        m_dm->Company.set(Co::GenerateChk, true);
        m_dm->RSCompany.PostRec();
        {
            TFrmPayCheckGen s(*m_dm);
            s.show();
            QVERIFY(s.Field(TCheckGenField::BankName)->isEnabled());
            s.GenerateChk()->click();
            QVERIFY(!s.Field(TCheckGenField::BankName)->isEnabled());
            QVERIFY(!s.BtnProcess()->isEnabled());
            s.close();
        }
        m_dm->Company.set(Co::GenerateChk, true); // the file must say off by itself
        m_dm->RSCompany.GetRec();
        QVERIFY(!m_dm->Company.get(Co::GenerateChk));

        const QByteArray before = FileBytes(companyFile());
        {
            TFrmPayCheckGen s(*m_dm);
            s.show();
            s.GenerateChk()->click();
            // Blank bank data is marked while the generator is on.
            QCOMPARE(s.Field(TCheckGenField::BankName)->palette().color(QPalette::Base), LightRed);
            s.close();
        }
        QCOMPARE(FileBytes(companyFile()), before);
        QVERIFY(!m_dm->Company.get(Co::GenerateChk));
    }

    void processChecksTheBankDataAndEnablesTest() {
        TFrmPayCheckGen s(*m_dm);
        s.show();
        QVERIFY(!s.BtnTest()->isEnabled());
        s.GenerateChk()->click();
        s.Field(TCheckGenField::BankName)->setText(QStringLiteral("First Shore Bank"));
        s.Field(TCheckGenField::BankAddress1)->setText(QStringLiteral("1 Ocean Avenue"));
        s.Field(TCheckGenField::BankAddress2)->setText(QStringLiteral("Cape May, NJ 08204"));
        s.Field(TCheckGenField::BankFraction)->setText(QStringLiteral("55-123/312"));
        s.Field(TCheckGenField::BankRtn)->setText(QStringLiteral("02100002"));
        s.Field(TCheckGenField::AccountNum)->setText(QStringLiteral("123d45"));
        s.Field(TCheckGenField::StartChkNum)->setText(QStringLiteral("1001"));
        const QByteArray before = FileBytes(companyFile());
        s.BtnProcessClick();
        QCOMPARE(m_ui->texts(),
                 QStringList{QStringLiteral("The Bank's Routing Transit Number is invalid")});
        QCOMPARE(FileBytes(companyFile()), before);
        QVERIFY(!s.BtnTest()->isEnabled());

        s.Field(TCheckGenField::BankRtn)->setText(QStringLiteral("021000021"));
        s.PositionButton(2)->click();
        s.BtnProcessClick();
        QVERIFY(s.BtnTest()->isEnabled());
        QCOMPARE(s.BtnClose()->text(), QStringLiteral("&Done"));
        m_dm->RSCompany.GetRec();
        QVERIFY(m_dm->Company.get(Co::GenerateChk));
        QCOMPARE(m_dm->Company.get(Co::StartChkNum), 1001);
        QCOMPARE(int(m_dm->Company.get(Co::CheckPosition)), 2);
        QCOMPARE(m_dm->Company.get(Co::BankRtn), QStringLiteral("021000021"));

        // Any change takes the test back until the next Process.
        s.PrintStub()->click();
        QVERIFY(!s.BtnTest()->isEnabled());
        QCOMPARE(s.BtnClose()->text(), QStringLiteral("&Cancel"));
    }
};

TALLYRA_GUI_TEST_MAIN(RecurringScreensTest)
#include "RecurringScreensTest.moc"
