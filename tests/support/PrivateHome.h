#pragma once

#include <QByteArray>
#include <QString>

#include <cstdlib>

// Points the home, configuration, data and documents folders at `home`, so
// that a test or fuzz program reads and writes nothing of the developer's own
// settings or documents.
inline void UsePrivateHome(const QString& home) {
    const QByteArray h = home.toLocal8Bit();
    setenv("HOME", h.constData(), 1);
    setenv("XDG_CONFIG_HOME", (h + "/.config").constData(), 1);
    setenv("XDG_DATA_HOME", (h + "/.local/share").constData(), 1);
    setenv("XDG_DOCUMENTS_DIR", (h + "/Documents").constData(), 1);
}
