#include "common/ui/TDollarEdit.h"
#include "model/TFederalTable.h"
#include "processing/ManualEntry.h"
#include "processing/ui/TFrmClock.h"
#include "processing/ui/TFrmManual.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"
#include "storage/ui/TRSNavigator.h"
#include "support/GuiClientFixture.h"
#include "support/GuiTestMain.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace {

void Hire(TEmployeeRec& e, int number, const char* first, const char* last) {
    e.set(Emp::EmployeeNum, number);
    e.set(Emp::FirstName, QString::fromLatin1(first));
    e.set(Emp::LastName, QString::fromLatin1(last));
    e.set(Emp::FullName, QStringLiteral("%1 %2").arg(QLatin1String(first), QLatin1String(last)));
    e.set(Emp::Frequency, 1);
    e.set(Emp::Single, true);
    e.set(Emp::RegularRate, 20.0);
    e.set(Emp::OverTimeRate, 30.0);
    e.set(Emp::DateHired, QStringLiteral("01/01/2020"));
}

} // namespace

class ManualEntryScreenTest : public QObject, private GuiClientFixture {
    Q_OBJECT

private:
    std::unique_ptr<TFrmManual> screen() {
        auto s = std::make_unique<TFrmManual>(*m_dm, *m_settings);
        s->show();
        return s;
    }
    TEmployeeRec& record(int n) {
        m_dm->RSEmployee.setCurrentRecord(n);
        m_dm->RSEmployee.GetRec();
        return m_dm->Employee;
    }
    void change(int n, const std::function<void(TEmployeeRec&)>& edit) {
        edit(record(n));
        m_dm->RSEmployee.PostRec();
    }
    int current() const { return m_dm->RSEmployee.CurrentRecord(); }

private Q_SLOTS:
    void init() {
        StartClientFixture();
        UseShippedFederalTable();
        OpenClient(QStringLiteral("Shop"));
        // Ann and Cal may be paid; Ben, the last record, may not.
        Hire(m_dm->Employee, 1, "Ann", "Able");
        m_dm->RSEmployee.PostRec();
        m_dm->RSEmployee.NewRec();
        Hire(m_dm->Employee, 2, "Cal", "Cole");
        m_dm->RSEmployee.PostRec();
        m_dm->RSEmployee.NewRec();
        Hire(m_dm->Employee, 3, "Ben", "Baker");
        m_dm->Employee.set(Emp::Deceased, true);
        m_dm->RSEmployee.PostRec();
        m_dm->Company.set(Co::PayDateFrom, QStringLiteral("01/06/2025"));
        m_dm->Company.set(Co::PayDateTo, QStringLiteral("01/12/2025"));
        m_dm->Company.set(Co::PayDate, QStringLiteral("01/17/2025"));
        m_dm->Company.set(Co::PayrollPosted, true);
        m_dm->RSCompany.PostRec();
        record(1);
    }
    void cleanup() {
        TFrmManual::RunEmployeeScreen = nullptr;
        TFrmManual::RunClock = nullptr;
        EndClientFixture();
    }

    void commandRefusesWhenNobodyIsEligible() {
        change(1, [](TEmployeeRec& e) { e.set(Emp::Deceased, true); });
        change(2, [](TEmployeeRec& e) { e.set(Emp::Deceased, true); });
        RunManualEntry(*m_dm, *m_settings, nullptr);
        QCOMPARE(m_ui->texts(), QStringList{QStringLiteral(
                                    "Unable to display manual entry form~There are no valid "
                                    "employees for processing")});
        QVERIFY(m_ui->shown[0].style.icon == MsgIcon::Error);
    }

    void opensOnTheNextEligibleEmployeeWithTheHeader() {
        record(3);
        auto s = screen();
        QCOMPARE(current(), 1);
        QCOMPARE(s->windowTitle(), QStringLiteral("Employee Manual Entry - Ann Able"));
        QCOMPARE(s->LblPayPeriod()->text(), QStringLiteral("Pay Period: 01/06/2025 to 01/12/2025"));
        QCOMPARE(s->LblPayDate()->text(), QStringLiteral("Pay Date: 01/17/2025"));
        QCOMPARE(s->CheckNumber()->text(), QStringLiteral("Check #: 0"));
        QVERIFY(m_ui->texts().isEmpty());
    }

    void yearToDateButtonsNeedAYearToDate() {
        change(2, [](TEmployeeRec& e) { e.set(Emp::GrossWages.ytd(), 1500.0); });
        record(1);
        auto s = screen();
        QVERIFY(!s->Button(QStringLiteral("BtnYTD"))->isEnabled());
        s->Navigator()->Perform(TRSNavigator::nbNext);
        QVERIFY(s->Button(QStringLiteral("BtnYTD"))->isEnabled());
        // Without a prior periods window to open, its button stays off.
        QVERIFY(!s->Button(QStringLiteral("BtnPriorPeriods"))->isEnabled());
        std::vector<TYtdItem> printed;
        TFrmManual::PrintYearToDate = [&](const std::vector<TYtdItem>& page, QWidget*) {
            printed = page;
        };
        s->BtnYTDClick();
        TFrmManual::PrintYearToDate = nullptr;
        QVERIFY(printed.size() > 4);
        QCOMPARE(printed[2].Caption, QStringLiteral("Of Employee Cal Cole"));
    }

    void readOnlyStatesFollowTheEmployeeAndTheCompany() {
        change(1, [](TEmployeeRec& e) {
            e.set(Emp::OverTimeRate, 0.0);
            e.set(Emp::OtherRate, 12.0);
            e.set(Emp::OtherRateDesc, QStringLiteral("Piece work"));
            e.set(Emp::VactAccrued, 40.0);
            e.set(Emp::VacationPaid.ytd(), 32.0);
            e.set(Emp::SickAccrued, 32.0);
            e.set(Emp::SickTimePaid.ytd(), 32.0);
        });
        m_dm->Company.set(Co::UserDeduct2, QStringLiteral("Uniform"));
        record(1);
        auto s = screen();
        QVERIFY(s->Field(QStringLiteral("OverTime"))->isReadOnly());
        QVERIFY(!s->Field(QStringLiteral("OtherTime"))->isReadOnly());
        QCOMPARE(s->Caption(QStringLiteral("OtherTime"))->text(), QStringLiteral("Piece work"));
        QVERIFY(!s->Field(QStringLiteral("VacationTime"))->isReadOnly());
        QCOMPARE(s->Field(QStringLiteral("VacationTime"))->MaxValue(), 8.0);
        QVERIFY(s->Field(QStringLiteral("SickTime"))->isReadOnly());
        QVERIFY(!s->Field(QStringLiteral("UserDeduct2"))->isReadOnly());
        QCOMPARE(s->Caption(QStringLiteral("UserDeduct2"))->text(), QStringLiteral("Uniform"));
        QVERIFY(s->Field(QStringLiteral("UserDeduct1"))->isReadOnly());
        QVERIFY(s->Field(QStringLiteral("FederalTax"))->MinusKey());
        for (const char* computed : {"Wages", "GrossWages", "NetPay", "TotalDeduct", "TotalLib"})
            QVERIFY2(s->Field(QString::fromLatin1(computed))->isReadOnly(), computed);
        QCOMPARE(s->Field(QStringLiteral("DICompWages"))->DollarDigits(), 11);
        QCOMPARE(s->Field(QStringLiteral("RegularTime"))->CentDigits(), 6);

        QVERIFY(s->ClockButton(QStringLiteral("RegularTime"))->isEnabled());
        QVERIFY(s->ClockButton(QStringLiteral("HolidayTime"))->isEnabled());
        QVERIFY(!s->ClockButton(QStringLiteral("OverTime"))->isEnabled());
        QVERIFY(s->ClockButton(QStringLiteral("VacationTime"))->isEnabled());
        QVERIFY(!s->ClockButton(QStringLiteral("SickTime"))->isEnabled());
        QCOMPARE(s->ClockButton(QStringLiteral("SickTime"))->toolTip(),
                 QStringLiteral("Enter sick time in hours and minutes"));

        // A salaried employee's time is never clocked.
        s->Navigator()->Perform(TRSNavigator::nbNext);
        change(2, [](TEmployeeRec& e) { e.set(Emp::Salaried, true); });
        s->EmployeeToScreen();
        for (const char* time : {"RegularTime", "OverTime", "HolidayTime"})
            QVERIFY2(!s->ClockButton(QString::fromLatin1(time))->isEnabled(), time);
    }

    void calculateKeepsTypedTaxesAndProcessReplacesThem() {
        auto s = screen();
        s->Field(QStringLiteral("RegularTime"))->setValue(40);
        s->BtnProcessClick();
        QCOMPARE(s->Field(QStringLiteral("Wages"))->Value(), 800.0);
        QCOMPARE(s->Field(QStringLiteral("GrossWages"))->Value(), 800.0);
        const double computed = s->Field(QStringLiteral("FederalTax"))->Value();
        const double net = s->Field(QStringLiteral("NetPay"))->Value();

        s->Field(QStringLiteral("FederalTax"))->setValue(computed + 12.5);
        s->BtnCalculateClick();
        QCOMPARE(s->Field(QStringLiteral("FederalTax"))->Value(), computed + 12.5);
        QCOMPARE(s->Field(QStringLiteral("NetPay"))->Value(), net - 12.5);

        s->BtnProcessClick();
        QCOMPARE(s->Field(QStringLiteral("FederalTax"))->Value(), computed);
        QCOMPARE(s->Field(QStringLiteral("NetPay"))->Value(), net);
        QVERIFY(!s->Modified());
    }

    // Tips the company leaves out of gross pay are still taxed: paid in tips
    // alone, the employee's net pay is negative and the check prints VOID.
    void processingTipsAloneWarnsByNameThatTheCheckIsVoid() {
        auto s = screen();
        s->Field(QStringLiteral("Tips"))->setValue(200);
        s->BtnProcessClick();
        QVERIFY(s->Field(QStringLiteral("NetPay"))->Value() < 0);
        QCOMPARE(m_ui->texts(),
                 QStringList{QStringLiteral(
                     "The net pay of Ann Able is zero or less,~so the check will print VOID.")});
        QVERIFY(m_ui->shown.back().style.icon == MsgIcon::Warning);

        // Paid for time as well: net pay again, no warning.
        s->Field(QStringLiteral("RegularTime"))->setValue(40);
        s->BtnProcessClick();
        QVERIFY(s->Field(QStringLiteral("NetPay"))->Value() > 0);
        QCOMPARE(m_ui->texts().size(), 1);
    }

    void aChangedBonusAsksBeforeLeavingAndNoKeepsItUntaxed() {
        auto s = screen();
        s->Field(QStringLiteral("RegularTime"))->setValue(40);
        s->BtnProcessClick();
        QCOMPARE(s->Field(QStringLiteral("FICATax"))->Value(), 49.6);
        QVERIFY(!s->Modified());
        s->Field(QStringLiteral("Bonus"))->setValue(500);
        QVERIFY(s->Modified());
        m_ui->answers.push_back(MsgResult::No);
        s->Navigator()->Perform(TRSNavigator::nbNext);
        QCOMPARE(m_ui->texts(), QStringList{ReprocessQuestion});
        QVERIFY(m_ui->shown[0].style.icon == MsgIcon::Information);
        QCOMPARE(current(), 2);
        QVERIFY(!s->Modified());
        const TEmployeeRec& ann = record(1);
        QCOMPARE(ann.get(Emp::Bonus.cur()), 500.0);
        QCOMPARE(ann.get(Emp::GrossWages.cur()), 1300.0);
        QCOMPARE(ann.get(Emp::FICATax.cur()), 49.6);
        QCOMPARE(ann.get(Emp::NetPay.cur()), 1300.0 - ann.get(Emp::TotalDeduct.cur()));

        // Yes recalculates before leaving.
        record(2); // back under the screen, which shows Cal
        s->Navigator()->Perform(TRSNavigator::nbNext);
        QCOMPARE(current(), 1);
        s->Field(QStringLiteral("Bonus"))->setValue(100);
        m_ui->answers.push_back(MsgResult::Yes);
        s->Navigator()->Perform(TRSNavigator::nbNext);
        QCOMPARE(record(1).get(Emp::FICATax.cur()), 55.8);
    }

    void nextAndPriorWrapOverTheIneligible() {
        auto s = screen();
        s->Navigator()->Perform(TRSNavigator::nbNext);
        QCOMPARE(current(), 2);
        s->Navigator()->Perform(TRSNavigator::nbNext);
        QCOMPARE(current(), 1);
        s->Navigator()->Perform(TRSNavigator::nbPrior);
        QCOMPARE(current(), 2);
        QCOMPARE(s->windowTitle(), QStringLiteral("Employee Manual Entry - Cal Cole"));
        // Next stays enabled on the last eligible record: it wraps.
        QVERIFY(s->Navigator()->button(TRSNavigator::nbNext)->isEnabled());

        change(1, [](TEmployeeRec& e) { e.set(Emp::Deceased, true); });
        record(2);
        s->Navigator()->Perform(TRSNavigator::nbNext);
        QCOMPARE(current(), 2);
        s->Navigator()->Perform(TRSNavigator::nbPrior);
        QCOMPARE(current(), 2);
        QVERIFY(m_ui->texts().isEmpty());
    }

    void lastOnAnIneligibleEmployeeSaysWhyAndStays() {
        auto s = screen();
        s->Navigator()->Perform(TRSNavigator::nbNext);
        s->Navigator()->Perform(TRSNavigator::nbLast);
        QCOMPARE(current(), 2);
        QCOMPARE(s->windowTitle(), QStringLiteral("Employee Manual Entry - Cal Cole"));
        QCOMPARE(int(m_ui->texts().size()), 1);
        QVERIFY(m_ui->texts()[0].startsWith(QStringLiteral("Ben Baker")));
        s->Navigator()->Perform(TRSNavigator::nbFirst);
        QCOMPARE(current(), 1);
    }

    void deleteClearsThePeriodAndOffersToRenumber() {
        m_dm->Company.set(Co::StartChkNum, 100);
        auto s = screen();
        // Without pay, Delete does nothing at all.
        s->Navigator()->Perform(TRSNavigator::nbDelete);
        QVERIFY(m_ui->texts().isEmpty());

        for (int n : {1, 2}) {
            s->Field(QStringLiteral("RegularTime"))->setValue(10);
            m_ui->answers.push_back(MsgResult::No); // no renumbering yet
            s->BtnProcessClick();
            s->Navigator()->Perform(TRSNavigator::nbNext);
            Q_UNUSED(n);
        }
        change(1, [](TEmployeeRec& e) { e.set(Emp::CheckNumber, 100); });
        change(2, [](TEmployeeRec& e) { e.set(Emp::CheckNumber, 101); });
        record(1);
        s->EmployeeToScreen();
        m_ui->shown.clear();

        m_ui->answers.push_back(MsgResult::Yes);
        m_ui->answers.push_back(MsgResult::Yes);
        s->Navigator()->Perform(TRSNavigator::nbDelete);
        QCOMPARE(m_ui->texts(), (QStringList{DeleteFromPayrollQuestion, RenumberQuestion}));
        QVERIFY(m_ui->shown[0].style.defaultButton == MsgResult::No);
        QCOMPARE(current(), 1);
        QCOMPARE(s->CheckNumber()->text(), QStringLiteral("Check #: 0"));
        QCOMPARE(s->Field(QStringLiteral("RegularTime"))->Value(), 0.0);
        QCOMPARE(s->Field(QStringLiteral("FICATax"))->Value(), 0.0);
        QCOMPARE(m_dm->RSEmployee.RecordCount(), 3);
        QCOMPARE(record(2).get(Emp::CheckNumber), 100);
    }

    void closingMarksThePayrollAsProcessedOrNot() {
        {
            auto s = screen();
            s->Field(QStringLiteral("RegularTime"))->setValue(8);
            s->BtnProcessClick();
            s->close();
            QVERIFY(!s->isVisible());
        }
        m_dm->RSCompany.GetRec();
        QVERIFY(!m_dm->Company.get(Co::PayrollPosted));
        {
            record(1);
            auto s = screen();
            m_ui->answers.push_back(MsgResult::Yes);
            s->Navigator()->Perform(TRSNavigator::nbDelete);
            s->close();
        }
        m_dm->RSCompany.GetRec();
        QVERIFY(m_dm->Company.get(Co::PayrollPosted));
    }

    void checkNumberIsEditedOnDoubleClick() {
        change(1, [](TEmployeeRec& e) { e.set(Emp::CheckNumber, 1001); });
        record(1);
        auto s = screen();
        QLineEdit* number = s->CheckNumber();
        QVERIFY(number->isReadOnly());
        QCOMPARE(number->toolTip(), QStringLiteral("Double click to change"));
        QTest::mouseDClick(number, Qt::LeftButton);
        QVERIFY(!number->isReadOnly());
        QCOMPARE(number->text(), QStringLiteral("1001"));
        QCOMPARE(number->selectedText(), QStringLiteral("1001"));
        QVERIFY(number->toolTip().isEmpty());
        QTest::keyClicks(number, QStringLiteral("2x02"));
        QCOMPARE(number->text(), QStringLiteral("202"));
        s->BtnCalculateClick();
        QVERIFY(number->isReadOnly());
        QCOMPARE(number->text(), QStringLiteral("Check #: 202"));
        QCOMPARE(m_dm->Employee.get(Emp::CheckNumber), 202);
    }

    void clockTurnsHoursAndMinutesIntoTime() {
        TFrmClock clock;
        QCOMPARE(clock.windowTitle(), QStringLiteral("Hours and Minutes Payroll Clock"));
        QCOMPARE(clock.Time(), 0.0);
        clock.Hours()->setValue(7);
        clock.Minutes()->setValue(45);
        QCOMPARE(clock.Time(), 7.75);

        auto s = screen();
        TFrmManual::RunClock = [](QWidget*) { return 7.75; };
        s->ClockClick(QStringLiteral("HolidayTime"));
        QCOMPARE(s->Field(QStringLiteral("HolidayTime"))->Value(), 7.75);
        QVERIFY(s->Modified());
        TFrmManual::RunClock = [](QWidget*) { return -1.0; };
        s->ClockClick(QStringLiteral("HolidayTime"));
        QCOMPARE(s->Field(QStringLiteral("HolidayTime"))->Value(), 7.75);
    }

    void employeesButtonSavesFirstAndRecalculatesAfter() {
        auto s = screen();
        s->Field(QStringLiteral("OverTime"))->setValue(2);
        double savedOverTime = -1;
        TFrmManual::RunEmployeeScreen = [&](QWidget*) {
            TFrmDataModule& dm = *m_dm;
            dm.RSEmployee.GetRec();
            savedOverTime = dm.Employee.get(Emp::OverTime);
            dm.Employee.set(Emp::OverTimeRate, 40.0);
            dm.RSEmployee.PostRec();
        };
        s->BtnEmployeesClick();
        QCOMPARE(savedOverTime, 2.0);
        QCOMPARE(s->Field(QStringLiteral("OverTimePay"))->Value(), 80.0);
        // Nothing to show before a year-to-date exists.
        QVERIFY(!s->Button(QStringLiteral("BtnYTD"))->isEnabled());
        QVERIFY(!s->Button(QStringLiteral("BtnPriorPeriods"))->isEnabled());
    }
};

TALLYRA_GUI_TEST_MAIN(ManualEntryScreenTest)
#include "ManualEntryScreenTest.moc"
