#pragma once

#include <vector>

// The jobs a print of `copies` copies is sent as: one job asking the
// printer for all copies when it can make them itself, otherwise one job
// of a single copy per copy. Each entry is the copy count of one job.
std::vector<int> PrintJobCopies(int copies, bool printerMakesCopies);
