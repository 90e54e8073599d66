#include "storage/TRecordSet.h"

#include <cstring>

#include "common/Exceptions.h"
#include "common/Messages.h"

#include <QFile>

#include <algorithm>
#include <climits>

namespace {

void fillBlank(QString& caption) {
    if (caption.trimmed().isEmpty())
        caption = ::AppTitle;
}

TSharedFile::Access accessOf(TFileOpenMode mode) {
    switch (mode) {
    case omOpenRead:
        return TSharedFile::Access::Read;
    case omOpenWrite:
        return TSharedFile::Access::Write;
    case omOpenReadWrite:
        break;
    }
    return TSharedFile::Access::ReadWrite;
}

// Compatibility mode shares like deny-none.
TSharedFile::Sharing sharingOf(TFileShareMode mode) {
    switch (mode) {
    case smShareExclusive:
        return TSharedFile::Sharing::DenyReadWrite;
    case smShareDenyWrite:
        return TSharedFile::Sharing::DenyWrite;
    case smShareDenyRead:
        return TSharedFile::Sharing::DenyRead;
    case smShareCompat:
    case smShareDenyNone:
        break;
    }
    return TSharedFile::Sharing::DenyNone;
}

} // namespace

TRecordSet::TRecordSet() : m_buffer(size_t(m_recSize), 0) {}

TRecordSet::~TRecordSet() = default;

void TRecordSet::setRecSize(int value) {
    if (value < 32 || value == m_recSize)
        return;
    m_recSize = value;
    m_buffer.assign(size_t(value), 0);
}

void TRecordSet::setCurrentRecord(int value) {
    if (m_active)
        position(value);
}

int TRecordSet::RecordCount() const {
    if (!m_active)
        return 0;
    const int64_t size = m_file.size();
    if (size <= 0)
        return 0;
    return int(std::min<int64_t>(size / m_recSize, INT_MAX));
}

bool TRecordSet::position(int n) {
    if (!isRecord(n))
        return false;
    m_currentRecord = n;
    return true;
}

// A short read (the file was cut by someone else) leaves the rest of the
// record zero rather than whatever the buffer held before.
void TRecordSet::readInto(int n, uint8_t* data) const {
    const int64_t got = std::max<int64_t>(0, m_file.readAt(offsetOf(n), data, m_recSize));
    std::fill(data + got, data + m_recSize, uint8_t(0));
}

bool TRecordSet::unchangedOnDisk(int n) {
    m_scratch.resize(m_recSize);
    return m_file.readAt(offsetOf(n), m_scratch.data(), m_recSize) == m_recSize &&
           std::memcmp(m_scratch.data(), m_buffer.data(), m_recSize) == 0;
}

bool TRecordSet::writeRecord(int n, const uint8_t* data) {
    refuseUnlessWritable();
    if (!m_file.writeAt(offsetOf(n), data, m_recSize))
        throwWriteError();
    return true;
}

void TRecordSet::refuseUnlessWritable() const {
    if (!m_file.canWrite())
        throw ERecordSetException(QStringLiteral("Function is not executable in browse mode."));
}

bool TRecordSet::MakeBrowseOnly() {
    if (!m_active || !m_file.reopenForReading())
        return false;
    m_browseOnly = true;
    return true;
}

bool TRecordSet::ReadRecords(int first, int count, uint8_t* out) const {
    if (!m_active || count < 0 || !isRecord(first) || !isRecord(first + count - 1))
        return count == 0;
    const int64_t length = int64_t(count) * m_recSize;
    return m_file.readAt(offsetOf(first), out, length) == length;
}

void TRecordSet::WriteRecords(int first, int count, const uint8_t* data) {
    if (!m_active || count <= 0 || !isRecord(first) || !isRecord(first + count - 1))
        return;
    refuseUnlessWritable();
    if (!m_file.writeAt(offsetOf(first), data, int64_t(count) * m_recSize))
        throwWriteError();
}

void TRecordSet::Flush() {
    if (m_active && !m_file.sync())
        throwWriteError();
}

void TRecordSet::throwWriteError() const {
    throw ERecordSetException(QStringLiteral("Unable to write to database file~%1~~%2")
                                  .arg(m_file.path(), m_file.errorString()));
}

bool TRecordSet::openFile(TSharedFile::Access access, TSharedFile::Sharing sharing, bool create) {
    return m_file.open(m_fileName, access, sharing,
                       create ? TSharedFile::Disposition::CreateNew
                              : TSharedFile::Disposition::OpenExisting);
}

// A veto counts only when it comes from this event, so a Cancel() left over
// from elsewhere cannot stop a later operation, and a nested operation run by
// a handler does not swallow its handler's veto.
bool TRecordSet::vetoedBy(const TNotifyEvent& event) {
    const bool outer = m_cancel;
    m_cancel = false;
    fire(event);
    const bool vetoed = m_cancel;
    m_cancel = outer;
    return vetoed;
}

void TRecordSet::fire(const TNotifyEvent& event) {
    if (event)
        event(*this);
}

TRecordSet::Snapshot TRecordSet::snapshot() const {
    return {m_currentRecord, m_lastRecord, m_priorRecord, m_browseOnly, m_buffer};
}

void TRecordSet::restore(const Snapshot& s) {
    m_currentRecord = s.currentRecord;
    m_lastRecord = s.lastRecord;
    m_priorRecord = s.priorRecord;
    m_browseOnly = s.browseOnly;
    m_buffer = s.buffer;
}

void TRecordSet::OpenRecSet() {
    if (m_active)
        return;
    fillBlank(OpenErrCaption);
    fillBlank(AppTitle);
    if (vetoedBy(OnBeforeOpen))
        return;
    const auto openError = [this] {
        ShowMessageBox(OpenErrText, OpenErrCaption, MsgStyle::error());
    };
    if (m_fileName.trimmed().isEmpty()) {
        openError();
        return;
    }

    const Snapshot before = snapshot();
    const bool create = !TSharedFile::exists(m_fileName);
    m_browseOnly = false;
    if (!create) {
        if (!openFile(accessOf(m_fileOpenMode), sharingOf(m_fileShareMode), false)) {
            if (m_fileShareMode != smShareDenyWrite ||
                !openFile(TSharedFile::Access::Read, TSharedFile::Sharing::DenyNone, false)) {
                openError();
                return;
            }
            m_browseOnly = true;
        }
        m_active = true;
        m_currentRecord = 1;
        m_lastRecord = RecordCount();
        if (m_browseOnly && ShowOpenMode)
            ShowMessageBox(m_fileName + QStringLiteral(" is already in use!~~The file has been "
                                                       "opened in browse only mode. You will not "
                                                       "be able to record any changes."),
                           AppTitle, MsgStyle::information());
    } else {
        if (!AutoCreate || !openFile(accessOf(m_fileOpenMode), sharingOf(m_fileShareMode), true)) {
            openError();
            return;
        }
        m_active = true;
        m_currentRecord = m_lastRecord = 1;
    }

    // An open that ends in an exception leaves the record set as it was, and
    // takes back a file it created, so the next open creates it afresh and
    // its owner gets the chance to fill it.
    try {
        if (create) {
            NewRecData();
            writeRecord(1, m_buffer.data());
            fire(OnCreateFile);
        }
        fire(OnAfterOpen);
    } catch (...) {
        const QString path = m_file.path();
        m_file.close();
        m_active = false;
        restore(before);
        if (create)
            QFile::remove(path);
        throw;
    }
}

void TRecordSet::CloseRecSet() {
    if (!m_active)
        return;
    if (vetoedBy(OnBeforeClose))
        return;
    const QString path = m_file.path();
    const bool synced = m_file.close();
    const QString error = m_file.errorString();
    m_active = false;
    fire(OnAfterClose);
    if (!synced)
        throw ERecordSetException(
            QStringLiteral("Unable to write to database file~%1~~%2").arg(path, error));
}

void TRecordSet::RootRec() {
    if (!m_active)
        return;
    PushRec();
    m_currentRecord = 0;
}

void TRecordSet::PostRec() {
    if (!m_active)
        return;
    if (vetoedBy(OnBeforePost))
        return;
    const int n = m_currentRecord;
    // Before the first record there is nothing to write to. The one exception
    // is the first record of an empty file, which the post then creates.
    const bool firstOfEmpty = m_lastRecord == 0 && n == 1;
    if (!isRecord(n) && !firstOfEmpty)
        return;
    // A post of the bytes already on disk writes nothing, so closing a file
    // that was only looked at leaves it and its time stamp untouched and
    // costs no sync.
    if (firstOfEmpty || !unchangedOnDisk(n)) {
        if (!m_file.canWrite() && !firstOfEmpty) {
            GetRec();
            refuseUnlessWritable();
        }
        writeRecord(n, m_buffer.data());
    }
    if (firstOfEmpty)
        m_lastRecord = RecordCount();
    fire(OnAfterPost);
}

void TRecordSet::NewRec() {
    if (!m_active)
        return;
    if (m_lastRecord >= m_maxRec) {
        fillBlank(NewErrCaption);
        ShowMessageBox(NewErrText, NewErrCaption, MsgStyle::error());
        return;
    }
    refuseUnlessWritable();
    if (vetoedBy(OnBeforeNewRec))
        return;
    // The zero record goes to the file before anything else changes, so a
    // failed write leaves the record set as it was.
    const int n = m_lastRecord + 1;
    const std::vector<uint8_t> blank(size_t(m_recSize), 0);
    writeRecord(n, blank.data());
    m_lastRecord = n;
    m_currentRecord = n;
    std::fill(m_buffer.begin(), m_buffer.end(), uint8_t(0));
    GetRec();
    fire(OnAfterNewRec);
}

void TRecordSet::GetRec() {
    if (!m_active)
        return;
    if (isRecord(m_currentRecord))
        readInto(m_currentRecord, m_buffer.data());
    else
        std::fill(m_buffer.begin(), m_buffer.end(), uint8_t(0));
    fire(OnAfterRead);
}

void TRecordSet::FirstRec() {
    if (!m_active)
        return;
    position(FirstRecord());
    GetRec();
}

void TRecordSet::LastRec() {
    if (!m_active)
        return;
    position(m_lastRecord);
    GetRec();
}

void TRecordSet::NextRec() {
    if (!m_active)
        return;
    const int next = m_currentRecord + 1;
    position(next > m_lastRecord ? FirstRecord() : next);
    GetRec();
}

void TRecordSet::PriorRec() {
    if (!m_active)
        return;
    const int prior = m_currentRecord - 1;
    position(prior < FirstRecord() ? m_lastRecord : prior);
    GetRec();
}

void TRecordSet::PushRec() {
    if (m_active)
        m_priorRecord = m_currentRecord;
}

void TRecordSet::PopRec() {
    if (!m_active)
        return;
    position(m_priorRecord);
    GetRec();
}

void TRecordSet::NewRecData() {
    if (m_active)
        std::fill(m_buffer.begin(), m_buffer.end(), uint8_t(0));
}

void TRecordSet::DeleteRec() {
    if (!m_active)
        return;
    if (RecordCount() <= 1) {
        fillBlank(DelErrCaption);
        ShowMessageBox(DelErrText, DelErrCaption, MsgStyle::error());
        return;
    }
    // Before the first record (after RootRec) nothing is current to delete.
    const int d = m_currentRecord;
    if (!isRecord(d))
        return;
    refuseUnlessWritable();
    fillBlank(DelMsgCaption);
    if (ShowMessageBox(DelMsgText, DelMsgCaption, MsgStyle::confirm()) != MsgResult::Ok)
        return;
    if (vetoedBy(OnBeforeDelete))
        return;

    bool synced = true;
    {
        BusyCursor busy;
        const Snapshot before = snapshot();
        // The records from d on as they were, to put back when a write fails
        // part-way; the file then never holds an employee twice.
        const int last = m_lastRecord;
        std::vector<uint8_t> moved(size_t(last - d + 1) * size_t(m_recSize));
        const auto at = [&](int n) { return moved.data() + size_t(n - d) * size_t(m_recSize); };
        int written = 0;
        try {
            // Every record that moves is read, and shown to OnAfterRead,
            // before the first byte is written, so a handler that throws
            // leaves the file as it was.
            for (int i = d; i < last; ++i) {
                m_currentRecord = i + 1;
                GetRec();
            }
            for (int n = d; n <= last; ++n)
                readInto(n, at(n));
            for (int i = d; i < last; ++i) {
                written = i - d + 1;
                writeRecord(i, at(i + 1));
            }
            if (!m_file.truncate(offsetOf(last)))
                throwWriteError();
        } catch (...) {
            restore(before);
            bool putBack = true;
            for (int i = d; i < d + written; ++i)
                putBack = m_file.writeAt(offsetOf(i), at(i), m_recSize) && putBack;
            // The working record follows the current record again, whatever
            // the records moved through it on their way.
            try {
                GetRec();
            } catch (...) {
            }
            if (!putBack)
                throw ERecordSetException(
                    QStringLiteral("Unable to write to database file~%1~~%2~~The records that "
                                   "had already moved could not be put back either: restore the "
                                   "file from a backup.")
                        .arg(m_file.path(), m_file.errorString()));
            throw;
        }
        m_file.reopen();
        synced = m_file.sync();
        m_lastRecord = RecordCount();
        position(d > m_lastRecord ? FirstRecord() : d);
        GetRec();
    }
    fire(OnAfterDelete);
    if (!synced)
        throwWriteError();
}
