#pragma once

/** A small AAX host of our own for the bridge's tests: loads aaxbridge by its entry points,
    reads its description into recording objects, creates instances from the recorded
    factories, fills their render contexts from the recorded fields, and drives parameters,
    chunks, MIDI, render calls and the editor container.
    @code
    BridgeModule bridge(BridgeLibraryPath());
    RecordingCollection collection;
    ASSERT_EQ(bridge.Register(collection), AAX_SUCCESS);
    EffectInstance instance(*collection.Effect("com.corvell.aax.Keystrand"));
    instance.MidiInput().Add(0, { 0x90, 60, 100 });
    instance.Render(128);
    @endcode
*/

#include "platform/aax/AAXChunk.h"
#include "platform/aax/AAXDescription.h"
#include "platform/aax/AAXEntry.h"
#include "platform/aax/AAXHost.h"
#include "platform/aax/AAXMidi.h"
#include "platform/aax/AAX_CEffectGUI.h"
#include "platform/aax/AAX_CEffectParameters.h"

#include <array>
#include <atomic>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace KeystrandAaxTest
{

/** The built bridge and the module bundle beside it. */
std::filesystem::path BridgeLibraryPath();
std::filesystem::path ModuleBundlePath();

class RecordingHostServices : public AAX_IHostServices
{
public:
    AAX_Result HandleAssertFailure(const char* file, int32_t line, const char* note) override;
    std::vector<std::string> Failures() const;
    void Clear();

private:
    mutable std::mutex mMutex;
    std::vector<std::string> mFailures;
};

class RecordingPropertyMap : public AAX_IPropertyMap
{
public:
    AAX_Result AddProperty(AAX_EProperty id, AAX_CPropertyValue value) override;
    bool GetProperty(AAX_EProperty id, AAX_CPropertyValue* value) const override;
    std::vector<std::pair<AAX_EProperty, AAX_CPropertyValue>> mProperties;
};

struct RecordedField
{
    enum class Kind
    {
        kAudioIn,
        kAudioOut,
        kBufferLength,
        kSampleRate,
        kPrivateData,
        kMidiNode,
        kDataInPort
    };
    Kind mKind = Kind::kAudioIn;
    AAX_CFieldIndex mIndex = 0;
    int32_t mSize = 0;
    AAX_EMIDINodeType mNodeType = AAX_eMIDINodeType_LocalInput;
    std::string mName;
    uint32_t mChannelMask = 0;
};

class RecordingComponent : public AAX_IComponentDescriptor
{
public:
    AAX_Result AddAudioIn(AAX_CFieldIndex field) override;
    AAX_Result AddAudioOut(AAX_CFieldIndex field) override;
    AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) override;
    AAX_Result AddSampleRate(AAX_CFieldIndex field) override;
    AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t size, uint32_t options) override;
    AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType type, const char* name, uint32_t mask) override;
    AAX_Result AddDataInPort(AAX_CFieldIndex field, uint32_t packetSize, bool buffered) override;
    AAX_IPropertyMap* NewPropertyMap() override;
    AAX_Result AddProcessProc_Native(AAX_CRenderProc process, AAX_IPropertyMap* properties, AAX_CProcPtr,
                                     AAX_CProcPtr) override;

    std::vector<RecordedField> mFields;
    std::vector<std::unique_ptr<RecordingPropertyMap>> mPropertyMaps;
    AAX_CRenderProc mRender = nullptr;
    const RecordingPropertyMap* mRenderProperties = nullptr;
    bool mRefusePropertyMap = false;
};

class RecordingEffect : public AAX_IEffectDescriptor
{
public:
    AAX_IComponentDescriptor* NewComponentDescriptor() override;
    AAX_Result AddComponent(AAX_IComponentDescriptor* component) override;
    AAX_Result AddName(const char* name) override;
    AAX_Result AddCategory(uint32_t category) override;
    AAX_Result AddProcPtr(AAX_CProcPtr proc, AAX_CProcPtrID id) override;

    const RecordingComponent* Component() const { return mAdded.empty() ? nullptr : mAdded.front(); }

    std::vector<std::unique_ptr<RecordingComponent>> mOwned;
    std::vector<RecordingComponent*> mAdded;
    std::vector<std::string> mNames;
    std::vector<uint32_t> mCategories;
    std::map<AAX_CProcPtrID, AAX_CProcPtr> mProcs;
};

class RecordingCollection : public AAX_ICollection
{
public:
    AAX_IEffectDescriptor* NewDescriptor() override;
    AAX_Result AddEffect(const char* effectId, AAX_IEffectDescriptor* effect) override;
    AAX_Result SetManufacturerName(const char* name) override;
    AAX_Result AddPackageName(const char* name) override;
    AAX_Result SetPackageVersion(uint32_t version) override;

    const RecordingEffect* Effect(const std::string& id) const;

    bool mRefuseDescriptor = false;
    std::vector<std::unique_ptr<RecordingEffect>> mOwned;
    std::map<std::string, RecordingEffect*> mEffects;
    std::string mManufacturer;
    std::vector<std::string> mPackageNames;
    std::optional<uint32_t> mPackageVersion;
};

/** The bridge module, loaded and started; shut down and kept mapped at destruction. */
class BridgeModule
{
public:
    explicit BridgeModule(const std::filesystem::path& library);
    ~BridgeModule();

    AAX_Result Register(RecordingCollection& collection);
    void* Symbol(const char* name) const;
    RecordingHostServices& Services() { return mServices; }

private:
    void* mHandle = nullptr;
    RecordingHostServices mServices;
};

class TestTransport : public AAX_ITransport
{
public:
    AAX_Result GetCurrentTempo(double* bpm) const override;
    AAX_Result GetCurrentMeter(int32_t* numerator, int32_t* denominator) const override;
    AAX_Result GetCurrentTickPosition(int64_t* ticks) const override;
    AAX_Result GetCurrentNativeSampleLocation(int64_t* samples) const override;
    AAX_Result IsTransportPlaying(bool* playing) const override;

    double mTempo = 120.0;
    int64_t mSamples = 0;
    bool mPlaying = false;
};

class TestMidiNode : public AAX_IMIDINode
{
public:
    AAX_CMidiStream* GetNodeBuffer() override;
    AAX_Result PostMIDIPacket(AAX_CMidiPacket* packet) override;
    AAX_ITransport* GetTransport() override { return mTransport; }

    /** Queues a message for the next block. */
    void Add(uint32_t timestamp, std::initializer_list<uint8_t> bytes, bool immediate = false);
    void Clear();

    AAX_ITransport* mTransport = nullptr;
    /** A node that throws from GetNodeBuffer: a failing instance. */
    bool mThrow = false;

private:
    std::vector<AAX_CMidiPacket> mPackets;
    AAX_CMidiStream mStream;
};

class TestController : public AAX_IController
{
public:
    AAX_Result GetSampleRate(float* sampleRate) const override;
    AAX_Result GetInputStemFormat(AAX_EStemFormat* format) const override;
    AAX_Result GetOutputStemFormat(AAX_EStemFormat* format) const override;
    AAX_Result SetSignalLatency(int32_t samples) override;
    AAX_Result PostPacket(AAX_CFieldIndex field, const void* data, uint32_t size) override;
    AAX_Result RequestParameterValue(AAX_CParamID id, double value) override;
    AAX_Result TouchParameter(AAX_CParamID id) override;
    AAX_Result ReleaseParameter(AAX_CParamID id) override;

    struct Request
    {
        std::string mId;
        double mValue;
    };
    std::vector<Request> TakeRequests();
    /** The render thread, before a render call: posted packets land in their fields, as a host
        delivers them between render calls. */
    void DeliverPackets();
    std::vector<std::string> Touched() const;
    std::vector<std::string> Released() const;

    float mSampleRate = 48000.0f;
    AAX_EStemFormat mInput = AAX_eStemFormat_Stereo;
    AAX_EStemFormat mOutput = AAX_eStemFormat_Stereo;
    std::atomic<int32_t> mLatency { -1 };
    /** Where packets for data-in port fields land: field index to its 4-byte storage. */
    std::map<AAX_CFieldIndex, int32_t*> mPorts;

private:
    mutable std::mutex mMutex;
    std::vector<Request> mRequests;
    std::map<AAX_CFieldIndex, int32_t> mPendingPackets;
    std::vector<std::string> mTouched;
    std::vector<std::string> mReleased;
};

class TestViewContainer : public AAX_IViewContainer
{
public:
    AAX_EViewContainerType GetType() override { return mType; }
    void* GetPtr() override { return mWindow; }
    AAX_Result GetModifiers(uint32_t* modifiers) override;
    AAX_Result SetViewSize(AAX_Point& size) override;
    AAX_Result HandleParameterMouseDown(AAX_CParamID id, uint32_t modifiers) override;
    AAX_Result HandleParameterMouseUp(AAX_CParamID id, uint32_t modifiers) override;
    AAX_Result HandleParameterMouseDrag(AAX_CParamID id, uint32_t modifiers) override;

    AAX_EViewContainerType mType = AAX_eViewContainer_Type_X11Window;
    void* mWindow = nullptr;
    std::vector<AAX_Point> mSizes;
    std::vector<std::string> mMouseEvents;
};

/** One instance of a recorded effect with its controller and render context. */
class EffectInstance
{
public:
    static constexpr int32_t kMaxBlock = 4096;
    static constexpr int kChannels = 2;

    explicit EffectInstance(const RecordingEffect& effect, AAX_EStemFormat input = AAX_eStemFormat_Stereo,
                            AAX_EStemFormat output = AAX_eStemFormat_Stereo);
    ~EffectInstance();

    EffectInstance(const EffectInstance&) = delete;
    EffectInstance& operator=(const EffectInstance&) = delete;

    AAX_CEffectParameters& Parameters() { return *mParameters; }
    TestController& Controller() { return mController; }
    TestMidiNode& MidiInput() { return mMidiInput; }
    TestMidiNode& MidiOutput() { return mMidiOutput; }
    TestTransport& Transport() { return mTransport; }

    /** One render call for this instance: packets are dispatched, then the callback runs;
        the MIDI input is emptied afterwards. */
    void Render(int32_t samples);
    /** Posts the data model's dirty packets into the render context (a non-render thread). */
    void DispatchPackets();
    /** One render call for several instances, in the given order (the render thread). */
    static void RenderTogether(const std::vector<EffectInstance*>& instances, int32_t samples);

    float* Input(int channel) { return mInputs[static_cast<size_t>(channel)].data(); }
    const float* Output(int channel) const { return mOutputs[static_cast<size_t>(channel)].data(); }
    void FillOutputs(float value);
    /** Sum of squares of the last block on both outputs. */
    double OutputEnergy(int32_t samples) const;
    /** Null input pointers for the next blocks (a host without input audio). */
    void SetInputNull(int channel, bool null);

    /** The host answers the plug-in's automation requests, as a host does after the call. */
    int DeliverAutomation();
    /** A host-side parameter change (automation or a control surface). */
    AAX_Result SetParameter(const std::string& id, double value);
    double ParameterValue(const std::string& id) const;

    struct Chunk
    {
        AAX_Result mResult = AAX_SUCCESS;
        std::vector<unsigned char> mRecord;  ///< the whole record, header included
    };
    Chunk GetChunk(AAX_CTypeID id);
    AAX_Result SetChunk(AAX_CTypeID id, const std::vector<unsigned char>& record);

    /** The editor: created from the GUI factory, given a container, withdrawn, destroyed. */
    AAX_CEffectGUI* OpenEditor(TestViewContainer& container);
    void CloseEditor();

    void* PrivateDataBlock(AAX_CFieldIndex field);

private:
    void BuildContext(const RecordingComponent& component);

    const RecordingEffect& mEffect;
    AAX_CRenderProc mRender = nullptr;
    TestController mController;
    TestTransport mTransport;
    TestMidiNode mMidiInput;
    TestMidiNode mMidiOutput;
    TestMidiNode mTransportNode;
    std::unique_ptr<AAX_CEffectParameters> mParameters;
    std::unique_ptr<AAX_CEffectGUI> mGui;
    std::array<void*, 16> mFields {};
    std::array<std::vector<float>, kChannels> mInputs;
    std::array<std::vector<float>, kChannels> mOutputs;
    std::array<float*, kChannels> mInputPointers {};
    std::array<float*, kChannels> mOutputPointers {};
    int32_t mBufferLength = 0;
    float mSampleRate = 48000.0f;
    std::map<AAX_CFieldIndex, int32_t> mPortStorage;
    std::map<AAX_CFieldIndex, std::vector<std::max_align_t>> mPrivateBlocks;
};

} // namespace KeystrandAaxTest
