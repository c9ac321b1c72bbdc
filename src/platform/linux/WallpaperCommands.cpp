// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/WallpaperCommands.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace vp {

namespace {

QString fileUri(const QString &imagePath)
{
    return QUrl::fromLocalFile(imagePath).toString(QUrl::FullyEncoded);
}

ProgramCall gsettingsSet(const QString &schema, const QString &key, const QString &value)
{
    // Quoting the value as a GVariant string literal makes gsettings read it as a string, whatever
    // characters it holds.
    return {QStringLiteral("gsettings"),
            {QStringLiteral("set"), schema, key, gvariantStringLiteral(value)}};
}

} // namespace

// Unknown names are skipped and the first known one decides: "ubuntu:GNOME" gives true,
// "XFCE:GNOME" gives false; an empty list gives false.
bool wallpaperPortalFirst(const QString &desktops)
{
    // The first name the plan knows decides, as for the plan itself.
    for (const QString &raw : desktops.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString name = raw.trimmed().toLower();
        if (name == QLatin1String("gnome") || name == QLatin1String("kde"))
            return true;
        if (name == QLatin1String("budgie") || name == QLatin1String("unity") ||
            name == QLatin1String("pantheon") || name == QLatin1String("x-cinnamon") ||
            name == QLatin1String("cinnamon") || name == QLatin1String("mate") ||
            name == QLatin1String("xfce"))
            return false;
    }
    return false;
}

QString gvariantStringLiteral(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('\'');
    for (const QChar c : text) {
        // Only backslash and single quote need escaping inside single quotes: it's becomes
        // 'it\'s'.
        if (c == QLatin1Char('\\') || c == QLatin1Char('\''))
            out += QLatin1Char('\\');
        out += c;
    }
    out += QLatin1Char('\'');
    return out;
}

QString plasmaWallpaperScript(const QString &imagePath)
{
    // JSON string syntax is JavaScript string syntax, apart from two line
    // separators that older engines refuse inside literals.
    QString literal = QString::fromUtf8(
        QJsonDocument(QJsonArray{fileUri(imagePath)}).toJson(QJsonDocument::Compact));
    // Serializing a one-element array gives ["..."]; dropping the first and last characters leaves
    // the quoted, escaped string, quotes included.
    literal = literal.mid(1, literal.size() - 2);
    literal.replace(QChar(0x2028), QLatin1String("\\u2028"));
    literal.replace(QChar(0x2029), QLatin1String("\\u2029"));
    // The script points every Plasma desktop at the image plugin and writes the Image key; %1 is
    // already a complete string literal.
    return QStringLiteral(
               "var all = desktops();\n"
               "for (var i = 0; i < all.length; i++) {\n"
               "    var d = all[i];\n"
               "    d.wallpaperPlugin = \"org.kde.image\";\n"
               "    d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
               "    d.writeConfig(\"Image\", %1);\n"
               "}\n")
        .arg(literal);
}

QVector<ProgramCall> xfceWallpaperCalls(const QStringList &listedProperties,
                                        const QString &imagePath)
{
    QVector<ProgramCall> calls;
    for (const QString &line : listedProperties) {
        const QString property = line.trimmed();
        // Each listed property of that shape is set, so every monitor and workspace the listing
        // names gets the image.
        if (property.startsWith(QLatin1String("/backdrop/")) &&
            property.endsWith(QLatin1String("/last-image")))
            calls.append({QStringLiteral("xfconf-query"),
                          {QStringLiteral("-c"), QStringLiteral("xfce4-desktop"),
                           QStringLiteral("-p"), property, QStringLiteral("-s"), imagePath}});
    }
    // When the listing names none, the default screen0/monitor0/workspace0 property is created
    // (-n) as a string.
    if (calls.isEmpty())
        calls.append({QStringLiteral("xfconf-query"),
                      {QStringLiteral("-c"), QStringLiteral("xfce4-desktop"), QStringLiteral("-p"),
                       QStringLiteral("/backdrop/screen0/monitor0/workspace0/last-image"),
                       QStringLiteral("-n"), QStringLiteral("-t"), QStringLiteral("string"),
                       QStringLiteral("-s"), imagePath}});
    return calls;
}

WallpaperPlan wallpaperPlanFor(const QString &desktops, const QString &imagePath,
                               const std::function<bool(const QString &)> &installed)
{
    // An empty path stays empty instead of turning into the working folder.
    const QString path = imagePath.isEmpty() ? QString() : QFileInfo(imagePath).absoluteFilePath();
    WallpaperPlan plan;
    plan.via = WallpaperPlan::Via::Programs;
    const QStringList names = desktops.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // As in wallpaperPortalFirst, the first name this plan knows decides; "ubuntu:GNOME" reaches
    // the gnome branch.
    for (const QString &raw : names) {
        const QString name = raw.trimmed().toLower();
        if (name == QLatin1String("gnome") || name == QLatin1String("budgie") ||
            name == QLatin1String("unity") || name == QLatin1String("pantheon")) {
            // Both pictures get the same URI so the wallpaper shows in the light and the dark
            // style.
            const QString uri = fileUri(path);
            const QString schema = QStringLiteral("org.gnome.desktop.background");
            // Newer GNOME keeps a second picture for the dark style.
            plan.programs = {gsettingsSet(schema, QStringLiteral("picture-uri"), uri),
                             gsettingsSet(schema, QStringLiteral("picture-uri-dark"), uri)};
            return plan;
        }
        if (name == QLatin1String("x-cinnamon") || name == QLatin1String("cinnamon")) {
            plan.programs = {gsettingsSet(QStringLiteral("org.cinnamon.desktop.background"),
                                          QStringLiteral("picture-uri"), fileUri(path))};
            return plan;
        }
        if (name == QLatin1String("mate")) {
            // MATE's key takes a plain path, not a URI.
            plan.programs = {gsettingsSet(QStringLiteral("org.mate.background"),
                                          QStringLiteral("picture-filename"), path)};
            return plan;
        }
        if (name == QLatin1String("kde")) {
            plan.via = WallpaperPlan::Via::PlasmaScript;
            plan.plasmaScript = plasmaWallpaperScript(path);
            return plan;
        }
        if (name == QLatin1String("xfce")) {
            // The plan keeps only the path; the xfconf calls depend on a property listing, which
            // xfceWallpaperCalls turns into calls.
            plan.via = WallpaperPlan::Via::XfceProperties;
            plan.imagePath = path;
            return plan;
        }
    }
    // No known desktop: feh is asked for first, and xwallpaper only when feh is missing.
    if (installed(QStringLiteral("feh"))) {
        plan.programs = {{QStringLiteral("feh"), {QStringLiteral("--bg-fill"), path}}};
        return plan;
    }
    if (installed(QStringLiteral("xwallpaper"))) {
        plan.programs = {{QStringLiteral("xwallpaper"), {QStringLiteral("--zoom"), path}}};
        return plan;
    }
    // Neither program found; programs stays empty.
    plan.via = WallpaperPlan::Via::Nothing;
    return plan;
}

} // namespace vp
