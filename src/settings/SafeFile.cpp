// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vp {

namespace {

QString systemError(const QString &what, const QString &path, int err)
{
    return QStringLiteral("%1 \"%2\": %3")
        .arg(what, QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(err)));
}

mode_t toMode(QFileDevice::Permissions perms)
{
    mode_t m = 0;
    if (perms & QFileDevice::ReadOwner)
        m |= S_IRUSR;
    if (perms & QFileDevice::WriteOwner)
        m |= S_IWUSR;
    if (perms & QFileDevice::ExeOwner)
        m |= S_IXUSR;
    if (perms & QFileDevice::ReadGroup)
        m |= S_IRGRP;
    if (perms & QFileDevice::WriteGroup)
        m |= S_IWGRP;
    if (perms & QFileDevice::ExeGroup)
        m |= S_IXGRP;
    if (perms & QFileDevice::ReadOther)
        m |= S_IROTH;
    if (perms & QFileDevice::WriteOther)
        m |= S_IWOTH;
    if (perms & QFileDevice::ExeOther)
        m |= S_IXOTH;
    return m;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced (some
// network file systems) is not an error, the data is already on disk.
void syncFolder(const QByteArray &folder)
{
    const int dfd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// The temporary of `fileName`, beside it: "." + name + "." + six characters
// that mkstemp fills in.
QByteArray temporaryTemplate(const QByteArray &folder, const QString &fileName)
{
    return folder + '/' + '.' + QFile::encodeName(fileName) + ".XXXXXX";
}

} // namespace

// As many as the system itself follows in one path (SYMLOOP_MAX on Linux).
constexpr int kMaxLinkHops = 40;

bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error,
                         QFileDevice::Permissions perms)
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("No file name given"));

    QString target = QFileInfo(path).absoluteFilePath();
    // A chain of links is followed to its end: replacing a link in the
    // middle would leave the real file with its old contents.
    for (int hops = 0; QFileInfo(target).isSymLink(); ++hops) {
        const QString resolved = QFileInfo(target).symLinkTarget();
        if (resolved.isEmpty())
            break;
        if (hops == kMaxLinkHops)
            return fail(QStringLiteral("Cannot write \"%1\": too many symbolic links")
                            .arg(QDir::toNativeSeparators(path)));
        target = resolved;
    }
    const QFileInfo finalInfo(target);
    if (finalInfo.isDir())
        return fail(QStringLiteral("Cannot write \"%1\": it is a folder")
                        .arg(QDir::toNativeSeparators(target)));

    const QByteArray targetName = QFile::encodeName(target);
    // A file the user made read-only stays as it is, although the rename
    // below could replace it.
    if (finalInfo.exists() && ::access(targetName.constData(), W_OK) != 0)
        return fail(systemError(QStringLiteral("Cannot write"), target, errno));
    const QByteArray folder = QFile::encodeName(finalInfo.absolutePath());
    QByteArray tmpl = temporaryTemplate(folder, finalInfo.fileName());

    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return fail(systemError(QStringLiteral("Cannot create a file in"), finalInfo.absolutePath(),
                                errno));
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);

    auto abandon = [&](const QString &what, int err) {
        ::close(fd);
        ::unlink(tmpl.constData());
        return fail(systemError(what, target, err));
    };

    struct stat old {};
    mode_t mode = 0;
    if (::stat(targetName.constData(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        // A new file honours the user's umask like any other program's files.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = toMode(perms) & ~mask;
    }
    if (!writeAll(fd, bytes))
        return abandon(QStringLiteral("Cannot write"), errno);
    if (::fsync(fd) != 0)
        return abandon(QStringLiteral("Cannot write"), errno);
    if (::fchmod(fd, mode) != 0)
        return abandon(QStringLiteral("Cannot set the permissions of"), errno);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmpl.constData());
        return fail(systemError(QStringLiteral("Cannot write"), target, err));
    }
    if (::rename(tmpl.constData(), targetName.constData()) != 0) {
        const int err = errno;
        ::unlink(tmpl.constData());
        return fail(systemError(QStringLiteral("Cannot replace"), target, err));
    }
    syncFolder(folder);
    return true;
}

bool removeFile(const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (::unlink(QFile::encodeName(info.absoluteFilePath()).constData()) == 0 || errno == ENOENT)
        return true;
    if (error)
        *error = systemError(QStringLiteral("Cannot delete"), path, errno);
    return false;
}

QString reserveTemporaryName(const QString &path)
{
    const QFileInfo info(QFileInfo(path).absoluteFilePath());
    QByteArray tmpl = temporaryTemplate(QFile::encodeName(info.absolutePath()), info.fileName());
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return {};
    ::close(fd);
    return QFile::decodeName(tmpl);
}

bool isWriterTemporary(const QString &fileName)
{
    // The kept files: s003All.dat and the s00N????.dat lists, the history's
    // txtNNNN.dat and bmpNNNN.dat.
    static const QRegularExpression name(QStringLiteral(
        "^\\.(s00[0-9][A-Za-z]{3,4}|txt[0-9]{4}|bmp[0-9]{4})\\.dat\\.[A-Za-z0-9]{6}$"));
    return name.match(fileName).hasMatch();
}

int removeLeftoverTemporaries(const QString &folder)
{
    const QByteArray dirName = QFile::encodeName(folder);
    DIR *dir = ::opendir(dirName.constData());
    if (!dir)
        return 0;
    int removed = 0;
    const int dfd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.' || !isWriterTemporary(QFile::decodeName(entry->d_name)))
            continue;
        struct stat st {};
        // Only a plain file of our own making; a link or anything else that
        // happens to carry such a name stays.
        if (::fstatat(dfd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid())
            continue;
        if (::unlinkat(dfd, entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

} // namespace vp
