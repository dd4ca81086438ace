#pragma once

/** What the direct reader and writer of the preset text form share: the class versions the
    form carries and the archived types whose class information comes once, before the first
    object of each type. */

#include "jucecorvelllib/src/Preset/PresetData.h"

namespace Corvell::JuceCorvellLib::PresetTextClasses
{

inline constexpr unsigned kPresetDataVersion = boost::serialization::version<PresetData>::value;
inline constexpr unsigned kPresetDataIdVersion = boost::serialization::version<PresetDataId>::value;

/** One flag per archived type with class information: set once its information is done. */
struct Seen
{
    bool presetData = false;
    bool presetDataId = false;
    bool textList = false;
    bool textMap = false;
    bool textPair = false;
    bool idList = false;
    bool idListList = false;
    bool realMap = false;
    bool realPair = false;
};

} // namespace Corvell::JuceCorvellLib::PresetTextClasses
