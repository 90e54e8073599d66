#pragma once

class QPrinter;
class TPageList;

// Applies the stored printer settings to a print job: nothing when no
// printer is named (the system default stays); otherwise the printer, its
// paper size by name, the orientation when asked, collation and two-sided
// printing where the printer supports them, and the copies.
void SetPrinterSetup(QPrinter& printer, bool applyOrientation);

// Sends the pages to the printer with its copy count: in one job when the
// printer makes copies itself, else once per copy, each a single copy.
// Returns the number of jobs sent. Throws EPrintException when the printer
// cannot be started.
int PrintPages(const TPageList& pages, QPrinter& printer);
