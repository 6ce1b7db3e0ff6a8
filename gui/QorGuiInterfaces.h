#pragma once

// The format-neutral GUI interfaces: what product editors, panels and controls
// see of the window, the host and the skin.
#include "QorDrawContext.h"
#include "QorGraphicsPath.h"
#include "QorGuiTypes.h"
#include "QorMasterGraphicalEngine.h"
#include "QorOffscreenContext.h"
#include "QorPresetBarEditor.h"
#include "QorResource.h"
