#include "calc/ui/TFrmW4.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "reports/TFormProject.h"
#include "storage/TFrmDataModule.h"
#include "support/ReportCapture.h"
#include "support/ScriptedInterface.h"

#include <QCoreApplication>

#include <QCheckBox>
#include <QTest>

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

QTEST_MAIN(W4ScreenTest)
#include "W4ScreenTest.moc"
