// SPDX-License-Identifier: GPL-3.0-or-later
// vp-skin render: one face, drawn exactly as the clock draws it, to a PNG.
#include "platform/SystemClock.h"
#include "settings/SafeFile.h"
#include "skin/ColourAdjust.h"
#include "skin/FaceRenderer.h"
#include "skin/Skin.h"
#include "skin/SkinButtons.h"
#include "timers/ClockTime.h"
#include "vpskin/CommandSupport.h"
#include "vpskin/Subcommand.h"

#include <QBuffer>
#include <QDateTime>
#include <QImageWriter>

namespace vp::tool {

namespace {

// Tries the format with milliseconds first, then the one without. Text matching neither, such as a
// date with no time, is a usage error.
QDateTime parseAt(const QString &text)
{
    for (const char *fmt : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss"}) {
        const QDateTime dt = QDateTime::fromString(text, QString::fromLatin1(fmt));
        if (dt.isValid())
            return dt;
    }
    throw UsageError(
        QStringLiteral("--at: expected \"YYYY-MM-DD HH:MM:SS[.zzz]\", got \"%1\"").arg(text));
}

CountdownState parseCountdownState(const QString &text)
{
    // The order of the names must match the enum values, because index i is cast to
    // CountdownState; the digits "0" to "4" are accepted too.
    static const char *names[] = {"idle", "started", "running", "elapsed", "paused"};
    const QString t = text.trimmed().toLower();
    for (int i = 0; i < 5; ++i)
        if (t == QLatin1String(names[i]) || t == QString::number(i))
            return static_cast<CountdownState>(i);
    throw UsageError(QStringLiteral("--countdown: unknown state \"%1\" (idle, started, running, "
                                    "elapsed, paused)")
                         .arg(text));
}

// Exactly one comma is required: "3,4" gives "3" and "4", while "3" or "3,4,5" is refused. The
// parts are not trimmed here; parseInt trims them later.
QPair<QString, QString> splitPair(const QString &text, const QString &what)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        throw UsageError(QStringLiteral("%1: expected two values separated by a comma, got \"%2\"")
                             .arg(what, text));
    return {parts[0], parts[1]};
}

} // namespace

// Parses the options, loads the skin and the stored settings, and adjusts the skin's colours from
// those settings. It then builds the face state and the time, draws one face and writes it as a
// PNG. A repeated option keeps its last value, except --pressed, which marks one more button each
// time.
int runRender(const QStringList &args)
{
    QString skinPath, dataDir, out;
    QDateTime at;
    // Goes into ClockTime::tickInSecond; only negative values are refused.
    int tick = 0;
    FaceState state;
    CountdownState countdown = CountdownState::Idle;
    int remaining = 0;

    ArgScanner scan(args);
    while (!scan.atEnd()) {
        const QString a = scan.next();
        if (a == QLatin1String("--data-dir")) {
            dataDir = scan.valueOf(a);
        } else if (a == QLatin1String("--at")) {
            at = parseAt(scan.valueOf(a));
        } else if (a == QLatin1String("--tick")) {
            tick = parseInt(scan.valueOf(a), a);
            if (tick < 0)
                throw UsageError(QStringLiteral("--tick must not be negative"));
        } else if (a == QLatin1String("--countdown")) {
            const auto [st, secs] = splitPair(scan.valueOf(a), a);
            countdown = parseCountdownState(st);
            remaining = parseInt(secs, a);
            if (remaining < 0)
                throw UsageError(QStringLiteral("--countdown: seconds must not be negative"));
        } else if (a == QLatin1String("--pointer")) {
            const auto [x, y] = splitPair(scan.valueOf(a), a);
            state.pointer = QPoint(parseInt(x, a), parseInt(y, a));
        } else if (a == QLatin1String("--pressed")) {
            // Each --pressed sets one more entry, so several buttons can be shown pressed at once.
            state.pressed[parseSkinButton(scan.valueOf(a), a)] = 1;
        } else if (a == QLatin1String("-o")) {
            out = scan.valueOf(a);
        } else if (a.startsWith(QLatin1Char('-'))) {
            throw UsageError(QStringLiteral("unknown option %1").arg(a));
        } else if (skinPath.isEmpty()) {
            skinPath = a;
        } else {
            throw UsageError(QStringLiteral("more than one skin given (%1)").arg(a));
        }
    }
    if (out.isEmpty())
        throw UsageError(QStringLiteral("-o OUT.png is required"));

    Skin skin;
    loadSkinArgument(skinPath, skin);
    const ClockSettings settings = loadRenderSettings(dataDir);
    // The colours are adjusted on the loaded skin before drawing. The countdown fields are set
    // after takeSettings, so the command-line values stand whatever takeSettings writes.
    adjustBaseColours(skin, settings);
    adjustCharacterColours(skin, settings);
    state.takeSettings(settings);
    state.countdown = countdown;
    state.countdownRemaining = remaining;

    // Without --at, the face shows the current local time.
    if (!at.isValid())
        at = RealClock().localNow();
    ClockTime t;
    computeCalendarFields(t, at, settings);
    t.tickInSecond = tick;
    t.lastSecond = t.second;

    const QImage face = redrawFace(skin, t, state);
    // A null image means the skin has no background to draw on.
    if (face.isNull())
        throw CommandError(QStringLiteral("the skin has no background picture"));
    // Encoded first and then put in place whole, so a full disk never leaves
    // a cut-off picture under the requested name.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(face))
        throw CommandError(QStringLiteral("cannot write %1: %2").arg(out, writer.errorString()));
    QString error;
    if (!writeFileAtomically(out, png, &error))
        throw CommandError(error);
    return 0;
}

} // namespace vp::tool
