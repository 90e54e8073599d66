#pragma once

#include <QString>

// Backup and restore of a client file. The two files of a client file (the
// employee file .P25 and the company file .C25) are one: both commands move
// them as a pair, never one alone. Each copy is made under a temporary name
// first and only when both copies are complete do they take the place of the
// pair they replace; when anything fails, the replaced pair is put back.
//
// The files' names come from the client file itself, never from the folder
// copied from, so nothing is ever written outside the folder it belongs to.
// The caller closes the client file before a copy and reopens it after.
class TBackup {
public:
    virtual ~TBackup() = default;

    // The company file beside an employee file.
    static QString CompanyFileOf(const QString& employeeFile);

    // Copies the client file into the folder (created when missing), replacing
    // older copies there. Throws ECopyFileException with the operator's
    // message; a failed backup leaves the older copies as they were.
    void BackupClient(const QString& employeeFile, const QString& folder);

    // What stops the client file from being restored from the folder: the
    // client's own folder, a missing or damaged backup file. Empty when the
    // restore may go ahead. Nothing is touched.
    static QString RestoreProblem(const QString& employeeFile, const QString& folder);

    // Replaces the client file with the copies in the folder. The pair it
    // replaces is kept in keepFolder as "<name> pre-restore.P25/.C25" (with a
    // number when that is taken); returns the kept employee file's path, or
    // an empty text when there was no client file to keep. Refuses (throws
    // ECopyFileException) a client file that another opener holds and any
    // problem RestoreProblem names; on failure the client file is as it was.
    QString RestoreClient(const QString& employeeFile, const QString& folder,
                          const QString& keepFolder);

protected:
    // Renames a file, never over an existing one; a test seam for a failure.
    virtual bool MoveFile(const QString& from, const QString& to);

private:
    // Puts the complete temporary copies in place of the targets. The
    // targets that exist move to the kept names first (removed at the end
    // unless keep is set); on failure everything moves back.
    void SwapIn(const QString (&temps)[2], const QString (&targets)[2], const QString (&kept)[2],
                bool keep);
};
