// libFuzzer target: arbitrary bytes as a stored skin file. The reader must
// refuse or accept them without reading past the end, crashing or allocating
// without bound; an accepted skin must also survive colour adjustment, the
// window shape and the dials.
#include "settings/ClockSettings.h"
#include "skin/AnalogDial.h"
#include "skin/ColourAdjust.h"
#include "skin/Skin.h"
#include "skin/SkinFileFormat.h"
#include "skin/SkinFileReader.h"
#include "skin/WindowShape.h"
#include "timers/ClockTime.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

namespace {

QGuiApplication *app = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    app = new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const vp::SkinParseResult parsed = vp::parseSkinFile(bytes);
    if (!parsed.content)
        return 0;
    // what parses must write back to the same bytes
    if (vp::serialiseSkinFile(*parsed.content) != bytes)
        std::abort();
    vp::Skin skin;
    QString problem;
    if (!vp::skinFromContent(*parsed.content, skin, &problem))
        return 0;
    vp::ClockSettings settings;
    settings.baseColorCheck = settings.cstrColorCheck = 1;
    settings.baseColorHLS_H = 100;
    settings.cstrColorHLS_S = -50;
    vp::adjustBaseColours(skin, settings);
    vp::adjustCharacterColours(skin, settings);
    (void)vp::windowShapeRegion(skin);
    QImage frame(64, 64, QImage::Format_RGB32);
    frame.fill(Qt::white);
    vp::ClockTime t;
    t.hour = 3;
    t.second = 15;
    (void)vp::drawAnalogDials(frame, skin, t, vp::CountdownState::Idle, true);
    return 0;
}
