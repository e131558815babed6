#pragma once
#include <cstdint>

// Music-clock ticks (about 70 a second, counted from the start of playback) at which the
// show's programs change picture: the main show, then the credits under a run of their own.
namespace art::music::show {

constexpr uint16_t kPart1 = 250;
constexpr uint16_t kPart2 = 5130;
constexpr uint16_t kPart3 = 8135;
constexpr uint16_t kPart4 = 13010;
constexpr uint16_t kMainShowEnd = 18100;

constexpr uint16_t kCreditsFade = 400;
constexpr uint16_t kCreditsCorridor = 527;
constexpr uint16_t kCreditsLights = 3515;
constexpr uint16_t kCreditsScroller = 4715;
constexpr uint16_t kCreditsEnd = 5950;

constexpr uint16_t kClosingFade = 64;  // ticks a host takes to fade the music out

}  // namespace art::music::show
