#pragma once
// The host parameters of the VST3 controller, built from the product's
// parameter table: every product index that has flags, in ascending order,
// then "Bypass" (76) and "Processing" (120).

#include "public.sdk/source/vst/vstparameters.h"

namespace Brelvik
{

// Default value of a product parameter as the host sees it: the factory
// preset "Default" for indices 0 to 9, the table's default elsewhere.
using ParameterDefaultFunction = double (*)(int index);

void registerControllerParameters(Steinberg::Vst::ParameterContainer& parameters,
                                  ParameterDefaultFunction defaultOf);

// Whether the controller keeps a parameter object, and so a value the host
// reads, for an id: the product's automatable and hidden parameters and
// Bypass. Where it keeps none it hands the processor the never-received
// mark, and only there does the processor take the mark from it.
bool keepsParameterObject(Steinberg::Vst::ParamID id);

} // namespace Brelvik
