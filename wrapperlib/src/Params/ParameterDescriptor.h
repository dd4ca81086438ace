#pragma once

#include "basictools/math/mapping/PotardMappingHolder.h"
#include "wrapperlib/src/Params/ParamValue.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

class InstrumentParamDesc;

/** The steps of a discrete parameter: one text and one engine value per step. Owned by the
    instrument's descriptor table; descriptors refer to it. */
struct ItemList
{
    std::vector<std::string> mItems;       ///< display text of each step, in step order
    std::vector<int32_t> mProcessorValues; ///< value sent to the engine for each step
    bool mAutomaticValues = true;          ///< true until an item gives its engine value
};

/** A mapping curve valid from one instrument version on. */
struct VersionedMapping
{
    int32_t mMajor = 0;
    int32_t mMinor = 0;
    int32_t mBugfix = 0;
    MappingTools::PotardMappingHolder mMapping;
    /** The steps valid from this version on, for a parameter of versioned item lists. */
    const ItemList* mItemList = nullptr;
};

/** A version written "major.minor.patch". */
struct VersionTriplet
{
    int32_t mMajor = 0;
    int32_t mMinor = 0;
    int32_t mPatch = 0;
};

/** Everything the shell knows about one parameter of an instrument: names, unit, groups,
    item list, default and reset values, host and behaviour flags, mapping curve, mapping
    roles, engine binding and processor target.

    Content loading fills one per parameter of the parameter XML and adds it to the
    instrument's InstrumentParamDesc; everything else only reads it. Copies share the table's
    item list.
    @code
    const ParameterDescriptor& d = table.GetDescriptor(index);
    float normalized = d.MappedToNormalized(440.0f);
    @endcode
*/
class ParameterDescriptor
{
public:
    ParameterDescriptor();
    ParameterDescriptor(const ParameterDescriptor&);
    ParameterDescriptor(ParameterDescriptor&&) noexcept;
    ParameterDescriptor& operator=(const ParameterDescriptor&);
    ParameterDescriptor& operator=(ParameterDescriptor&&) noexcept;
    ~ParameterDescriptor();

    /** The number of item texts; 0 without an item list. */
    int GetNbItems() const noexcept;
    /** The item list, or one shared empty list. */
    const ItemList& GetItemList() const noexcept;
    /** Creates an item list in `table` and makes it this descriptor's. */
    ItemList& AttachNewItemList(InstrumentParamDesc& table);

    /** Plain (mapped) value to normalized value through the mapping, clamped to [0, 1]. */
    float MappedToNormalized(float plain) const noexcept;

    bool HasFlag(uint32_t flag) const noexcept { return (mFlags & flag) != 0; }
    bool IsTransmitted() const noexcept { return mProcessorTarget != ParamFlags::kTargetNotTransmitted; }

    std::string mMidiPrefixName;              ///< "midiprefixname"
    uint32_t mMappingRoles = 0;               ///< ParamFlags::kMappingRole*
    std::string mMappingParam;                ///< "mapping_param"
    int32_t mNbMapping = 1;                   ///< "nb_mapping"
    int32_t mMappedSlot = -1;                 ///< "mapped_slot"
    int32_t mMappingIndex = -1;               ///< "mapping_index"
    std::string mMappableParam;               ///< "mappable_param"
    int32_t mMasterParam = -1;                ///< global id followed by a reversed linked parameter
    bool mDiscrete = false;                   ///< has an item list; the engine gets step values
    bool mFixedController = false;            ///< a fixed MIDI controller is assigned
    float mRpnScaleFactor = 1.0f;             ///< "rpnscalefactor"
    ItemList* mItemList = nullptr;            ///< owned by the table
    std::vector<VersionedMapping> mVersionedMappings; ///< ordered by version; the last is mMapping
    ParamValue mDefaultValue { 0.5f };        ///< normalized float, or the default data
    bool mResetable = false;                  ///< "resetable"
    float mResetValue = 0.5f;                 ///< "resetvalnorm", normalized
    uint32_t mHostFlags = ParamFlags::kHostCanAutomate; ///< VST3 parameter-info flags
    std::string mName;                        ///< unique key within the instrument
    std::string mDisplayName;                 ///< "display_name"
    std::string mShortDisplayName;            ///< "short_display_name"
    std::string mUnit;                        ///< "unit"
    std::string mTextDesc;                    ///< "text_desc"
    std::string mGroupName;                   ///< "group_name"
    std::string mParentGroupName;             ///< "parent_group_name"
    MappingTools::PotardMappingHolder mMapping; ///< current mapping curve and range
    int32_t mSingleId = -1;                   ///< "singleid"
    uint32_t mFlags = ParamFlags::kDefaultFlags; ///< behaviour flags, ParamFlags::k*
    bool mEngineListener = false;             ///< "enginelistener"
    bool mCanLoseMessageFromProcessor = false; ///< "can-lose-message-from-processor"
    bool mStreamed = false;                   ///< "stream" present
    int32_t mStreamId = -1;                   ///< value of "stream"
    int32_t mProcessorInstance = -1;          ///< engine processor that receives the parameter
    std::string mProcessorParamName;          ///< the engine's name, used for binding
    uint32_t mEngineParamId = 0xFFFFFFFFu;    ///< set by the engine binding
    std::optional<uint32_t> mSecondEngineParamId; ///< pre-processor's id of a shared parameter
    uint32_t mProcessorTarget = ParamFlags::kTargetProcessor; ///< ParamFlags::kTarget*
    bool mSendToPreProDuringTransition = false; ///< "send_to_prepro_during_transition"
    bool mTriggerTransition = false;          ///< "trigger_transition"
    bool mUpdatePresetChangeFromEngine = false; ///< "updatepresetchangefromengine"
    int32_t mTooltipIndex = -1;               ///< the engine's value text for it, asked through TOOLTIP_UPDATE; -1 none
};

/** "major.minor.patch" read as three integers; missing or non-numeric parts give 0. */
VersionTriplet ParseVersionTriplet(const std::string& text) noexcept;

/** The display text of a normalized value: the item text of a discrete parameter, else the
    mapped value with the mapping's precision; " " and the unit are appended when `withUnit`
    and the descriptor has a unit. GuiParamController::GetParamValueText formats through it. */
std::string FormatParamValueText(const ParameterDescriptor& descriptor, const ParamValue& value, bool withUnit);

} // namespace Corvell::WrapperLib
