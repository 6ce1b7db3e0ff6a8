#pragma once

#include "QorGuiTypes.h"

class QorViewContainer;

// The window-side services the preset-bar logic needs. Dialog texts are
// zero-terminated 8-bit strings; a chosen path is copied into `path`, which
// holds `pathSize` bytes, and a path that does not fit is no choice at all.
class QorPresetBarEditor
{
public:
    virtual void setHintsEnabled(bool enabled) = 0;
    virtual bool openFileDialog(const char* title, const char* initialFolder,
                                const char* filterDescription, const char* extension, char* path,
                                int pathSize) = 0;
    virtual bool saveFileDialog(const char* title, const char* initialFolder,
                                const char* defaultName, const char* filterDescription,
                                const char* extension, char* path, int pathSize) = 0;
    virtual void setZoom(double factor) = 0;
    // As QorMasterGraphicalEngine::createViewContainer, but marked as part of the
    // preset bar so that it is placed at window level above the product editor.
    virtual QorViewContainer* createBarContainer(const QorRect& rect) = 0;

protected:
    ~QorPresetBarEditor() = default;
};
