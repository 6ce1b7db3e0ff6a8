#pragma once
// Module set-up and tear-down driven by the entry points: the first user of
// the module runs the registered initialisers, the last one to leave runs the
// terminators (in reverse order). Code that needs such a step registers it
// from a static initialiser.

namespace Qor
{

using ModuleFunction = void (*)();

// False when the fixed table is full.
bool registerModuleInitializer(ModuleFunction function);
bool registerModuleTerminator(ModuleFunction function);

// One more user; the first runs the initialisers. Returns true.
bool enterModule(void* moduleHandle);
// One user fewer; the last runs the terminators. False when there was none.
bool leaveModule();

int moduleUserCount();
// The handle the host gave the first user, or null.
void* moduleHandle();
// The handle of the module this code was loaded with, for first users that
// no host handed one (an AAX window, a VST 2.4 editor); null when unknown.
void* loadedModuleHandle();

} // namespace Qor
