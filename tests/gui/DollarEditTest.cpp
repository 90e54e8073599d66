#include "common/ui/TDollarEdit.h"
#include "support/ScriptedInterface.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

// A form with two money fields and a plain field to move the focus to.
class MoneyForm : public QWidget {
public:
    MoneyForm() {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(&money);
        layout->addWidget(&other);
        layout->addWidget(&plain);
        show();
        activateWindow();
        active = QTest::qWaitForWindowActive(this);
    }
    void Enter(TDollarEdit& field) {
        QVERIFY(active);
        field.setFocus(Qt::TabFocusReason);
        QVERIFY(field.hasFocus());
    }
    void Leave() { plain.setFocus(Qt::TabFocusReason); }

    TDollarEdit money{this};
    TDollarEdit other{this};
    QLineEdit plain{this};
    bool active = false;
};

class DollarEditTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheAmountFormattedAndNegativesInRed() {
        MoneyForm form;
        form.Leave();
        const QColor own = form.money.palette().color(QPalette::Text);
        form.money.setValue(-1234567.5);
        QCOMPARE(form.money.text(), QStringLiteral("-1,234,567.50"));
        QCOMPARE(form.money.palette().color(QPalette::Text), QColor(Qt::red));
        QCOMPARE(form.money.alignment() & Qt::AlignRight, Qt::AlignRight);
        form.money.setValue(12);
        QCOMPARE(form.money.text(), QStringLiteral("12.00"));
        QCOMPARE(form.money.palette().color(QPalette::Text), own);
        form.money.setCurrency(true);
        form.money.setCentDigits(0);
        QCOMPARE(form.money.text(), QStringLiteral("$12"));
    }

    void entryShowsTheBareNumberAndTheFirstKeyReplacesIt() {
        MoneyForm form;
        form.money.setValue(1234.5);
        form.Enter(form.money);
        QCOMPARE(form.money.text(), QStringLiteral("1234.50"));
        QCOMPARE(form.money.selectedText(), QStringLiteral("1234.50"));
        QTest::keyClicks(&form.money, QStringLiteral("7"));
        QCOMPARE(form.money.text(), QStringLiteral("7"));
        form.Leave();
        QCOMPARE(form.money.text(), QStringLiteral("7.00"));
        QCOMPARE(form.money.Value(), 7.0);
    }

    void keysThatDoNotFitAreDropped_data() {
        QTest::addColumn<bool>("minusKey");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("full dollars accept the point") << true << "123456789."
                                                       << "123456789.";
        QTest::newRow("full dollars refuse a digit") << true << "1234567891"
                                                     << "123456789";
        QTest::newRow("full cents refuse a digit") << true << "1.234"
                                                   << "1.23";
        QTest::newRow("minus into a non-empty text") << true << "12-"
                                                     << "12";
        QTest::newRow("leading minus") << true << "-12"
                                       << "-12";
        QTest::newRow("minus where negatives are refused") << false << "-12"
                                                           << "12";
        QTest::newRow("second point") << true << "1..5"
                                      << "1.5";
        QTest::newRow("letters and blanks") << true << "1a b,2"
                                            << "12";
    }
    void keysThatDoNotFitAreDropped() {
        QFETCH(bool, minusKey);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        MoneyForm form;
        form.money.setMinusKey(minusKey);
        form.Enter(form.money);
        QTest::keyClicks(&form.money, typed);
        QCOMPARE(form.money.text(), expected);
    }

    void backspaceAndEnterStillWork() {
        MoneyForm form;
        form.Enter(form.money);
        QTest::keyClicks(&form.money, QStringLiteral("123"));
        QTest::keyClick(&form.money, Qt::Key_Backspace);
        QCOMPARE(form.money.text(), QStringLiteral("12"));
        QSignalSpy returned(&form.money, &QLineEdit::returnPressed);
        QTest::keyClick(&form.money, Qt::Key_Return);
        QCOMPARE(returned.count(), 1);
    }

    void leavingWithALoneMinusGivesZero() {
        MoneyForm form;
        form.money.setValue(5);
        form.Enter(form.money);
        QTest::keyClicks(&form.money, QStringLiteral("-"));
        form.Leave();
        QCOMPARE(form.money.text(), QStringLiteral("0.00"));
        QCOMPARE(form.money.Value(), 0.0);
    }

    void leavingRoundsToTheCentDigits() {
        MoneyForm form;
        form.money.setCalculatorRunner(
            [](QWidget*, const QString&, int) { return std::optional<QString>(u"2.675"_qs); });
        form.Enter(form.money);
        QTest::keyClicks(&form.money, QStringLiteral("c"));
        form.Leave();
        QCOMPARE(form.money.text(), QStringLiteral("2.67"));
    }

    void aRequiredFieldKeepsTheFocusWhileZero() {
        ScriptedInterface ui;
        MoneyForm form;
        form.money.setRequired(true);
        form.other.setRequired(true);
        form.Enter(form.money);
        form.other.setFocus(Qt::TabFocusReason);
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("This field is required!")});
        QVERIFY(form.money.hasFocus());
        QTest::keyClicks(&form.money, QStringLiteral("3"));
        form.Leave();
        QCOMPARE(ui.texts().size(), 1);
        QCOMPARE(form.money.text(), QStringLiteral("3.00"));
    }

    void limitsRefuseTheKeyWithAMessage() {
        ScriptedInterface ui;
        MoneyForm form;
        form.money.setMaxValue(100);
        form.money.setMinValue(-50);
        form.Enter(form.money);
        QTest::keyClicks(&form.money, QStringLiteral("101"));
        QCOMPARE(form.money.text(), QStringLiteral("10"));
        form.money.selectAll();
        QTest::keyClicks(&form.money, QStringLiteral("-51"));
        QCOMPARE(form.money.text(), QStringLiteral("-5"));
        QCOMPARE(
            ui.texts(),
            (QStringList{QStringLiteral("This field does not accept amounts greater than 100.00"),
                         QStringLiteral("This field does not accept amounts less than -50.00")}));
    }

    void aPositiveMinimumIsCheckedOnLeaving() {
        ScriptedInterface ui;
        MoneyForm form;
        form.money.setMinValue(25);
        form.Enter(form.money);
        QTest::keyClicks(&form.money, QStringLiteral("2"));
        form.Leave();
        QVERIFY(form.money.hasFocus());
        QCOMPARE(form.money.text(), QStringLiteral("2"));
        QTest::keyClicks(&form.money, QStringLiteral("30"));
        form.Leave();
        QCOMPARE(form.money.text(), QStringLiteral("30.00"));
        QCOMPARE(ui.texts(),
                 QStringList{QStringLiteral("This field does not accept amounts less than 25.00")});
    }

    void theCalculatorGetsTheTextAndPutsItsDisplay_data() {
        QTest::addColumn<bool>("minusKey");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("message");
        QTest::newRow("display replaces the text") << true << "   -25.50"
                                                   << "-25.50"
                                                   << "";
        QTest::newRow("too long for the field")
            << true << "1234567890.00"
            << "12.5"
            << "The calculator display will not~fit into the data entry field!";
        QTest::newRow("negative where negatives are refused")
            << false << "-3.00"
            << "0.00"
            << "This field does not accept negative amounts!";
    }
    void theCalculatorGetsTheTextAndPutsItsDisplay() {
        QFETCH(bool, minusKey);
        QFETCH(QString, display);
        QFETCH(QString, expected);
        QFETCH(QString, message);
        ScriptedInterface ui;
        MoneyForm form;
        form.money.setMinusKey(minusKey);
        QString handed;
        QColor base;
        form.money.setCalculatorRunner([&](QWidget*, const QString& text, int cents) {
            handed = text;
            base = form.money.palette().color(QPalette::Base);
            return std::optional<QString>(display);
        });
        const QColor own = form.money.palette().color(QPalette::Base);
        form.Enter(form.money);
        QTest::keyClicks(&form.money, QStringLiteral("12.5C"));
        QCOMPARE(handed, QStringLiteral("12.5"));
        QCOMPARE(base, QColor(Qt::yellow));
        QCOMPARE(form.money.palette().color(QPalette::Base), own);
        QCOMPARE(form.money.text(), expected);
        QCOMPARE(ui.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    void aDoubleClickOpensTheCalculator() {
        MoneyForm form;
        int opened = 0;
        form.money.setCalculatorRunner([&](QWidget*, const QString&, int) {
            ++opened;
            return std::optional<QString>();
        });
        form.money.setValue(8);
        QTest::mouseDClick(&form.money, Qt::LeftButton);
        QCOMPARE(opened, 1);
        QCOMPARE(form.money.text(), QStringLiteral("8.00"));
    }
};

QTEST_MAIN(DollarEditTest)
#include "DollarEditTest.moc"
