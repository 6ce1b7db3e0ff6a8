#pragma once
// What a host hears of a parameter's edits, in the words of no format: a
// begin (VST3 beginEdit, VST 2.4 audioMasterBeginEdit, AAX TouchParameter),
// a value (performEdit, audioMasterAutomate, a set request) or an end
// (endEdit, audioMasterEndEdit, ReleaseParameter). A host that records while
// a parameter is touched needs them well formed.

#include <string>
#include <vector>

namespace qortest
{
struct HostEdit
{
    char kind; // 'b', 'v' or 'e'
    int parameter;
};

// The first way the edits break the rule, or empty when they keep it: per
// parameter, begins and ends alternate starting with a begin, every value
// lies between a begin and its end, and nothing is left open at the end.
std::string gestureFault(const std::vector<HostEdit>& heard);

// The kinds heard for one parameter, in order ("bvve").
std::string heardOf(const std::vector<HostEdit>& heard, int parameter);
} // namespace qortest
