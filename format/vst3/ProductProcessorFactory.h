#pragma once
// Creates the product processor that the VST3 processor drives.

#include "QorBaseAudioProcessor.h"
#include "QorMasterAudioProcessor.h"

namespace Brelvik
{
QorBaseAudioProcessor* createProductProcessor(QorMasterAudioProcessor* master);
}
