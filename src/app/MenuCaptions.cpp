#include "app/MenuCaptions.h"

#include <QHash>

#include "app/CountdownRecord.h"

namespace vp {

namespace {
// Blanks and control characters, the set the trimming removes.
bool isTrimmed(QChar c) { return c.unicode() <= 0x20; }
} // namespace

QString shortenForMenu(const QString &text, int limit)
{
    if (text.size() <= limit)
        return text;
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isTrimmed(text.at(first)))
        ++first;
    while (last > first && isTrimmed(text.at(last - 1)))
        --last;
    return text.mid(first, qMin<qsizetype>(limit, last - first)) + QStringLiteral("...");
}

QString literalMenuText(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return out;
}

QString countdownItemCaption(int index, const QString &record)
{
    const CountdownRecord r(record);
    return QString::number(index) + QStringLiteral(". ") + r.minutesText() + QLatin1Char(':') +
           r.secondsText() + QStringLiteral("  ") + shortenForMenu(r.fileText(), 15) +
           QLatin1Char(' ') + shortenForMenu(r.messageText(), 15);
}

QString defaultMenuText(const QString &key)
{
    static const QHash<QString, QString> defaults = {
        {QStringLiteral("langPopupLauncher"), QStringLiteral("Launcher")},
        {QStringLiteral("langPopupClip"), QStringLiteral("Clipboard")},
        {QStringLiteral("langPopupClipText"), QStringLiteral("Text")},
        {QStringLiteral("langPopupClipBitmap"), QStringLiteral("Bitmap")},
        {QStringLiteral("langPopupClipClear"), QStringLiteral("Clear")},
        {QStringLiteral("langPopupClipNone"), QStringLiteral("[none]")},
        {QStringLiteral("langPopupMove"), QStringLiteral("Move")},
        {QStringLiteral("langPopupMinimum"), QStringLiteral("Minimum")},
        {QStringLiteral("langPopupStart"), QStringLiteral("Start")},
        {QStringLiteral("langPopupRestart"), QStringLiteral("Restart")},
        {QStringLiteral("langPopupPause"), QStringLiteral("Pause")},
        {QStringLiteral("langPopupStop"), QStringLiteral("Stop")},
        {QStringLiteral("langPopupTop1"), QStringLiteral("Top")},
        {QStringLiteral("langPopupTop2"), QStringLiteral("* Top")},
        {QStringLiteral("langPopupLock1"), QStringLiteral("Lock")},
        {QStringLiteral("langPopupLock2"), QStringLiteral("* Lock")},
        {QStringLiteral("langPopupOption"), QStringLiteral("Option")},
        {QStringLiteral("langPopupExit"), QStringLiteral("Exit")},
    };
    return defaults.value(key);
}

} // namespace vp
