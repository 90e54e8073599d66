#pragma once

#include <QString>

#include <vector>

// One file of a client file to copy.
struct TFileCopy {
    QString Source, Target;
};

// Copies the files of a client file (its company and employee file) over
// their targets, all or nothing:
// - a target that another opener holds is refused before anything is copied,
//   since replacing it would leave that opener writing into a file that no
//   longer has a name; the targets stay claimed against other writers until
//   the copies are done;
// - when a copy fails, the targets already replaced get their old contents
//   back, or are removed when they did not exist before, so a target never
//   holds one file of the new client file beside a missing or older other.
// Each copy goes through CopyFileChecked. Throws ECopyFileException with the
// operator's message.
void CopyClientFiles(const std::vector<TFileCopy>& copies);
