#pragma once

// The submitter file (Tallyra.W2S): one record of 564 bytes with the
// submitter's data, which is the same for every client a bookkeeper files
// for, and the state of a batch of clients. Texts are length-prefixed
// single-byte texts; offsets 0 to 554 mirror the RA record of the EFW2 file.

#include <QByteArray>
#include <QString>

#include <optional>

inline constexpr int SubmitterRecordSize = 564;

// The state a batch of clients keeps between program runs: the RW records
// written for all clients since the last Reset, the two "Exclude" boxes and
// the confirmed last client. The submitter file keeps the federal batch's,
// the New Jersey settings file New Jersey's.
struct TEFW2BatchState {
    int TotalRecords = 0;
    bool ExcludeSubmitter = false, ExcludeFinal = false, LastClient = false;
};

struct TSubmitter : TEFW2BatchState {
    QString EIN, UserID, ResubInd, ResubID;
    QString CompanyName, LocationAddr, DeliveryAddr, City, StateCode, ZipCode, ZipCodeExt;
    QString ForeignState, ForeignZip, CountryCode;
    QString SubmitName, SubmitAddr1, SubmitAddr2, SubmitCity, SubmitState, SubmitZip, SubmitZipExt,
        SubmitFSP, SubmitFPC, SubmitCC;
    QString ContactName, ContactPhone, ContactExt, ContactEmail, ContactFax, PreparerCode;

    bool Resubmitted() const { return ResubInd == QStringLiteral("1"); }
};

// The record from its 564 bytes; texts longer than their room are cut to it.
TSubmitter SubmitterFromBytes(const QByteArray& bytes);
QByteArray SubmitterToBytes(const TSubmitter& s);

// Reads the submitter file. A missing file gives the empty record (the
// window creates it so); a file of another size is refused with
// EInOutError naming it, since it is not a submitter file.
TSubmitter ReadSubmitterFile(const QString& path);
// Writes the file whole or not at all; EInOutError on failure, the old file
// kept.
void WriteSubmitterFile(const QString& path, const TSubmitter& s);

// The check of Process, in the window's order: the field (its control name)
// and the message of the first failure.
struct TSubmitterProblem {
    QString Field;
    QString Message;
};
std::optional<TSubmitterProblem> CheckSubmitter(const TSubmitter& s);
