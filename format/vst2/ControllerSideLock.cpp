#include "ControllerSideLock.h"

#include "HostCallOutbox.h"
#include "QorVST24EffectWrapper.h"

#include <mutex>
#include <type_traits>

namespace Brelvik
{
namespace
{
// Never destroyed: a host may close its effects from its exit handler, after
// the module's static objects are gone.
static_assert(std::is_trivially_destructible<std::recursive_mutex>::value,
              "a lock that outlives exit");

std::recursive_mutex& controllerSide()
{
    static std::recursive_mutex mutex;
    return mutex;
}

// How deep the holding thread has nested; read and written only under the lock.
int holdDepth = 0;
} // namespace

ControllerSideLock::ControllerSideLock(QorVST24EffectWrapper* plugin) : plugin(plugin)
{
    controllerSide().lock();
    ++holdDepth;
}

ControllerSideLock::~ControllerSideLock()
{
    const bool outermost = --holdDepth == 0;
    if (outermost && plugin) plugin->keepProgramNameCurrent();
    HostCallOutbox::Batch batch;
    const int count = outermost && plugin ? plugin->takeHostCalls(batch) : 0;
    controllerSide().unlock();
    if (count > 0) plugin->sendHostCalls(batch, count);
}

} // namespace Brelvik
