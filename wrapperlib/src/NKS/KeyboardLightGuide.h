#pragma once

/** The key colours an NKS host shows on its keyboards, from a handful of reserved parameters:
    the first playable note, per-note colours, the split, bass and grey keys, and the MIDI mode
    with its lower and upper split.

    The controller fills the inputs from slot 0 and sends each resulting (key, state):
    @code
    for (const KeyboardLightGuide::KeyState& key : KeyboardLightGuide::Compute(paramId, inputs))
        notifier.SendKeyColor(key.mKey, key.mState);
    @endcode
    Pure; message thread in practice. */

#include <cstdint>
#include <optional>
#include <vector>

namespace Corvell::WrapperLib
{

class KeyboardLightGuide
{
public:
    /** State codes: zones of a split, a third zone, an undivided range, outside the range. */
    static constexpr uint8_t kLowerZone = 1;
    static constexpr uint8_t kUpperZone = 6;
    static constexpr uint8_t kThirdZone = 10;
    static constexpr uint8_t kSingleRange = 16;
    static constexpr uint8_t kNotPlayable = 17;
    /** paramId for a refresh of everything that does not depend on one parameter. */
    static constexpr int32_t kAllParams = -1;

    /** A reserved parameter of slot 0: its id and current normalised value. */
    struct Param
    {
        uint32_t mId = 0;
        float mValue = 0.0f;
    };

    struct Inputs
    {
        std::optional<Param> mFirstPlayableNote;
        int32_t mFirstPlayableNoteNames = 0;  ///< value names of its descriptor
        std::optional<uint32_t> mNoteColor1;  ///< first of 128 ids
        float mNoteColorValue = 0.0f;         ///< the value of the id asked for, when it is a note colour
        std::optional<Param> mSplitMode;
        std::optional<Param> mSplitPoint;
        std::optional<Param> mBassOnOff;
        std::optional<Param> mGreyKeys;
        std::optional<Param> mLowerSplit;
        std::optional<Param> mUpperSplit;
        std::optional<Param> mMidiMode;
    };

    struct KeyState
    {
        uint8_t mKey = 0;
        uint8_t mState = 0;
        bool operator==(const KeyState& other) const noexcept = default;
    };

    /** The keys whose colour depends on `paramId` (the id's 32 bits; kAllParams for the
        periodic refresh, which leaves the per-note colours alone), in key order; empty when
        nothing depends on it. */
    static std::vector<KeyState> Compute(int32_t paramId, const Inputs& inputs);
};

} // namespace Corvell::WrapperLib
