#pragma once

#include <QByteArray>
#include <QString>

// This edition's version, read as a decimal number when compared.
inline const QString CurrentVersion = QStringLiteral("2025.02");

// The update information file the maker publishes (INI format). Section
// "Tallyra2025":
//   Version   = the published version, a decimal number ("2025.03")
//   SHA256    = the setup program's SHA-256 digest, 64 hexadecimal digits
//   Signature = the maker's detached Ed25519 signature of SignedMessage(),
//               in Base64
struct TUpdateInfo {
    QString Version;
    QByteArray Sha256;    // 32 bytes, or empty when the file names none
    QByteArray Signature; // 64 bytes, or empty when the file names none
};

// Reads the update information file. A missing or non-numeric Version (an
// error page served in its place, say) throws EDownloadException: it is a
// failed download, never an up-to-date program.
TUpdateInfo ParseUpdateInfo(const QByteArray& ini);

// Whether a version text ("2025.1") is a greater decimal number than another
// ("2025.02"); both must be well-formed decimal numbers.
bool IsNewerVersion(const QString& published, const QString& current);

// What the maker signs: the product section, the version and the digest, so
// that a signed digest cannot be passed off as another version.
QByteArray SignedMessage(const QString& version, const QByteArray& sha256);
