#pragma once

/** The macro and hardware mapping manager: which parameters drive which, with what amount.

    Three slots (0 the main instrument, 1 and 2 the parts) each have tables of macros, mapping
    sources and families of mapping parameters (SlotMappingData). A slot is built in the
    staging tables and swapped into the live ones:
    @code
    mappings.InitializeSlot(slot, instrumentKey);
    mappings.SwapSlotMappings(slot);
    @endcode
    A target's value is clamp(base + sum of curve(source) x bipolar amount, 0, 1). On the
    message thread the value operations set parameters through the controller; on the audio
    thread ApplyMappingsToBlock computes the same rule from an immutable snapshot that the
    message thread publishes after every change, so the audio thread never sees a table half
    changed, never locks, allocates or throws:
    @code
    mappings.ApplyMappingsToBlock(sourceId, value, mappedValues, scratch);   // audio thread
    if (mappings.ExchangeChanged()) baseValues.clear();
    @endcode

    Without a controller (the default constructor) every query answers "no mapping" and the
    operations do nothing. The controller and tests may override the virtual queries. */

#include "wrapperlib/src/Macros/IMacroPanel.h"
#include "wrapperlib/src/Macros/IMappingController.h"
#include "wrapperlib/src/Macros/IMappingParamSelector.h"
#include "wrapperlib/src/Macros/MappingContribution.h"
#include "wrapperlib/src/Macros/MappingFamilyDef.h"
#include "wrapperlib/src/Macros/MappingProcessSnapshot.h"
#include "wrapperlib/src/Macros/ParamMappingInstrumentData.h"
#include "wrapperlib/src/Macros/SlotMappingData.h"
#include "wrapperlib/src/Params/IParamListener.h"
#include "wrapperlib/src/Params/ParamValue.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{
class IPresetManager;
class IUndoSystemGetter;
class PresetData;
}

namespace Corvell::WrapperLib
{

class IParamManager;
class ParamInterface;
class ParameterDescriptor;
class IMappingPresetManager;
struct EnvelopePoints;
struct MappingConfigSetup;

/** One mapped target and the value a source gives it. */
struct MappedValue
{
    int32_t mTargetId = -1;
    float mValue = 0.0f;
};

/** {id, value}: one entry of the base-value table. */
struct MappingBaseValue
{
    int32_t paramId = -1;
    float value = 0.0f;
};

/** A record of GetMappedParamsOfSlot. */
struct MappedParamRecord
{
    int32_t owner = -1;
    int32_t target = -1;
    int32_t secondTarget = -1;
    int32_t position = 0;
};

/** A row of ListMappings: a candidate target for the parameter selector's menu. */
struct MappingListEntry
{
    int32_t slot = 0;
    std::string name;
    std::string text;
};

/** The preset values PresetHasMacroMappings and PresetHasHardwareMappings read: a numeric
    value, or the int held by a data value, by name. */
class IPresetValueLookup
{
public:
    virtual ~IPresetValueLookup() = default;
    virtual std::optional<float> GetNumericValue(const std::string& name) const = 0;
    virtual std::optional<int32_t> GetIntDataValue(const std::string& name) const = 0;
};

class ParamMappingMgr : public IParamListener
{
public:
    static constexpr uint32_t kNbSlots = 3;
    /** Instrument keys 0 .. 101 index the per-instrument tables. */
    static constexpr size_t kNbInstrumentKeys = 102;
    /** The product's own instrument key; slot 0 built for key 0 takes it. */
    static constexpr int32_t kProductInstrumentKey = 82;
    /** Room reserved for base values at construction. */
    static constexpr size_t kBaseValueReserve = 100;
    /** Nested mapping levels the audio path follows from one change. */
    static constexpr size_t kMaxNestedLevels = 8;

    /** A manager without a controller: no mapping, nothing is set. */
    ParamMappingMgr() noexcept;
    explicit ParamMappingMgr(IMappingController& controller);
    ~ParamMappingMgr() override;

    //==============================================================================
    // Model and slots. Message thread.

    /** Binds the mappings to the preset manager and the main instrument; false stops
        initialize. A second call does nothing. */
    virtual bool Initialize(JuceCorvellLib::IPresetManager* presetManager, int32_t instrumentKey);
    /** Builds the staging tables of `slot` for `instrumentKey` (0 for slot 0: the product);
        false for a slot above 2 or a macro count that does not add up. Throws CException for a
        family without definition or amounts and envelopes that do not pair. */
    bool InitializeSlot(int32_t slot, int32_t instrumentKey);
    /** The controller's form: the slot's current instrument. */
    virtual void InitializeSlot(uint32_t slot);
    /** Exchanges the live and staging mapping tables of a slot. */
    virtual void SwapSlotMappings(uint32_t slot);
    /** Empties the live tables of a slot (`restoreMacroTargets`: macro targets get their base). */
    bool ClearSlotMappings(int32_t slot, bool restoreMacroTargets);
    /** Detaches every mapping entry from the parameters it listens to and empties the slots. */
    virtual void ResetSlots();
    /** Re-applies the macros of a slot whose instrument changed (`flag` 1: it was removed). */
    virtual void UpdateSlotMacros(uint32_t slot, int32_t flag);

    void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t origin) override;

    void RecordParamSelector(const std::string& paramName, IMappingParamSelector* selector);
    void UnrecordParamSelector(const std::string& paramName, IMappingParamSelector* selector);
    void SetMacroPanel(IMacroPanel* panel) noexcept { mMacroPanel = panel; }

    /** Switches the assign mode of the editor on or off. */
    virtual void SetMapAssignMode(bool on);
    void SetSplitPointMode(bool on);
    void SetCurrentMapAssignTarget(int32_t paramIdOrMinus1);
    void SetMapAssignTargetData(int32_t paramId, bool flag);
    void SelectSlotFromHardware(int32_t currentSlot, int32_t requestedSlot);

    bool MacroHasTargets(int32_t macroIndex) const;
    bool MacrosTargetInternalParams() const;
    static const MappingFamilyState* FindMacroFamily(const SlotMappingData& tables, int32_t macroIndex);
    static MappingFamilyState* FindMacroFamily(SlotMappingData& tables, int32_t macroIndex);
    bool CollectMacros(SlotMappingData& tables, int32_t slot, int32_t instrumentKey, int32_t macroPageCount);
    void InitMappableParameters(SlotMappingData& tables, int32_t slot, int32_t instrumentKey,
                                const std::vector<MappingFamilyDef>& defs);

    /** The family of a parameter name: the name without its trailing digits. */
    static std::string GetFamilyName(std::string_view name);
    /** Whether a source whose first mapping parameter is `mappingParam`, with `nbMapping`
        mappings, owns the mapping parameter `paramName`. */
    static bool SourceCovers(const std::string& mappingParam, int32_t nbMapping, const std::string& paramName);

    const SlotMappingData& GetSlot(uint32_t slot) const { return mSlots.at(slot); }
    const SlotMappingData& GetStagingSlot(uint32_t slot) const { return mStagingSlots.at(slot); }

    //==============================================================================
    // Values (message thread).

    /** A parameter with a single mapping moved: its target follows. */
    virtual void PropagateSourceValue(int32_t changeType, int32_t sourceId, const ParamValue& value);
    /** A macro (a source with several mappings) moved: every target is recomputed. */
    virtual void SetMacroValue(int32_t sourceId, const ParamValue& value);
    /** An amount, envelope, minimum or maximum parameter of a mapping was edited. */
    virtual void OnMappingParamEdited(int32_t changeType, int32_t paramId);
    /** Sets a target from its base value and every contribution that drives it. */
    virtual void RecomputeTarget(int32_t changeType, int32_t targetId, const ParamValue& base);
    /** A target was given a new total: its base is derived from it. */
    void RebaseTarget(int32_t changeType, int32_t targetId, const ParamValue& total);
    /** A macro-name parameter changed: the labels that show that name follow. */
    virtual void OnMacroNameChanged(int32_t paramId);
    void ApplyParamLinks(int32_t targetId);

    /** Recomputes the targets mapped from `id` at `value`. */
    virtual void UpdateMappedTargets(int32_t changeType, uint32_t id, float value);

    float GetOrAddBaseValue(int32_t paramId, float fallback);
    void SetBaseValue(int32_t paramId, float value);
    std::optional<float> FindBaseValue(int32_t paramId) const noexcept;
    void RemoveBaseValue(int32_t paramId);
    /** A preset of the whole instrument starts over: no base values and no target in any
        family of slot 0 until the slot's reload sets them again. */
    void StartWholePresetOver();
    const std::vector<MappingBaseValue>& GetBaseValues() const noexcept { return mBaseValues; }
    /** Keeps room for the base values of `parameterCount` parameters. */
    void ResizeBaseValues(size_t parameterCount);
    size_t GetBaseValueCount() const noexcept { return mBaseValueRoom; }

    //==============================================================================
    // Audio thread: reads only the published snapshot; never locks, allocates or throws.

    /** The targets driven by `sourceId` at `value` into `out` (cleared first), then the
        mirrors that show their base, then deeper mapping levels. `scratch` is working room of
        the caller's reserved capacity; a list that is full is cut and flagged (see
        ExchangeAudioListFull), never grown. The other sources of a target take their values
        from `current` where given: the block may have moved them since the last snapshot. */
    virtual void ApplyMappingsToBlock(uint32_t sourceId, float value, std::vector<MappedValue>& out,
                                      std::vector<uint64_t>& scratch,
                                      const MappingCurrentValues* current = nullptr) const noexcept;
    /** The target of mapping `n` of `sourceId`, or none. */
    virtual std::optional<uint32_t> GetNthMappingSource(uint32_t sourceId, uint32_t n) const noexcept;
    /** The mirror whose value `targetId` takes over, or none. */
    virtual std::optional<uint32_t> FindMappingForValue(uint32_t targetId) const noexcept;
    /** The sum of every mapping contribution on `targetId`. */
    virtual float GetMappedValueSum(uint32_t targetId) const noexcept;
    /** Set when an audio-thread list was full and entries were left out; read once. */
    bool ExchangeAudioListFull() const noexcept { return mAudioListFull.exchange(false, std::memory_order_acq_rel); }

    /** Set whenever the mappings change; the audio side reads and clears it. */
    void MarkChanged() noexcept { mProcessCachesStale.store(true, std::memory_order_release); }
    bool ExchangeChanged() noexcept { return mProcessCachesStale.exchange(false, std::memory_order_acq_rel); }
    /** A mapping's target changed: the audio side drops its caches and a new snapshot is published. */
    void SetProcessCachesStale();
    /** Builds the audio snapshot from the live tables and publishes it. Message thread. */
    void PublishProcessSnapshot();
    const MappingSnapshotExchange& GetSnapshotExchange() const noexcept { return mSnapshots; }

    //==============================================================================
    // Pages and contributions (message thread unless said).

    /** The page of a family of mapping type `mappingType` for the slot being loaded; throws
        std::out_of_range for an unknown type. */
    int32_t GetCurrentMappingPage(int32_t mappingType) const;
    bool FindMappingSlot(int32_t sourceId, int32_t n, int32_t& mappingParamId, MappingContribution& contribution,
                         MappingRef& ref);
    bool FindMappingSlot(int32_t sourceId, int32_t n, int32_t& mappingParamId, MappingContribution& contribution);
    /** Appends the mappings that drive `targetId`; a 37th throws the container's allocation
        error (std::bad_alloc). */
    void FindMappingForValue(int32_t targetId, MappingContributionList& list) const;
    float GetMappingContributionValue(const MappingContribution& contribution, const ParamInterface& target) const;
    float GetMappedValueSum(const MappingContributionList& list, int32_t targetId) const;
    int32_t GetSelectedMappingPageIndex() const;
    void SelectMappingPage(int32_t pageIndex);
    void UpdateMirrorParams(const MappingContributionList& list, int32_t targetId, const ParamValue& base,
                            const ParamValue& total);
    void UpdateMappingValueParams(const MappingContributionList& list, int32_t targetId, const ParamValue& base,
                                  const ParamValue& total);

    //==============================================================================
    // Lookups, display names and labels (message thread).

    static int32_t GetMappedTargetId(int32_t mappingParamValue, int32_t slot) noexcept;
    /** GetMappedTargetId of the int the mapping parameter holds. */
    int32_t GetMappedTargetIdOfParam(int32_t mappingParamId, int32_t slot) const;
    bool GetSingleMappingTarget(int32_t sourceId, int32_t& outTarget) const;
    bool GetNthMappingTarget(int32_t sourceId, int32_t& outTarget, int32_t n) const;
    /** The target of mapping `n` of the source named `sourceName` in `slot`; false for none. */
    virtual bool GetNthMappingTargetByName(const std::string& sourceName, int32_t& outTargetId, int32_t n,
                                           int32_t slot) const;
    bool FindNthTargetInFamily(int32_t sourceId, const MappableParamEntry& entry, int32_t& outTarget, int32_t n) const;
    std::vector<int32_t> GetSourcesOfTarget(int32_t targetId) const;
    bool GetTotalValueParamOfSource(int32_t sourceId, int32_t& outParam) const;
    std::vector<MappedParamRecord> GetMappedParamsOfSlot() const;
    bool GetMacroOfParam(int32_t paramId, int32_t& outMacro) const;
    bool IsMappedToMacro(int32_t sourceId) const;
    bool IsPlainMappingSource(int32_t sourceId) const;
    void ListenToParam(int32_t paramId);

    std::string GetMappingDisplayName(int32_t paramId, bool withPrefix) const;
    void RefreshDisplayNameRecursive(int32_t paramId);
    /** Relabels the selectors of `sourceId` for `targetId` (-1 as 0xFFFFFFFF: none). */
    virtual void RefreshMappingLabels(uint32_t sourceId, uint32_t targetId, int32_t mappingIndex);
    void RefreshSelectorIndicators();
    std::vector<MappingListEntry> ListMappings(const std::string& sourceName, bool withPrefix) const;
    /** The mapping facts of one parameter, one line each, written to standard output too. */
    std::string DumpParamMappingInfo(int32_t paramId) const;
    static bool PresetHasMacroMappings(const IPresetValueLookup& values, int32_t part);
    static bool PresetHasHardwareMappings(const IPresetValueLookup& values, int32_t part);

    //==============================================================================
    // What the controller's edit path asks. Message thread.

    /** Whether slot `slot` is in assignment mode (the editor assigns parameters to macros). */
    bool IsAssignModeOn(uint32_t slot) const noexcept;
    void SetAssignMode(uint32_t slot, bool on) noexcept;
    bool IsAnyAssignModeOn() const noexcept;
    /** Whether the hardware tab button of a slot is held. */
    virtual bool IsTabButtonHeld(uint32_t slot) const noexcept;
    /** Set by the controller's part edits while a tab button is held, so that releasing the
        button then selects no slot. */
    void SetPartTabComboUsed(bool used) noexcept { mPartTabComboUsed = used; }
    bool IsPartTabComboUsed() const noexcept { return mPartTabComboUsed; }
    /** The ids whose part transfer was toggled during the current hold: one toggle per hold.
        True when `id` was not in the list yet (it is now). */
    bool AddToggledTransfer(uint32_t id);
    void ClearToggledTransfers() noexcept { mToggledTransfers.clear(); }
    /** True while the slot mappings are rebuilt after a preset, or the editor is rebuilt: edits
        then mark nothing modified. */
    virtual bool IsInPresetLoaded() const noexcept;
    /** Set around a rebuild of the editor. */
    void SetEditorRebuilding(bool rebuilding) noexcept { mEditorRebuilding = rebuilding; }
    /** Relabels the selectors of every mapped source of the working slot, as the views of a
        rebuilt editor need. */
    void RefreshSlotLabels();
    void SetSlotEventsBlocked(bool blocked) noexcept { mSlotEventsBlocked = blocked; }
    void SetReady(bool ready) noexcept { mReady = ready; }
    bool IsReady() const noexcept { return mReady; }
    bool AreMappingsModified() const noexcept { return mMappingsModified; }
    void SetMappingsModified(bool modified) noexcept { mMappingsModified = modified; }
    void SetMacrosTouched(bool touched) noexcept { mMacrosTouched = touched; }
    int32_t GetCurrentSlot() const noexcept { return mCurrentSlot; }
    /** The slot the mapping tabs show (the preset manager's current part); others are ignored. */
    void SetCurrentSlot(int32_t slot) noexcept
    {
        if (slot >= 0 && slot < static_cast<int32_t>(kNbSlots))
            mCurrentSlot = slot;
    }
    /** Whether the editor's assign mode ("MapAssignModeOn") is on. */
    bool IsMapAssignModeOn() const noexcept { return mAssignModeOn; }
    int32_t GetLoadingSlot() const noexcept { return mLoadingSlot; }
    void SetControllerNames(std::vector<std::string> names) { mControllerNames = std::move(names); }

    //==============================================================================
    // Around a restored state and after a preset. Message thread.

    /** While set, OnPresetLoaded does nothing: the controller calls it once the whole state
        is applied. */
    void SetRestoringState(bool restoring) noexcept { mRestoringState = restoring; }
    bool IsRestoringState() const noexcept { return mRestoringState; }
    /** Brings the mappings of `part` (0 after a restored state) up to date with the values
        just applied; `onDone` runs after each slot it reloaded. */
    virtual void OnPresetLoaded(int32_t part, const std::function<void()>& onDone = {});
    /** Reloads the mappings of `slot` from the parameters (after presets, on a tab change). */
    void LoadCurrentSlot(int32_t origin, bool loadMappings, bool loadMacros, int32_t slot,
                         std::optional<int32_t> onlyBlock = std::nullopt);

    /** Set while initialize rebuilds the first mapping. */
    void SetStartup(bool startup) noexcept { mStartup = startup; }
    bool IsStartup() const noexcept { return mStartup; }

    //==============================================================================
    // Configuration, assignment and repair. Message thread.

    /** Reads the mapping configuration; false after a reading failure. */
    bool LoadConfig();
    ResolvedMappedParam ResolveMappedParam(const MappedParamDef& def, int32_t instrumentKey, int32_t slot) const;
    /** Writes a mapping parameter's target (`targetSlot` -2: a global id) and keeps the tables
        and listeners in step. */
    void SetMappingTarget(int32_t mappingParamId, int32_t targetSlot, int32_t targetId, MappingFamilyState& family,
                          size_t position);
    /** The source chosen for the next assignment, -1 none. */
    int32_t SelectAssignSource(int32_t sourceId);
    /** The parameter the next pick is mapped from; -1 for none. */
    virtual int32_t GetMapAssignTarget() const;
    virtual bool IsMacroParam(uint32_t id) const;
    virtual void AssignParamToSelectedMacro(uint32_t id);
    /** The parameter ids of the mapping family of `id`. */
    virtual void GetParamsOfFamily(std::vector<uint32_t>& out, uint32_t id) const;
    /** Maps `source` onto `target`. */
    virtual void SetMapping(uint32_t source, uint32_t target, int32_t flag);
    virtual void SetSelectedMacro(uint32_t id);

    const std::vector<MappingFamilyDef>& GetFamilyDefs() const noexcept { return mFamilyDefs; }
    /** Configuration readers fill the definitions before slots are built. */
    std::vector<MappingFamilyDef>& GetFamilyDefs() noexcept { return mFamilyDefs; }
    std::array<std::vector<DefaultMappingMacro>, kNbInstrumentKeys>& GetDefaultMacros() noexcept { return mDefaultMacros; }
    std::array<ParamMappingInstrumentData, kNbInstrumentKeys>& GetInstrumentData() noexcept { return mInstrumentData; }

protected:
    /** The live tables, writable: for the assignment and slot-loading code. */
    SlotMappingData& MutableSlot(uint32_t slot) { return mSlots.at(slot); }
    /** The controller's parameter face, or null without a controller. */
    IParamManager* Params() const noexcept;
    const ParameterDescriptor& DescriptorOf(int32_t id) const;
    /** The parameter's float value; 0 for data, unknown ids and without a controller. */
    float ValueOf(int32_t id) const;
    /** The int a mapping parameter holds; -1 for none. */
    int32_t IntValueOf(int32_t id) const;
    bool SetValue(uint32_t origin, int32_t id, const ParamValue& value);
    void StopListeningTo(int32_t id);
    std::optional<uint32_t> ReservedId(uint32_t index, uint32_t slot = 0) const;
    int32_t SlotInstrumentKey(int32_t slot) const noexcept;
    /** The live tables of the slot being loaded, or null when it is not a slot. */
    const SlotMappingData* WorkingSlot() const noexcept;
    const MappingFamilyDef* FindFamilyDef(const std::string& name) const noexcept;
    int32_t ResolveParamInSlot(const std::string& name, int32_t slot) const;

    /** Publishes once, when the outermost scope ends. */
    class PublishScope
    {
    public:
        explicit PublishScope(ParamMappingMgr& owner) noexcept : mOwner(owner) { ++mOwner.mPublishDepth; }
        ~PublishScope();
        PublishScope(const PublishScope&) = delete;
        PublishScope& operator=(const PublishScope&) = delete;

    private:
        ParamMappingMgr& mOwner;
    };

private:
    void BuildSlotFamilies(SlotMappingData& staging, int32_t slot, int32_t instrumentKey);
    const MappableParamEntry* FindSourceCovering(const SlotMappingData& staging, int32_t slot,
                                                 const std::string& paramName, int32_t& outId) const;
    const MappableParamEntry* FindSourceNamed(const SlotMappingData& staging, int32_t slot,
                                              const std::string& sourceName) const;
    void OnTabButton(uint32_t k, const ParamValue& value);
    void OnMapControllerTab(const ParamValue& value, uint32_t origin);
    void BuildDisplayName(int32_t paramId, std::string& name, std::string& prefix, size_t depth) const;
    float ContributionValueAt(const MappingContribution& contribution, bool stepMode, float sourceValue) const;
    bool IsStepTarget(int32_t targetId) const;
    std::unique_ptr<const MappingProcessSnapshot> BuildProcessSnapshot() const;

    IMappingController* mController = nullptr;
    JuceCorvellLib::IPresetManager* mPresetManager = nullptr;
    std::vector<std::string> mControllerNames;
    std::vector<MappingFamilyDef> mFamilyDefs;
    IMacroPanel* mMacroPanel = nullptr;
    bool mAssignModeOn = false;
    int32_t mAssignSource = -1;
    int32_t mCurrentSlot = 0;
    int32_t mLoadingSlot = 0;
    bool mSelectingSlotFromHardware = false;
    bool mReloadingForController = false;
    bool mSlotEventsBlocked = false;
    bool mInPresetLoaded = false;
    bool mEditorRebuilding = false;
    bool mReady = false;
    bool mRestoringState = false;
    bool mPresetLoadedRunning = false;
    bool mMacrosTouched = false;
    std::vector<MappingBaseValue> mBaseValues;
    size_t mBaseValueRoom = 0;
    std::array<SlotMappingData, kNbSlots> mSlots;
    std::array<SlotMappingData, kNbSlots> mStagingSlots;
    std::array<std::vector<DefaultMappingMacro>, kNbInstrumentKeys> mDefaultMacros;
    std::array<ParamMappingInstrumentData, kNbInstrumentKeys> mInstrumentData;
    bool mMappingsModified = false;
    std::atomic<bool> mProcessCachesStale { false };
    bool mBothPartTabsHeld = false;
    bool mPartTabComboUsed = false;

    bool mStartup = false;
    std::array<std::atomic<bool>, kNbSlots> mAssignMode {};
    std::vector<uint32_t> mToggledTransfers;
    std::vector<uint32_t> mReservedListened;
    MappingSnapshotExchange mSnapshots;
    int mPublishDepth = 0;
    size_t mValueDepth = 0; ///< nesting of the value operations, which follow chains of mappings
    mutable std::atomic<bool> mAudioListFull { false };
    //==============================================================================
    // Configuration, assignment and slot loading: the links and steps behind the operations above.
public:
    /** A mapping position that is not known. */
    static constexpr size_t kUnknownPosition = static_cast<size_t>(-1);

    /** Reads the configuration of `setup`; without its main file the current definitions stay. */
    bool LoadConfig(const MappingConfigSetup& setup);
    /** The preset manager's face that slot loading writes engine-side values through. */
    void SetMappingPresetManager(IMappingPresetManager* presets) noexcept;
    /** Where assignments record their undo steps; none records nothing. */
    void SetUndoSystemGetter(JuceCorvellLib::IUndoSystemGetter* undo) noexcept;
    int32_t GetAssignSource() const noexcept { return mAssignSource; }

    /** The identity curve at full positive amount on one mapping. */
    void ResetMappingParams(const MappingContribution& contribution);
    /** Fits position `mappingIndex` of macro `macroIndex` (-1: the selected one) to its target's value. */
    void InitializeMappingRange(int32_t macroIndex, int32_t mappingIndex);
    /** Makes the curve pass through (x, y); false when it already does. */
    bool BendEnvelopeThroughPoint(const MacroEnvelope& envelope, float x, float y);
    /** Default targets and names for the main slot's macros from the parts' hardware controls. */
    bool GenerateDefaultMacros(int32_t part, std::optional<int32_t> macroIndex = std::nullopt);
    /** Re-reads the mappings of `slot` from its mapping parameters, whichever slot is being
        loaded; false for a slot above 2. */
    bool ReloadSlot(int32_t slot);
    /** Re-maps the positions of a macro whose range a preset left outside [0, 1]; true when one changed. */
    bool FixMacroValues(int32_t slot, int32_t macroIndex);
    /** Selects the source of the parameter named `paramName` for assignment; always -1. */
    int32_t ShowMacroByName(const std::string& paramName);
    /** Maps the source named `sourceName` onto `targetName`, following single mappings `depth` times. */
    bool LoadMappingByName(const std::string& sourceName, const std::string& targetName, int32_t mappingIndex,
                           int32_t depth);

protected:
    /** The preset record slot loading reads: the preset manager's edited preset. */
    virtual JuceCorvellLib::PresetData GetEditedPreset() const;

private:
    /** A position visited by slot loading. */
    struct PendingMappingRecord
    {
        int32_t owner = -1;
        int32_t target = -1;
        int32_t run = 0;
    };

    EnvelopePoints ReadEnvelopePoints(const MacroEnvelope& envelope) const;
    void WriteEnvelopePoints(const MacroEnvelope& envelope, const EnvelopePoints& before, const EnvelopePoints& after);
    int32_t TargetOfPosition(const MappingFamilyState& family, size_t position) const;
    bool IsToggleTarget(int32_t targetId) const;
    void ReleaseTargetFromOtherMacros(int32_t target, int32_t keptMappingParam);
    int32_t FindHardwareSourceForMacro(int32_t macroIndex) const;
    int32_t ApplyDefaultMacroMapping(const MappingFamilyDef& def, MappingFamilyState& state, size_t position,
                                     int32_t target, const JuceCorvellLib::PresetData& preset,
                                     std::vector<PendingMappingRecord>& pending);
    void SetUpDefaultRange(const MappingFamilyState& family, size_t position, int32_t target, const MappingRange& range);
    void RepairSavedAmounts();

    IMappingPresetManager* mMappingPresets = nullptr;
    JuceCorvellLib::IUndoSystemGetter* mUndoGetter = nullptr;
};

} // namespace Corvell::WrapperLib
