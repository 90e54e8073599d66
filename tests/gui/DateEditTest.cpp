#include "common/ui/TDateEdit.h"
#include "common/ui/TFrmCalendar.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QtTest>

class DateEditTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anEmptyFieldKeepsTheBlanksOfTheMask() {
        TDateEdit field;
        QCOMPARE(field.DateText(), QStringLiteral("  /  /    "));
        QCOMPARE(field.maxLength(), 10);
        QTest::keyClicks(&field, QStringLiteral("0105"));
        QCOMPARE(field.DateText(), QStringLiteral("01/05/    "));
        QTest::keyClicks(&field, QStringLiteral("2025x"));
        QCOMPARE(field.DateText(), QStringLiteral("01/05/2025"));
        field.setDateText(QStringLiteral("13/45/2025"));
        QCOMPARE(field.DateText(), TDateEdit::EmptyText);
    }

    void commandKeysMoveTheDate_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty field starts from today") << ""
                                                       << "+"
                                                       << "06/19/2025";
        QTest::newRow("lower case letters") << "02/28/2023"
                                            << "h"
                                            << "03/31/2023";
        QTest::newRow("H in a leap year") << "02/28/2024"
                                          << "H"
                                          << "02/29/2024";
        QTest::newRow("M on the first") << "01/01/2025"
                                        << "M"
                                        << "12/01/2024";
        QTest::newRow("Y on January 1") << "01/01/2025"
                                        << "Y"
                                        << "01/01/2024";
        QTest::newRow("keys in a row") << "06/18/2025"
                                       << "WK-"
                                       << "06/20/2025";
        QTest::newRow("today") << "01/01/2020"
                               << "t"
                               << "06/18/2025";
    }
    void commandKeysMoveTheDate() {
        QFETCH(QString, date);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        TDateEdit field;
        field.setClock([] { return QDate(2025, 6, 18); });
        field.setDateText(date);
        QTest::keyClicks(&field, keys);
        QCOMPARE(field.DateText(), expected);
    }

    void theCalendarPastesItsDate() {
        TDateEdit field;
        field.setClock([] { return QDate(2025, 6, 18); });
        QString shown;
        QColor base;
        field.setCalendarRunner([&](QWidget*, const QString& date) {
            shown = date;
            base = field.palette().color(QPalette::Base);
            return std::optional<QString>(QStringLiteral("07/04/2025"));
        });
        const QColor own = field.palette().color(QPalette::Base);
        QTest::keyClicks(&field, QStringLiteral("c"));
        QCOMPARE(shown, QStringLiteral("06/18/2025"));
        QCOMPARE(base, QColor(Qt::yellow));
        QCOMPARE(field.palette().color(QPalette::Base), own);
        QCOMPARE(field.DateText(), QStringLiteral("07/04/2025"));
    }

    void theCalendarOpensAtTheDateAndReturnsTheChosenDay() {
        TFrmCalendar calendar(QStringLiteral("02/14/2024"));
        QCOMPARE(calendar.windowTitle(), QStringLiteral("CALENDAR"));
        QCOMPARE(calendar.Calendar->selectedDate(), QDate(2024, 2, 14));
        calendar.Calendar->setSelectedDate(QDate(2024, 2, 29));
        QCOMPARE(calendar.DateText(), QStringLiteral("02/29/2024"));
    }
};

QTEST_MAIN(DateEditTest)
#include "DateEditTest.moc"
