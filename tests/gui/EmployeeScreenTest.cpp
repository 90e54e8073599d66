#include "common/ui/TDateEdit.h"
#include "common/ui/TDeluxeComboBox.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TFilterEdit.h"
#include "common/ui/TStateEdit.h"
#include "model/EmployeeRules.h"
#include "model/ui/TEmployeeEditor.h"
#include "model/ui/TFrmEmployee.h"
#include "model/ui/TFrmNewEmployee.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"
#include "storage/ui/TRSNavigator.h"
#include "support/GuiClientFixture.h"
#include "support/GuiTestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>

#include <map>
#include <memory>

namespace {

// Two employees whom every check accepts.
void FillEmployee(TEmployeeRec& e, int number, const char* first, const char* last,
                  const char* ssn) {
    e.set(Emp::EmployeeNum, number);
    e.set(Emp::FirstName, QString::fromLatin1(first));
    e.set(Emp::LastName, QString::fromLatin1(last));
    e.set(Emp::Address, QStringLiteral("12 Oak Street"));
    e.set(Emp::City, QStringLiteral("Trenton"));
    e.set(Emp::State, QStringLiteral("NJ"));
    e.set(Emp::ZipCode, QStringLiteral("08608"));
    e.set(Emp::WorkState, QStringLiteral("NJ"));
    e.set(Emp::PhoneNumber, QStringLiteral("609-555-0143"));
    e.set(Emp::Gender, u'F');
    e.set(Emp::SocSecNum, QString::fromLatin1(ssn));
    e.set(Emp::Department, QStringLiteral("Bakery"));
    e.set(Emp::Position, QStringLiteral("Baker"));
    e.set(Emp::Frequency, 2);
    e.set(Emp::Single, true);
    e.set(Emp::RegularRate, 20.0);
    e.set(Emp::OverTimeRate, 30.0);
    e.set(Emp::StdRegTime, 40.0);
}

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every named control of the screen with what it shows.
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
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            values[name] = edit->displayText();
    }
    return values;
}

} // namespace

class EmployeeScreenTest : public QObject, private GuiClientFixture {
    Q_OBJECT

private:
    void openClient() { QVERIFY(m_dm->OpenClientFile(m_file)); }
    std::unique_ptr<TFrmEmployee> screen() {
        return std::make_unique<TFrmEmployee>(*m_dm, *m_settings);
    }

private Q_SLOTS:
    void init() {
        StartClientFixture();
        OpenClient(QStringLiteral("Bakery"));
        FillEmployee(m_dm->Employee, 1, "Mary", "Lee", "078-05-1121");
        m_dm->RSEmployee.PostRec();
        m_dm->RSEmployee.NewRec();
        FillEmployee(m_dm->Employee, 2, "John", "Smith", "219-09-9999");
        m_dm->RSEmployee.PostRec();
        m_dm->RSEmployee.FirstRec();
    }
    void cleanup() { EndClientFixture(); }

    void aRefusedCheckBlocksNavigationAndClosing() {
        auto s = screen();
        s->show();
        const QByteArray before = FileBytes(m_file);
        s->Editor()->FirstName->setText(QString());
        s->Navigator()->Perform(TRSNavigator::nbNext);
        QCOMPARE(m_ui->texts(), QStringList{QStringLiteral("Employee's first name is missing")});
        QCOMPARE(m_dm->RSEmployee.CurrentRecord(), 1);
        QVERIFY(s->Editor()->Highlighted(TEmployeeField::FirstName));
        QVERIFY(!s->Editor()->Highlighted(TEmployeeField::LastName));
        QCOMPARE(s->Editor()->FirstName->palette().color(QPalette::Base), QColor(255, 147, 147));

        s->Editor()->DateSuspEnds->setText(QStringLiteral("03/01/2025"));
        s->Editor()->FirstName->setText(QStringLiteral("Mary"));
        s->close();
        QVERIFY(s->isVisible());
        QCOMPARE(m_ui->texts().last(),
                 QStringLiteral(
                     "Date suspension ends has a valid entry~however, date suspended is invalid"));
        QCOMPARE(FileBytes(m_file), before);

        s->Editor()->DateSuspend->setText(QStringLiteral("02/01/2025"));
        s->close();
        QVERIFY(!s->isVisible());
        QVERIFY(FileBytes(m_file) != before);
    }

    void duplicateSocSecNumIsRefusedOnlyWhenTyped() {
        auto s = screen();
        s->show();
        s->Navigator()->Perform(TRSNavigator::nbNext);
        QCOMPARE(m_dm->RSEmployee.CurrentRecord(), 2);
        QLineEdit* ssn = s->Editor()->SocSecNum;
        ssn->selectAll();
        QTest::keyClicks(ssn, QStringLiteral("078051121"));
        QCOMPARE(ssn->displayText(), QStringLiteral("078-05-1121"));
        s->Navigator()->Perform(TRSNavigator::nbFirst);
        QCOMPARE(m_ui->texts(),
                 QStringList{QStringLiteral("There already exists an employee with the same~social "
                                            "security number in the database.")});
        QCOMPARE(m_dm->RSEmployee.CurrentRecord(), 2);
        QCOMPARE(s->Editor()->FirstName->text(), QStringLiteral("John"));

        // A duplicate already in the file is not reported when other fields change.
        m_ui->shown.clear();
        m_dm->Employee.set(Emp::SocSecNum, QStringLiteral("078-05-1121"));
        m_dm->RSEmployee.PostRec();
        s->EmployeeToScreen();
        s->Editor()->City->setText(QStringLiteral("Camden"));
        s->Navigator()->Perform(TRSNavigator::nbFirst);
        QVERIFY(m_ui->texts().isEmpty());
        QCOMPARE(m_dm->RSEmployee.CurrentRecord(), 1);
    }

    void filingStatusBoxesActAsOneChoice() {
        auto s = screen();
        TEmployeeEditor* ed = s->Editor();
        QVERIFY(ed->Single->isChecked());
        ed->Married->click();
        QVERIFY(ed->Married->isChecked() && !ed->Single->isChecked() && !ed->HOH->isChecked());
        ed->HOH->click();
        QVERIFY(ed->HOH->isChecked() && !ed->Married->isChecked() && !ed->Single->isChecked());
        ed->HOH->click();
        QVERIFY(!ed->HOH->isChecked());
        QVERIFY(ed->Highlighted(TEmployeeField::FilingStatus));
    }

    void leavingTheRegularRateFillsAnEmptyOvertimeRate() {
        auto s = screen();
        TEmployeeEditor* ed = s->Editor();
        ed->OverTimeRate->setValue(0);
        ed->RegularRate->setValue(20);
        Q_EMIT ed->RegularRate->editingFinished();
        QCOMPARE(ed->OverTimeRate->Value(), 30.0);
        ed->OverTimeRate->setValue(25);
        ed->RegularRate->setValue(22);
        Q_EMIT ed->RegularRate->editingFinished();
        QCOMPARE(ed->OverTimeRate->Value(), 25.0);

        ed->CurrSalary->setValue(52000);
        ed->PrevSalary->setValue(49500);
        Q_EMIT ed->PrevSalary->editingFinished();
        QCOMPARE(ed->AmtOfRaise->Value(), 2500.0);
    }

    void newStartsFromTheDefaultsAndShowsTheNewRecord() {
        auto s = screen();
        s->Navigator()->Perform(TRSNavigator::nbNew);
        QVERIFY(m_ui->texts().isEmpty());
        QCOMPARE(m_dm->RSEmployee.RecordCount(), 3);
        QCOMPARE(m_dm->RSEmployee.CurrentRecord(), 3);
        TEmployeeEditor* ed = s->Editor();
        QCOMPARE(ed->FirstName->text(), QString());
        QCOMPARE(ed->CityName->currentText(), QStringLiteral("NONE"));
        QVERIFY(!ed->Single->isChecked() && !ed->Married->isChecked() && !ed->HOH->isChecked());
        QCOMPARE(m_dm->Employee.get(Emp::UserMaxAmt[7]), NoUserMaximum);
        QVERIFY(ed->Highlighted(TEmployeeField::FirstName));
        QCOMPARE(s->windowTitle(), QStringLiteral("Employee File Maintenance - "));
    }

    void anActivePayPeriodOffersNoNewOrDeleteAndLocksEmployment() {
        m_dm->Company.set(Co::PayDate, QStringLiteral("01/10/2025"));
        auto s = screen();
        QVERIFY(!s->Navigator()->button(TRSNavigator::nbNew)->isVisibleTo(s.get()));
        QVERIFY(!s->Navigator()->button(TRSNavigator::nbDelete)->isVisibleTo(s.get()));
        QVERIFY(s->Navigator()->button(TRSNavigator::nbList)->isVisibleTo(s.get()));
        for (QWidget* w : std::initializer_list<QWidget*>{
                 s->Editor()->DateHired, s->Editor()->DateSuspend, s->Editor()->DateSuspEnds,
                 s->Editor()->DateResigned, s->Editor()->Deceased, s->Editor()->Frequency})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(s->Editor()->DateOfBirth->isEnabled());
    }

    void toDateEditsRecomputeTheTotals() {
        m_dm->Company.set(Co::UserDeduct2, QStringLiteral("Uniform"));
        auto s = screen();
        QVERIFY(s->ToDate(Emp::UserDeduct2.group, Ytd)->isEnabled());
        QCOMPARE(s->ToDateCaption(Emp::UserDeduct2.group)->text(), QStringLiteral("Uniform"));
        QVERIFY(!s->ToDate(Emp::UserDeduct3.group, Ytd)->isEnabled());
        QVERIFY(!s->ToDate(Emp::UserPay1.group, Mtd)->isEnabled());

        s->ToDate(Emp::Wages.group, Ytd)->setValue(1000);
        s->ToDate(Emp::Tips.group, Ytd)->setValue(40); // tips are not included
        s->ToDate(Emp::FederalTax.group, Ytd)->setValue(100);
        s->ToDate(Emp::UserDeduct2.group, Ytd)->setValue(12.34);
        s->ToDate(Emp::Wages.group, Qtd)->setValue(500);
        s->BtnCalculate()->click();
        QCOMPARE(s->ToDate(Emp::GrossWages.group, Ytd)->Value(), 1000.0);
        QCOMPARE(s->ToDate(Emp::TotalDeduct.group, Ytd)->Value(), 112.34);
        QCOMPARE(s->ToDate(Emp::NetPay.group, Ytd)->Value(), 887.66);
        QCOMPARE(s->ToDate(Emp::NetPay.group, Qtd)->Value(), 500.0);
        // Calculate stores nothing.
        TEmployeeRec onFile;
        onFile.assign(reinterpret_cast<const std::uint8_t*>(FileBytes(m_file).constData()));
        QCOMPARE(onFile.get(Emp::NetPay.ytd()), 0.0);

        s->ToDate(Emp::Wages.group, Ytd)->setValue(2000);
        s->Navigator()->Perform(TRSNavigator::nbNext);
        onFile.assign(reinterpret_cast<const std::uint8_t*>(FileBytes(m_file).constData()));
        QCOMPARE(onFile.get(Emp::NetPay.ytd()), 1887.66);
        QCOMPARE(onFile.get(Emp::Gender), u'F');
    }

    void theDepartmentListsGrowOnNavigationAndAreWrittenOnClose() {
        auto s = screen();
        s->show();
        s->Editor()->Department->setEditText(QStringLiteral("Front Counter"));
        s->Navigator()->Perform(TRSNavigator::nbNext);
        s->Navigator()->Perform(TRSNavigator::nbPrior);
        // Only saving by navigation adds to the lists; a known text keeps its place.
        s->Editor()->Department->setEditText(QStringLiteral("Warehouse"));
        s->Editor()->Position->setEditText(QStringLiteral("Baker"));
        s->Navigator()->Perform(TRSNavigator::nbNext);
        s->Editor()->Department->setEditText(QStringLiteral("Front Counter"));
        s->close();
        QVERIFY(!s->isVisible());
        const QString dep = m_settings->DataFolder + QStringLiteral("Bakery.Dep");
        QCOMPARE(FileBytes(dep), QByteArray("Warehouse\nBakery\nFront Counter\n"));
        QCOMPARE(FileBytes(m_settings->DataFolder + QStringLiteral("Bakery.Pos")),
                 QByteArray("Baker\n"));
        auto again = screen();
        QCOMPARE(again->Editor()->Department->count(), 3);
    }

    void whatTheScreenWritesComesBackAfterReopening() {
        auto s = screen();
        s->show();
        TEmployeeEditor* ed = s->Editor();
        ed->EmployeeNum->setText(QStringLiteral("4711"));
        ed->FirstName->setText(QStringLiteral("Rosa"));
        ed->MiddleName->setText(QStringLiteral("Maria"));
        ed->LastName->setText(QStringLiteral("Alvarez"));
        ed->Suffix->setText(QStringLiteral("JR"));
        ed->SocSecNum->setText(QStringLiteral("123-45-6780"));
        ed->Gender->setCurrentText(QStringLiteral("M"));
        ed->DateOfBirth->setDateText(QStringLiteral("06/14/1986"));
        ed->Deceased->setChecked(true);
        ed->Address->setText(QStringLiteral("41 Harbor Lane"));
        ed->City->setText(QStringLiteral("Cape May"));
        ed->State->setStateCode(QStringLiteral("PA"));
        ed->ZipCode->setText(QStringLiteral("08204-1234"));
        ed->PhoneNumber->setText(QStringLiteral("609-555-0117"));
        ed->EmailAddress->setText(QStringLiteral("rosa@example.com"));
        ed->Department->setEditText(QStringLiteral("Office"));
        ed->Position->setEditText(QStringLiteral("Clerk"));
        int day = 1;
        for (TDateEdit* d : {ed->DateHired, ed->DatePromoted, ed->DateOfRaise, ed->DateReviewed,
                             ed->DateNextRev, ed->DateSuspend, ed->DateSuspEnds, ed->DateResigned})
            d->setDateText(QStringLiteral("02/%1/2025").arg(day++, 2, 10, QLatin1Char('0')));
        double amount = 1.25;
        for (TDollarEdit* m : s->findChildren<TDollarEdit*>())
            if (m->isEnabled() && !m->isReadOnly())
                m->setValue(amount += 1.0);
        ed->Comment1->setText(QStringLiteral("First comment"));
        ed->Comment2->setText(QStringLiteral("Second comment"));
        ed->Frequency->setCurrentIndex(4);
        ed->Salaried->setChecked(true);
        ed->HOH->click();
        ed->OtherRateDesc->setText(QStringLiteral("Night shift"));
        ed->WorkState->setStateCode(QStringLiteral("NY"));
        ed->FedWithAllow->setValue(3);
        ed->StWithAllow->setValue(4);
        ed->CityWithAllow->setValue(5);
        for (QCheckBox* b :
             {ed->FedExempt, ed->FICAExempt, ed->MedExempt, ed->FUTAExempt, ed->StateExempt,
              ed->UnempExempt, ed->DisbExempt, ed->FedWithExempt, ed->StWithExempt, ed->DirDeposit})
            b->setChecked(true);
        ed->BankAcctNum->setText(QStringLiteral("000123456789"));
        ed->BankRouting->setText(QStringLiteral("021000021"));
        ed->EmployeeID->setText(QStringLiteral("RALV"));
        ed->AccountType->setCurrentText(QStringLiteral("Savings"));
        s->BtnCalculate()->click(); // the totals as the save will store them
        const std::map<QString, QString> entered = Shown(*s);
        s->close();
        QVERIFY(m_ui->texts().isEmpty());
        QVERIFY(!s->isVisible());
        s.reset();

        m_dm->CloseClientFile();
        openClient();
        auto reopened = screen();
        const std::map<QString, QString> shown = Shown(*reopened);
        for (const auto& [name, value] : entered)
            QVERIFY2(shown.at(name) == value,
                     qPrintable(name + QStringLiteral(": ") + shown.at(name) +
                                QStringLiteral(" instead of ") + value));
        QCOMPARE(m_dm->Employee.get(Emp::FullName), QStringLiteral("Rosa Maria Alvarez JR"));
        QCOMPARE(m_dm->Employee.get(Emp::FW2CtrlNum), QStringLiteral("Alva-6780"));
        QCOMPARE(m_dm->Employee.get(Emp::EmployeeAge), 38);
        QCOMPARE(m_dm->Employee.get(Emp::WorkStateIndex), 36);
    }

    void theNewEmployeeScreenAppendsAValidEmployee() {
        m_dm->Company.set(Co::ProcessFrequency, 2);
        TFrmNewEmployee s(*m_dm, *m_settings);
        TEmployeeEditor* ed = s.Editor();
        QCOMPARE(ed->Frequency->currentText(), QStringLiteral("Biweekly"));
        QVERIFY(!ed->Frequency->isEnabled());
        QCOMPARE(ed->CityName->currentText(), QStringLiteral("NONE"));

        TEmployeeRec entries;
        FillEmployee(entries, 3, "Ann", "Ng", "078-05-1121");
        ed->RecordToControls(entries);
        ed->FixFrequency(2);
        s.BtnOkClick();
        QCOMPARE(m_ui->texts(),
                 QStringList{QStringLiteral("There already exists an employee with the same~social "
                                            "security number in the database.")});
        QCOMPARE(m_dm->RSEmployee.RecordCount(), 2);

        ed->SocSecNum->setText(QStringLiteral("123-45-6780"));
        ed->OverTimeRate->setValue(0);
        s.BtnOkClick();
        QCOMPARE(s.result(), int(QDialog::Accepted));
        QCOMPARE(m_dm->RSEmployee.RecordCount(), 3);
        QCOMPARE(m_dm->RSEmployee.CurrentRecord(), 3);
        QCOMPARE(m_dm->Employee.get(Emp::FullName), QStringLiteral("Ann Ng "));
        QCOMPARE(m_dm->Employee.get(Emp::UserMaxAmt[1]), NoUserMaximum);
        QCOMPARE(m_dm->Employee.get(Emp::FW2CtrlNum), QStringLiteral("Ng-6780"));
    }

    void cancellingTheNewEmployeeAsksFirst() {
        TFrmNewEmployee s(*m_dm, *m_settings);
        s.show();
        QTest::keyClick(&s, Qt::Key_Escape);
        QVERIFY(s.isVisible());
        QVERIFY(m_ui->texts().isEmpty());
        m_ui->answers = {MsgResult::Cancel};
        s.BtnCancelClick();
        QVERIFY(s.isVisible());
        QCOMPARE(m_ui->shown.back().style.icon, MsgIcon::Warning);
        QCOMPARE(m_ui->shown.back().style.defaultButton, MsgResult::Cancel);
        m_ui->answers = {MsgResult::Ok};
        s.BtnCancelClick();
        QVERIFY(!s.isVisible());
        QCOMPARE(m_dm->RSEmployee.RecordCount(), 2);
    }

    void keysScrollTheFormAndReachTheNavigator() {
        auto s = screen();
        s->resize(900, 500);
        s->show();
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.get()));
        s->Editor()->LastName->setFocus();
        QScrollBar* bar = s->ScrollArea()->verticalScrollBar();
        QTest::keyClick(s->Editor()->LastName, Qt::Key_PageDown);
        QCOMPARE(bar->value(), std::min(TFrmEmployee::PageStep, bar->maximum()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(QApplication::focusWidget(), s->ToDate(Emp::DICompWages.group, Ytd));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(QApplication::focusWidget(), s->Editor()->FirstName);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
        QCOMPARE(m_dm->RSEmployee.CurrentRecord(), 2);
        QCOMPARE(s->windowTitle(), QStringLiteral("Employee File Maintenance - John Smith"));
    }

    void theW4ButtonSaysItIsNotThereYet() {
        auto s = screen();
        s->Editor()->BtnW4->click();
        QCOMPARE(m_ui->texts(),
                 QStringList{QStringLiteral("The Form W-4 screen is not available yet.")});
    }
};

TALLYRA_GUI_TEST_MAIN(EmployeeScreenTest)
#include "EmployeeScreenTest.moc"
