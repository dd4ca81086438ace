#pragma once

/** The MIDI assignment model: per (channel, controller) the parameter it drives, its range,
    takeover mode and relative switch, the learn state, and the two takeover tables.

    Only what the audio path needs so far; configurations, files and listeners come with the
    MIDI learn subsystem. The controller derives from it and may override every operation.
    @code
    manager.SetMIDICCAssigned(42, 7, 0);          // message thread
    manager.SetRangeForCC(7, 0, 0.2f, 0.8f);
    auto a = manager.GetAssignmentForCC(7, 0);    // audio thread
    @endcode
    Assignments are written on the message thread and read on the audio thread without a
    lock; a reader may see an entry half-updated for one block while the user edits it. */

#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"

#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class MidiConfigManager : public IMidiAssignmentManager
{
public:
    /** A value closer than this to the parameter lets a pick-up takeover catch it. */
    static constexpr float kPickUpTolerance = 1.5f / 127.0f;

    MidiConfigManager() noexcept;
    ~MidiConfigManager() override;

    MidiAssignment GetAssignmentForCC(int32_t controller, int32_t channel, bool fallback = false) const noexcept override;
    bool IsMidiLearnActive() const noexcept override { return mLearnActive.load(std::memory_order_acquire); }
    /** Jump, scale and relative modes always take the value; pick-up takes it once the
        incoming value comes within kPickUpTolerance of the parameter's. */
    bool ApplyTakeover(int32_t mode, float cachedValue, float& value) noexcept override;

    virtual void SetMidiLearnActive(bool active) noexcept { mLearnActive.store(active, std::memory_order_release); }

    /** Assigns (controller, channel) to a parameter with the range 0..1; controller -1 removes
        every assignment of the parameter (false when it had none). False for a controller or
        channel out of range. */
    virtual bool SetMIDICCAssigned(int32_t paramId, int32_t controller, int32_t channel, bool defaultConfig = false);
    virtual void SetRangeForCC(int32_t controller, int32_t channel, float minimum, float maximum, bool defaultConfig = false);
    virtual void SetRelativeForCC(bool relative, int32_t controller, int32_t channel, bool defaultConfig = false);
    virtual void SetTakeoverModeForCC(int32_t mode, int32_t controller, int32_t channel, bool defaultConfig = false);

    MidiTakeoverTable& GetTakeoverTable(uint32_t table) noexcept { return mTakeoverTables[table & 1u]; }

    //==============================================================================
    // Listeners, lookups and RPN/NRPN tables (message thread)

    /** Told of every change of the assignments, in registration order. */
    class IListener
    {
    public:
        virtual ~IListener() = default;
        virtual void OnConfigChanged() {}
        virtual void OnLearnSelection(int32_t paramId, bool flag) { (void) paramId; (void) flag; }
        virtual void OnAssignmentChanged(int32_t paramId, int32_t controller, int32_t channel, float minimum,
                                         float maximum, bool defaultConfig)
        {
            (void) paramId; (void) controller; (void) channel; (void) minimum; (void) maximum; (void) defaultConfig;
        }
        virtual void OnRangeChanged(int32_t controller, int32_t channel, float minimum, float maximum, bool defaultConfig)
        {
            (void) controller; (void) channel; (void) minimum; (void) maximum; (void) defaultConfig;
        }
        virtual void OnRelativeChanged(int32_t controller, bool defaultConfig) { (void) controller; (void) defaultConfig; }
    };

    void AddAssignmentListener(IListener* listener);
    void RemoveAssignmentListener(IListener* listener);

    /** The (controller, channel) pairs assigned to a parameter in the current configuration. */
    std::vector<std::pair<int32_t, int32_t>> FindAssignmentsOfParam(int32_t paramId) const;
    /** The parameter of (controller, channel) in the selected configuration; -1 none. */
    int32_t GetParamIdOfPair(int32_t controller, int32_t channel, bool defaultConfig) const noexcept;

    /** Name of a configuration; an unnamed default configuration maps no RPN/NRPN. */
    const std::string& GetConfigName(bool defaultConfig) const noexcept { return defaultConfig ? mDefaultConfigName : mConfigName; }
    void SetConfigName(bool defaultConfig, std::string name) { (defaultConfig ? mDefaultConfigName : mConfigName) = std::move(name); }
    /** The selected MIDI controller model (its name decides the encoder scaling). */
    const std::string& GetCurrentControllerName() const noexcept { return mControllerName; }
    void SetCurrentControllerName(std::string name) { mControllerName = std::move(name); }

    /** RPN/NRPN assignments of the default configuration, keyed by number + channel * 16384. */
    void SetRpnAssignment(bool nrpn, int32_t number, int32_t channel, int32_t paramId);
    std::optional<int32_t> FindRpnAssignment(bool nrpn, int32_t number, int32_t channel) const;
    /** Forgets the takeover memory of every (channel, controller). */
    void ResetTakeover() noexcept;

    // The configuration as the plug-in state keeps it; configuration files and their text
    // form come with MIDI learn: until then there is nothing to store or select.
    virtual std::string SaveCurrentConfigToString() const { return {}; }
    virtual bool LoadCurrentConfigFromString(const std::string& text) { (void) text; return false; }
    virtual bool IsCurrentConfigModified() const { return false; }
    /** Reselects a configuration by name, dropping its unsaved changes. */
    virtual bool SelectConfigByName(const std::string& name) { (void) name; return false; }
    /** Selects the configurations of a controller model. */
    virtual bool SelectControllerConfig(const std::string& controllerName) { (void) controllerName; return false; }

protected:
    using AssignmentTable = std::array<std::array<MidiAssignment, kMidiControllers>, kMidiChannels>;

    static bool IsValidPair(int32_t controller, int32_t channel) noexcept;
    AssignmentTable& Table(bool defaultConfig) noexcept { return defaultConfig ? mDefaultAssignments : mAssignments; }

    AssignmentTable mAssignments {};
    AssignmentTable mDefaultAssignments {};
    std::array<MidiTakeoverTable, 2> mTakeoverTables {};
    std::atomic<bool> mLearnActive { false };
    std::vector<IListener*> mAssignmentListeners;
    std::string mConfigName;
    std::string mDefaultConfigName;
    std::string mControllerName;
    std::map<int32_t, int32_t> mRpnAssignments;
    std::map<int32_t, int32_t> mNrpnAssignments;
};

} // namespace Corvell::JuceCorvellLib
