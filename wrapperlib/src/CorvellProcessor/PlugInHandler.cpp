#include "wrapperlib/src/CorvellProcessor/PlugInHandler.h"

#include "basictools/log/AudioThreadLog.h"
#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/CException.h"
#include "wrapperlib/src/CorvellProcessor/DiscreteValueScale.h"

#include <dlfcn.h>
#include <xmmintrin.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace Corvell::WrapperLib
{

namespace
{
using namespace Corvell::Processor;

/** Keeps the host's floating-point mode across one processing call: the engine block runner
    changes the flush-to-zero bits, the host gets its own back. */
class ScopedHostFloatMode
{
public:
    ScopedHostFloatMode() noexcept : mSaved(_mm_getcsr()) {}
    // Writing the control word is slow; the engine mostly leaves it as it was.
    ~ScopedHostFloatMode()
    {
        if (_mm_getcsr() != mSaved)
            _mm_setcsr(mSaved);
    }

    ScopedHostFloatMode(const ScopedHostFloatMode&) = delete;
    ScopedHostFloatMode& operator=(const ScopedHostFloatMode&) = delete;

private:
    unsigned int mSaved;
};

constexpr std::string_view WithoutExtension(std::string_view fileName) noexcept
{
    return fileName.substr(0, fileName.rfind('.'));
}

/** "File:line [function] " for located messages. */
#define PLUGIN_HANDLER_PLACE WithoutExtension(CORVELL_LOG_FILE_NAME), ":", __LINE__, " [", __func__, "] "

// Detail lines of a mapping failure read "[LOG] ## key = value".
constexpr std::string_view kDetailPrefix = "[LOG] ## ";

const ItemList& DefaultItemList() noexcept
{
    static const ItemList list;
    return list;
}

const ItemList& ItemListOf(const ParameterDescriptor& descriptor) noexcept
{
    return descriptor.mItemList != nullptr ? *descriptor.mItemList : DefaultItemList();
}

int32_t ProcessorParamId(const ParameterDescriptor& descriptor) noexcept
{
    return static_cast<int32_t>(descriptor.mEngineParamId);
}

int64_t MonotonicNanoseconds() noexcept
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

//==============================================================================
PlugInHandler::PlugInHandler(std::string name, int32_t instrumentKey, IProcessorFactory* factory)
    : mName(std::move(name)), mInstrumentKey(instrumentKey), mRebufferizer(std::make_unique<Rebufferizer>())
{
    mRecords.max_load_factor(1.0f);
    mLinkedParameters.max_load_factor(1.0f);
    ForgetTargetAnswers();
    if (factory != nullptr)
        mProcessor.reset(factory->CreateProcessor());
}

PlugInHandler::~PlugInHandler()
{
    if (!mInitialized)
        return;
    try
    {
        CLog::Log("process", kLogInfo, "Dtor (call terminate) for plugins ", mName, "...");
        PlugInHandler::Terminate();
    }
    catch (...)
    {
        // A destructor must not throw; the engine is released below in any case.
    }
}

ProcessorFactoryPair PlugInHandler::LoadProcessorFactories(DynamicLibrary& library, const std::string& path)
{
    try
    {
        library.Free();
        CLog::Log("process", kLogNotice, "Loading PlugIn ", path, "...");
        {
            std::ifstream probe(path, std::ios::binary);
            if (!probe.is_open())
            {
                CLog::Log("process", kLogError, "Library not found - Path = ", path);
                return {};
            }
        }
        if (!library.LoadLib(path, false))
        {
            CLog::Log("process", kLogError, "Library not loaded - Path = ", path, " Error : ", library.GetLastLoadError());
            return {};
        }
        CLog::Log("process", kLogInfo, "Loaded.");
        auto getProcessor = reinterpret_cast<GetFactoryFunction>(library.GetSymbol(kGetProcessorFactoryName));
        // The loader's text of this failure, before the optional lookup replaces it.
        const char* lookupError = getProcessor == nullptr ? dlerror() : nullptr;
        const std::string processorLookupError = lookupError != nullptr ? lookupError : library.GetLastLoadError();
        auto getPreProcessor = reinterpret_cast<GetFactoryFunction>(library.GetSymbol(kGetPreProcessorFactoryName));
        if (getProcessor == nullptr)
        {
            CLog::Log("process", kLogError, "Factory Create Error : ", processorLookupError);
            return {};
        }
        CLog::Log("process", kLogInfo, "Factory Create Ptr found.");
        ProcessorFactoryPair factories;
        if (getPreProcessor != nullptr)
            factories.first.reset(getPreProcessor());
        factories.second.reset(getProcessor());
        if (!factories.second)
        {
            CLog::Log("process", kLogError, "ERROR : Factory could not be created");
            return {};
        }
        const IProcessorFactory& factory = *factories.second;
        CLog::Log("process", kLogInfo, "Factory loaded");
        CLog::Log("process", kLogInfo, " -- Version : ", std::string(factory.mVersion, strnlen(factory.mVersion, 256)));
        CLog::Log("process", kLogInfo, " -- Vendor  : ", std::string(factory.mVendor, strnlen(factory.mVendor, 256)));
        CLog::Log("process", kLogInfo, " -- Name    : ", std::string(factory.mName, strnlen(factory.mName, 256)));
        return factories;
    }
    catch (...)
    {
        CLog::Log("process", kLogError, "ERROR : exception caught");
        return {};
    }
}

//==============================================================================
void PlugInHandler::Log(const char* text, int32_t type)
{
    const int level = type == 1 ? kLogWarning : (type == 2 ? kLogError : kLogNotice);
    AudioThreadLog::Log("external", level, text != nullptr ? text : "");
}

void PlugInHandler::DumpData(const uint8_t* bytes, uint32_t length)
{
    try
    {
        const std::time_t now = std::time(nullptr);
        char dateText[64] = {};
        std::tm local {};
        localtime_r(&now, &local);
        asctime_r(&local, dateText);
        std::string name;
        for (const char c : std::string_view(dateText))
            if (c != ' ' && c != '\n')
                name += c;
        name += ".dumplog";

        // The host's working directory is no place for our files: dumps go to the log folder.
        std::string folder;
        if (!GetKnownFolderPath(KnownFolder::Logs, folder) || folder.empty())
        {
            CLog::Log("external", kLogError, "Dump data failed: no log folder for ", name);
            return;
        }
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        name = folder + "/" + name;
        CLog::Log("external", kLogNotice, "Dump data in file ", name);
        std::ofstream out(name, std::ios::binary);
        if (!out.is_open())
        {
            CLog::Log("external", kLogError, "File failed to open", name);
            return;
        }
        if (bytes != nullptr)
        {
            const void* zero = std::memchr(bytes, 0, length);
            const size_t size = zero != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - bytes) : length;
            out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
        }
    }
    catch (...)
    {
        CLog::Log("external", kLogError, "Dump data failed");
    }
}

//==============================================================================
void PlugInHandler::ResetProcessing()
{
    mRebufferizer->Reset();
}

bool PlugInHandler::Initialize(bool legacy)
{
    if (!mProcessor)
    {
        CLog::Log("process", kLogError, "Processor has not been initialized");
        return false;
    }
    return Init(mProcessor.get(), *mRebufferizer, 0, legacy, mRecords, mNames);
}

bool PlugInHandler::Init(IProcessor* processor, Rebufferizer& rebufferizer, int32_t idOffset, bool legacy,
                         ParameterRecordMap& records, ParameterNameIndex& names)
{
    if (processor == nullptr)
    {
        CLog::Log("process", kLogError, "Processor has not been initialized");
        return false;
    }
    if (!processor->Init(this, &rebufferizer, idOffset))
    {
        CLog::Log("process", kLogError, "Processor init failed");
        return false;
    }

    const uint32_t parameterCount = processor->GetInfo().mParameterNumber;
    ForgetTargetAnswers();
    records.clear();
    names.clear();
    records.max_load_factor(1.0f);
    records.reserve(parameterCount);
    names.reserve(parameterCount);

    mAllContinuous = true;
    bool duplicateName = false;
    for (uint32_t index = 0; index < parameterCount; ++index)
    {
        int32_t engineId = -1;
        ParameterInfo info;
        if (!processor->GetParameterInfo(index, engineId, info))
        {
            CLog::Log("process", kLogError, "ERROR : Processor Parameters info can not be accessed for idx ", index);
            return false;
        }
        info.mName[sizeof(info.mName) - 1] = '\0';
        if (info.mValueCount != 0)
            mAllContinuous = false;
        const int32_t id = idOffset + engineId;
        const std::string name(info.mName);
        if (!names.emplace(name, id).second)
        {
            CLog::Log("process", kLogError, "Duplicate param name: ", name, ", idx: ", index, ", paramId:", id);
            duplicateName = true;
        }
        if (!records.insert_or_assign(id, info).second)
            CLog::Log("process", kLogError, "Duplicate param id: ", id, " for param: ", name, ", idx: ", index);
    }

    if (duplicateName)
        CORVELL_THROW("[PluginHandler] Duplicate param name found in processor during initialisation");

    if (parameterCount == 0)
    {
        CLog::Log("process", kLogError, "assert fail  => ", "inProcessor.GetInfo().mParameterNumber != 0");
        CLog::Log("process", kLogError, "at file : ", CORVELL_LOG_FILE_NAME, " +", __LINE__);
        CLog::Log("process", kLogError, "ERROR : inProcessor.GetInfo().mParameterNumber empty !");
    }

    // The engine provides only the prefix of the Info its version knows; the rest stays 0.
    Info copy;   // every field defaults to 0
    const Info& reported = processor->GetInfo();
    if (legacy)
    {
        std::memcpy(static_cast<void*>(&copy), &reported, InfoSizeForVersion(0));
    }
    else
    {
        const uint32_t version = reported.mVersion;
        if (version >= 6 && version <= 8)
        {
            const Info_V5* infoV5 = processor->GetInfoV5();
            if (infoV5 == nullptr)
            {
                CLog::Log("process", kLogError, "Processor of version ", version, " gave no Info_V5");
                return false;
            }
            copy = infoV5->Fields();
        }
        else
        {
            std::memcpy(static_cast<void*>(&copy), &reported, InfoSizeForVersion(version));
        }
    }
    mInfo = Info_V5(copy);
    // The version never changes after this: its block loop is chosen once, not every block.
    mBlockLoop = EngineBlockLoopOf(mInfo.mVersion);

    mFeedbackBuffers.assign(mInfo.mNumFeedback, std::vector<float>(kMaxBlockSize, 0.0f));
    mFeedbackPointers.clear();
    for (auto& buffer : mFeedbackBuffers)
        mFeedbackPointers.push_back(buffer.data());

    if (mInfo.mVersion >= 2)
        rebufferizer.Setup(mInfo, idOffset);

    mInitialized = true;
    return true;
}

const ParameterRecordMap& PlugInHandler::GetParameterRecords(uint32_t) const
{
    return mRecords;
}

bool PlugInHandler::Process(EngineProcessData& data)
{
    if (!mInitialized || !mProcessor)
        return false;
    const ScopedHostFloatMode hostMode;
    return mBlockLoop(*mRebufferizer, data, mProcessor.get());
}

bool PlugInHandler::ProcessPreProcessor(EngineProcessData&)
{
    return false;
}

bool PlugInHandler::SetUpProcessing(const ProcessSetup& setup)
{
    if (!mInitialized || !mProcessor)
    {
        CLog::Log("init", kLogError, "PlugInHandler : audio engine not yet initialized");
        return false;
    }
    if (mInfo.mVersion >= 2)
    {
        const uint32_t size = mProcessor->GetBlockSize(setup.mSampleRate);
        mInfo.mBlockSize = size;
        WriteInfoBack(*mProcessor, mInfo);
        if (size >= kMaxBlockSize)
        {
            CLog::Log("process", kLogError, "New buffer size (", size, ") is bigger than max allowed (", kMaxBlockSize, ")");
            return false;
        }
        mRebufferizer->SetEngineBlockSize(size);
        CLog::Log("process", kLogNotice, "Changed rebufferized buffer size to ", size, " samples");
    }
    CLog::Log("process", kLogNotice, "SetUpProcessing to audio engine, samplerate=", setup.mSampleRate);
    return mProcessor->SetUpProcessing(setup);
}

bool PlugInHandler::SetProcessBlockSize(std::optional<uint32_t> samples)
{
    if (samples.has_value() && *samples >= kMaxBlockSize)
    {
        mRebufferizer->SetFixedHostBlockSize(std::nullopt);
        return false;
    }
    mRebufferizer->SetFixedHostBlockSize(samples);
    return true;
}

bool PlugInHandler::Terminate()
{
    if (!mInitialized)
    {
        CLog::Log("process", kLogError, "ERROR : Handler is not initialized, always call initialize first");
        return false;
    }
    if (mProcessor && !mProcessor->Terminate())
        return false;
    mNames.clear();
    mRecords.clear();
    ForgetTargetAnswers();
    mInitialized = false;
    return true;
}

bool PlugInHandler::SetParameterFromDescriptor(const ParameterDescriptor& descriptor, float value)
{
    if (!mInitialized || !mProcessor)
        return false;
    return mProcessor->SetParameterValue(ProcessorParamId(descriptor), value);
}

bool PlugInHandler::GetParameterValue(int32_t id, float& value)
{
    return mInitialized && mProcessor && mProcessor->GetParameterValue(id, value);
}

bool PlugInHandler::SetData(int32_t id, const void* data, uint32_t size)
{
    return mInitialized && mProcessor && mProcessor->SetData(id, data, size);
}

bool PlugInHandler::GetData(int32_t id, void* buffer, uint32_t& size)
{
    return mInitialized && mProcessor && mProcessor->GetData(id, buffer, size);
}

const Info_V5& PlugInHandler::GetInfo() const noexcept
{
    return mInfo;
}

bool PlugInHandler::IsPreProcessorParameter(int32_t) const
{
    return false;
}

bool PlugInHandler::SetParameter(const ParameterPacket& packet)
{
    if (!mInitialized || !mProcessor)
        return false;
    mProcessor->SetParameterValue(packet.id, packet.value);
    return IsWatchedParameter(packet.id);
}

std::optional<int32_t> PlugInHandler::FindPreProcessorParameterId(const std::string&) const
{
    return std::nullopt;
}

void PlugInHandler::LinkParameter(int32_t preProcessorId, int32_t mainId)
{
    mLinkedParameters[preProcessorId] = mainId;
}

bool PlugInHandler::IsPreProcessorActive() const
{
    return false;
}

uint32_t PlugInHandler::GetPreProcessorValueCount(int32_t) const
{
    return 0;
}

void PlugInHandler::SetPreProcessorHandler(PrePlugInHandler*) {}

void PlugInHandler::SetPreProcessorActive(bool) {}

void PlugInHandler::AddImmediatePreProcessorParameter(int32_t) {}

void PlugInHandler::WatchParameter(int32_t id)
{
    mWatchedIds.insert(id);
}

const LinkedParameterMap& PlugInHandler::GetLinkedParameters() const
{
    return mLinkedParameters;
}

//==============================================================================
std::optional<int32_t> PlugInHandler::FindParameterId(const std::string& name) const
{
    const auto found = mNames.find(name);
    if (found == mNames.end())
        return std::nullopt;
    return found->second;
}

bool PlugInHandler::CreateParameterPacket(const ParameterDescriptor& descriptor, float value,
                                          ParameterPacket& packet) const
{
    EnginePacketTarget target;
    if (!FindPacketTarget(descriptor, target))
    {
        packet.id = ProcessorParamId(descriptor);
        packet.sampleOffset = 0;
        return false;
    }
    packet = MakeParameterPacket(descriptor, target, value);
    return true;
}

bool PlugInHandler::FindPacketTarget(const ParameterDescriptor& descriptor, EnginePacketTarget& target, bool report) const
{
    target.mId = ProcessorParamId(descriptor);
    if (!mInitialized)
    {
        if (report)
            AudioThreadLog::Log("internal", kLogError, " The Pluginhandler is not initialized ", PLUGIN_HANDLER_PLACE);
        return false;
    }
    const ParameterRecordMap& records = GetParameterRecords(descriptor.mProcessorTarget);
    const auto found = records.find(target.mId);
    if (found == records.end())
    {
        if (report)
            AudioThreadLog::Log("internal", kLogError, PLUGIN_HANDLER_PLACE, "processor param id ", target.mId, " (", descriptor.mName,
                  ") not found on audio engine (map size is ", records.size(), ") '", mName, "'");
        return false;
    }
    if (found->second.mName[0] == '\0')
    {
        if (report)
            AudioThreadLog::Log("process", kLogError, PLUGIN_HANDLER_PLACE, "error paramid unknown");
        return false;
    }
    target.mValueCount = found->second.mValueCount;
    return true;
}

void PlugInHandler::ForgetTargetAnswers() noexcept
{
    static std::atomic<uint64_t> generations { 0 };
    mTargetAnswers.fill(TargetAnswer {});
    mTargetGeneration.store(generations.fetch_add(1, std::memory_order_relaxed) + 1, std::memory_order_release);
}

bool PlugInHandler::FindPacketTargetForBlock(const ParameterDescriptor& descriptor, EnginePacketTarget& target) const
{
    target.mId = ProcessorParamId(descriptor);
    if (!mInitialized)
        return false;
    const ParameterRecordMap& records = GetParameterRecords(descriptor.mProcessorTarget);
    // Another handler's records (a pre-processor's) change without this one knowing.
    if (&records != &mRecords)
        return FindPacketTarget(descriptor, target, false);

    TargetAnswer& answer = mTargetAnswers[static_cast<uint32_t>(target.mId) % kTargetAnswers];
    if (answer.mState == TargetAnswer::kUnknown || answer.mId != target.mId)
    {
        const auto found = records.find(target.mId);
        const bool usable = found != records.end() && found->second.mName[0] != '\0';
        answer = TargetAnswer { target.mId, usable ? found->second.mValueCount : 0u,
                                usable ? TargetAnswer::kFound : TargetAnswer::kMissing };
    }
    if (answer.mState != TargetAnswer::kFound)
        return false;
    target.mValueCount = answer.mValueCount;
    return true;
}

ParameterPacket PlugInHandler::MakeParameterPacket(const ParameterDescriptor& descriptor, const EnginePacketTarget& target,
                                                   float value) const
{
    float scaled = value;
    if (!ScaleParamValueToIProcessor(descriptor, value, target.mValueCount, scaled))
    {
        AudioThreadLog::Log("parameters", kLogError, PLUGIN_HANDLER_PLACE, "couldnot map");
        scaled = value;
    }
    return ParameterPacket { target.mId, 0, scaled };
}

bool PlugInHandler::ScaleParamValueToIProcessor(const ParameterDescriptor& descriptor, float normalized,
                                                uint32_t valueCount, float& engineValue)
{
    engineValue = normalized;
    if (!descriptor.mDiscrete)
        return true;

    const DiscreteValueScale scale = DiscreteValueScale::Of(descriptor, valueCount);
    int64_t step = 0;
    switch (scale.Apply(normalized, engineValue, step))
    {
        case DiscreteValueScale::kOk:
            return true;
        case DiscreteValueScale::kNoProcessorValue:
            AudioThreadLog::Log("parameters", kLogError, "wrong value to map");
            AudioThreadLog::Log("parameters", kLogError, kDetailPrefix, "desc_value_mapped", " = ", step);
            AudioThreadLog::Log("parameters", kLogError,
                      kDetailPrefix, "processor_values_size", " = ", scale.mProcessorValueCount);
            return false;
        case DiscreteValueScale::kBeyondSteps:
            break;
    }
    AudioThreadLog::Log("parameters", kLogError, PLUGIN_HANDLER_PLACE, "wrong value to map");
    AudioThreadLog::Log("parameters", kLogError, kDetailPrefix, "desc.mName", " = ", descriptor.mName);
    AudioThreadLog::Log("parameters", kLogError, kDetailPrefix, "desc_value_mapped", " = ", step);
    AudioThreadLog::Log("parameters", kLogError, kDetailPrefix, "inProcessorValueNb", " = ", scale.mSteps);
    return false;
}

float PlugInHandler::ScaleIProcessorValueToParam(const ParameterDescriptor& descriptor, float engineValue,
                                                 uint32_t valueCount)
{
    if (!descriptor.mDiscrete)
        return engineValue;

    const ItemList& list = ItemListOf(descriptor);
    const auto nameCount = static_cast<int64_t>(list.mItems.size());
    const int64_t steps = valueCount != 0 ? static_cast<int64_t>(valueCount) : nameCount;
    int64_t processorInt = 0;
    if (steps != 0)
    {
        const float scaled = static_cast<float>(steps) * engineValue;
        processorInt = std::isnan(scaled) ? 0 : static_cast<int64_t>(std::clamp(scaled, -1.0f, static_cast<float>(steps)));
        processorInt = std::clamp<int64_t>(processorInt, 0, steps - 1);
    }

    // An automatic list holds 0, 1, 2...; an empty one maps back its own positions.
    const auto& values = list.mProcessorValues;
    const auto found = std::find(values.begin(), values.end(), static_cast<int32_t>(processorInt));
    if (found != values.end())
    {
        const auto position = static_cast<double>(found - values.begin());
        return nameCount - 1 <= 0 ? 0.0f : static_cast<float>(position / static_cast<double>(nameCount - 1));
    }
    AudioThreadLog::Log("parameters", kLogError, PLUGIN_HANDLER_PLACE, "wrong value to map");
    AudioThreadLog::Log("parameters", kLogError, kDetailPrefix, "inDesc.mName", " = ", descriptor.mName);
    AudioThreadLog::Log("parameters", kLogError, kDetailPrefix, "processor_values_size", " = ", values.size());
    AudioThreadLog::Log("parameters", kLogError, kDetailPrefix, "processor_int", " = ", processorInt);
    AudioThreadLog::Log("parameters", kLogError, kDetailPrefix, "inProcessorValueNb", " = ", valueCount);
    return 0.0f;
}

bool PlugInHandler::UpdateLoadingState()
{
    if (mInfo.mVersion < 7 || !mInitialized || !mProcessor)
        return false;
    const bool loading = mProcessor->IsLoading();
    if (loading != mLastLoading)
    {
        if (loading)
            mLoadStartNanoseconds = MonotonicNanoseconds();
        else
            AudioThreadLog::Log("timing", kLogNotice, mName, ": async load duration: ",
                      (MonotonicNanoseconds() - mLoadStartNanoseconds) / 1000000, " ms.");
    }
    mLastLoading = loading;
    return loading;
}

bool PlugInHandler::IsWatchedParameter(int32_t id) const
{
    return mWatchedIds.find(id) != mWatchedIds.end();
}

uint32_t PlugInHandler::GetEngineBlocksRun() const noexcept
{
    return mRebufferizer->GetEngineBlocksRun();
}

} // namespace Corvell::WrapperLib
