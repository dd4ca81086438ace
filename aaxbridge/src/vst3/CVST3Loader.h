#pragma once

/** The small VST3 host inside the bridge: creates one instance of the module's audio class,
    plays the host towards it ("Corvell AAX Wrapper"), connects component and edit controller,
    sets up buses and processing, runs each block, and carries parameter values between the AAX
    parameters, the audio processor and the edit controller.

    Threads: construction, destruction, set-up, the component-handler calls and OnTimer on the
    host's UI side; PrepareAudioBuffers and ProcessBlock on the render thread. Bus records are
    built off the render thread and taken over by it at the start of a block.
*/

#include "platform/vst3/EventList.h"
#include "platform/vst3/HostProcessData.h"
#include "platform/vst3/ParameterChangeTransfer.h"
#include "platform/vst3/ParameterChanges.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivsthostapplication.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class AAXBridge_Parameters;

class CVST3Loader : public Steinberg::Vst::IHostApplication,
                    public Steinberg::Vst::IComponentHandler,
                    public Steinberg::Vst::IUnitHandler
{
public:
    static constexpr Steinberg::int32 kEventListSize = 2048;
    static constexpr int kMidiChannels = 16;
    static constexpr int kMidiControllerSlots = 130;  ///< 0..127, 128 channel pressure, 129 pitch bend

    CVST3Loader(Steinberg::IPluginFactory* factory, const Steinberg::TUID classId, AAXBridge_Parameters* owner);
    virtual ~CVST3Loader();

    CVST3Loader(const CVST3Loader&) = delete;
    CVST3Loader& operator=(const CVST3Loader&) = delete;

    bool setupProcessing(bool offline);

    /** Render thread: the AAX channels of the block, from sample `offset` on. */
    void PrepareAudioBuffers(float* const* inputs, float* const* outputs, Steinberg::int32 offset);
    /** Render thread: the block (split into pieces of at most the promised size). */
    void ProcessBlock(float* const* inputs, float* const* outputs, Steinberg::int32 sampleCount);
    /** Render thread, before anything of a block: takes over bus records built since the last
        block, and empties what a block left behind when it was cut short. */
    void StartBlock() noexcept;
    /** Whether the process context is in use (buses are set up). */
    bool HasProcessContext() const noexcept { return mSetups[mRenderSetup] != nullptr; }
    Steinberg::Vst::ProcessContext& GetProcessContext() noexcept { return mProcessContext; }
    /** The block's input events (null without an event input bus) and parameter changes. */
    Steinberg::Vst::IEventList* GetInputEvents() noexcept;
    Steinberg::Vst::IParameterChanges& GetInputChanges() noexcept { return mInputChanges; }

    /** UI side: output changes of the processor into the edit controller. */
    void onTimer();
    /** UI side: rebuilds the bus records when the module asked for it from its render thread. */
    void RebuildBusesIfRequested();

    /** A change for the processor's next block; any non-real-time thread. */
    void AddInputChange(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value);
    /** The next block starts without input parameter changes (a state was restored). */
    void RequestClearInputChanges() noexcept { mClearInputChanges.store(true, std::memory_order_release); }

    Steinberg::Vst::IEditController* GetEditController() const noexcept { return mEditController; }
    Steinberg::Vst::IAudioProcessor* GetAudioProcessor() const noexcept { return mAudioProcessor; }

    /** MIDI maps read on the render thread, rebuilt on the UI side. */
    Steinberg::int32 GetMidiControllerParam(int channel, int controller) const noexcept;
    bool HasMidiMap() const noexcept { return mHasMidiMap.load(std::memory_order_acquire); }
    Steinberg::int32 GetProgramChangeParam(int channel) const noexcept;
    Steinberg::int32 GetProgramChangeSteps(int channel) const noexcept;

    Steinberg::int32 GetBypassParamId() const noexcept { return mBypassParamId; }
    const std::string& GetBypassParamIdText() const noexcept { return mBypassParamIdText; }
    Steinberg::int32 GetChannelConfiguration() const noexcept { return mChannelConfiguration.load(std::memory_order_acquire); }
    void SetChannelConfiguration(Steinberg::int32 configuration) noexcept { mChannelConfiguration.store(configuration, std::memory_order_release); }

    //---IHostApplication
    Steinberg::tresult PLUGIN_API getName(Steinberg::Vst::String128 name) override;
    Steinberg::tresult PLUGIN_API createInstance(Steinberg::TUID cid, Steinberg::TUID iid, void** obj) override;
    //---IComponentHandler
    Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) override;
    Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32 flags) override;
    //---IUnitHandler
    Steinberg::tresult PLUGIN_API notifyUnitSelection(Steinberg::Vst::UnitID) override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API notifyProgramListChange(Steinberg::Vst::ProgramListID, Steinberg::int32) override
    {
        return Steinberg::kResultOk;
    }
    //---FUnknown (the fake host alone decides the loader's life)
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    /** The audio bus records of one bus layout, built off the render thread. */
    struct BusSetup
    {
        Steinberg::Vst::HostProcessData mData;
        std::vector<std::vector<Steinberg::Vst::Sample32*>> mInputScratch;
        std::vector<std::vector<Steinberg::Vst::Sample32*>> mOutputScratch;
        Steinberg::uint64 mInputMainBuses = 0;
        Steinberg::uint64 mInputAuxBuses = 0;
        Steinberg::uint64 mOutputBuses = 0;
        std::unique_ptr<Steinberg::Vst::EventList> mInputEvents;
        std::unique_ptr<Steinberg::Vst::EventList> mOutputEvents;
    };

    bool Init();
    void GatherParameters();
    std::unique_ptr<BusSetup> BuildBuses();
    void SetupBuses();
    Steinberg::int32 ActivateAudioBuses(Steinberg::Vst::BusDirection direction, Steinberg::uint64& mainMask,
                                        Steinberg::uint64& auxMask);
    void BuildMidiCCMap();
    void ProcessPiece(BusSetup& setup, Steinberg::int32 offset, Steinberg::int32 length, bool whole);
    void CopyPiece(Steinberg::int32 offset, Steinberg::int32 length, Steinberg::int32 sampleCount);
    /** Marks the calling thread as inside the module's process call. */
    static void SetInProcess(bool inProcess) noexcept;

    AAXBridge_Parameters* mParameters;
    std::atomic<bool> mClearInputChanges { false };
    Steinberg::Vst::IAudioProcessor* mAudioProcessor = nullptr;
    Steinberg::Vst::IComponent* mComponent = nullptr;
    Steinberg::Vst::IEditController* mEditController = nullptr;
    Steinberg::Vst::IUnitInfo* mUnitInfo = nullptr;
    Steinberg::Vst::IMidiMapping* mMidiMapping = nullptr;
    bool mComponentInitialized = false;
    bool mControllerInitialized = false;
    bool mConnected = false;
    bool mProcessing = false;
    Steinberg::int32 mProcessMode = 0;
    Steinberg::Vst::ProcessContext mProcessContext {};
    Steinberg::Vst::ParameterChanges mInputChanges;
    Steinberg::Vst::ParameterChanges mOutputChanges;
    // Pieces of a block longer than the promised maximum.
    Steinberg::Vst::ParameterChanges mPieceChanges;
    Steinberg::Vst::EventList mPieceEvents { kEventListSize };
    Steinberg::Vst::ParameterChangeTransfer mInputTransfer;
    Steinberg::Vst::ParameterChangeTransfer mOutputTransfer;
    // Editor edits and host changes both feed the input transfer.
    std::mutex mInputProducerMutex;

    // Two bus layouts: the render thread uses mSetups[mRenderSetup]; the UI side builds the
    // other and raises mSwapRequested; the render thread swaps at the start of a block.
    std::array<std::unique_ptr<BusSetup>, 2> mSetups;
    int mRenderSetup = 0;
    int mBuildSetup = 1;
    bool mBuildSetupPublished = false;
    std::atomic<bool> mSwapRequested { false };
    std::atomic<bool> mRebuildRequested { false };
    std::mutex mBuildMutex;

    std::unique_ptr<std::array<std::array<std::atomic<Steinberg::int32>, kMidiControllerSlots>, kMidiChannels>> mMidiCCMap;
    std::atomic<bool> mHasMidiMap { false };
    std::array<Steinberg::int32, kMidiChannels> mProgramChangeParams {};
    std::array<Steinberg::int32, kMidiChannels> mProgramChangeSteps {};
    Steinberg::int32 mBypassParamId = -1;
    std::string mBypassParamIdText;
    std::atomic<Steinberg::int32> mChannelConfiguration { 1 };
    // AAX channel arrays of the block being processed, for its pieces.
    float* const* mBlockInputs = nullptr;
    float* const* mBlockOutputs = nullptr;
};
