#include "calc/ui/TFrmW4.h"
#include "common/ui/TDeluxeComboBox.h"
#include "common/ui/TDollarEdit.h"
#include "common/ui/TFilterEdit.h"
#include "common/ui/TStateEdit.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "model/ui/TEmployeeEditor.h"
#include "model/ui/TFrmNewEmployee.h"
#include "reports/TFormProject.h"
#include "shell/TAppSettings.h"
#include "shell/ui/TScreens.h"
#include "storage/TFrmDataModule.h"
#include "support/GuiTestMain.h"
#include "support/ReportCapture.h"
#include "support/ScriptedInterface.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace {

TW4Entries Complete() {
    TW4Entries w;
    w.FirstName = QStringLiteral("Ana");
    w.LastName = QStringLiteral("Ruiz");
    w.SocSecNum = QStringLiteral("078-05-1121");
    w.Address = QStringLiteral("1 Main St");
    w.City = QStringLiteral("Camden");
    w.State = QStringLiteral("NJ");
    w.ZipCode = QStringLiteral("08101");
    w.Single = true;
    w.FW4Process = true;
    return w;
}

QCheckBox* Box(TFrmW4& screen, const QString& textStart) {
    for (QCheckBox* box : screen.findChildren<QCheckBox*>())
        if (box->text().startsWith(textStart))
            return box;
    return nullptr;
}

} // namespace

class W4ScreenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filingStatusBoxesActAsOneChoice() {
        TFrmW4 screen(Complete());
        QTest::mouseClick(Box(screen, QStringLiteral("Married")), Qt::LeftButton);
        const TW4Entries w = screen.Entries();
        QVERIFY(w.Married);
        QVERIFY(!w.Single);
        QVERIFY(!w.HOH);
    }

    void processRefusesChildrenThatAreNoMultipleOf2000() {
        ScriptedInterface ui;
        TW4Entries w = Complete();
        w.FW4Box3a = 3000;
        TFrmW4 screen(w);
        QVERIFY(screen.Highlighted(TW4Field::FW4Box3a));
        screen.BtnProcessClick();
        QVERIFY(!screen.Processed());
        QCOMPARE(ui.texts(), QStringList{QStringLiteral(
                                 "Qualifying children under age 17 must be a multiple of 2000")});
    }

    void cancelAnsweredNoKeepsTheScreenOpen() {
        ScriptedInterface ui;
        TFrmW4 screen(Complete());
        screen.show();
        ui.answers.push_back(MsgResult::No);
        screen.BtnCancelClick();
        QVERIFY(screen.isVisible());
        ui.answers.push_back(MsgResult::Yes);
        screen.BtnCancelClick();
        QVERIFY(!screen.isVisible());
        QVERIFY(!screen.Processed());
    }

    // Left clear for a 2020-or-later form, the withholding would skip the
    // form's standard reduction: the instruction must not lead there.
    void theInstructionSaysToCheckTheBoxForEveryFormSince2020() {
        TFrmW4 screen(Complete());
        const auto* label = screen.findChild<QLabel*>(QStringLiteral("LblFW4Process"));
        QVERIFY(label);
        const QString text = label->text();
        QVERIFY2(text.startsWith(QStringLiteral("Check for every Form W-4 of 2020 or later")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("only Step 1")));
        QVERIFY(text.contains(QStringLiteral("clear only for a Form W-4 from before 2020")));
    }

    // Opened from the new-employee screen, the W-4 screen starts from what
    // was typed there and hands all of it back; Ok then stores the employee
    // with the W-4.
    void theNewEmployeeScreenHandsItsEntriesOverAndGetsThemAllBack() {
        QTemporaryDir program;
        TAppSettings settings;
        settings.InitFolders(program.path());
        TFrmDataModule dm(settings);
        QVERIFY(dm.OpenClientFile(settings.DataFolder + QStringLiteral("W4Flow.P25")));
        InstallScreens();
        ScriptedInterface ui;

        TFrmNewEmployee s(dm, settings);
        TEmployeeEditor* ed = s.Editor();
        ed->EmployeeNum->setText(QStringLiteral("7"));
        ed->FirstName->setText(QStringLiteral("Ana"));
        ed->LastName->setText(QStringLiteral("Ruiz"));
        ed->SocSecNum->setText(QStringLiteral("078-05-1121"));
        ed->Address->setText(QStringLiteral("1 Main St"));
        ed->City->setText(QStringLiteral("Camden"));
        ed->State->setStateCode(QStringLiteral("NJ"));
        ed->ZipCode->setText(QStringLiteral("08101"));
        ed->WorkState->setStateCode(QStringLiteral("NJ"));
        ed->PhoneNumber->setText(QStringLiteral("856-555-0101"));
        ed->Gender->setCurrentIndex(ed->Gender->findText(QStringLiteral("F")));
        ed->Department->setEditText(QStringLiteral("Bakery"));
        ed->Position->setEditText(QStringLiteral("Baker"));
        ed->Frequency->setCurrentIndex(ed->Frequency->findData(2));
        ed->Single->setChecked(true);
        ed->RegularRate->setValue(20.0);
        ed->OverTimeRate->setValue(30.0);
        ed->StdRegTime->setValue(40.0);

        TW4Entries shownOnOpening;
        bool opened = false;
        QTimer::singleShot(0, this, [&] {
            auto* w4 = qobject_cast<TFrmW4*>(QApplication::activeModalWidget());
            if (!w4)
                return;
            opened = true;
            shownOnOpening = w4->Entries();
            w4->findChild<TFilterEdit*>(QStringLiteral("LastName"))
                ->setText(QStringLiteral("Ruiz Vega"));
            w4->findChild<QCheckBox*>(QStringLiteral("Married"))->click();
            w4->findChild<QCheckBox*>(QStringLiteral("FW4Process"))->setChecked(true);
            w4->findChild<QCheckBox*>(QStringLiteral("FW4Box2c"))->setChecked(true);
            w4->findChild<TDollarEdit*>(QStringLiteral("FW4Box3a"))->setValue(4000);
            w4->findChild<TDollarEdit*>(QStringLiteral("FW4Box3b"))->setValue(1000);
            w4->findChild<TDollarEdit*>(QStringLiteral("FW4Box4a"))->setValue(1200);
            w4->findChild<TDollarEdit*>(QStringLiteral("FW4Box4b"))->setValue(300);
            w4->findChild<TDollarEdit*>(QStringLiteral("FedAddTax"))->setValue(25.50);
            w4->BtnProcessClick();
            if (w4->isVisible()) // refused: end the screen, the checks below fail
                w4->done(QDialog::Rejected);
        });
        s.BtnW4Click();
        QVERIFY(opened);
        QCOMPARE(shownOnOpening.FirstName, QStringLiteral("Ana"));
        QCOMPARE(shownOnOpening.LastName, QStringLiteral("Ruiz"));
        QCOMPARE(shownOnOpening.SocSecNum, QStringLiteral("078-05-1121"));
        QCOMPARE(shownOnOpening.Address, QStringLiteral("1 Main St"));
        QCOMPARE(shownOnOpening.City, QStringLiteral("Camden"));
        QCOMPARE(shownOnOpening.State, QStringLiteral("NJ"));
        QCOMPARE(shownOnOpening.ZipCode, QStringLiteral("08101"));
        QVERIFY(shownOnOpening.Single);

        // Back on the new-employee screen.
        QCOMPARE(ed->LastName->text(), QStringLiteral("Ruiz Vega"));
        QCOMPARE(ed->FirstName->text(), QStringLiteral("Ana"));
        QVERIFY(ed->Married->isChecked());
        QVERIFY(!ed->Single->isChecked());
        QCOMPARE(ed->FedAddTax->Value(), 25.50);
        QCOMPARE(ed->FedWithAllow->value(), 4);
        QCOMPARE(ed->RegularRate->Value(), 20.0);

        s.BtnOkClick();
        QCOMPARE(ui.texts(), QStringList());
        QCOMPARE(s.result(), int(QDialog::Accepted));
        const TEmployeeRec& e = dm.Employee;
        QCOMPARE(e.get(Emp::EmployeeNum), 7);
        QCOMPARE(e.get(Emp::LastName), QStringLiteral("Ruiz Vega"));
        QVERIFY(e.get(Emp::Married));
        QVERIFY(!e.get(Emp::Single));
        QVERIFY(e.get(Emp::FW4Process));
        QVERIFY(e.get(Emp::FW4Box2c));
        QCOMPARE(e.get(Emp::FW4Box3), 5000.0);
        QCOMPARE(e.get(Emp::FW4Box4a), 1200.0);
        QCOMPARE(e.get(Emp::FW4Box4b), 300.0);
        QCOMPARE(e.get(Emp::FedAddTax), 25.50);
        QCOMPARE(e.get(Emp::FedWithAllow), 4);
        dm.CloseClientFile();
    }

    void processStoresTheDependentCount() {
        TW4Entries w = Complete();
        w.FW4Box3a = 4000;
        w.FW4Box3b = 1000;
        TFrmW4 screen(w);
        screen.BtnProcessClick();
        QVERIFY(screen.Processed());
        TEmployeeRec e;
        W4ToEmployee(screen.Entries(), e);
        QCOMPARE(e.get(Emp::FW4Box3), 5000.0);
        QCOMPARE(e.get(Emp::FedWithAllow), 4);
    }

    void printChecksTheFormThenPrintsItWithTheEmployer() {
        ScriptedInterface ui;
        ReportCapture reports;
        SetFormProjectFile(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/TAXFORMS.RAV"));
        TCompanyRec& co = DataModule().Company;
        co.set(Co::Name, QStringLiteral("Harbor Point Marine Supply"));
        co.set(Co::Address, QStringLiteral("1200 Ocean Avenue"));
        co.set(Co::SuiteNum, QStringLiteral("200"));
        TW4Entries w = Complete();
        w.FW4Box3a = 4000;
        w.FW4Box3b = 500;
        TFrmW4 screen(w);
        screen.BtnPrintClick();
        QCOMPARE(reports.setups, QStringList{QStringLiteral("Form W-4 Setup")});
        QCOMPARE(reports.previewed.size(), size_t(1));
        QCOMPARE(reports.previewed[0].System.PreviewTitle, QStringLiteral("Form W-4 Preview"));
        const QString text = reports.previewed[0].Pages.PageText(0);
        for (const char* value : {"ANA", "RUIZ", "CAMDEN NJ 08101", "4,000", "500", "4,500",
                                  "1200 OCEAN AVENUE STE 200"})
            QVERIFY2(text.contains(QLatin1String(value)), value);
        QVERIFY(ui.texts().isEmpty());

        // A form Process would refuse is not printed either.
        w.ZipCode = QStringLiteral("8101");
        TFrmW4 bad(w);
        bad.BtnPrintClick();
        QCOMPARE(reports.previewed.size(), size_t(1));
        QCOMPARE(ui.texts(), QStringList{QStringLiteral("Employee's Zip Code is invalid")});
        co = TCompanyRec();
        SetFormProjectFile(QString());
    }
};

TALLYRA_GUI_TEST_MAIN(W4ScreenTest)
#include "W4ScreenTest.moc"
