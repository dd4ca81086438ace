#pragma once

#include <array>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** The name of each easing type; the easing lookup gives the number in the comment, and 0
    (the number of "Linear") for a name that is none of these. */
inline constexpr std::string_view EasingLinear = "Linear"; // 0
inline constexpr std::string_view EasingInQuad = "InQuad"; // 1
inline constexpr std::string_view EasingOutQuad = "OutQuad"; // 2
inline constexpr std::string_view EasingInOutQuad = "InOutQuad"; // 3
inline constexpr std::string_view EasingInCubic = "InCubic"; // 4
inline constexpr std::string_view EasingOutCubic = "OutCubic"; // 5
inline constexpr std::string_view EasingInOutCubic = "InOutCubic"; // 6
inline constexpr std::string_view EasingInQuart = "InQuart"; // 7
inline constexpr std::string_view EasingOutQuart = "OutQuart"; // 8
inline constexpr std::string_view EasingInOutQuart = "InOutQuart"; // 9
inline constexpr std::string_view EasingInQuint = "InQuint"; // 10
inline constexpr std::string_view EasingOutQuint = "OutQuint"; // 11
inline constexpr std::string_view EasingInOutQuint = "InOutQuint"; // 12
inline constexpr std::string_view EasingSineEaseIn = "SineEaseIn"; // 13
inline constexpr std::string_view EasingSineEaseOut = "SineEaseOut"; // 14
inline constexpr std::string_view EasingSineEaseInOut = "SineEaseInOut"; // 15
inline constexpr std::string_view EasingCircularEaseIn = "CircularEaseIn"; // 16
inline constexpr std::string_view EasingCircularEaseOut = "CircularEaseOut"; // 17
inline constexpr std::string_view EasingCircularEaseInOut = "CircularEaseInOut"; // 18
inline constexpr std::string_view EasingExponentialEaseIn = "ExponentialEaseIn"; // 19
inline constexpr std::string_view EasingExponentialEaseOut = "ExponentialEaseOut"; // 20
inline constexpr std::string_view EasingExponentialEaseInOut = "ExponentialEaseInOut"; // 21
inline constexpr std::string_view EasingElasticEaseIn = "ElasticEaseIn"; // 22
inline constexpr std::string_view EasingElasticEaseOut = "ElasticEaseOut"; // 23
inline constexpr std::string_view EasingElasticEaseInOut = "ElasticEaseInOut"; // 24
inline constexpr std::string_view EasingBackEaseIn = "BackEaseIn"; // 25
inline constexpr std::string_view EasingBackEaseOut = "BackEaseOut"; // 26
inline constexpr std::string_view EasingBackEaseInOut = "BackEaseInOut"; // 27
inline constexpr std::string_view EasingBounceEaseIn = "BounceEaseIn"; // 28
inline constexpr std::string_view EasingBounceEaseOut = "BounceEaseOut"; // 29
inline constexpr std::string_view EasingBounceEaseInOut = "BounceEaseInOut"; // 30

/** The easing names, index = easing type. */
inline constexpr std::array<std::string_view, 31> EasingNames {
    EasingLinear,
    EasingInQuad,
    EasingOutQuad,
    EasingInOutQuad,
    EasingInCubic,
    EasingOutCubic,
    EasingInOutCubic,
    EasingInQuart,
    EasingOutQuart,
    EasingInOutQuart,
    EasingInQuint,
    EasingOutQuint,
    EasingInOutQuint,
    EasingSineEaseIn,
    EasingSineEaseOut,
    EasingSineEaseInOut,
    EasingCircularEaseIn,
    EasingCircularEaseOut,
    EasingCircularEaseInOut,
    EasingExponentialEaseIn,
    EasingExponentialEaseOut,
    EasingExponentialEaseInOut,
    EasingElasticEaseIn,
    EasingElasticEaseOut,
    EasingElasticEaseInOut,
    EasingBackEaseIn,
    EasingBackEaseOut,
    EasingBackEaseInOut,
    EasingBounceEaseIn,
    EasingBounceEaseOut,
    EasingBounceEaseInOut,
};

} // namespace Corvell::JuceCorvellLib
