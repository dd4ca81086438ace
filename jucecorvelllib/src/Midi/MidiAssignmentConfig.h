#pragma once

/** One named set of MIDI learn assignments: which controller (CC 0..127, channel pressure
    128, pitch bend 129), RPN or NRPN of which channel drives which parameter, over which
    range, with which takeover rule.

    A configuration is a plain value: copying it copies every table and flag.
    @code
    MidiAssignmentConfig config;
    config.AddCCAssignment(7, 0, 42, false, false);   // CC 7 of channel 1 drives parameter 42
    config.SetRange(7, 0, 0.25f, 0.75f);
    auto info = config.GetAssignment(7, 0);          // info.found, info.min == 32 / 127.f
    @endcode
    Every operation checks its controller, channel and number: an entry outside the table is
    never created, and lookups of one answer the absent defaults. */

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

enum class MidiControlKind : int32_t
{
    CC = 0,
    RPN = 1,
    NRPN = 2
};

/** How an absolute controller takes over a parameter that moved elsewhere. */
enum TakeoverMode : int32_t
{
    kTakeoverNone = 0,
    kTakeoverHook = 1,
    kTakeoverScale = 2,
    kTakeoverLegacyRelative = 3,
    kTakeoverKnob = 4,
    kTakeoverGlobal = 5 ///< the manager's default mode
};

struct MidiCCAssignment
{
    int32_t paramId = 0; ///< -1: a placeholder entry that only carries flags
    int32_t relative = 0;
    uint8_t min = 0; ///< 1/127 steps
    uint8_t max = 0;
    int32_t takeover = kTakeoverNone;
    bool ignore = false;
    bool editable = false;
    bool onlyIfChanged = false;
    bool nonExclusive = false;
};

struct MidiRpnAssignment
{
    bool sendByAction = false;
    int32_t paramId = 0;
    uint16_t min = 0; ///< 1/16383 steps
    uint16_t max = 0;
    bool editable = false;
    bool nonExclusive = false;
};

struct MidiAssignmentRef
{
    int32_t number = -1;
    int32_t channel = -1;
    MidiControlKind kind = MidiControlKind::CC;
};

/** The answer for one (controller, channel); absent entries give found false and max 1. */
struct MidiAssignmentInfo
{
    int32_t paramId = 0;
    bool found = false;
    float min = 0.0f;
    float max = 1.0f;
    int32_t takeover = kTakeoverNone;
    bool relative = false;
    bool ignore = false;
    bool onlyIfChanged = false;
};

class MidiAssignmentConfig
{
public:
    static constexpr int32_t kNbChannels = 16;
    static constexpr int32_t kNbControllersPerChannel = 130;
    static constexpr int32_t kNbAssignableControllers = kNbChannels * kNbControllersPerChannel;
    static constexpr int32_t kNbRpnNumbers = 16384;
    static constexpr int32_t kNameCapacity = 128;

    static bool IsValidController(int32_t cc) noexcept { return cc >= 0 && cc < kNbControllersPerChannel; }
    static bool IsValidChannel(int32_t ch) noexcept { return ch >= 0 && ch < kNbChannels; }
    static bool IsValidRpnNumber(int32_t number) noexcept { return number >= 0 && number < kNbRpnNumbers; }
    static uint32_t CCKey(int32_t cc, int32_t ch) noexcept
    {
        return static_cast<uint32_t>(cc + ch * kNbControllersPerChannel);
    }
    static uint32_t RpnKey(int32_t number, int32_t ch) noexcept { return static_cast<uint32_t>(number + ch * kNbRpnNumbers); }

    /** The name as stored: at most 127 bytes, cut at a UTF-8 character boundary. */
    std::string GetName() const { return std::string(name.data()); }
    void SetName(std::string_view text) noexcept;

    void AddCCAssignment(int32_t cc, int32_t ch, int32_t paramId, bool ignore, bool onlyIfChanged);
    void RemoveCCAssignment(int32_t cc, int32_t ch);
    MidiAssignmentInfo GetAssignment(int32_t cc, int32_t ch) const noexcept;
    bool IsAssigned(int32_t cc, int32_t ch) const noexcept { return FindCC(cc, ch) != nullptr; }
    int32_t GetParamId(int32_t cc, int32_t ch) const noexcept;
    float GetMinValue(int32_t cc, int32_t ch) const noexcept;
    float GetMaxValue(int32_t cc, int32_t ch) const noexcept;
    void SetRange(int32_t cc, int32_t ch, float minimum, float maximum) noexcept;
    void SetRelative(int32_t cc, int32_t ch, bool value) noexcept;
    bool IsRelative(int32_t cc, int32_t ch) const noexcept;
    void SetTakeoverMode(int32_t cc, int32_t ch, int32_t mode) noexcept;
    bool SetEditable(int32_t cc, int32_t ch, bool value) noexcept;
    bool IsEditable(int32_t cc, int32_t ch) const noexcept;
    void SetNonExclusive(int32_t cc, int32_t ch, bool value) noexcept;
    bool IsNonExclusive(int32_t cc, int32_t ch) const noexcept;

    void AddRpnNrpnAssignment(int32_t number, int32_t ch, int32_t paramId, bool sendByAction, bool nrpn);
    void RemoveRpnNrpnAssignment(int32_t number, int32_t ch, bool nrpn);
    /** (min, max) normalized; (0, 1) when absent. */
    std::pair<float, float> GetRpnNrpnRange(int32_t number, int32_t ch, bool nrpn) const noexcept;
    void SetRpnNrpnRange(int32_t number, int32_t ch, float minimum, float maximum, bool nrpn) noexcept;
    bool SetRpnNrpnEditableFlag(int32_t number, int32_t ch, bool value, bool nrpn) noexcept;
    bool IsRpnNrpnNonExclusive(int32_t number, int32_t ch, bool nrpn) const noexcept;
    void SetRpnNrpnNonExclusiveFlag(int32_t number, int32_t ch, bool value, bool nrpn) noexcept;
    bool FindRpnAssignment(int32_t number, int32_t ch, int32_t& paramId) const noexcept;
    bool FindNrpnAssignment(int32_t number, int32_t ch, int32_t& paramId) const noexcept;

    /** Keeps one controller per parameter: removes the parameter's other exclusive slots
        unless the slot `ref` names is non-exclusive. */
    void PruneParamAssignments(int32_t paramId, const MidiAssignmentRef& ref);
    /** Takes the user's values of this configuration's editable entries from `other`. */
    void MergeEditableEntries(const MidiAssignmentConfig& other);

    /** The (controller, channel) pairs of a parameter, only non-exclusive slots when asked. */
    std::vector<std::pair<int32_t, int32_t>> FindCCAssignmentsOfParam(int32_t paramId, bool onlyNonExclusive) const;

    const MidiCCAssignment* FindCC(int32_t cc, int32_t ch) const noexcept;
    const MidiRpnAssignment* FindRpn(int32_t number, int32_t ch, bool nrpn) const noexcept;

    std::array<char, kNameCapacity> name {};
    std::unordered_map<uint32_t, MidiCCAssignment> ccTable;
    std::unordered_map<uint32_t, MidiRpnAssignment> rpnTable;
    std::unordered_map<uint32_t, MidiRpnAssignment> nrpnTable;
    bool modified = false;
    bool readOnly = true;
    bool factory = false;

private:
    MidiCCAssignment* FindCCEntry(int32_t cc, int32_t ch) noexcept;
    MidiRpnAssignment* FindRpnEntry(int32_t number, int32_t ch, bool nrpn) noexcept;
    std::unordered_map<uint32_t, MidiRpnAssignment>& RpnTable(bool nrpn) noexcept { return nrpn ? nrpnTable : rpnTable; }
    const std::unordered_map<uint32_t, MidiRpnAssignment>& RpnTable(bool nrpn) const noexcept
    {
        return nrpn ? nrpnTable : rpnTable;
    }
    /** The slots of one parameter, apart by their non-exclusive flag: keeping one controller
        per parameter then looks at the exclusive slots only, and a slot is found or erased
        at once however many slots share the parameter. */
    struct ParamSlots
    {
        std::unordered_set<uint64_t> exclusive;
        std::unordered_set<uint64_t> shared;
    };
    static uint64_t SlotCode(int32_t number, int32_t ch, MidiControlKind kind) noexcept;
    static MidiAssignmentRef SlotOf(uint64_t code) noexcept;
    bool IsSlotNonExclusive(const MidiAssignmentRef& slot) const noexcept;
    void AddIndexEntry(int32_t paramId, const MidiAssignmentRef& slot);
    void EraseIndexEntry(int32_t paramId, int32_t number, int32_t ch, MidiControlKind kind);
    /** Follows a slot's new non-exclusive flag in the index of its parameter. */
    void MoveIndexEntry(int32_t paramId, const MidiAssignmentRef& slot, bool nonExclusive);

    /** Parameter id to the slots assigned to it, every kind. */
    std::unordered_map<int32_t, ParamSlots> paramIndex;
};

/** Stored steps of a normalized bound: value x scale, halves away from zero, clamped. */
int32_t ToMidiSteps(float value, int32_t scale) noexcept;

/** A name and factory flag: two configurations of one list differ in one of them. */
struct MidiConfigKey
{
    std::string name;
    bool factory = false;
};

/** The name cut to at most `maxBytes` bytes without splitting a UTF-8 character. */
std::string CutAtCharacterBoundary(std::string_view text, size_t maxBytes);

} // namespace Corvell::JuceCorvellLib
