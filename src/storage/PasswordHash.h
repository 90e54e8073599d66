#pragma once

#include <QByteArray>
#include <QString>

// The client file password is kept in the company record's FilePassword as a
// salted, slow hash, never in a form that gives the password back: one
// version byte (never white space, and never one of the characters a password
// may hold, so it cannot be mistaken for an older file's plain text), a
// random salt and the first bytes of a PBKDF2-HMAC-SHA-256 digest. The
// version byte fixes the iteration count, so a stronger setting later can
// still check the files made today.

// PBKDF2 with HMAC-SHA-256 of the password bytes, `length` bytes long.
QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                        int length);

// The stored form of a password for FilePassword: 15 Latin-1 characters with
// a fresh random salt, so the same password gives different bytes each time.
QString HashFilePassword(const QString& password);

// Whether the typed password is the one the stored form was made from; the
// digest is compared in constant time. A stored form that is not a hash of
// ours is the plain text an earlier build wrote, and is compared as such.
bool FilePasswordMatches(const QString& stored, const QString& typed);
