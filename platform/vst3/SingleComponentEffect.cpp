#include "platform/vst3/SingleComponentEffect.h"

#include <cstring>

namespace Steinberg::Vst
{

namespace
{

template <typename BusType>
BusType* BusAt(const BusList& list, int32 index)
{
    if (index < 0 || index >= static_cast<int32>(list.size()))
        return nullptr;
    return static_cast<BusType*>(list[static_cast<size_t>(index)].get());
}

} // namespace

SingleComponentEffect::SingleComponentEffect() = default;

SingleComponentEffect::~SingleComponentEffect() = default;

AudioBus* SingleComponentEffect::addAudioInput(const TChar* name, SpeakerArrangement arrangement, BusType busType,
                                               int32 flags)
{
    auto* bus = new AudioBus(name, busType, flags, arrangement);
    audioInputs.push_back(IPtr<Vst::Bus>(bus, false));
    return bus;
}

AudioBus* SingleComponentEffect::addAudioOutput(const TChar* name, SpeakerArrangement arrangement, BusType busType,
                                                int32 flags)
{
    auto* bus = new AudioBus(name, busType, flags, arrangement);
    audioOutputs.push_back(IPtr<Vst::Bus>(bus, false));
    return bus;
}

EventBus* SingleComponentEffect::addEventInput(const TChar* name, int32 channels, BusType busType, int32 flags)
{
    auto* bus = new EventBus(name, busType, flags, channels);
    eventInputs.push_back(IPtr<Vst::Bus>(bus, false));
    return bus;
}

EventBus* SingleComponentEffect::addEventOutput(const TChar* name, int32 channels, BusType busType, int32 flags)
{
    auto* bus = new EventBus(name, busType, flags, channels);
    eventOutputs.push_back(IPtr<Vst::Bus>(bus, false));
    return bus;
}

AudioBus* SingleComponentEffect::getAudioInput(int32 index) const
{
    return BusAt<AudioBus>(audioInputs, index);
}

AudioBus* SingleComponentEffect::getAudioOutput(int32 index) const
{
    return BusAt<AudioBus>(audioOutputs, index);
}

EventBus* SingleComponentEffect::getEventInput(int32 index) const
{
    return BusAt<EventBus>(eventInputs, index);
}

EventBus* SingleComponentEffect::getEventOutput(int32 index) const
{
    return BusAt<EventBus>(eventOutputs, index);
}

tresult SingleComponentEffect::removeAudioBusses()
{
    audioInputs.clear();
    audioOutputs.clear();
    return kResultOk;
}

tresult SingleComponentEffect::removeEventBusses()
{
    eventInputs.clear();
    eventOutputs.clear();
    return kResultOk;
}

tresult SingleComponentEffect::removeAllBusses()
{
    removeAudioBusses();
    removeEventBusses();
    return kResultOk;
}

tresult SingleComponentEffect::renameBus(MediaType type, BusDirection dir, int32 index, const String128 newName)
{
    BusList* list = getBusList(type, dir);
    if (list == nullptr || newName == nullptr || index < 0 || index >= static_cast<int32>(list->size()))
        return kInvalidArgument;
    (*list)[static_cast<size_t>(index)]->setName(newName);
    return kResultOk;
}

BusList* SingleComponentEffect::getBusList(MediaType type, BusDirection dir)
{
    if (type == kAudio)
        return dir == kInput ? &audioInputs : dir == kOutput ? &audioOutputs : nullptr;
    if (type == kEvent)
        return dir == kInput ? &eventInputs : dir == kOutput ? &eventOutputs : nullptr;
    return nullptr;
}

//==============================================================================
tresult PLUGIN_API SingleComponentEffect::initialize(FUnknown* context)
{
    // Refuses a second initialize without terminate (the host context is already set).
    return EditControllerEx1::initialize(context);
}

tresult PLUGIN_API SingleComponentEffect::terminate()
{
    removeAllBusses();
    active = false;
    processing = false;
    return EditControllerEx1::terminate();
}

//==============================================================================
tresult PLUGIN_API SingleComponentEffect::getControllerClassId(TUID classId)
{
    // No separate controller class: hosts then ask this object for IEditController.
    if (classId != nullptr)
        std::memset(classId, 0, sizeof(TUID));
    return kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::setIoMode(IoMode mode)
{
    ioMode = mode;
    return kResultOk;
}

int32 PLUGIN_API SingleComponentEffect::getBusCount(MediaType type, BusDirection dir)
{
    const BusList* list = getBusList(type, dir);
    return list != nullptr ? static_cast<int32>(list->size()) : 0;
}

tresult PLUGIN_API SingleComponentEffect::getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& info)
{
    BusList* list = getBusList(type, dir);
    if (list == nullptr || index < 0 || index >= static_cast<int32>(list->size()))
        return kInvalidArgument;
    info.mediaType = type;
    info.direction = dir;
    return (*list)[static_cast<size_t>(index)]->getInfo(info) ? kResultOk : kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::getRoutingInfo(RoutingInfo& /*inInfo*/, RoutingInfo& /*outInfo*/)
{
    return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::activateBus(MediaType type, BusDirection dir, int32 index, TBool state)
{
    BusList* list = getBusList(type, dir);
    if (list == nullptr || index < 0 || index >= static_cast<int32>(list->size()))
        return kInvalidArgument;
    (*list)[static_cast<size_t>(index)]->setActive(state);
    return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::setActive(TBool state)
{
    active = state != 0;
    if (!active)
        processing = false;
    return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::setState(IBStream* state)
{
    return state != nullptr ? kResultOk : kInvalidArgument;
}

tresult PLUGIN_API SingleComponentEffect::getState(IBStream* state)
{
    return state != nullptr ? kResultOk : kInvalidArgument;
}

tresult PLUGIN_API SingleComponentEffect::setComponentState(IBStream* /*state*/)
{
    return kResultOk;
}

//==============================================================================
tresult PLUGIN_API SingleComponentEffect::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                             SpeakerArrangement* outputs, int32 numOuts)
{
    if (numIns < 0 || numOuts < 0 || (numIns > 0 && inputs == nullptr) || (numOuts > 0 && outputs == nullptr))
        return kInvalidArgument;
    if (numIns > static_cast<int32>(audioInputs.size()) || numOuts > static_cast<int32>(audioOutputs.size()))
        return kResultFalse;
    for (int32 i = 0; i < numIns; ++i)
        getAudioInput(i)->setArrangement(inputs[i]);
    for (int32 i = 0; i < numOuts; ++i)
        getAudioOutput(i)->setArrangement(outputs[i]);
    return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr)
{
    AudioBus* bus = dir == kInput ? getAudioInput(index) : dir == kOutput ? getAudioOutput(index) : nullptr;
    if (bus == nullptr)
        return kInvalidArgument;
    arr = bus->getArrangement();
    return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::canProcessSampleSize(int32 symbolicSampleSize)
{
    return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

uint32 PLUGIN_API SingleComponentEffect::getLatencySamples()
{
    return 0;
}

tresult PLUGIN_API SingleComponentEffect::setupProcessing(ProcessSetup& setup)
{
    if (canProcessSampleSize(setup.symbolicSampleSize) != kResultTrue)
        return kResultFalse;
    processSetup = setup;
    return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::setProcessing(TBool state)
{
    processing = state != 0;
    return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::process(ProcessData& /*data*/)
{
    return kResultOk;
}

uint32 PLUGIN_API SingleComponentEffect::getTailSamples()
{
    return kNoTail;
}

uint32 PLUGIN_API SingleComponentEffect::getProcessContextRequirements()
{
    return processContextRequirements;
}

//==============================================================================
tresult PLUGIN_API SingleComponentEffect::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;
    if (FUnknownPrivate::iidEqual(iid, IComponent::iid))
    {
        addRef();
        *obj = static_cast<IComponent*>(this);
        return kResultOk;
    }
    if (FUnknownPrivate::iidEqual(iid, IAudioProcessor::iid))
    {
        addRef();
        *obj = static_cast<IAudioProcessor*>(this);
        return kResultOk;
    }
    if (FUnknownPrivate::iidEqual(iid, IProcessContextRequirements::iid))
    {
        addRef();
        *obj = static_cast<IProcessContextRequirements*>(this);
        return kResultOk;
    }
    // IEditController, IEditController2, IUnitInfo, IPluginBase, IConnectionPoint, FUnknown.
    return EditControllerEx1::queryInterface(iid, obj);
}

uint32 PLUGIN_API SingleComponentEffect::addRef()
{
    return EditControllerEx1::addRef();
}

uint32 PLUGIN_API SingleComponentEffect::release()
{
    return EditControllerEx1::release();
}

} // namespace Steinberg::Vst
