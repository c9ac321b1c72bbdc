// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The built-in skin, drawn from the program's own bitmap resources.
#include <QImage>
#include <QString>

namespace vp {

struct Skin;

// Loads a bitmap resource by name (":/NAME.bmp") as a 32-bit RGB image.
// Throws std::runtime_error when the resource is missing: the resources are
// part of the program, so that is a build fault, not a user error.
QImage loadResourceImage(const QString &name);

// Fills every field of `skin` with the built-in skin: images (source and
// display copy), metrics, element groups, buttons, animation; header values 0.
void buildDefaultSkin(Skin &skin);

} // namespace vp
