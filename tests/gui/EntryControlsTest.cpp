#include "common/ui/TCheckBoxEdit.h"
#include "common/ui/TDeluxeComboBox.h"
#include "common/ui/TEnterAsTab.h"
#include "common/ui/TFilterEdit.h"
#include "common/ui/TStateEdit.h"
#include "support/ScriptedInterface.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A form whose controls can take the focus once it is shown and active.
class Form : public QWidget {
public:
    Form() { new QVBoxLayout(this); }
    template <typename Control> Control& Add() {
        auto* control = new Control(this);
        layout()->addWidget(control);
        return *control;
    }
    bool Show() {
        show();
        activateWindow();
        return QTest::qWaitForWindowActive(this);
    }
};

QString ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

} // namespace

class EntryControlsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filterKeepsOnlyValidCharacters_data() {
        QTest::addColumn<QString>("validChars");
        QTest::addColumn<int>("charCase");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        const int normal = int(TFilterEdit::CharCaseMode::Normal);
        const int upper = int(TFilterEdit::CharCaseMode::Upper);
        const int lower = int(TFilterEdit::CharCaseMode::Lower);
        QTest::newRow("empty list takes everything") << "[]" << normal << "a1 -?"
                                                     << "a1 -?";
        QTest::newRow("digits and signs") << "['0'..'9','+','-']" << normal << "1a2+b-"
                                          << "12+-";
        QTest::newRow("upper case before the check") << "['A'..'Z']" << upper << "abc1D"
                                                     << "ABCD";
        QTest::newRow("lower case") << "[]" << lower << "AbC"
                                    << "abc";
        QTest::newRow("a malformed list filters nothing") << "'0'..'9'" << normal << "a1"
                                                          << "a1";
    }
    void filterKeepsOnlyValidCharacters() {
        QFETCH(QString, validChars);
        QFETCH(int, charCase);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        TFilterEdit field;
        field.setValidChars(validChars);
        field.setCharCase(TFilterEdit::CharCaseMode(charCase));
        QTest::keyClicks(&field, typed);
        QCOMPARE(field.text(), expected);
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(field.text(), expected.chopped(1));
    }

    void filterRemembersAMalformedListAsSuch() {
        TFilterEdit field;
        QCOMPARE(field.ValidChars(), QStringLiteral("[]"));
        field.setValidChars(QStringLiteral("'0'..'9'"));
        QCOMPARE(field.ValidChars(), QStringLiteral("Invalid format '0'..'9'"));
    }

    void filterAppliesToPastedText() {
        TFilterEdit field;
        field.setValidChars(QStringLiteral("['0'..'9']"));
        field.setText(QStringLiteral("12"));
        QGuiApplication::clipboard()->setText(QStringLiteral("3x"));
        field.paste();
        QCOMPARE(field.text(), QStringLiteral("12"));
        QGuiApplication::clipboard()->setText(QStringLiteral("34"));
        field.paste();
        QCOMPARE(field.text(), QStringLiteral("1234"));
    }

    void filterChangesCaseWithControlKeys() {
        TFilterEdit field;
        field.setText(QStringLiteral("mARY ann smith"));
        QTest::keyClick(&field, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(field.text(), QStringLiteral("Mary Ann Smith"));
        QTest::keyClick(&field, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(field.text(), QStringLiteral("MARY ANN SMITH"));
    }

    void aRequiredFilterFieldKeepsTheFocusWhileBlank() {
        ScriptedInterface ui;
        Form form;
        auto& field = form.Add<TFilterEdit>();
        auto& next = form.Add<QLineEdit>();
        QVERIFY(form.Show());
        next.setFocus(Qt::TabFocusReason);
        field.setRequiredField(true);
        field.setText(QStringLiteral("   "));
        field.setFocus(Qt::TabFocusReason);
        QCOMPARE(field.selectedText(), QStringLiteral("   "));
        next.setFocus(Qt::TabFocusReason);
        QVERIFY(field.hasFocus());
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("This field is required!")});
        QTest::keyClicks(&field, QStringLiteral("A"));
        next.setFocus(Qt::TabFocusReason);
        QVERIFY(next.hasFocus());
        QCOMPARE(ui.texts().size(), 1);
    }

    void stateLettersStepThroughTheCodes_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("M three times from nothing") << ""
                                                    << "MMM" << QStringList{"MA", "MD", "ME"};
        QTest::newRow("wraps to the first code") << "WY"
                                                 << "w" << QStringList{"WA"};
        QTest::newRow("a single code stays") << "UT"
                                             << "U" << QStringList{"UT"};
        QTest::newRow("a letter without codes does nothing") << "NJ"
                                                             << "Q" << QStringList{"NJ"};
        QTest::newRow("other keys do nothing") << "NJ"
                                               << "1 -" << QStringList{"NJ", "NJ", "NJ"};
    }
    void stateLettersStepThroughTheCodes() {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QStringList, codes);
        TStateEdit picker;
        picker.setStateCode(start);
        QStringList seen;
        for (const QChar key : keys) {
            QTest::keyClicks(&picker, QString(key));
            seen << picker.StateCode();
        }
        QCOMPARE(seen, codes);
    }

    void stateDeleteClearsOnlyWhenAllowed() {
        TStateEdit picker;
        QCOMPARE(picker.count(), 54);
        QCOMPARE(picker.itemText(53), QStringLiteral("WY"));
        picker.setStateCode(QStringLiteral("nj"));
        QCOMPARE(picker.StateCode(), QStringLiteral("NJ"));
        picker.setOkToDel(false);
        QTest::keyClick(&picker, Qt::Key_Delete);
        QCOMPARE(picker.StateCode(), QStringLiteral("NJ"));
        QTest::keyClick(&picker, Qt::Key_Down);
        QCOMPARE(picker.StateCode(), QStringLiteral("NJ"));
        picker.setOkToDel(true);
        QTest::keyClick(&picker, Qt::Key_Backspace);
        QCOMPARE(picker.currentIndex(), -1);
        QCOMPARE(picker.StateCode(), QString());
    }

    void checkFieldTogglesWithSpaceAndClicks() {
        TCheckBoxEdit check;
        QSignalSpy toggled(&check, &TCheckBoxEdit::toggled);
        QCOMPARE(check.alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QTest::keyClick(&check, Qt::Key_Space);
        QCOMPARE(check.text(), QStringLiteral("X"));
        QTest::keyClicks(&check, QStringLiteral("ab1"));
        QTest::keyClick(&check, Qt::Key_Backspace);
        QTest::keyClick(&check, Qt::Key_Delete);
        QCOMPARE(check.text(), QStringLiteral("X"));
        QTest::mouseClick(&check, Qt::LeftButton);
        QVERIFY(!check.Checked());
        QCOMPARE(check.text(), QString());
        check.setReadOnly(true);
        QTest::keyClick(&check, Qt::Key_Space);
        QTest::mouseClick(&check, Qt::LeftButton);
        QVERIFY(!check.Checked());
        QCOMPARE(toggled.count(), 2);
    }

    void enterMovesToTheNextControl() {
        Form form;
        auto& first = form.Add<QLineEdit>();
        auto& second = form.Add<QLineEdit>();
        auto& button = form.Add<QPushButton>();
        QVERIFY(form.Show());
        TEnterAsTab enterAsTab(&form);
        first.setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&first, Qt::Key_Return);
        QVERIFY(second.hasFocus());
        QTest::keyClick(&second, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(button.hasFocus());
        QSignalSpy clicked(&button, &QPushButton::clicked);
        QTest::keyClick(&button, Qt::Key_Space);
        QCOMPARE(clicked.count(), 1);
        enterAsTab.setEnterAsTabKey(false);
        first.setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&first, Qt::Key_Return);
        QVERIFY(first.hasFocus());
    }

    void escapeClosesTheFormWhenAsked() {
        Form form;
        auto& field = form.Add<QLineEdit>();
        QVERIFY(form.Show());
        TEnterAsTab enterAsTab(&form);
        field.setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&field, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        enterAsTab.setEscapeAsClose(true);
        QTest::keyClick(&field, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
    }

    void comboCompletesFromTheList() {
        TDeluxeComboBox combo;
        combo.addItems(
            {QStringLiteral("Shipping"), QStringLiteral("Sales"), QStringLiteral("Office")});
        combo.setEditText(QString());
        QTest::keyClicks(&combo, QStringLiteral("sa"));
        QCOMPARE(combo.currentText(), QStringLiteral("Sales"));
        QCOMPARE(combo.lineEdit()->selectedText(), QStringLiteral("les"));
        QTest::keyClick(&combo, Qt::Key_Backspace);
        QCOMPARE(combo.currentText(), QStringLiteral("Sa"));
        QTest::keyClicks(&combo, QStringLiteral("x"));
        QCOMPARE(combo.currentText(), QStringLiteral("Sax"));
    }

    void comboRemembersNewTextsAtTheTopAndSavesThem() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("ACME.Dep"));
        Form form;
        auto& combo = form.Add<TDeluxeComboBox>();
        auto& next = form.Add<QLineEdit>();
        QVERIFY(form.Show());
        combo.setFileName(path);
        QVERIFY(combo.LoadFromFile());
        QCOMPARE(combo.count(), 0);
        QVERIFY(combo.SaveToFile());
        QVERIFY(!QFile::exists(path));

        combo.addItem(QStringLiteral("Office"));
        combo.setFocus(Qt::TabFocusReason);
        combo.setEditText(QStringLiteral("Warehouse"));
        next.setFocus(Qt::TabFocusReason);
        combo.setFocus(Qt::TabFocusReason);
        combo.setEditText(QStringLiteral("office"));
        next.setFocus(Qt::TabFocusReason);
        QCOMPARE(combo.count(), 2);
        QCOMPARE(combo.itemText(0), QStringLiteral("Warehouse"));
        QVERIFY(combo.SaveToFile());
        QCOMPARE(ReadFile(path), QStringLiteral("Warehouse\nOffice\n"));

        TDeluxeComboBox reloaded;
        reloaded.setFileName(path);
        QVERIFY(reloaded.LoadFromFile());
        QCOMPARE(reloaded.count(), 2);
        QCOMPARE(reloaded.itemText(1), QStringLiteral("Office"));
    }
};

QTEST_MAIN(EntryControlsTest)
#include "EntryControlsTest.moc"
