// The submitter file (Tallyra.W2S) as a disk or another program may leave
// it: a record of the wrong size is refused, any record of the right size
// reads into texts held to their room, writes back, reads back the same and
// goes through the Process checks without harm.
#include "FuzzTarget.h"

#include "efile/TSubmitterRec.h"

TALLYRA_FUZZ_TARGET(submitter) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (bytes.size() != SubmitterRecordSize)
        return;
    const TSubmitter read = SubmitterFromBytes(bytes);
    const QByteArray written = SubmitterToBytes(read);
    FUZZ_CHECK(written.size() == SubmitterRecordSize);
    FUZZ_CHECK(SubmitterToBytes(SubmitterFromBytes(written)) == written);
    FUZZ_CHECK(read.TotalRecords == SubmitterFromBytes(written).TotalRecords);
    CheckSubmitter(read);
}
