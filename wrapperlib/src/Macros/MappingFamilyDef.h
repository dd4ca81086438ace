#pragma once

/** The records of the mapping configuration file: a family of mappings with its pages of
    candidate targets, and the instruments' default macros. The configuration reader fills
    them once; the mapping manager only reads them afterwards.
    @code
    for (const MappedParamDef& def : family.pages[page]) if (def.selectable) ...
    @endcode
*/

#include <array>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

/** A target's range and curve, kept as the formula texts of the file. */
struct MappingRange
{
    std::string min;
    std::string max;
    std::string envYMin;
    std::string envXMid;
    std::string envYMid;
    std::string envYMax;
    std::vector<std::string> envSteps; ///< at most 31
};

/** One alternative target of a candidate, chosen when its test holds; -1.0 is "not set". */
struct MappingCondition
{
    std::string ifParam;
    float value = -1.0f;
    float greaterThan = -1.0f;
    float lessThan = -1.0f;
    float discreteValue = -1.0f;
    float notDiscreteValue = -1.0f;
    bool sampleActive = false;
    std::string param;
    std::string displayName;
    std::string andIf;
    float andDiscreteValue = -1.0f;
    float andNotDiscreteValue = -1.0f;
    float andValue = -1.0f;
    float andNotValue = -1.0f;
    float andGreaterThan = -1.0f;
    float andLessThan = -1.0f;
    std::string and2If;
    float and2Value = -1.0f;
    float and2NotValue = -1.0f;
    float and2DiscreteValue = -1.0f;
    float and2NotDiscreteValue = -1.0f;
    std::string elseParam;
    std::string elseDisplayName;
    MappingRange range;
};

/** A MIDI controller's control for a candidate target. */
struct MappingLayout
{
    std::string name; ///< a controller of the controller definition file
    std::string param;
};

/** One candidate target of a family page. */
struct MappedParamDef
{
    std::string name; ///< the target parameter's name; "-" is a menu separator
    std::string displayName;
    std::string displayParamName;
    bool selectable = true;
    MappingRange range;
    std::vector<MappingCondition> conditions;
    std::vector<MappingLayout> layouts;
};

/** Mapping types: which page of a family applies. */
inline constexpr int kMappingTypeOnePage = 0;      ///< one page for all
inline constexpr int kMappingTypePerInstrument = 1; ///< one page per instrument key
inline constexpr int kMappingTypePerSlot = 2;      ///< one page per slot
/** The kind of the mirrored families, which have no definition. */
inline constexpr int kMappingKindMirror = 3;

/** Destination slots of a family: the slot being built, or any slot (the target is a global id). */
inline constexpr int kDestSlotCurrent = -1;
inline constexpr int kDestSlotAny = -2;

/** A family of mapping parameters, as the configuration file defines it. */
struct MappingFamilyDef
{
    std::string name;
    int kind = kMappingTypeOnePage;
    std::vector<std::vector<MappedParamDef>> pages;
    bool defaultMapping = true;
    std::array<std::string, 3> slotPrefixes;
    int blockIndex = 0;
    int destSlot = kDestSlotCurrent;
};

/** One default macro of an instrument. */
struct DefaultMappingMacro
{
    std::vector<MappedParamDef> params;
    std::string name;
    std::string displayParamName;
};

/** The parameter a candidate resolves to in a slot, with its range. */
struct ResolvedMappedParam
{
    std::string name;
    MappingRange range;
};

} // namespace Corvell::WrapperLib
