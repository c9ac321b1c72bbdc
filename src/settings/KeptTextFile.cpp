// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/KeptTextFile.h"

#include "settings/SafeFile.h"
#include "settings/UserNotes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace vp {

namespace {

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString megabytes(qint64 bytes)
{
    // Three significant digits with trailing zeros dropped: 1234567 bytes gives "1.18 MB", and
    // 2097152 bytes gives "2 MB".
    return QString::number(double(bytes) / (1024 * 1024), 'g', 3) + QStringLiteral(" MB");
}

} // namespace

FileStamp FileStamp::of(const QString &path)
{
    FileStamp s;
    struct stat st {};
    // When stat fails (the file is missing or cannot be reached) the default stamp says the file
    // does not exist.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return s;
    s.exists = true;
    s.size = st.st_size;
    // Nanoseconds since the epoch: 2 seconds and 500 nanoseconds give 2000000500. Device and inode
    // identify the file itself rather than its path.
    s.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    return s;
}

bool KeptTextFile::read(QStringList *lines, QString *error)
{
    CompactLines compact;
    const bool ok = read(&compact, error);
    *lines = compact.toStringList();
    return ok;
}

bool KeptTextFile::read(CompactLines *lines, QString *error)
{
    // Every remembered state is reset first, so nothing from an earlier read survives a failed
    // one.
    lines->clear();
    encoding_ = TextEncoding::Utf8;
    tooLarge_ = false;
    lossy_ = false;
    known_ = false;
    onDisk_.clear();
    stamp_ = FileStamp::of(path_);
    // A missing file is made at the next save, even for an empty list.
    if (!stamp_.exists)
        return true;
    if (stamp_.size > maxBytes_) {
        // Left as it is, like a file the clock did not change, until there
        // is something to put in its place.
        tooLarge_ = true;
        known_ = true;
        const QString text = QStringLiteral("%1 is larger than %2 and was not read; the clock "
                                            "works without it.")
                                 .arg(native(path_), megabytes(maxBytes_));
        tellUserOnce(text);
        if (error)
            *error = text;
        return false;
    }
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    // The file may have grown since it was looked at. A buffer sized for
    // the ceiling would be reserved for every small file.
    QByteArray bytes = f.read(stamp_.size);
    // Example: with a ceiling of 1000, a stamp of 900 and a file now 1200 bytes long, the first
    // read takes 900 bytes and this one up to 101 more, so the total of 1001 exceeds the ceiling
    // and the read fails.
    if (f.error() == QFileDevice::NoError && !f.atEnd())
        bytes += f.read(maxBytes_ + 1 - bytes.size());
    if (f.error() != QFileDevice::NoError || bytes.size() > maxBytes_) {
        if (error)
            *error = f.error() != QFileDevice::NoError ? f.errorString()
                                                       : QStringLiteral("the file keeps growing");
        return false;
    }
    DecodedCompactLines decoded = decodeCompactLines(std::move(bytes));
    encoding_ = decoded.encoding;
    lossy_ = decoded.lossy;
    *lines = std::move(decoded.lines);
    // The decoded lines are kept so that write can tell whether anything changed.
    onDisk_ = *lines;
    known_ = true;
    return true;
}

bool KeptTextFile::write(const CompactLines &lines, QString *error)
{
    const FileStamp now = FileStamp::of(path_);
    const bool untouched = now == stamp_;
    // Nothing is written when the file is unchanged on disk since it was read or written and the
    // lines are the same, so its time stays as it was.
    if (known_ && untouched && lines == onDisk_)
        return true;
    // The copy is made only while the file still holds the bytes that were read; one that cannot
    // be made stops the write.
    if (lossy_ && untouched) {
        QString why;
        const QString aside = keepAside(path_, &why);
        if (aside.isEmpty()) {
            if (error)
                *error = QStringLiteral("%1 holds bytes that could not be read as text and was "
                                        "not overwritten: %2")
                             .arg(native(path_), why);
            return false;
        }
        tellUserOnce(QStringLiteral("%1 held bytes that could not be read as text; its original "
                                    "contents are kept in %2.")
                         .arg(native(path_), native(aside)));
    }
    const TextEncoding encoding =
        encoding_ == TextEncoding::ShiftJis ? TextEncoding::Utf8 : encoding_;
    if (!writeTextLines(path_, lines, encoding, error))
        return false;
    encoding_ = encoding;
    tooLarge_ = false;
    lossy_ = false;
    known_ = true;
    onDisk_ = lines;
    // The stamp is refreshed after writing, so the next write can tell its own file from a change
    // made elsewhere.
    stamp_ = FileStamp::of(path_);
    return true;
}

QString KeptTextFile::keepAside(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return {};
    }
    const QByteArray bytes = f.readAll();
    QString aside = path + QStringLiteral(".undecodable");
    // A broken symlink counts as taken. Example: with ".undecodable" and ".undecodable.2" present,
    // the copy goes to ".undecodable.3"; after ".99" the copy fails. An empty result always means
    // failure.
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n) {
        if (n > 99) {
            if (error)
                *error = QStringLiteral("too many earlier copies");
            return {};
        }
        aside = path + QStringLiteral(".undecodable.%1").arg(n);
    }
    if (!writeFileAtomically(aside, bytes, error))
        return {};
    return aside;
}

} // namespace vp
