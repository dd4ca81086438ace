#pragma once

#include "basictools/math/mapping/IPotardMapping.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"

#include <array>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvell::WrapperLib
{

/** The descriptor table of one instrument: its VST parameters (indices 0, 1, 2 ...) and its
    internal parameters (index | kInternalParamIdBit), the index lists derived from their
    flags, the name index, the engine bindings, the MIDI controller assignments, the item
    lists and the named custom mapping curves.

    Content loading fills a table once (reserving both vectors first, so that references to
    stored descriptors stay valid); afterwards it is read by every instance of the instrument.
    Lookups by index never throw: an out-of-range index is logged and answered with a
    default-constructed fallback descriptor.
    @code
    InstrumentParamDesc& table = InstrumentParamDescArray::GetInstance()->Find(82);
    const ParameterDescriptor& cutoff = table.GetDescriptor(kInternalParamIdBit | 3);
    @endcode
*/
class InstrumentParamDesc
{
public:
    /** {state list, preset list} of transmitted indices, stored without bit 31. */
    struct TransmittedLists
    {
        std::vector<uint32_t> mState;
        std::vector<uint32_t> mPreset;
    };

    /** Which of the three transmitted pairs. */
    enum TransmittedKind
    {
        kTransmittedInternalFloat = 0,
        kTransmittedInternalData = 1,
        kTransmittedVst = 2
    };

    /** Number of MIDI controller helper parameters: 16 channels x 130 controllers. */
    static constexpr uint32_t kNbMidiCCHelpers = 16 * 130;
    /** mFirstMIDIHelper until content loading adds helpers. */
    static constexpr uint32_t kNoMidiHelper = 0xFFFFFFFFu;

    InstrumentParamDesc();
    ~InstrumentParamDesc();
    InstrumentParamDesc(const InstrumentParamDesc&) = delete;
    InstrumentParamDesc& operator=(const InstrumentParamDesc&) = delete;

    //==============================================================================
    // Descriptors

    /** The VST descriptor of `index`, or the internal one of index & 0x7FFFFFFF when bit 31 is
        set; out of range: logs and returns the fallback descriptor. */
    const ParameterDescriptor& GetDescriptor(uint32_t index) const noexcept;
    ParameterDescriptor& GetDescriptor(uint32_t index) noexcept;

    /** The same lookup for parameters that must exist: out of range throws CException
        "GetDescriptorForCorvellMandatoryParameter". */
    const ParameterDescriptor& GetDescriptorForCorvellMandatoryParameter(uint32_t index) const;

    /** Appends `descriptor` to `target` (mVstParamDescriptors with index = its size, or
        mInternalParamDescriptors with index = its size | bit 31) and updates the name index
        and the lists. Throws CException for a duplicate name or a target or index that does
        not fit; the table is then unchanged. */
    void AddDescriptor(std::vector<ParameterDescriptor>& target, const ParameterDescriptor& descriptor, int32_t index);
    void AddDescriptor(std::vector<ParameterDescriptor>& target, ParameterDescriptor&& descriptor, int32_t index);

    /** Enters name -> index into the name index; a present name throws CException
        "<name>: duplicate parameter name.". */
    void CheckDuplicateName(const std::string& name, int32_t index);

    /** The index of the parameter named `name` (bit 31 for internal ones). */
    std::pair<int32_t, bool> FindByName(std::string_view name) const;

    /** Appends a new empty item list and returns it. */
    ItemList& CreateItemList();

    /** Enters an owned custom curve under its name; a present name throws CException
        "Custom mapping '<name>' already defined". */
    void AddCustomMapping(const std::string& name, std::unique_ptr<MappingTools::IPotardMappingCustom> mapping);
    /** The custom curve of that name, or null. */
    const MappingTools::IPotardMappingCustom* FindCustomMapping(std::string_view name) const;

    /** Binds a descriptor to the engine's parameter id (and the pre-processor's second id);
        false and a log line for an index out of range. */
    bool SetDescriptorPlugInsBinding(uint32_t index, std::optional<uint32_t> secondEngineId, uint32_t engineId);
    /** Marks a descriptor as not transmitted to the engine; false for an index out of range. */
    bool SetShouldBeSentToEngine(uint32_t index);
    /** The parameter index bound to an engine id (bit 31 for internal ones). */
    std::optional<int32_t> FindEngineBinding(uint32_t engineId) const;

    //==============================================================================
    // MIDI controllers

    /** mFirstMIDIHelper; without helpers logs an assertion failure and answers kNoMidiHelper. */
    uint32_t GetFirstMIDICCHelperVstIndex() const noexcept;
    /** Fixed assignment: controller -> the index of `name`; a VST index also loses its host
        flags and MIDI assignability and becomes a fixed controller. Unknown names are ignored. */
    void AssignMidiCC(const std::string& name, int32_t controller);
    /** Channel assignment: (channel, controller) -> the index of `name`; unknown names are ignored. */
    void AssignChannelMidiCC(const std::string& name, int32_t channel, int32_t controller);
    /** The parameter index assigned to a controller on every channel. */
    std::optional<int32_t> FindFixedMidiCC(int32_t controller) const;
    /** The parameter index assigned to exactly (channel, controller). */
    std::optional<int32_t> FindChannelMidiCC(int32_t channel, int32_t controller) const;

    //==============================================================================
    // Derived lists (indices carry bit 31 for internal parameters, except the transmitted lists)

    const std::vector<int32_t>& GetMappingList() const noexcept { return mMappingList; }
    const std::vector<int32_t>& GetPrefFileList() const noexcept { return mPrefFileList; }
    const std::vector<int32_t>& GetVersionedMappingList() const noexcept { return mVersionedMappingList; }
    /** Saved in the state but not in presets: a preset load carries their live values over
        unless a state is being restored. */
    const std::vector<int32_t>& GetStateOnlyList() const noexcept { return mStateOnlyList; }
    /** Saved neither in the state nor in presets: a preset load always carries them over. */
    const std::vector<int32_t>& GetUnsavedList() const noexcept { return mUnsavedList; }
    /** "optimizeload" parameters: their changed flag survives only a real change. */
    const std::vector<int32_t>& GetOptimizedLoadList() const noexcept { return mOptimizedLoadList; }
    const std::vector<int32_t>& GetEngineListenerList() const noexcept { return mEngineListenerList; }
    const TransmittedLists& GetTransmittedLists(TransmittedKind kind) const noexcept { return mTransmitted[kind]; }
    const std::set<int32_t>& GetStreamSet() const noexcept { return mStreamSet; }
    const std::map<int32_t, int32_t>& GetFixedMidiCCMap() const noexcept { return mFixedMidiCC; }
    const std::map<std::pair<int32_t, int32_t>, int32_t>& GetChannelMidiCCMap() const noexcept { return mChannelMidiCC; }
    const std::map<uint32_t, int32_t>& GetEngineBindingMap() const noexcept { return mEngineBinding; }

    //==============================================================================
    // Versions

    const std::string& GetGeneratedInstrumentVersion() const noexcept { return mGeneratedVersion; }
    void SetGeneratedInstrumentVersion(std::string version) { mGeneratedVersion = std::move(version); }
    /** Major, minor and bugfix of the parameter description (content loading checks their bounds). */
    const std::array<uint8_t, 3>& GetDescriptionVersion() const noexcept { return mDescriptionVersion; }
    void SetDescriptionVersion(uint8_t major, uint8_t minor, uint8_t bugfix) noexcept;

    /** The descriptor answered for indices out of range. */
    const ParameterDescriptor& GetFallbackDescriptor() const noexcept { return mFallback; }

    std::vector<ParameterDescriptor> mVstParamDescriptors;      ///< VST parameters in index order
    std::vector<ParameterDescriptor> mInternalParamDescriptors; ///< internal parameters in index order
    uint32_t mFirstMIDIHelper = kNoMidiHelper;                  ///< first MIDI controller helper index

private:
    template <typename Descriptor>
    void AddDescriptorImpl(std::vector<ParameterDescriptor>& target, Descriptor&& descriptor, int32_t index);
    void IndexStoredDescriptor(const ParameterDescriptor& stored, int32_t index);
    ParameterDescriptor* FindDescriptorOrLog(uint32_t index, const char* category, const char* function) noexcept;

    std::map<int32_t, int32_t> mFixedMidiCC;
    std::map<std::pair<int32_t, int32_t>, int32_t> mChannelMidiCC;
    std::vector<int32_t> mMappingList;
    std::vector<int32_t> mPrefFileList;
    std::vector<int32_t> mVersionedMappingList;
    std::vector<int32_t> mStateOnlyList;
    std::vector<int32_t> mUnsavedList;
    std::vector<int32_t> mOptimizedLoadList;
    std::vector<int32_t> mEngineListenerList;
    std::array<TransmittedLists, 3> mTransmitted;
    std::set<int32_t> mStreamSet;
    std::vector<std::unique_ptr<ItemList>> mItemLists;
    // Looked up by string view without building a string.
    struct NameHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view> {}(name); }
    };
    template <typename T>
    using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

    NameMap<std::unique_ptr<MappingTools::IPotardMappingCustom>> mCustomMappings;
    std::string mGeneratedVersion;
    ParameterDescriptor mFallback;
    std::array<uint8_t, 3> mDescriptionVersion { 0, 0, 0 };
    NameMap<int32_t> mNameIndex;
    std::map<uint32_t, int32_t> mEngineBinding;
};

} // namespace Corvell::WrapperLib
