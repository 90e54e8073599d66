#pragma once

#include <QString>
#include <QStringList>

// Carries clients from last year's edition into this year's: reads last
// year's company file (.C24) and employee file (.P24) and writes this year's
// pair (.C25, .P25) with the department and position lists (.Dep, .Pos).
// Last year's files are only read. This year's files change only when a
// client succeeded: each client is built into temporary files first, and the
// pair it replaces moves to the backup folder before the new files are
// renamed in.
struct TTransferFolders {
    QString LastYear; // folder of last year's files
    QString Target;   // this year's data folder
    QString Backup;   // where replaced files go
};

enum class TTransferOutcome {
    Transferred,
    // This year's folder already holds the client and replacing was not
    // allowed, or the name is that of the sample client.
    Skipped,
    // Every employee was terminated or deceased: nothing was written.
    NoEmployees,
    // Nothing was written; Error says why.
    Failed
};

struct TTransferResult {
    TTransferOutcome Outcome = TTransferOutcome::Failed;
    int Employees = 0;
    // Last year's file password was not carried over.
    bool PasswordDropped = false;
    QString Error;
    // The replaced files, at their new place in the backup folder.
    QStringList MovedToBackup;
};

class TTransfer {
public:
    explicit TTransfer(TTransferFolders folders);
    virtual ~TTransfer() = default;

    // Whether a client already in this year's folder is replaced ("Do not
    // overwrite files" unchecked) or skipped.
    bool Overwrite = false;

    // The file names of last year's company files in the folder, sorted
    // without regard to case, without the sample client. Throws
    // ETransferException when there is none.
    static QStringList LastYearClientFiles(const QString& folder);

    // Whether this year's folder holds the company or employee file of the
    // client named by last year's company file name, in any letter case.
    bool AlreadyTransferred(const QString& lastYearFileName) const;

    // Transfers the client of last year's company file name ("Acme.C24").
    TTransferResult TransferClient(const QString& lastYearFileName);

    const TTransferFolders& Folders() const { return m_folders; }

protected:
    // Renames a file; false when that failed. Tests make it fail.
    virtual bool MoveFile(const QString& from, const QString& to);

private:
    TTransferFolders m_folders;
};

// The message shown when a client could not be transferred.
QString TransferErrorMessage(const QString& lastYearFileName, const QString& reason);

// The client name of a last year's file name: the name without its extension.
QString ClientNameOf(const QString& fileName);
