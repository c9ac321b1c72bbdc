#pragma once
// One clock per data folder. The first clock on a folder takes a lock and
// listens on a local socket, both named after a hash of the folder's
// canonical path; a later start on the same folder asks it to show itself
// and gives up. Clocks on different folders never meet.
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

namespace vp {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `runtimeDir` holds the lock and the socket; empty = the user's runtime
    // folder ($XDG_RUNTIME_DIR, or Qt's per-user fallback).
    explicit SingleInstance(QString runtimeDir = {}, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True: this process is now the clock of `dataDir` and will receive
    // showRequested(). False: another clock runs on it and has been asked
    // to show itself (or cannot be reached but still holds the lock).
    bool tryBecomePrimary(const QString &dataDir);
    bool isPrimary() const { return primary_; }

    // The name the lock and socket derive from, for a data folder.
    static QString keyFor(const QString &dataDir);
    QString lockPath(const QString &dataDir) const;
    QString socketPath(const QString &dataDir) const;

signals:
    // A second start on the same folder wants the clock shown.
    void showRequested();

private:
    void onNewConnection();
    static bool askPrimaryToShow(const QString &socketPath);

    QString runtimeDir_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer *server_ = nullptr;
    bool primary_ = false;
};

} // namespace vp
