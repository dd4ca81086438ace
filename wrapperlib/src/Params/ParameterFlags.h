#pragma once

/** The bit sets of a parameter descriptor and the parameter XML attributes that set them:
    behaviour flags, mapping roles, host flags and processor targets. */

#include <array>
#include <cstdint>
#include <string_view>

namespace Corvell::WrapperLib::ParamFlags
{

// Behaviour flags (ParameterDescriptor::mFlags).
inline constexpr uint32_t kSavedInState = 1u << 0;
inline constexpr uint32_t kSavedInPreset = 1u << 1;
inline constexpr uint32_t kSavedInPrefFile = 1u << 2;
inline constexpr uint32_t kNotSetModified = 1u << 3;
inline constexpr uint32_t kIgnoreOnLoad = 1u << 4;
inline constexpr uint32_t kIsAudioSampleObject = 1u << 6;
inline constexpr uint32_t kIsAudioSamplePath = 1u << 7;
inline constexpr uint32_t kResetOnLoad = 1u << 8;
inline constexpr uint32_t kVariableSize = 1u << 9;
inline constexpr uint32_t kOptimizeSave = 1u << 10;
inline constexpr uint32_t kOptimizeLoad = 1u << 11;
inline constexpr uint32_t kHideOnMono = 1u << 12;
inline constexpr uint32_t kHistoryIgnoreFromUI = 1u << 13;
inline constexpr uint32_t kHistoryIgnoreFromProcessor = 1u << 14;
inline constexpr uint32_t kSavedInPresetIfUserChangeMacro = 1u << 15;
inline constexpr uint32_t kMidiAssignable = 1u << 16;
inline constexpr uint32_t kRealtimeMidi = 1u << 17;
inline constexpr uint32_t kParamTransferTarget = 1u << 18;

/** A new descriptor: saved in state and presets, MIDI assignable. */
inline constexpr uint32_t kDefaultFlags = kSavedInState | kSavedInPreset | kMidiAssignable;

struct FlagAttribute
{
    std::string_view attribute;
    uint32_t set;   ///< bits the attribute sets
    uint32_t clear; ///< bits it clears first
};

/** What each behaviour attribute of the parameter XML does to the flags, when true. */
inline constexpr std::array<FlagAttribute, 20> kBehaviourAttributes = { {
    { "savedinstate", kSavedInState, 0 },
    { "savedinpreset", kSavedInPreset, 0 },
    { "savedinpreffile", kSavedInPrefFile | kNotSetModified, kSavedInState | kSavedInPreset | kSavedInPrefFile | kNotSetModified },
    { "notsetmodified", kNotSetModified, kSavedInState | kSavedInPreset },
    { "ignoreonload", kIgnoreOnLoad, 0 },
    { "is_audio_sample_object", kIsAudioSampleObject | kVariableSize, 0 },
    { "is_audio_sample_path", kIsAudioSamplePath, 0 },
    { "resetonload", kResetOnLoad, 0 },
    { "variablesize", kVariableSize, 0 },
    { "optimizesave", kOptimizeSave, 0 },
    { "optimizeload", kOptimizeLoad, 0 },
    { "optimizesaveload", kOptimizeSave | kOptimizeLoad, 0 },
    { "hide-on-mono", kHideOnMono, 0 },
    { "historyignorefromUI", kHistoryIgnoreFromUI, 0 },
    { "historyignorefromprocessor", kHistoryIgnoreFromProcessor, 0 },
    { "savedinpresetifuserchangemacro", kSavedInPresetIfUserChangeMacro, 0 },
    { "midiassignable", kMidiAssignable, 0 },
    { "realtimemidi", kRealtimeMidi, 0 },
    { "param-transfer-target", kParamTransferTarget, 0 },
    { "ismetervalue", kNotSetModified, kSavedInState | kSavedInPreset },
} };

// Mapping roles (ParameterDescriptor::mMappingRoles), in bit order.
inline constexpr std::array<std::string_view, 10> kMappingRoleAttributes = {
    "mappable",
    "map_assignable",
    "is_mapping_param",
    "is_mapping_amount_param",
    "is_mapping_amount_env_param",
    "is_mapping_basevalue_param",
    "is_mapping_totalvalue_param",
    "is_mapping_minvalue_param",
    "is_mapping_maxvalue_param",
    "is_macro_name_param",
};

inline constexpr uint32_t kMappingRoleMappable = 1u << 0;
inline constexpr uint32_t kMappingRoleMapAssignable = 1u << 1;
inline constexpr uint32_t kMappingRoleMappingParam = 1u << 2;
inline constexpr uint32_t kMappingRoleMacroName = 1u << 9;

// Host flags (ParameterDescriptor::mHostFlags): the VST3 parameter-info flags and two of our own.
inline constexpr uint32_t kHostCanAutomate = 0x1;
inline constexpr uint32_t kHostReadOnly = 0x2;
inline constexpr uint32_t kHostProgramChange = 0x8000;
inline constexpr uint32_t kHostBypass = 0x10000;
inline constexpr uint32_t kHostMidiCCHelper = 1024;
inline constexpr uint32_t kHostMeterValue = 2050;

// Processor targets (ParameterDescriptor::mProcessorTarget).
inline constexpr uint32_t kTargetProcessor = 0;
inline constexpr uint32_t kTargetPreProcessor = 1;
inline constexpr uint32_t kTargetBoth = 2;
inline constexpr uint32_t kTargetNotTransmitted = 3;

} // namespace Corvell::WrapperLib::ParamFlags
