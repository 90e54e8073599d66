#include "common/Exceptions.h"
#include "common/StateTable.h"
#include "efile/EFW2NewJersey.h"
#include "efile/EFW2Process.h"
#include "efile/ui/TFrmEFW2.h"
#include "efile/ui/TFrmNJEFW2.h"
#include "model/TCompanyRec.h"
#include "model/TEmployeeRec.h"
#include "model/ui/ScreenLook.h"
#include "shell/TAppSettings.h"
#include "storage/TFrmDataModule.h"
#include "storage/W2ReviewState.h"
#include "support/GuiTestMain.h"
#include "support/ScriptedInterface.h"
#include "support/ValidSubmitter.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

namespace {

// 1-based positions first..last of the line that starts with `id`, the
// `n`-th such line (0 the first).
QByteArray Field(const QByteArray& file, const char* id, int first, int last, int n = 0) {
    for (const QByteArray& line : file.split('\n'))
        if (line.startsWith(id) && n-- == 0)
            return line.mid(first - 1, last - first + 1);
    return {};
}

QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList RecordIds(const QByteArray& file) {
    QStringList ids;
    for (const QByteArray& line : file.split('\n'))
        if (!line.isEmpty())
            ids << QString::fromLatin1(line.left(2));
    return ids;
}

} // namespace

// The EFW2 windows on a posted client file whose W-2s and W-3 were
// reviewed: two employees working in New Jersey and one in Pennsylvania,
// and a valid submitter file.
class EFW2WindowsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<TFrmDataModule> m_dm;
    std::unique_ptr<ScriptedInterface> m_ui;

    static void paid(TEmployeeRec& e, int number, const char* first, const char* ssn,
                     const char* state, double gross) {
        e.set(Emp::EmployeeNum, number);
        e.set(Emp::FirstName, QString::fromLatin1(first));
        e.set(Emp::LastName, QStringLiteral("Hale"));
        e.set(Emp::SocSecNum, QString::fromLatin1(ssn));
        e.set(Emp::Address, QStringLiteral("1 Shore Rd"));
        e.set(Emp::City, QStringLiteral("Cape May"));
        e.set(Emp::State, QStringLiteral("NJ"));
        e.set(Emp::ZipCode, QStringLiteral("08204"));
        e.set(Emp::WorkState, QString::fromLatin1(state));
        e.set(Emp::WorkStateIndex, StateIndex(QString::fromLatin1(state)) + 1);
        for (AccumField a : {Emp::GrossWages, Emp::FedEarnings, Emp::FICAEarnings, Emp::MedEarnings,
                             Emp::StateEarning, Emp::DisbEarnings})
            e.set(a.ytd(), gross);
        e.set(Emp::FederalTax.ytd(), gross * 0.1);
        e.set(Emp::FICATax.ytd(), gross * 0.062);
        e.set(Emp::MedicareTax.ytd(), gross * 0.0145);
        e.set(Emp::StateTax.ytd(), gross * 0.02);
        e.set(Emp::DisbTax.ytd(), gross * 0.006);
    }

    void setName(const QString& name) {
        m_dm->Company.set(Co::Name, name);
        m_dm->RSCompany.PostRec();
    }
    QString efw2(const QString& name) const {
        return Settings().DataFolder + QStringLiteral("EFW2/") + name;
    }

private Q_SLOTS:
    void init() {
        m_program = std::make_unique<QTemporaryDir>();
        Settings().InitFolders(m_program->path());
        QDir(Settings().DataFolder).removeRecursively();
        Settings().InitFolders(m_program->path());
        m_dm = std::make_unique<TFrmDataModule>(Settings());
        m_ui = std::make_unique<ScriptedInterface>();
        m_dm->Company.clear();
        m_dm->Employee.clear();
        QVERIFY(m_dm->OpenClientFile(Settings().DataFolder + QStringLiteral("Hale.P25")));
        TCompanyRec& co = m_dm->Company;
        co.set(Co::Name, QStringLiteral("Hale & Sons"));
        co.set(Co::FederalID, QStringLiteral("22-1234567"));
        co.set(Co::Address, QStringLiteral("5 Beach Ave"));
        co.set(Co::City, QStringLiteral("Cape May"));
        co.set(Co::State, QStringLiteral("NJ"));
        co.set(Co::ZipCode, QStringLiteral("08204"));
        co.set(Co::PayrollPosted, true);
        co.set(Co::SignerName, QStringLiteral("Ann Hale"));
        m_dm->RSCompany.PostRec();
        paid(m_dm->Employee, 1, "Bo", "123-45-6701", "NJ", 10000);
        m_dm->RSEmployee.PostRec();
        m_dm->RSEmployee.NewRec();
        paid(m_dm->Employee, 2, "Cy", "123-45-6702", "NJ", 20000);
        m_dm->RSEmployee.PostRec();
        m_dm->RSEmployee.NewRec();
        paid(m_dm->Employee, 3, "Di", "123-45-6703", "PA", 30000);
        m_dm->RSEmployee.PostRec();
        W2ReviewState() = 2;
        WriteSubmitterFile(Settings().SubmitterFile, ValidSubmitter());
    }
    void cleanup() {
        m_dm->CloseClientFile();
        m_dm.reset();
        m_ui.reset();
    }

    void newJerseyWindowOpensOnlyOnceTheW2sWereReviewed() {
        W2ReviewState() = 1;
        {
            TFrmNJEFW2 window(*m_dm, ValidSubmitter());
            QVERIFY(!window.BtnProcess->isEnabled());
            QVERIFY(!window.ChkSubmitter->isEnabled());
            QVERIFY(!window.BtnReset->isEnabled());
            QVERIFY(!window.Indicator->isEnabled()); // maintenance mode only
            QCOMPARE(window.CurClientPanel->text(),
                     QStringLiteral(" Current Client:  Hale & Sons"));
            QCOMPARE(window.objectName(), QStringLiteral("TFrmNJEFW2"));
            QCOMPARE(window.ChkSubmitter->objectName(), QStringLiteral("ChkNJSubmitter"));
        }
        W2ReviewState() = 2;
        TFrmNJEFW2 window(*m_dm, ValidSubmitter());
        QVERIFY(window.BtnProcess->isEnabled());
        QVERIFY(window.ChkFinal->isEnabled());
        QCOMPARE(window.TotalRecords->text(), QStringLiteral("0"));
        // The settings file is created when missing; the federal batch's is not touched.
        QCOMPARE(QFileInfo(Settings().ProgramFolder + QStringLiteral("Tallyra.NJS")).size(),
                 qint64(NJSettingsSize));
    }

    // One client with both boxes clear: its file is complete by itself, the
    // total and the list are kept by closing, and the client cannot be run
    // again until Reset.
    void newJerseyProcessWritesTheClientFileAndClosingKeepsTheTotal() {
        TFrmNJEFW2 window(*m_dm, ValidSubmitter());
        QTest::mouseClick(window.BtnProcess, Qt::LeftButton);
        QCOMPARE(m_ui->texts().value(0),
                 QStringLiteral("Process Completed.  Total employee records processed for Hale "
                                "& Sons = 3"));
        QCOMPARE(m_ui->texts().size(), 1); // the file passes the self-check
        const QByteArray file = Read(efw2(QStringLiteral("W2Hale.txt")));
        QCOMPARE(RecordIds(file).join(QLatin1Char(' ')),
                 QStringLiteral("RA RE RW RS RW RS RW RT RF"));
        QCOMPARE(Field(file, "RS", 10, 18, 1), QByteArray("123456702"));
        QCOMPARE(Field(file, "RS", 276, 286, 1), QByteArray("00002000000"));
        QCOMPARE(Field(file, "RF", 8, 16), QByteArray("000000003"));
        QVERIFY(!(QFileInfo(efw2(QStringLiteral("W2Hale.txt"))).permissions() &
                  QFileDevice::WriteOwner));
        QCOMPARE(window.TotalRecords->text(), QStringLiteral("3"));
        QCOMPARE(window.MemoClientsProcessed->toPlainText(), QStringLiteral("Hale & Sons"));
        QVERIFY(!window.BtnProcess->isEnabled());
        QVERIFY(!window.ChkFinal->isEnabled());
        QVERIFY(window.BtnReset->isEnabled());
        window.BtnCloseClick();
        QVERIFY(window.result() == QDialog::Rejected);

        const TNJSettings saved =
            ReadNJSettingsFile(Settings().ProgramFolder + QStringLiteral("Tallyra.NJS"));
        QCOMPARE(saved.TotalRecords, 3);
        QVERIFY(!QFile::exists(efw2(QStringLiteral("W2Report.txt")))); // no batch
        QCOMPARE(Read(Settings().ProgramFolder + QStringLiteral("Tallyra.CPS")),
                 QByteArray("Hale & Sons\r\n"));
        TFrmNJEFW2 again(*m_dm, ValidSubmitter());
        QVERIFY(!again.BtnProcess->isEnabled()); // processed once per batch
        QCOMPARE(again.TotalRecords->text(), QStringLiteral("3"));
    }

    void newJerseyPlanBoxWithoutItsNumberIsRefusedAndCountsNothing() {
        TFrmNJEFW2 window(*m_dm, ValidSubmitter());
        window.show();
        QVERIFY(!window.DisbPlanNum->isEnabled());
        window.DisbPlanType->setChecked(true);
        QVERIFY(window.DisbPlanNum->isEnabled());
        QVERIFY(Highlighted(window.DisbPlanNum));
        QTest::mouseClick(window.BtnProcess, Qt::LeftButton);
        QCOMPARE(m_ui->texts(),
                 QStringList{QStringLiteral("The Disability Plan ID number is required.")});
        QCOMPARE(window.focusWidget(), window.DisbPlanNum);
        QVERIFY(!QFile::exists(efw2(QStringLiteral("W2Hale.txt"))));
        QCOMPARE(window.TotalRecords->text(), QStringLiteral("0"));
        QVERIFY(window.BtnProcess->isEnabled());

        window.DisbPlanNum->setText(QStringLiteral("DP-1234"));
        QTest::mouseClick(window.BtnProcess, Qt::LeftButton);
        const QByteArray file = Read(efw2(QStringLiteral("W2Hale.txt")));
        QCOMPARE(Field(file, "RS", 338, 352), QByteArray("PDP-1234       "));
    }

    // First client with "Final" checked, the last confirmed by unchecking
    // it: the master file is both clients' records, the last RF counts all.
    void newJerseyBatchOfTwoClients() {
        {
            TFrmNJEFW2 first(*m_dm, ValidSubmitter());
            QTest::mouseClick(first.ChkFinal, Qt::LeftButton);
            QTest::mouseClick(first.BtnProcess, Qt::LeftButton);
            QVERIFY(first.ChkSubmitter->isChecked()); // later clients leave out the RA
            first.BtnCloseClick();
        }
        const QByteArray firstFile = Read(efw2(QStringLiteral("W2Hale.txt")));
        QVERIFY(!firstFile.contains("\r\nRF"));
        setName(QStringLiteral("Shore Bakery"));
        m_ui->answers = {MsgResult::Yes};
        TFrmNJEFW2 last(*m_dm, ValidSubmitter());
        QVERIFY(last.BtnProcess->isEnabled());
        QVERIFY(!last.ChkSubmitter->isEnabled()); // both checked, a client processed
        QTest::mouseClick(last.ChkFinal, Qt::LeftButton);
        QCOMPARE(m_ui->texts().value(1),
                 QStringLiteral("Will this be the last NJ State Client to be Processed?"));
        QCOMPARE(last.NJBatch().Settings.LastClient, true);
        // The confirmed last client must be processed before the window closes.
        last.BtnCloseClick();
        QCOMPARE(m_ui->texts().last(),
                 QStringLiteral("The Final Client must be Processed before closing the Form."));
        QTest::mouseClick(last.BtnProcess, Qt::LeftButton);
        const QByteArray lastFile = Read(efw2(QStringLiteral("W2Hale.txt")));
        QVERIFY(lastFile.startsWith("RE"));
        QCOMPARE(Field(lastFile, "RF", 8, 16), QByteArray("000000006"));
        last.BtnCloseClick();
        QCOMPARE(Read(efw2(QStringLiteral("W2Report.txt"))), firstFile + lastFile);
        QVERIFY(!(QFileInfo(efw2(QStringLiteral("W2Report.txt"))).permissions() &
                  QFileDevice::WriteOwner));

        // Reset clears the batch after the operator's Yes.
        m_ui->answers = {MsgResult::No, MsgResult::Yes};
        TFrmNJEFW2 reset(*m_dm, ValidSubmitter());
        QVERIFY(!reset.BtnProcess->isEnabled()); // the last client was processed
        reset.BtnResetClick();
        QCOMPARE(reset.TotalRecords->text(), QStringLiteral("6"));
        reset.BtnResetClick();
        QVERIFY(m_ui->texts().last().startsWith(
            QStringLiteral("This will clear the Master NJ State EFW2 Text File")));
        QCOMPARE(reset.TotalRecords->text(), QStringLiteral("0"));
        QVERIFY(!QFile::exists(efw2(QStringLiteral("W2Report.txt"))));
        QVERIFY(reset.BtnProcess->isEnabled());
        QVERIFY(!reset.BtnReset->isEnabled());
    }

    void newJerseyWindowRefusesAMissingOrIncompleteSubmitter() {
        QFile::remove(Settings().SubmitterFile);
        QVERIFY_THROWS_EXCEPTION(EInOutError, RunNJEFW2(*m_dm, nullptr));
        TSubmitter s = ValidSubmitter();
        s.UserID = QStringLiteral("ABC");
        WriteSubmitterFile(Settings().SubmitterFile, s);
        try {
            RunNJEFW2(*m_dm, nullptr);
            QFAIL("an incomplete submitter opens the window");
        } catch (const EFieldException& e) {
            QCOMPARE(e.message(), QStringLiteral("SSA EFW2 Submitter data is incomplete."));
        }
    }

    void federalWindowShowsTheSubmitterAndMarksWhatIsMissing() {
        TSubmitter s = ValidSubmitter();
        s.SubmitCity.clear();
        s.ContactPhone = QStringLiteral("412-555");
        WriteSubmitterFile(Settings().SubmitterFile, s);
        TFrmEFW2 window(*m_dm);
        QCOMPARE(window.windowTitle(),
                 QStringLiteral("Social Security Administration EFW2 — Submitter Information and "
                                "File Creation Version 2025.00"));
        QCOMPARE(qobject_cast<QLineEdit*>(window.Field(QStringLiteral("UserID")))->text(),
                 QStringLiteral("ABCD1234"));
        QVERIFY(QFileInfo(Settings().DataFolder + QStringLiteral("EFW2")).isDir());
        for (const char* name : {"SubmitCity", "ContactPhone"})
            QVERIFY2(Highlighted(window.Field(QLatin1String(name))), name);
        for (const char* name : {"EIN", "UserID", "SubmitName", "ContactEmail", "PreparerCode"})
            QVERIFY2(!Highlighted(window.Field(QLatin1String(name))), name);
        QVERIFY(!window.Field(QStringLiteral("ResubID"))->isEnabled());
        window.ResubInd->setChecked(true);
        QVERIFY(window.Field(QStringLiteral("ResubID"))->isEnabled());
        QVERIFY(Highlighted(window.Field(QStringLiteral("ResubID"))));

        // Process stops at the first field check, with the focus on the field.
        window.show();
        QTest::mouseClick(window.BtnProcess, Qt::LeftButton);
        QCOMPARE(m_ui->texts(), QStringList{QStringLiteral("Wage File Identifier is required.")});
        QCOMPARE(window.focusWidget(), window.Field(QStringLiteral("ResubID")));
        QVERIFY(!QFile::exists(efw2(QStringLiteral("Hale.txt"))));
    }

    // Closing keeps the screen's submitter data with the batch state.
    void federalProcessWritesTheClientFileAndClosingKeepsTheSubmitter() {
        TFrmEFW2 window(*m_dm);
        auto* contact = qobject_cast<QLineEdit*>(window.Field(QStringLiteral("ContactName")));
        contact->setText(QStringLiteral("CY HALE"));
        QTest::mouseClick(window.BtnProcess, Qt::LeftButton);
        QCOMPARE(m_ui->texts().value(0),
                 QStringLiteral("Process Completed.  Total employee records processed for Hale "
                                "& Sons = 3"));
        const QByteArray file = Read(efw2(QStringLiteral("Hale.txt")));
        QCOMPARE(RecordIds(file).join(QLatin1Char(' ')), QStringLiteral("RA RE RW RW RW RT RF"));
        QCOMPARE(Field(file, "RA", 396, 422).trimmed(), QByteArray("CY HALE"));
        window.BtnCloseClick();
        const TSubmitter saved = ReadSubmitterFile(Settings().SubmitterFile);
        QCOMPARE(saved.ContactName, QStringLiteral("CY HALE"));
        QCOMPARE(saved.TotalRecords, 3);
        QCOMPARE(Read(Settings().ProgramFolder + QStringLiteral("Tallyra.CPF")),
                 QByteArray("Hale & Sons\r\n"));
    }

    // In a batch the submitter record, once written, stays: unchecking
    // "Submitter" is refused.
    void federalBatchKeepsTheSubmitterRecordOfTheFirstClient() {
        {
            TFrmEFW2 first(*m_dm);
            QTest::mouseClick(first.ChkFinal, Qt::LeftButton);
            QTest::mouseClick(first.BtnProcess, Qt::LeftButton);
            first.BtnCloseClick();
        }
        setName(QStringLiteral("Shore Bakery"));
        TFrmEFW2 second(*m_dm);
        QVERIFY(second.ChkSubmitter->isChecked());
        second.ChkSubmitter->setEnabled(true);
        QTest::mouseClick(second.ChkSubmitter, Qt::LeftButton);
        QCOMPARE(m_ui->texts().last(),
                 QStringLiteral("You have already created a Submitter record."));
        QVERIFY(second.ChkSubmitter->isChecked());
        QVERIFY(second.FederalBatch().Submitter.ExcludeSubmitter);
    }
};

TALLYRA_GUI_TEST_MAIN(EFW2WindowsTest)
#include "EFW2WindowsTest.moc"
