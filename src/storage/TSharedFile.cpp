#include "storage/TSharedFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <sys/types.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString systemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

const QString kInUse = QStringLiteral("The file is in use by another program.");

TSharedFile::TFault& Fault() {
    static TSharedFile::TFault fault;
    return fault;
}

#if !defined(_WIN32) && defined(F_OFD_SETLK)

// Linux has no share modes, so every opener announces what it holds and what
// it denies as shared locks on four bytes far past any real record, and looks
// for the other openers' announcements that clash with its own. The locks
// belong to the open file description, so a second open in this process
// counts as a separate opener, just as it does on Windows, and they vanish
// with the descriptor, also when the program dies.
//
// An opener announces before it looks. Two openers that clash and race each
// other to the same file can therefore both be refused, but never both let in.
constexpr off_t kClaimBase = INT64_MAX - 16;
constexpr off_t kHasRead = kClaimBase;
constexpr off_t kHasWrite = kClaimBase + 1;
constexpr off_t kDeniesRead = kClaimBase + 2;
constexpr off_t kDeniesWrite = kClaimBase + 3;

struct Claims {
    bool read;
    bool write;
    bool denyRead;
    bool denyWrite;
};

Claims claimsOf(TSharedFile::Access access, TSharedFile::Sharing sharing) {
    using A = TSharedFile::Access;
    using S = TSharedFile::Sharing;
    return {access != A::Write, access != A::Read,
            sharing == S::DenyRead || sharing == S::DenyReadWrite,
            sharing == S::DenyWrite || sharing == S::DenyReadWrite};
}

struct flock byteLock(short type, off_t byte) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = byte;
    fl.l_len = 1;
    return fl;
}

// Best effort: it fails only where the file system has no locks, and then
// there is nothing to emulate sharing with.
void announce(int fd, off_t byte) {
    struct flock fl = byteLock(F_RDLCK, byte);
    (void)::fcntl(fd, F_OFD_SETLK, &fl);
}

bool announcedByOther(int fd, off_t byte) {
    struct flock fl = byteLock(F_WRLCK, byte);
    return ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
}

// Announces this opener and, with check, tells whether it clashes with another.
bool claim(int fd, TSharedFile::Access access, TSharedFile::Sharing sharing, bool check) {
    const Claims c = claimsOf(access, sharing);
    const std::pair<bool, off_t> own[] = {{c.read, kHasRead},
                                          {c.write, kHasWrite},
                                          {c.denyRead, kDeniesRead},
                                          {c.denyWrite, kDeniesWrite}};
    for (const auto& [held, byte] : own) {
        if (held)
            announce(fd, byte);
    }
    if (!check)
        return true;
    return !((c.read && announcedByOther(fd, kDeniesRead)) ||
             (c.write && announcedByOther(fd, kDeniesWrite)) ||
             (c.denyRead && announcedByOther(fd, kHasRead)) ||
             (c.denyWrite && announcedByOther(fd, kHasWrite)));
}

#elif !defined(_WIN32)

// Without open-file-description locks (macOS, the BSDs) flock() gives a
// coarser picture: any denial takes the exclusive lock and any other writer a
// shared one, while plain readers take none. That keeps two writers apart
// from each other and lets a denied writer fall back to reading; denials of
// reading are not enforced against readers.
bool claim(int fd, TSharedFile::Access access, TSharedFile::Sharing sharing, bool) {
    int mode = 0;
    if (sharing != TSharedFile::Sharing::DenyNone)
        mode = LOCK_EX;
    else if (access != TSharedFile::Access::Read)
        mode = LOCK_SH;
    if (mode == 0)
        return true;
    return ::flock(fd, mode | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

#endif

} // namespace

TSharedFile::~TSharedFile() {
    close();
}

void TSharedFile::SetFault(TFault fault) {
    Fault() = std::move(fault);
}

bool TSharedFile::faulted(Operation operation) {
    if (!Fault() || !Fault()(m_path, operation))
        return false;
    m_error = systemError(ENOSPC);
    return true;
}

bool TSharedFile::exists(const QString& path) {
#ifdef _WIN32
    struct _stat64 st;
    return _wstat64(reinterpret_cast<const wchar_t*>(path.utf16()), &st) == 0;
#else
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
#endif
}

int TSharedFile::openDescriptor(bool create) {
#ifdef _WIN32
    int flags = _O_BINARY | _O_NOINHERIT | (create ? _O_CREAT | _O_EXCL : 0);
    flags |= m_access == Access::Read ? _O_RDONLY : m_access == Access::Write ? _O_WRONLY : _O_RDWR;
    const int share = m_sharing == Sharing::DenyRead        ? _SH_DENYRD
                      : m_sharing == Sharing::DenyWrite     ? _SH_DENYWR
                      : m_sharing == Sharing::DenyReadWrite ? _SH_DENYRW
                                                            : _SH_DENYNO;
    int fd = -1;
    const errno_t rc = _wsopen_s(&fd, reinterpret_cast<const wchar_t*>(m_path.utf16()), flags,
                                 share, _S_IREAD | _S_IWRITE);
    if (rc != 0) {
        m_heldByAnother = rc == EACCES && !create;
        m_error = m_heldByAnother ? kInUse : systemError(rc);
        return -1;
    }
    struct _stat64 st;
    if (_fstat64(fd, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
        m_error = QStringLiteral("Not a regular file.");
        _close(fd);
        return -1;
    }
    return fd;
#else
    int flags = O_CLOEXEC | (create ? O_CREAT | O_EXCL : 0);
    flags |= m_access == Access::Read ? O_RDONLY : m_access == Access::Write ? O_WRONLY : O_RDWR;
    const int fd = ::open(QFile::encodeName(m_path).constData(), flags, 0666);
    if (fd < 0) {
        m_error = systemError(errno);
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        m_error = QStringLiteral("Not a regular file.");
        ::close(fd);
        return -1;
    }
    return fd;
#endif
}

bool TSharedFile::open(const QString& path, Access access, Sharing sharing,
                       Disposition disposition) {
    close();
    m_path = path;
    m_access = access;
    m_sharing = sharing;
    m_error.clear();
    m_heldByAnother = false;
    const int fd = openDescriptor(disposition == Disposition::CreateNew);
    if (fd < 0)
        return false;
    m_fd = fd;
#ifndef _WIN32
#ifdef F_OFD_SETLK
    if (access == Access::Write)
        m_lockFd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
#endif
    if (!claim(m_lockFd >= 0 ? m_lockFd : m_fd, access, sharing, true)) {
        closeDescriptors();
        m_error = kInUse;
        m_heldByAnother = true;
        return false;
    }
#endif
    return true;
}

bool TSharedFile::reopen() {
    if (!isOpen())
        return false;
    const int fd = openDescriptor(false);
    if (fd < 0)
        return false;
#if defined(_WIN32)
    _close(m_fd);
    m_fd = fd;
#elif defined(F_OFD_SETLK)
    // The new descriptor announces itself while the old one still holds the
    // same claims, so the file is never unclaimed in between.
    int lockFd = -1;
    if (m_access == Access::Write)
        lockFd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_CLOEXEC);
    claim(lockFd >= 0 ? lockFd : fd, m_access, m_sharing, false);
    closeDescriptors();
    m_fd = fd;
    m_lockFd = lockFd;
#else
    // flock() would refuse the new descriptor while the old one holds an
    // exclusive lock, so this brief gap cannot be avoided here.
    closeDescriptors();
    m_fd = fd;
    claim(m_fd, m_access, m_sharing, false);
#endif
    return true;
}

void TSharedFile::closeDescriptors() {
#ifdef _WIN32
    if (m_fd >= 0)
        _close(m_fd);
#else
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    if (m_fd >= 0)
        ::close(m_fd);
#endif
    m_fd = -1;
    m_lockFd = -1;
}

bool TSharedFile::reopenForReading() {
    if (!isOpen())
        return false;
    if (m_access == Access::Read && m_sharing == Sharing::DenyNone)
        return true;
    sync();
    const Access access = m_access;
    const Sharing sharing = m_sharing;
    m_access = Access::Read;
    m_sharing = Sharing::DenyNone;
    const int fd = openDescriptor(false);
    if (fd < 0) {
        m_access = access;
        m_sharing = sharing;
        return false;
    }
    // The reading claim is made before the old claims go, so the file is
    // never unclaimed in between; it denies nothing, so it cannot clash.
#ifndef _WIN32
    claim(fd, m_access, m_sharing, false);
#endif
    closeDescriptors();
    m_fd = fd;
    return true;
}

bool TSharedFile::close() {
    if (!isOpen())
        return true;
    // Records are written in place without a sync each: the operating system
    // already shows every write to other openers, and a sync per record would
    // make a walk that posts every employee wait on the disk for each of them.
    // One sync when the file is closed bounds what a power cut can lose to the
    // current session; the commands that must not be torn sync themselves.
    const bool synced = sync();
    closeDescriptors();
    m_written = false;
    return synced;
}

bool TSharedFile::sync() {
    if (!isOpen() || !m_written)
        return true;
    if (faulted(Operation::Sync))
        return false;
#if defined(_WIN32)
    const bool ok = _commit(m_fd) == 0;
#elif defined(__linux__)
    const bool ok = ::fdatasync(m_fd) == 0;
#else
    const bool ok = ::fsync(m_fd) == 0;
#endif
    if (!ok)
        m_error = systemError(errno);
    m_written = !ok;
    return ok;
}

int64_t TSharedFile::size() const {
    if (!isOpen())
        return -1;
#ifdef _WIN32
    struct _stat64 st;
    return _fstat64(m_fd, &st) == 0 ? int64_t(st.st_size) : -1;
#else
    struct stat st;
    return ::fstat(m_fd, &st) == 0 ? int64_t(st.st_size) : -1;
#endif
}

int64_t TSharedFile::readAt(int64_t offset, void* data, int64_t length) const {
    if (!isOpen() || offset < 0 || length <= 0)
        return 0;
    auto* p = static_cast<char*>(data);
    int64_t done = 0;
#ifdef _WIN32
    if (_lseeki64(m_fd, offset, SEEK_SET) < 0)
        return 0;
#endif
    while (done < length) {
#ifdef _WIN32
        const int n = _read(m_fd, p + done, unsigned(std::min<int64_t>(length - done, 1 << 30)));
#else
        const ssize_t n = ::pread(m_fd, p + done, size_t(length - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
#endif
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

bool TSharedFile::writeAt(int64_t offset, const void* data, int64_t length) {
    if (!isOpen() || offset < 0)
        return false;
    if (canWrite() && faulted(Operation::Write))
        return false;
    const auto* p = static_cast<const char*>(data);
    int64_t done = 0;
#ifdef _WIN32
    if (_lseeki64(m_fd, offset, SEEK_SET) < 0) {
        m_error = systemError(errno);
        return false;
    }
#endif
    while (done < length) {
#ifdef _WIN32
        const int n = _write(m_fd, p + done, unsigned(std::min<int64_t>(length - done, 1 << 30)));
#else
        const ssize_t n = ::pwrite(m_fd, p + done, size_t(length - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
#endif
        if (n <= 0) {
            m_error = systemError(n < 0 ? errno : ENOSPC);
            return false;
        }
        done += n;
        m_written = true;
    }
    return true;
}

bool TSharedFile::truncate(int64_t size) {
    if (!isOpen() || size < 0)
        return false;
    if (canWrite() && faulted(Operation::Truncate))
        return false;
#ifdef _WIN32
    const bool ok = _chsize_s(m_fd, size) == 0;
#else
    const bool ok = ::ftruncate(m_fd, off_t(size)) == 0;
#endif
    if (!ok)
        m_error = systemError(errno);
    else
        m_written = true;
    return ok;
}
