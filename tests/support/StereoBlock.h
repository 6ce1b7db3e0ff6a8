#pragma once
// One block of stereo audio in one sample width, with the channel pointer
// arrays that hosts hand to a plug-in.

#include <vector>

namespace QorTestSupport
{
template <typename Sample> struct StereoBlock
{
    explicit StereoBlock(int frames)
        : inLeft(frames), inRight(frames), outLeft(frames), outRight(frames)
    {
        in[0] = inLeft.data();
        in[1] = inRight.data();
        out[0] = outLeft.data();
        out[1] = outRight.data();
    }
    std::vector<Sample> inLeft, inRight, outLeft, outRight;
    Sample* in[2];
    Sample* out[2];
};
} // namespace QorTestSupport
