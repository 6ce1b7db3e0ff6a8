#pragma once
// Keeps the zoom new editors start with, and gives it back when it goes,
// however the test ends: a test that changes an editor's zoom changes it for
// every later editor of the process.

#include "RegistrySettings.h"

class DefaultZoomKept
{
public:
    DefaultZoomKept() : saved(DefaultZoomPercent) {}
    ~DefaultZoomKept() { DefaultZoomPercent = saved; }
    DefaultZoomKept(const DefaultZoomKept&) = delete;
    DefaultZoomKept& operator=(const DefaultZoomKept&) = delete;

private:
    int saved;
};
