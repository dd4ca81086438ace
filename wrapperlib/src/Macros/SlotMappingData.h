#pragma once

/** The mapping tables of one slot: its macros, its mapping sources and, per family of mapping
    parameters, which parameter holds which target with which amount, curve and range.

    The manager keeps a live and a staging set of three; a slot is built in the staging set
    and exchanged with the live one by moving.
    @code
    const MappingFamilyState& macro1 = slot.families.at("Macro1_Mapped");
    int32_t target = macro1.targetIds[0];
    @endcode
    Message thread only: the audio thread reads a published snapshot, never these tables.
*/

#include <boost/container/static_vector.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvell::WrapperLib
{

struct MappingFamilyDef;
class IMappingParamSelector;

/** Point parameters per envelope axis. */
inline constexpr size_t kMaxEnvelopePoints = 32;

/** The curve of one mapping, held as parameter ids. The first of its 2M + 1 parameters selects
    the last active point, the next M are the x values, the next M the y values. */
struct MacroEnvelope
{
    using IdList = boost::container::static_vector<int32_t, kMaxEnvelopePoints>;

    int32_t pointCountId = -1;
    IdList xIds;
    IdList yIds;
    size_t paramCount = 0; ///< parameters gathered
    size_t pointCount = 0; ///< M

    bool IsEmpty() const noexcept { return pointCountId == -1 && xIds.empty() && yIds.empty(); }
};

/** A mapping source of a slot (a macro, a mirrored or a hardware-control parameter). */
struct MappableParamEntry
{
    const MappingFamilyDef* family = nullptr;
    std::string name;
    std::string mappingParam; ///< its first mapping parameter's name
    int32_t nbMapping = 1;
    int32_t slot = -1;        ///< the slot it maps in; -1 any
};

/** Where one mapping parameter sits in its family. */
struct MappingParamRef
{
    std::string familyName;
    size_t index = 0;
    int32_t slot = 0;
    int32_t targetSlot = 0; ///< -2 "any": the parameter holds a global id
};

/** One family of mapping parameters in a slot; position i runs over `mappingIds`. */
struct MappingFamilyState
{
    std::vector<int32_t> mappingIds;
    std::vector<int32_t> targetIds;
    std::vector<int32_t> ownerIds;
    std::vector<int32_t> amountIds;
    std::vector<int32_t> baseValueIds;
    std::vector<int32_t> totalValueIds;
    std::vector<int32_t> minValueIds;
    std::vector<int32_t> maxValueIds;
    std::vector<MacroEnvelope> envelopes;
    size_t envelopePointCount = 0;
    std::set<std::string> extraCandidates;
    int kind = 0;
    int32_t targetSlot = 0;
};

/** The tables of one slot. */
struct SlotMappingData
{
    int32_t slotIndex = 3; ///< 3 until the manager is initialised
    int32_t instrumentKey = 0;
    bool tabButtonHeld = false;
    std::map<std::string, MappingFamilyState> families;
    std::vector<int32_t> macroIds;
    std::vector<int32_t> macroNameIds;
    std::vector<std::string> macroNames;
    std::unordered_map<int32_t, MappableParamEntry> mappableParams;
    std::map<int32_t, std::vector<IMappingParamSelector*>> paramSelectors;
    std::set<int32_t> listenedTargets;
    std::unordered_map<int32_t, MappingParamRef> mappingParamRefs;
};

} // namespace Corvell::WrapperLib
