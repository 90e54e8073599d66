#pragma once

// A small HTTP server on the loopback address and a release key pair made
// for the run, for tests of the web update.
#include "update/UpdateInfo.h"

#include <QByteArray>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <sodium.h>

#include <map>

// Answers GET requests from a table of paths; a path it does not know gets
// 404. With `silent` it accepts connections and never answers.
class TLoopbackServer {
public:
    TLoopbackServer() {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection())
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { answer(s); });
        });
    }

    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(path));
    }

    std::map<QString, QByteArray> files;
    bool silent = false;
    QStringList requested;

private:
    void answer(QTcpSocket* s) {
        QByteArray& request = m_pending[s];
        request += s->readAll();
        if (!request.contains("\r\n\r\n") || silent)
            return;
        const QString path = QString::fromLatin1(request.split(' ').value(1)).mid(1);
        requested << path;
        const auto it = files.find(path);
        const QByteArray body =
            it == files.end() ? QByteArray("<html>Not found</html>") : it->second;
        s->write((it == files.end() ? "HTTP/1.1 404 Not Found\r\n" : "HTTP/1.1 200 OK\r\n") +
                 QByteArray("Content-Length: ") + QByteArray::number(body.size()) +
                 "\r\nConnection: close\r\n\r\n" + body);
        s->disconnectFromHost();
    }

    QTcpServer m_server;
    std::map<QTcpSocket*, QByteArray> m_pending;
};

struct TKeyPair {
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    TKeyPair() {
        if (sodium_init() < 0)
            qFatal("libsodium cannot start");
        crypto_sign_keypair(pk, sk);
    }
    QString publicKey() const {
        return QString::fromLatin1(
            QByteArray(reinterpret_cast<const char*>(pk), sizeof pk).toBase64());
    }
    QByteArray sign(const QByteArray& message) const {
        QByteArray signature(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(message.constData()),
                             message.size(), sk);
        return signature;
    }
};

inline QByteArray Sha256(const QByteArray& bytes) {
    QByteArray digest(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256(reinterpret_cast<unsigned char*>(digest.data()),
                       reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    return digest;
}

// The update information file as the maker publishes it, signed by `signer`.
inline QByteArray SignedUpdateIni(const QString& version, const QByteArray& digest,
                                  const TKeyPair& signer) {
    return "; published by the maker\r\n[Other]\r\nVersion=9999.99\r\n[Tallyra2025]\r\nVersion=" +
           version.toLatin1() + "\r\nSHA256=" + digest.toHex() +
           "\r\nSignature=" + signer.sign(SignedMessage(version, digest)).toBase64() + "\r\n";
}
