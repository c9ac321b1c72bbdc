// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One clock per data folder. The first clock on a folder holds an advisory
// lock on a file inside that folder, so clocks started from other sessions,
// over ssh or by another runtime folder still meet there; the kernel drops
// the lock when the clock ends however it ends, so no lock is ever stale.
// The clock also listens on a local socket in the runtime folder, named
// after a hash of the folder's canonical path: a later start on the same
// folder asks it to show itself and gives up.
#include <QObject>
#include <QString>

namespace vp {

class LocalLineServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `runtimeDir` holds the socket; empty = the user's runtime folder
    // ($XDG_RUNTIME_DIR, or Qt's per-user fallback).
    explicit SingleInstance(QString runtimeDir = {}, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True: this process is now the clock of `dataDir` and will receive
    // showRequested() (it also runs, with a warning(), when no lock can be
    // taken there at all). False: another clock holds the folder; it has
    // been asked to show itself, and message() says so or why it could not.
    bool tryBecomePrimary(const QString &dataDir);
    bool isPrimary() const { return primary_; }
    // Whether the running clock was reached and asked to show itself.
    bool shownOther() const { return shownOther_; }
    // One line for the user about the last tryBecomePrimary: why this start
    // gives way, or what the clock runs without. Empty when all went well.
    QString message() const { return message_; }

    // The name the socket derives from, for a data folder.
    static QString keyFor(const QString &dataDir);
    // The lock file inside the data folder.
    static QString lockPath(const QString &dataDir);
    QString socketPath(const QString &dataDir) const;

signals:
    // A second start on the same folder wants the clock shown.
    void showRequested();

private:
    enum class LockResult { Taken, HeldElsewhere, Impossible };
    LockResult takeLock(const QString &path, QString *why);
    static bool askPrimaryToShow(const QString &socketPath);
    static QString holderOf(const QString &lockPath);

    QString runtimeDir_;
    int lockFd_ = -1;
    LocalLineServer *server_ = nullptr;
    bool primary_ = false;
    bool shownOther_ = false;
    QString message_;
};

} // namespace vp
