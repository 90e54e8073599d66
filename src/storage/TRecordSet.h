#pragma once

#include "storage/TSharedFile.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

enum TFileOpenMode { omOpenRead, omOpenWrite, omOpenReadWrite };
enum TFileShareMode {
    smShareCompat,
    smShareExclusive,
    smShareDenyWrite,
    smShareDenyRead,
    smShareDenyNone
};

// A file of fixed-length records without header, index or transactions:
// record n (from 1) occupies bytes (n - 1) * RecSize up to n * RecSize - 1, and
// bytes of a trailing partial record are ignored. One record at a time sits in
// RecordBuffer; the owner fills it in OnBeforePost and takes it in OnAfterRead.
// A "before" handler vetoes its operation by calling Cancel().
//
// Every operation does nothing while the record set is inactive (OpenRecSet
// nothing while it is active). Refusals are shown through ShowMessageBox.
// Exceptions thrown by event handlers propagate; a "before" handler that
// throws stops its operation before anything is written.
//
// A write that fails raises ERecordSetException. A change to a file that is
// open for reading only (browse-only) is refused the same way, with "Function
// is not executable in browse mode.", so a write that could not happen is
// never taken for one that did; a post that only repeats what is on disk is
// no change and goes through.
class TRecordSet {
public:
    using TNotifyEvent = std::function<void(TRecordSet& sender)>;

    TRecordSet();
    virtual ~TRecordSet();
    TRecordSet(const TRecordSet&) = delete;
    TRecordSet& operator=(const TRecordSet&) = delete;

    // Values below 32 and the current value are ignored; any other value
    // replaces the buffer by a zero-filled one of that length.
    int RecSize() const { return m_recSize; }
    void setRecSize(int value);
    QString FileName() const { return m_fileName; }
    void setFileName(const QString& value) { m_fileName = value; }
    TFileOpenMode FileOpenMode() const { return m_fileOpenMode; }
    void setFileOpenMode(TFileOpenMode value) { m_fileOpenMode = value; }
    TFileShareMode FileShareMode() const { return m_fileShareMode; }
    void setFileShareMode(TFileShareMode value) { m_fileShareMode = value; }
    // The highest record count NewRec may reach.
    int MaxRec() const { return m_maxRec; }
    void setMaxRec(int value) { m_maxRec = value; }

    QString OpenErrText = QStringLiteral("Unable to open database file");
    QString OpenErrCaption;
    QString NewErrText = QStringLiteral(
        "Unable to create new record.~You have reached the maximum number of records that~can be "
        "created with this version of the program.");
    QString NewErrCaption;
    QString DelErrText = QStringLiteral("Unable to delete current record~you cannot delete the "
                                        "first record when~its the only record in the database.");
    QString DelErrCaption;
    QString DelMsgText = QStringLiteral("Confirm request~Delete current record from database?");
    QString DelMsgCaption;
    // Caption of the browse-only notice. Blank captions take the program's
    // title when they are first needed.
    QString AppTitle;
    bool AutoCreate = true;
    bool ShowOpenMode = true;

    TNotifyEvent OnCreateFile, OnAfterClose, OnAfterDelete, OnAfterNewRec, OnAfterOpen, OnAfterPost,
        OnAfterRead, OnBeforeClose, OnBeforeDelete, OnBeforeNewRec, OnBeforeOpen, OnBeforePost;

    uint8_t* RecordBuffer() { return m_buffer.data(); }
    const uint8_t* RecordBuffer() const { return m_buffer.data(); }

    // 0 means before the first record. Assigning accepts only 1..LastRecord
    // of an active record set and ignores anything else.
    int CurrentRecord() const { return m_currentRecord; }
    void setCurrentRecord(int value);
    int FirstRecord() const { return 1; }
    // The position saved by PushRec.
    int PriorRecord() const { return m_priorRecord; }
    // The record count as of the last open, new record or deletion.
    int LastRecord() const { return m_lastRecord; }
    // The record count from the file's size right now; 0 while inactive.
    int RecordCount() const;
    bool Active() const { return m_active; }
    bool Bof() const { return m_currentRecord == FirstRecord(); }
    bool Eof() const { return m_currentRecord == m_lastRecord; }
    // The file could only be opened for reading because another opener
    // denies writing (or MakeBrowseOnly gave up writing).
    bool BrowseOnly() const { return m_browseOnly; }
    // Gives up write access, so that the record set is browse-only from now
    // on: for a file that belongs with another one opened browse-only. False
    // when the file could not be opened again for reading; it then stays as
    // it was.
    bool MakeBrowseOnly();

    // Opens FileName, or creates it with one zero record when it is missing
    // and AutoCreate is set. Does not read the buffer.
    virtual void OpenRecSet();
    // The file is closed whatever happens; when its writes could not be put
    // on the disk at the close, ERecordSetException follows the close.
    virtual void CloseRecSet();
    // Saves the position with PushRec and goes before the first record, so
    // that NextRec RecordCount times visits every record and PopRec returns.
    virtual void RootRec();
    // A post refused in browse mode reads the record again, so the owner's
    // working record holds what is on disk, not the change that was refused.
    virtual void PostRec();
    // Appends a zero record, reads it and makes it current.
    virtual void NewRec();
    // Reads the current record into the buffer. Without a current record
    // (before the first, or an empty file) the buffer is cleared instead.
    virtual void GetRec();
    virtual void FirstRec();
    virtual void LastRec();
    // Both wrap around at the ends.
    virtual void NextRec();
    virtual void PriorRec();
    virtual void PushRec();
    virtual void PopRec();
    virtual void NewRecData();
    // Asks for confirmation, removes the current record and closes the gap,
    // and puts the change on the disk. A write that fails while the records
    // move puts back those already moved, so the file and the current record
    // are as they were, and raises.
    virtual void DeleteRec();

    void Cancel() { m_cancel = true; }

    // Bulk access for whole-file operations such as posting, without events,
    // the buffer or the unchanged-on-disk check. ReadRecords fills count
    // records from `first` into out (count * RecSize bytes) and is false when
    // they are not all there; WriteRecords raises ERecordSetException when a
    // write fails, as PostRec does; Flush puts the writes on the disk now and
    // raises ERecordSetException when the system cannot.
    bool ReadRecords(int first, int count, uint8_t* out) const;
    void WriteRecords(int first, int count, const uint8_t* data);
    void Flush();

private:
    struct Snapshot {
        int currentRecord;
        int lastRecord;
        int priorRecord;
        bool browseOnly;
        std::vector<uint8_t> buffer;
    };

    bool isRecord(int n) const { return n >= 1 && n <= m_lastRecord; }
    bool position(int n);
    int64_t offsetOf(int n) const { return int64_t(n - 1) * m_recSize; }
    void readInto(int n, uint8_t* data) const;
    bool unchangedOnDisk(int n);
    bool writeRecord(int n, const uint8_t* data);
    [[noreturn]] void throwWriteError() const;
    // Raises the browse-mode refusal when the file cannot be written.
    void refuseUnlessWritable() const;
    bool openFile(TSharedFile::Access access, TSharedFile::Sharing sharing, bool create);
    bool vetoedBy(const TNotifyEvent& event);
    void fire(const TNotifyEvent& event);
    Snapshot snapshot() const;
    void restore(const Snapshot& s);

    int m_recSize = 32;
    std::vector<uint8_t> m_buffer;
    std::vector<uint8_t> m_scratch; // the bytes on disk, compared before a post
    QString m_fileName;
    TFileOpenMode m_fileOpenMode = omOpenReadWrite;
    TFileShareMode m_fileShareMode = smShareDenyNone;
    int m_maxRec = 10000;
    TSharedFile m_file;
    bool m_active = false;
    bool m_browseOnly = false;
    bool m_cancel = false;
    int m_currentRecord = 0;
    int m_priorRecord = 0;
    int m_lastRecord = 0;
};
