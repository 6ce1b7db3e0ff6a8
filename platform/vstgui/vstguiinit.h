#pragma once

namespace VSTGUI
{

// Platform set-up and tear-down for the module: init once when the module's
// first user comes, exit when its last goes. Bitmaps and fonts do not depend
// on either, so they may be made before init and outlive exit.
void init(void* instance);
void exit();
bool isInitialized();
void* getInstanceHandle();

// Runs at exit, last added first (the X11 part closes its connection here). A handler added
// again runs once, in its latest place. False for null, or when kMaxExitHandlers others wait.
constexpr int kMaxExitHandlers = 32;
bool addExitHandler(void (*handler)());

} // namespace VSTGUI
