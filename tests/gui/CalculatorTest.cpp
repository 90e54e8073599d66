#include "common/ui/TFrmCalculator.h"
#include "support/ScriptedInterface.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class CalculatorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theKeyboardDrivesTheDisplay() {
        TFrmCalculator calculator(QStringLiteral("100.00"), 2);
        QCOMPARE(calculator.windowTitle(), QStringLiteral("CALCULATOR"));
        QTest::keyClicks(&calculator, QStringLiteral("12*3"));
        QTest::keyClick(&calculator, Qt::Key_Return);
        QCOMPARE(calculator.DisplayText(), QStringLiteral("36.00"));
        QCOMPARE(calculator.findChild<QLineEdit*>(QStringLiteral("Display"))->text(),
                 QStringLiteral("36.00"));
    }

    void getAndPutCarryTheFieldsText() {
        TFrmCalculator calculator(QStringLiteral("1,200.00"), 2);
        calculator.BtnGet->click();
        QTest::keyClicks(&calculator, QStringLiteral("+10%"));
        QSignalSpy accepted(&calculator, &QDialog::accepted);
        calculator.BtnPut->click();
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(calculator.DisplayText(), QStringLiteral("1320.00"));
    }

    void recallFollowsTheMemoryAcrossOpenings() {
        {
            TFrmCalculator calculator(QString(), 2);
            QVERIFY(!calculator.BtnRcl->isEnabled());
            QTest::keyClicks(&calculator, QStringLiteral("25"));
            calculator.BtnSto->click();
            QVERIFY(calculator.BtnRcl->isEnabled());
        }
        TFrmCalculator again(QString(), 2);
        QVERIFY(again.BtnRcl->isEnabled());
        again.BtnRcl->click();
        QCOMPARE(again.DisplayText(), QStringLiteral("25.00"));
    }

    void dividingByZeroIsReported() {
        ScriptedInterface ui;
        TFrmCalculator calculator(QString(), 2);
        QTest::keyClicks(&calculator, QStringLiteral("5/0="));
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("You cannot divide by zero")});
    }
};

QTEST_MAIN(CalculatorTest)
#include "CalculatorTest.moc"
