#pragma once

// One run of the EFW2 window's Process and its batch of clients: the files
// in the data folder's EFW2 folder, the batch state in the submitter file,
// the master file and the clients-processed file. The New Jersey batch
// (EFW2NewJersey.h) is the same with its own files. Nothing is counted
// before the client's file was written whole: a refused or failed run
// changes no file, no total and no list.

#include "efile/EFW2Check.h"
#include "efile/EFW2Writer.h"
#include "efile/TSubmitterRec.h"
#include "model/TCompanyRec.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// DataFolder + "EFW2/" (DataFolder ends in "/").
QString EFW2Folder(const QString& dataFolder);
// The client's file: the client file's name with ".txt" for its extension.
QString EFW2ClientPath(const QString& dataFolder, const QString& clientFileName);
QString EFW2MasterPath(const QString& dataFolder);

struct TEFW2Written {
    QString Path;
    int RWCount = 0;
    QList<QByteArray> Records;
    QByteArray Bytes;
    // The self-check of the bytes read back; empty when the file passes.
    std::vector<TEFW2Problem> Problems;
};

// Writes the records whole to `path` (read-only afterwards), reads the file
// back and checks it, as a whole submission when `whole`. Throws as
// WriteEFW2File does, with the old file kept.
TEFW2Written WriteAndCheckEFW2(const QString& path, const TEFW2Content& content, bool whole);
// Builds the client's records and writes and checks them (as a whole
// submission unless a record is excluded). Throws as BuildEFW2 does, before
// anything is written.
TEFW2Written WriteAndCheckEFW2(const QString& path, const TSubmitter& submitter,
                               const TCompanyRec& co, const std::vector<TEFW2Employee>& employees,
                               const TEFW2Run& run);

// The company record as closing the W-3 window leaves it for the file: the
// totals of `all` W-2s stored, the contact defaulted. EFieldException with
// the W-3 window's message when its check refuses.
TCompanyRec CompanyAfterW3(const TCompanyRec& co, const std::vector<TFormW2>& all);

// Where a batch lives: the file of its state (the submitter file, or the
// New Jersey settings file) and the clients-processed file in the program
// folder, the master file in the data folder's EFW2 folder.
struct TEFW2Files {
    QString Submitter, Master, Processed;
};
TEFW2Files EFW2BatchFiles(const QString& programFolder, const QString& dataFolder);

// What every batch of clients does with its lists and its state, whichever
// file keeps that state.
class TEFW2BatchLists {
public:
    QList<QByteArray> Master; // records (512 bytes each) of the master file
    QStringList ClientsProcessed;

    virtual ~TEFW2BatchLists() = default;
    virtual TEFW2BatchState& State() = 0;
    const TEFW2BatchState& State() const { return const_cast<TEFW2BatchLists*>(this)->State(); }

    // The exclusion boxes as the operator sets them for client `index` of
    // `count` run in one go: the first leaves out the final record, later
    // ones the submitter record, the last is confirmed as the last.
    void SetBoxesFor(int index, int count);
    // Reset: empties the master list and the clients processed, deletes the
    // master file and the clients-processed file, sets the total to 0 and
    // clears the last-client flag and both boxes.
    void Reset(const TEFW2Files& files);
    // The company name is already in the clients-processed list (ignoring
    // case).
    bool Processed(const QString& companyName) const;

    // The master file's records (its read-only mark cleared) and the clients
    // processed, as the window opens. EInOutError when a file cannot be read.
    void LoadLists(const TEFW2Files& files);
    // The master file (when it has records; marked read-only) and the
    // clients-processed file (when it has names), each written whole or not
    // at all, as the window closes.
    void SaveLists(const TEFW2Files& files) const;

protected:
    TEFW2BatchLists() = default;
    TEFW2BatchLists(const TEFW2BatchLists&) = default;
    TEFW2BatchLists& operator=(const TEFW2BatchLists&) = default;

    // The RF count of a client of `rwCount` RW records: every client's for
    // the confirmed last client, else the client's own (-1).
    int FinalCount(int rwCount) const;
    // A client whose file was written whole: adds to the total, the clients
    // processed and (in a batch) the master list, and checks "Submitter"
    // after the first client of a batch.
    void Count(const QString& companyName, const TEFW2Written& written);
};

// The federal batch as the window keeps it.
class TEFW2Batch : public TEFW2BatchLists {
public:
    TSubmitter Submitter; // with the total and the three flags

    TEFW2BatchState& State() override { return Submitter; }
    // Process for one client, with the exclusion boxes of the submitter
    // record: writes the client file, then counts the client.
    TEFW2Written Process(const QString& path, const TCompanyRec& co,
                         const std::vector<TEFW2Employee>& employees, bool stateRecords = false);
};

// The batch as the window opens it: the submitter record (created
// zero-filled when missing) and the lists.
TEFW2Batch LoadEFW2Batch(const TEFW2Files& files);
// The batch as the window closes: the submitter record and the lists.
void SaveEFW2Batch(const TEFW2Files& files, const TEFW2Batch& batch);
