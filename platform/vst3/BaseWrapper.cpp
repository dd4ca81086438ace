/*
 * Hosts a VST3 component and its optional edit controller behind the calls of a VST2-style
 * plug-in. Parameter changes from MIDI, the host or the editor go into a bounded queue that
 * processBlock drains into the component, while a second per-parameter slot holds the value until
 * flushControllerChanges hands it to the controller. init must succeed before the rest is used,
 * since it brings up the component and then derives the parameter map, programs, buses and
 * processing set-up from it. State travels as one chunk holding both the component's and the
 * controller's part. The editor class owns the plug-in view and passes its resize requests to the
 * wrapper's window.
 */
#include "platform/vst3/BaseWrapper.h"

#include "platform/vst3/Vst2Persistence.h"

#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "public.sdk/source/common/memorystream.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstring>
#include <limits>

namespace Steinberg::Vst
{

namespace
{

// Capacity given to each event list when setupBuses creates it.
constexpr int32 kMaxEventsPerBlock = 2048;
// Two 8-byte sizes, so the component part begins at byte 16 of a chunk.
constexpr int32 kChunkHeaderSize = 16;

/** The FUnknown identity of an object, to tell whether two interfaces are one object. */
FUnknown* IdentityOf(FUnknown* object)
{
    if (object == nullptr)
        return nullptr;
    FUnknown* identity = nullptr;
    if (object->queryInterface(FUnknown::iid, reinterpret_cast<void**>(&identity)) != kResultOk)
        return nullptr;
    // The reference is given back at once because the pointer serves only for comparison; callers
    // must not call through it or keep it.
    identity->release();
    return identity;
}

// On success the caller owns one reference and must release it, usually with ReleaseAndClear. Null
// input and an unsupported interface both give null, so calls can be chained on a missing
// controller.
template <typename Interface>
Interface* QueryOrNull(FUnknown* object)
{
    Interface* result = nullptr;
    if (object == nullptr || object->queryInterface(Interface::iid, reinterpret_cast<void**>(&result)) != kResultOk)
        return nullptr;
    return result;
}

// Takes the pointer by reference so that it ends up null, which makes a second call on the same
// variable harmless.
template <typename Interface>
void ReleaseAndClear(Interface*& object)
{
    if (object != nullptr)
        object->release();
    object = nullptr;
}

// Shifts instead of copying memory, so the bytes come out the same on any processor. The value 300
// is written as 0x2C, 0x01 and six zero bytes.
void WriteInt64LE(char* out, int64 value)
{
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<char>((static_cast<uint64>(value) >> (8 * i)) & 0xFF);
}

int64 ReadInt64LE(const char* in)
{
    uint64 value = 0;
    // The step through uint8 matters where char is signed: a byte of 0xFF would otherwise widen to
    // a negative number and set all the higher bits.
    for (int i = 0; i < 8; ++i)
        value |= static_cast<uint64>(static_cast<uint8>(in[i])) << (8 * i);
    return static_cast<int64>(value);
}

} // namespace

// ============================================================================================
// ChangeTransfer: a bounded queue whose cells carry a sequence number, so writers claim a cell
// with one compare-and-swap and the reader sees only cells whose writer has finished.

void BaseWrapper::ChangeTransfer::setCapacity(size_t capacity)
{
    // The size must be a power of two, because positions are turned into cell indices with a mask.
    // A request for 40 gives 64, and anything up to 16 gives 16.
    size_t size = 16;
    while (size < capacity)
        size <<= 1;
    // Replaces the cells and resets both positions, discarding what was queued, so no push or pop
    // may run at the same time.
    cells = std::make_unique<Cell[]>(size);
    for (size_t i = 0; i < size; ++i)
        cells[i].sequence.store(i, std::memory_order_relaxed);
    mask = size - 1;
    writePosition.store(0, std::memory_order_relaxed);
    readPosition.store(0, std::memory_order_relaxed);
}

// Several threads may push at once. Returns false, without waiting, when the queue is full or
// setCapacity has not run yet.
bool BaseWrapper::ChangeTransfer::push(ParamID id, ParamValue value, int32 sampleOffset) noexcept
{
    if (!cells)
        return false;
    size_t position = writePosition.load(std::memory_order_relaxed);
    for (;;)
    {
        Cell& cell = cells[position & mask];
        // Acquire pairs with the release store in pop, so the reader has finished copying the cell
        // before a writer overwrites it.
        const size_t sequence = cell.sequence.load(std::memory_order_acquire);
        const auto difference = static_cast<std::ptrdiff_t>(sequence) - static_cast<std::ptrdiff_t>(position);
        if (difference == 0)
        {
            // Winning the exchange reserves the cell for this writer alone. On failure the
            // exchange reloads position, and the loop tries again with the new one.
            if (writePosition.compare_exchange_weak(position, position + 1, std::memory_order_relaxed))
            {
                cell.id = id;
                cell.value = value;
                cell.sampleOffset = sampleOffset;
                // Published last and with release: a reader that sees the new sequence also sees
                // the three fields written before it.
                cell.sequence.store(position + 1, std::memory_order_release);
                return true;
            }
        }
        else if (difference < 0)
        {
            // The cell still holds an unread entry from the previous lap, so the queue is full;
            // nothing is overwritten.
            return false;
        }
        else
        {
            // Another writer has already taken this position, so start over from the current one.
            position = writePosition.load(std::memory_order_relaxed);
        }
    }
}

// For one reader at a time: the read position is advanced with a plain store, not with an
// exchange. Entries come out in the order their positions were claimed.
bool BaseWrapper::ChangeTransfer::pop(ParamID& id, ParamValue& value, int32& sampleOffset) noexcept
{
    if (!cells)
        return false;
    const size_t position = readPosition.load(std::memory_order_relaxed);
    Cell& cell = cells[position & mask];
    const size_t sequence = cell.sequence.load(std::memory_order_acquire);
    // A negative difference means the cell is empty or claimed by a writer that has not published
    // it yet. Either way the reader stops here, even if later cells are ready, which keeps the
    // order.
    if (static_cast<std::ptrdiff_t>(sequence) - static_cast<std::ptrdiff_t>(position + 1) < 0)
        return false;
    id = cell.id;
    value = cell.value;
    sampleOffset = cell.sampleOffset;
    readPosition.store(position + 1, std::memory_order_relaxed);
    // Frees the cell for the writer one lap ahead: position + mask + 1 is position plus the queue
    // size.
    cell.sequence.store(position + mask + 1, std::memory_order_release);
    return true;
}

void BaseWrapper::ChangeTransfer::transferTo(ParameterChanges& changes) noexcept
{
    ParamID id = 0;
    ParamValue value = 0.0;
    int32 sampleOffset = 0;
    // Runs until the queue is empty, so entries pushed during the loop may still be taken along.
    // An entry for which the change list gives no queue is dropped.
    while (pop(id, value, sampleOffset))
    {
        int32 queueIndex = 0;
        if (IParamValueQueue* queue = changes.addParameterData(id, queueIndex))
        {
            int32 pointIndex = 0;
            queue->addPoint(sampleOffset, value, pointIndex);
        }
    }
}

// ============================================================================================
// BaseEditorWrapper

BaseEditorWrapper::BaseEditorWrapper(BaseWrapper& wrapper, IEditController* editController)
    : owner(wrapper), controller(editController)
{
}

// Relies on releaseView coping with a view that was never created or has already been released.
BaseEditorWrapper::~BaseEditorWrapper()
{
    releaseView();
}

// Creates the view on first need and reuses it afterwards. The frame is set straight away so that
// the view can ask for a resize as soon as it exists.
bool BaseEditorWrapper::createView()
{
    if (view == nullptr && controller != nullptr)
    {
        view = controller->createView(ViewType::kEditor);
        if (view != nullptr)
            view->setFrame(this);
    }
    return view != nullptr;
}

void BaseEditorWrapper::releaseView()
{
    if (view == nullptr)
        return;
    // The frame goes first, so the view can no longer reach resizeView while it is being taken
    // down. removed is called only for a view that was really attached, and the final release
    // gives up the reference obtained from createView.
    view->setFrame(nullptr);
    if (attached)
        view->removed();
    attached = false;
    view->release();
    view = nullptr;
}

// Works before the editor is opened, because it creates the view if needed without attaching it.
// An empty size counts as failure and leaves the caller's rect unchanged.
bool BaseEditorWrapper::getSize(ViewRect& rect)
{
    if (!createView())
        return false;
    if (view->getSize(&viewRect) != kResultOk)
        return false;
    if (viewRect.getWidth() <= 0 || viewRect.getHeight() <= 0)
        return false;
    rect = viewRect;
    return true;
}

bool BaseEditorWrapper::attach(void* parent, FIDString platformType)
{
    if (!createView())
        return false;
    // Asked before attaching, so an unsupported window type never reaches the view's attached
    // call.
    if (view->isPlatformTypeSupported(platformType) != kResultTrue)
        return false;
    attached = view->attached(parent, platformType) == kResultOk;
    return attached;
}

// Drops the whole view instead of just unhooking it, so the next attach or getSize starts with a
// new one.
void BaseEditorWrapper::detach()
{
    releaseView();
}

tresult PLUGIN_API BaseEditorWrapper::resizeView(IPlugView* requester, ViewRect* newSize)
{
    // Requests are accepted only from the view this frame currently holds.
    if (requester == nullptr || newSize == nullptr || requester != view)
        return kInvalidArgument;
    // The window is resized first and the view is told only if that worked; a refusal leaves both
    // the view and the remembered size as they were.
    if (!owner._sizeWindow(newSize->getWidth(), newSize->getHeight()))
        return kResultFalse;
    viewRect = *newSize;
    view->onSize(newSize);
    return kResultOk;
}

tresult PLUGIN_API BaseEditorWrapper::queryInterface(const TUID iid, void** obj)
{
    if (FUnknownPrivate::iidEqual(iid, IPlugFrame::iid) || FUnknownPrivate::iidEqual(iid, FUnknown::iid))
    {
        *obj = static_cast<IPlugFrame*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

// ============================================================================================
// BaseWrapper: life

BaseWrapper::BaseWrapper(SVST3Config& config)
    : mProcessor(config.processor), mController(config.controller), mVst3EffectClassID(config.vst3ComponentID)
{
    // The wrapper takes over both references and releases them in its destructor. Clearing the
    // config keeps its owner from releasing them a second time.
    config.processor = nullptr;
    config.controller = nullptr;
}

BaseWrapper::~BaseWrapper()
{
    // An exception leaving a destructor would end the program. It is caught here, and the releases
    // below the block still run.
    try
    {
        // The order mirrors start-up in reverse: stop processing, deactivate, cut the callbacks
        // and connections, then terminate. Each step depends on a flag or pointer, so a wrapper
        // whose init failed halfway undoes only what was done.
        if (mProcessing && mProcessor)
            mProcessor->setProcessing(false);
        if (mActive && mComponent)
            mComponent->setActive(false);
        if (mController)
            mController->setComponentHandler(nullptr);
        // This flag stays false when controller and component are one object, so that object is
        // terminated once, through the component below.
        if (mControllerInitialized && mController)
        {
            auto* componentPoint = QueryOrNull<IConnectionPoint>(mComponent);
            auto* controllerPoint = QueryOrNull<IConnectionPoint>(mController);
            if (componentPoint && controllerPoint)
            {
                componentPoint->disconnect(controllerPoint);
                controllerPoint->disconnect(componentPoint);
            }
            ReleaseAndClear(componentPoint);
            ReleaseAndClear(controllerPoint);
            mController->terminate();
        }
        if (mComponentInitialized && mComponent)
            mComponent->terminate();
    }
    catch (...)
    {
        _logFailure("~BaseWrapper", "exception while terminating the object");
    }
    mProcessData.unprepare();
    ReleaseAndClear(mUnitInfo);
    ReleaseAndClear(mMidiMapping);
    ReleaseAndClear(mController);
    ReleaseAndClear(mComponent);
    ReleaseAndClear(mProcessor);
}

void BaseWrapper::_logFailure(const char* where, const char* what) noexcept
{
    std::fprintf(stderr, "[BaseWrapper] %s: %s\n", where, what);
}

// The order matters: the set-up steps read the interfaces found by initComponent, and
// setupProcessing prepares buffers from the buses that setupBuses has just activated.
bool BaseWrapper::init()
{
    if (!initComponent())
        return false;
    setupParameters();
    initProgramList();
    setupBuses();
    setupProcessing();
    return true;
}

bool BaseWrapper::initComponent()
{
    if (mProcessor == nullptr)
        return false;
    mComponent = QueryOrNull<IComponent>(mProcessor);
    if (mComponent == nullptr)
        return false;
    // The cast picks one of the wrapper's several interface bases, as each of them leads to
    // FUnknown and the plain conversion would be ambiguous.
    if (mComponent->initialize(static_cast<IHostApplication*>(this)) != kResultOk)
        return false;
    mComponentInitialized = true;

    if (mController != nullptr)
    {
        // One object may implement both roles. It has then been initialized already as the
        // component and needs neither a connection to itself nor a copy of its own state.
        mControllerIsComponent = IdentityOf(mController) == IdentityOf(mComponent);
        if (!mControllerIsComponent)
        {
            if (mController->initialize(static_cast<IHostApplication*>(this)) != kResultOk)
            {
                // A controller that fails to initialize is let go and the wrapper carries on
                // without it: there are then no parameters, programs or MIDI mapping, but audio
                // can still run.
                ReleaseAndClear(mController);
            }
            else
            {
                mControllerInitialized = true;
                auto* componentPoint = QueryOrNull<IConnectionPoint>(mComponent);
                auto* controllerPoint = QueryOrNull<IConnectionPoint>(mController);
                if (componentPoint && controllerPoint)
                {
                    // Connected in both directions so that each side can send messages to the
                    // other. The two interface references are needed only for the call and are
                    // released right after it.
                    componentPoint->connect(controllerPoint);
                    controllerPoint->connect(componentPoint);
                }
                ReleaseAndClear(componentPoint);
                ReleaseAndClear(controllerPoint);

                MemoryStream state;
                if (mComponent->getState(&state) == kResultOk)
                {
                    // Writing left the stream position at the end; without the rewind the
                    // controller would read nothing.
                    state.seek(0, IBStream::kIBSeekSet, nullptr);
                    mController->setComponentState(&state);
                }
            }
        }
    }
    if (mController != nullptr)
    {
        mController->setComponentHandler(this);
        // Both interfaces are optional and stay null if the controller lacks them. The code that
        // uses them checks for that.
        mUnitInfo = QueryOrNull<IUnitInfo>(mController);
        mMidiMapping = QueryOrNull<IMidiMapping>(mController);
    }
    return true;
}

// ============================================================================================
// Parameters

void BaseWrapper::setupParameters()
{
    mParameterMap.clear();
    mParamIndexMap.clear();
    const int32 count = mController ? mController->getParameterCount() : 0;
    for (int32 i = 0; i < count; ++i)
    {
        ParameterInfo info{};
        if (mController->getParameterInfo(i, info) != kResultOk)
            continue;
        // The first match wins. Both special parameters are looked for before the hidden ones are
        // skipped, so a hidden bypass or program change is still found.
        if ((info.flags & ParameterInfo::kIsBypass) != 0 && mBypassParameterID == kNoParamId)
            mBypassParameterID = info.id;
        if ((info.flags & ParameterInfo::kIsProgramChange) != 0 && mProgramChangeParameterID == kNoParamId
            && info.unitId == kRootUnitId)
        {
            mProgramChangeParameterID = info.id;
            // This is the controller's own index, which differs from the wrapper's index once a
            // hidden parameter comes earlier.
            mProgramChangeParameterIDX = i;
        }
        if ((info.flags & ParameterInfo::kIsHidden) != 0)
            continue;
        // Indices given to the host have no gaps. With three parameters of which the second is
        // hidden, the first gets 0 and the third gets 1.
        mParamIndexMap[info.id] = static_cast<int32>(mParameterMap.size());
        mParameterMap.push_back({info.id, i});
    }

    const int32 capacity = std::max<int32>(count, 1);
    mInputChanges.setMaxParameters(capacity);
    mOutputChanges.setMaxParameters(capacity);
    // Leaves room for about four changes per parameter between two blocks: 10 parameters ask for
    // 40 cells and get 64.
    mInputTransfer.setCapacity(static_cast<size_t>(capacity) * 4);

    const size_t mapped = std::max<size_t>(mParameterMap.size(), 1);
    mPendingValues = std::make_unique<std::atomic<double>[]>(mapped);
    // NaN marks a slot with no pending value, since every real parameter value, zero included,
    // must be storable.
    for (size_t i = 0; i < mapped; ++i)
        mPendingValues[i].store(std::numeric_limits<double>::quiet_NaN(), std::memory_order_relaxed);
}

bool BaseWrapper::getParamID(int32 index, ParamID& id) const noexcept
{
    if (index < 0 || index >= static_cast<int32>(mParameterMap.size()))
        return false;
    id = mParameterMap[static_cast<size_t>(index)].vst3ID;
    return true;
}

// Returns -1 for an unknown id and also for a hidden parameter, as those are not in the map.
int32 BaseWrapper::getParamIndex(ParamID id) const noexcept
{
    const auto found = mParamIndexMap.find(id);
    return found != mParamIndexMap.end() ? found->second : -1;
}

// Sends a change both ways: through the queue to the processor, and through the pending slot to
// the controller at the next flush. A hidden parameter has no slot, so its change reaches the
// processor only.
void BaseWrapper::addParameterChange(ParamID id, ParamValue value, int32 sampleOffset) noexcept
{
    mInputTransfer.push(id, value, sampleOffset);
    const int32 index = getParamIndex(id);
    if (index >= 0 && mPendingValues)
        mPendingValues[static_cast<size_t>(index)].store(value, std::memory_order_release);
}

// Succeeds only between a change and the next flush; after that the slot is empty and the current
// value has to come from the controller.
bool BaseWrapper::getLastParamChange(ParamID id, ParamValue& value) const noexcept
{
    const int32 index = getParamIndex(id);
    if (index < 0 || !mPendingValues)
        return false;
    const double pending = mPendingValues[static_cast<size_t>(index)].load(std::memory_order_acquire);
    if (std::isnan(pending))
        return false;
    value = pending;
    return true;
}

void BaseWrapper::flushControllerChanges()
{
    if (!mController || !mPendingValues)
        return;
    for (size_t i = 0; i < mParameterMap.size(); ++i)
    {
        // Reading and emptying the slot is one atomic step, so a value stored at the same moment
        // is either taken now or kept for the next flush. Several changes between flushes collapse
        // into the last one.
        const double pending = mPendingValues[i].exchange(std::numeric_limits<double>::quiet_NaN(),
                                                          std::memory_order_acq_rel);
        if (!std::isnan(pending))
            mController->setParamNormalized(mParameterMap[i].vst3ID, pending);
    }
}

// ============================================================================================
// Programs

void BaseWrapper::initProgramList()
{
    // Reset first, so every early return leaves the state of a plug-in without programs. Only the
    // first program list is used.
    mNumPrograms = 0;
    mProgramListID = kNoProgramListId;
    if (mUnitInfo == nullptr || mUnitInfo->getProgramListCount() <= 0)
        return;
    ProgramListInfo info{};
    if (mUnitInfo->getProgramListInfo(0, info) != kResultOk)
        return;
    mProgramListID = info.id;
    mNumPrograms = std::max<int32>(info.programCount, 0);
}

// ============================================================================================
// State chunks: two little-endian 64-bit sizes (component part, controller part), then the parts.

int32 BaseWrapper::_getChunk(void** data, bool /*isPreset*/)
{
    *data = nullptr;
    if (mComponent == nullptr)
        return 0;
    // Brings the controller up to date first, so that its saved state includes changes that have
    // so far gone only to the processor.
    flushControllerChanges();

    MemoryStream componentState;
    // A failed getState may have written part of its data; emptying the stream keeps that fragment
    // out of the chunk.
    if (mComponent->getState(&componentState) != kResultOk)
        componentState.setSize(0);
    MemoryStream controllerState;
    // One object serves both faces with one getState: writing it twice would apply it twice.
    if (mController && !mControllerIsComponent && mController->getState(&controllerState) != kResultOk)
        controllerState.setSize(0);

    const int64 componentSize = componentState.getSize();
    const int64 controllerSize = controllerState.getSize();
    const int64 total = kChunkHeaderSize + componentSize + controllerSize;
    // With no state at all, or too much of it, the result is 0 and the data pointer stays null.
    if (componentSize + controllerSize == 0 || total > kMaxVst2ChunkSize)
        return 0;

    // The chunk lives in a member, so the returned pointer stays valid until the next call
    // replaces the contents; the caller must not free it. Parts of 100 and 20 bytes make 136 in
    // total, with the controller part starting at byte 116.
    mChunk.assign(static_cast<size_t>(total), 0);
    WriteInt64LE(mChunk.data(), componentSize);
    WriteInt64LE(mChunk.data() + 8, controllerSize);
    if (componentSize > 0)
        std::memcpy(mChunk.data() + kChunkHeaderSize, componentState.getData(), static_cast<size_t>(componentSize));
    if (controllerSize > 0)
        std::memcpy(mChunk.data() + kChunkHeaderSize + componentSize, controllerState.getData(),
                    static_cast<size_t>(controllerSize));
    *data = mChunk.data();
    return static_cast<int32>(total);
}

// Returns 1 when the chunk was taken and 0 when it was rejected. The sizes are checked before
// anything is applied, so a malformed chunk changes nothing.
int32 BaseWrapper::_setChunk(void* data, int32 byteSize, bool /*isPreset*/)
{
    if (data == nullptr || mComponent == nullptr || byteSize < kChunkHeaderSize || byteSize > kMaxVst2ChunkSize)
        return 0;
    char* bytes = static_cast<char*>(data);
    const int64 componentSize = ReadInt64LE(bytes);
    const int64 controllerSize = ReadInt64LE(bytes + 8);
    const int64 available = byteSize - kChunkHeaderSize;
    // The second size is compared with what the first leaves over, because adding two large 64-bit
    // sizes could overflow. With 50 bytes available and a component part of 30, a controller part
    // of 21 is refused. Surplus bytes at the end are ignored.
    if (componentSize < 0 || controllerSize < 0 || componentSize > available
        || controllerSize > available - componentSize)
        return 0;

    MemoryStream componentState(bytes + kChunkHeaderSize, componentSize);
    // If the component refuses its state, the controller is left alone so the two do not drift
    // apart.
    if (componentSize > 0 && mComponent->setState(&componentState) != kResultOk)
        return 0;
    if (mController && !mControllerIsComponent)
    {
        if (componentSize > 0)
        {
            // The component has read the same stream to some point, so it is rewound for the
            // controller. The controller first mirrors the component's state and then receives its
            // own.
            componentState.seek(0, IBStream::kIBSeekSet, nullptr);
            mController->setComponentState(&componentState);
        }
        if (controllerSize > 0)
        {
            MemoryStream controllerState(bytes + kChunkHeaderSize + componentSize, controllerSize);
            mController->setState(&controllerState);
        }
    }
    return 1;
}

// ============================================================================================
// Buses and processing

void BaseWrapper::setupBuses()
{
    if (mComponent == nullptr)
        return;
    for (BusDirection direction : {BusDirection(kInput), BusDirection(kOutput)})
    {
        const int32 audioBuses = mComponent->getBusCount(kAudio, direction);
        auto& activity = direction == kInput ? mInputBusActive : mOutputBusActive;
        activity.assign(static_cast<size_t>(std::max<int32>(audioBuses, 0)), 0);
        for (int32 i = 0; i < audioBuses; ++i)
        {
            BusInfo info{};
            if (mComponent->getBusInfo(kAudio, direction, i, info) != kResultOk)
                continue;
            // Audio buses follow the plug-in's default, while all event buses are switched on
            // below. countActiveChannels and findBusOfChannel test the same flag, so their channel
            // numbering matches the buses activated here.
            const bool active = (info.flags & BusInfo::kDefaultActive) != 0;
            mComponent->activateBus(kAudio, direction, i, active);
            activity[static_cast<size_t>(i)] = active ? 1 : 0;
        }
        const int32 eventBuses = mComponent->getBusCount(kEvent, direction);
        for (int32 i = 0; i < eventBuses; ++i)
            mComponent->activateBus(kEvent, direction, i, true);
    }
    mHasEventInputBuses = mComponent->getBusCount(kEvent, kInput) > 0;
    mHasEventOutputBuses = mComponent->getBusCount(kEvent, kOutput) > 0;
    // An existing list is kept when this runs again after a bus change.
    if (mHasEventInputBuses && !mInputEvents)
        mInputEvents = std::make_unique<EventList>(kMaxEventsPerBlock);
    if (mHasEventOutputBuses && !mOutputEvents)
        mOutputEvents = std::make_unique<EventList>(kMaxEventsPerBlock);

    mNumInputs = countActiveChannels(kInput);
    mNumOutputs = countActiveChannels(kOutput);
    _setNumInputs(mNumInputs);
    _setNumOutputs(mNumOutputs);
}

int32 BaseWrapper::countActiveChannels(BusDirection direction) const
{
    if (mComponent == nullptr)
        return 0;
    int32 channels = 0;
    const int32 buses = mComponent->getBusCount(kAudio, direction);
    for (int32 i = 0; i < buses; ++i)
    {
        BusInfo info{};
        if (mComponent->getBusInfo(kAudio, direction, i, info) == kResultOk
            && (info.flags & BusInfo::kDefaultActive) != 0)
            channels += info.channelCount;
    }
    return channels;
}

// Maps a flat channel number to a bus and a channel within it. With a stereo bus 0, an inactive
// bus 1 and a mono bus 2, channel 2 becomes bus 2, channel 0, and channel 3 is not found. The
// outputs are written only on success.
bool BaseWrapper::findBusOfChannel(BusDirection direction, int32 channel, int32& busIndex, int32& channelInBus) const
{
    if (mComponent == nullptr || channel < 0)
        return false;
    int32 first = 0;
    const int32 buses = mComponent->getBusCount(kAudio, direction);
    for (int32 i = 0; i < buses; ++i)
    {
        BusInfo info{};
        if (mComponent->getBusInfo(kAudio, direction, i, info) != kResultOk
            || (info.flags & BusInfo::kDefaultActive) == 0)
            continue;
        if (channel < first + info.channelCount)
        {
            busIndex = i;
            channelInBus = channel - first;
            return true;
        }
        first += info.channelCount;
    }
    return false;
}

// A negative modeOverride means the stored process mode; an override applies to this call and is
// not saved.
bool BaseWrapper::setupProcessing(int32 modeOverride)
{
    if (mProcessor == nullptr || mComponent == nullptr)
        return false;
    // Set-up is only allowed on an inactive component.
    const bool wasActive = mActive;
    // Remembered before deactivating, because _setActive(false) also stops processing and clears
    // the flag.
    const bool wasProcessing = mProcessing;
    if (wasActive)
        _setActive(false);

    ProcessSetup setup{modeOverride >= 0 ? modeOverride : mProcessMode, mSymbolicSampleSize, mBlockSize,
                       mSampleRate};
    const bool ok = mProcessor->setupProcessing(setup) == kResultOk;
    // A change of process mode alone (asked from the audio thread) reallocates nothing.
    if (ok && (mPreparedBlockSize != mBlockSize || mPreparedSampleSize != mSymbolicSampleSize))
    {
        // The wrapper points the channels at the host's buffers each block.
        mProcessData.prepare(*mComponent, mBlockSize, mSymbolicSampleSize);
        mPreparedBlockSize = mBlockSize;
        mPreparedSampleSize = mSymbolicSampleSize;
        const size_t frames = static_cast<size_t>(std::max<int32>(mBlockSize, 1));
        mSilence32.assign(frames, 0.0f);
        mDiscard32.assign(frames, 0.0f);
        mSilence64.assign(frames, 0.0);
        mDiscard64.assign(frames, 0.0);
    }

    // Restored in the order the component needs, active first and then processing, even if the new
    // set-up was refused.
    if (wasActive)
        _setActive(true);
    if (wasProcessing)
        _startProcess();
    return ok;
}

void BaseWrapper::_setActive(bool active)
{
    // Repeated calls with the same value do nothing, so the component sees only real changes.
    if (mComponent == nullptr || active == mActive)
        return;
    // Processing must end before the component is deactivated.
    if (!active && mProcessing)
        _stopProcess();
    mComponent->setActive(active ? 1 : 0);
    mActive = active;
}

void BaseWrapper::_startProcess()
{
    if (mProcessor == nullptr || mProcessing)
        return;
    mProcessor->setProcessing(1);
    mProcessing = true;
}

void BaseWrapper::_stopProcess()
{
    if (mProcessor == nullptr || !mProcessing)
        return;
    mProcessor->setProcessing(0);
    mProcessing = false;
}

void BaseWrapper::processBlock(int32 sampleFrames)
{
    // Starts processing on the first block if the host has not done so explicitly.
    if (!mProcessing)
        _startProcess();

    // Changes queued after this point wait for the next block. Their sample offsets are passed on
    // as they are.
    mInputTransfer.transferTo(mInputChanges);
    mProcessData.numSamples = sampleFrames;
    mProcessData.processMode = mProcessMode;
    mProcessData.symbolicSampleSize = mSymbolicSampleSize;
    mProcessData.inputParameterChanges = &mInputChanges;
    mProcessData.outputParameterChanges = &mOutputChanges;
    mProcessData.inputEvents = mInputEvents.get();
    mProcessData.outputEvents = mOutputEvents.get();
    mProcessData.processContext = &mProcessContext;

    mProcessor->process(mProcessData);

    // Must come before the lists are cleared below, as the output events would be lost otherwise.
    processOutputEvents();

    // Emptied after each block so that nothing is played twice. Input events for the next block
    // therefore have to be added between two calls.
    mInputChanges.clearQueue();
    mOutputChanges.clearQueue();
    if (mInputEvents)
        mInputEvents->clear();
    if (mOutputEvents)
        mOutputEvents->clear();
}

// ============================================================================================
// MIDI input

bool BaseWrapper::convertMidiMessage(const unsigned char* midi, int32 sampleOffset, bool isLive, int32 noteLength,
                                     float noteOffVelocity, float detune, Event& event)
{
    const uint8 status = midi[0] & 0xF0;
    const int16 channel = midi[0] & 0x0F;
    const uint8 data1 = midi[1] & 0x7F;
    const uint8 data2 = midi[2] & 0x7F;

    event = Event{};
    event.busIndex = 0;
    event.sampleOffset = sampleOffset;
    event.flags = isLive ? Event::kIsLive : 0;

    switch (status)
    {
        case 0x90:
            // In MIDI a note-on with velocity 0 means note-off, so it falls through to that case.
            if (data2 != 0)
            {
                event.type = Event::kNoteOnEvent;
                event.noteOn.channel = channel;
                event.noteOn.pitch = data1;
                event.noteOn.tuning = detune;
                event.noteOn.velocity = data2 / 127.0f;
                event.noteOn.length = noteLength;
                // No note id is assigned, so a note-off is matched to its note by channel and
                // pitch.
                event.noteOn.noteId = -1;
                return true;
            }
            [[fallthrough]];
        case 0x80:
            event.type = Event::kNoteOffEvent;
            event.noteOff.channel = channel;
            event.noteOff.pitch = data1;
            event.noteOff.tuning = detune;
            // For a real note-off a separately supplied velocity wins over the one in the message:
            // with 0 supplied and a data byte of 64 the result is about 0.504. A note-on with
            // velocity 0 has no release velocity of its own and uses the supplied one.
            event.noteOff.velocity = status == 0x80 ? (noteOffVelocity > 0.0f ? noteOffVelocity : data2 / 127.0f)
                                                    : noteOffVelocity;
            event.noteOff.noteId = -1;
            return true;
        case 0xA0:
            event.type = Event::kPolyPressureEvent;
            event.polyPressure.channel = channel;
            event.polyPressure.pitch = data1;
            event.polyPressure.pressure = data2 / 127.0f;
            event.polyPressure.noteId = -1;
            return true;
        default:
            break;
    }

    // Controllers become parameter changes through the controller's MIDI mapping.
    if (mMidiMapping == nullptr)
        return false;
    CtrlNumber controller = -1;
    ParamValue value = 0.0;
    switch (status)
    {
        case 0xB0: controller = data1; value = data2 / 127.0; break;
        case 0xD0: controller = kAfterTouch; value = data1 / 127.0; break;
        // Pitch bend joins two 7-bit halves, the second byte being the upper one. The centre,
        // bytes 0 and 64, gives 8192 / 16383, about 0.50003.
        case 0xE0: controller = kPitchBend; value = ((data2 << 7) | data1) / 16383.0; break;
        // Program change and channel pressure carry a single data byte, hence data1 here and data2
        // for ordinary controllers.
        case 0xC0: controller = kCtrlProgramChange; value = data1 / 127.0; break;
        default: return false;
    }
    ParamID id = kNoParamId;
    // The id is checked as well as the result, so a mapping that reports success without assigning
    // a parameter is ignored.
    if (mMidiMapping->getMidiControllerAssignment(0, channel, controller, id) == kResultOk && id != kNoParamId)
        addParameterChange(id, value, sampleOffset);
    return false;
}

// ============================================================================================
// Host application and component handler

tresult PLUGIN_API BaseWrapper::getName(String128 name)
{
    std::string hostName;
    if (!_getHostName(hostName))
        return kResultFalse;
    // sizeof is taken of the type because name is a pointer inside the function. With the buffer
    // zeroed and at most 127 characters copied, the text always ends in a terminator.
    std::memset(name, 0, sizeof(String128));
    UString(name, 128).assign(hostName.c_str(), 127);
    return kResultOk;
}

// Creates nothing, whatever class is asked for: the caller gets a null pointer and a failure code.
tresult PLUGIN_API BaseWrapper::createInstance(TUID /*cid*/, TUID /*iid*/, void** obj)
{
    *obj = nullptr;
    return kResultFalse;
}

tresult PLUGIN_API BaseWrapper::beginEdit(ParamID id)
{
    const int32 index = getParamIndex(id);
    if (index < 0)
        return kInvalidArgument;
    _beginEdit(index);
    return kResultOk;
}

// Tells the host and queues the value for the processor at the start of the next block. The
// pending slot is left out because the edit comes from the controller, which already knows the
// value. Parameters outside the map are refused.
tresult PLUGIN_API BaseWrapper::performEdit(ParamID id, ParamValue valueNormalized)
{
    const int32 index = getParamIndex(id);
    if (index < 0)
        return kInvalidArgument;
    _performEdit(index, valueNormalized);
    mInputTransfer.push(id, valueNormalized, 0);
    return kResultOk;
}

tresult PLUGIN_API BaseWrapper::endEdit(ParamID id)
{
    const int32 index = getParamIndex(id);
    if (index < 0)
        return kInvalidArgument;
    _endEdit(index);
    return kResultOk;
}

tresult PLUGIN_API BaseWrapper::restartComponent(int32 flags)
{
    // The buses are read again before processing is set up, and the host is told last, when the
    // new channel counts are in place.
    if ((flags & kIoChanged) != 0)
    {
        setupBuses();
        mPreparedBlockSize = 0;  // the buses' channel counts changed: prepare them anew
        setupProcessing();
        _ioChanged();
    }
    if ((flags & kLatencyChanged) != 0 && mProcessor)
    {
        _setInitialDelay(static_cast<int32>(mProcessor->getLatencySamples()));
        _ioChanged();
    }
    // Titles are read on demand; the map itself stays as the host learnt it.
    if ((flags & (kParamValuesChanged | kParamTitlesChanged)) != 0)
        _updateDisplay();
    return kResultOk;
}

tresult PLUGIN_API BaseWrapper::queryInterface(const TUID iid, void** obj)
{
    // FUnknown is answered with the IHostApplication pointer each time, since comparing object
    // identity depends on getting the same address.
    if (FUnknownPrivate::iidEqual(iid, IHostApplication::iid) || FUnknownPrivate::iidEqual(iid, FUnknown::iid))
    {
        *obj = static_cast<IHostApplication*>(this);
        return kResultOk;
    }
    if (FUnknownPrivate::iidEqual(iid, IComponentHandler::iid))
    {
        *obj = static_cast<IComponentHandler*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

} // namespace Steinberg::Vst
