/*
 * Keeps the engines of an instrument in three equally long slot lists (live, outgoing, incoming)
 * and moves them between those lists' slots, the engine cache and the libraries that create them.
 * Init sizes the lists, LoadPlugInsFactories then loads the libraries and places a main engine in
 * slot 0, and PutProcessorInstanceInSlot fills a slot by reuse, from the cache or by creation.
 * CheckBindings next ties the descriptors to the engine's parameter ids by name, sends the current
 * values and runs one silent block. Per-slot atomic words let the audio thread try a lock without
 * blocking while the other side waits. Most failures are logged and returned as false, and
 * exceptions are caught here rather than passed to the caller.
 */
#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ProcessorDescriptors.h"
#include "wrapperlib/src/CorvellProcessor/MultiPlugInHandler.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <thread>

namespace Corvell::WrapperLib
{

namespace
{
// Descriptors with this engine name skip the normal binding in BindDescriptor, because
// CheckBindings resolves their ids and sends 1 and 0 itself around the burst of values.
constexpr const char* kPresetLoadingName = "PresetLoading";
constexpr const char* kAllSoundsOffName = "VST3_CtrlAllSoundsOff";
// The reader appends this many reserved descriptors to each list; an engine need not know them.
constexpr uint32_t kReservedInternalCount = 62;
constexpr uint32_t kReservedVstCount = 94;
constexpr float kWarmUpTempo = 120.0f;

// Cuts at the last dot, so "a.b.cpp" gives "a.b" and a name without a dot comes back whole. The
// result points into the argument, which must outlive it.
std::string_view WithoutExtension(std::string_view fileName) noexcept
{
    const size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
}

// A macro rather than a function, because __LINE__ and __func__ must expand where the message is
// logged. It yields a comma-separated list that fits only inside an argument list such as that of
// CLog::Log.
#define PLUGINS_MANAGER_PLACE WithoutExtension(CORVELL_LOG_FILE_NAME), ":", __LINE__, " [", __func__, "] "

// strnlen stops at the end of the array, so a name that fills it without a closing zero is still
// read within bounds.
std::string FactoryName(const Processor::IProcessorFactory& factory)
{
    return std::string(factory.mName, strnlen(factory.mName, sizeof(factory.mName)));
}

// Descriptors store engine ids unsigned. The cast brings negative ids back, so a stored 4294967295
// reads as -1, and callers can test for "not bound" with a comparison against zero.
int32_t EngineId(const ParameterDescriptor& descriptor) noexcept
{
    return static_cast<int32_t>(descriptor.mEngineParamId);
}

std::string PreProcessorIdText(const ParameterDescriptor& descriptor)
{
    return descriptor.mSecondEngineParamId ? std::to_string(static_cast<int32_t>(*descriptor.mSecondEngineParamId))
                                           : std::string("nullop");
}

// Inverse of the cast in EngineId for an optional id: the bit pattern is kept, and an absent id
// stays absent instead of turning into a number.
std::optional<uint32_t> ToStoredId(std::optional<int32_t> id) noexcept
{
    return id ? std::optional<uint32_t>(static_cast<uint32_t>(*id)) : std::nullopt;
}

// One of the three flags is enough; RebuildSlotParamLists passes the answer on with each source.
bool IsSaved(const ParameterDescriptor& descriptor) noexcept
{
    using namespace ParamFlags;
    return descriptor.HasFlag(kSavedInState) || descriptor.HasFlag(kSavedInPreset)
           || descriptor.HasFlag(kSavedInPrefFile);
}

/** Sends to a slot's engine through its handler. */
class HandlerParamSender final : public ISlotParamSender
{
public:
    // Keeps a plain reference, so a sender must not outlive the handler; SendSlotParameterValues
    // creates one on the stack for a single send.
    explicit HandlerParamSender(PlugInHandler& handler) noexcept : mHandler(handler) {}
    bool SetData(int32_t id, const void* data, uint32_t size) override { return mHandler.SetData(id, data, size); }
    bool SetParameterFromDescriptor(const ParameterDescriptor& descriptor, float value) override
    {
        return mHandler.SetParameterFromDescriptor(descriptor, value);
    }

private:
    PlugInHandler& mHandler;
};

/** The engine's value count of a bound descriptor, as the handler knows it. */
uint32_t EngineValueCount(const PlugInHandler& handler, const ParameterDescriptor& descriptor)
{
    // The id alone does not say which engine it belongs to, so the descriptor's target picks the
    // table: the pre-processor is asked directly, other targets go through the handler's records.
    // An id without a record gives 0.
    const int32_t id = EngineId(descriptor);
    if (descriptor.mProcessorTarget == ParamFlags::kTargetPreProcessor)
        return handler.GetPreProcessorValueCount(id);
    const ParameterRecordMap& records = handler.GetParameterRecords(descriptor.mProcessorTarget);
    const auto found = records.find(id);
    return found != records.end() ? found->second.mValueCount : 0;
}
} // namespace

//==============================================================================
PlugInsManager::PlugInsManager(const ProcessorDescriptors* descriptors)
    : mDescriptors(descriptors != nullptr ? *descriptors : *ProcessorDescriptors::GetInstance()),
      mEngineCache(*this, &mDescriptors),
      mSlotParamValues(std::make_unique<SlotParamValues>(0))
{
}

// The order matters more than the member declarations: cached and slotted engines go first, then
// the pre-processor handler that was handed to their creation, then the factories, and the
// libraries last.
PlugInsManager::~PlugInsManager()
{
    // Every engine and factory goes while the library holding its code is still loaded.
    mWarmUpFeedback = {};
    mWarmUpOutputs = {};
    mWarmUpInputs = {};
    mSlotParamValues.reset();
    mEngineCache.Clear();
    mIncomingSlots.clear();
    mOutgoingSlots.clear();
    mSlots.clear();
    mPreProcessorHandler.reset();
    mPlugInFactories.clear();
    mLibraries.clear();
}

//==============================================================================
bool PlugInsManager::Init(IParametersModifier* controller)
{
    // May run again on a used manager: the slots are emptied and mPlugInsLoaded is cleared. It
    // loads no library; it only prepares the slots and checks the descriptor list.
    try
    {
        mController = controller;
        mPlugInsLoaded = false;

        const size_t count = mDescriptors.GetCount();
        // An instrument with a single processor has nothing to switch to and needs one slot. With
        // 3 descriptors each list gets kMaxSlots entries.
        const size_t slotCount = count == 1 ? 1 : kMaxSlots;
        // The three lists get the same length, so a slot index that is valid in one is valid in
        // the others.
        for (auto* slots : { &mSlots, &mOutgoingSlots, &mIncomingSlots })
        {
            // resize keeps the slots that already exist, so each one is also reset to destroy an
            // engine left from an earlier Init.
            slots->resize(slotCount);
            for (PlugInSlot& slot : *slots)
                slot.Reset();
        }
        mSlotParamValues = std::make_unique<SlotParamValues>(static_cast<int>(slotCount));
        for (auto& word : mSlotLocks)
            word.store(kLockFree);

        for (size_t k = 0; k < count; ++k)
        {
            const ProcessorDescriptor& descriptor = mDescriptors.Get(k);
            // Processor ids double as indices into mDescriptors and mLibraries, so the descriptor
            // at position 2 must carry id 2. A gap or a different order would make a later lookup
            // return another engine's path.
            if (descriptor.mProcessorInstanceName.empty() || descriptor.mProcessorId != static_cast<int32_t>(k))
            {
                CLog::Log("description", kLogError, "one of the processor is bad");
                return false;
            }
            if (mPlugInFactories.count(descriptor.mProcessorId) != 0)
            {
                CLog::Log("description", kLogError, "twice the same \n[LOG] ## desc.mProcessorId = ",
                          descriptor.mProcessorId, "\n[LOG] ## desc.mProcessorInstanceName = ",
                          descriptor.mProcessorInstanceName, " ProcessorDescriptor state:\n ", mDescriptors.Dump());
                return false;
            }
        }
        return true;
    }
    catch (const std::exception& error)
    {
        CLog::Log("description", kLogError, "PlugInsManager::Init failed: ", error.what());
        return false;
    }
}

// Needs Init first, which creates slot 0 and sets the controller that PutProcessorInstanceInSlot
// asks for. One library that fails makes the result false, but the loop goes on with the others.
bool PlugInsManager::LoadPlugInsFactories()
{
    if (mPlugInsLoaded)
    {
        CLog::Log("internal", kLogError, "Plugins already loaded, no need to reload");
        return true;
    }
    bool result = true;
    try
    {
        const size_t count = mDescriptors.GetCount();
        // Sized once before loading, so each library lands at the index of its processor id.
        mLibraries.resize(count);
        for (size_t i = 0; i < count; ++i)
        {
            const ProcessorDescriptor& descriptor = mDescriptors.Get(i);
            const std::string name = descriptor.mProcessorInstanceName;
            const bool isMain = descriptor.mIsMain;
            const auto id = static_cast<int32_t>(i);
            // The engine of a main descriptor is created right after its library. That call stands
            // to the left of the && so that it still runs when an earlier library has failed.
            if (!LoadProcessorLibrary(id))
            {
                CLog::Log("internal", kLogError, "could not load the engine \n[LOG] ## processor_name.c_str() = ", name);
                result = false;
            }
            else if (isMain && !mSlots.empty())
                result = PutProcessorInstanceInSlot(mSlots[0], id, kMainInstrumentKey) && result;
            else if (isMain)
            {
                CLog::Log("internal", kLogError, "no slot for the main engine: Init was not called");
                result = false;
            }
        }
    }
    catch (const std::exception& error)
    {
        CLog::Log("internal", kLogError, "LoadPlugInsFactories failed: ", error.what());
        result = false;
    }
    // Set after a partial failure too, so a further call does not load again until Init clears the
    // flag. The cache is initialised after this, once the factories are stored and a main engine
    // is in its slot.
    mPlugInsLoaded = true;
    InitEngineCache();
    return result;
}

// Resolves the path of one processor, loads the library and replaces the stored factories. A false
// result before the factory step leaves the previous library and factories in place.
bool PlugInsManager::LoadProcessorLibrary(int32_t processorId)
{
    // The sign is tested before the cast, since -1 would turn into a huge size_t.
    if (processorId < 0 || static_cast<size_t>(processorId) >= mDescriptors.GetCount())
    {
        CLog::Log("process", kLogError, "invalid processor id");
        return false;
    }
    const std::string path = mDescriptors.Get(static_cast<size_t>(processorId)).mLibraryPath;
    if (path.empty())
        return false;

    // The library must lie inside the instrument's resource folders.
    std::string tried = path;
    std::string fullPath;
    std::string reason;
    // A second try is made only for a path starting with "./": "./engines/piano" fails, is cut to
    // "engines/piano" and resolved again. The bare "./" is not retried because nothing would be
    // left. Any other failure ends the loop with its reason kept for the log.
    for (int attempt = 0; attempt < 2 && fullPath.empty(); ++attempt)
    {
        try
        {
            fullPath = ResolveEngineLibraryPath(tried).string();
        }
        catch (const std::exception& error)
        {
            reason = error.what();
            if (attempt == 0 && tried.size() > 2 && tried.compare(0, 2, "./") == 0)
                tried = tried.substr(2);
            else
                break;
        }
    }
    // An empty fullPath is the sign that no attempt resolved, since an exception leaves it
    // unassigned.
    if (fullPath.empty())
    {
        CLog::Log("process", kLogError, "unable to find lib: ", tried);
        CLog::Log("process", kLogInfo, reason);
        return false;
    }

    try
    {
        // The new library is loaded before the old one is released, so engines made from the
        // same file keep their code mapped while the factories are replaced.
        auto library = std::make_unique<DynamicLibrary>();
        ProcessorFactoryPair factories = PlugInHandler::LoadProcessorFactories(*library, fullPath);
        // Creates the entry on the first load and reuses it on a reload. Assigning to it releases
        // the previous factories while their library is still held in mLibraries, so their code is
        // there to run.
        PlugInFactoryPair& entry = mPlugInFactories[processorId];
        entry.mPreProcessorFactory = std::move(factories.first);
        entry.mProcessorFactory = std::move(factories.second);
        if (mLibraries.size() <= static_cast<size_t>(processorId))
            mLibraries.resize(static_cast<size_t>(processorId) + 1);
        // After the swap the local pointer holds the old library, and the reset unloads it. Doing
        // this before the factories were replaced would leave them pointing at unmapped code.
        std::swap(mLibraries[static_cast<size_t>(processorId)], library);
        library.reset();
        // Only the main factory decides. A library without a pre-processor factory is a normal
        // case and still counts as loaded.
        return entry.mProcessorFactory != nullptr;
    }
    catch (...)
    {
        // Catches everything, because loading runs foreign code that may throw types not derived
        // from std::exception.
        CLog::Log("process", kLogError, "ERROR : exception caught");
        return false;
    }
}

// Tries the cheapest way first: keep the engine if it is already the right one, else take one from
// the cache, else create one. An engine that has to leave the slot goes to the cache instead of
// being destroyed here.
bool PlugInsManager::PutProcessorInstanceInSlot(PlugInSlot& slot, int32_t processorId, int32_t instrumentKey)
{
    try
    {
        CTiming timing("PutProcessorInstanceInSlot "
                           + std::string(JuceCorvellLib::GetInstrumentBaseName(static_cast<uint32_t>(instrumentKey))),
                       kLogInfo, "timing");
        // Without a controller, that is before Init, no engine is placed.
        if (mController == nullptr)
            return false;

        if (slot.mHandler)
        {
            // The same processor keeps its engine and its binding; only a changed sample rate or
            // block size is sent to it.
            if (slot.mProcessorId == processorId)
                return SetUpPluginSlot(slot);
            // The move leaves the slot with id -1, no handler and sample rate 0, so the steps
            // below start from an empty slot whatever the cache does with the old engine.
            PlugInSlot previous = std::move(slot);
            ReturnHandlerToCache(std::move(previous));
        }
        // An id of -1 asks for an empty slot. The old engine has been handed over by now, so this
        // succeeds without loading anything.
        if (processorId == -1)
        {
            slot.mProcessorId = -1;
            return true;
        }
        // The slot brings along the settings the cached engine was last set up with, and
        // SetUpPluginSlot compares them with the current ones to bring it up to date.
        if (TakeFromCache(processorId, slot))
            return SetUpPluginSlot(slot);
        // Makes room before creating: with a limit of 8 and 8 engines counted, one cached engine
        // is evicted and the new one becomes the 8th. The result is not checked, so when nothing
        // can be evicted the engine is still created and the count goes above the limit.
        if (CountAllEngines() >= mEngineCache.GetMaxCount())
            EvictOneCachedEngine();
        return CreateHandler(slot, processorId, instrumentKey, instrumentKey == kLegacyInstrumentKey);
    }
    catch (const std::exception& error)
    {
        CLog::Log("process", kLogError, "PutProcessorInstanceInSlot failed: ", error.what());
        return false;
    }
}

// Builds a new engine in the slot from stored factories, so the library of this processor must
// have been loaded before.
bool PlugInsManager::CreateHandler(PlugInSlot& slot, int32_t processorId, int32_t instrumentKey, bool legacy)
{
    try
    {
        // Destroys a handler that is still there and restores sample rate 0, which makes
        // SetUpPluginSlot send the rate to the new engine.
        slot.Reset();
        slot.mProcessorId = processorId;

        const auto found = mPlugInFactories.find(processorId);
        if (found == mPlugInFactories.end())
        {
            CLog::Log("process", kLogError, "invalid processorid ", processorId, " for mPlugInFactories");
            return false;
        }
        // The factories stay owned by the map; the handler creation below gets only raw pointers
        // to them.
        const PlugInFactoryPair& factories = found->second;
        if (!factories.mProcessorFactory)
        {
            CLog::Log("process", kLogError, "invalid handler ", processorId, " for mPlugInFactories");
            return false;
        }

        const std::string name = FactoryName(*factories.mProcessorFactory);
        // Create fills slot.mHandler and also receives the one pre-processor handler of this
        // manager, which BindDescriptor later searches for parameter names.
        MultiPlugInHandler::Create(slot.mHandler, name, instrumentKey,
                                   { factories.mPreProcessorFactory.get(), factories.mProcessorFactory.get() },
                                   mPreProcessorHandler);
        // The null test comes first, so Initialize is called only when Create delivered a handler.
        if (!slot.mHandler || !slot.mHandler->Initialize(legacy))
        {
            CLog::Log("internal", kLogError, "could not init the engine ", name);
            return false;
        }
        // A new engine has not been given a single value yet, so the next BindSlotParameters must
        // not skip it.
        slot.mNeedsBinding = true;
        return SetUpPluginSlot(slot);
    }
    catch (const std::exception& error)
    {
        CLog::Log("internal", kLogError, "could not create the engine of processor ", processorId, ": ", error.what());
        return false;
    }
}

// Sends an engine only the settings that differ from what the slot remembers, which makes repeated
// calls cheap. The slot fields are updated after the engine accepts a value, so they describe the
// engine and not the wish.
bool PlugInsManager::SetUpPluginSlot(PlugInSlot& slot)
{
    // An empty slot is a success. Clearing the remembered settings makes sure a handler placed
    // here later is set up in full.
    if (!slot.mHandler)
    {
        slot.mSampleRate = 0.0f;
        slot.mFixedBlockSize = false;
        return true;
    }
    bool result = true;
    try
    {
        // NaN compares unequal even to itself and would cause a new set-up on each call, so a NaN
        // on either side counts as unchanged. A slot at 44100 with a manager at 48000 does go
        // through SetUpProcessing.
        const bool sameRate = slot.mSampleRate == mSampleRate || std::isnan(slot.mSampleRate) || std::isnan(mSampleRate);
        if (!sameRate)
        {
            Processor::ProcessSetup setup;
            setup.mSampleRate = mSampleRate;
            if (slot.mHandler->SetUpProcessing(setup))
                slot.mSampleRate = mSampleRate;
            else
            {
                CLog::Log("init", kLogError, "error when setting processor::setup on plug in handler ",
                          slot.mHandler->GetName(), " ", PLUGINS_MANAGER_PLACE);
                // Zero means not set up, so the next call tries the rate again. The block size
                // below is still handled after this failure.
                slot.mSampleRate = 0.0f;
                result = false;
            }
        }

        // The size counts only when it is fixed. Not fixed on both sides is equal whatever the
        // numbers are, while fixed at 256 against fixed at 512 goes on and sends 512.
        if (slot.mFixedBlockSize == mFixedBlockSize && (!mFixedBlockSize || slot.mMaxBlockSize == mMaxBlockSize))
            return result;

        // An empty optional tells the handler that there is no fixed block size.
        const std::optional<uint32_t> blockSize =
            mFixedBlockSize ? std::optional<uint32_t>(static_cast<uint32_t>(mMaxBlockSize)) : std::nullopt;
        if (slot.mHandler->SetProcessBlockSize(blockSize))
        {
            slot.mMaxBlockSize = mMaxBlockSize;
            slot.mFixedBlockSize = mFixedBlockSize;
            return result;
        }
    }
    catch (const std::exception& error)
    {
        CLog::Log("init", kLogError, "set-up of the engine failed: ", error.what());
    }
    // Reached both when the handler refuses the block size and after an exception from either
    // set-up step.
    CLog::Log("init", kLogError, "error when setting processor::setup on plug in handler ", slot.mHandler->GetName(),
              " ", PLUGINS_MANAGER_PLACE);
    // Forgets the fixed size, so a later call that wants one sends it again.
    slot.mFixedBlockSize = false;
    return false;
}

// Works on the incoming list alone. The engine is first moved to a local slot, so the incoming
// slot is empty whether or not the cache accepts it; an unknown index or an empty slot does
// nothing.
void PlugInsManager::ReleaseSlot(uint32_t slotIndex)
{
    if (slotIndex >= mIncomingSlots.size() || !mIncomingSlots[slotIndex].mHandler)
        return;
    PlugInSlot released = std::move(mIncomingSlots[slotIndex]);
    ReturnHandlerToCache(std::move(released));
}

// Only stores the values. An engine gets them when SetUpPluginSlot next runs on its slot.
void PlugInsManager::SetProcessingSettings(float sampleRate, int32_t maxBlockSize, bool fixedBlockSize) noexcept
{
    mSampleRate = sampleRate;
    mMaxBlockSize = maxBlockSize;
    mFixedBlockSize = fixedBlockSize;
}

//==============================================================================
void PlugInsManager::SetEngineCacheSettings(CacheLimitsMap limits, uint32_t maxCount)
{
    mEngineCache.SetSettings(std::move(limits), maxCount);
}

void PlugInsManager::InitEngineCache()
{
    try
    {
        mEngineCache.InitEngineCache();
    }
    catch (const std::exception& error)
    {
        CLog::Log("init", kLogError, "Initializing audio engine cache failed: ", error.what());
    }
}

// Takes the slot over from the caller, so the caller must not expect the engine to be there
// afterwards.
bool PlugInsManager::ReturnHandlerToCache(PlugInSlot&& slot)
{
    try
    {
        return mEngineCache.ReturnHandlerToCache(std::move(slot));
    }
    catch (const std::exception& error)
    {
        CLog::Log("process", kLogError, "ReturnHandlerToCache failed: ", error.what());
        // An exception may have come before the cache took the engine. Resetting destroys it in
        // that case and does nothing to a slot that was already moved from.
        slot.Reset();
        return false;
    }
}

bool PlugInsManager::TakeFromCache(int32_t processorId, PlugInSlot& slot)
{
    return mEngineCache.TakeFromCache(processorId, slot);
}

bool PlugInsManager::EvictOneCachedEngine()
{
    return mEngineCache.EvictOneCachedEngine();
}

uint32_t PlugInsManager::CountEngines(int32_t processorId) const
{
    return mEngineCache.CountEngines(processorId);
}

uint32_t PlugInsManager::CountAllEngines() const
{
    return mEngineCache.CountAllEngines();
}

void PlugInsManager::ReserveCache(size_t capacity)
{
    try
    {
        mEngineCache.ReserveCache(capacity);
    }
    catch (const std::exception& error)
    {
        CLog::Log("init", kLogError, "ReserveCache failed: ", error.what());
    }
}

// Compares ids and does not look at the handler, so asking for -1 counts the empty slots. The
// live, outgoing and incoming lists are included.
uint32_t PlugInsManager::CountSlotEngines(int32_t processorId) const
{
    uint32_t count = 0;
    for (const auto* slots : { &mSlots, &mOutgoingSlots, &mIncomingSlots })
        for (const PlugInSlot& slot : *slots)
            count += slot.mProcessorId == processorId ? 1u : 0u;
    return count;
}

// The counterpart of CountSlotEngines that looks at real handlers, whatever their id: a slot that
// names a processor but holds no handler is not counted.
uint32_t PlugInsManager::CountSlotHandlers() const
{
    uint32_t count = 0;
    for (const auto* slots : { &mSlots, &mOutgoingSlots, &mIncomingSlots })
        for (const PlugInSlot& slot : *slots)
            count += slot.mHandler ? 1u : 0u;
    return count;
}

// Leaves out the outgoing and incoming lists, so an engine waiting to be swapped in is not counted
// yet.
uint32_t PlugInsManager::CountLiveSlots(int32_t processorId) const
{
    uint32_t count = 0;
    for (const PlugInSlot& slot : mSlots)
        count += slot.mProcessorId == processorId ? 1u : 0u;
    return count;
}

uint32_t PlugInsManager::CountLiveHandlers() const
{
    uint32_t count = 0;
    for (const PlugInSlot& slot : mSlots)
        count += slot.mHandler ? 1u : 0u;
    return count;
}

//==============================================================================
bool PlugInsManager::LockWordTry(std::atomic<int32_t>& word, std::atomic<bool>& request) noexcept
{
    // A raised request means the other thread is waiting, so the audio side stays away even from a
    // free word. Without this test, audio blocks that lock again and again could keep the waiting
    // thread out for a long time.
    if (request.load(std::memory_order_acquire))
        return false;
    // One attempt and no loop, so the audio thread is never held up. The strong form matters
    // because the weak one may fail on a free word and cost a block for no reason.
    int32_t expected = kLockFree;
    return word.compare_exchange_strong(expected, kLockAudio, std::memory_order_acquire);
}

// Raises the request, then polls until the word is free. It sleeps, so it must not run on the
// audio thread, and locking the same word twice from one thread would wait forever.
void PlugInsManager::LockWordWait(std::atomic<int32_t>& word, std::atomic<bool>& request) noexcept
{
    request.exchange(true, std::memory_order_acq_rel);
    int32_t expected = kLockFree;
    while (!word.compare_exchange_strong(expected, kLockMessage, std::memory_order_acquire))
    {
        // A failed exchange writes the value it found into `expected`. Without this line the next
        // round would look for kLockAudio and take the word while the audio thread still holds it.
        expected = kLockFree;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Lowered only once the word holds kLockMessage. From here the audio side fails on the word
    // itself, so there is no gap in which it could slip in.
    request.exchange(false, std::memory_order_acq_rel);
}

// An index past kMaxSlots reports false like a busy slot, so the caller needs no check of its own.
// Unlock only after a true result.
bool PlugInsManager::TryLockSlotForAudio(uint32_t slotIndex) noexcept
{
    return slotIndex < kMaxSlots && LockWordTry(mSlotLocks[slotIndex], mSlotLockRequests[slotIndex]);
}

// Frees the word without asking who holds it, so a call without a successful lock would release
// the other thread's hold. The release order pairs with the acquire of the next lock and makes
// changes to the slot visible there.
void PlugInsManager::UnlockSlotForAudio(uint32_t slotIndex) noexcept
{
    if (slotIndex < kMaxSlots)
        mSlotLocks[slotIndex].exchange(kLockFree, std::memory_order_release);
}

// Blocks until the audio thread has let go of the slot. An index out of range returns at once with
// nothing locked.
void PlugInsManager::LockSlot(uint32_t slotIndex) noexcept
{
    if (slotIndex < kMaxSlots)
        LockWordWait(mSlotLocks[slotIndex], mSlotLockRequests[slotIndex]);
}

void PlugInsManager::UnlockSlot(uint32_t slotIndex) noexcept
{
    // Both sides free the word with the same value, so the audio version serves here too.
    UnlockSlotForAudio(slotIndex);
}

// Outgoing slots have lock words of their own, so live slot 2 and outgoing slot 2 can be held
// independently of each other.
bool PlugInsManager::TryLockOutgoingSlotForAudio(uint32_t slotIndex) noexcept
{
    return slotIndex < kMaxSlots && LockWordTry(mOutgoingSlotLocks[slotIndex], mOutgoingSlotLockRequests[slotIndex]);
}

void PlugInsManager::UnlockOutgoingSlotForAudio(uint32_t slotIndex) noexcept
{
    if (slotIndex < kMaxSlots)
        mOutgoingSlotLocks[slotIndex].exchange(kLockFree, std::memory_order_release);
}

void PlugInsManager::LockOutgoingSlot(uint32_t slotIndex) noexcept
{
    if (slotIndex < kMaxSlots)
        LockWordWait(mOutgoingSlotLocks[slotIndex], mOutgoingSlotLockRequests[slotIndex]);
}

void PlugInsManager::UnlockOutgoingSlot(uint32_t slotIndex) noexcept
{
    UnlockOutgoingSlotForAudio(slotIndex);
}

//==============================================================================
bool PlugInsManager::BindSlotParameters(PlugInSlot& slot, const SlotParameterSet& parameters)
{
    // Looked up before the binding flag is touched, so a slot whose instrument has no descriptors
    // yet can still be bound later.
    InstrumentParamDesc* descriptors = InstrumentParamDescArray::GetInstance()->FindOrNull(parameters.mInstrumentKey);
    if (descriptors == nullptr)
    {
        CLog::Log("parameters", kLogError, "no parameter descriptors for instrument ", parameters.mInstrumentKey);
        return false;
    }
    // One binding per engine is enough: a slot that was bound before returns here without sending
    // its values again.
    if (!slot.mNeedsBinding)
        return true;
    // Cleared before the work starts, so a binding that fails is not repeated for this engine
    // until the flag is set again.
    slot.mNeedsBinding = false;

    bool result = true;
    const uint32_t slotIndex = parameters.mSlotIndex;
    try
    {
        // Internal parameters come first, then the VST ones. Both are counted from 0, and
        // kInternalParamIdBit in the local index keeps internal 5 apart from VST 5. The call
        // stands before the && so that one failure does not leave the remaining descriptors
        // unbound.
        for (uint32_t j = 0; j < descriptors->mInternalParamDescriptors.size(); ++j)
            result = InitBindingParamId(slot, MakeInternalParamId(slotIndex, j), slotIndex, j | kInternalParamIdBit,
                                        descriptors->mInternalParamDescriptors[j], *descriptors, parameters)
                     && result;
        for (uint32_t j = 0; j < descriptors->mVstParamDescriptors.size(); ++j)
            result = InitBindingParamId(slot, MakeVstParamId(slotIndex, j), slotIndex, j,
                                        descriptors->mVstParamDescriptors[j], *descriptors, parameters)
                     && result;
    }
    catch (const std::exception& error)
    {
        CLog::Log("parameters", kLogError, "binding of slot ", slotIndex, " failed: ", error.what());
        return false;
    }
    return result;
}

bool PlugInsManager::IsReservedDescriptor(const InstrumentParamDesc& descriptors, uint32_t localIndex) const noexcept
{
    // Drops the list marker so that the index can be compared with the list size.
    const uint32_t index = localIndex & ~kInternalParamIdBit;
    if ((localIndex & kInternalParamIdBit) != 0)
    {
        // With 200 internal descriptors the reserved ones are 138 to 199. The size is tested first
        // because 50 - 62 would wrap around in unsigned arithmetic; a list that short has no
        // reserved part.
        const auto count = static_cast<uint32_t>(descriptors.mInternalParamDescriptors.size());
        return count >= kReservedInternalCount && index >= count - kReservedInternalCount;
    }
    // The reserved VST block ends where the MIDI helpers begin, or at the end of the list without
    // helpers. With the first helper at 500 it starts at 406; there is no upper test, so the
    // helpers from 500 on give true as well.
    const uint32_t end = descriptors.mFirstMIDIHelper != InstrumentParamDesc::kNoMidiHelper
                             ? descriptors.mFirstMIDIHelper
                             : static_cast<uint32_t>(descriptors.mVstParamDescriptors.size());
    return end >= kReservedVstCount && index >= end - kReservedVstCount;
}

// Decides whether a parameter name the engine does not know is an error. True lets the binding of
// the slot still count as good.
bool PlugInsManager::ApplyNotFoundRule(const ParameterDescriptor& descriptor, InstrumentParamDesc& descriptors,
                                       uint32_t localIndex, const PlugInHandler& handler) const
{
    // A parameter shared by both engines needs an id on each side. While one of them is missing
    // this is an error even for a reserved descriptor, which is why the test comes before the
    // reserved one.
    if (descriptor.mProcessorTarget == ParamFlags::kTargetBoth
        && (!descriptor.mSecondEngineParamId || EngineId(descriptor) == -1))
    {
        CLog::Log("parameters", kLogError, "param `", descriptor.mProcessorParamName,
                  "` with flag `SharedByPreAndProcessor` not found in the engine `", handler.GetName(),
                  "`. PreProcessorParamId is: `", PreProcessorIdText(descriptor), "`. ProcessorParamId is: `",
                  EngineId(descriptor), "`");
        return false;
    }
    // Reserved descriptors are appended to every list, so an engine that does not know one is
    // expected and not reported.
    if (IsReservedDescriptor(descriptors, localIndex))
    {
        descriptors.SetShouldBeSentToEngine(localIndex);
        return true;
    }
    CLog::Log("parameters", kLogError, "param `", descriptor.mProcessorParamName, "` not found in the engine `",
              handler.GetName(), "`. Meaning VST not recognized");
    return false;
}

// Catches exceptions per descriptor, so a single bad one makes the result false but does not end
// the loops in BindSlotParameters.
bool PlugInsManager::InitBindingParamId(PlugInSlot& slot, uint32_t globalId, uint32_t slotIndex, uint32_t localIndex,
                                        const ParameterDescriptor& descriptor, InstrumentParamDesc& descriptors,
                                        const SlotParameterSet& parameters)
{
    try
    {
        return BindDescriptor(slot, globalId, slotIndex, localIndex, descriptor, descriptors, parameters);
    }
    catch (const std::exception& error)
    {
        CLog::Log("parameters", kLogError, "binding of ", descriptor.mName, " failed: ", error.what());
        return false;
    }
}

bool PlugInsManager::BindDescriptor(PlugInSlot& slot, uint32_t globalId, uint32_t slotIndex, uint32_t localIndex,
                                    const ParameterDescriptor& descriptor, InstrumentParamDesc& descriptors,
                                    const SlotParameterSet& parameters)
{
    // Checked against the real number of slots, which is 1 for an instrument with a single
    // processor, and not against kMaxSlots.
    if (slotIndex >= mSlots.size())
    {
        CLog::Log("parameters", kLogError, "InitBindingParamId: slot id out of range: ", slotIndex);
        return false;
    }
    // The list may describe parameters of several processors. Those of another one, and a slot
    // without an engine, have nothing to bind here and count as success.
    if (!slot.mHandler || slot.mProcessorId != descriptor.mProcessorInstance)
        return true;
    if (descriptor.mProcessorTarget == ParamFlags::kTargetNotTransmitted)
        return true;
    const std::string& engineName = descriptor.mProcessorParamName;
    // Logged as an error, yet the result stays true, so a descriptor without an engine name does
    // not fail the whole slot.
    if (engineName.empty())
    {
        CLog::Log("parameters", kLogError, "the parameter ", descriptor.mName,
                  " did not provide processor_paramname informations and can't be connected");
        return true;
    }
    if (engineName == kPresetLoadingName)
    {
        descriptors.SetShouldBeSentToEngine(localIndex);
        return true;
    }

    PlugInHandler& handler = *slot.mHandler;
    // For a pre-processor parameter the id found goes into processorId and preProcessorId stays
    // empty. Both are set only for a parameter that the two engines share.
    std::optional<int32_t> processorId;
    std::optional<int32_t> preProcessorId;
    if (descriptor.mProcessorTarget == ParamFlags::kTargetPreProcessor)
    {
        if (!mPreProcessorHandler)
        {
            CLog::Log("internal", kLogError, "could not set bindinginfo of the descriptor ");
            return false;
        }
        processorId = mPreProcessorHandler->FindPreProcessorParameterId(engineName);
        if (!processorId)
            return ApplyNotFoundRule(descriptor, descriptors, localIndex, *mPreProcessorHandler);
    }
    else
    {
        processorId = handler.FindParameterId(engineName);
        if (!processorId)
            return ApplyNotFoundRule(descriptor, descriptors, localIndex, handler);
        // A shared parameter in an instrument without a pre-processor is bound to the main engine
        // alone.
        if (descriptor.mProcessorTarget == ParamFlags::kTargetBoth && mPreProcessorHandler)
        {
            preProcessorId = mPreProcessorHandler->FindPreProcessorParameterId(engineName);
            if (!preProcessorId)
                return ApplyNotFoundRule(descriptor, descriptors, localIndex, *mPreProcessorHandler);
            // Tells the pre-processor handler which main id belongs to its own id, for example 7
            // to 12 when the same name has id 7 there and 12 in the main engine.
            mPreProcessorHandler->LinkParameter(*preProcessorId, *processorId);
        }
    }

    if (!descriptors.SetDescriptorPlugInsBinding(localIndex, ToStoredId(preProcessorId),
                                                 static_cast<uint32_t>(*processorId)))
    {
        CLog::Log("internal", kLogError, "could not set bindinginfo of the descriptor ");
        return false;
    }

    // Fetched again by index after the binding was stored, so the following steps work with the
    // ids just set.
    const ParameterDescriptor& bound = descriptors.GetDescriptor(localIndex);
    // For a shared parameter this is the second id; for a pure pre-processor parameter processorId
    // already is the pre-processor's id.
    if (bound.mSendToPreProDuringTransition)
        handler.AddImmediatePreProcessorParameter(preProcessorId ? *preProcessorId : *processorId);
    // Either engine may report the change, so a shared parameter is watched under both of its ids.
    if (bound.mTriggerTransition)
    {
        handler.WatchParameter(*processorId);
        if (preProcessorId)
            handler.WatchParameter(*preProcessorId);
    }
    return SendBindingValue(slot, globalId, bound, preProcessorId, parameters);
}

// Gives the engine the present value right after binding. Needs the stored ids and a slot with a
// handler, both of which BindDescriptor has made sure of.
bool PlugInsManager::SendBindingValue(PlugInSlot& slot, uint32_t globalId, const ParameterDescriptor& descriptor,
                                      std::optional<int32_t> preProcessorId, const SlotParameterSet& parameters)
{
    if (descriptor.HasFlag(ParamFlags::kIgnoreOnLoad))
        return true;
    PlugInHandler& handler = *slot.mHandler;
    const bool preProcessorOnly = descriptor.mProcessorTarget == ParamFlags::kTargetPreProcessor;

    if (descriptor.mDefaultValue.IsFloat())
    {
        // The default is sent only when there is no controller. With one, its current value
        // replaces the default, and a missing value is a failure instead of a silent fallback.
        float value = descriptor.mDefaultValue.GetFloat();
        if (mController != nullptr)
        {
            const std::optional<float> current = mController->GetParamFloatValue(globalId, parameters);
            if (!current)
                return false;
            value = *current;
        }
        // The packet is scaled with the records of the handler that knows the parameter, but it is
        // always sent through the slot's own handler.
        const PlugInHandler& scaling =
            preProcessorOnly && mPreProcessorHandler ? *mPreProcessorHandler : static_cast<const PlugInHandler&>(handler);
        Processor::ParameterPacket packet;
        // CreateParameterPacket turns the host value into the engine's range, and packet.value is
        // what gets sent. If it fails, the || skips the send, so an unscaled value never reaches
        // the engine.
        if (!scaling.CreateParameterPacket(descriptor, value, packet)
            || !handler.SetParameterFromDescriptor(descriptor, packet.value))
        {
            CLog::Log("parameters", kLogWarning, "set parameter failed for param ", descriptor.mName, " param id ",
                      globalId);
            return false;
        }
        return true;
    }

    ParamDataView data;
    if (mController != nullptr)
        data = mController->GetParamData(globalId);
    else
    {
        // GetData writes the size through its argument, so the size is copied only after that
        // call.
        uint32_t size = 0;
        data.mData = descriptor.mDefaultValue.GetData(size);
        data.mSize = size;
    }
    const auto sendTo = [&](int32_t id) {
        if (handler.SetData(id, data.mData, data.mSize))
            return true;
        CLog::Log("parameters", kLogWarning, "set parameter data failed for param ", descriptor.mName, " param id ",
                  globalId);
        return false;
    };
    // The main engine gets the data first. If it refuses, the pre-processor is not sent its copy.
    if (!preProcessorOnly && !sendTo(EngineId(descriptor)))
        return false;
    if (preProcessorId && !sendTo(*preProcessorId))
        return false;
    return true;
}

bool PlugInsManager::CheckBindings(PlugInSlot& slot, int listVariant, const SlotParameterSet& parameters,
                                   const SlotSendCallback& callback)
{
    // An empty slot has nothing to bind and counts as success.
    if (!slot.mHandler)
        return true;
    const uint32_t slotIndex = parameters.mSlotIndex;
    bool result = true;
    try
    {
        PlugInHandler& handler = *slot.mHandler;

        // The engine hears "preset loading" around the burst of values.
        std::optional<ParameterDescriptor> presetLoading;
        if (slotIndex < kMaxSlots && mController != nullptr)
        {
            // A result of -1 means there is no preset-loading parameter for this slot; the binding
            // then runs without the two signals.
            const int32_t id =
                mController->GetPresetLoadingParamId(mController->GetPresetLoadingTableIndex(), slotIndex);
            if (id != -1)
            {
                const ParameterDescriptor& descriptor = mController->GetInstrumentParamDescProxy().GetDescriptorFromParamId(
                    static_cast<uint32_t>(id), parameters.mInstrumentKey);
                const std::optional<int32_t> main = handler.FindParameterId(descriptor.mProcessorParamName);
                const std::optional<int32_t> pre = handler.FindPreProcessorParameterId(descriptor.mProcessorParamName);
                if (main || pre)
                {
                    // Works on a copy, so setting ids and target here does not change the shared
                    // descriptor.
                    presetLoading = descriptor;
                    // The target follows from where the name was found: ids 12 and 3 give a shared
                    // parameter with 3 as second id, while 3 in the pre-processor alone becomes
                    // the first id with the pre-processor as target.
                    if (main)
                    {
                        presetLoading->mEngineParamId = static_cast<uint32_t>(*main);
                        presetLoading->mSecondEngineParamId = ToStoredId(pre);
                        presetLoading->mProcessorTarget = pre ? ParamFlags::kTargetBoth : ParamFlags::kTargetProcessor;
                    }
                    else
                    {
                        presetLoading->mEngineParamId = static_cast<uint32_t>(*pre);
                        presetLoading->mSecondEngineParamId.reset();
                        presetLoading->mProcessorTarget = ParamFlags::kTargetPreProcessor;
                    }
                    handler.SetParameterFromDescriptor(*presetLoading, 1.0f);
                }
            }
        }

        // A new engine must not keep ringing notes of the one it replaces.
        if (InstrumentParamDesc* descriptors = InstrumentParamDescArray::GetInstance()->FindOrNull(parameters.mInstrumentKey))
        {
            const auto [index, found] = descriptors->FindByName(kAllSoundsOffName);
            if (found)
            {
                const auto localIndex = static_cast<uint32_t>(index);
                const ParameterDescriptor& descriptor = descriptors->GetDescriptor(localIndex);
                if (const std::optional<int32_t> engineId = handler.FindParameterId(descriptor.mProcessorParamName))
                {
                    // The regular binding comes later, so the ids may still be missing here and
                    // are set early; without them the two values below would have no engine
                    // parameter to go to.
                    if (EngineId(descriptor) < 0 || !descriptor.mSecondEngineParamId)
                        result = descriptors->SetDescriptorPlugInsBinding(
                            localIndex, ToStoredId(handler.FindPreProcessorParameterId(descriptor.mProcessorParamName)),
                            static_cast<uint32_t>(*engineId));
                    // A pulse: 1 silences the notes and 0 lets go again, so that the notes that
                    // follow can sound.
                    handler.SetParameterFromDescriptor(descriptor, 1.0f);
                    handler.SetParameterFromDescriptor(descriptor, 0.0f);
                }
            }
        }

        // Must come before the lists are rebuilt, because RebuildSlotParamLists leaves out
        // descriptors that have no engine id yet.
        result = BindSlotParameters(slot, parameters) && result;

        // The host-side lists depend on the engine's ids and value counts, so they are rebuilt
        // only when they were made for a different processor.
        if (slotIndex < GetSlotCount() && mSlotParamValues->HostSideProcessorId(static_cast<int>(slotIndex)) != slot.mProcessorId)
            RebuildSlotParamLists(parameters, slot.mProcessorId, &handler);
        SendSlotParameterValues(parameters, handler, listVariant, callback);

        // Ends the loading phase begun with 1 above, after the last value has gone out.
        if (presetLoading)
            handler.SetParameterFromDescriptor(*presetLoading, 0.0f);
        handler.ResetProcessing();

        if (result)
            CLog::Log("parameters", kLogNotice, "[XML] Binding between vst3 and engine parameters OK");
        else
            CLog::Log("parameters", kLogError, "[XML] Binding between vst3 and engine parameters FAILED for slot ",
                      slotIndex);

        // The trial block comes last, so it runs with the parameters already in place.
        if (handler.IsInitialized())
            WarmUp(handler);
    }
    catch (const std::exception& error)
    {
        CLog::Log("parameters", kLogError, "[XML] Binding between vst3 and engine parameters FAILED for slot ",
                  slotIndex, ": ", error.what());
        return false;
    }
    return result;
}

void PlugInsManager::WarmUpChannels::Resize(uint32_t channelCount, uint32_t frameCount)
{
    // The buffers stay with the manager between calls. The pointers are renewed each time because
    // growing a channel may move its memory.
    mChannels.resize(channelCount);
    mPointers.resize(channelCount);
    for (size_t channel = 0; channel < channelCount; ++channel)
    {
        // Silent on every call: an engine may have written into them last time.
        mChannels[channel].assign(frameCount, 0.0f);
        mPointers[channel] = mChannels[channel].data();
    }
}

// Runs one silent block through the engine and drops the output, so work it does on its first
// block is not left to the audio thread.
void PlugInsManager::WarmUp(PlugInHandler& handler)
{
    Processor::IProcessor* processor = handler.GetProcessor();
    if (processor == nullptr)
        return;
    const Processor::Info_V5& info = handler.GetInfo();
    // The sizes come from the engine's own info, so the single call is exactly one engine block
    // long.
    mWarmUpInputs.Resize(info.mNumInputs, info.mBlockSize);
    mWarmUpOutputs.Resize(info.mNumOutputs, info.mBlockSize);
    mWarmUpFeedback.Resize(info.mNumFeedback, info.mBlockSize);

    Processor::EngineProcessData data;
    data.offline = 1;
    data.sampleRate = mSampleRate;
    data.tempo = kWarmUpTempo;
    data.playing = 0;
    // An engine without inputs gets a null pointer together with the count 0; outputs and feedback
    // are treated the same way.
    data.inputs = mWarmUpInputs.mPointers.empty() ? nullptr : mWarmUpInputs.mPointers.data();
    data.outputs = mWarmUpOutputs.mPointers.empty() ? nullptr : mWarmUpOutputs.mPointers.data();
    data.numInputs = info.mNumInputs;
    data.numOutputs = info.mNumOutputs;
    data.numSamples = info.mBlockSize;
    data.feedback = mWarmUpFeedback.mPointers.empty() ? nullptr : mWarmUpFeedback.mPointers.data();
    data.numFeedback = info.mNumFeedback;
    // Called on the processor itself and not through the handler, so no rebuffering takes place
    // and no state of it changes.
    processor->Process(data);
}

//==============================================================================
void PlugInsManager::RebuildSlotParamLists(const SlotParameterSet& parameters, int32_t processorId,
                                           PlugInHandler* handler)
{
    try
    {
        std::vector<SlotParamSource> sources;
        const InstrumentParamDesc* descriptors =
            InstrumentParamDescArray::GetInstance()->FindOrNull(parameters.mInstrumentKey);
        if (descriptors != nullptr)
        {
            for (const int32_t index : descriptors->GetEngineListenerList())
            {
                const auto localIndex = static_cast<uint32_t>(index);
                const ParameterDescriptor& descriptor = descriptors->GetDescriptor(localIndex);
                // Descriptors without an engine name or id cannot be matched with an engine
                // parameter, so they stay out of the list.
                if (descriptor.mProcessorParamName.empty() || EngineId(descriptor) < 0)
                    continue;
                SlotParamSource source;
                source.localIndex = index;
                source.engineParamId = EngineId(descriptor);
                source.hasEngineName = true;
                source.saved = IsSaved(descriptor);
                // The instrument's live value is preferred; the default stands in when the
                // parameter set has no such entry.
                const BaseParameter* parameter = parameters.Find(localIndex);
                source.currentValue = parameter != nullptr ? parameter->GetValue() : descriptor.mDefaultValue;
                source.engineValueCount =
                    handler != nullptr ? static_cast<int32_t>(EngineValueCount(*handler, descriptor)) : 0;
                sources.push_back(std::move(source));
            }
        }
        // Also runs with an empty list when the instrument has no descriptors, so the slot does
        // not keep the entries of an earlier engine.
        mSlotParamValues->Rebuild(static_cast<int>(parameters.mSlotIndex), sources, processorId);
    }
    catch (const std::exception& error)
    {
        CLog::Log("parameters", kLogError, "RebuildSlotParamLists failed: ", error.what());
    }
}

// Gathers floats, data and overrides into one input first, then leaves the sending and its order
// to the free function of the same name.
void PlugInsManager::SendSlotParameterValues(const SlotParameterSet& parameters, PlugInHandler& handler,
                                             int listVariant, const SlotSendCallback& callback)
{
    try
    {
        const InstrumentParamDesc* descriptors =
            InstrumentParamDescArray::GetInstance()->FindOrNull(parameters.mInstrumentKey);
        SlotSendInput input;
        if (descriptors != nullptr)
        {
            // The return type is spelled out to hand back a reference; a deduced one would copy
            // the whole list. Variant 0 picks the state list, any other value the preset list.
            const auto listOf = [&](InstrumentParamDesc::TransmittedKind kind) -> const std::vector<uint32_t>& {
                const auto& lists = descriptors->GetTransmittedLists(kind);
                return listVariant == 0 ? lists.mState : lists.mPreset;
            };
            // The lists hold plain indices, so the marker is added here: internal entry 5 is
            // looked up as 5 | kInternalParamIdBit, VST entry 5 as 5 | 0.
            const auto addFloats = [&](const std::vector<uint32_t>& indices, uint32_t bit,
                                       std::vector<SlotSendFloat>& out) {
                for (const uint32_t plain : indices)
                {
                    const ParameterDescriptor& descriptor = descriptors->GetDescriptor(plain | bit);
                    // Binding may have found that the engine does not take it after all.
                    if (!descriptor.IsTransmitted())
                        continue;
                    const BaseParameter* parameter = parameters.Find(plain | bit);
                    const ParamValue& value = parameter != nullptr ? parameter->GetValue() : descriptor.mDefaultValue;
                    if (!value.IsFloat())
                        continue;
                    SlotSendFloat item;
                    // Only a pointer is stored, so the descriptor list must not change until the
                    // send below has finished.
                    item.descriptor = &descriptor;
                    item.value = value.GetFloat();
                    // A value taken from the default has no parameter behind it and so never
                    // counts as modified.
                    item.modified = parameter != nullptr && parameter->HasChanged();
                    item.optimizeLoad = descriptor.HasFlag(ParamFlags::kOptimizeLoad);
                    item.discrete = descriptor.mDiscrete;
                    // Steps matter only to discrete parameters; a continuous one carries 0 and
                    // saves the lookup.
                    item.valueCount = item.discrete ? EngineValueCount(handler, descriptor) : 0;
                    out.push_back(item);
                }
            };
            addFloats(listOf(InstrumentParamDesc::kTransmittedInternalFloat), kInternalParamIdBit, input.internalFloats);
            addFloats(listOf(InstrumentParamDesc::kTransmittedVst), 0, input.vstFloats);

            for (const uint32_t plain : listOf(InstrumentParamDesc::kTransmittedInternalData))
            {
                const ParameterDescriptor& descriptor = descriptors->GetDescriptor(plain | kInternalParamIdBit);
                if (!descriptor.IsTransmitted())
                    continue;
                const BaseParameter* parameter = parameters.Find(plain | kInternalParamIdBit);
                input.data.push_back(
                    { EngineId(descriptor), parameter != nullptr ? parameter->GetValue() : descriptor.mDefaultValue });
            }
        }

        // Up to three overrides per slot. An unused place is skipped and leaves the matching entry
        // of the input untouched, so the positions stay aligned.
        if (mController != nullptr)
            if (const SlotParamOverrides* overrides = mController->GetSlotParamOverrides(parameters.mSlotIndex))
                for (size_t i = 0; i < 3; ++i)
                {
                    if (!overrides->mOverrides[i])
                        continue;
                    const ParameterDescriptor& descriptor = mController->GetInstrumentParamDescProxy().GetDescriptorFromParamId(
                        overrides->mOverrides[i]->mGlobalId, parameters.mInstrumentKey);
                    SlotSendOverride item;
                    item.target.descriptor = &descriptor;
                    item.target.value = overrides->mOverrides[i]->mValue;
                    item.target.discrete = descriptor.mDiscrete;
                    item.target.valueCount = item.target.discrete ? EngineValueCount(handler, descriptor) : 0;
                    item.transmissionMode = static_cast<int>(descriptor.mProcessorTarget);
                    input.overrides[i] = item;
                }

        // The call below needs its full namespace, because inside this class the plain name would
        // find the member function instead.
        HandlerParamSender sender(handler);
        ::Corvell::WrapperLib::SendSlotParameterValues(input, sender, static_cast<int>(mTransitionKind), callback);
    }
    catch (const std::exception& error)
    {
        CLog::Log("parameters", kLogError, "SendSlotParameterValues failed: ", error.what());
    }
}

// Reads the live list alone; an index out of range or an empty slot gives false before a reader is
// made.
bool PlugInsManager::ReadBackSlotParameters(uint32_t slotIndex) noexcept
{
    if (slotIndex >= mSlots.size() || !mSlots[slotIndex].mHandler)
        return false;
    HandlerParamReader reader(*mSlots[slotIndex].mHandler);
    // Unsaved parameters are included only if the controller asks for them, so without a
    // controller they are left out.
    const bool readsUnsaved = mController != nullptr && mController->ReadsBackUnsavedParams(slotIndex);
    return mSlotParamValues->ReadBack(static_cast<int>(slotIndex), &reader, readsUnsaved);
}

} // namespace Corvell::WrapperLib
