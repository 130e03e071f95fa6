#pragma once

#include <cstdint>

namespace ostravane {

/// The splash picture as premultiplied 0xAARRGGBB words, row by row; made from res/splash.png at build time.
extern const int kSplashWidth;
extern const int kSplashHeight;
extern const std::uint32_t kSplashPixels[];

}  // namespace ostravane
