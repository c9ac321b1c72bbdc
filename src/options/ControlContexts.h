// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the options dialog's captionless fields belong to, where the label
// beside them alone ("h", "m") would not say: the list column or check box
// whose caption completes the name.
#include "dialogs/ControlNames.h"

namespace vp {

const NameContexts &optionsNameContexts();

} // namespace vp
