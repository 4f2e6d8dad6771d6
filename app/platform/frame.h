// One frame of the screen: views that follow pushed data redraw at most this
// often, however fast the data arrives.
#pragma once

namespace platform {

inline constexpr int kFrameMs = 16;

}  // namespace platform
