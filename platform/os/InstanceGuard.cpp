/*
 * Decides through a lock file which process is first under a name, and lets later ones reach it
 * over a local socket beside the lock. The constructor tries the lock once; only the winner opens
 * a server, whose requests acceptConnection() answers from the event loop. A loser keeps just the
 * socket path, over which activateRunning() sends one line and blocks for the reply. Both file
 * names come from keyFor(), so equal names in one folder meet at the same lock and socket.
 */
#include "platform/os/InstanceGuard.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>

namespace vx::os {

namespace {

const QByteArray kActivate = "activate\n";
const QByteArray kConfirmed = "ok\n";

QDir guardFolder(const QString& folder) {
    QString dir = folder;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    return QDir(dir);
}

}  // namespace

bool InstanceGuard::held(const QString& name, const QString& folder) {
    QLockFile lock(guardFolder(folder).filePath(keyFor(name) + QStringLiteral(".lock")));
    lock.setStaleLockTime(0);
    if (lock.tryLock(0)) {
        lock.unlock();
        return false;
    }
    // Other errors, such as a folder that cannot be written, count as not held.
    return lock.error() == QLockFile::LockFailedError;
}

QString InstanceGuard::keyFor(const QString& name) {
    // A name of 65 letters fails the pattern and becomes "instance-" plus 32 hex digits, 41
    // characters in all.
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    if (safe.match(name).hasMatch())
        return name;
    // Anything else could leave the folder or clash with another name: use a digest.
    return QStringLiteral("instance-") +
           QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256)
                                   .toHex()
                                   .left(32));
}

InstanceGuard::InstanceGuard(const QString& name, const QString& folder, QObject* parent)
    : QObject(parent), key_(keyFor(name)) {
    const QDir base = guardFolder(folder);
    socketPath_ = base.filePath(key_ + QStringLiteral(".socket"));
    lock_ = std::make_unique<QLockFile>(base.filePath(key_ + QStringLiteral(".lock")));
    // Only a dead holder makes the lock stale, never its age.
    lock_->setStaleLockTime(0);
    held_ = lock_->tryLock(0);
    if (!held_)
        return;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left behind by a crashed holder; the lock says it is ours now.
    QLocalServer::removeServer(socketPath_);
    connect(server_, &QLocalServer::newConnection, this, &InstanceGuard::acceptConnection);
    server_->listen(socketPath_);
}

InstanceGuard::~InstanceGuard() {
    // The socket goes before the lock: once unlocked, a new holder may already listen at this path
    // and would lose its socket. A loser has no server and removes nothing.
    if (server_) {
        server_->close();
        QLocalServer::removeServer(socketPath_);
    }
    if (held_)
        lock_->unlock();
}

void InstanceGuard::acceptConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A request may arrive in pieces; until its newline is there, the lambda returns and waits
        // for the next readyRead.
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            const QByteArray request = socket->readLine(64);
            if (request == kActivate) {
                // Emitted before the reply, so directly connected slots have run by the time "ok"
                // is sent.
                Q_EMIT activationRequested();
                socket->write(kConfirmed);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

bool InstanceGuard::activateRunning(int timeoutMs) {
    if (held_)
        return false;
    // One deadline spans all waits: of 3000 ms, 1000 spent connecting leave 2000 for the rest. -1
    // waits without limit.
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    socket.write(kActivate);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    QByteArray answer;
    while (!answer.endsWith('\n') && !deadline.hasExpired()) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            break;
        answer += socket.readAll();
    }
    return answer == kConfirmed;
}

}  // namespace vx::os
