#include "processing/ClientFileRewrite.h"

#include "common/Exceptions.h"
#include "common/Messages.h"
#include "processing/PayrollState.h"
#include "processing/Posting.h"
#include "shell/TAppSettings.h"
#include "storage/ClientFileCopy.h"
#include "storage/TFrmDataModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <vector>

namespace {

QString CompanyFileBeside(const QString& employeeFile) {
    const QFileInfo fi(employeeFile);
    return fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".C25");
}

bool IsQuarterClose(int mark) {
    return mark == CloseQuarterCommand;
}

QString Interrupted(int mark) {
    return IsQuarterClose(mark) ? QStringLiteral("A quarter close of this client file was "
                                                 "interrupted before it was finished")
                                : QStringLiteral("A posting of this client file was interrupted "
                                                 "before it was finished");
}

QString CommandName(int mark) {
    return IsQuarterClose(mark) ? QStringLiteral("quarter close") : QStringLiteral("posting");
}

} // namespace

QString FailureText(const std::exception& failure) {
    if (const auto* own = dynamic_cast<const EPayrollException*>(&failure))
        return own->message();
    return QString::fromLocal8Bit(failure.what());
}

void RewriteClientFile(TFrmDataModule& dm, const TRewrite& r, const TRewriteFault& fault) {
    TRecordSet& rs = dm.RSEmployee;
    rs.PostRec();
    dm.RSCompany.PostRec();
    const int current = rs.CurrentRecord();
    const int count = rs.RecordCount();
    const TCompanyRec companyBefore = dm.Company;
    const std::size_t size = std::size_t(rs.RecSize());

    // The records as they were before each was first written, to put back.
    std::vector<int> written;
    std::vector<std::uint8_t> originals;
    std::vector<std::uint8_t> original(size);
    bool marked = false;
    try {
        if (r.Mark != NoCommand) {
            dm.Company.set(Co::CommandInProgress, r.Mark);
            dm.RSCompany.PostRec();
            dm.RSCompany.Flush();
            marked = true;
        }
        for (int n = 1; n <= count; ++n) {
            if (!rs.ReadRecords(n, 1, original.data()))
                throw ERecordSetException(
                    QStringLiteral("Employee record %1 could not be read.").arg(n));
            dm.Employee.assign(original.data());
            r.Employee();
            // An employee the command leaves as he was is not written.
            if (std::memcmp(dm.Employee.bytes().data(), original.data(), size) != 0) {
                written.push_back(n);
                originals.insert(originals.end(), original.begin(), original.end());
                rs.WriteRecords(n, 1, dm.Employee.bytes().data());
            }
            if (fault)
                fault(n);
        }
        if (r.Company)
            r.Company();
        dm.Company.set(Co::CommandInProgress, NoCommand);
        rs.Flush();
        dm.RSCompany.PostRec();
        dm.RSCompany.Flush();
        if (fault)
            fault(count + 1);
    } catch (const std::exception& failure) {
        const QString reason = FailureText(failure);
        bool restored = true;
        try {
            for (std::size_t i = 0; i < written.size(); ++i)
                rs.WriteRecords(written[i], 1, originals.data() + i * size);
            rs.Flush();
        } catch (const std::exception&) {
            restored = false;
        }
        // The company record goes back as it was when the employees did; when
        // they could not, it keeps the mark, so the next open knows.
        dm.Company = companyBefore;
        if (marked && !restored)
            dm.Company.set(Co::CommandInProgress, r.Mark);
        try {
            dm.RSCompany.PostRec();
            dm.RSCompany.Flush();
        } catch (const std::exception&) {
            restored = false;
        }
        rs.setCurrentRecord(current);
        rs.GetRec();
        throw EProcessException(r.Failed + QStringLiteral(":~") + reason + QStringLiteral("~~") +
                                (restored ? r.Undone : r.NotUndone));
    }
    rs.setCurrentRecord(current);
    rs.GetRec();
}

void RefuseWhileInterrupted(const TFrmDataModule& dm) {
    const int mark = dm.Company.get(Co::CommandInProgress);
    if (mark == NoCommand || !dm.RSEmployee.Active())
        return;
    throw EProcessException(
        Interrupted(mark) +
        QStringLiteral(".~~Close the file and open it again to put back the copy made before "
                       "the %1, or restore the client file from a backup.")
            .arg(CommandName(mark)));
}

QString InterruptedCommandCopy(const TFrmDataModule& dm, const TAppSettings& settings) {
    const QString name = QFileInfo(dm.RSEmployee.FileName()).fileName();
    if (IsQuarterClose(dm.Company.get(Co::CommandInProgress)))
        return settings.QuarterlyDataFolder +
               QuarterlyCopyName(name, dm.Company.get(Co::CurrentQuarter));
    return settings.BackupFolder + name;
}

bool OfferToResolveInterruption(TFrmDataModule& dm, TAppSettings& settings) {
    const int mark = dm.Company.get(Co::CommandInProgress);
    if (mark == NoCommand || !dm.RSEmployee.Active())
        return false;
    const QString copy = InterruptedCommandCopy(dm, settings);
    const QString copyCompany = CompanyFileBeside(copy);
    const QString situation =
        Interrupted(mark) + QStringLiteral(", so some employees may have been changed and "
                                           "others not.~~");

    // The copy is the client file as it was just before the command: its
    // company record is the one on disk without the mark.
    TCompanyRec expected = dm.Company;
    expected.set(Co::CommandInProgress, NoCommand);
    QFile company(copyCompany);
    const bool matches =
        QFile::exists(copy) && company.open(QIODevice::ReadOnly) &&
        company.readAll() == QByteArray(reinterpret_cast<const char*>(expected.bytes().data()),
                                        qsizetype(expected.bytes().size()));
    if (!matches) {
        ShowMessageBox(situation +
                           QStringLiteral("The copy made before the %1, %2, is missing or does "
                                          "not belong to this client file. Restore the client "
                                          "file from a backup made before the %1.")
                               .arg(CommandName(mark), QDir::toNativeSeparators(copy)),
                       QString(), MsgStyle::warning());
        return false;
    }
    if (dm.BrowseOnly()) {
        ShowMessageBox(situation + QStringLiteral("The copy made before the %1 can be put back "
                                                  "once no other program holds the client file.")
                                       .arg(CommandName(mark)),
                       QString(), MsgStyle::warning());
        return false;
    }
    if (ShowMessageBox(
            situation +
                QStringLiteral("Put the client file back as it was before the %1, "
                               "from the copy made then in~%2?~~Until it is put "
                               "back, no payroll can be processed or posted in it.")
                    .arg(CommandName(mark), QDir::toNativeSeparators(QFileInfo(copy).path())),
            QString(), MsgStyle::yesNo()) != MsgResult::Yes)
        return false;

    const QString file = dm.RSEmployee.FileName();
    const bool suppress = std::exchange(settings.SuppressPassword, true);
    const auto reopen = [&] {
        dm.OpenClientFile(file);
        settings.SuppressPassword = suppress;
    };
    try {
        dm.CloseClientFile();
        CopyClientFiles({{copyCompany, CompanyFileBeside(file)}, {copy, file}});
    } catch (...) {
        reopen();
        throw;
    }
    reopen();
    ShowMessageBox(QStringLiteral("The client file has been put back as it was before the %1.")
                       .arg(CommandName(mark)),
                   QString(), MsgStyle::information());
    return true;
}
