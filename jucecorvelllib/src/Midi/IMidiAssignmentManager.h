#pragma once

/** The MIDI assignment manager as editor views and the builder see it: the configuration
    manager plus what only the host controller can answer (MIDI learn mode, the parameter
    selected for learning, parameter names and the parameters the learn views bind to).

    The plug-in controller implements it for its instance; BasicMidiAssignmentManager answers
    where no plug-in controller exists. */

#include "basictools/resources/CSingleton.h"
#include "jucecorvelllib/src/Midi/MidiConfigManager.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

class IMidiAssignmentManager : public MidiConfigManager
{
public:
    ~IMidiAssignmentManager() override = default;

    using MidiConfigManager::SetMIDICCAssigned;
    /** The assignment change with a say on whether the host hears of it; a manager without a
        host has no one to tell and makes the plain change. */
    virtual bool SetMIDICCAssigned(int32_t paramId, int32_t cc, int32_t ch, bool controller, bool notifyHost)
    {
        (void) notifyHost;
        return SetMIDICCAssigned(paramId, cc, ch, controller);
    }

    /** Controller 128: channel pressure. */
    virtual bool IsAftertouchController(int32_t cc) const noexcept = 0;
    /** Controller 129: pitch bend. */
    virtual bool IsPitchBendController(int32_t cc) const noexcept = 0;
    /** Whether the manager's table has this many channels and controllers per channel. */
    virtual bool CheckControllerLayout(int32_t channels, int32_t controllersPerChannel) const noexcept = 0;
    virtual bool IsMidiLearnActive() const noexcept = 0;
    /** Switches learn mode on or off through the controller's learn-mode parameter. */
    virtual void SetMidiLearnMode(bool on) = 0;
    /** The parameter selected for learning; -1 none. */
    virtual int32_t GetSelectedParamForMidiLearn() = 0;
    /** Selects a parameter for learning (-1 clears) and tells the listeners. */
    virtual void SelectParamForMidiLearn(int32_t paramId, bool controller) = 0;
    /** The learn-mode parameter's id; -1 none. */
    virtual int32_t GetMidiAssignParamId() const = 0;
    /** The id of the parameter that carries the last assignment change; -1 none. */
    virtual int32_t GetMidiAssignmentChangedParamId() const = 0;
    /** The parameter whose value is the id selected for learning (-1.0: none); -1 none. */
    virtual int32_t GetMidiLearnTargetParamId() const { return -1; }
    /** The parameter that switches the mapping assign mode (above 0: on); -1 none. */
    virtual int32_t GetMapAssignModeParamId() const { return -1; }
    /** The parameter whose value is the id of the mapping assign target (-1.0: none); -1 none. */
    virtual int32_t GetMapAssignTargetParamId() const { return -1; }
    virtual std::string GetParamName(uint32_t paramId) const = 0;
};

/** The process-wide manager with stub answers, for views built without a plug-in controller. */
class BasicMidiAssignmentManager : public IMidiAssignmentManager, public CSingleton<BasicMidiAssignmentManager>
{
public:
    bool IsAftertouchController(int32_t) const noexcept override { return false; }
    bool IsPitchBendController(int32_t) const noexcept override { return false; }
    bool CheckControllerLayout(int32_t, int32_t) const noexcept override { return true; }
    bool IsMidiLearnActive() const noexcept override { return false; }
    void SetMidiLearnMode(bool) override {}
    int32_t GetSelectedParamForMidiLearn() override { return -1; }
    void SelectParamForMidiLearn(int32_t, bool) override {}
    int32_t GetMidiAssignParamId() const override { return -1; }
    int32_t GetMidiAssignmentChangedParamId() const override { return -1; }
    std::string GetParamName(uint32_t) const override { return {}; }
};

} // namespace Corvell::JuceCorvellLib
