#include "common/ui/TDollarEdit.h"
#include "model/ui/ScreenLook.h"
#include "model/ui/TFrmCompany.h"
#include "shell/TAppSettings.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"
#include "support/GuiClientFixture.h"
#include "support/GuiTestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

namespace {

using Fill = std::function<void(TCompanyRec&)>;

// An employer that passes every check, in state 31.
void Complete(TCompanyRec& c) {
    c.set(Co::Name, QStringLiteral("Harbor Lane Bakery"));
    c.set(Co::Address, QStringLiteral("12 Dock Road"));
    c.set(Co::City, QStringLiteral("Camden"));
    c.set(Co::State, QStringLiteral("NJ"));
    c.set(Co::ZipCode, QStringLiteral("08102"));
    c.set(Co::PhoneNumber, QStringLiteral("856-555-0100"));
    c.set(Co::FederalID, QStringLiteral("22-3456789"));
    c.set(Co::FourCharID, QStringLiteral("HLB&"));
    c.set(Co::CurrentState, 31);
}

QByteArray Bytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

Q_DECLARE_METATYPE(Fill)

class CompanyScreenTest : public QObject, private GuiClientFixture {
    Q_OBJECT

private:
    // Opens a fresh client file whose company record `fill` shapes.
    void open(const Fill& fill) {
        OpenClient(QStringLiteral("Bakery"));
        Complete(m_dm->Company);
        if (fill)
            fill(m_dm->Company);
        m_dm->RSCompany.PostRec();
    }
    QString companyFile() const {
        return QString(m_file).replace(QStringLiteral(".P25"), QStringLiteral(".C25"));
    }
    std::unique_ptr<TFrmCompany> screen() {
        auto s = std::make_unique<TFrmCompany>(*m_dm, *m_settings);
        s->show();
        return s;
    }
    template <class W> W* control(TFrmCompany& s, const char* name) {
        auto* w = s.findChild<W*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }

private Q_SLOTS:
    void init() { StartClientFixture(); }
    void cleanup() { EndClientFixture(); }

    void closingStopsAtTheFirstProblemAndStoresNothing_data() {
        QTest::addColumn<Fill>("fill");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        QTest::newRow("company name missing")
            << Fill([](TCompanyRec& c) { c.set(Co::Name, QString()); })
            << QStringLiteral("Company name is missing") << QStringLiteral("Name");
        QTest::newRow("designee PIN of four digits") << Fill([](TCompanyRec& c) {
            c.set(Co::Designee, true);
            c.set(Co::DesigneeName, QStringLiteral("Ann Lee"));
            c.set(Co::DesigneePhone, QStringLiteral("856-555-0101"));
            c.set(Co::DesigneePIN, QStringLiteral("1234"));
        }) << QStringLiteral("Designee PIN is invalid")
                                                     << QStringLiteral("DesigneePIN");
        QTest::newRow("state rate without I.D.")
            << Fill([](TCompanyRec& c) { c.set(Co::UnempTaxRate[31], 2.7); })
            << QStringLiteral("State I.D. number is missing") << QStringLiteral("StateID");
        QTest::newRow("four character I.D. missing")
            << Fill([](TCompanyRec& c) { c.set(Co::FourCharID, QString()); })
            << QStringLiteral("Four character I.D. is missing~Press F1 for help on this field")
            << QStringLiteral("FourCharID");
    }
    void closingStopsAtTheFirstProblemAndStoresNothing() {
        QFETCH(Fill, fill);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        open(fill);
        const QByteArray before = Bytes(companyFile());
        auto s = screen();
        // A change on the screen must not reach the record either.
        control<QLineEdit>(*s, "TradeName")->setText(QStringLiteral("Fresh Bread"));
        m_ui->shown.clear();
        QVERIFY(!s->BtnCloseClick());
        QCOMPARE(m_ui->texts(), QStringList{message});
        QCOMPARE(m_ui->shown.front().style.icon, MsgIcon::Error);
        QCOMPARE(s->focusWidget()->objectName(), focused);
        QCOMPARE(s->result(), int(QDialog::Rejected));
        QVERIFY(s->isVisible());
        QVERIFY(Highlighted(s->findChild<QWidget*>(focused)));
        QCOMPARE(m_dm->Company.get(Co::TradeName), QString());
        QCOMPARE(Bytes(companyFile()), before);
    }

    void aFiveDigitPinClosesAndStoresTheScreen() {
        open([](TCompanyRec& c) { c.set(Co::Designee, true); });
        auto s = screen();
        control<QLineEdit>(*s, "DesigneeName")->setText(QStringLiteral("Ann Lee"));
        control<QLineEdit>(*s, "DesigneePhone")->setText(QStringLiteral("856-555-0101"));
        control<QLineEdit>(*s, "DesigneePIN")->setText(QStringLiteral("12345"));
        control<QLineEdit>(*s, "PhoneNumber")->setText(QString());
        QVERIFY(Highlighted(control<QLineEdit>(*s, "PhoneNumber")));
        control<QLineEdit>(*s, "PhoneNumber")->setText(QStringLiteral("856-555-0199"));
        QVERIFY(!Highlighted(control<QLineEdit>(*s, "PhoneNumber")));
        QVERIFY(s->BtnCloseClick());
        QVERIFY(m_ui->texts().isEmpty());
        QCOMPARE(s->result(), int(QDialog::Accepted));

        m_dm->CloseClientFile();
        QVERIFY(m_dm->OpenClientFile(m_file));
        const TCompanyRec& c = m_dm->Company;
        QCOMPARE(c.get(Co::DesigneePIN), QStringLiteral("12345"));
        QCOMPARE(c.get(Co::PhoneNumber), QStringLiteral("856-555-0199"));
        QCOMPARE(c.get(Co::FaxNumber), QString());
        QCOMPARE(c.get(Co::CityStateZip), QStringLiteral("Camden NJ 08102"));
        QCOMPARE(m_dm->CompanyCityLine, QStringLiteral("Camden NJ 08102"));
    }

    void aForeignCompanyClosesButOpensIncomplete() {
        open([](TCompanyRec& c) {
            c.set(Co::State, QString());
            c.set(Co::ZipCode, QString());
            c.set(Co::UnempMaxWage[31], 25800.0);
            c.set(Co::StateID[31], QStringLiteral("0123-456/7"));
        });
        auto s = screen();
        auto* foreign = control<QCheckBox>(*s, "ForeignAdr");
        QVERIFY(!control<QLineEdit>(*s, "ForeignCountry")->isEnabled());
        QVERIFY(Highlighted(s->Field(TCompanyField::State)));
        // Opened incomplete, the screen starts on the trade name.
        QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("TradeName"));
        foreign->setChecked(true);
        QVERIFY(control<QLineEdit>(*s, "ForeignCountry")->isEnabled());
        QVERIFY(control<QPushButton>(*s, "BtnCountryCodes")->isEnabled());
        QVERIFY(!Highlighted(s->Field(TCompanyField::State)));
        QVERIFY(Highlighted(s->Field(TCompanyField::ForeignCountry)));
        control<QLineEdit>(*s, "ForeignCountry")->setText(QStringLiteral("CA"));
        control<QLineEdit>(*s, "ForeignProvCo")->setText(QStringLiteral("Ontario"));
        control<QLineEdit>(*s, "ForeignZipCode")->setText(QStringLiteral("K1A 0B1"));
        QVERIFY(s->BtnCloseClick());
        QCOMPARE(m_dm->Company.get(Co::CityStateZip), QStringLiteral("CA Ontario K1A 0B1"));
        QCOMPARE(m_dm->CompanyCityLine, QStringLiteral("Camden CA Ontario K1A 0B1"));

        InstallScreens();
        QVERIFY(!Screens().CompanyDataComplete());
        auto again = screen();
        QCOMPARE(again->focusWidget()->objectName(), QStringLiteral("TradeName"));
    }

    void movingToTheNextStateStoresTheRateShown() {
        open([](TCompanyRec& c) {
            c.set(Co::UnempTaxRate[32], 1.175);
            c.set(Co::StateID[32], QStringLiteral("NH-77"));
        });
        auto s = screen();
        QCOMPARE(control<QLineEdit>(*s, "CurrentState")->text(), QStringLiteral("NE"));
        auto* rate = control<TDollarEdit>(*s, "UnempTaxRate");
        rate->setValue(2.7);
        s->BtnNextClick();
        QCOMPARE(m_ui->texts(), QStringList{QStringLiteral("The state I.D. number is missing")});
        QCOMPARE(m_dm->Company.get(Co::CurrentState), 31);
        QCOMPARE(m_dm->Company.get(Co::UnempTaxRate[31]), 0.0);

        control<QLineEdit>(*s, "StateID")->setText(QStringLiteral("0123-456/7"));
        s->StateButton(TStateMove::Next)->click();
        QCOMPARE(m_dm->Company.get(Co::UnempTaxRate[31]), 2.7);
        QCOMPARE(m_dm->Company.get(Co::StateID[31]), QStringLiteral("0123-456/7"));
        QCOMPARE(m_dm->Company.get(Co::CurrentState), 32);
        QCOMPARE(control<QLineEdit>(*s, "CurrentState")->text(), QStringLiteral("NH"));
        QCOMPARE(rate->Value(), 1.175);
        QCOMPARE(control<QLineEdit>(*s, "StateID")->text(), QStringLiteral("NH-77"));
        QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("StateID"));
    }

    void stateButtonsStopAtTheEndsAndTheListPicks() {
        open({});
        auto s = screen();
        s->BtnLastClick();
        QCOMPARE(m_dm->Company.get(Co::CurrentState), 54);
        QVERIFY(!s->StateButton(TStateMove::Next)->isEnabled());
        QVERIFY(!s->StateButton(TStateMove::Last)->isEnabled());
        QVERIFY(s->StateButton(TStateMove::Prior)->isEnabled());
        int offered = 0;
        s->ChooseStateFromList = [&](QWidget*) { return offered++ == 0 ? 0 : -1; };
        s->BtnListClick();
        QCOMPARE(m_dm->Company.get(Co::CurrentState), 1);
        QVERIFY(!s->StateButton(TStateMove::First)->isEnabled());
        QVERIFY(!s->StateButton(TStateMove::Prior)->isEnabled());
        // No choice leaves the state.
        s->BtnListClick();
        QCOMPARE(m_dm->Company.get(Co::CurrentState), 1);
        QVERIFY(m_ui->texts().isEmpty());
    }

    void theNewJerseyReportIsOfferedOnlyThereAndNotBeforePosting() {
        open([](TCompanyRec& c) {
            c.set(Co::CurrentState, 32);
            c.set(Co::PayrollPosted, false);
        });
        auto s = screen();
        QVERIFY(!s->NJRateAction()->isVisible());
        QVERIFY(m_settings->StatePaymentURL.isEmpty());
        s->BtnNextClick();
        QVERIFY(s->NJRateAction()->isVisible());
        s->NJRateAction()->trigger();
        QCOMPARE(m_ui->texts(),
                 QStringList{QStringLiteral(
                     "You cannot run this report when there exists an unposted payroll")});
    }

    void clearingIncludeTipsLowersEveryStoredTotalByTheTips() {
        open([](TCompanyRec& c) { c.set(Co::IncludeTips, true); });
        const double tips[] = {35.25, 0.0};
        for (int n = 0; n < 2; ++n) {
            if (n > 0)
                m_dm->RSEmployee.NewRec();
            for (int s = Cur; s <= Ytd; ++s) {
                m_dm->Employee.set(Emp::Wages.slot(s), 400.0 * s);
                m_dm->Employee.set(Emp::Tips.slot(s), tips[n] * s);
                m_dm->Employee.set(Emp::FICATax.slot(s), 24.8 * s);
                m_dm->Employee.set(Emp::TotalDeduct.slot(s), 24.8 * s);
                m_dm->Employee.set(Emp::GrossWages.slot(s), (400.0 + tips[n]) * s);
                m_dm->Employee.set(Emp::NetPay.slot(s), (400.0 + tips[n] - 24.8) * s);
            }
            m_dm->RSEmployee.PostRec();
        }
        m_dm->RSEmployee.FirstRec();

        auto s = screen();
        QVERIFY(control<QCheckBox>(*s, "IncludeTips")->isChecked());
        control<QCheckBox>(*s, "IncludeTips")->setChecked(false);
        QVERIFY(s->BtnCloseClick());
        QCOMPARE(m_dm->RSEmployee.CurrentRecord(), 1);
        QCOMPARE(m_ui->busyDepth, 0);

        m_dm->CloseClientFile();
        QVERIFY(m_dm->OpenClientFile(m_file));
        for (int n = 0; n < 2; ++n) {
            m_dm->RSEmployee.setCurrentRecord(n + 1);
            m_dm->RSEmployee.GetRec();
            for (int slot = Cur; slot <= Ytd; ++slot) {
                QCOMPARE(m_dm->Employee.get(Emp::GrossWages.slot(slot)), 400.0 * slot);
                QCOMPARE(qRound64(m_dm->Employee.get(Emp::NetPay.slot(slot)) * 100),
                         qRound64((400.0 - 24.8) * slot * 100));
            }
        }
    }

    void thePaymentSetupHighlightsTheAddresses() {
        open({});
        TFrmCompany::PaymentAddressRequest = true;
        auto s = screen();
        QVERIFY(!TFrmCompany::PaymentAddressRequest);
        QCOMPARE(control<QLineEdit>(*s, "URL_EFTPS")->palette().color(QPalette::Base),
                 QColor(Qt::yellow));
        control<QLineEdit>(*s, "URL_State")->setText(QStringLiteral("https://tax.example.gov/"));
        QVERIFY(s->BtnCloseClick());
        QCOMPARE(m_settings->StatePaymentURL, QStringLiteral("https://tax.example.gov/"));
    }

    void theMainWindowKnowsTheScreens() {
        InstallScreens();
        for (TCommand c : {TCommand::Company, TCommand::PaymentSetup, TCommand::State,
                           TCommand::City, TCommand::Federal})
            QVERIFY(Screens().Has(c));
        QStringList shots;
        for (const TScreenshot& shot : Screens().Screenshots())
            shots << shot.FileName;
        for (const char* name : {"Company.png", "State.png", "City.png", "Federal.png"})
            QVERIFY2(shots.contains(QString::fromLatin1(name)), name);
    }

    void scalingShrinksTheScreen() {
        open({});
        const int full = screen()->sizeHint().width();
        m_settings->ScalingPct = 85;
        const int scaled = screen()->sizeHint().width();
        QVERIFY2(scaled < full * 95 / 100,
                 qPrintable(QStringLiteral("%1 / %2").arg(scaled).arg(full)));
    }
};

TALLYRA_GUI_TEST_MAIN(CompanyScreenTest)

#include "CompanyScreenTest.moc"
