#pragma once

#include <cstdlib>
#include <memory>

namespace VSTGUI
{
namespace X11
{

// xcb hands its replies over as malloc'd blocks that the caller frees.
struct FreeDeleter
{
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

} // namespace X11
} // namespace VSTGUI
