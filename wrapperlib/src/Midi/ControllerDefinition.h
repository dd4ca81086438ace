#pragma once

/** The records of a controller definition file: one ControllerDefinition per hardware
    controller, its ControllerActions (what is sent when a parameter changes, when the
    controller becomes current, when it stops being current) and the standalone port options.

    Plain data, filled by ControllerDefinitionReader and owned by OutputMidiManager.
    @code
    for (const ControllerDefinition& definition : manager.GetControllers())
        if (auto found = definition.mParamActions.find(id); found != definition.mParamActions.end()) { ... }
    @endcode */

#include "wrapperlib/src/Midi/ActionTypes.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvell::WrapperLib
{

/** Behaviour switches of a controller's screens (the "flags" nodes). */
enum ControllerFlags : uint32_t
{
    kFlagDisplayValues = 0x1,
    kFlagCanSelectFilteringMode = 0x2,
    kFlagFixBrowsingParams = 0x4,
    kFlagLockInCategory = 0x8,
    kFlagAddBackButtonInCategory = 0x10,
    kFlagSelectFirstPresetOnCategoryChange = 0x20,
    kFlagSendThirdLine = 0x40,
    kFlagDontDisplayLikeAnimation = 0x80,
    kFlagIncludeAllTypeSubtype = 0x100
};

/** One thing sent to a controller: its type and protocol version pick the frame writer. */
struct ControllerAction
{
    uint64_t mType = kActionSetValue;
    int32_t mVersion = 1;
    int32_t mParamId = -1;
    int32_t mCc = -1;
    int32_t mSubCommandId = -1;
    int32_t mItemId = -1;
    /** Item ids; 0 stands for "all other items off". */
    std::vector<uint32_t> mItems;
    /** Colour strings (set_led_color_string), raw bytes. */
    std::vector<std::string> mValues;
    int32_t mOnValue = -1;
    int32_t mDiscreteValueCount = 0;
    bool mTransmitFromCc = false;
    bool mTransmitFromRpn = false;
    bool mTransmitFromOther = true;
    /** Steady-clock nanoseconds of the last learned-CC change this action did not send. */
    int64_t mLastCcChangeTime = 0;
    bool mOnlyIfChanged = false;
    bool mAsync = false;
    uint8_t mIndex = 0;
    bool mUseMultipleItems = false;
};

/** One "controller" node. */
struct ControllerDefinition
{
    std::string mName;
    std::vector<std::string> mOutputNames;
    std::vector<std::string> mInputNames;
    std::unordered_map<uint32_t, ControllerAction> mParamActions;
    std::unordered_map<uint32_t, ControllerAction> mCcActions;
    std::vector<ControllerAction> mInitActions;
    std::vector<ControllerAction> mCloseActions;
    bool mOpenOutput = true;
    /** 0 none, 1 all notes, 2 per part. */
    int32_t mMidiForward = 0;
    bool mMatchSubstring = false;
    int32_t mPatchIdSetValues = 0;
    int32_t mPatchIdGlobal = 0;
    uint32_t mFlags = 0;
    bool mSleepBetweenMessages = true;
};

/** The "standalone" node: which MIDI ports the standalone application opens or excludes. */
struct StandaloneMidiOptions
{
    bool mOpenAllInputs = false;
    bool mOpenAllOutputs = false;
    bool mEnableMidiOutput = false;
    std::vector<std::string> mMidiInputs;
    std::vector<std::string> mMidiOutputs;
    std::vector<std::string> mExcludedMidiInputs;
    std::vector<std::string> mExcludedMidiOutputs;
};

} // namespace Corvell::WrapperLib
