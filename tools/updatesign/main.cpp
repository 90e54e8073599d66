// updatesign keygen SECRETFILE        writes a new release key pair: the secret
//                                     half to SECRETFILE (readable by its owner
//                                     only), the public half to stdout
// updatesign sign SECRETFILE VERSION SETUP
//                                     writes the update information file for
//                                     the setup program to stdout
#include "update/ReleaseCheck.h"
#include "update/UpdateInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <sodium.h>

namespace {

int Fail(const QString& message) {
    QTextStream(stderr) << message << Qt::endl;
    return 1;
}

int KeyGen(const QString& secretFile) {
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(pk, sk);
    QFile out(secretFile);
    if (out.exists())
        return Fail(
            QStringLiteral("%1 exists; a release key is never overwritten.").arg(secretFile));
    if (!out.open(QIODevice::WriteOnly) ||
        !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return Fail(out.errorString());
    out.write(QByteArray(reinterpret_cast<const char*>(sk), sizeof sk).toBase64() + '\n');
    sodium_memzero(sk, sizeof sk);
    if (!out.flush())
        return Fail(out.errorString());
    QTextStream(stdout) << QByteArray(reinterpret_cast<const char*>(pk), sizeof pk).toBase64()
                        << Qt::endl;
    return 0;
}

int Sign(const QString& secretFile, const QString& version, const QString& setup) {
    QFile in(secretFile);
    if (!in.open(QIODevice::ReadOnly))
        return Fail(in.errorString());
    QByteArray sk = QByteArray::fromBase64(in.readAll().trimmed());
    if (sk.size() != crypto_sign_SECRETKEYBYTES)
        return Fail(QStringLiteral("%1 holds no release key.").arg(secretFile));
    // Checked the way the program will read it.
    const QString ini = QStringLiteral("[Tallyra2025]\nVersion=%1\n").arg(version);
    try {
        ParseUpdateInfo(ini.toLatin1());
    } catch (const std::exception&) {
        return Fail(QStringLiteral("The version must be a decimal number such as 2025.03."));
    }
    QByteArray digest;
    try {
        digest = FileSha256(setup);
    } catch (const std::exception& e) {
        return Fail(QString::fromUtf8(e.what()));
    }
    const QByteArray message = SignedMessage(version, digest);
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(message.constData()),
                         message.size(), reinterpret_cast<const unsigned char*>(sk.constData()));
    sodium_memzero(sk.data(), sk.size());
    QTextStream(stdout) << ini << "SHA256=" << digest.toHex()
                        << "\nSignature=" << signature.toBase64() << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (sodium_init() < 0)
        return Fail(QStringLiteral("libsodium cannot start."));
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("keygen"))
        return KeyGen(args[1]);
    if (args.size() == 4 && args[0] == QLatin1String("sign"))
        return Sign(args[1], args[2], args[3]);
    return Fail(QStringLiteral("usage: updatesign keygen SECRETFILE\n"
                               "       updatesign sign SECRETFILE VERSION SETUP"));
}
