#pragma once

// The hover help of an analyzer panel control: the parameter name of the tag,
// ":", a line break, the tag's help text and a line break. The text lives in a
// static buffer that the next call overwrites.
const char* getControlHelpText(int tag);
