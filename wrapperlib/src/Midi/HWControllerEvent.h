#pragma once

/** One event the hardware controller manager hands a controller screen tree: a kind and the
    kind's payload. Texts are views of strings the sender owns, valid only while the event is
    dispatched; a handler that keeps one copies it. */

#include <cstdint>
#include <string_view>

namespace Corvell::WrapperLib
{

struct HWControllerEvent
{
    enum Kind : int32_t
    {
        kButtonLed = 1,      ///< mIndex: button, mFlag: pressed
        kBrowsePreset = 2,   ///< mIndex: control step, mValue: value
        kValidatePreset = 3, ///< mFlag: pressed
        kBrowserBack = 4,    ///< mIndex: 1 pressed, 0 released
        kParamDisplay = 5,   ///< mFlag: not mode 4, mText1: name, mText2: value text, mValue7
        kSplitPoint = 6,     ///< mNote, mFlag: enabled
        kPartSummary = 7,    ///< mIndex: part, mText1: value text, mFlag: transpose, mValue7: value
        kSoftConnect = 8     ///< no payload
    };

    int32_t mKind = 0;
    int32_t mIndex = 0;
    float mValue = 0.0f;
    uint8_t mFlag = 0;
    uint8_t mNote = 0;
    std::string_view mText1;
    std::string_view mText2;
    int32_t mValue7 = 0;

    /** A button of the device went down or up. */
    static HWControllerEvent Button(int32_t index, bool down) noexcept
    {
        HWControllerEvent event;
        event.mKind = kButtonLed;
        event.mIndex = index;
        event.mFlag = down ? 1 : 0;
        return event;
    }
    /** An event that carries no payload. */
    static HWControllerEvent OfKind(int32_t kind) noexcept
    {
        HWControllerEvent event;
        event.mKind = kind;
        return event;
    }
};

} // namespace Corvell::WrapperLib
