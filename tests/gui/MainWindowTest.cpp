#include "shell/TAppSettings.h"
#include "shell/ui/TFrmMain.h"
#include "shell/ui/TFrmPreparer.h"
#include "shell/ui/TFrmScaling.h"
#include "shell/ui/TTaskLink.h"
#include "storage/TFrmDataModule.h"
#include "storage/ui/TRSNavigator.h"
#include "support/FaultyDisk.h"
#include "support/GuiClientFixture.h"
#include "support/GuiTestMain.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// The main window with the operator's answers to its dialogs given by the test.
class TScriptedMain : public TFrmMain {
public:
    using TFrmMain::TFrmMain;
    QString OpenAnswer, SaveAnswer, NewAnswer;

protected:
    QString AskOpenFileName() override { return OpenAnswer; }
    QString AskSaveFileName() override { return SaveAnswer; }
    QString AskNewFileName() override { return NewAnswer; }
    int ExecDialog(QDialog&) override { return QDialog::Rejected; }
};

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

bool Enabled(const TFrmMain& w, const char* name) {
    auto* a = w.findChild<QAction*>(QString::fromLatin1(name));
    if (!a)
        qFatal("no action %s", name);
    return a->isEnabled();
}

bool LightsUp(TTaskLink* link) {
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(link, &enter);
    const bool lit = link->Lit();
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(link, &leave);
    return lit;
}

} // namespace

class MainWindowTest : public QObject, private GuiClientFixture {
    Q_OBJECT

private:
    std::unique_ptr<TScriptedMain> window(const QStringList& args = {}) {
        return std::make_unique<TScriptedMain>(*m_settings, *m_dm, m_program->path(), args);
    }

    // A client file in the data folder, shaped by `fill` while it is open.
    QString client(const QString& name, const std::function<void(TFrmDataModule&)>& fill = {}) {
        const QString file = m_settings->DataFolder + name + QStringLiteral(".P25");
        TAppSettings settings;
        settings.InitFolders(m_program->path());
        TFrmDataModule dm(settings);
        dm.Company.clear();
        dm.Employee.clear();
        if (!dm.OpenClientFile(file))
            qFatal("cannot create %s", qPrintable(file));
        dm.Company.set(Co::Name, QStringLiteral("ACME & Co"));
        if (fill)
            fill(dm);
        dm.RSCompany.PostRec();
        dm.RSEmployee.PostRec();
        dm.CloseClientFile();
        return file;
    }

private Q_SLOTS:
    void init() { StartClientFixture(); }
    void cleanup() { EndClientFixture(); }

    void withoutAFileOnlyTheFileFreeCommandsWork() {
        auto w = window();
        QCOMPARE(w->windowTitle(), QStringLiteral("Tallyra Payroll Version 2025.02"));
        QCOMPARE(w->CurFilePanel()->text(), QStringLiteral("No Client File Open"));
        QVERIFY(!w->MessagePanel()->isHidden());
        QVERIFY(w->TaskPanel()->isHidden());
        for (const char* on : {"MnuOpen", "MnuNew", "MnuFederal", "MnuPreparer", "MnuTransfer",
                               "MnuExit", "MnuWindowScaling", "BtnOpen", "BtnNew", "BtnHelp"})
            QVERIFY2(Enabled(*w, on), on);
        for (const char* off : {"MnuSaveAs", "MnuClose", "MnuCompany", "MnuProcessing",
                                "MnuTaxForms", "MnuPrint", "MnuEFW2", "BtnSaveAs", "BtnExpress"})
            QVERIFY2(!Enabled(*w, off), off);
        // A first start has no recent files.
        QVERIFY(!w->MnuRecentClients()->menuAction()->isEnabled());
        QCOMPARE(m_settings->StyleName, QStringLiteral("Cyan Dusk"));
        QVERIFY(w->MnuStyles()->actions().constFirst()->isChecked());
        QCOMPARE(w->MnuStyles()->actions().size(), 3);
    }

    void enablingFollowsThePayrollState_data() {
        QTest::addColumn<QString>("payDate");
        QTest::addColumn<bool>("posted");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("gross");
        QTest::addColumn<QStringList>("on");
        QTest::newRow("no active pay period")
            << QString() << true << 15.0 << 0.0
            << QStringList{"MnuExpress", "MnuPayPeriod", "BtnExpress"};
        QTest::newRow("pay period active")
            << QStringLiteral("01/10/2025") << true << 15.0 << 0.0
            << QStringList{"MnuExpress",     "MnuPayPeriod", "MnuAutomatic",
                           "MnuManualEntry", "BtnExpress",   "BtnAutomatic"};
        QTest::newRow("payroll processed")
            << QStringLiteral("01/10/2025") << false << 15.0 << 600.0
            << QStringList{"MnuAutomatic", "MnuManualEntry", "MnuCancel",    "MnuReports",
                           "MnuChecks",    "MnuPosting",     "BtnAutomatic", "BtnPost"};
        QTest::newRow("posted but nobody has a rate")
            << QString() << true << 0.0 << 0.0 << QStringList{};
    }
    void enablingFollowsThePayrollState() {
        QFETCH(QString, payDate);
        QFETCH(bool, posted);
        QFETCH(double, rate);
        QFETCH(double, gross);
        QFETCH(QStringList, on);
        const QString file = client(QStringLiteral("State"), [&](TFrmDataModule& dm) {
            dm.Company.set(Co::PayDate, payDate);
            dm.Company.set(Co::PayrollPosted, posted);
            dm.Employee.set(Emp::RegularRate, rate);
            dm.Employee.set(Emp::GrossWages.cur(), gross);
        });
        // Opened from the command line, a path with a blank arriving in pieces.
        auto w = window(file.split(QLatin1Char(' ')));
        QVERIFY(m_settings->ClientFileOpen);
        QCOMPARE(w->windowTitle(), QStringLiteral("Tallyra Payroll Version 2025.02 - ACME & Co"));
        QCOMPARE(w->CurFilePanel()->text(), QStringLiteral("Current File: ") + Native(file));
        QVERIFY(!w->TaskPanel()->isHidden());
        for (const char* name : {"MnuExpress", "MnuPayPeriod", "MnuAutomatic", "MnuManualEntry",
                                 "MnuCancel", "MnuReports", "MnuChecks", "MnuPosting", "BtnExpress",
                                 "BtnAutomatic", "BtnPost", "MnuCloseMonth", "MnuCloseQuarter"})
            QVERIFY2(Enabled(*w, name) == on.contains(QString::fromLatin1(name)), name);
        // Gated links follow their command, ungated ones always work.
        QCOMPARE(LightsUp(w->Link(111)), on.contains(QStringLiteral("MnuExpress")));
        QCOMPARE(LightsUp(w->Link(118)), on.contains(QStringLiteral("MnuPosting")));
        QCOMPARE(LightsUp(w->Link(116)), on.contains(QStringLiteral("MnuReports")));
        QVERIFY(LightsUp(w->Link(104)));
        QVERIFY(Enabled(*w, "MnuSaveAs") && Enabled(*w, "MnuTaxForms"));
    }

    void commandsWithoutTheirScreenSaySo() {
        auto w = window({client(QStringLiteral("Acme"))});
        w->Action(TCommand::Company)->trigger();
        QCOMPARE(m_ui->texts(), QStringList{QStringLiteral("This command is not available yet.")});
    }

    void newWithAnExistingNameOpensNothing() {
        client(QStringLiteral("Acme"));
        auto w = window();
        w->NewAnswer = QStringLiteral("Acme");
        w->Action(TCommand::New)->trigger();
        QCOMPARE(m_ui->texts(), QStringList{QStringLiteral("File already exists!")});
        QCOMPARE(m_ui->shown.front().style.icon, MsgIcon::Error);
        QVERIFY(!m_settings->ClientFileOpen);
        QVERIFY(!QFile::exists(m_settings->TemplateFileName));
    }

    void newCreatesTheClientFilesAndNamesTheCompany() {
        auto w = window();
        w->NewAnswer = QStringLiteral("Baker & Sons, Inc");
        w->MnuNewClick();
        const QString file = m_settings->DataFolder + QStringLiteral("Baker & Sons, Inc.P25");
        QVERIFY(m_settings->ClientFileOpen);
        QCOMPARE(m_settings->ClientFileName, file);
        QVERIFY(QFile::exists(m_settings->DataFolder + QStringLiteral("Baker & Sons, Inc.C25")));
        QCOMPARE(w->windowTitle(),
                 QStringLiteral("Tallyra Payroll Version 2025.02 - Baker & Sons, Inc"));
        QVERIFY(Enabled(*w, "MnuSaveAs"));
        QVERIFY(m_ui->texts().isEmpty());
        w->MnuCloseClick();
        QVERIFY(m_dm->OpenClientFile(file));
        QCOMPARE(m_dm->Company.get(Co::Name), QStringLiteral("Baker & Sons, Inc"));
    }

    void saveAsDropsTheTypedExtension_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain folder") << QStringLiteral("Copies");
        QTest::newRow("dotted folder") << QStringLiteral("Copies.v2");
    }
    void saveAsDropsTheTypedExtension() {
        QFETCH(QString, folder);
        const QString file = client(QStringLiteral("Acme"));
        const QString target = m_program->filePath(folder) + QLatin1Char('/');
        QVERIFY(QDir().mkpath(target));
        auto w = window({file});
        w->SaveAnswer = target + QStringLiteral("Acme.2024");
        w->MnuSaveAsClick();
        QCOMPARE(m_ui->texts(), QStringList{QStringLiteral("File save completed successfully")});
        QCOMPARE(m_settings->ClientFileName, target + QStringLiteral("Acme.P25"));
        QVERIFY(m_settings->ClientFileOpen);
        QCOMPARE(QDir(target).entryList(QDir::Files),
                 QStringList({QStringLiteral("Acme.C25"), QStringLiteral("Acme.P25")}));
        QCOMPARE(m_dm->Company.get(Co::Name), QStringLiteral("ACME & Co"));
        QCOMPARE(w->CurFilePanel()->text(),
                 QStringLiteral("Current File: ") + Native(target + QStringLiteral("Acme.P25")));
    }

    void saveAsOverAnExistingFileCanBeCancelled() {
        const QString file = client(QStringLiteral("Acme"));
        const QString other = client(QStringLiteral("Other"), [](TFrmDataModule& dm) {
            dm.Company.set(Co::Name, QStringLiteral("Other Inc"));
        });
        const QByteArray before = [&] {
            QFile f(other);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        auto w = window({file});
        w->SaveAnswer = m_settings->DataFolder + QStringLiteral("Other");
        m_ui->answers.push_back(MsgResult::Cancel);
        w->MnuSaveAsClick();
        QCOMPARE(m_ui->texts(), QStringList{QStringLiteral(
                                    "This file already exists. Do you want to replace it?")});
        QCOMPARE(m_settings->ClientFileName, file);
        QVERIFY(m_settings->ClientFileOpen);
        QFile f(other);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    // Save As never replaces a client file another program has open, and a
    // second copy that fails takes the first back: the target is never one
    // new file beside an old or missing other one.
    void saveAsKeepsTheTargetWhole_data() {
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("said");
        QTest::newRow("target open in another program")
            << true << QStringLiteral("is in use by another program");
        QTest::newRow("second copy fails") << false << QStringLiteral("copy file process");
    }
    void saveAsKeepsTheTargetWhole() {
        QFETCH(bool, held);
        QFETCH(QString, said);
        const QString file = client(QStringLiteral("Acme"));
        const QString other = client(QStringLiteral("Other"), [](TFrmDataModule& dm) {
            dm.Company.set(Co::Name, QStringLiteral("Other Inc"));
        });
        const QString otherCompany = m_settings->DataFolder + QStringLiteral("Other.C25");
        TAppSettings otherSettings;
        otherSettings.InitFolders(m_program->path());
        TFrmDataModule holder(otherSettings);
        if (held) {
            QVERIFY(holder.OpenClientFile(other));
        } else {
            // The employee file's copy cannot be written: a folder has its name.
            QVERIFY(QFile::remove(other));
            QVERIFY(QDir().mkpath(other));
        }
        const QByteArray company = [&] {
            QFile f(otherCompany);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        auto w = window({file});
        w->SaveAnswer = m_settings->DataFolder + QStringLiteral("Other");
        m_ui->answers.push_back(MsgResult::Ok);
        w->MnuSaveAsClick();
        QCOMPARE(m_ui->texts().size(), 2);
        QVERIFY2(m_ui->texts()[1].contains(said), qPrintable(m_ui->texts()[1]));
        QCOMPARE(m_settings->ClientFileName, file);
        QVERIFY(m_settings->ClientFileOpen);
        QFile f(otherCompany);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), company);
        if (held) {
            holder.Employee.set(Emp::LastName, QStringLiteral("Kept"));
            holder.CloseClientFile();
            QFile p25(other);
            QVERIFY(p25.open(QIODevice::ReadOnly));
            QVERIFY(p25.readAll().contains("Kept"));
        }
    }

    // However closing the client file ends, the window closes and keeps its
    // settings, and the failure is shown rather than thrown into Qt.
    void closingKeepsTheSettingsWhenTheFileCannotBeSaved() {
        const QString file = client(QStringLiteral("Acme"));
        auto w = window({file});
        m_dm->Employee.set(Emp::LastName, QStringLiteral("Unsaved"));
        m_settings->ScalingPct = 90;
        {
            FaultyDisk disk(QStringLiteral(".P25"));
            w->close();
        }
        QVERIFY(!m_settings->ClientFileOpen);
        QVERIFY(!m_dm->RSCompany.Active());
        QCOMPARE(m_ui->texts().size(), 1);
        QVERIFY(m_ui->texts()[0].startsWith(
            QStringLiteral("The client file has been closed, but not everything could be saved:")));
        auto reg = m_settings->OpenRegistry();
        QCOMPARE(reg->value(QStringLiteral("Scaling/ScalingPct")).toInt(), 90);
        QCOMPARE(reg->value(QStringLiteral("RecentFiles/0")).toString(), file);
    }

    void openRefusesOtherExtensionsAndKeepsTheOpenFile() {
        const QString file = client(QStringLiteral("Acme"));
        auto w = window({file});
        w->OpenAnswer = m_settings->DataFolder + QStringLiteral("notes.txt");
        w->MnuOpenClick();
        QCOMPARE(m_ui->texts(), QStringList{QStringLiteral("The selected file is not valid")});
        QCOMPARE(m_settings->ClientFileName, file);
        QVERIFY(m_settings->ClientFileOpen);
        QCOMPARE(QDir::currentPath() + QLatin1Char('/'), m_settings->ProgramFolder);
    }

    void aFileOpenElsewhereIsBrowseOnly() {
        const QString file = client(QStringLiteral("Shared"));
        TAppSettings otherSettings;
        otherSettings.InitFolders(m_program->path());
        TFrmDataModule other(otherSettings);
        QVERIFY(other.OpenClientFile(file));

        auto w = window();
        w->OpenAnswer = file;
        w->MnuOpenClick();
        QVERIFY(m_settings->ClientFileOpen);
        QVERIFY(m_dm->BrowseOnly());
        TRSNavigator nav;
        nav.setRecordSet(&m_dm->RSEmployee);
        QVERIFY(!nav.button(TRSNavigator::nbNew)->isEnabled());
        QVERIFY(!nav.button(TRSNavigator::nbDelete)->isEnabled());
    }

    void recentFilesShowTheirAmpersandsAndReportMissingFiles() {
        const QString file = client(QStringLiteral("R&D Labs"));
        const QString missing = m_settings->DataFolder + QStringLiteral("Gone.P25");
        {
            auto reg = m_settings->OpenRegistry();
            reg->setValue(QStringLiteral("RecentFiles/0"), file);
            reg->setValue(QStringLiteral("RecentFiles/1"), missing);
        }
        auto w = window();
        QCOMPARE(w->MnuMRU(0)->text(),
                 QStringLiteral("&0 ") + m_settings->DataFolder + QStringLiteral("R&&D Labs.P25"));
        QCOMPARE(w->MnuMRU(1)->text(), QStringLiteral("&1 ") + missing);
        QVERIFY(w->MnuMRU(1)->isVisible());
        QVERIFY(!w->MnuMRU(2)->isVisible());
        QVERIFY(w->MnuRecentClients()->menuAction()->isEnabled());

        w->MnuMRU(1)->trigger();
        QCOMPARE(m_ui->texts(), QStringList{QStringLiteral("File not found")});
        QVERIFY(!m_settings->ClientFileOpen);

        w->MnuMRU(0)->trigger();
        QVERIFY(m_settings->ClientFileOpen);
        QCOMPARE(m_settings->ClientFileName, file);

        // Closing puts the file at the top; it never appears twice.
        w->Action(TCommand::CloseFile)->trigger();
        QVERIFY(w->TaskPanel()->isHidden());
        QCOMPARE(w->windowTitle(), QStringLiteral("Tallyra Payroll Version 2025.02"));
        QCOMPARE(m_settings->RecentFiles.count(file), 1);
        QCOMPARE(m_settings->RecentFiles.first(), file);
    }

    void changingTheStyleReopensTheFileWithoutItsPassword() {
        const QString file = client(QStringLiteral("Locked"), [](TFrmDataModule& dm) {
            dm.Company.set(Co::FilePassword, QStringLiteral("secret"));
        });
        m_ui->passwords.push_back(QStringLiteral("secret"));
        auto w = window({file});
        QVERIFY(m_settings->ClientFileOpen);
        QCOMPARE(m_ui->passwordCaptions.size(), 1);

        QAction* graphite = nullptr;
        for (QAction* a : w->MnuStyles()->actions())
            if (a->text() == QStringLiteral("Graphite"))
                graphite = a;
        QVERIFY(graphite);
        graphite->trigger();
        QCOMPARE(m_settings->StyleName, QStringLiteral("Graphite"));
        QVERIFY(m_settings->ClientFileOpen);
        QCOMPARE(m_settings->ClientFileName, file);
        QCOMPARE(m_ui->passwordCaptions.size(), 1);
        QVERIFY(!m_settings->SuppressPassword);
        for (QAction* a : w->MnuStyles()->actions())
            QCOMPARE(a->isChecked(), a == graphite);
        QVERIFY(!w->TaskPanel()->isHidden());

        w->close();
        QCOMPARE(m_settings->OpenRegistry()->value(QStringLiteral("Style/StyleName")).toString(),
                 QStringLiteral("Graphite"));
    }

    void preparerFieldsAreHighlightedAndCheckedInOrder() {
        TPreparer p;
        p.PrepName = QStringLiteral("Dana Whitfield");
        p.FirmName = QStringLiteral("Whitfield Bookkeeping");
        p.Address = QStringLiteral("18 Mill Street");
        p.City = QStringLiteral("Trenton");
        p.State = QStringLiteral("NJ");
        p.ZipCode = QStringLiteral("0861");
        TFrmPreparer dialog(p);
        using F = TPreparerField;
        QVERIFY(!dialog.Highlighted(F::PrepName));
        QVERIFY(!dialog.Highlighted(F::State));
        for (F f : {F::ZipCode, F::Phone, F::PTIN, F::EIN})
            QVERIFY(dialog.Highlighted(f));
        QCOMPARE(dialog.Field(F::ZipCode)->palette().color(QPalette::Base), QColor(255, 147, 147));

        dialog.BtnOkClick();
        QCOMPARE(m_ui->texts(), QStringList{QStringLiteral("Zip code is missing or invalid.")});
        QCOMPARE(dialog.result(), int(QDialog::Rejected));

        dialog.Field(F::ZipCode)->setText(QStringLiteral("08618"));
        dialog.Field(F::Phone)->setText(QStringLiteral("609-555-0142"));
        QVERIFY(!dialog.Highlighted(F::ZipCode));
        dialog.BtnOkClick();
        QCOMPARE(m_ui->texts().last(), QStringLiteral("PTIN is invalid"));
        dialog.Field(F::PTIN)->setText(QStringLiteral("P01234567"));
        dialog.BtnOkClick();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Preparer().PTIN, QStringLiteral("P01234567"));
    }

    void scalingOffersEightyFiveToOneHundred() {
        TFrmScaling dialog(92);
        QComboBox* cbx = dialog.CbxScalingPct();
        QCOMPARE(cbx->count(), 16);
        QCOMPARE(cbx->itemText(0), QStringLiteral("100"));
        QCOMPARE(cbx->itemText(15), QStringLiteral("85"));
        QCOMPARE(cbx->currentIndex(), 8);
        cbx->setCurrentIndex(15);
        QCOMPARE(dialog.ScalingPct(), 85);
    }
};

TALLYRA_GUI_TEST_MAIN(MainWindowTest)

#include "MainWindowTest.moc"
