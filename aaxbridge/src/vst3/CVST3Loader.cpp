/*
 * Builds the module's processor and edit controller, connects them and answers their calls back to
 * the host. The constructor creates the objects and Init brings them up in a fixed order; the
 * destructor takes them down again. Bus layouts live in two slots: the UI side fills one and
 * raises a flag, and StartBlock switches the render thread over. Editor edits travel through
 * performEdit into the input transfer, while the processor's output changes come back through
 * onTimer. The MIDI tables are filled here and read by the render thread without a lock.
 */
#include "aaxbridge/src/vst3/CVST3Loader.h"

#include "aaxbridge/src/AAXBridge_Parameters.h"
#include "aaxbridge/src/BridgeConstants.h"
#include "basictools/log/CLog.h"
#include "platform/aax/AAXHost.h"

#include "pluginterfaces/vst/ivstmessage.h"
#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <cstdio>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

constexpr const char* kHostName = "Corvell AAX Wrapper";

// The bus records may not be rebuilt from inside the module's process call.
thread_local bool tInProcess = false;

// Takes the pointer by reference and nulls it, so a second call on the same member does nothing.
template <typename Interface>
void ReleaseInterface(Interface*& object) noexcept
{
    if (object != nullptr)
        object->release();
    object = nullptr;
}

} // namespace

// The flag is per thread: while the render thread is inside the process call, a restartComponent
// on the UI thread still reads false and may rebuild at once.
void CVST3Loader::SetInProcess(bool inProcess) noexcept
{
    tInProcess = inProcess;
}

// Creates the audio processor, then finds its edit controller in one of two ways: the processor
// object itself offers the interface, or the component names a separate class that the factory
// creates. If either object cannot be had its pointer stays null, which the other methods check
// for.
CVST3Loader::CVST3Loader(IPluginFactory* factory, const TUID classId, AAXBridge_Parameters* owner)
    : mParameters(owner)
{
    // -1 means no program change parameter for the channel and 0 no steps; the MIDI code drops a
    // program change on either.
    mProgramChangeParams.fill(-1);
    mProgramChangeSteps.fill(0);
    if (factory != nullptr)
    {
        void* object = nullptr;
        if (factory->createInstance(classId, IAudioProcessor::iid, &object) == kResultOk && object != nullptr)
            mAudioProcessor = static_cast<IAudioProcessor*>(object);
    }
    if (mAudioProcessor != nullptr)
    {
        void* controller = nullptr;
        if (mAudioProcessor->queryInterface(IEditController::iid, &controller) == kResultOk && controller != nullptr)
            mEditController = static_cast<IEditController*>(controller);
        else
        {
            IComponent* component = nullptr;
            TUID controllerClass {};
            if (mAudioProcessor->queryInterface(IComponent::iid, reinterpret_cast<void**>(&component)) == kResultOk
                && component != nullptr)
            {
                if (component->getControllerClassId(controllerClass) == kResultOk)
                {
                    void* created = nullptr;
                    if (factory->createInstance(controllerClass, IEditController::iid, &created) == kResultOk)
                        mEditController = static_cast<IEditController*>(created);
                }
                // This reference served only to ask for the controller class; Init queries the
                // component again and keeps that one.
                component->release();
            }
        }
    }
    mProcessContext = ProcessContext {};
    Init();
    // The fake host added one reference to the factory for this construction.
    if (factory != nullptr)
        factory->release();
}

// Brings the objects up in the order the later steps depend on: initialize, component handler,
// connection, state, parameters, buses, MIDI map. It returns false at the first step that fails,
// leaving the later members at their defaults.
bool CVST3Loader::Init()
{
    std::printf("Init\n");
    if (mAudioProcessor == nullptr)
        return false;
    // Each successful query adds a reference, which the destructor releases.
    mAudioProcessor->queryInterface(IComponent::iid, reinterpret_cast<void**>(&mComponent));
    if (mEditController != nullptr)
    {
        mEditController->queryInterface(IUnitInfo::iid, reinterpret_cast<void**>(&mUnitInfo));
        mEditController->queryInterface(IMidiMapping::iid, reinterpret_cast<void**>(&mMidiMapping));
    }
    if (mComponent == nullptr)
        return false;
    mComponentInitialized = true;
    if (mComponent->initialize(static_cast<IHostApplication*>(this)) != kResultOk)
        return false;

    if (mEditController != nullptr)
    {
        IEditController* componentController = nullptr;
        mComponent->queryInterface(IEditController::iid, reinterpret_cast<void**>(&componentController));
        // When component and controller are one object it has already been initialized above.
        // mControllerInitialized then stays false, so the destructor terminates that object once,
        // through the component.
        const bool sameObject = componentController == mEditController;
        ReleaseInterface(componentController);
        if (!sameObject)
        {
            mControllerInitialized = true;
            if (mEditController->initialize(static_cast<IHostApplication*>(this)) != kResultOk)
                return false;
        }
        mEditController->setComponentHandler(static_cast<IComponentHandler*>(this));
    }

    // The connection points are held only long enough to connect; mConnected tells the destructor
    // to query them again and undo it.
    IConnectionPoint* processorPoint = nullptr;
    IConnectionPoint* controllerPoint = nullptr;
    mAudioProcessor->queryInterface(IConnectionPoint::iid, reinterpret_cast<void**>(&processorPoint));
    if (mEditController != nullptr)
        mEditController->queryInterface(IConnectionPoint::iid, reinterpret_cast<void**>(&controllerPoint));
    if (processorPoint != nullptr && controllerPoint != nullptr)
    {
        processorPoint->connect(controllerPoint);
        controllerPoint->connect(processorPoint);
        mConnected = true;
    }
    ReleaseInterface(processorPoint);
    ReleaseInterface(controllerPoint);

    if (mEditController != nullptr)
    {
        // Gives the controller the processor's state, so that both start from the same parameter
        // values.
        MemoryStream stream;
        if (mComponent->getState(&stream) == kResultOk)
        {
            // Writing left the stream position at the end; without the rewind the controller would
            // find nothing to read.
            stream.seek(0, IBStream::kIBSeekSet, nullptr);
            mEditController->setComponentState(&stream);
        }
    }

    // Sizes the change lists and fills the program change tables, which needs the initialized
    // controller and the unit interface queried above.
    GatherParameters();
    SetupBuses();
    // No timer of our own: the AAX editor's timer drains the output changes (onTimer).
    BuildMidiCCMap();
    return true;
}

// Undoes Init roughly in reverse: processing stops before the component is deactivated, the two
// sides are disconnected before either is terminated, and the interface pointers are released
// last, because the steps before still call through them.
CVST3Loader::~CVST3Loader()
{
    std::printf("Delete\n");
    if (mAudioProcessor != nullptr)
        mAudioProcessor->setProcessing(false);
    if (mComponent != nullptr)
        mComponent->setActive(false);
    mSetups[0].reset();
    mSetups[1].reset();

    if (mConnected)
    {
        IConnectionPoint* processorPoint = nullptr;
        IConnectionPoint* controllerPoint = nullptr;
        mAudioProcessor->queryInterface(IConnectionPoint::iid, reinterpret_cast<void**>(&processorPoint));
        mEditController->queryInterface(IConnectionPoint::iid, reinterpret_cast<void**>(&controllerPoint));
        if (processorPoint != nullptr && controllerPoint != nullptr)
        {
            processorPoint->disconnect(controllerPoint);
            controllerPoint->disconnect(processorPoint);
        }
        ReleaseInterface(processorPoint);
        ReleaseInterface(controllerPoint);
    }
    if (mEditController != nullptr)
    {
        // Clears the controller's pointer to this object, which is about to go away.
        mEditController->setComponentHandler(nullptr);
        if (mControllerInitialized)
            mEditController->terminate();
    }
    if (mComponentInitialized && mComponent != nullptr)
        mComponent->terminate();

    ReleaseInterface(mUnitInfo);
    ReleaseInterface(mMidiMapping);
    mMidiCCMap.reset();
    ReleaseInterface(mEditController);
    ReleaseInterface(mComponent);
    ReleaseInterface(mAudioProcessor);
}

// Tells the processor the mode, sample size, largest block and sample rate. The rate stays at
// 44100 when there is no AAX controller, when its query fails or when it reports 0; otherwise the
// reported rate is used. Returns whether the processor accepted the setup.
bool CVST3Loader::setupProcessing(bool offline)
{
    if (mAudioProcessor == nullptr)
        return false;
    mProcessMode = offline ? kOffline : kRealtime;
    ProcessSetup setup {};
    setup.processMode = mProcessMode;
    setup.symbolicSampleSize = kSample32;
    setup.maxSamplesPerBlock = AAXBridge::kMaxSamplesPerBlock;
    setup.sampleRate = 44100.0;
    if (AAX_IController* controller = mParameters != nullptr ? mParameters->Controller() : nullptr)
    {
        float rate = 0.0f;
        const AAX_Result res = controller->GetSampleRate(&rate);
        if (res != AAX_SUCCESS)
            AAX_ReportAssertFailure(CORVELL_LOG_FILE_NAME, __LINE__, "res == AAX_SUCCESS");
        else if (rate > 0.0f)
            setup.sampleRate = rate;
    }
    else
        Corvell::CLog::Log("warning", Corvell::kLogNotice, " Setup hard-coded to 44100");
    // The process context must carry the same rate the processor was set up with.
    mProcessContext.sampleRate = setup.sampleRate;
    return mAudioProcessor->setupProcessing(setup) == kResultOk;
}

// Sizes the parameter queues, then makes two passes: the first collects the program change
// parameters and the bypass parameter, the second links each MIDI channel to a program change
// parameter through the module's units.
void CVST3Loader::GatherParameters()
{
    const int32 count = mEditController != nullptr ? mEditController->getParameterCount() : 0;
    // A missing controller or a negative count becomes 0, which also keeps the loop below from
    // running with a null controller.
    const int32 safeCount = count > 0 ? count : 0;
    // With 100 parameters each transfer gets room for 200 and each change list for 100.
    mInputTransfer.setMaxParameters(2 * safeCount);
    mOutputTransfer.setMaxParameters(2 * safeCount);
    mInputChanges.setMaxParameters(safeCount);
    mOutputChanges.setMaxParameters(safeCount);
    mPieceChanges.setMaxParameters(safeCount);

    struct ProgramChangeParam
    {
        ParamID id;
        UnitID unit;
        int32 steps;
    };
    std::vector<ProgramChangeParam> programChanges;
    for (int32 i = 0; i < safeCount; ++i)
    {
        ParameterInfo info {};
        if (mEditController->getParameterInfo(i, info) != kResultOk)
            continue;
        // This test comes first, so a parameter flagged as both program change and bypass counts
        // only as program change.
        if ((info.flags & ParameterInfo::kIsProgramChange) != 0)
            programChanges.push_back({ info.id, info.unitId, info.stepCount });
        else if ((info.flags & 2048) != 0)
            continue;
        else if ((info.flags & ParameterInfo::kIsBypass) != 0)
        {
            // If several parameters carry the flag, the last one wins. The id is also kept as
            // decimal text, the form in which the AAX parameters are addressed.
            mBypassParamId = static_cast<int32>(info.id);
            mBypassParamIdText = std::to_string(info.id);
        }
    }

    // The path for a channel is: event input bus 0 and channel to unit, unit to program list, unit
    // to the first program change parameter collected for it. A channel for which a link is
    // missing keeps -1.
    for (int channel = 0; channel < kMidiChannels; ++channel)
    {
        mProgramChangeParams[static_cast<size_t>(channel)] = -1;
        UnitID unitId = kNoParentUnitId;
        if (mUnitInfo == nullptr || mUnitInfo->getUnitByBus(kEvent, kInput, 0, channel, unitId) != kResultOk)
            continue;
        const int32 unitCount = mUnitInfo->getUnitCount();
        for (int32 u = 0; u < unitCount; ++u)
        {
            UnitInfo unit {};
            if (mUnitInfo->getUnitInfo(u, unit) != kResultOk || unit.id != unitId)
                continue;
            // The unit was found but has no programs, so looking at further units is pointless.
            if (unit.programListId == kNoProgramListId)
                break;
            for (const auto& parameter : programChanges)
                if (parameter.unit == unit.id)
                {
                    mProgramChangeParams[static_cast<size_t>(channel)] = static_cast<int32>(parameter.id);
                    // The render thread reads the step count from here, not from the controller.
                    mProgramChangeSteps[static_cast<size_t>(channel)] = parameter.steps;
                    break;
                }
            break;
        }
    }
}

// Creates a complete, independent set of bus records and event lists, and returns null without a
// component. It allocates and calls into the component, so it belongs off the render thread.
std::unique_ptr<CVST3Loader::BusSetup> CVST3Loader::BuildBuses()
{
    if (mComponent == nullptr)
        return nullptr;
    auto setup = std::make_unique<BusSetup>();
    setup->mData.prepare(*mComponent, AAXBridge::kMaxSamplesPerBlock, kSample32);
    // Both layouts point to the same process context, so its contents carry over when the render
    // thread switches.
    setup->mData.processContext = &mProcessContext;
    // Copies the channel pointers that prepare left in the records, one list per bus, so they
    // remain known even if the records are pointed at other buffers.
    const auto keepScratch = [](AudioBusBuffers* buses, int32 count, std::vector<std::vector<Sample32*>>& scratch) {
        scratch.resize(static_cast<size_t>(count));
        for (int32 b = 0; b < count; ++b)
            scratch[static_cast<size_t>(b)].assign(buses[b].channelBuffers32,
                                                   buses[b].channelBuffers32 + buses[b].numChannels);
    };
    keepScratch(setup->mData.inputs, setup->mData.numInputs, setup->mInputScratch);
    keepScratch(setup->mData.outputs, setup->mData.numOutputs, setup->mOutputScratch);

    ActivateAudioBuses(kInput, setup->mInputMainBuses, setup->mInputAuxBuses);
    // Passing one mask twice works because both references are cleared first and the auxiliary
    // mask is then written only for inputs.
    ActivateAudioBuses(kOutput, setup->mOutputBuses, setup->mOutputBuses);
    // Without an event input bus the list stays null, and GetInputEvents passes that null on.
    if (mComponent->getBusCount(kEvent, kInput) > 0)
        setup->mInputEvents = std::make_unique<EventList>(kEventListSize);
    if (mComponent->getBusCount(kEvent, kOutput) > 0)
        setup->mOutputEvents = std::make_unique<EventList>(kEventListSize);
    return setup;
}

// Fills the slot the render thread uses, without the swap protocol. That is sound only because
// Init calls it during construction, before any block can run; later changes must go through
// RebuildBusesIfRequested.
void CVST3Loader::SetupBuses()
{
    std::lock_guard<std::mutex> lock(mBuildMutex);
    mSetups[static_cast<size_t>(mRenderSetup)] = BuildBuses();
}

// Builds a new layout into the slot the render thread is not using. At first the render thread has
// slot 0 and slot 1 is built. Once the render thread has taken slot 1, the next rebuild goes to
// slot 0; if it has not, slot 1 is withdrawn and built again.
void CVST3Loader::RebuildBusesIfRequested()
{
    // The exchange lets one caller consume the request; several requests before it runs lead to a
    // single rebuild.
    if (!mRebuildRequested.exchange(false, std::memory_order_acq_rel))
        return;
    std::lock_guard<std::mutex> lock(mBuildMutex);
    bool pending = true;
    // Either this withdraws a layout the render thread has not taken yet, or the render thread
    // took it and the one it left is now free.
    if (!mSwapRequested.compare_exchange_strong(pending, false, std::memory_order_acq_rel, std::memory_order_acquire)
        && mBuildSetupPublished)
        mBuildSetup = 1 - mBuildSetup;
    // Cleared while the slot is being replaced, and set again once it holds a layout that may be
    // handed over.
    mBuildSetupPublished = false;
    // The assignment also frees the old layout, so that the memory is released here and not on the
    // render thread.
    mSetups[static_cast<size_t>(mBuildSetup)] = BuildBuses();
    mBuildSetupPublished = true;
    // Must come last: the release order makes the finished records visible to the render thread
    // when StartBlock reads the flag.
    mSwapRequested.store(true, std::memory_order_release);
}

// Takes over a waiting layout by flipping the index, without a lock or an allocation. It must run
// before GetInputEvents, which reads the same index.
void CVST3Loader::StartBlock() noexcept
{
    bool pending = true;
    // Clearing the flag in the same atomic step means that either this thread takes the layout or
    // the UI side withdraws it, never both.
    if (mSwapRequested.compare_exchange_strong(pending, false, std::memory_order_acq_rel, std::memory_order_relaxed))
        mRenderSetup = 1 - mRenderSetup;
    mInputChanges.clearQueue();
    if (BusSetup* setup = mSetups[static_cast<size_t>(mRenderSetup)].get(); setup != nullptr && setup->mInputEvents)
        setup->mInputEvents->clear();
}

// Activates main buses and auxiliary inputs, and switches off auxiliary outputs that are active by
// default. The masks record which buses are on and the return value is the sum of their channels.
// A bus whose info cannot be read is skipped and its bit stays clear.
int32 CVST3Loader::ActivateAudioBuses(BusDirection direction, uint64& mainMask, uint64& auxMask)
{
    mainMask = 0;
    auxMask = 0;
    int32 channels = 0;
    const int32 count = mComponent->getBusCount(kAudio, direction);
    for (int32 i = 0; i < count; ++i)
    {
        BusInfo info {};
        if (mComponent->getBusInfo(kAudio, direction, i, info) != kResultOk)
            continue;
        // Bus 3 gives the mask value 8. The remainder keeps the shift within 64 bits, so bus 64
        // shares its bit with bus 0.
        const uint64 bit = uint64(1) << (i % 64);
        if (info.busType == kMain)
        {
            mainMask |= bit;
            channels += info.channelCount;
            mComponent->activateBus(kAudio, direction, i, true);
        }
        else if (direction == kInput)
        {
            auxMask |= bit;
            channels += info.channelCount;
            mComponent->activateBus(kAudio, direction, i, true);
        }
        else if ((info.flags & BusInfo::kDefaultActive) != 0)
            mComponent->activateBus(kAudio, direction, i, false);
    }
    return channels;
}

// Asks the module for the parameter of each channel and controller slot on event bus 0. The table
// is allocated once and then rewritten in place, because the render thread may be reading it; it
// can briefly see old and new entries side by side, but each entry is whole.
void CVST3Loader::BuildMidiCCMap()
{
    if (mMidiMapping == nullptr)
        return;
    if (mMidiCCMap == nullptr)
        mMidiCCMap = std::make_unique<std::array<std::array<std::atomic<int32>, kMidiControllerSlots>, kMidiChannels>>();
    for (int channel = 0; channel < kMidiChannels; ++channel)
        for (int number = 0; number < kMidiControllerSlots; ++number)
        {
            ParamID id = kNoParamId;
            const bool assigned = mMidiMapping->getMidiControllerAssignment(0, static_cast<int16>(channel),
                                                                            static_cast<CtrlNumber>(number), id)
                == kResultOk;
            (*mMidiCCMap)[static_cast<size_t>(channel)][static_cast<size_t>(number)].store(
                assigned ? static_cast<int32>(id) : -1, std::memory_order_relaxed);
        }
    // Raised after the table is filled; a reader that sees the flag also sees the table pointer
    // and the first set of entries.
    mHasMidiMap.store(true, std::memory_order_release);
}

// HasMidiMap is tested first because the table pointer may still be null until then. Anything
// outside the ranges reads as unassigned.
int32 CVST3Loader::GetMidiControllerParam(int channel, int controller) const noexcept
{
    if (!HasMidiMap() || channel < 0 || channel >= kMidiChannels || controller < 0 || controller >= kMidiControllerSlots)
        return -1;
    return (*mMidiCCMap)[static_cast<size_t>(channel)][static_cast<size_t>(controller)].load(std::memory_order_relaxed);
}

int32 CVST3Loader::GetProgramChangeParam(int channel) const noexcept
{
    return channel >= 0 && channel < kMidiChannels ? mProgramChangeParams[static_cast<size_t>(channel)] : -1;
}

int32 CVST3Loader::GetProgramChangeSteps(int channel) const noexcept
{
    return channel >= 0 && channel < kMidiChannels ? mProgramChangeSteps[static_cast<size_t>(channel)] : 0;
}

// The pointer belongs to the current layout, so it should be fetched anew for each block and not
// kept across a swap.
IEventList* CVST3Loader::GetInputEvents() noexcept
{
    BusSetup* setup = mSetups[static_cast<size_t>(mRenderSetup)].get();
    return setup != nullptr ? setup->mInputEvents.get() : nullptr;
}

// Rebuilds first, even without an edit controller, as this is where a request made inside the
// process call gets served. It then empties the transfer; if a parameter changed several times,
// the last value read remains, and the sample offsets are not used.
void CVST3Loader::onTimer()
{
    RebuildBusesIfRequested();
    if (mEditController == nullptr)
        return;
    ParamID id = kNoParamId;
    ParamValue value = 0.0;
    int32 offset = 0;
    while (mOutputTransfer.getNextChange(id, value, offset))
        mEditController->setParamNormalized(id, value);
}

void CVST3Loader::AddInputChange(ParamID id, ParamValue value)
{
    // Serializes the threads that write to the transfer, so that two changes are never added at
    // the same time.
    std::lock_guard<std::mutex> lock(mInputProducerMutex);
    // Offset 0 places the change at the start of the block.
    mInputTransfer.addChange(id, value, 0);
}

tresult PLUGIN_API CVST3Loader::getName(String128 name)
{
    // String128 holds 128 characters, so at most 127 are copied and the terminator always fits.
    // Widening character by character is enough because the name is plain ASCII.
    size_t i = 0;
    for (; kHostName[i] != '\0' && i < 127; ++i)
        name[i] = static_cast<char16>(kHostName[i]);
    name[i] = 0;
    return kResultOk;
}

// Lets the module create the message and attribute list objects it uses to talk between its two
// halves. Class and interface id must name the same type; any other pair yields a null pointer and
// kResultFalse. The module owns the object it receives.
tresult PLUGIN_API CVST3Loader::createInstance(TUID cid, TUID iid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;
    const FUID classId = FUID::fromTUID(cid);
    const FUID interfaceId = FUID::fromTUID(iid);
    if (classId == IMessage::iid && interfaceId == IMessage::iid)
    {
        *obj = static_cast<IMessage*>(new HostMessage);
        return kResultOk;
    }
    if (classId == IAttributeList::iid && interfaceId == IAttributeList::iid)
    {
        *obj = static_cast<IAttributeList*>(new HostAttributeList);
        return kResultOk;
    }
    *obj = nullptr;
    return kResultFalse;
}

tresult PLUGIN_API CVST3Loader::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;
    // The class inherits FUnknown through three interfaces, so the cast must name one of them. The
    // plain FUnknown request goes through IHostApplication each time, which keeps the object's
    // identity the same for every caller.
    if (FUnknownPrivate::iidEqual(iid, FUnknown::iid) || FUnknownPrivate::iidEqual(iid, IHostApplication::iid))
        *obj = static_cast<IHostApplication*>(this);
    else if (FUnknownPrivate::iidEqual(iid, IComponentHandler::iid))
        *obj = static_cast<IComponentHandler*>(this);
    else if (FUnknownPrivate::iidEqual(iid, IUnitHandler::iid))
        *obj = static_cast<IUnitHandler*>(this);
    else
    {
        *obj = nullptr;
        return kNoInterface;
    }
    addRef();
    return kResultOk;
}

// Opens an edit gesture on the AAX parameter, whose id is the module's id as decimal text, such as
// "1234" for 1234. The edited mark stays set until endEdit, so the two calls must come in pairs.
tresult PLUGIN_API CVST3Loader::beginEdit(ParamID id)
{
    if (mParameters != nullptr)
    {
        mParameters->TouchParameter(std::to_string(id).c_str());
        mParameters->SetParameterEditedInModule(static_cast<int32>(id), true);
    }
    return kResultOk;
}

// Sends the value two ways: to the AAX parameter for the host, and into the input transfer for the
// processor. The edit controller is not told, since the edit comes from it.
tresult PLUGIN_API CVST3Loader::performEdit(ParamID id, ParamValue value)
{
    if (mParameters != nullptr)
        mParameters->SetParameterNormalizedValue(std::to_string(id).c_str(), value);
    AddInputChange(id, value);
    return kResultOk;
}

tresult PLUGIN_API CVST3Loader::endEdit(ParamID id)
{
    if (mParameters != nullptr)
    {
        mParameters->ReleaseParameter(std::to_string(id).c_str());
        mParameters->SetParameterEditedInModule(static_cast<int32>(id), false);
    }
    return kResultOk;
}

// The flags can be combined, so each is tested in turn instead of choosing one. kResultOk means
// that at least one was recognized, even if a missing object left nothing to do; with none
// recognized the answer is kResultFalse.
tresult PLUGIN_API CVST3Loader::restartComponent(int32 flags)
{
    bool handled = false;
    if ((flags & kIoChanged) != 0)
    {
        // Raised before the check below, because RebuildBusesIfRequested does nothing without it;
        // inside the process call it stays set until the next onTimer.
        mRebuildRequested.store(true, std::memory_order_release);
        // From the module's own process call the layout is built later, off the render thread.
        if (!tInProcess)
            RebuildBusesIfRequested();
        handled = true;
    }
    if ((flags & kParamValuesChanged) != 0)
    {
        if (mParameters != nullptr && mParameters->GetFakeHost() != nullptr)
        {
            IFakeHost* fakeHost = mParameters->GetFakeHost();
            const int32 count = fakeHost->GetParameterCount();
            for (int32 i = 0; i < count; ++i)
            {
                std::string name;
                float value = 0.0f;
                bool automatable = false;
                if (fakeHost->GetParameterInfo(i, name, value, automatable))
                    mParameters->SetParameterNormalizedValue(std::to_string(i).c_str(), value);
            }
        }
        handled = true;
    }
    if ((flags & kParamTitlesChanged) != 0)
    {
        if (mParameters != nullptr)
            mParameters->UpdateParameterNames();
        handled = true;
    }
    if ((flags & kLatencyChanged) != 0)
    {
        // The host compensates for the delay it is told about, so the new latency is read from the
        // processor, in samples, and passed on.
        if (mAudioProcessor != nullptr && mParameters != nullptr && mParameters->Controller() != nullptr)
            mParameters->Controller()->SetSignalLatency(static_cast<int32_t>(mAudioProcessor->getLatencySamples()));
        handled = true;
    }
    if ((flags & kMidiCCAssignmentChanged) != 0)
    {
        // Refills the existing table while the render thread goes on reading it.
        BuildMidiCCMap();
        handled = true;
    }
    return handled ? kResultOk : kResultFalse;
}
