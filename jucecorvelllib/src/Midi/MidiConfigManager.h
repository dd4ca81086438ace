#pragma once

/** The MIDI learn assignments of one plug-in instance: the list of configurations (factory
    and user), the configuration in use (the current configuration), the one of the connected
    hardware controller (the current controller configuration), the takeover state of every
    controller, and the listeners that show them.

    The plug-in controller derives from it (through IMidiAssignmentManager).
    @code
    manager.LoadAllMIDIConfigs(true);                  // message thread
    manager.SetMIDICCAssigned(42, 7, 0, false);        // learn: CC 7, channel 1 -> parameter 42
    const auto info = manager.GetAssignmentForCC(7, 0, true);
    float p = current;
    if (manager.ApplyTakeover(0, 7, 0, info.takeover, scaled, p)) apply(p);
    @endcode

    Threads: everything runs on the message thread except what the audio thread reads through
    ScopedAudioAssignments (an immutable snapshot that every change publishes) and
    ApplyTakeover in context 1, whose takeover records belong to the audio thread; the message
    thread only asks for their reset. Neither allocates, locks, logs or throws. */

#include "jucecorvelllib/src/Midi/MidiAssignmentConfig.h"
#include "jucecorvelllib/src/Midi/MidiConfigFile.h"

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** Takeover memory of one (context, controller, channel); reset is (-1, -1, 0). */
struct TakeoverState
{
    float lastIn = -1.0f;
    float lastOut = -1.0f;
    int32_t caught = 0;
};

/** What the audio thread reads: the answer of GetAssignmentForCC for every index, without
    (`current`) and with (`controller`) the controller configuration. */
struct MidiAssignmentSnapshot
{
    std::array<MidiAssignmentInfo, MidiAssignmentConfig::kNbAssignableControllers> current {};
    std::array<MidiAssignmentInfo, MidiAssignmentConfig::kNbAssignableControllers> controller {};

    /** The absent answer for a pair outside the table. */
    MidiAssignmentInfo Get(int32_t cc, int32_t ch, bool useControllerConfig) const noexcept;
};

class MidiConfigManager
{
public:
    /** GetAssignableIndex of a pair outside the table. */
    static constexpr int32_t kInvalidAssignableIndex = -1;

    class IListener
    {
    public:
        virtual ~IListener() = default;
        virtual void OnConfigChanged() {}
        virtual void OnLearnTargetChanged(int32_t paramId, bool controller) { (void) paramId; (void) controller; }
        virtual void OnAssignmentChanged(int32_t paramId, int32_t cc, int32_t ch, float min, float max, bool controller)
        {
            (void) paramId; (void) cc; (void) ch; (void) min; (void) max; (void) controller;
        }
        virtual void OnRangeChanged(int32_t cc, int32_t ch, float min, float max, bool controller)
        {
            (void) cc; (void) ch; (void) min; (void) max; (void) controller;
        }
        virtual void OnRelativeChanged(int32_t cc, bool controller) { (void) cc; (void) controller; }
        virtual void OnControllerConfigChanged() {}
    };

    /** Audio thread: holds the published assignments for one block.
        @code
        const MidiConfigManager::ScopedAudioAssignments assignments(*manager);
        const MidiAssignmentInfo info = assignments->Get(cc, ch, false);
        @endcode */
    class ScopedAudioAssignments
    {
    public:
        explicit ScopedAudioAssignments(const MidiConfigManager& manager) noexcept;
        ~ScopedAudioAssignments();
        ScopedAudioAssignments(const ScopedAudioAssignments&) = delete;
        ScopedAudioAssignments& operator=(const ScopedAudioAssignments&) = delete;
        const MidiAssignmentSnapshot* operator->() const noexcept { return mSnapshot; }
        const MidiAssignmentSnapshot& operator*() const noexcept { return *mSnapshot; }

    private:
        const MidiConfigManager& mManager;
        const MidiAssignmentSnapshot* mSnapshot;
    };

    MidiConfigManager();
    virtual ~MidiConfigManager();

    MidiConfigManager(const MidiConfigManager&) = delete;
    MidiConfigManager& operator=(const MidiConfigManager&) = delete;

    //==============================================================================
    // Configuration lists

    virtual void RemoveConfig(const MidiConfigKey& key);
    virtual void AddConfigToList(const MidiConfigKey& key, MidiAssignmentConfig& config,
                                 std::vector<MidiAssignmentConfig>& list);
    virtual void AddConfig(const MidiConfigKey& key, MidiAssignmentConfig& config, bool controllerList);
    virtual void MergeConfigInList(const MidiConfigKey& key, MidiAssignmentConfig& config,
                                   std::vector<MidiAssignmentConfig>& list);
    virtual void MergeConfig(const MidiConfigKey& key, MidiAssignmentConfig& config, bool controllerList);
    virtual bool HasConfigInList(const MidiConfigKey& key, const std::vector<MidiAssignmentConfig>& list) const;
    virtual bool HasConfig(const MidiConfigKey& key) const;
    virtual const MidiAssignmentConfig& FindConfigInList(const MidiConfigKey& key,
                                                         const std::vector<MidiAssignmentConfig>& list) const;
    virtual const MidiAssignmentConfig& FindConfig(const MidiConfigKey& key) const;
    virtual std::vector<std::string> GetConfigNames(bool factory) const;
    virtual size_t GetConfigCount() const;
    /** The current controller configuration (true) or the current configuration. */
    virtual const MidiAssignmentConfig& GetConfig(bool controller) const;
    virtual std::string GetCurrentConfigName() const;
    virtual void SelectConfig(const MidiConfigKey& key);

    //==============================================================================
    // Files and the plug-in state

    virtual bool SaveMIDIConfigs(const std::string& path, bool controllerList);
    virtual bool SaveAllMIDIConfigs();
    virtual bool SaveConfigToFile(const MidiAssignmentConfig& config, bool factoryFile);
    virtual bool AddConfigAndSave(const MidiAssignmentConfig& config, const std::string& path, bool controllerList);
    /** keepSelection: a reload during the session. Every instance writes the one user file,
        whose "defaultmidiconfig" names the configuration of the instance that saved last;
        this instance keeps its own. */
    virtual bool LoadAllMIDIConfigs(bool withFactoryFile, bool keepSelection = false);
    virtual bool LoadMIDIConfigs(const std::string& path, bool controllerList, const ParamNameResolver& resolver,
                                 bool userFile);
    virtual bool LoadMIDIConfigs(const std::string& path, bool factoryFile);
    virtual std::string SaveCurrentConfigToString() const;
    /** True when the text held a configuration; a text that does not parse or holds none
        changes nothing and answers false. Never throws. */
    virtual bool LoadCurrentConfigFromString(const std::string& text);
    virtual bool ExportCurrentMIDIConfigOnFile(const std::string& path, const std::string& name);
    virtual bool ImportMIDIConfigFromFile(const std::string& path, std::string& outName);
    virtual void SelectControllerConfig(const std::string& name);
    virtual std::string GetControllerConfigName() const;
    virtual bool LoadFallbackMIDIConfigs(const std::string& path, const ParamNameResolver& resolver, bool userFile);
    /** Reads the user controller file again before this instance writes it: every instance
        writes the one file and nothing locks it. What this instance edited since it last read
        or wrote the file (entry by entry) goes over what the file holds now; the working copy
        keeps its unsaved mark. True when the file was read or does not exist. */
    virtual bool ReloadUserControllerConfigs();
    virtual bool HasControllerConfig(const std::string& name) const;
    /** The stored configuration named `name`: a controller configuration first, then a user or
        factory one; null when there is none. */
    const MidiAssignmentConfig* FindConfigNamed(const std::string& name) const;

    //==============================================================================
    // Edits of the working copies

    virtual void SetRelative(bool value, int32_t cc, int32_t ch, bool controller);
    virtual void SetRange(float min, float max, int32_t cc, int32_t ch, bool controller);
    virtual bool SetEditable(bool value, int32_t cc, int32_t ch, bool controller);
    virtual void SetRpnNrpnEditable(bool value, int32_t number, int32_t ch, bool nrpn, bool controller);
    virtual void SetNonExclusive(bool value, int32_t cc, int32_t ch, bool controller);
    virtual void SetRpnNrpnNonExclusive(bool value, int32_t number, int32_t ch, bool nrpn, bool controller);
    /** Assigns (cc, ch) to a parameter; cc -1 removes the parameter's exclusive slots. */
    virtual bool SetMIDICCAssigned(int32_t paramId, int32_t cc, int32_t ch, bool controller);
    virtual void NotifyConfigChanged();
    virtual void NotifyAssignmentChanged(int32_t paramId, int32_t cc, int32_t ch, float min, float max, bool controller);
    virtual int32_t FindConfigIndex(const MidiConfigKey& key, const std::vector<MidiAssignmentConfig>& list) const;

    /** False (logged) when a factory configuration found no free user name to become. */
    bool MarkConfigModified(bool controller);
    void StoreCurrentConfig(bool controller);
    std::vector<std::pair<int32_t, int32_t>> FindAssignmentsOfParam(int32_t paramId, bool controller,
                                                                    bool onlyNonExclusive) const;
    MidiAssignmentInfo GetAssignmentForCC(int32_t cc, int32_t ch, bool useControllerConfig) const;
    /** cc + ch x 130, or kInvalidAssignableIndex (logged) outside the table. */
    static int32_t GetAssignableIndex(int32_t cc, int32_t ch);
    /** Whether `value` (in/out, normalized) now holds a value to apply; context 0 serves the
        edit controller's thread, context 1 the audio thread. */
    bool ApplyTakeover(int32_t context, int32_t cc, int32_t ch, int32_t mode, float incoming, float& value) noexcept;
    void ResetTakeoverState(int32_t cc, int32_t ch) noexcept;
    void ResetAllTakeoverStates() noexcept;
    /** The takeover of controllers whose assignment names none (a TakeoverMode); the audio
        thread reads it. */
    void SetDefaultTakeoverMode(int32_t mode) noexcept { mDefaultTakeoverMode.store(mode, std::memory_order_relaxed); }
    int32_t GetDefaultTakeoverMode() const noexcept { return mDefaultTakeoverMode.load(std::memory_order_relaxed); }
    /** Audio thread: forgets the audio side's takeover records (a transport that starts). */
    void ResetAudioTakeoverStates() noexcept { mTakeoverStates[1].fill({}); }
    void SelectConfigForController(const std::string& controllerName);

    //==============================================================================
    // Lookups and settings

    void AddAssignmentListener(IListener* listener);
    void RemoveAssignmentListener(IListener* listener);

    void SetCurrentConfigFirst(bool value);
    const MidiConfigKey& GetInitialConfigKey() const noexcept { return mInitialConfigKey; }
    virtual bool IsCurrentConfigModified() const { return mCurrentConfig.modified; }
    /** The chosen configuration of each row of the controller-name table. */
    const std::array<std::string, 16>& GetControllerDefaultConfigNames() const noexcept
    {
        return mControllerDefaultConfigNames;
    }
    /** Sets the chosen configuration of row `index` of the controller-name table ("" for the
        factory default); ignored outside the table. */
    void SetControllerDefaultConfigName(std::size_t index, std::string name)
    {
        if (index < mControllerDefaultConfigNames.size())
            mControllerDefaultConfigNames[index] = std::move(name);
    }

    /** The hardware controller model the user plays (its name decides encoder scaling). */
    const std::string& GetCurrentControllerName() const noexcept { return mControllerName; }
    void SetCurrentControllerName(std::string name) { mControllerName = std::move(name); }

    /** A test or debugger view of one takeover record. */
    const TakeoverState& GetTakeoverState(int32_t context, int32_t cc, int32_t ch) const noexcept;

    static int32_t GetControllerIndex(const std::string& name);
    static int32_t GetLayoutIndex(const std::string& name) noexcept;
    /** The factory file to read: the copy saved below the data root ("<data root>/resources/
        plugin.prefmidi.xml") once there is one, else the one in the resources folder. */
    static std::string GetFactoryConfigPath();
    /** The user files, among the data root's preference files ("" without a data root). */
    static std::string GetUserConfigPath();
    static std::string GetUserControllerConfigPath();
    /** Where earlier installs kept the user files: "tmp" beside the resources folder, inside
        the bundle. They are read while the data root has no copy, and never written. */
    static std::string GetEarlierUserConfigPath();
    static std::string GetEarlierUserControllerConfigPath();

    /** Reads the first configuration of a state text; false (nothing thrown) when the text
        does not parse or holds none. */
    static bool ParseConfigString(const std::string& text, MidiAssignmentConfig& config) noexcept;

protected:
    /** The working copy an edit changes. */
    MidiAssignmentConfig& WorkingCopy(bool controller) noexcept { return controller ? mCurrentControllerConfig : mCurrentConfig; }
    /** Makes the edits of the working copies visible to the audio thread. */
    void PublishAssignments();
    std::vector<IListener*> ListenersCopy() const { return mListeners; }

    /** What an assignment look-up needs of the two configurations' names, which it would
        otherwise copy out at every controller of a snapshot. */
    struct ConfigNames
    {
        bool hardwareNamed = false;
        bool hardwareYields = false;
        bool currentNamed = false;
    };
    ConfigNames GetConfigNames() const;
    MidiAssignmentInfo GetAssignmentForCC(int32_t cc, int32_t ch, bool useControllerConfig, const ConfigNames& names) const;

    MidiAssignmentConfig mEmptyConfig;
    std::string mCurrentConfigName;
    std::vector<MidiAssignmentConfig> mConfigs;
    MidiAssignmentConfig mCurrentConfig;
    MidiAssignmentConfig mCurrentControllerConfig;
    std::string mControllerConfigName;
    std::vector<MidiAssignmentConfig> mControllerConfigs;
    bool mCurrentConfigFirst = false;
    std::array<std::string, 16> mControllerDefaultConfigNames;
    MidiConfigKey mInitialConfigKey;
    /** Set while LoadAllMIDIConfigs reloads without selecting the file's configuration. */
    bool mKeepSelectionOnLoad = false;
    /** The controller configurations as a controller file last gave or took them: what differs
        from them is this instance's own edit. */
    std::vector<MidiAssignmentConfig> mControllerConfigsOnFile;
    /** The names of the user controller file's assignments read again as at its first read. */
    ParamNameResolver mUserControllerResolver;
    std::atomic<int32_t> mDefaultTakeoverMode { kTakeoverNone };
    std::array<std::array<TakeoverState, MidiAssignmentConfig::kNbAssignableControllers>, 2> mTakeoverStates {};
    std::vector<IListener*> mListeners;
    std::string mControllerName;

private:
    bool LoadMIDIConfigsImpl(const std::string& path, bool controllerList, const ParamNameResolver& resolver,
                             bool userFile);
    void ApplyPendingAudioResets() noexcept;

    /** What a snapshot is made of: the answers (without and with the controller
        configuration) of every pair that no configuration assigns, and of each assigned pair
        by its index, in index order. */
    struct AssignmentSummary
    {
        using Answers = std::pair<MidiAssignmentInfo, MidiAssignmentInfo>;
        std::optional<Answers> unassigned;
        std::vector<std::pair<uint32_t, Answers>> assigned;
    };
    AssignmentSummary SummariseAssignments() const;

    // The published snapshot and the ones it replaced, freed once no audio block holds them.
    std::atomic<const MidiAssignmentSnapshot*> mPublished { nullptr };
    mutable std::atomic<int32_t> mAudioReaders { 0 };
    std::unique_ptr<const MidiAssignmentSnapshot> mPublishedOwner;
    std::vector<std::unique_ptr<const MidiAssignmentSnapshot>> mRetired;
    AssignmentSummary mPublishedSummary;

    // Resets of the audio thread's takeover records, asked for by the message thread.
    std::array<std::atomic<bool>, MidiAssignmentConfig::kNbAssignableControllers> mAudioResetRequests {};
    std::atomic<uint32_t> mAudioResetAllRequests { 0 };
    uint32_t mAudioResetAllSeen = 0;
};

} // namespace Corvell::JuceCorvellLib
