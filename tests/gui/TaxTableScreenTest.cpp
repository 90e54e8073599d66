#include "common/Exceptions.h"
#include "common/StateTable.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TFilterEdit.h"
#include "model/TFederalTable.h"
#include "model/TStateHistory.h"
#include "model/TaxTableRules.h"
#include "model/ui/TBracketGrid.h"
#include "model/ui/TFrmCity.h"
#include "model/ui/TFrmFederal.h"
#include "model/ui/TFrmState.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"
#include "storage/ui/TRSNavigator.h"
#include "support/GuiClientFixture.h"
#include "support/GuiTestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QToolButton>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

QByteArray Bytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

double F64At(const QByteArray& bytes, int offset) {
    double v;
    std::memcpy(&v, bytes.constData() + offset, sizeof v);
    return v;
}

// Switches maintenance mode for one test.
struct Maintenance {
    explicit Maintenance(bool on) {
        if (on)
            setenv("TALLYRA_MAINTENANCE", "1", 1);
        else
            unsetenv("TALLYRA_MAINTENANCE");
    }
    ~Maintenance() { unsetenv("TALLYRA_MAINTENANCE"); }
};

} // namespace

class TaxTableScreenTest : public QObject, private GuiClientFixture {
    Q_OBJECT

private:
    void open() { OpenClient(QStringLiteral("Tables")); }

private Q_SLOTS:
    void init() { StartClientFixture(); }
    void cleanup() { EndClientFixture(); }

    void stateScreenNavigatesAndLeavesTheCompanyOnTheLastState() {
        open();
        m_dm->Company.set(Co::CurrentState, 5);
        TFrmState s(*m_dm, *m_settings);
        s.show();
        QCOMPARE(m_dm->RSState.CurrentRecord(), 5);
        QCOMPARE(s.windowTitle(), QStringLiteral("State Tax Rates Tables for California (CA)"));
        QCOMPARE(s.CodeLabel()->text(), QStringLiteral("CA"));
        QVERIFY(!s.Navigator()->button(TRSNavigator::nbNew)->isVisibleTo(&s));
        QVERIFY(!s.Navigator()->button(TRSNavigator::nbDelete)->isVisibleTo(&s));

        s.ChooseStateFromList = [](QWidget*) { return 32; };
        s.Navigator()->Perform(TRSNavigator::nbList);
        QCOMPARE(m_dm->State.get(St::StateCode), QStringLiteral("NJ"));
        QCOMPARE(m_dm->Company.get(Co::CurrentState), 33);
        QCOMPARE(s.windowTitle(), QStringLiteral("State Tax Rates Tables for New Jersey (NJ)"));
        QVERIFY(s.BtnCloseClick());
        QCOMPARE(m_dm->Company.get(Co::CurrentState), 33);
        QVERIFY(m_ui->texts().isEmpty());
    }

    void aBrokenStateTableCanNeitherBeLeftNorClosed() {
        open();
        m_dm->Company.set(Co::CurrentState, 33);
        const QByteArray before = Bytes(m_settings->StateTableFile);
        TFrmState s(*m_dm, *m_settings);
        s.show();
        s.Single().Cell(1, 1)->setValue(8000);
        s.Navigator()->Perform(TRSNavigator::nbNext);
        QCOMPARE(m_dm->RSState.CurrentRecord(), 33);
        QVERIFY(!s.BtnCloseClick());
        QCOMPARE(m_ui->texts(), QStringList(2, StateTableRulesMessage));
        QCOMPARE(Bytes(m_settings->StateTableFile), before);

        s.Single().Cell(3, 1)->setValue(1.4);
        QVERIFY(s.BtnCloseClick());
        const QByteArray after = Bytes(m_settings->StateTableFile);
        const int record = 32 * TStateRec::Size;
        QCOMPARE(F64At(after, record + St::S_ButNotOver[1].offset), 8000.0);
        QCOMPARE(F64At(after, record + St::S_TaxRate[1].offset), 1.4);
    }

    void stateScreenSaysWhichPayDatesItsTableAppliesTo() {
        // A shipped history with one North Carolina version and two Virginia
        // versions beside the state table, in state order.
        QByteArray history;
        for (const auto& [code, from] :
             {std::pair{"NC", "01/01/2025"}, {"VA", "01/01/2025"}, {"VA", "07/01/2025"}}) {
            TStateRec table;
            table.set(St::StateCode, QString::fromLatin1(code));
            table.set(St::StateNumber, StateIndex(QString::fromLatin1(code)) + 1);
            TStateVersionRec v;
            v.set(StV::EffectiveDate, QString::fromLatin1(from));
            v.SetTable(table);
            history += QByteArray(reinterpret_cast<const char*>(v.data()), v.size());
        }
        QFile f(TStateHistory::FileBeside(m_settings->StateTableFile));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(history);
        f.close();
        open();
        m_dm->Company.set(Co::CurrentState, StateIndex(QStringLiteral("VA")) + 1);
        TFrmState s(*m_dm, *m_settings);
        s.show();
        QCOMPARE(s.DatesLabel()->text(),
                 QStringLiteral("This table applies to pay dates from 07/01/2025 on. Pay dates "
                                "before 07/01/2025 use the table shipped for them, which this "
                                "screen does not change."));
        s.ChooseStateFromList = [](QWidget*) { return StateIndex(QStringLiteral("NC")); };
        s.Navigator()->Perform(TRSNavigator::nbList);
        QCOMPARE(s.DatesLabel()->text(), QStringLiteral("This table applies to every pay date."));
        QVERIFY(s.BtnCloseClick());
    }

    void calculateTaxAmountFillsTheNextRows() {
        open();
        TFrmState s(*m_dm, *m_settings);
        s.show();
        TBracketGrid& t = s.Married();
        t.Cell(1, 1)->setValue(20000);
        t.Cell(3, 1)->setValue(1.4);
        t.Cell(2, 2)->setValue(5.0);
        t.Cell(1, 2)->setValue(OpenTopBracket);
        t.Cell(2, 3)->setValue(12.34);
        s.CalculateAction()->trigger();
        QCOMPARE(t.Cell(2, 2)->Value(), 280.0);
        QCOMPARE(t.Cell(2, 3)->Value(), 12.34);
        QCOMPARE(s.Single().Cell(2, 2)->Value(), 0.0);
    }

    void aCityIsAddedEditedAndSaved() {
        open();
        TFrmCity s(*m_dm, *m_settings);
        s.show();
        QCOMPARE(m_dm->RSCity.CurrentRecord(), 1);
        QVERIFY(!s.Navigator()->button(TRSNavigator::nbDelete)->isVisibleTo(&s));
        s.Navigator()->Perform(TRSNavigator::nbNew);
        QCOMPARE(m_dm->RSCity.CurrentRecord(), 2);
        QVERIFY(s.CityName()->isEnabled());
        QCOMPARE(s.focusWidget(), static_cast<QWidget*>(s.CityName()));

        // A city needs its name.
        QVERIFY(!s.BtnCloseClick());
        QCOMPARE(m_ui->texts(), QStringList{CityTableRulesMessage});

        s.CityName()->setText(QStringLiteral("DET"));
        s.Single().Cell(1, 1)->setValue(999999999999.0);
        s.Single().Cell(3, 1)->setValue(2.4);
        s.Amount(QStringLiteral("WithValue"))->setValue(600);
        s.findChild<TFilterEdit*>(QStringLiteral("StdDeductPct2"))->setText(QStringLiteral("15"));
        s.findChild<QCheckBox*>(QStringLiteral("Allow457b"))->setChecked(true);
        QVERIFY(s.BtnCloseClick());

        const QByteArray file = Bytes(m_settings->CityTableFile);
        QCOMPARE(file.size(), 2 * TCityRec::Size);
        TCityRec saved;
        saved.assign(reinterpret_cast<const std::uint8_t*>(file.constData()) + TCityRec::Size);
        QCOMPARE(saved.get(Cty::CityName), QStringLiteral("DET"));
        QCOMPARE(saved.get(Cty::S_ButNotOver[1]), 999999999999.0);
        QCOMPARE(saved.get(Cty::S_TaxRate[1]), 2.4);
        QCOMPARE(saved.get(Cty::WithValue), 600.0);
        QCOMPARE(saved.get(Cty::StdDeductPct2), 15);
        QVERIFY(saved.get(Cty::Allow457b));
    }

    void aFlatCreditAndACreditPerAllowanceExcludeEachOther() {
        open();
        m_dm->RSCity.NewRec();
        m_dm->City.set(Cty::CityName, QStringLiteral("KC"));
        m_dm->City.set(Cty::TaxCreditPer1, 20.0);
        m_dm->RSCity.PostRec();
        TFrmCity s(*m_dm, *m_settings);
        s.show();
        QVERIFY(s.Amount(QStringLiteral("TaxCredit1"))->isReadOnly());
        QVERIFY(!s.Amount(QStringLiteral("TaxCreditPer1"))->isReadOnly());
        QVERIFY(!s.Amount(QStringLiteral("TaxCredit2"))->isReadOnly());
        s.Amount(QStringLiteral("TaxCreditPer1"))->setValue(0);
        s.Amount(QStringLiteral("TaxCredit2"))->setValue(35);
        QVERIFY(!s.Amount(QStringLiteral("TaxCredit1"))->isReadOnly());
        QVERIFY(s.Amount(QStringLiteral("TaxCreditPer2"))->isReadOnly());
    }

    void theNoneCityCanBeNeitherEditedNorDeleted() {
        open();
        m_dm->RSCity.NewRec();
        m_dm->City.set(Cty::CityName, QStringLiteral("DET"));
        m_dm->RSCity.PostRec();
        m_dm->RSCity.FirstRec();
        TFrmCity s(*m_dm, *m_settings);
        s.show();
        QCOMPARE(s.CityName()->text(), QStringLiteral("NONE"));
        QVERIFY(!s.CityName()->isEnabled());
        for (TDollarEdit* cell : s.Single().Cells())
            QVERIFY(!cell->isEnabled());
        QVERIFY(!s.Amount(QStringLiteral("MaxStdDeduct2"))->isEnabled());
        QVERIFY(!s.findChild<QCheckBox*>(QStringLiteral("AllowCafPlan"))->isEnabled());
        QVERIFY(!s.CalculateAction()->isEnabled());

        m_ui->answers.push_back(MsgResult::Ok);
        try {
            m_dm->RSCity.DeleteRec();
            QFAIL("the NONE city was deleted");
        } catch (const ERecordSetException& e) {
            QCOMPARE(e.message(), QStringLiteral("This City record cannot be deleted."));
        }
        QCOMPARE(m_dm->RSCity.RecordCount(), 2);
        QVERIFY(s.BtnCloseClick());
        QCOMPARE(Bytes(m_settings->CityTableFile).left(5), QByteArray("\x04NONE", 5));
    }

    void federalScreenIsReadOnlyOutsideMaintenanceAndWritesNothing() {
        Maintenance off(false);
        TFederalRec table;
        table.set(Fed::FICARate, 6.2);
        table.set(Fed::MaxFICAWages, 176100.0);
        table.set(Fed::MaxFICATax, 10918.2);
        table.set(Fed::SWagesNotOver[1], 6400.0);
        SaveFederalTable(m_settings->FederalTableFile, table);
        LoadFederalTable(m_settings->FederalTableFile, FederalTable());
        const QByteArray before = Bytes(m_settings->FederalTableFile);

        TFrmFederal s(*m_settings);
        s.show();
        QCOMPARE(s.windowTitle(), QStringLiteral("Federal Withholding Tax Rate Schedules and "
                                                 "Payroll Processig Information for Calendar Year "
                                                 "2025"));
        QVERIFY(s.IllustrationLabel()->isHidden());
        QCOMPARE(s.AmountControls().size(), std::size_t(3 * 7 * 4 + 11));
        for (TDollarEdit* edit : s.AmountControls()) {
            QVERIFY2(edit->isReadOnly(), qPrintable(edit->objectName()));
            QCOMPARE(edit->focusPolicy(), Qt::NoFocus);
        }
        TDollarEdit* rate = s.Amount(QStringLiteral("FICARate"));
        QCOMPARE(rate->text(), QStringLiteral("6.20"));
        QTest::keyClicks(rate, QStringLiteral("9"));
        QCOMPARE(rate->Value(), 6.2);
        QVERIFY(s.BtnCloseClick());
        QCOMPARE(Bytes(m_settings->FederalTableFile), before);
        QCOMPARE(FederalTable().get(Fed::FICARate), 6.2);
    }

    void federalScreenSavesWithTheDerivedMaximumsInMaintenance() {
        Maintenance on(true);
        FederalTable() = TFederalRec(); // no table file yet
        TFrmFederal s(*m_settings);
        s.show();
        QVERIFY(!s.Amount(QStringLiteral("FICARate"))->isReadOnly());
        QVERIFY(s.Amount(QStringLiteral("MaxFICATax"))->isReadOnly());
        s.Amount(QStringLiteral("MaxFICAWages"))->setValue(100000);
        s.Amount(QStringLiteral("FICARate"))->setValue(6.2);
        s.Amount(QStringLiteral("MaxFUTAWages"))->setValue(7000);
        s.Amount(QStringLiteral("FUTARate"))->setValue(0.6);
        s.Amount(QStringLiteral("HOHTaxRate7"))->setValue(37);
        QVERIFY(s.BtnCloseClick());
        const QByteArray file = Bytes(m_settings->FederalTableFile);
        QCOMPARE(file.size(), TFederalRec::Size);
        QCOMPARE(F64At(file, Fed::MaxFICATax.offset), 6200.0);
        QCOMPARE(F64At(file, Fed::MaxFUTATax.offset), 42.0);
        QCOMPARE(F64At(file, Fed::HOHTaxRate[7].offset), 37.0);
        QCOMPARE(FederalTable().get(Fed::MaxFUTATax), 42.0);
    }
};

TALLYRA_GUI_TEST_MAIN(TaxTableScreenTest)

#include "TaxTableScreenTest.moc"
