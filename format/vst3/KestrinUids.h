#pragma once
// Class ids of the VST3 deliverable. Hosts store them with their projects:
// they never change between versions.

#include "pluginterfaces/base/funknown.h"

namespace Brelvik
{
static const Steinberg::FUID KestrinProcessorUID(0x351D9262, 0x050441F3, 0xB41131D0, 0xBCD1C2DA);
static const Steinberg::FUID KestrinControllerUID(0xFA3F44E1, 0x9067427F, 0x831DE39D, 0x2250AC91);
} // namespace Brelvik
