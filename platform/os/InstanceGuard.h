#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

namespace vx::os {

// At most one running program per name and user: a lock file (released by the system when the
// holder dies) and, beside it, a local socket through which a later start asks the running
// program to bring its main window to the front.
class InstanceGuard : public QObject {
    Q_OBJECT
public:
    // `folder` empty: the user's runtime folder (private to the user, unlike /tmp).
    explicit InstanceGuard(const QString& name, const QString& folder = {},
                           QObject* parent = nullptr);
    ~InstanceGuard() override;

    // True when another process already holds the name.
    bool alreadyRunning() const { return !held_; }
    // The name as used for the files: letters, digits, "_" and "-" only, else a hash of it.
    QString key() const { return key_; }
    static QString keyFor(const QString& name);
    // Whether a live process holds the name, without taking it (a companion program's guard).
    static bool held(const QString& name, const QString& folder = {});

    // Later start: asks the running program to come to the front and waits at most `timeoutMs`
    // for its confirmation. False when it did not answer (or this is the first start).
    bool activateRunning(int timeoutMs = 3000);

Q_SIGNALS:
    // First start: a later start asked for the main window.
    void activationRequested();

private:
    void acceptConnection();

    QString key_;
    QString socketPath_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    bool held_ = false;
};

}  // namespace vx::os
