// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsFile.h"

#include "settings/IniFile.h"

namespace vp {

namespace {

const QString kPos = QStringLiteral("pos");
const QString kData = QStringLiteral("data");

} // namespace

StoredPosition readPosition(const IniFile &ini, const ScreenLayout &layout)
{
    // Each layout value is compared with the current one before the next is read. On the first
    // mismatch p is returned with the later fields left at StoredPosition's defaults. For example,
    // a file saved with monitorCount 2 and read on one monitor returns after the first comparison,
    // so left and top are never read.
    StoredPosition p;
    const QRect &desk = layout.virtualDesktop;
    // Stop at the first difference, like a reader that never looks further.
    p.monitorCount = ini.readInteger(kPos, QStringLiteral("monitorCount"), 0);
    if (p.monitorCount != layout.monitorCount)
        return p;
    p.desktopLeft = ini.readInteger(kPos, QStringLiteral("desktopLeft"), 0);
    if (p.desktopLeft != desk.left())
        return p;
    p.desktopTop = ini.readInteger(kPos, QStringLiteral("desktopTop"), 0);
    if (p.desktopTop != desk.top())
        return p;
    p.desktopWidth = ini.readInteger(kPos, QStringLiteral("desktopWidth"), 1);
    if (p.desktopWidth != desk.width())
        return p;
    p.desktopHeight = ini.readInteger(kPos, QStringLiteral("desktopHeight"), 1);
    if (p.desktopHeight != desk.height())
        return p;
    // Reached only when the count and all four desktop values match, so only then do left and top
    // come from the file.
    p.left = ini.readInteger(kPos, QStringLiteral("left"), 0);
    p.top = ini.readInteger(kPos, QStringLiteral("top"), 0);
    return p;
}

void readSettings(const IniFile &ini, const ScreenLayout &layout, ClockSettings *settings)
{
    // Filled in a local and assigned at the end, so *settings changes in one step after every key
    // has been read.
    ClockSettings s;
    s.pos = readPosition(ini, layout);
    s.skinFileMain = ini.readString(kData, QStringLiteral("skinFileMain"));
    s.skinFilePop = ini.readString(kData, QStringLiteral("skinFilePop"));
    s.langFileName = ini.readString(kData, QStringLiteral("langFileName"));
// For each (name, def) pair in VP_DATA_INT_KEYS, reads the integer key spelled as the field's own
// name into that field, with def when the key is absent.
#define VP_READ_INT_KEY(name, def) s.name = ini.readInteger(kData, QStringLiteral(#name), def);
    VP_DATA_INT_KEYS(VP_READ_INT_KEY)
#undef VP_READ_INT_KEY
    *settings = s;
}

StoredPosition writePosition(IniFile &ini, const ScreenLayout &layout, QPoint windowPos)
{
    // Records the current layout, not the one in the file, so that a later readPosition on the
    // same layout matches every compared field and takes left and top.
    StoredPosition p;
    p.monitorCount = layout.monitorCount;
    p.desktopLeft = layout.virtualDesktop.left();
    p.desktopTop = layout.virtualDesktop.top();
    p.desktopWidth = layout.virtualDesktop.width();
    p.desktopHeight = layout.virtualDesktop.height();
    p.left = windowPos.x();
    p.top = windowPos.y();
    ini.writeInteger(kPos, QStringLiteral("monitorCount"), p.monitorCount);
    ini.writeInteger(kPos, QStringLiteral("desktopLeft"), p.desktopLeft);
    ini.writeInteger(kPos, QStringLiteral("desktopTop"), p.desktopTop);
    ini.writeInteger(kPos, QStringLiteral("desktopWidth"), p.desktopWidth);
    ini.writeInteger(kPos, QStringLiteral("desktopHeight"), p.desktopHeight);
    ini.writeInteger(kPos, QStringLiteral("Left"), p.left);
    ini.writeInteger(kPos, QStringLiteral("Top"), p.top);
    return p;
}

void writeData(IniFile &ini, const ClockSettings &settings)
{
    ini.writeString(kData, QStringLiteral("skinFileMain"), settings.skinFileMain);
    ini.writeString(kData, QStringLiteral("skinFilePop"), settings.skinFilePop);
    ini.writeString(kData, QStringLiteral("langFileName"), settings.langFileName);
// Writes each field of the same table under its own name, so reading and writing share one key
// list.
#define VP_WRITE_INT_KEY(name, def) ini.writeInteger(kData, QStringLiteral(#name), settings.name);
    VP_DATA_INT_KEYS(VP_WRITE_INT_KEY)
#undef VP_WRITE_INT_KEY
}

ClockSettings SettingsFile::load(const ScreenLayout &layout) const
{
    // The load result is not checked: whatever the file fails to provide reads as the defaults
    // given in readSettings.
    IniFile ini;
    ini.load(path_);
    ClockSettings s;
    readSettings(ini, layout, &s);
    return s;
}

bool SettingsFile::savePosition(ClockSettings *settings, const ScreenLayout &layout,
                                QPoint windowPos, QString *error) const
{
    // When the load fails, a too-large file counts as success with nothing written, while any
    // other failure returns false with the error load filled in.
    IniFile ini;
    // A file that exists but cannot be read must not be replaced by one
    // holding only the position: the rest of it would be lost.
    if (!ini.load(path_, error))
        return ini.tooLarge(); // told at start; such a file is left alone

    const StoredPosition p = writePosition(ini, layout, windowPos);
    if (!ini.save(error))
        return false;
    // Set only after the save succeeded, so a failed write leaves settings->pos at what the file
    // last held.
    settings->pos = p;
    return true;
}

bool SettingsFile::saveSettings(ClockSettings *settings, const ScreenLayout &layout,
                                QPoint windowPos, QString *error) const
{
    IniFile ini;
    // Unknown keys and comments of the old file are kept; an unreadable old
    // file is replaced, since everything the clock keeps is written anew.
    ini.load(path_);
    if (ini.tooLarge())
        return true; // told at start; such a file is left alone
    // Sets the path the save below writes to, whatever the load above made of the file.
    ini.setPath(path_);
    const StoredPosition p = writePosition(ini, layout, windowPos);
    writeData(ini, *settings);
    if (!ini.save(error))
        return false;
    settings->pos = p;
    return true;
}

SaveAllResult runSaveAll(const SettingsFile &file, ClockSettings *settings,
                         const ScreenLayout &layout, QPoint windowPos, const SaveAllSteps &steps)
{
    SaveAllResult result;
    // Empty steps are skipped. The first failing step adds its error and ends the lists, but the
    // settings file is still written after them.
    for (const SaveStep &step : steps.lists) {
        if (!step)
            continue;
        QString error;
        if (!step(&error)) {
            result.errors.append(error);
            break;
        }
    }
    QString error;
    // A settings failure returns at once, leaving settingsWritten false and the clipboard step not
    // run.
    if (!file.saveSettings(settings, layout, windowPos, &error)) {
        result.errors.append(error);
        return result;
    }
    result.settingsWritten = true;
    // A clipboard failure is only added to errors; settingsWritten stays true.
    if (steps.clipboard) {
        QString clipError;
        if (!steps.clipboard(&clipError))
            result.errors.append(clipError);
    }
    return result;
}

} // namespace vp
