#include "common/ui/TDeluxeComboBox.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TFilterEdit.h"
#include "common/ui/TStateEdit.h"
#include "model/ui/TEmployeeEditor.h"
#include "model/ui/TFrmCity.h"
#include "model/ui/TFrmCompany.h"
#include "model/ui/TFrmEmployee.h"
#include "model/ui/TFrmState.h"
#include "shell/TAppSettings.h"
#include "shell/ui/TFrmMain.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"
#include "support/GuiClientFixture.h"
#include "support/GuiTestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>

namespace {

// The main window with the operator's answer to the New dialog given by the test.
class TScriptedMain : public TFrmMain {
public:
    using TFrmMain::TFrmMain;
    QString NewAnswer;

protected:
    QString AskOpenFileName() override { return {}; }
    QString AskSaveFileName() override { return {}; }
    QString AskNewFileName() override { return NewAnswer; }
    int ExecDialog(QDialog&) override { return QDialog::Rejected; }
};

template <class W> W* Control(const QWidget& screen, const char* name) {
    auto* w = screen.findChild<W*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// Every named control of a screen with what it shows; amounts without their
// thousands separators, which come and go with the focus.
std::map<QString, QString> Shown(const QWidget& screen) {
    std::map<QString, QString> values;
    for (QWidget* w : screen.findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        if (auto* box = qobject_cast<QCheckBox*>(w))
            values[name] = box->isChecked() ? QStringLiteral("X") : QString();
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            values[name] = combo->currentText();
        else if (auto* spin = qobject_cast<QSpinBox*>(w))
            values[name] = QString::number(spin->value());
        else if (auto* money = qobject_cast<TDollarEdit*>(w))
            values[name] = money->displayText().remove(QLatin1Char(','));
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            values[name] = edit->displayText();
    }
    return values;
}

QString Differences(const std::map<QString, QString>& expected,
                    const std::map<QString, QString>& actual) {
    QStringList out;
    for (const auto& [name, value] : expected) {
        const auto it = actual.find(name);
        const QString got = it == actual.end() ? QStringLiteral("<missing>") : it->second;
        if (got != value)
            out << name + QStringLiteral(": ") + got + QStringLiteral(" instead of ") + value;
    }
    return out.join(QStringLiteral("; "));
}

void FillCompany(TFrmCompany& s) {
    Control<QLineEdit>(s, "Name")->setText(QStringLiteral("Harbor Lane Bakery, LLC"));
    Control<QLineEdit>(s, "TradeName")->setText(QStringLiteral("Harbor Bread"));
    Control<QLineEdit>(s, "Address")->setText(QStringLiteral("12 Dock Road"));
    Control<QLineEdit>(s, "SuiteNum")->setText(QStringLiteral("4B"));
    Control<QLineEdit>(s, "City")->setText(QStringLiteral("Camden"));
    Control<TStateEdit>(s, "State")->setStateCode(QStringLiteral("NJ"));
    Control<QLineEdit>(s, "ZipCode")->setText(QStringLiteral("08102"));
    Control<QLineEdit>(s, "PhoneNumber")->setText(QStringLiteral("856-555-0100"));
    Control<QLineEdit>(s, "FaxNumber")->setText(QStringLiteral("856-555-0101"));
    Control<QLineEdit>(s, "EmailAddress")->setText(QStringLiteral("office@harborlane.example"));
    Control<QLineEdit>(s, "FederalID")->setText(QStringLiteral("22-3456789"));
    Control<QLineEdit>(s, "FourCharID")->setText(QStringLiteral("HARB"));
    Control<QLineEdit>(s, "StateID")->setText(QStringLiteral("0123-456/7"));
    Control<TDollarEdit>(s, "UnempTaxRate")->setValue(2.7);
    Control<TDollarEdit>(s, "UnempMaxWage")->setValue(25800);
}

void FillEmployee(TFrmEmployee& s) {
    TEmployeeEditor* ed = s.Editor();
    ed->EmployeeNum->setText(QStringLiteral("101"));
    ed->FirstName->setText(QStringLiteral("Rosa"));
    ed->MiddleName->setText(QStringLiteral("Maria"));
    ed->LastName->setText(QStringLiteral("Alvarez"));
    ed->SocSecNum->setText(QStringLiteral("123-45-6780"));
    ed->SocSecNum->setModified(true);
    ed->Gender->setCurrentText(QStringLiteral("F"));
    ed->Address->setText(QStringLiteral("41 Harbor Lane"));
    ed->City->setText(QStringLiteral("Cape May"));
    ed->State->setStateCode(QStringLiteral("NJ"));
    ed->ZipCode->setText(QStringLiteral("08204"));
    ed->PhoneNumber->setText(QStringLiteral("609-555-0117"));
    ed->Department->setEditText(QStringLiteral("Bakery"));
    ed->Position->setEditText(QStringLiteral("Baker"));
    ed->Frequency->setCurrentIndex(2);
    if (!ed->Single->isChecked())
        ed->Single->click();
    ed->RegularRate->setValue(20);
    ed->OverTimeRate->setValue(30);
    ed->StdRegTime->setValue(40);
    ed->WorkState->setStateCode(QStringLiteral("NJ"));
    ed->CityName->setCurrentText(QStringLiteral("NONE"));
    ed->FedWithAllow->setValue(1);
    ed->StWithAllow->setValue(1);
}

} // namespace

class NewClientFlowTest : public QObject, private GuiClientFixture {
    Q_OBJECT

private Q_SLOTS:
    // The registered screens work on the program's own settings and data module.
    void init() { StartClientFixture(Modules::Program); }
    void cleanup() { EndClientFixture(); }

    void newClientRunsEveryScreenAndKeepsWhatWasTyped() {
        InstallScreens();
        TScriptedMain w(*m_settings, *m_dm, m_program->path(), {});
        w.NewAnswer = QStringLiteral("Harbor Lane");

        // The screens New opens, in the order they came, with what each showed
        // when it was left.
        QStringList seen;
        QStringList refusals;
        std::map<QString, QString> companyShown, employeeShown;
        bool hung = false;
        QTimer operatorHand;
        operatorHand.setInterval(50);
        connect(&operatorHand, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (hung) {
                if (auto* d = qobject_cast<QDialog*>(modal))
                    d->done(QDialog::Rejected);
                return;
            }
            if (auto* company = qobject_cast<TFrmCompany*>(modal)) {
                seen << QStringLiteral("company");
                FillCompany(*company);
                companyShown = Shown(*company);
                if (!company->BtnCloseClick())
                    refusals << QStringLiteral("company");
            } else if (auto* state = qobject_cast<TFrmState*>(modal)) {
                seen << QStringLiteral("state");
                if (!state->BtnCloseClick())
                    refusals << QStringLiteral("state");
            } else if (auto* city = qobject_cast<TFrmCity*>(modal)) {
                seen << QStringLiteral("city");
                if (!city->BtnCloseClick())
                    refusals << QStringLiteral("city");
            } else if (auto* employee = qobject_cast<TFrmEmployee*>(modal)) {
                seen << QStringLiteral("employee");
                FillEmployee(*employee);
                employee->BtnCalculate()->click();
                employeeShown = Shown(*employee);
                employee->close();
                if (employee->isVisible())
                    refusals << QStringLiteral("employee");
            } else {
                seen << modal->metaObject()->className();
            }
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, this, [&] { hung = true; });
        operatorHand.start();
        watchdog.start(20000);
        w.MnuNewClick();
        operatorHand.stop();
        watchdog.stop();
        QVERIFY2(!hung, qPrintable(seen.mid(0, 6).join(QLatin1Char(',')) + QLatin1Char(' ') +
                                   m_ui->texts().mid(0, 3).join(QLatin1Char('|'))));
        QCOMPARE(refusals, QStringList());
        QCOMPARE(seen, QStringList({QStringLiteral("company"), QStringLiteral("state"),
                                    QStringLiteral("city"), QStringLiteral("employee")}));
        QCOMPARE(m_ui->texts(), QStringList());

        const QString file = m_settings->DataFolder + QStringLiteral("Harbor Lane.P25");
        QVERIFY(QFile::exists(file));
        QVERIFY(QFile::exists(m_settings->DataFolder + QStringLiteral("Harbor Lane.C25")));
        QVERIFY(m_settings->ClientFileOpen);
        QCOMPARE(m_settings->ClientFileName, file);
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("Tallyra Payroll Version 2025.02 - Harbor Lane Bakery, LLC"));
        QCOMPARE(w.CurFilePanel()->text(),
                 QStringLiteral("Current File: ") + QDir::toNativeSeparators(file));
        QVERIFY(!w.TaskPanel()->isHidden());

        const auto checkRecords = [&] {
            const TCompanyRec& c = m_dm->Company;
            QCOMPARE(c.get(Co::Name), QStringLiteral("Harbor Lane Bakery, LLC"));
            QCOMPARE(c.get(Co::TradeName), QStringLiteral("Harbor Bread"));
            QCOMPARE(c.get(Co::Address), QStringLiteral("12 Dock Road"));
            QCOMPARE(c.get(Co::SuiteNum), QStringLiteral("4B"));
            QCOMPARE(c.get(Co::City), QStringLiteral("Camden"));
            QCOMPARE(c.get(Co::State), QStringLiteral("NJ"));
            QCOMPARE(c.get(Co::ZipCode), QStringLiteral("08102"));
            QCOMPARE(c.get(Co::PhoneNumber), QStringLiteral("856-555-0100"));
            QCOMPARE(c.get(Co::FaxNumber), QStringLiteral("856-555-0101"));
            QCOMPARE(c.get(Co::EmailAddress), QStringLiteral("office@harborlane.example"));
            QCOMPARE(c.get(Co::FederalID), QStringLiteral("22-3456789"));
            QCOMPARE(c.get(Co::FourCharID), QStringLiteral("HARB"));
            const int s = c.get(Co::CurrentState) ? c.get(Co::CurrentState) : 1;
            QCOMPARE(c.get(Co::StateID[s]), QStringLiteral("0123-456/7"));
            QCOMPARE(c.get(Co::UnempTaxRate[s]), 2.7);
            QCOMPARE(c.get(Co::UnempMaxWage[s]), 25800.0);
            QCOMPARE(c.get(Co::CityStateZip), QStringLiteral("Camden NJ 08102"));

            QCOMPARE(m_dm->RSEmployee.RecordCount(), 1);
            m_dm->RSEmployee.FirstRec();
            const TEmployeeRec& e = m_dm->Employee;
            QCOMPARE(e.get(Emp::EmployeeNum), 101);
            QCOMPARE(e.get(Emp::FirstName), QStringLiteral("Rosa"));
            QCOMPARE(e.get(Emp::MiddleName), QStringLiteral("Maria"));
            QCOMPARE(e.get(Emp::LastName), QStringLiteral("Alvarez"));
            QCOMPARE(e.get(Emp::FullName), QStringLiteral("Rosa Maria Alvarez "));
            QCOMPARE(e.get(Emp::SocSecNum), QStringLiteral("123-45-6780"));
            QCOMPARE(e.get(Emp::Gender), u'F');
            QCOMPARE(e.get(Emp::Address), QStringLiteral("41 Harbor Lane"));
            QCOMPARE(e.get(Emp::City), QStringLiteral("Cape May"));
            QCOMPARE(e.get(Emp::State), QStringLiteral("NJ"));
            QCOMPARE(e.get(Emp::ZipCode), QStringLiteral("08204"));
            QCOMPARE(e.get(Emp::PhoneNumber), QStringLiteral("609-555-0117"));
            QCOMPARE(e.get(Emp::Department), QStringLiteral("Bakery"));
            QCOMPARE(e.get(Emp::Position), QStringLiteral("Baker"));
            QCOMPARE(e.get(Emp::WorkState), QStringLiteral("NJ"));
            QVERIFY(e.get(Emp::Single));
            QCOMPARE(e.get(Emp::RegularRate), 20.0);
            QCOMPARE(e.get(Emp::OverTimeRate), 30.0);
            QCOMPARE(e.get(Emp::StdRegTime), 40.0);
        };
        checkRecords();
        if (QTest::currentTestFailed())
            return;

        // Closed and opened again, the file and both screens show it all as it was left.
        w.MnuCloseClick();
        QVERIFY(!m_settings->ClientFileOpen);
        QCOMPARE(w.windowTitle(), QStringLiteral("Tallyra Payroll Version 2025.02"));
        QVERIFY(w.OpenAndShow(file));
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("Tallyra Payroll Version 2025.02 - Harbor Lane Bakery, LLC"));
        checkRecords();
        if (QTest::currentTestFailed())
            return;
        {
            TFrmCompany company(*m_dm, *m_settings);
            company.show();
            const QString diff = Differences(companyShown, Shown(company));
            QVERIFY2(diff.isEmpty(), qPrintable(diff));
        }
        {
            m_dm->RSEmployee.FirstRec();
            TFrmEmployee employee(*m_dm, *m_settings);
            employee.show();
            const QString diff = Differences(employeeShown, Shown(employee));
            QVERIFY2(diff.isEmpty(), qPrintable(diff));
        }
        QCOMPARE(m_ui->texts(), QStringList());
    }
};

TALLYRA_GUI_TEST_MAIN(NewClientFlowTest)

#include "NewClientFlowTest.moc"
