#include "shell/TAppSettings.h"
#include "shell/TransferMapping.h"
#include "shell/ui/TFrmTransfer.h"
#include "support/GuiTestMain.h"
#include "support/ScriptedInterface.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>

#include <cstring>
#include <memory>

namespace {

class TScriptedTransfer : public TFrmTransfer {
public:
    using TFrmTransfer::TFrmTransfer;
    QString Folder;

protected:
    QString AskFolder(const QString&) override { return Folder; }
};

QByteArray Text(QByteArray record, int at, const QByteArray& text) {
    record[at] = char(text.size());
    std::memcpy(record.data() + at + 1, text.constData(), text.size());
    return record;
}

// Last year's client with one working employee; `password` fills last
// year's password field.
void WriteLastYear(const QString& folder, const QString& name, const QByteArray& password = {}) {
    QByteArray company = Text(QByteArray(LastYear::CompanySize, '\0'), 0, name.toLatin1());
    if (!password.isEmpty())
        company = Text(company, 4241, password);
    QByteArray employee = Text(QByteArray(LastYear::EmployeeSize, '\0'), 4, "Ann");
    employee = Text(employee, 367, "  /  /    ");
    for (auto [ext, bytes] : {std::pair{".C24", company}, std::pair{".P24", employee}}) {
        QFile f(folder + name + QLatin1String(ext));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
}

QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TransferScreenTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_program, m_lastYear;
    std::unique_ptr<TAppSettings> m_settings;
    std::unique_ptr<ScriptedInterface> m_ui;

    QString lastYear() const { return m_lastYear->path() + QLatin1Char('/'); }
    std::unique_ptr<TScriptedTransfer> utility() {
        auto u = std::make_unique<TScriptedTransfer>(*m_settings);
        u->PauseMs = 0;
        return u;
    }
    // The utility with last year's folder chosen and listed.
    std::unique_ptr<TScriptedTransfer> listed() {
        auto u = utility();
        u->Path->setText(lastYear());
        u->BtnOkClick();
        return u;
    }

private Q_SLOTS:
    void init() {
        m_program = std::make_unique<QTemporaryDir>();
        m_lastYear = std::make_unique<QTemporaryDir>();
        m_settings = std::make_unique<TAppSettings>();
        m_settings->InitFolders(m_program->path());
        QDir(m_settings->DataFolder).removeRecursively();
        QDir().mkpath(m_settings->BackupFolder);
        m_settings->OpenRegistry()->remove(QString());
        m_ui.reset();
        m_ui = std::make_unique<ScriptedInterface>();
    }

    void okRefusesAMissingOrEmptyFolder() {
        auto u = utility();
        u->Path->clear();
        u->BtnOkClick();
        u->Path->setText(lastYear());
        u->BtnOkClick();
        QCOMPARE(m_ui->texts(), QStringList({QStringLiteral("Path to 2024 data files is missing"),
                                             QStringLiteral("2024 data files not found in "
                                                            "specified location")}));
        QVERIFY(u->Path->isEnabled());
        QVERIFY(u->BtnOk->isEnabled());
        QVERIFY(!u->FileListBox->isEnabled());
        QVERIFY(!u->LblTransferred->isVisibleTo(u.get()));
    }

    void startsInLastYearsDataFolderOrTheStoredOne() {
        QCOMPARE(QDir::fromNativeSeparators(utility()->Path->text()),
                 QDir::homePath() + QStringLiteral("/Documents/Tallyra/2024/Data/"));
        auto u = utility();
        u->Folder = lastYear();
        u->BtnBrowseClick();
        u->reject();
        QCOMPARE(m_settings->OpenRegistry()->value(QStringLiteral("Transfer/Path")).toString(),
                 lastYear());
        QCOMPARE(QDir::fromNativeSeparators(utility()->Path->text()), lastYear());
    }

    void listsClientsMarkingThoseAlreadyTransferred() {
        WriteLastYear(lastYear(), QStringLiteral("Baker"));
        WriteLastYear(lastYear(), QStringLiteral("Acme"));
        WriteLastYear(lastYear(), QStringLiteral("DAD Uvezazi"));
        QFile(m_settings->DataFolder + QStringLiteral("Baker.C25")).open(QIODevice::WriteOnly);
        auto u = listed();
        QStringList items;
        for (int i = 0; i < u->FileListBox->count(); ++i)
            items << u->FileListBox->item(i)->text();
        QCOMPARE(items, QStringList({QStringLiteral("*Baker.C24"), QStringLiteral("Acme.C24")}));
        QVERIFY(u->FileListBox->isEnabled());
        QVERIFY(u->BtnSelectAll->isEnabled());
        QVERIFY(!u->BtnTransfer->isEnabled());
        QVERIFY(!u->Path->isEnabled() && !u->BtnBrowse->isEnabled() && !u->BtnOk->isEnabled());
        QVERIFY(u->LblTransferred->isVisibleTo(u.get()));

        u->FileListBox->item(0)->setSelected(true);
        QCOMPARE(u->StatusBar->text(), QStringLiteral(" 1 file selected"));
        QVERIFY(u->BtnTransfer->isEnabled() && u->BtnDeselectAll->isEnabled());
        u->BtnSelectAllClick();
        QCOMPARE(u->StatusBar->text(), QStringLiteral(" 2 files selected"));
        QVERIFY(!u->BtnSelectAll->isEnabled());
        u->BtnDeselectAllClick();
        QCOMPARE(u->StatusBar->text(), QStringLiteral(" 0 files selected"));
        QVERIFY(!u->BtnTransfer->isEnabled());
    }

    void uncheckingDoNotOverwriteAsksFirst() {
        auto u = utility();
        m_ui->answers = {MsgResult::No, MsgResult::Yes};
        u->ChkNoOverwrite->click();
        QVERIFY(u->ChkNoOverwrite->isChecked());
        QCOMPARE(m_ui->shown.size(), size_t(1));
        QVERIFY(m_ui->texts()[0].contains(QStringLiteral("This may result in LOSS OF DATA")));
        QCOMPARE(int(m_ui->shown[0].style.buttons), int(MsgButtons::YesNo));
        QCOMPARE(int(m_ui->shown[0].style.defaultButton), int(MsgResult::No));
        QCOMPARE(int(m_ui->shown[0].style.icon), int(MsgIcon::Warning));
        u->ChkNoOverwrite->click();
        QVERIFY(!u->ChkNoOverwrite->isChecked());
        u->ChkNoOverwrite->click();
        QVERIFY(u->ChkNoOverwrite->isChecked());
        QCOMPARE(m_ui->shown.size(), size_t(2));
    }

    void transferSkipsWhatIsThereUnlessAllowedAndSaysWhatHappened() {
        WriteLastYear(lastYear(), QStringLiteral("Acme"), "\xA7\xB5\xC2\xD9\xE4");
        WriteLastYear(lastYear(), QStringLiteral("Baker"));
        const QString baker = m_settings->DataFolder + QStringLiteral("Baker.P25");
        {
            QFile f(baker);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("this year's work");
        }
        auto u = listed();
        u->BtnSelectAllClick();
        u->BtnTransferClick();
        QCOMPARE(u->StatusBar->text(), QStringLiteral(" 2 files selected - 1 file transferred"));
        QCOMPARE(Read(baker), QByteArray("this year's work"));
        QVERIFY(QFile::exists(m_settings->DataFolder + QStringLiteral("Acme.P25")));
        QVERIFY(u->BtnCancel->isEnabled());
        QCOMPARE(u->BtnCancel->text(), QStringLiteral("E&xit"));
        QVERIFY(u->BtnCancel->isDefault());
        QVERIFY(!u->FileListBox->isEnabled());
        QCOMPARE(m_ui->texts(),
                 QStringList{QStringLiteral("Last year's file password was not carried over "
                                            "for:~Acme.C24~Set a new password with Tools, "
                                            "Password.")});

        // Allowed to overwrite, the replaced file goes to the backup folder.
        m_ui->shown.clear();
        auto again = listed();
        m_ui->answers = {MsgResult::Yes};
        again->ChkNoOverwrite->click();
        again->FileListBox->item(1)->setSelected(true);
        QCOMPARE(again->FileListBox->item(1)->text(), QStringLiteral("*Baker.C24"));
        again->BtnTransferClick();
        QCOMPARE(again->StatusBar->text(), QStringLiteral(" 1 file selected - 1 file transferred"));
        QCOMPARE(Read(m_settings->BackupFolder + QStringLiteral("Baker pre-transfer.P25")),
                 QByteArray("this year's work"));
        QVERIFY(m_ui->texts().last().contains(QStringLiteral("replaced are kept in")));
    }

    void failedClientIsReportedAndNotCounted() {
        WriteLastYear(lastYear(), QStringLiteral("Acme"));
        QFile::remove(lastYear() + QStringLiteral("Acme.P24"));
        auto u = listed();
        u->BtnSelectAllClick();
        u->BtnTransferClick();
        QCOMPARE(u->StatusBar->text(), QStringLiteral(" 1 file selected - 0 files transferred"));
        QCOMPARE(m_ui->texts().size(), 1);
        QVERIFY(m_ui->texts()[0].startsWith(
            QStringLiteral("The following error occured during the transfer of file~Acme.C24:~")));
        QVERIFY(!QFile::exists(m_settings->DataFolder + QStringLiteral("Acme.C25")));
    }
};

TALLYRA_GUI_TEST_MAIN(TransferScreenTest)
#include "TransferScreenTest.moc"
