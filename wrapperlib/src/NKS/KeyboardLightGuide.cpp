// Key colours of the host's light guide. Each rule either owns the parameter asked for and
// answers, or passes it on; the first rule that answers ends the computation.

#include "wrapperlib/src/NKS/KeyboardLightGuide.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Corvell::WrapperLib
{

namespace
{

using Param = KeyboardLightGuide::Param;
using KeyState = KeyboardLightGuide::KeyState;
using Keys = std::array<uint8_t, 128>;
constexpr int32_t kAll = KeyboardLightGuide::kAllParams;

// Ids are compared as their 32 bits: internal parameters have bit 31 set.
bool Is(const std::optional<Param>& param, int32_t paramId) noexcept
{
    return param && paramId != kAll && param->mId == static_cast<uint32_t>(paramId);
}

bool IsOn(const std::optional<Param>& param) noexcept
{
    return param && param->mValue != 0.0f;
}

void Fill(Keys& keys, int first, int end, uint8_t state) noexcept
{
    for (int key = std::max(first, 0); key < std::min(end, 128); ++key)
        keys[static_cast<size_t>(key)] = state;
}

// Positions computed from a value are bytes; a value of 0 gives -1, which must not wrap to the
// top of the keyboard.
uint8_t AsByte(long value) noexcept
{
    return static_cast<uint8_t>(std::clamp<long>(value, 0, 255));
}

std::vector<KeyState> AllKeys(const Keys& keys)
{
    std::vector<KeyState> out;
    out.reserve(keys.size());
    for (size_t key = 0; key < keys.size(); ++key)
        out.push_back({ static_cast<uint8_t>(key), keys[key] });
    return out;
}

} // namespace

std::vector<KeyState> KeyboardLightGuide::Compute(int32_t paramId, const Inputs& in)
{
    // First playable note: the keys below it.
    if (in.mFirstPlayableNote && (paramId == kAll || Is(in.mFirstPlayableNote, paramId)))
    {
        const int32_t names = in.mFirstPlayableNoteNames;
        int32_t n = 0;
        if (names > 0)
            n = std::clamp(static_cast<int32_t>(static_cast<float>(names) * in.mFirstPlayableNote->mValue), 0,
                           names - 1);
        std::vector<KeyState> out;
        for (int32_t key = 0; key < std::min(n, 128); ++key)
            out.push_back({ static_cast<uint8_t>(key), kNotPlayable });
        return out;
    }

    // One note's own colour.
    if (in.mNoteColor1 && paramId != kAll && static_cast<uint32_t>(paramId) - *in.mNoteColor1 < 128)
    {
        const auto key = static_cast<uint8_t>(static_cast<uint32_t>(paramId) - *in.mNoteColor1);
        return { { key, static_cast<uint8_t>(static_cast<int32_t>(in.mNoteColorValue)) } };
    }

    Keys keys {};

    // Split: two zones, or one undivided range.
    if (paramId == kAll || Is(in.mSplitMode, paramId) || Is(in.mSplitPoint, paramId))
    {
        if (in.mSplitMode && in.mSplitPoint && IsOn(in.mSplitMode))
        {
            const uint8_t split = AsByte(static_cast<long>(std::trunc(in.mSplitPoint->mValue * 128.0f)));
            Fill(keys, 0, split, kLowerZone);
            Fill(keys, split, 128, kUpperZone);
        }
        else
            Fill(keys, 0, 128, kSingleRange);
        return AllKeys(keys);
    }

    // Bass and grey keys over the 88 keys of a piano.
    if (Is(in.mBassOnOff, paramId) || Is(in.mGreyKeys, paramId))
    {
        Fill(keys, 0, 21, kNotPlayable);
        if (IsOn(in.mGreyKeys))
        {
            const int split = IsOn(in.mBassOnOff) ? 60 : 48;
            Fill(keys, 21, split, kLowerZone);
            Fill(keys, split, 109, kUpperZone);
        }
        else
            Fill(keys, 21, 109, kSingleRange);
        Fill(keys, 109, 128, kNotPlayable);
        return AllKeys(keys);
    }

    // MIDI mode with its lower and upper split, over the 49 keys from 36.
    if (in.mLowerSplit && in.mUpperSplit && in.mMidiMode
        && (Is(in.mLowerSplit, paramId) || Is(in.mUpperSplit, paramId) || Is(in.mMidiMode, paramId)))
    {
        const long mode = std::lround(in.mMidiMode->mValue * 4.0f);
        const bool modeChanged = Is(in.mMidiMode, paramId);
        if (mode != 1 && !modeChanged)
            return {};
        Fill(keys, 0, 128, kNotPlayable);
        switch (mode)
        {
            case 1:
            {
                int lo = AsByte(std::lround(in.mLowerSplit->mValue * 129.0f) - 1);
                const int hi = AsByte(std::lround(in.mUpperSplit->mValue * 129.0f) - 1);
                if (lo > 35)
                    Fill(keys, 36, std::min(lo, 49), kThirdZone);
                else
                    lo = 36;
                const int h = std::clamp(hi, 36, 85);
                Fill(keys, lo, h, kLowerZone);
                Fill(keys, h, 85, kUpperZone);
                break;
            }
            case 0:
            case 4: Fill(keys, 36, 85, kUpperZone); break;
            case 2: Fill(keys, 36, 49, kThirdZone); break;
            case 3: Fill(keys, 36, 85, kLowerZone); break;
            default: Fill(keys, 0, 128, kSingleRange); break;
        }
        return AllKeys(keys);
    }
    return {};
}

} // namespace Corvell::WrapperLib
