/*
 * Presents a VST3 processor and its controller to a VST 2.4 host as one effect. Creation builds
 * the object from a factory, reads its class record and then initializes it, in that order,
 * because initialization depends on the sub-categories. Host edits, program changes and bypass
 * become queued parameter changes, and host MIDI becomes VST3 events in an input list. A process
 * call reads the host's time, binds the host's channel pointers to the VST3 buses and runs slices
 * no longer than the set block size. Data the host keeps pointers to, such as speaker
 * arrangements, lives in members.
 */
#include "wrapperlib/src/VST3/Vst2Wrapper.h"

#include "wrapperlib/src/VST3/NKSHostNotifier.h"
#include "wrapperlib/src/VST3/Vst2EditorWrapper.h"

#include "basictools/log/CLog.h"
#include "platform/vst3/HostNormalizedValue.h"

#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>

namespace Steinberg::Vst
{

namespace
{

// ---- tables ------------------------------------------------------------------------------------

struct ArrangementPair
{
    Vst2::VstInt32 vst2;
    // A whole set of speaker bits, compared for equality: an arrangement that differs by a single
    // speaker does not match.
    SpeakerArrangement vst3;
};

/** The layouts both formats know, by their VST 2.4 type. */
constexpr ArrangementPair kArrangements[] = {
    {Vst2::kSpeakerArrMono, SpeakerArr::kMono},
    {Vst2::kSpeakerArrStereo, SpeakerArr::kStereo},
    {Vst2::kSpeakerArrStereoSurround, SpeakerArr::kStereoSurround},
    {Vst2::kSpeakerArrStereoCenter, SpeakerArr::kStereoCenter},
    {Vst2::kSpeakerArrStereoSide, SpeakerArr::kStereoSide},
    {Vst2::kSpeakerArrStereoCLfe, SpeakerArr::kStereoCLfe},
    {Vst2::kSpeakerArr30Cine, SpeakerArr::k30Cine},
    {Vst2::kSpeakerArr30Music, SpeakerArr::k30Music},
    {Vst2::kSpeakerArr31Cine, SpeakerArr::k31Cine},
    {Vst2::kSpeakerArr31Music, SpeakerArr::k31Music},
    {Vst2::kSpeakerArr40Cine, SpeakerArr::k40Cine},
    {Vst2::kSpeakerArr40Music, SpeakerArr::k40Music},
    {Vst2::kSpeakerArr41Cine, SpeakerArr::k41Cine},
    {Vst2::kSpeakerArr41Music, SpeakerArr::k41Music},
    {Vst2::kSpeakerArr50, SpeakerArr::k50},
    {Vst2::kSpeakerArr51, SpeakerArr::k51},
    {Vst2::kSpeakerArr60Cine, SpeakerArr::k60Cine},
    {Vst2::kSpeakerArr60Music, SpeakerArr::k60Music},
    {Vst2::kSpeakerArr61Cine, SpeakerArr::k61Cine},
    {Vst2::kSpeakerArr61Music, SpeakerArr::k61Music},
    {Vst2::kSpeakerArr70Cine, SpeakerArr::k70Cine},
    {Vst2::kSpeakerArr70Music, SpeakerArr::k70Music},
    {Vst2::kSpeakerArr71Cine, SpeakerArr::k71Cine},
    {Vst2::kSpeakerArr71Music, SpeakerArr::k71Music},
    {Vst2::kSpeakerArr80Cine, SpeakerArr::k80Cine},
    {Vst2::kSpeakerArr80Music, SpeakerArr::k80Music},
    {Vst2::kSpeakerArr81Cine, SpeakerArr::k81Cine},
    {Vst2::kSpeakerArr81Music, SpeakerArr::k81Music},
    {Vst2::kSpeakerArr102, SpeakerArr::k102},
};

struct SpeakerPair
{
    // One speaker bit, as SpeakerArr::getSpeaker returns it, not a whole arrangement.
    Speaker vst3;
    Vst2::VstInt32 vst2;
    const char* name;
};

/** VST 2.4 speaker types and names of the VST3 speakers that have one. */
constexpr SpeakerPair kSpeakers[] = {
    {kSpeakerM, Vst2::kSpeakerM, "M"},       {kSpeakerL, Vst2::kSpeakerL, "L"},
    {kSpeakerR, Vst2::kSpeakerR, "R"},       {kSpeakerC, Vst2::kSpeakerC, "C"},
    {kSpeakerLfe, Vst2::kSpeakerLfe, "Lfe"}, {kSpeakerLs, Vst2::kSpeakerLs, "Ls"},
    {kSpeakerRs, Vst2::kSpeakerRs, "Rs"},    {kSpeakerLc, Vst2::kSpeakerLc, "Lc"},
    {kSpeakerRc, Vst2::kSpeakerRc, "Rc"},    {kSpeakerS, Vst2::kSpeakerS, "S"},
    {kSpeakerSl, Vst2::kSpeakerSl, "Sl"},    {kSpeakerSr, Vst2::kSpeakerSr, "Sr"},
    {kSpeakerTc, Vst2::kSpeakerTm, "Tm"},    {kSpeakerTfl, Vst2::kSpeakerTfl, "Tfl"},
    {kSpeakerTfc, Vst2::kSpeakerTfc, "Tfc"}, {kSpeakerTfr, Vst2::kSpeakerTfr, "Tfr"},
    {kSpeakerTrl, Vst2::kSpeakerTrl, "Trl"}, {kSpeakerTrc, Vst2::kSpeakerTrc, "Trc"},
    {kSpeakerTrr, Vst2::kSpeakerTrr, "Trr"}, {kSpeakerLfe2, Vst2::kSpeakerLfe2, "Lfe2"},
};

/** effGetPlugCategory: the first sub-category found decides. */
struct CategoryPair
{
    const char* subCategory;
    Vst2::VstPlugCategory category;
};
// The order is the priority, because getPlugCategory stops at the first name it finds in the
// sub-category text. "Fx|Reverb" therefore becomes a room effect and not a plain effect; "Fx" and
// "Instrument" stand last so that they decide only when nothing more specific is present.
constexpr CategoryPair kCategories[] = {
    {"Analyzer", Vst2::kPlugCategAnalysis},   {"Delay", Vst2::kPlugCategRoomFx},
    {"Reverb", Vst2::kPlugCategRoomFx},       {"Dynamics", Vst2::kPlugCategMastering},
    {"Mastering", Vst2::kPlugCategMastering}, {"Restoration", Vst2::kPlugCategRestoration},
    {"Generator", Vst2::kPlugCategGenerator}, {"Spatial", Vst2::kPlugCategSpacializer},
    {"Fx", Vst2::kPlugCategEffect},           {"Instrument", Vst2::kPlugCategSynth},
};

/** SMPTE frame-rate codes of the host's time information. */
struct SmptePair
{
    Vst2::VstInt32 code;
    // The nominal whole rate. The pull-down flag marks rates that run at 1000/1001 of it: 29.97
    // frames per second is 30 with kPullDownRate.
    uint32 framesPerSecond;
    uint32 flags;
};
// A host code that is not listed leaves the SMPTE fields of the process context at their defaults
// and kSmpteValid unset.
constexpr SmptePair kSmpteRates[] = {
    {Vst2::kVstSmpte24fps, 24, 0},
    {Vst2::kVstSmpte25fps, 25, 0},
    {Vst2::kVstSmpte2997fps, 30, FrameRate::kPullDownRate},
    {Vst2::kVstSmpte30fps, 30, 0},
    {Vst2::kVstSmpte2997dfps, 30, FrameRate::kPullDownRate | FrameRate::kDropRate},
    {Vst2::kVstSmpte30dfps, 30, FrameRate::kDropRate},
    {Vst2::kVstSmpte239fps, 24, FrameRate::kPullDownRate},
    {Vst2::kVstSmpte249fps, 25, FrameRate::kPullDownRate},
    {Vst2::kVstSmpte599fps, 60, FrameRate::kPullDownRate},
    {Vst2::kVstSmpte60fps, 60, 0},
};

/** Bytes of the host's buffer for effGetParamName, zero included: hosts give this one more room
    than the 8 bytes of the other parameter texts. */
constexpr size_t kParamNameCapacity = 32;

constexpr const char* kNksHostCapability = "NIMKPIVendorSpecificCallbacks";
constexpr const char* kHostApplicationName = "VST2 Wrapper";
// The program attribute whose distinct values serve as the MIDI program categories.
// getMidiProgramCategory and getMidiProgramName both read it and must number the values alike.
constexpr const char* kMusicalInstrumentAttribute = "MusicalInstrument";
// vendorSpecific accepts both request codes, which differ only in the case of the last letter.
constexpr Vst2::VstInt32 kVendorClassIdRequest1 = Vst2::FourCharCode("stCA");
constexpr Vst2::VstInt32 kVendorClassIdRequest2 = Vst2::FourCharCode("stCa");
constexpr Vst2::VstIntPtr kVendorClassIdValue = Vst2::FourCharCode("FUID");
constexpr Vst2::VstIntPtr kVendorWheelValue = Vst2::FourCharCode("Whee");

// ---- helpers -----------------------------------------------------------------------------------

/** Writes `text` into a host field of `capacity` bytes, the terminating zero included; the
    bytes after the zero stay as the host left them. */
void CopyText(char* out, const std::string& text, size_t capacity)
{
    // The capacity must be at least 1, since the subtraction is unsigned. With a capacity of 8,
    // "Frequency" is cut to "Frequen" and the zero goes to index 7.
    const size_t length = std::min(text.size(), capacity - 1);
    std::memcpy(out, text.data(), length);
    out[length] = 0;
}

std::string ToUtf8(const TChar* text)
{
    char buffer[256] = {};
    // UString wraps a writable buffer, hence the cast, though the text is only read here. 128 is
    // the length of a String128, the type that the callers pass.
    UString(const_cast<TChar*>(text), 128).toAscii(buffer, sizeof buffer);
    return buffer;
}

bool EqualsNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    // The loop ends at the first zero of either text, so they are equal only if both ended
    // together: "bypass" does not match "bypassed".
    return *a == *b;
}

Vst2::VstInt32 ParseVendorVersion(const char* text)
{
    long parts[4] = {0, 0, 0, 0};
    std::sscanf(text, "%ld.%ld.%ld.%ld", &parts[0], &parts[1], &parts[2], &parts[3]);
    const uint32 version = (static_cast<uint32>(parts[0]) << 24) + (static_cast<uint32>(parts[1]) << 16)
                           + ((static_cast<uint32>(parts[2]) & 0xFF) << 8) + (static_cast<uint32>(parts[3]) & 0xFF);
    return static_cast<Vst2::VstInt32>(version);
}

// Leaves the output unchanged and answers false for a type the table lacks, so that
// setSpeakerArrangement can refuse the layout instead of taking it for an empty one.
bool Vst2ToVst3Arrangement(Vst2::VstInt32 type, SpeakerArrangement& out)
{
    for (const auto& pair : kArrangements)
        if (pair.vst2 == type)
        {
            out = pair.vst3;
            return true;
        }
    return false;
}

Vst2::VstInt32 Vst3ToVst2Arrangement(SpeakerArrangement arrangement)
{
    for (const auto& pair : kArrangements)
        if (pair.vst3 == arrangement)
            return pair.vst2;
    // A layout without a VST 2.4 counterpart is reported as empty. MakeVst2Arrangement still fills
    // in its channel count and its speakers.
    return Vst2::kSpeakerArrEmpty;
}

/** A VST 2.4 arrangement block for a VST3 arrangement, sized for its channels. */
std::unique_ptr<char[]> MakeVst2Arrangement(SpeakerArrangement arrangement)
{
    const int32 channels = SpeakerArr::getChannelCount(arrangement);
    // The declared record already has room for 8 speakers, so only channels above that need more
    // bytes: 12 channels add 4 speaker records.
    const size_t extra = channels > 8 ? static_cast<size_t>(channels - 8) : 0;
    const size_t size = sizeof(Vst2::VstSpeakerArrangement) + extra * sizeof(Vst2::VstSpeakerProperties);
    auto block = std::make_unique<char[]>(size);
    std::memset(block.get(), 0, size);
    auto* vst2 = reinterpret_cast<Vst2::VstSpeakerArrangement*>(block.get());
    vst2->type = Vst3ToVst2Arrangement(arrangement);
    vst2->numChannels = channels;
    for (int32 i = 0; i < channels; ++i)
    {
        Vst2::VstSpeakerProperties& speaker = vst2->speakers[i];
        const Speaker bit = SpeakerArr::getSpeaker(arrangement, i);
        // A speaker missing from the table keeps the undefined type and a name numbered from 1, so
        // that index 2 becomes "Speaker 3".
        speaker.type = Vst2::kSpeakerUndefined;
        std::string name = "Speaker " + std::to_string(i + 1);
        for (const auto& pair : kSpeakers)
            if (pair.vst3 == bit)
            {
                speaker.type = pair.vst2;
                name = pair.name;
            }
        CopyText(speaker.name, name, Vst2::kVstMaxNameLen);
    }
    return block;
}

template <typename Sample>
void ClearChannels(Sample** channels, int32 count, int32 frames)
{
    // The frame count must be checked before the cast below: a negative count would turn into a
    // huge unsigned size.
    if (channels == nullptr || frames <= 0)
        return;
    // Hosts may leave single channels null. Zero bytes are 0.0 for float and double alike, so
    // memset serves both sample types.
    for (int32 c = 0; c < count; ++c)
        if (channels[c] != nullptr)
            std::memset(channels[c], 0, sizeof(Sample) * static_cast<size_t>(frames));
}

// Gives processAudio the channel list that matches its sample type, which lets one template serve
// both precisions. The two lists share storage in AudioBusBuffers, so the type used must agree
// with the sample size the processor was set up for.
template <typename Sample>
Sample**& ChannelBuffers(AudioBusBuffers& bus);
template <>
float**& ChannelBuffers<float>(AudioBusBuffers& bus) { return bus.channelBuffers32; }
template <>
double**& ChannelBuffers<double>(AudioBusBuffers& bus) { return bus.channelBuffers64; }

} // namespace

// ================================================================================================
// Creation

Vst2::AudioEffect* Vst2Wrapper::create(IPluginFactory* factory, const TUID vst3ComponentID, Vst2::VstInt32 vst2ID,
                                       Vst2::audioMasterCallback audioMaster)
{
    if (factory == nullptr)
        return nullptr;
    // Declared outside the try block so that the handlers can delete an adapter when a step after
    // its construction throws. Until then it is null, and deleting null does nothing.
    Vst2Wrapper* wrapper = nullptr;
    try
    {
        IAudioProcessor* processor = nullptr;
        if (factory->createInstance(vst3ComponentID, IAudioProcessor::iid, reinterpret_cast<void**>(&processor))
                == kResultOk
            && processor != nullptr)
        {
            // The controller is reached through the object, never assumed from its class.
            IEditController* controller = nullptr;
            if (processor->queryInterface(IEditController::iid, reinterpret_cast<void**>(&controller)) != kResultOk)
            {
                // The object has no controller interface of its own. The component then names a
                // separate controller class, and the factory makes an instance of it. If that
                // fails too, the pointer stays null, which the methods here that use the
                // controller check for.
                controller = nullptr;
                IComponent* component = nullptr;
                if (processor->queryInterface(IComponent::iid, reinterpret_cast<void**>(&component)) == kResultOk)
                {
                    TUID controllerID;
                    if (component->getControllerClassId(controllerID) == kResultOk)
                        factory->createInstance(controllerID, IEditController::iid,
                                                reinterpret_cast<void**>(&controller));
                    component->release();
                }
            }
            SVST3Config config;
            config.factory = factory;
            config.processor = processor;
            config.controller = controller;
            config.vst3ComponentID = FUID::fromTUID(vst3ComponentID);
            wrapper = new Vst2Wrapper(config, audioMaster, vst2ID);
            // Has to run before init, which looks for "Instrument" in the sub-categories read
            // here.
            wrapper->readClassInfo(factory, vst3ComponentID);
            if (!wrapper->init())
            {
                CORVELL_LOG_ERROR("internal", "[VST2 Wrapper] the VST3 object did not initialize");
                delete wrapper;
                wrapper = nullptr;
            }
        }
        else
        {
            CORVELL_LOG_ERROR("internal", "[VST2 Wrapper] the factory could not create the processor class");
        }
    }
    catch (const std::exception& failure)
    {
        CORVELL_LOG_ERROR("internal", "[VST2 Wrapper] creation failed: ", failure.what());
        delete wrapper;
        wrapper = nullptr;
    }
    catch (...)
    {
        CORVELL_LOG_ERROR("internal", "[VST2 Wrapper] creation failed");
        delete wrapper;
        wrapper = nullptr;
    }
    // Every path after the null check gets here, so the caller's reference to the factory is used
    // up whether or not an adapter was made.
    factory->release();
    return wrapper;
}

// The program and parameter counts start at 0 because they are not known before the VST3 object is
// initialized; init sets both.
Vst2Wrapper::Vst2Wrapper(SVST3Config& config, Vst2::audioMasterCallback audioMaster, Vst2::VstInt32 vst2ID)
    : BaseWrapper(config), AudioEffectX(audioMaster, 0, 0)
{
    setUniqueID(vst2ID);
    setVersion(1);
    canProcessReplacing(true);
    // Tells the host to save and restore state through getChunk and setChunk instead of parameter
    // by parameter.
    programsAreChunks(true);
}

Vst2Wrapper::~Vst2Wrapper()
{
    // The view refers to the controller: it goes before BaseWrapper releases the object.
    setEditor(nullptr);
    // A plain pointer to the editor that setEditor owned. It is cleared together with the editor
    // because vendorSpecific reads it.
    mEditor = nullptr;
    // The controller may outlive the adapter: it must not keep an effect that is gone.
    if (mNksNotifier)
        mNksNotifier->SetVst2Host(nullptr, nullptr);
    mNksNotifier = nullptr;
}

void Vst2Wrapper::readClassInfo(IPluginFactory* factory, const TUID vst3ComponentID)
{
    PFactoryInfo factoryInfo;
    // The factory's vendor is the fallback, replaced below if the class record names one of its
    // own. The length is bounded by strnlen because a fixed-size field that is completely full has
    // no terminating zero.
    if (factory->getFactoryInfo(&factoryInfo) == kResultOk)
        mVendor.assign(factoryInfo.vendor, strnlen(factoryInfo.vendor, PFactoryInfo::kNameSize));

    IPluginFactory2* factory2 = nullptr;
    // A factory without this interface supplies no class name, sub-categories or version; only the
    // vendor read above is kept.
    if (factory->queryInterface(IPluginFactory2::iid, reinterpret_cast<void**>(&factory2)) != kResultOk)
        return;
    const FUID wanted = FUID::fromTUID(vst3ComponentID);
    const int32 count = factory2->countClasses();
    for (int32 i = 0; i < count; ++i)
    {
        PClassInfo2 info;
        // Records that cannot be read and those of other classes are passed over; the loop ends at
        // the first one whose class id matches.
        if (factory2->getClassInfo2(i, &info) != kResultOk || FUID::fromTUID(info.cid) != wanted)
            continue;
        const std::string classVendor(info.vendor, strnlen(info.vendor, PClassInfo2::kVendorSize));
        if (!classVendor.empty())
            mVendor = classVendor;
        mName.assign(info.name, strnlen(info.name, PClassInfo::kNameSize));
        mSubCategories.assign(info.subCategories, strnlen(info.subCategories, PClassInfo2::kSubCategoriesSize));
        // One byte longer than the field and zeroed, so the copy ends with a zero for the parser
        // even when the field is full.
        char version[PClassInfo2::kVersionSize + 1] = {};
        std::memcpy(version, info.version, PClassInfo2::kVersionSize);
        mVendorVersion = ParseVendorVersion(version);
        break;
    }
    factory2->release();
}

bool Vst2Wrapper::init()
{
    // Sets the synth flag of the effect, which resume tests later when it decides whether to ask
    // the host for events.
    if (mSubCategories.find("Instrument") != std::string::npos)
        isSynth(true);

    if (!BaseWrapper::init())
        return false;

    // The flag only announces that doubles are possible. setProcessPrecision is what actually
    // switches the sample size, and it asks the processor again.
    if (mProcessor && mProcessor->canProcessSampleSize(kSample64) == kResultTrue)
        canDoubleReplacing(true);

    // Only the shell's own controller has a notifier; it reaches a VST2 host through this effect.
    if (auto* shellController = dynamic_cast<Corvell::INKSHostNotifierOwner*>(mController))
    {
        mNksNotifier = &shellController->GetNKSHostNotifier();
        mNksNotifier->SetVst2Host(this, audioMaster);
    }

    setNumPrograms(mNumPrograms);
    setNumParams(getNumParams());

    // -1 is a host's "no": only a positive answer counts.
    mIsNksHost = canHostDo(kNksHostCapability) > 0;
    if (mController)
    {
        // For a host without the NKS capability, having a controller is enough to announce an
        // editor; whether it can make a view is not tested here.
        bool wantEditor = true;
        if (mIsNksHost)
        {
            // NKS hosts list plug-ins by whether they have an editor: ask for a real view first.
            IPlugView* probe = mController->createView(ViewType::kEditor);
            wantEditor = probe != nullptr;
            if (probe)
                probe->release();
        }
        if (wantEditor)
        {
            auto editor = std::make_unique<Vst2EditorWrapper>(*this, mController);
            // The plain pointer has to be taken before the move, because setEditor takes over the
            // ownership.
            mEditor = editor.get();
            setEditor(std::move(editor));
        }
    }

    char product[kHostStringBufferSize];
    if (getHostProductString(product))
        mHostProductText = product;
    // Decides whether _updateDisplay sends an extra edit. The store with release pairs with the
    // load with acquire there.
    mHostRefreshesAfterEditsOnly.store(mHostProductText.find("Live") != std::string::npos, std::memory_order_release);

    // Allocated once here, so that processOutputEvents can fill the same memory block after block
    // without allocating. It returns at once when these are absent.
    if (mHasEventOutputBuses)
    {
        mOutputEventBlock = std::make_unique<OutputEvents>();
        mOutputEventSlots = std::make_unique<OutputEventSlot[]>(kMaxOutputEvents);
    }
    // Holds the SysEx bytes that the host sends ahead of a block. It keeps its address and size
    // from here on, so events can point into it.
    if (mHasEventInputBuses)
        mSysexPool = std::make_unique<int8[]>(kSysexPoolSize);
    return true;
}

// ================================================================================================
// Failures and host name

void Vst2Wrapper::_logFailure(const char* where, const char* what) noexcept
{
    // Logging can throw, for instance when memory runs out. An exception leaving this noexcept
    // function would end the host's process, so it is swallowed.
    try
    {
        CORVELL_LOG_ERROR("internal", "[VST2 Wrapper] ", where, ": ", what);
    }
    catch (...)
    {
    }
}

void Vst2Wrapper::onEntryFailure(const char* entry, const char* what) noexcept
{
    _logFailure(entry, what);
}

bool Vst2Wrapper::_getHostName(std::string& name)
{
    // Asked of the host itself: the controller asks during initialize, before init read the text.
    char product[kHostStringBufferSize];
    if (!getHostProductString(product))
        return false;
    // The VST3 object gets this fixed adapter name and not the host's own text; the query above
    // only tests whether the host names itself at all.
    name = kHostApplicationName;
    return true;
}

// ================================================================================================
// Programs

bool Vst2Wrapper::programName(int32 index, std::string& name)
{
    // On failure the name is left as it was. getProgramName relies on that: it passes an empty
    // string and ignores the result, so the host gets an empty name.
    if (mUnitInfo == nullptr || mProgramListID == kNoProgramListId || index < 0 || index >= mNumPrograms)
        return false;
    String128 text = {};
    if (mUnitInfo->getProgramName(mProgramListID, index, text) != kResultOk)
        return false;
    name = ToUtf8(text);
    return true;
}

void Vst2Wrapper::setProgram(Vst2::VstInt32 program)
{
    if (program < 0 || program >= mNumPrograms || mProgramChangeParameterID == kNoParamId || !mController)
        return;
    // Stored before the parameter is looked up, so getProgramName follows the host's choice even
    // if no change can be sent below.
    mCurProgram = program;
    ParameterInfo info{};
    // The lookup goes by the position of the parameter in the controller's list, while the change
    // below is addressed by its id.
    if (mController->getParameterInfo(mProgramChangeParameterIDX, info) != kResultOk)
        return;
    // Normalizes the program number: with a step count of 127, program 64 becomes 64/127, about
    // 0.504. The tests rule out a division by zero and values above 1.
    if (info.stepCount > 0 && program <= info.stepCount)
        addParameterChange(mProgramChangeParameterID, static_cast<ParamValue>(program) / info.stepCount, 0);
}

void Vst2Wrapper::getProgramName(char* name)
{
    std::string text;
    programName(mCurProgram, text);
    CopyText(name, text, Vst2::kVstMaxProgNameLen);
}

bool Vst2Wrapper::getProgramNameIndexed(Vst2::VstInt32, Vst2::VstInt32 index, char* text)
{
    std::string name;
    // The category argument is ignored, as there is one flat program list. An index without a name
    // gives the host an empty text and false.
    if (!programName(index, name))
    {
        *text = 0;
        return false;
    }
    CopyText(text, name, Vst2::kVstMaxProgNameLen);
    return true;
}

// ================================================================================================
// Parameters

bool Vst2Wrapper::readParameterInfo(Vst2::VstInt32 index, ParameterInfo& info)
{
    // The range test protects the unchecked access to the map below, which turns the host's
    // parameter index into the controller's own index. The two can differ, so a host index must
    // not go to the controller directly.
    if (!mController || index < 0 || index >= getNumParams())
        return false;
    return mController->getParameterInfo(mParameterMap[static_cast<size_t>(index)].vst3Index, info) == kResultOk;
}

void Vst2Wrapper::getParameterLabel(Vst2::VstInt32 index, char* label)
{
    ParameterInfo info{};
    if (!readParameterInfo(index, info))
    {
        *label = 0;
        return;
    }
    std::string units = ToUtf8(info.units);
    // "semitones" does not fit the 8-byte label and would arrive as "semiton"; NKS hosts get the
    // short form "semi" instead.
    if (mIsNksHost && units.find("semitone") != std::string::npos)
        units = "semi";
    CopyText(label, units, Vst2::kVstMaxParamStrLen);
}

void Vst2Wrapper::getParameterDisplay(Vst2::VstInt32 index, char* text)
{
    ParamID id = 0;
    *text = 0;
    if (!mController || !getParamID(index, id))
        return;
    ParamValue value = 0.0;
    // A change that the controller has not taken yet wins over the controller's value, as in
    // getParameter, so the text and the number a host shows agree.
    if (!getLastParamChange(id, value))
        value = mController->getParamNormalized(id);
    String128 display = {};
    if (mController->getParamStringByValue(id, value, display) == kResultOk)
        CopyText(text, ToUtf8(display), Vst2::kVstMaxParamStrLen);
}

void Vst2Wrapper::getParameterName(Vst2::VstInt32 index, char* text)
{
    ParameterInfo info{};
    if (!readParameterInfo(index, info))
    {
        *text = 0;
        return;
    }
    std::string name = ToUtf8(info.title);
    // A title longer than 32 bytes gives way to the short title instead of being cut off in the
    // middle.
    if (name.size() > 32)
        name = ToUtf8(info.shortTitle);
    CopyText(text, name, kParamNameCapacity);
}

void Vst2Wrapper::setParameter(Vst2::VstInt32 index, float value)
{
    ParamID id = 0;
    // VST2 values are in [0, 1]; a host's NaN means nothing and is dropped.
    if (!std::isnan(value) && getParamID(index, id))
        addParameterChange(id, ToHostNormalized(value), 0);
}

float Vst2Wrapper::getParameter(Vst2::VstInt32 index)
{
    ParamID id = 0;
    if (!mController || !getParamID(index, id))
        return 0.0f;
    ParamValue value = 0.0;
    // A value the host set and the controller has not taken yet is the current one.
    if (getLastParamChange(id, value))
        return static_cast<float>(value);
    return static_cast<float>(mController->getParamNormalized(id));
}

bool Vst2Wrapper::canParameterBeAutomated(Vst2::VstInt32 index)
{
    ParameterInfo info{};
    return readParameterInfo(index, info) && (info.flags & ParameterInfo::kCanAutomate) != 0;
}

bool Vst2Wrapper::string2parameter(Vst2::VstInt32 index, char* text)
{
    ParamID id = 0;
    if (!mController || text == nullptr || !getParamID(index, id))
        return false;
    String128 wide = {};
    UString(wide, 128).fromAscii(text);
    ParamValue value = 0.0;
    if (mController->getParamValueByString(id, wide, value) == kResultOk)
    {
        setParameter(index, static_cast<float>(value));
        setParameterAutomated(index, static_cast<float>(value));
    }
    return false;
}

bool Vst2Wrapper::getParameterProperties(Vst2::VstInt32 index, Vst2::VstParameterProperties* properties)
{
    ParameterInfo info{};
    if (!readParameterInfo(index, info))
        return false;
    // Only the fields read with the flags below: hosts hand records of several sizes, and the
    // step, display-index and category fields are read only under flags we never set.
    CopyText(properties->label, ToUtf8(info.title), Vst2::kVstMaxLabelLen);
    CopyText(properties->shortLabel, ToUtf8(info.shortTitle), Vst2::kVstMaxShortLabelLen);
    // A step count of 0 means a continuous parameter and 1 a switch. A larger count n stands for n
    // + 1 positions: 4 steps are reported as the integers 0 to 4.
    if (info.stepCount == 0)
        properties->flags = Vst2::kVstParameterCanRamp;
    else if (info.stepCount == 1)
        properties->flags = Vst2::kVstParameterIsSwitch;
    else
    {
        properties->flags = Vst2::kVstParameterUsesIntegerMinMax;
        properties->minInteger = 0;
        properties->maxInteger = info.stepCount;
    }
    return true;
}

void Vst2Wrapper::_performEdit(int32 index, ParamValue value)
{
    setParameterAutomated(index, static_cast<float>(value));
}

void Vst2Wrapper::_updateDisplay()
{
    ParamID id = 0;
    // The first parameter serves as the carrier. If there is none, or the host is not of this
    // kind, only the plain display request below is sent.
    if (mHostRefreshesAfterEditsOnly.load(std::memory_order_acquire) && mController && getParamID(0, id))
    {
        // This host refreshes its display only after it saw an edit: send one that ends where it began.
        const ParamValue value = mController->getParamNormalized(id);
        BaseWrapper::beginEdit(id);
        // With a current value of 0.25 the host sees 0.75 and then 0.25 inside one begin and end
        // pair. The order matters, since the last edit has to restore the real value.
        BaseWrapper::performEdit(id, 1.0 - value);
        BaseWrapper::performEdit(id, value);
        BaseWrapper::endEdit(id);
    }
    updateDisplay();
}

// ================================================================================================
// Set-up

void Vst2Wrapper::setSampleRate(float newSampleRate)
{
    // Compared as float, the type the host passes, so that repeating the same rate does not set up
    // the processor again. A new rate is not taken while processing runs.
    if (!mProcessing && newSampleRate > 0.0f && newSampleRate != static_cast<float>(mSampleRate))
    {
        mSampleRate = newSampleRate;
        setupProcessing();
    }
    // Copied from mSampleRate and not from the argument, so a rate that was not accepted is not
    // reported as the current one.
    sampleRate = static_cast<float>(mSampleRate);
    restartComponent(kLatencyChanged);
}

void Vst2Wrapper::setBlockSize(Vst2::VstInt32 newBlockSize)
{
    // A size that arrives during processing is not taken. processAudio goes on slicing at the old
    // size, so longer host blocks still reach the processor in pieces it was set up for.
    if (mProcessing || newBlockSize <= 0 || newBlockSize == mBlockSize)
        return;
    mBlockSize = newBlockSize;
    setupProcessing();
    blockSize = newBlockSize;
    restartComponent(kLatencyChanged);
}

void Vst2Wrapper::suspend()
{
    // VST3 requires processing to be switched off before the component is deactivated, so these
    // two calls must keep their order.
    _stopProcess();
    _setActive(false);
}

void Vst2Wrapper::resume()
{
    // Older hosts deliver MIDI only to an effect that has asked for it. Only a positive answer to
    // the question counts, since -1 means no.
    if ((cEffect.flags & Vst2::effFlagsIsSynth) != 0 || canHostDo("receiveVstMidiEvent") > 0)
        wantEvents();
    _setActive(true);
}

Vst2::VstInt32 Vst2Wrapper::startProcess()
{
    _startProcess();
    return 0;
}

Vst2::VstInt32 Vst2Wrapper::stopProcess()
{
    _stopProcess();
    return 0;
}

bool Vst2Wrapper::setProcessPrecision(Vst2::VstInt32 precision)
{
    // Precision 1 selects doubles; every other value selects floats.
    const int32 size = precision == 1 ? kSample64 : kSample32;
    if (size == mSymbolicSampleSize)
        return true;
    // The processor is asked before anything changes, so a refusal leaves the current sample size
    // in force.
    if (!mProcessor || mProcessor->canProcessSampleSize(size) != kResultTrue)
        return false;
    mSymbolicSampleSize = size;
    setupProcessing();
    return true;
}

Vst2::VstInt32 Vst2Wrapper::getTailSize()
{
    return mProcessor ? static_cast<Vst2::VstInt32>(mProcessor->getTailSamples()) : 0;
}

bool Vst2Wrapper::setBypass(bool onOff)
{
    if (mBypassParameterID == kNoParamId)
        return false;
    // Bypass is an ordinary parameter of the VST3 object, so it takes the same path as a host
    // edit, at sample offset 0. An object without such a parameter makes the call answer false.
    addParameterChange(mBypassParameterID, onOff ? 1.0 : 0.0, 0);
    return true;
}

bool Vst2Wrapper::setEditKnobMode(Vst2::VstInt32 mode)
{
    IEditController2* controller2 = nullptr;
    if (!mController
        || mController->queryInterface(IEditController2::iid, reinterpret_cast<void**>(&controller2)) != kResultOk)
        return false;
    const bool done = controller2->setKnobMode(static_cast<KnobMode>(mode)) == kResultOk;
    // queryInterface handed out a reference of its own, which has to be given back whether or not
    // the mode was accepted.
    controller2->release();
    return done;
}

// ================================================================================================
// Chunks

Vst2::VstInt32 Vst2Wrapper::getChunk(void** data, bool isPreset)
{
    return _getChunk(data, isPreset);
}

Vst2::VstInt32 Vst2Wrapper::setChunk(void* data, Vst2::VstInt32 byteSize, bool isPreset)
{
    const Vst2::VstInt32 result = _setChunk(data, byteSize, isPreset);
    // A result of 0 stands for a refused chunk; any other result goes to the host without a log
    // entry.
    if (result == 0)
        CORVELL_LOG_ERROR("state", "[VST2 Wrapper] refused a chunk of ", byteSize, " bytes");
    return result;
}

// ================================================================================================
// Names, categories, capabilities

bool Vst2Wrapper::getEffectName(char* text)
{
    if (mName.empty())
        return false;
    CopyText(text, mName, Vst2::kVstMaxEffectNameLen);
    return true;
}

bool Vst2Wrapper::getVendorString(char* text)
{
    if (mVendor.empty())
        return false;
    CopyText(text, mVendor, Vst2::kVstMaxVendorStrLen);
    return true;
}

Vst2::VstPlugCategory Vst2Wrapper::getPlugCategory()
{
    for (const auto& pair : kCategories)
        if (mSubCategories.find(pair.subCategory) != std::string::npos)
            return pair.category;
    return Vst2::kPlugCategUnknown;
}

Vst2::VstInt32 Vst2Wrapper::canDo(char* text)
{
    // Answers are 1 for yes, -1 for no and 0 for not known. This name is compared exactly, the
    // ones below without regard to case.
    if (std::strcmp(text, "NKSCallbacks") == 0)
        return mNksNotifier != nullptr ? 1 : 0;
    // The general event questions are denied. Only the MIDI forms below can get a yes, depending
    // on the event buses the object has.
    if (EqualsNoCase(text, "sendVstEvents") || EqualsNoCase(text, "receiveVstEvents"))
        return -1;
    if (EqualsNoCase(text, "sendVstMidiEvent"))
        return mHasEventOutputBuses ? 1 : -1;
    if (EqualsNoCase(text, "receiveVstMidiEvent"))
        return mHasEventInputBuses ? 1 : -1;
    if (EqualsNoCase(text, "receiveVstTimeInfo"))
        return 1;
    if (EqualsNoCase(text, "offline"))
    {
        // Finding out requires a trial set-up, which must not happen while processing runs, so the
        // answer stays open until then.
        if (mProcessing)
            return 0;
        if (mProcessMode == kOffline)
            return 1;
        // Tries the offline mode on the processor; the second call then puts the current set-up
        // back, whatever the outcome was.
        const bool accepted = setupProcessing(kOffline);
        setupProcessing();
        return accepted ? 1 : -1;
    }
    if (EqualsNoCase(text, "midiProgramNames"))
    {
        UnitID unit = kRootUnitId;
        ProgramListInfo list{};
        // Channel 0 stands in for all channels: if it leads to a program list, the host is told
        // that names are available.
        return findMidiProgramList(0, list, unit) ? 1 : -1;
    }
    if (EqualsNoCase(text, "bypass"))
        return mBypassParameterID != kNoParamId ? 1 : -1;
    return 0;
}

Vst2::VstIntPtr Vst2Wrapper::vendorSpecific(Vst2::VstInt32 index, Vst2::VstIntPtr value, void* ptr, float opt)
{
    if (index == kVendorClassIdRequest1 || index == kVendorClassIdRequest2)
    {
        if (value == kVendorClassIdValue && ptr != nullptr)
        {
            // The host's buffer must have room for the 16 bytes of a class id.
            TUID id;
            mVst3EffectClassID.toTUID(id);
            std::memcpy(ptr, id, sizeof(TUID));
            return 1;
        }
        // The wheel request is answered with 1 even when no view is open; the movement is then
        // simply dropped.
        if (value == kVendorWheelValue)
        {
            if (mEditor && mEditor->getView())
                mEditor->getView()->onWheel(opt);
            return 1;
        }
    }
    // Gets everything not answered above, including a class id request with a null pointer or an
    // unknown value.
    if (mNksNotifier != nullptr)
        return mNksNotifier->HandleNKSRequest(index, static_cast<int64>(value), ptr);
    return 0;
}

// ================================================================================================
// Pins and speakers

bool Vst2Wrapper::getPinProperties(BusDirection direction, Vst2::VstInt32 index, Vst2::VstPinProperties* properties)
{
    int32 bus = 0;
    int32 channel = 0;
    // VST 2.4 numbers pins straight through, while VST3 groups them in buses. The channel found is
    // not used further, so all pins of one bus get the same label and layout.
    if (!findBusOfChannel(direction, index, bus, channel))
        return false;
    BusInfo info{};
    if (mComponent->getBusInfo(kAudio, direction, bus, info) != kResultOk)
        return false;
    // Linux hosts' headers end this record after the short label, without the reserved bytes:
    // write the declared fields, never the whole record.
    CopyText(properties->label, ToUtf8(info.name), Vst2::kVstMaxLabelLen);
    properties->shortLabel[0] = 0;
    properties->flags = Vst2::kVstPinIsActive | Vst2::kVstPinUseSpeaker;
    // One and two channels settle the layout by themselves. For any other count the processor is
    // asked, and a layout without a VST 2.4 type is reported as empty.
    if (info.channelCount == 1)
        properties->arrangementType = Vst2::kSpeakerArrMono;
    else if (info.channelCount == 2)
    {
        properties->flags |= Vst2::kVstPinIsStereo;
        properties->arrangementType = Vst2::kSpeakerArrStereo;
    }
    else
    {
        SpeakerArrangement arrangement = SpeakerArr::kEmpty;
        mProcessor->getBusArrangement(direction, bus, arrangement);
        properties->arrangementType = Vst3ToVst2Arrangement(arrangement);
    }
    return true;
}

bool Vst2Wrapper::getInputProperties(Vst2::VstInt32 index, Vst2::VstPinProperties* properties)
{
    return getPinProperties(kInput, index, properties);
}

bool Vst2Wrapper::getOutputProperties(Vst2::VstInt32 index, Vst2::VstPinProperties* properties)
{
    return getPinProperties(kOutput, index, properties);
}

bool Vst2Wrapper::setSpeakerArrangement(Vst2::VstSpeakerArrangement* input, Vst2::VstSpeakerArrangement* output)
{
    if (!mProcessor || !mComponent)
        return false;
    const int32 inputBuses = mComponent->getBusCount(kAudio, kInput);
    const int32 outputBuses = mComponent->getBusCount(kAudio, kOutput);
    SpeakerArrangement newInput = SpeakerArr::kEmpty;
    SpeakerArrangement newOutput = SpeakerArr::kEmpty;
    // A direction without buses is not checked, so the host may pass null for it. Its new and
    // current layouts both stay empty and compare equal below.
    if ((inputBuses > 0 && (input == nullptr || !Vst2ToVst3Arrangement(input->type, newInput)))
        || (outputBuses > 0 && (output == nullptr || !Vst2ToVst3Arrangement(output->type, newOutput))))
        return false;

    SpeakerArrangement currentInput = SpeakerArr::kEmpty;
    SpeakerArrangement currentOutput = SpeakerArr::kEmpty;
    if (inputBuses > 0)
        mProcessor->getBusArrangement(kInput, 0, currentInput);
    if (outputBuses > 0)
        mProcessor->getBusArrangement(kOutput, 0, currentOutput);
    // Accepts an unchanged layout without touching the processor, which also avoids the restart at
    // the end.
    if (newInput == currentInput && newOutput == currentOutput)
        return true;

    // Only the main buses change; the others keep what they have.
    std::vector<SpeakerArrangement> inputs(static_cast<size_t>(inputBuses));
    std::vector<SpeakerArrangement> outputs(static_cast<size_t>(outputBuses));
    for (int32 i = 0; i < inputBuses; ++i)
        mProcessor->getBusArrangement(kInput, i, inputs[static_cast<size_t>(i)]);
    for (int32 i = 0; i < outputBuses; ++i)
        mProcessor->getBusArrangement(kOutput, i, outputs[static_cast<size_t>(i)]);
    // Index 0 is the main bus. Without buses the list is empty, so the element must not be
    // written.
    if (inputBuses > 0)
        inputs[0] = newInput;
    if (outputBuses > 0)
        outputs[0] = newOutput;
    // Only kResultTrue counts as accepted. After any other answer the host is told no and no
    // restart is made.
    if (mProcessor->setBusArrangements(inputs.data(), inputBuses, outputs.data(), outputBuses) != kResultTrue)
        return false;
    restartComponent(kIoChanged);
    return true;
}

bool Vst2Wrapper::getSpeakerArrangement(Vst2::VstSpeakerArrangement** input, Vst2::VstSpeakerArrangement** output)
{
    if (!mProcessor || !mComponent)
        return false;
    SpeakerArrangement inputArrangement = SpeakerArr::kEmpty;
    SpeakerArrangement outputArrangement = SpeakerArr::kEmpty;
    if (mComponent->getBusCount(kAudio, kInput) > 0)
        mProcessor->getBusArrangement(kInput, 0, inputArrangement);
    if (mComponent->getBusCount(kAudio, kOutput) > 0)
        mProcessor->getBusArrangement(kOutput, 0, outputArrangement);
    // The members own the two blocks, so the pointers handed to the host stay valid until the next
    // call replaces them or the adapter goes away.
    mInputArrangement = MakeVst2Arrangement(inputArrangement);
    mOutputArrangement = MakeVst2Arrangement(outputArrangement);
    *input = reinterpret_cast<Vst2::VstSpeakerArrangement*>(mInputArrangement.get());
    *output = reinterpret_cast<Vst2::VstSpeakerArrangement*>(mOutputArrangement.get());
    return true;
}

Vst2::VstInt32 Vst2Wrapper::getNumMidiInputChannels()
{
    BusInfo info{};
    // Only the first event bus counts. A missing bus or one whose record cannot be read is
    // reported as 0 channels.
    if (!mComponent || mComponent->getBusCount(kEvent, kInput) <= 0
        || mComponent->getBusInfo(kEvent, kInput, 0, info) != kResultOk)
        return 0;
    return info.channelCount;
}

Vst2::VstInt32 Vst2Wrapper::getNumMidiOutputChannels()
{
    BusInfo info{};
    if (!mComponent || mComponent->getBusCount(kEvent, kOutput) <= 0
        || mComponent->getBusInfo(kEvent, kOutput, 0, info) != kResultOk)
        return 0;
    return info.channelCount;
}

// ================================================================================================
// MIDI program names

bool Vst2Wrapper::findMidiProgramList(Vst2::VstInt32 channel, ProgramListInfo& list, UnitID& unit)
{
    // The search goes from the MIDI channel to the unit that plays it, from the unit to its
    // program list id, and from the id to the list record. When it fails, the output arguments may
    // already hold partial results, so callers must not use them after false.
    if (mUnitInfo == nullptr || channel < 0 || channel > 15)
        return false;
    if (mUnitInfo->getUnitByBus(kEvent, kInput, 0, channel, unit) != kResultOk)
        return false;
    ProgramListID listID = kNoProgramListId;
    const int32 units = mUnitInfo->getUnitCount();
    for (int32 i = 0; i < units; ++i)
    {
        UnitInfo info{};
        if (mUnitInfo->getUnitInfo(i, info) == kResultOk && info.id == unit)
            listID = info.programListId;
    }
    // The unit exists but has no programs of its own, or its record was not found.
    if (listID == kNoProgramListId)
        return false;
    const int32 lists = mUnitInfo->getProgramListCount();
    // Each try overwrites the caller's record, so on success it holds the matching list, and after
    // a failed search the last one read.
    for (int32 i = 0; i < lists; ++i)
        if (mUnitInfo->getProgramListInfo(i, list) == kResultOk && list.id == listID)
            return true;
    return false;
}

Vst2::VstInt32 Vst2Wrapper::getMidiProgramCategory(Vst2::VstInt32 channel, Vst2::MidiProgramCategory* category)
{
    ProgramListInfo list{};
    UnitID unit = kRootUnitId;
    if (!findMidiProgramList(channel, list, unit))
        return 0;
    // VST3 has no category list to ask for, so it is collected from the programs: each new,
    // non-empty attribute value gets the next number. Programs tagged Piano, Bass, Piano give
    // Piano 0 and Bass 1, and the result is 2.
    std::vector<std::string> categories;
    for (int32 i = 0; i < list.programCount; ++i)
    {
        String128 text = {};
        if (mUnitInfo->getProgramInfo(list.id, i, kMusicalInstrumentAttribute, text) == kResultOk)
        {
            const std::string name = ToUtf8(text);
            if (!name.empty() && std::find(categories.begin(), categories.end(), name) == categories.end())
                categories.push_back(name);
        }
    }
    const int32 index = category->thisCategoryIndex;
    // An index out of range leaves the record alone but still returns the count, which lets a host
    // ask for the number of categories first. A parent of -1 marks a category at the top level.
    if (index >= 0 && index < static_cast<int32>(categories.size()))
    {
        CopyText(category->name, categories[static_cast<size_t>(index)], Vst2::kVstMaxNameLen);
        category->parentCategoryIndex = -1;
        category->flags = 0;
    }
    return static_cast<Vst2::VstInt32>(categories.size());
}

Vst2::VstInt32 Vst2Wrapper::getMidiProgramName(Vst2::VstInt32 channel, Vst2::MidiProgramName* name)
{
    ProgramListInfo list{};
    UnitID unit = kRootUnitId;
    if (!findMidiProgramList(channel, list, unit))
        return 0;
    const int32 index = name->thisProgramIndex;
    // As with the categories, an index out of range only yields the count; the record is not
    // filled in.
    if (index < 0 || index >= list.programCount)
        return list.programCount;
    String128 text = {};
    mUnitInfo->getProgramName(list.id, index, text);
    CopyText(name->name, ToUtf8(text), Vst2::kVstMaxNameLen);
    // Only the low seven bits fit a MIDI program number: index 130 gives 2.
    name->midiProgram = static_cast<char>(index & 0x7F);
    name->midiBankMsb = -1;
    name->midiBankLsb = -1;
    name->reserved = 0;
    name->flags = 0;
    // Stays -1 when the program has no attribute or an empty one, because the search below skips
    // empty values and then finds no match.
    name->parentCategoryIndex = -1;

    String128 instrument = {};
    if (mUnitInfo->getProgramInfo(list.id, index, kMusicalInstrumentAttribute, instrument) == kResultOk)
    {
        // Categories are numbered in the order of their first program.
        const std::string wanted = ToUtf8(instrument);
        std::vector<std::string> seen;
        // Repeats the numbering of getMidiProgramCategory, but only up to the program itself,
        // where its value must turn up at the latest. With Piano, Bass, Piano, index 1 finds Bass
        // after one earlier category and gets 1, while index 2 already stops at the first program
        // and gets 0.
        for (int32 i = 0; i <= index; ++i)
        {
            String128 other = {};
            if (mUnitInfo->getProgramInfo(list.id, i, kMusicalInstrumentAttribute, other) != kResultOk)
                continue;
            const std::string category = ToUtf8(other);
            if (category.empty() || std::find(seen.begin(), seen.end(), category) != seen.end())
                continue;
            if (category == wanted)
            {
                name->parentCategoryIndex = static_cast<Vst2::VstInt32>(seen.size());
                break;
            }
            seen.push_back(category);
        }
    }
    return list.programCount;
}

Vst2::VstInt32 Vst2Wrapper::getCurrentMidiProgram(Vst2::VstInt32 channel, Vst2::MidiProgramName* name)
{
    ProgramListInfo list{};
    UnitID unit = kRootUnitId;
    if (!mController || !findMidiProgramList(channel, list, unit))
        return -1;
    const int32 count = mController->getParameterCount();
    for (int32 i = 0; i < count; ++i)
    {
        ParameterInfo info{};
        // Looks for the program-change parameter of the unit behind this channel, not the one
        // setProgram uses, so that channels with units of their own can report different programs.
        if (mController->getParameterInfo(i, info) != kResultOk || (info.flags & ParameterInfo::kIsProgramChange) == 0
            || info.unitId != unit)
            continue;
        const ParamValue value = mController->getParamNormalized(info.id);
        // The reverse of the normalization in setProgram: with a step count of 127, the value
        // 64/127 gives 64. Rounding is needed because the product may fall just below the whole
        // number.
        const int32 program = static_cast<int32>(std::lround(value * std::max<int32>(info.stepCount, 0)));
        // getMidiProgramName takes this field as its input, so it has to be set before the call.
        name->thisProgramIndex = program;
        getMidiProgramName(channel, name);
        return program;
    }
    return -1;
}

bool Vst2Wrapper::getMidiKeyName(Vst2::VstInt32 channel, Vst2::MidiKeyName* keyName)
{
    ProgramListInfo list{};
    UnitID unit = kRootUnitId;
    if (!findMidiProgramList(channel, list, unit))
        return false;
    String128 text = {};
    // The program index and the key number are inputs that the host has written into the record;
    // only the name is filled in.
    if (mUnitInfo->getProgramPitchName(list.id, keyName->thisProgramIndex, static_cast<int16>(keyName->thisKeyNumber),
                                       text)
        != kResultOk)
        return false;
    CopyText(keyName->keyName, ToUtf8(text), Vst2::kVstMaxNameLen);
    return true;
}

// ================================================================================================
// Events

Vst2::VstInt32 Vst2Wrapper::processEvents(Vst2::VstEvents* events)
{
    // Called ahead of the audio call: the events are only collected in the input list here, and
    // processAudio runs them with the block.
    if (!mHasEventInputBuses || !mInputEvents || events == nullptr || events->numEvents <= 0)
        return 0;
    for (Vst2::VstInt32 i = 0; i < events->numEvents; ++i)
    {
        const Vst2::VstEvent* event = events->events[i];
        if (event == nullptr)
            continue;
        if (event->type == Vst2::kVstMidiType)
        {
            const auto* midi = reinterpret_cast<const Vst2::VstMidiEvent*>(event);
            Event converted{};
            // MIDI data is stored as plain char, which can be signed. Read as unsigned, status
            // bytes from 0x80 upward keep their value.
            const auto* bytes = reinterpret_cast<const unsigned char*>(midi->midiData);
            // The release velocity is scaled from 0..127 to 0..1, so 64 becomes about 0.504.
            // Nothing is added to the list when the conversion answers false.
            if (convertMidiMessage(bytes, midi->deltaFrames, (midi->flags & Vst2::kVstMidiEventIsRealtime) != 0,
                                   midi->noteLength, static_cast<unsigned char>(midi->noteOffVelocity) / 127.0f,
                                   static_cast<float>(midi->detune), converted))
                mInputEvents->addEvent(converted);
        }
        else if (event->type == Vst2::kVstSysExType)
        {
            // The host lends the bytes for this call only: keep a copy until the block ran.
            const auto* sysex = reinterpret_cast<const Vst2::VstMidiSysexEvent*>(event);
            // Comparing with the space left avoids a sum that could overflow, and keeps
            // mSysexPoolUsed from ever exceeding the pool. A message that does not fit is dropped
            // whole; a smaller one after it may still be taken.
            if (sysex->dumpBytes <= 0 || sysex->sysexDump == nullptr || !mSysexPool
                || static_cast<size_t>(sysex->dumpBytes) > kSysexPoolSize - mSysexPoolUsed)
                continue;
            // Messages are laid one behind the other. The pool does not move, so the pointers in
            // events added earlier stay valid.
            int8* copy = mSysexPool.get() + mSysexPoolUsed;
            std::memcpy(copy, sysex->sysexDump, static_cast<size_t>(sysex->dumpBytes));
            mSysexPoolUsed += static_cast<size_t>(sysex->dumpBytes);
            Event converted{};
            converted.busIndex = 0;
            // The sample offset is counted from the start of the host's block, as the host gave
            // it.
            converted.sampleOffset = sysex->deltaFrames;
            converted.type = Event::kDataEvent;
            converted.data.type = DataEvent::kMidiSysEx;
            converted.data.size = static_cast<uint32>(sysex->dumpBytes);
            converted.data.bytes = reinterpret_cast<const uint8*>(copy);
            mInputEvents->addEvent(converted);
        }
    }
    return 1;
}

void Vst2Wrapper::processOutputEvents()
{
    if (!mOutputEvents || !mOutputEventBlock || !mOutputEventSlots)
        return;
    const int32 count = mOutputEvents->getEventCount();
    int32 sent = 0;
    // The source index and the number sent run apart: an event that cannot be read or has no VST
    // 2.4 form does not advance the second, so its slot is used again and the block has no gaps.
    // Events beyond the limit are not sent.
    for (int32 i = 0; i < count && sent < kMaxOutputEvents; ++i)
    {
        Event event{};
        if (mOutputEvents->getEvent(i, event) != kResultOk)
            continue;
        OutputEventSlot& slot = mOutputEventSlots[static_cast<size_t>(sent)];
        // The slots are reused from block to block and hold either a MIDI or a SysEx record.
        // Clearing them keeps old data out of the fields not set below.
        std::memset(&slot, 0, sizeof slot);
        if (event.type == Event::kNoteOnEvent || event.type == Event::kNoteOffEvent)
        {
            Vst2::VstMidiEvent& midi = slot.midi;
            midi.type = Vst2::kVstMidiType;
            midi.byteSize = sizeof(Vst2::VstMidiEvent);
            midi.deltaFrames = event.sampleOffset;
            midi.flags = (event.flags & Event::kIsLive) != 0 ? Vst2::kVstMidiEventIsRealtime : 0;
            if (event.type == Event::kNoteOnEvent)
            {
                // Scales 0..1 to 0..127 and rounds to nearest: 0.8 gives 101.6 and becomes 102,
                // while 1.0 stays at 127. The offset just under one half keeps the top value from
                // reaching 128, which the mask would turn into 0.
                const auto velocity = static_cast<char>(
                    static_cast<int32>(event.noteOn.velocity * 127.0f + 0.4999999f) & 0x7F);
                const auto channel = static_cast<unsigned char>(event.noteOn.channel & 0x0F);
                // In MIDI a note-on with velocity 0 means note-off, so it is sent as one. On
                // channel 2, velocity 100 gives status 0x92 and velocity 0 gives 0x82.
                midi.midiData[0] = static_cast<char>((velocity == 0 ? 0x80 : 0x90) | channel);
                midi.midiData[1] = static_cast<char>(event.noteOn.pitch & 0x7F);
                midi.midiData[2] = velocity;
                midi.noteLength = event.noteOn.length;
                midi.detune = static_cast<char>(event.noteOn.tuning);
            }
            else
            {
                const auto velocity = static_cast<char>(
                    static_cast<int32>(event.noteOff.velocity * 127.0f + 0.4999999f) & 0x7F);
                midi.midiData[0] = static_cast<char>(0x80 | (event.noteOff.channel & 0x0F));
                midi.midiData[1] = static_cast<char>(event.noteOff.pitch & 0x7F);
                midi.midiData[2] = velocity;
                // The release velocity goes both into the third MIDI byte and into this separate
                // field, the one that processEvents reads on the way in.
                midi.noteOffVelocity = velocity;
                midi.detune = static_cast<char>(event.noteOff.tuning);
            }
        }
        else if (event.type == Event::kDataEvent && event.data.type == DataEvent::kMidiSysEx)
        {
            Vst2::VstMidiSysexEvent& sysex = slot.sysex;
            sysex.type = Vst2::kVstSysExType;
            sysex.byteSize = sizeof(Vst2::VstMidiSysexEvent);
            sysex.deltaFrames = event.sampleOffset;
            sysex.flags = (event.flags & Event::kIsLive) != 0 ? Vst2::kVstMidiEventIsRealtime : 0;
            sysex.dumpBytes = static_cast<Vst2::VstInt32>(event.data.size);
            // The bytes are not copied: the host gets a pointer to the event's own data, which
            // must stay alive until the events have been sent. The casts only satisfy the older
            // record, which has no const.
            sysex.sysexDump = reinterpret_cast<char*>(const_cast<uint8*>(event.data.bytes));
        }
        else
        {
            continue;
        }
        mOutputEventBlock->events[static_cast<size_t>(sent)] = reinterpret_cast<Vst2::VstEvent*>(&slot);
        ++sent;
    }
    if (sent == 0)
        return;
    mOutputEventBlock->numEvents = sent;
    sendVstEventsToHost(reinterpret_cast<Vst2::VstEvents*>(mOutputEventBlock.get()));
}

// ================================================================================================
// Processing

void Vst2Wrapper::updateProcessLevel()
{
    const Vst2::VstInt32 level = getCurrentProcessLevel();
    // Runs at the start of each audio call, so an unchanged level has to return quickly.
    if (level == mProcessLevel)
        return;
    mProcessLevel = level;
    // Only the offline level selects offline mode; every other level counts as real time. A move
    // between two of those others therefore stops at the next test without a new set-up.
    const int32 mode = level == Vst2::kVstProcessLevelOffline ? kOffline : kRealtime;
    if (mode == mProcessMode)
        return;
    mProcessMode = mode;
    setupProcessing();
}

void Vst2Wrapper::readTimeInfo()
{
    ProcessContext& context = mProcessContext;
    // Built anew for each call, so no flag or position from an earlier block survives. The
    // defaults of 120 beats per minute and 4/4 are marked valid, which gives the processor a
    // usable tempo even when the host has no time information.
    context = ProcessContext{};
    context.sampleRate = mSampleRate;
    context.tempo = 120.0;
    context.timeSigNumerator = 4;
    context.timeSigDenominator = 4;
    context.state = ProcessContext::kTempoValid | ProcessContext::kTimeSigValid;

    const Vst2::VstInt32 all = Vst2::kVstNanosValid | Vst2::kVstPpqPosValid | Vst2::kVstTempoValid
                               | Vst2::kVstBarsValid | Vst2::kVstCyclePosValid | Vst2::kVstTimeSigValid
                               | Vst2::kVstSmpteValid | Vst2::kVstClockValid;
    // Asks for everything, but the host may supply only part of it. Its flags tell which fields
    // may be read below.
    const Vst2::VstTimeInfo* info = getTimeInfo(all);
    if (info == nullptr)
        return;

    const Vst2::VstInt32 flags = info->flags;
    if (info->sampleRate > 0.0)
        context.sampleRate = info->sampleRate;
    // The sample position and the transport states have no validity flag of their own and are
    // taken whenever the host answers.
    context.projectTimeSamples = static_cast<TSamples>(info->samplePos);
    if ((flags & Vst2::kVstTransportPlaying) != 0)
        context.state |= ProcessContext::kPlaying;
    if ((flags & Vst2::kVstTransportCycleActive) != 0)
        context.state |= ProcessContext::kCycleActive;
    if ((flags & Vst2::kVstTransportRecording) != 0)
        context.state |= ProcessContext::kRecording;
    if ((flags & Vst2::kVstNanosValid) != 0)
    {
        context.systemTime = static_cast<int64>(info->nanoSeconds);
        context.state |= ProcessContext::kSystemTimeValid;
    }
    if ((flags & Vst2::kVstPpqPosValid) != 0)
    {
        context.projectTimeMusic = info->ppqPos;
        context.state |= ProcessContext::kProjectTimeMusicValid;
    }
    // A tempo of zero or less is ignored. The valid flag is already set, so the default of 120
    // must then stay in place; the time signature below is treated the same way.
    if ((flags & Vst2::kVstTempoValid) != 0 && info->tempo > 0.0)
        context.tempo = info->tempo;
    if ((flags & Vst2::kVstBarsValid) != 0)
    {
        context.barPositionMusic = info->barStartPos;
        context.state |= ProcessContext::kBarPositionValid;
    }
    if ((flags & Vst2::kVstCyclePosValid) != 0)
    {
        context.cycleStartMusic = info->cycleStartPos;
        context.cycleEndMusic = info->cycleEndPos;
        context.state |= ProcessContext::kCycleValid;
    }
    if ((flags & Vst2::kVstTimeSigValid) != 0 && info->timeSigNumerator > 0 && info->timeSigDenominator > 0)
    {
        context.timeSigNumerator = info->timeSigNumerator;
        context.timeSigDenominator = info->timeSigDenominator;
    }
    if ((flags & Vst2::kVstSmpteValid) != 0)
    {
        for (const auto& rate : kSmpteRates)
            if (rate.code == info->smpteFrameRate)
            {
                context.frameRate.framesPerSecond = rate.framesPerSecond;
                context.frameRate.flags = rate.flags;
                // Both formats count this offset in subframes of 1/80 frame, so it is passed on
                // unscaled.
                context.smpteOffsetSubframes = info->smpteOffset;
                context.state |= ProcessContext::kSmpteValid;
            }
    }
    if ((flags & Vst2::kVstClockValid) != 0)
    {
        context.samplesToNextClock = info->samplesToNextClock;
        context.state |= ProcessContext::kClockValid;
    }
}

template <typename Sample>
Sample* Vst2Wrapper::scratchChannel(bool input) noexcept
{
    // Inputs and outputs need separate scratch memory: an unused input must read as silence, while
    // an unused output may be filled with anything the processor writes. The choice has to be made
    // at compile time because the pointer types of the branches differ.
    if constexpr (std::is_same_v<Sample, float>)
        return input ? mSilence32.data() : mDiscard32.data();
    else
        return input ? mSilence64.data() : mDiscard64.data();
}

template <typename Sample>
void Vst2Wrapper::processAudio(Sample** inputs, Sample** outputs, int32 sampleFrames)
{
    // Has to come first, since a change to or from offline mode sets up the processor again before
    // any data is bound.
    updateProcessLevel();
    const bool wantDouble = std::is_same_v<Sample, double>;
    // The sample type of the call must match the size the processor was set up for, because the
    // bus buffers can hold only one kind of pointer. In that and the other cases listed here, the
    // host gets silence instead of whatever its output buffers held.
    if (sampleFrames <= 0 || wantDouble != (mSymbolicSampleSize == kSample64) || !mActive || !mProcessor)
    {
        ClearChannels(outputs, cEffect.numOutputs, sampleFrames);
        return;
    }

    readTimeInfo();
    int32 done = 0;
    // With a block size of 512, a host block of 1000 frames runs as 512 and then 488. The lower
    // limit of 1 keeps the loop moving forward if the block size is not positive.
    const int32 slice = std::max<int32>(mBlockSize, 1);
    while (done < sampleFrames)
    {
        const int32 frames = std::min(slice, sampleFrames - done);
        // Bind the host's channels to the active buses, in order; inactive buses get scratch.
        int32 hostChannel = 0;
        for (int32 b = 0; b < mProcessData.numInputs; ++b)
        {
            AudioBusBuffers& bus = mProcessData.inputs[b];
            Sample** channels = ChannelBuffers<Sample>(bus);
            const bool active = b < static_cast<int32>(mInputBusActive.size()) && mInputBusActive[static_cast<size_t>(b)];
            // The field has one bit per channel; with all bits set, the processor can tell that an
            // inactive bus carries nothing.
            bus.silenceFlags = active ? 0 : ~uint64(0);
            for (int32 c = 0; c < bus.numChannels && channels; ++c)
            {
                // The host's channel number advances only on active buses, so its channels fill
                // those in order without gaps. The pointer moves on by the frames already done,
                // while scratch memory starts afresh for every slice and needs to hold just one.
                if (active && inputs && hostChannel < cEffect.numInputs)
                    channels[c] = inputs[hostChannel++] + done;
                else
                    channels[c] = scratchChannel<Sample>(true);
            }
        }
        // Outputs are numbered from 0 again, independently of the inputs.
        hostChannel = 0;
        for (int32 b = 0; b < mProcessData.numOutputs; ++b)
        {
            AudioBusBuffers& bus = mProcessData.outputs[b];
            Sample** channels = ChannelBuffers<Sample>(bus);
            const bool active = b < static_cast<int32>(mOutputBusActive.size()) && mOutputBusActive[static_cast<size_t>(b)];
            // Cleared before every slice, so that a flag the processor set for the previous slice
            // does not carry over to this one.
            bus.silenceFlags = 0;
            for (int32 c = 0; c < bus.numChannels && channels; ++c)
            {
                if (active && outputs && hostChannel < cEffect.numOutputs)
                    channels[c] = outputs[hostChannel++] + done;
                else
                    channels[c] = scratchChannel<Sample>(false);
            }
        }
        processBlock(frames);
        // The block has run and its events no longer need their SysEx bytes, so the pool is filled
        // from the start again. Resetting it any earlier would let new messages overwrite data
        // still in use.
        mSysexPoolUsed = 0;
        // The host's time is read once per call, so the sample position has to be moved on here
        // for the next slice.
        mProcessContext.projectTimeSamples += frames;
        done += frames;
    }
}

void Vst2Wrapper::processReplacing(float** inputs, float** outputs, Vst2::VstInt32 sampleFrames)
{
    processAudio(inputs, outputs, sampleFrames);
}

void Vst2Wrapper::processDoubleReplacing(double** inputs, double** outputs, Vst2::VstInt32 sampleFrames)
{
    processAudio(inputs, outputs, sampleFrames);
}

// ================================================================================================
// Editor

bool Vst2Wrapper::_sizeWindow(int32 width, int32 height)
{
    return sizeWindow(width, height);
}

} // namespace Steinberg::Vst
