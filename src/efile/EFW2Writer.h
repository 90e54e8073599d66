#pragma once

// The records of the SSA's EFW2 file for one client (employer): RA
// (submitter), RE (employer), per employee RW with RO when needed and the
// optional RS state records, RT and RU (totals) and RF (final). Amounts come
// from the Forms W-2 as the W-2 window fills them, so that the file carries
// what the paper shows; RT and RU are the sums of the records written.

#include "efile/TSubmitterRec.h"
#include "forms/FormW2.h"
#include "model/EmployeeRules.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

class QIODevice;
class TCompanyRec;
class TEmployeeRec;
class TFrmDataModule;

// One employee of the file: the W-2 and the parts of the address the W-2
// does not keep apart.
struct TEFW2Employee {
    TFormW2 W2;
    QString City, State, ZipCode;
    // For the New Jersey file: the work state is New Jersey, and the year's
    // totals its RS record reports.
    bool WorksInNewJersey = false;
    double StateEarning = 0, StateTax = 0, DisbEarnings = 0, UnempTax = 0, DisbTax = 0;
    double Plan401k = 0, Plan403b = 0, Plan408k6 = 0, Plan457b = 0, IRASimple = 0;
};

// The employees who get a W-2, in record order; with `newJerseyWorkers` also
// those who work in New Jersey and have New Jersey wages without any W-2
// box. The current employee stays current.
std::vector<TEFW2Employee> CollectEFW2Employees(TFrmDataModule& dm, bool newJerseyWorkers = false);

struct TEFW2Run {
    bool ExcludeSubmitter = false, ExcludeFinal = false;
    // The RF count when it is not this client's own (the last client of a
    // batch counts every client's RW records).
    int FinalCount = -1;
    // One RS record per state line of boxes 15 to 17 after the employee's
    // RW and RO.
    bool StateRecords = false;
    // Records that follow the employee's RW and RO at once (the New Jersey
    // file's RS).
    std::function<QList<QByteArray>(const TEFW2Employee&)> AfterEmployee;
};

struct TEFW2Content {
    QList<QByteArray> Records; // 512 bytes each, without line ends
    int RWCount = 0;
    // The whole file: every record followed by CR LF.
    QByteArray FileBytes() const;
};

// The company check of Process: name, delivery address, city, and for a
// U.S. address the state and a 5-digit ZIP code. EFieldException names the
// field.
void CheckEFW2Company(const TCompanyRec& co);

// The records of one client. `co` carries the W-3 entries as closing the W-3
// window stores them. Throws ENoEmployeesException when nobody gets a W-2,
// EFieldException for a negative box, a company field missing, text that
// has no ASCII form or an amount too large for its field.
TEFW2Content BuildEFW2(const TSubmitter& submitter, const TCompanyRec& co,
                       const std::vector<TEFW2Employee>& employees, const TEFW2Run& run);

// The RS record's employee fields (SSN, name, address) starting at
// position `at`, as in the RW record.
class TEFW2Record;
void PutEFW2Employee(TEFW2Record& r, int at, const TEFW2Employee& e);

// Where the EFW2 files and the batch lists are written: by default the
// device itself. Tests put a writer here that fails part-way, to see that
// the earlier file is kept.
using TEFW2Sink = std::function<qint64(QIODevice& device, const QByteArray& bytes)>;
TEFW2Sink& EFW2Sink();

// Writes the file whole or not at all, then marks it read-only. A read-only
// file of an earlier run is replaced. On failure the earlier file stays as
// it was and EInOutError says why.
void WriteEFW2File(const QString& path, const QByteArray& bytes);
