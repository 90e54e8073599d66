#include "storage/PasswordHash.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace {

constexpr char Version = '%';
constexpr int Iterations = 150000;
constexpr int SaltBytes = 6;
constexpr int DigestBytes = 8;
constexpr int StoredBytes = 1 + SaltBytes + DigestBytes;

bool SameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char differ = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        differ |= static_cast<unsigned char>(a[i] ^ b[i]);
    return differ == 0;
}

QByteArray Digest(const QString& password, const QByteArray& salt) {
    return Pbkdf2Sha256(password.toUtf8(), salt, Iterations, DigestBytes);
}

} // namespace

QByteArray Pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                        int length) {
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray out;
    for (quint32 block = 1; out.size() < length; ++block) {
        const char index[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        mac.reset();
        mac.addData(salt);
        mac.addData(index, 4);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype k = 0; k < t.size(); ++k)
                t[k] = char(t[k] ^ u[k]);
        }
        out += t;
    }
    return out.left(length);
}

QString HashFilePassword(const QString& password) {
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    QRandomGenerator* random = QRandomGenerator::system();
    for (char& c : salt)
        c = char(random->bounded(256));
    return QString::fromLatin1(Version + salt + Digest(password, salt));
}

bool FilePasswordMatches(const QString& stored, const QString& typed) {
    const QByteArray bytes = stored.toLatin1();
    if (bytes.size() == StoredBytes && bytes[0] == Version)
        return SameBytes(Digest(typed, bytes.mid(1, SaltBytes)), bytes.mid(1 + SaltBytes));
    return SameBytes(typed.toUtf8(), stored.toUtf8());
}
