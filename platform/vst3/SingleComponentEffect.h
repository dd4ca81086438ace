#pragma once

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "public.sdk/source/vst/vstbus.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

namespace Steinberg::Vst
{

/** One object that is at once the component, the audio processor and the edit controller.

    Hosts that see no separate controller class (getControllerClassId answers none) reach the
    edit controller through queryInterface on the component. Both faces share one reference
    count, one host context and one getState/setState, so a derived class that saves state must
    carry the controller-side values in the same stream.

    @code
    class MyEffect : public SingleComponentEffect
    {
        tresult PLUGIN_API initialize (FUnknown* context) override
        {
            if (SingleComponentEffect::initialize (context) != kResultOk)
                return kResultFalse;
            addAudioOutput (STR16 ("Stereo Out"), SpeakerArr::kStereo);
            return kResultOk;
        }
    };
    @endcode
*/
class SingleComponentEffect : public EditControllerEx1,
                              public IComponent,
                              public IAudioProcessor,
                              public IProcessContextRequirements
{
public:
    SingleComponentEffect();
    ~SingleComponentEffect() override;

    //---Buses: created by the derived class, usually in initialize.
    /** Adds an audio input bus; returns it (owned by the bus list). */
    AudioBus* addAudioInput(const TChar* name, SpeakerArrangement arrangement, BusType busType = kMain,
                            int32 flags = BusInfo::kDefaultActive);
    /** Adds an audio output bus; returns it (owned by the bus list). */
    AudioBus* addAudioOutput(const TChar* name, SpeakerArrangement arrangement, BusType busType = kMain,
                             int32 flags = BusInfo::kDefaultActive);
    /** Adds an event input bus; returns it (owned by the bus list). */
    EventBus* addEventInput(const TChar* name, int32 channels = 16, BusType busType = kMain,
                            int32 flags = BusInfo::kDefaultActive);
    /** Adds an event output bus; returns it (owned by the bus list). */
    EventBus* addEventOutput(const TChar* name, int32 channels = 16, BusType busType = kMain,
                             int32 flags = BusInfo::kDefaultActive);

    /** The audio bus at index, or null. */
    AudioBus* getAudioInput(int32 index) const;
    AudioBus* getAudioOutput(int32 index) const;
    /** The event bus at index, or null. */
    EventBus* getEventInput(int32 index) const;
    EventBus* getEventOutput(int32 index) const;

    /** Removes every audio bus, or every event bus. */
    tresult removeAudioBusses();
    tresult removeEventBusses();
    /** Removes every bus of every list. */
    tresult removeAllBusses();

    /** Renames a bus (tell the host with restartComponent (kIoTitlesChanged)). */
    tresult renameBus(MediaType type, BusDirection dir, int32 index, const String128 newName);

    /** The flags getProcessContextRequirements answers; set them before the host asks. */
    void setProcessContextRequirements(uint32 flags) noexcept { processContextRequirements = flags; }

    /** The last setup the processor accepted. */
    const ProcessSetup& getProcessSetup() const noexcept { return processSetup; }
    /** Whether setActive (true) is in force. */
    bool isActive() const noexcept { return active; }
    /** Whether setProcessing (true) is in force. */
    bool isProcessing() const noexcept { return processing; }

    //---IPluginBase
    tresult PLUGIN_API initialize(FUnknown* context) override;
    tresult PLUGIN_API terminate() override;

    //---IComponent
    tresult PLUGIN_API getControllerClassId(TUID classId) override;
    tresult PLUGIN_API setIoMode(IoMode mode) override;
    int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) override;
    tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& info) override;
    tresult PLUGIN_API getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) override;
    tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index, TBool state) override;
    tresult PLUGIN_API setActive(TBool state) override;
    /** One state for both faces; the default writes and reads nothing. */
    tresult PLUGIN_API setState(IBStream* state) override;
    tresult PLUGIN_API getState(IBStream* state) override;

    //---IEditController: the component state is this object's own, so there is nothing to copy.
    tresult PLUGIN_API setComponentState(IBStream* state) override;

    //---IAudioProcessor
    tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns, SpeakerArrangement* outputs,
                                          int32 numOuts) override;
    tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) override;
    tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) override;
    uint32 PLUGIN_API getLatencySamples() override;
    tresult PLUGIN_API setupProcessing(ProcessSetup& setup) override;
    tresult PLUGIN_API setProcessing(TBool state) override;
    tresult PLUGIN_API process(ProcessData& data) override;
    uint32 PLUGIN_API getTailSamples() override;

    //---IProcessContextRequirements
    uint32 PLUGIN_API getProcessContextRequirements() override;

    //---FUnknown: every face of the object, one reference count.
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
    uint32 PLUGIN_API addRef() override;
    uint32 PLUGIN_API release() override;

    OBJ_METHODS(SingleComponentEffect, EditControllerEx1)

protected:
    /** The bus list of a media type and direction, or null for an unknown pair. */
    BusList* getBusList(MediaType type, BusDirection dir);

    BusList audioInputs { kAudio, kInput };
    BusList audioOutputs { kAudio, kOutput };
    BusList eventInputs { kEvent, kInput };
    BusList eventOutputs { kEvent, kOutput };

    ProcessSetup processSetup {};
    uint32 processContextRequirements = 0;
    bool active = false;
    bool processing = false;
    IoMode ioMode = kSimple;
};

} // namespace Steinberg::Vst
