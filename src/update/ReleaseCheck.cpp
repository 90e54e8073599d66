#include "update/ReleaseCheck.h"

#include "common/Exceptions.h"
#include "update/UpdateInfo.h"

#include <QFile>

#include <sodium.h>

// Generated for this program with libsodium's crypto_sign_keypair. Its secret
// half was not kept: a build with this key accepts no update until the maker
// puts the public half of their own release key here or in the settings
// (Update/PublicKey). tools/updatesign makes such a key pair.
const char* const BuiltInReleaseKey = "RNWdI6aw4tW0hBI/wQfiFe4i9zW/b795rQ07ES5nJhQ=";

namespace {

void InitSodium() {
    if (sodium_init() < 0)
        throw EDownloadException(QStringLiteral("The update cannot be checked on this system."));
}

[[noreturn]] void Refuse(const QString& why) {
    throw EDownloadException(QStringLiteral("The downloaded update was refused: ") + why +
                             QStringLiteral("~It has been deleted and nothing was installed."));
}

} // namespace

QByteArray FileSha256(const QString& path) {
    InitSodium();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EDownloadException(f.errorString());
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    while (!f.atEnd()) {
        const QByteArray chunk = f.read(1 << 16);
        if (chunk.isEmpty() && f.error() != QFileDevice::NoError)
            throw EDownloadException(f.errorString());
        crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(chunk.constData()),
                                  chunk.size());
    }
    QByteArray digest(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256_final(&state, reinterpret_cast<unsigned char*>(digest.data()));
    return digest;
}

void VerifyRelease(const QString& setupFile, const TUpdateInfo& info,
                   const QString& publicKeyBase64) {
    InitSodium();
    const QByteArray key = QByteArray::fromBase64(publicKeyBase64.trimmed().toLatin1());
    if (key.size() != crypto_sign_PUBLICKEYBYTES)
        Refuse(QStringLiteral("the release key in the settings is not a valid key."));
    if (info.Sha256.size() != crypto_hash_sha256_BYTES ||
        info.Signature.size() != crypto_sign_BYTES)
        Refuse(QStringLiteral("the update information carries no valid signature."));
    const QByteArray message = SignedMessage(info.Version, info.Sha256);
    if (crypto_sign_verify_detached(
            reinterpret_cast<const unsigned char*>(info.Signature.constData()),
            reinterpret_cast<const unsigned char*>(message.constData()), message.size(),
            reinterpret_cast<const unsigned char*>(key.constData())) != 0)
        Refuse(QStringLiteral("its signature is not the maker's."));
    const QByteArray digest = FileSha256(setupFile);
    if (sodium_memcmp(digest.constData(), info.Sha256.constData(), digest.size()) != 0)
        Refuse(QStringLiteral("it is not the file the maker signed."));
}
