/*
 * Plays the host's part for an AAX bridge library in tests. BridgeModule loads the library and
 * lets it register into a RecordingCollection, whose recorded effects, components and fields are
 * then the blueprint for an EffectInstance. The instance lays out the algorithm's context from
 * those fields, creates the data model and renders blocks. Parameter changes go to the data model,
 * come back as packets through TestController, and reach the context's ports just before a render.
 * The recorders own what they hand out, so they have to outlive the instances built from them.
 */
#include "tests/aaxbridge/AaxTestHost.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace KeystrandAaxTest
{

std::filesystem::path BridgeLibraryPath()
{
    return std::filesystem::path(KEYSTRAND_AAX_BUNDLE) / "Contents" / "x86_64-linux" / "aaxbridge.so";
}

std::filesystem::path ModuleBundlePath()
{
    return KEYSTRAND_MODULE_BUNDLE;
}

// ---- services and description ----------------------------------------------------------------

AAX_Result RecordingHostServices::HandleAssertFailure(const char*, int32_t, const char* note)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mFailures.emplace_back(note);
    return AAX_SUCCESS;
}

// Returns a copy taken under the lock, so the caller can walk it while further failures are being
// recorded.
std::vector<std::string> RecordingHostServices::Failures() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mFailures;
}

void RecordingHostServices::Clear()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mFailures.clear();
}

AAX_Result RecordingPropertyMap::AddProperty(AAX_EProperty id, AAX_CPropertyValue value)
{
    mProperties.emplace_back(id, value);
    return AAX_SUCCESS;
}

// The first entry with the id wins: after adding 1 and then 2 under one id, the result is 1. An
// absent id leaves the value untouched.
bool RecordingPropertyMap::GetProperty(AAX_EProperty id, AAX_CPropertyValue* value) const
{
    for (const auto& [key, stored] : mProperties)
        if (key == id)
        {
            *value = stored;
            return true;
        }
    return false;
}

namespace
{
RecordedField MakeField(RecordedField::Kind kind, AAX_CFieldIndex index, int32_t size = 0)
{
    RecordedField field;
    field.mKind = kind;
    field.mIndex = index;
    field.mSize = size;
    return field;
}
} // namespace

AAX_Result RecordingComponent::AddAudioIn(AAX_CFieldIndex field)
{
    mFields.push_back(MakeField(RecordedField::Kind::kAudioIn, field));
    return AAX_SUCCESS;
}

AAX_Result RecordingComponent::AddAudioOut(AAX_CFieldIndex field)
{
    mFields.push_back(MakeField(RecordedField::Kind::kAudioOut, field));
    return AAX_SUCCESS;
}

AAX_Result RecordingComponent::AddAudioBufferLength(AAX_CFieldIndex field)
{
    mFields.push_back(MakeField(RecordedField::Kind::kBufferLength, field));
    return AAX_SUCCESS;
}

AAX_Result RecordingComponent::AddSampleRate(AAX_CFieldIndex field)
{
    mFields.push_back(MakeField(RecordedField::Kind::kSampleRate, field));
    return AAX_SUCCESS;
}

AAX_Result RecordingComponent::AddPrivateData(AAX_CFieldIndex field, int32_t size, uint32_t)
{
    mFields.push_back(MakeField(RecordedField::Kind::kPrivateData, field, size));
    return AAX_SUCCESS;
}

AAX_Result RecordingComponent::AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType type, const char* name,
                                           uint32_t mask)
{
    RecordedField recorded = MakeField(RecordedField::Kind::kMidiNode, field);
    recorded.mNodeType = type;
    // A std::string cannot be built from a null pointer, so a node without a name is recorded with
    // an empty one.
    recorded.mName = name != nullptr ? name : "";
    recorded.mChannelMask = mask;
    mFields.push_back(recorded);
    return AAX_SUCCESS;
}

// The packet size is kept in mSize, the member that holds the block size for private data.
AAX_Result RecordingComponent::AddDataInPort(AAX_CFieldIndex field, uint32_t packetSize, bool)
{
    mFields.push_back(MakeField(RecordedField::Kind::kDataInPort, field, static_cast<int32_t>(packetSize)));
    return AAX_SUCCESS;
}

// The component keeps ownership. The maps are held through unique_ptr, so the raw pointer given
// out stays valid when the vector grows. With mRefusePropertyMap set, the caller meets the null
// case.
AAX_IPropertyMap* RecordingComponent::NewPropertyMap()
{
    if (mRefusePropertyMap)
        return nullptr;
    mPropertyMaps.push_back(std::make_unique<RecordingPropertyMap>());
    return mPropertyMaps.back().get();
}

AAX_Result RecordingComponent::AddProcessProc_Native(AAX_CRenderProc process, AAX_IPropertyMap* properties,
                                                     AAX_CProcPtr, AAX_CProcPtr)
{
    mRender = process;
    // The downcast relies on the map having come from NewPropertyMap, which makes no other type.
    mRenderProperties = static_cast<const RecordingPropertyMap*>(properties);
    return AAX_SUCCESS;
}

AAX_IComponentDescriptor* RecordingEffect::NewComponentDescriptor()
{
    mOwned.push_back(std::make_unique<RecordingComponent>());
    return mOwned.back().get();
}

// Making a component and adding it are recorded apart: one that is created but never added stays
// in mOwned and does not appear in mAdded.
AAX_Result RecordingEffect::AddComponent(AAX_IComponentDescriptor* component)
{
    mAdded.push_back(static_cast<RecordingComponent*>(component));
    return AAX_SUCCESS;
}

AAX_Result RecordingEffect::AddName(const char* name)
{
    mNames.emplace_back(name);
    return AAX_SUCCESS;
}

AAX_Result RecordingEffect::AddCategory(uint32_t category)
{
    mCategories.push_back(category);
    return AAX_SUCCESS;
}

AAX_Result RecordingEffect::AddProcPtr(AAX_CProcPtr proc, AAX_CProcPtrID id)
{
    mProcs[id] = proc;
    return AAX_SUCCESS;
}

AAX_IEffectDescriptor* RecordingCollection::NewDescriptor()
{
    if (mRefuseDescriptor)
        return nullptr;
    mOwned.push_back(std::make_unique<RecordingEffect>());
    return mOwned.back().get();
}

// Registering a second effect under the same id replaces the entry in the lookup, while mOwned
// still keeps both descriptors alive.
AAX_Result RecordingCollection::AddEffect(const char* effectId, AAX_IEffectDescriptor* effect)
{
    mEffects[effectId] = static_cast<RecordingEffect*>(effect);
    return AAX_SUCCESS;
}

AAX_Result RecordingCollection::SetManufacturerName(const char* name)
{
    mManufacturer = name;
    return AAX_SUCCESS;
}

AAX_Result RecordingCollection::AddPackageName(const char* name)
{
    mPackageNames.emplace_back(name);
    return AAX_SUCCESS;
}

AAX_Result RecordingCollection::SetPackageVersion(uint32_t version)
{
    mPackageVersion = version;
    return AAX_SUCCESS;
}

// Gives null for an id that was not registered; find is used because operator[] would insert an
// entry and is not available on a const map.
const RecordingEffect* RecordingCollection::Effect(const std::string& id) const
{
    const auto found = mEffects.find(id);
    return found != mEffects.end() ? found->second : nullptr;
}

// ---- module ------------------------------------------------------------------------------------

BridgeModule::BridgeModule(const std::filesystem::path& library)
{
    // Kept mapped: the sanitizers and late log lines may still need its code at exit.
    mHandle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    // RTLD_NOW resolves the library's undefined functions during dlopen, so a missing one fails
    // here with a message from dlerror and not at its first call.
    if (mHandle == nullptr)
        throw std::runtime_error(std::string("cannot load the bridge: ") + dlerror());
    auto startup = reinterpret_cast<ACFStartupProc>(Symbol("ACFStartup"));
    // The library receives the address of mServices, a member, so the services live as long as the
    // module object and its failures can be read from there.
    if (startup == nullptr || startup(&mServices) != AAX_SUCCESS)
        throw std::runtime_error("ACFStartup failed");
}

// Shutdown has to run before the handle is closed, since its address comes from that handle. A
// library without the symbol is closed without the call.
BridgeModule::~BridgeModule()
{
    if (auto shutdown = reinterpret_cast<ACFShutdownProc>(Symbol("ACFShutdown")))
        shutdown();
    dlclose(mHandle);
}

// A missing entry point is reported as AAX_ERROR_NO_OBJECT, in the same way as a failed
// registration, so callers check one result.
AAX_Result BridgeModule::Register(RecordingCollection& collection)
{
    auto registerPlugin = reinterpret_cast<ACFRegisterPluginProc>(Symbol("ACFRegisterPlugin"));
    return registerPlugin != nullptr ? registerPlugin(&collection) : AAX_ERROR_NO_OBJECT;
}

void* BridgeModule::Symbol(const char* name) const
{
    return dlsym(mHandle, name);
}

// ---- host objects ------------------------------------------------------------------------------

AAX_Result TestTransport::GetCurrentTempo(double* bpm) const
{
    *bpm = mTempo;
    return AAX_SUCCESS;
}

AAX_Result TestTransport::GetCurrentMeter(int32_t* numerator, int32_t* denominator) const
{
    *numerator = 4;
    *denominator = 4;
    return AAX_SUCCESS;
}

// The tick position stays at 0 however far the sample position has moved; only
// GetCurrentNativeSampleLocation follows mSamples.
AAX_Result TestTransport::GetCurrentTickPosition(int64_t* ticks) const
{
    *ticks = 0;
    return AAX_SUCCESS;
}

AAX_Result TestTransport::GetCurrentNativeSampleLocation(int64_t* samples) const
{
    *samples = mSamples;
    return AAX_SUCCESS;
}

AAX_Result TestTransport::IsTransportPlaying(bool* playing) const
{
    *playing = mPlaying;
    return AAX_SUCCESS;
}

// The stream points straight into mPackets and is refreshed on each call. Adding or clearing
// packets can invalidate the buffer, so it should be fetched again afterwards.
AAX_CMidiStream* TestMidiNode::GetNodeBuffer()
{
    if (mThrow)
        throw std::runtime_error("MIDI node failed");
    mStream.mBufferSize = static_cast<uint32_t>(mPackets.size());
    mStream.mBuffer = mPackets.empty() ? nullptr : mPackets.data();
    return &mStream;
}

AAX_Result TestMidiNode::PostMIDIPacket(AAX_CMidiPacket* packet)
{
    if (packet != nullptr)
        mPackets.push_back(*packet);
    return AAX_SUCCESS;
}

void TestMidiNode::Add(uint32_t timestamp, std::initializer_list<uint8_t> bytes, bool immediate)
{
    AAX_CMidiPacket packet;
    packet.mTimestamp = timestamp;
    // A packet carries at most four bytes: six given bytes are cut to the first four, and the
    // length is set to 4 to match.
    packet.mLength = static_cast<uint32_t>(std::min<size_t>(bytes.size(), 4));
    std::copy_n(bytes.begin(), packet.mLength, packet.mData);
    packet.mIsImmediate = immediate;
    mPackets.push_back(packet);
}

void TestMidiNode::Clear()
{
    mPackets.clear();
}

AAX_Result TestController::GetSampleRate(float* sampleRate) const
{
    *sampleRate = mSampleRate;
    return AAX_SUCCESS;
}

AAX_Result TestController::GetInputStemFormat(AAX_EStemFormat* format) const
{
    *format = mInput;
    return AAX_SUCCESS;
}

AAX_Result TestController::GetOutputStemFormat(AAX_EStemFormat* format) const
{
    *format = mOutput;
    return AAX_SUCCESS;
}

AAX_Result TestController::SetSignalLatency(int32_t samples)
{
    mLatency.store(samples);
    return AAX_SUCCESS;
}

// Accepts a packet only for a port that BuildContext has registered, and only with the size of one
// int32_t. The value is parked, not written to the port, so the algorithm's input cannot change in
// the middle of a block. A later packet for the same field overwrites the earlier one: 3 and then
// 7 posted before a block deliver just 7.
AAX_Result TestController::PostPacket(AAX_CFieldIndex field, const void* data, uint32_t size)
{
    if (mPorts.count(field) == 0 || size != sizeof(int32_t))
        return AAX_ERROR_NO_OBJECT;
    int32_t value = 0;
    std::memcpy(&value, data, size);
    std::lock_guard<std::mutex> lock(mMutex);
    mPendingPackets[field] = value;
    return AAX_SUCCESS;
}

void TestController::DeliverPackets()
{
    std::lock_guard<std::mutex> lock(mMutex);
    for (const auto& [field, value] : mPendingPackets)
        *mPorts.at(field) = value;
    // Without this, old values would be written again before each later block.
    mPendingPackets.clear();
}

AAX_Result TestController::RequestParameterValue(AAX_CParamID id, double value)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mRequests.push_back({ id, value });
    return AAX_SUCCESS;
}

AAX_Result TestController::TouchParameter(AAX_CParamID id)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mTouched.emplace_back(id);
    return AAX_SUCCESS;
}

AAX_Result TestController::ReleaseParameter(AAX_CParamID id)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mReleased.emplace_back(id);
    return AAX_SUCCESS;
}

// Hands over the queue and leaves it empty in one step under the lock, so a request is neither
// lost nor returned twice.
std::vector<TestController::Request> TestController::TakeRequests()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return std::exchange(mRequests, {});
}

std::vector<std::string> TestController::Touched() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mTouched;
}

std::vector<std::string> TestController::Released() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mReleased;
}

AAX_Result TestViewContainer::GetModifiers(uint32_t* modifiers)
{
    *modifiers = 0;
    return AAX_SUCCESS;
}

AAX_Result TestViewContainer::SetViewSize(AAX_Point& size)
{
    mSizes.push_back(size);
    return AAX_SUCCESS;
}

AAX_Result TestViewContainer::HandleParameterMouseDown(AAX_CParamID id, uint32_t)
{
    // Mouse events go into one list as text, for example "down gain" and then "up gain", so a test
    // can compare their order as well as their content.
    mMouseEvents.push_back(std::string("down ") + id);
    return AAX_SUCCESS;
}

AAX_Result TestViewContainer::HandleParameterMouseUp(AAX_CParamID id, uint32_t)
{
    mMouseEvents.push_back(std::string("up ") + id);
    return AAX_SUCCESS;
}

AAX_Result TestViewContainer::HandleParameterMouseDrag(AAX_CParamID id, uint32_t)
{
    mMouseEvents.push_back(std::string("drag ") + id);
    return AAX_SUCCESS;
}

// ---- instance ----------------------------------------------------------------------------------

EffectInstance::EffectInstance(const RecordingEffect& effect, AAX_EStemFormat input, AAX_EStemFormat output)
    : mEffect(effect)
{
    // Checked before anything is built, because the render function and the factory are both
    // called through pointers later on.
    const RecordingComponent* component = effect.Component();
    const auto create = effect.mProcs.find(AAX_ProcPtrID_Create_EffectParameters);
    if (component == nullptr || component->mRender == nullptr || create == effect.mProcs.end())
        throw std::runtime_error("the effect description has no algorithm or no data model factory");
    mRender = component->mRender;
    for (auto& channel : mInputs)
        channel.assign(kMaxBlock, 0.0f);
    for (auto& channel : mOutputs)
        channel.assign(kMaxBlock, 0.0f);
    // The context holds the addresses of these pointer arrays, and they in turn point at the
    // sample buffers. The buffers must therefore keep their kMaxBlock size, as a reallocation
    // would leave the pointers dangling.
    for (int c = 0; c < kChannels; ++c)
    {
        mInputPointers[static_cast<size_t>(c)] = mInputs[static_cast<size_t>(c)].data();
        mOutputPointers[static_cast<size_t>(c)] = mOutputs[static_cast<size_t>(c)].data();
    }
    mController.mInput = input;
    mController.mOutput = output;
    mTransportNode.mTransport = &mTransport;

    mParameters.reset(reinterpret_cast<AAX_CCreateEffectParametersProc>(create->second)());
    if (mParameters == nullptr)
        throw std::runtime_error("the data model factory returned nothing");
    // The context comes before Initialize because it registers the ports: a packet the data model
    // posts while initializing would otherwise be refused by PostPacket. Private blocks are reset
    // last, when they exist and the data model knows its controller.
    BuildContext(*component);
    mParameters->Initialize(&mController);
    for (const RecordedField& field : component->mFields)
        if (field.mKind == RecordedField::Kind::kPrivateData)
            mParameters->ResetFieldData(field.mIndex, mPrivateBlocks[field.mIndex].data(),
                                        static_cast<uint32_t>(field.mSize));
}

// Fills one slot per recorded field with the address of the storage the algorithm will use. The
// slots point into this object, so it has to stay at its place in memory once this has run.
void EffectInstance::BuildContext(const RecordingComponent& component)
{
    using Kind = RecordedField::Kind;
    for (const RecordedField& field : component.mFields)
    {
        // The index comes from the library's description, so it is checked before it is used to
        // address the slot table.
        if (field.mIndex < 0 || field.mIndex >= static_cast<AAX_CFieldIndex>(mFields.size()))
            throw std::runtime_error("field index out of the context");
        void*& slot = mFields[static_cast<size_t>(field.mIndex)];
        switch (field.mKind)
        {
            case Kind::kAudioIn: slot = mInputPointers.data(); break;
            case Kind::kAudioOut: slot = mOutputPointers.data(); break;
            case Kind::kBufferLength: slot = &mBufferLength; break;
            case Kind::kSampleRate: slot = &mSampleRate; break;
            case Kind::kPrivateData:
            {
                auto& block = mPrivateBlocks[field.mIndex];
                // The size is rounded up to whole max_align_t elements, which gives the block the
                // strictest fundamental alignment. Where that type takes 32 bytes, a 40-byte field
                // gets (40 + 31) / 32 = 2 elements, or 64 zeroed bytes.
                block.assign((static_cast<size_t>(field.mSize) + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t),
                             std::max_align_t {});
                slot = block.data();
                break;
            }
            case Kind::kMidiNode:
                // The slot is a void pointer, so each node is first converted to AAX_IMIDINode,
                // the type the reader will take it for; storing the derived address could be off
                // if the base lies elsewhere in the object. Every type other than local input and
                // output gets the transport node.
                slot = field.mNodeType == AAX_eMIDINodeType_LocalInput    ? static_cast<AAX_IMIDINode*>(&mMidiInput)
                    : field.mNodeType == AAX_eMIDINodeType_LocalOutput ? static_cast<AAX_IMIDINode*>(&mMidiOutput)
                                                                       : static_cast<AAX_IMIDINode*>(&mTransportNode);
                break;
            case Kind::kDataInPort:
                slot = &mPortStorage[field.mIndex];
                // The controller and the context share this storage: DeliverPackets writes the
                // value that the algorithm then reads through its slot.
                mController.mPorts[field.mIndex] = &mPortStorage[field.mIndex];
                break;
        }
    }
}

EffectInstance::~EffectInstance()
{
    // The editor was given a raw pointer to the data model, so it has to go first.
    CloseEditor();
    mParameters.reset();
}

// Null means that no private data field was described under this index.
void* EffectInstance::PrivateDataBlock(AAX_CFieldIndex field)
{
    const auto found = mPrivateBlocks.find(field);
    return found != mPrivateBlocks.end() ? found->second.data() : nullptr;
}

void EffectInstance::Render(int32_t samples)
{
    // Generating the packets first lets a parameter change made before this call take effect in
    // this very block.
    DispatchPackets();
    RenderTogether({ this }, samples);
}

void EffectInstance::DispatchPackets()
{
    mParameters->GenerateCoefficients();
}

// Renders several instances in one call of the algorithm, as a range of contexts. The first
// instance's render function serves them all, so they must come from the same component. Nothing
// here asks the data models for new packets: callers other than Render call DispatchPackets on
// each instance beforehand, or only packets already posted are delivered. An empty list does
// nothing.
void EffectInstance::RenderTogether(const std::vector<EffectInstance*>& instances, int32_t samples)
{
    std::vector<void*> contexts;
    for (EffectInstance* instance : instances)
    {
        instance->mController.DeliverPackets();
        // A block never exceeds the kMaxBlock samples that the buffers hold.
        instance->mBufferLength = std::min(samples, kMaxBlock);
        contexts.push_back(instance->mFields.data());
    }
    if (!instances.empty())
        instances.front()->mRender(contexts.data(), contexts.data() + contexts.size());
    for (EffectInstance* instance : instances)
    {
        // Input events belong to one block only; left in place, the same notes would be played
        // again in the next one. Output events are kept for the test to read.
        instance->mMidiInput.Clear();
        instance->mTransport.mSamples += samples;
    }
}

// Presetting the outputs to a known value shows afterwards whether a render really wrote to them.
void EffectInstance::FillOutputs(float value)
{
    for (auto& channel : mOutputs)
        std::fill(channel.begin(), channel.end(), value);
}

// Sums the squares over all channels: two channels with two samples of 0.5 each give 4 * 0.25 =
// 1.0. The count must stay within kMaxBlock, the length of the buffers.
double EffectInstance::OutputEnergy(int32_t samples) const
{
    double energy = 0.0;
    for (const auto& channel : mOutputs)
        for (int32_t i = 0; i < samples; ++i)
            energy += static_cast<double>(channel[static_cast<size_t>(i)]) * channel[static_cast<size_t>(i)];
    return energy;
}

// Changes only the entry in the pointer array. The context refers to that array, so the next
// render sees the change without a rebuild, and the samples are still there when the channel is
// restored.
void EffectInstance::SetInputNull(int channel, bool null)
{
    mInputPointers[static_cast<size_t>(channel)] = null ? nullptr : mInputs[static_cast<size_t>(channel)].data();
}

// Plays back the queued parameter requests as the host's automation would. The queue is taken
// before the first update, so requests raised by these updates wait for the next call and the loop
// always ends.
int EffectInstance::DeliverAutomation()
{
    int delivered = 0;
    for (const auto& request : mController.TakeRequests())
    {
        mParameters->UpdateParameterNormalizedValue(request.mId.c_str(), request.mValue, AAX_eUpdateSource_Parameter);
        ++delivered;
    }
    return delivered;
}

AAX_Result EffectInstance::SetParameter(const std::string& id, double value)
{
    return mParameters->UpdateParameterNormalizedValue(id.c_str(), value, AAX_eUpdateSource_Parameter);
}

double EffectInstance::ParameterValue(const std::string& id) const
{
    // Normalized values lie between 0 and 1, so -1 remains visible as the answer when the data
    // model does not write one.
    double value = -1.0;
    mParameters->GetParameterNormalizedValue(id.c_str(), &value);
    return value;
}

EffectInstance::Chunk EffectInstance::GetChunk(AAX_CTypeID id)
{
    Chunk chunk;
    uint32_t size = 0;
    chunk.mResult = mParameters->GetChunkSize(id, &size);
    if (chunk.mResult != AAX_SUCCESS || size < static_cast<uint32_t>(AAX_kChunkHeaderSize))
        return chunk;
    // Records are handed over 4-byte aligned.
    std::vector<int32_t> storage((size + 3) / 4, 0);
    auto* record = reinterpret_cast<AAX_SPlugInChunk*>(storage.data());
    record->fSize = static_cast<int32_t>(size);
    chunk.mResult = mParameters->GetChunk(id, record);
    // The data model may rewrite fSize, so it is held between 0 and the allocated size before it
    // is used as the copy length. The record is copied even when GetChunk fails; mResult tells the
    // two cases apart.
    const auto written = static_cast<size_t>(std::clamp<int32_t>(record->fSize, 0, static_cast<int32_t>(size)));
    const auto* bytes = reinterpret_cast<const unsigned char*>(storage.data());
    chunk.mRecord.assign(bytes, bytes + written);
    return chunk;
}

AAX_Result EffectInstance::SetChunk(AAX_CTypeID id, const std::vector<unsigned char>& record)
{
    // The buffer is never smaller than a header and four bytes, so a truncated record can be
    // passed on and its header read inside the allocation. The missing part reads as zeros.
    std::vector<int32_t> storage((std::max<size_t>(record.size(), AAX_kChunkHeaderSize + 4) + 3) / 4, 0);
    std::memcpy(storage.data(), record.data(), record.size());
    return mParameters->SetChunk(id, reinterpret_cast<const AAX_SPlugInChunk*>(storage.data()));
}

// Returns null when the effect has no editor factory or the factory gives nothing. The instance
// owns the editor, so the pointer is good until CloseEditor, and the container has to live that
// long too.
AAX_CEffectGUI* EffectInstance::OpenEditor(TestViewContainer& container)
{
    const auto create = mEffect.mProcs.find(AAX_ProcPtrID_Create_EffectGUI);
    if (create == mEffect.mProcs.end())
        return nullptr;
    mGui.reset(reinterpret_cast<AAX_CCreateEffectGUIProc>(create->second)());
    if (mGui == nullptr)
        return nullptr;
    // The editor gets its controller and data model before the container, so both are there when
    // it is attached to a view.
    mGui->Initialize(&mController, mParameters.get());
    mGui->SetViewContainer(&container);
    return mGui.get();
}

void EffectInstance::CloseEditor()
{
    if (mGui == nullptr)
        return;
    // Detaching comes first, while the editor still exists to let go of the container. Without an
    // open editor the method does nothing, which lets the destructor call it in every case.
    mGui->SetViewContainer(nullptr);
    mGui.reset();
}

} // namespace KeystrandAaxTest
