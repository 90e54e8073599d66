#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// One open file with Windows-style sharing: an opener states the access it
// wants and what it denies to everyone else, and the open fails when that
// clashes with another opener of the same file, whether in this process or in
// another. Windows enforces this itself; on Linux it is emulated with
// open-file-description locks, and on other POSIX systems approximated with
// flock().
//
// Reads and writes go straight to the descriptor at an explicit offset; there
// is no buffering in this class. The data reaches the disk when the file is
// closed (see close()).
class TSharedFile {
public:
    enum class Access { Read, Write, ReadWrite };
    enum class Sharing { DenyNone, DenyRead, DenyWrite, DenyReadWrite };
    enum class Disposition { OpenExisting, CreateNew };

    TSharedFile() = default;
    ~TSharedFile();
    TSharedFile(const TSharedFile&) = delete;
    TSharedFile& operator=(const TSharedFile&) = delete;

    // True when path names an existing regular file.
    static bool exists(const QString& path);

    // Opens (or, with CreateNew, creates; an existing file makes that fail) a
    // regular file. False when the file cannot be opened, is not a regular
    // file, or the sharing clashes with another opener; errorString() says why.
    bool open(const QString& path, Access access, Sharing sharing, Disposition disposition);

    // Opens the same path again with the same access and sharing and swaps the
    // new descriptor in. The sharing claims move over without a gap, so no
    // other opener can slip in between. On failure the old descriptor stays.
    bool reopen();

    // Gives up write access and the denial of other writers: the file stays
    // open for reading only, as a second opener's browse-only view would be.
    // What was written is synced first. False (and nothing changes) when the
    // file cannot be opened again for reading.
    bool reopenForReading();

    // Syncs the data to the disk when anything was written, then closes,
    // which also gives up the sharing claims. The file is closed either way;
    // false when the sync failed, and errorString() says why.
    bool close();

    bool isOpen() const { return m_fd >= 0; }
    bool canWrite() const { return isOpen() && m_access != Access::Read; }
    QString path() const { return m_path; }
    QString errorString() const { return m_error; }
    // The last open failed because another opener holds the file in a way
    // that clashes with this one.
    bool heldByAnother() const { return m_heldByAnother; }

    // The current size of the file, -1 when it cannot be determined.
    int64_t size() const;
    // Reads up to length bytes at offset; returns the number read, which is
    // short at the end of the file and 0 on failure.
    int64_t readAt(int64_t offset, void* data, int64_t length) const;
    // Writes all length bytes at offset; false when any of them failed.
    bool writeAt(int64_t offset, const void* data, int64_t length);
    bool truncate(int64_t size);
    // Puts what was written on the disk now; false when the system reports
    // that it could not.
    bool sync();

    // Test seam standing in for a failing disk: when set, it is asked before
    // every write, truncation and sync of any file, and a true answer makes
    // that operation fail as a full disk would.
    enum class Operation { Write, Truncate, Sync };
    using TFault = std::function<bool(const QString& path, Operation operation)>;
    static void SetFault(TFault fault);

private:
    bool faulted(Operation operation);

    int openDescriptor(bool create);
    void closeDescriptors();

    int m_fd = -1;
    // On Linux, the sharing locks of a write-only opener live on a second,
    // read-only descriptor, because read locks need read access.
    int m_lockFd = -1;
    QString m_path;
    Access m_access = Access::Read;
    Sharing m_sharing = Sharing::DenyNone;
    bool m_written = false;
    bool m_heldByAnother = false;
    QString m_error;
};
