/*
 * Checks a recorded stream of host edits, kept in arrival order, for well-formed begin, value and
 * end gestures per parameter. The first break found is returned as text naming the parameter and
 * index. heardOf reduces the stream to one parameter's kinds so a test can compare it with a
 * string.
 */
#include "HostGestures.h"

#include <map>

namespace qortest
{
std::string gestureFault(const std::vector<HostEdit>& heard)
{
    std::map<int, bool> open;
    for (size_t i = 0; i < heard.size(); ++i)
    {
        const HostEdit& edit = heard[i];
        // operator[] adds a closed (false) entry the first time a parameter appears.
        bool& isOpen = open[edit.parameter];
        const std::string where =
            " of parameter " + std::to_string(edit.parameter) + " at " + std::to_string(i);
        switch (edit.kind)
        {
        case 'b':
            if (isOpen) return "a begin inside an open one" + where;
            isOpen = true;
            break;
        case 'e':
            if (!isOpen) return "an end without a begin" + where;
            isOpen = false;
            break;
        case 'v':
            if (!isOpen) return "a value outside a begin and end" + where;
            break;
        default:
            return "an edit of no kind" + where;
        }
    }
    // std::map iterates in key order, so when several parameters stay open, the lowest-numbered
    // one is reported.
    for (const auto& parameter : open)
        if (parameter.second) return "parameter " + std::to_string(parameter.first) + " left open";
    return {};
}

std::string heardOf(const std::vector<HostEdit>& heard, int parameter)
{
    std::string kinds;
    for (const HostEdit& edit : heard)
        if (edit.parameter == parameter) kinds += edit.kind;
    return kinds;
}
} // namespace qortest
