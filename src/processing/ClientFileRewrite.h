#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class TAppSettings;
class TFrmDataModule;

// The payroll commands that change every employee record (automatic
// processing, cancel, posting, the month and quarter close) write the client
// file through RewriteClientFile: all or nothing, and on the disk before they
// report success.

// The commands that keep a copy of the client file before they change it, as
// marked in the company's CommandInProgress while they write.
enum TCommandInProgress : std::uint8_t {
    NoCommand = 0,
    PostingCommand = 1,
    CloseQuarterCommand = 2
};

// Test seam: called after each employee record a rewrite has dealt with,
// with its number, and after the company record with the count + 1; throwing
// from it stands for a failing disk.
using TRewriteFault = std::function<void(int written)>;

struct TRewrite {
    // Changes one employee: called for every employee record in file order,
    // read into the working employee record, which is written back when it
    // changed.
    std::function<void()> Employee;
    // Changes the working company record once every employee was seen; may be
    // empty.
    std::function<void()> Company;
    // Set in the company record on disk (and synced) before the first
    // employee is written, and cleared by the last write. The command's copy
    // of the client file must be taken before.
    TCommandInProgress Mark = NoCommand;
    // The operator's message on failure: Failed + ":~" + the reason + "~~" +
    // Undone when every record was put back, NotUndone when that failed too.
    QString Failed, Undone, NotUndone;
};

// Saves the working records, then applies the rewrite record by record and
// writes the company record last, and syncs both files. When a read or write
// fails, every record already written and the company record are put back as
// they were and EProcessException carries the message; the working company
// record then matches the file (with the mark still set when it could not be
// put back) and the employee that was current is current again.
void RewriteClientFile(TFrmDataModule& dm, const TRewrite& rewrite,
                       const TRewriteFault& fault = nullptr);

// The message of an exception of the program's own or of anything else.
QString FailureText(const std::exception& failure);

// Refuses the payroll commands while the client file holds the mark of a
// posting or quarter close that was interrupted (EProcessException, saying
// how to resolve it).
void RefuseWhileInterrupted(const TFrmDataModule& dm);

// The copy an interrupted command took before changing anything: the
// employee file's path (the company file sits beside it with ".C25").
QString InterruptedCommandCopy(const TFrmDataModule& dm, const TAppSettings& settings);

// Called after a client file has opened. When it holds the mark of an
// interrupted posting or quarter close, tells the operator and offers to put
// back the copy that command took before it changed anything; on Yes the
// copy replaces the client file, which is opened again (without asking for
// its password). True when the copy was put back.
bool OfferToResolveInterruption(TFrmDataModule& dm, TAppSettings& settings);
