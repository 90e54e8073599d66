#pragma once

#include <QString>

// The screenshot mode: pictures of every screen of the build as PNG files in
// `folder`, with `clientFile` (or a small sample client made for the run)
// open for the screens that need one. Nothing of the settings is written.
// Returns the process exit status: 0 when every picture was saved.
int RunScreenshots(const QString& folder, const QString& clientFile, const QString& programFolder);
