#pragma once

#include <QByteArray>
#include <QString>

struct TUpdateInfo;

// The maker's release signing key (Ed25519, public half, Base64), used when
// the settings name none.
extern const char* const BuiltInReleaseKey;

// The SHA-256 digest of a file's bytes; throws EDownloadException when it
// cannot be read.
QByteArray FileSha256(const QString& path);

// Checks a downloaded setup program against the update information: the
// maker's signature over SignedMessage() must verify with the public key
// (Base64 of 32 bytes) and the file's SHA-256 must be the signed digest.
// Throws EDownloadException naming what failed; returns only when both hold.
void VerifyRelease(const QString& setupFile, const TUpdateInfo& info,
                   const QString& publicKeyBase64);
