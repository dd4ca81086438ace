/*
 * Connects an AAX plug-in to a VST3 module through the module's C entry points and its COM-style
 * interfaces. The constructor loads, enters and picks a class; Init then builds the loader that
 * owns the running instance, and without it nearly every request does nothing or returns a
 * default. Audio, transport and MIDI flow through Process into the loader, while values meant for
 * the edit controller wait in a queue that TimerWakeup drains. Editor, state and parameter
 * requests go to the edit controller. Quit ends the editor and the instance, and the destructor
 * then unwinds the module.
 */
#include "aaxbridge/src/vst3/CFakeHostVST3.h"

#include "aaxbridge/src/AAXBridge_Parameters.h"
#include "aaxbridge/src/AAXBridge_RenderContext.h"
#include "aaxbridge/src/vst3/CHandleMidi.h"
#include "aaxbridge/src/vst3/CPlugFrame.h"
#include "aaxbridge/src/vst3/CVST3Loader.h"
#include "basictools/log/CLog.h"
#include "platform/aax/AAXHost.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/vstspeaker.h"
#include "public.sdk/source/common/memorystream.h"
#include "base/source/fstring.h"

#include <dlfcn.h>

#include <cstring>
#include <map>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// Compared as a whole with each class's category, so a factory's other classes, such as separate
// controllers, are passed over.
constexpr const char* kAudioModuleClass = "Audio Module Class";

using GetFactoryProc = IPluginFactory* (*)();
using ModuleEntryProc = bool (*)(void*);
using ModuleExitProc = bool (*)();

} // namespace

// Construction never throws on a bad module here: it logs and leaves mFactory null. Init then
// creates no loader, and the other methods test for that.
CFakeHostVST3::CFakeHostVST3(AAXBridge_Parameters* owner, const std::string& modulePath) : IFakeHost(owner)
{
    CORVELL_LOG("fakehost", Corvell::kLogInfo);
    Corvell::CLog::Log("bundle", Corvell::kLogInfo, "Load Bundle ", modulePath);
    if (LoadModuleLibrary(mModule, modulePath))
        Corvell::CLog::Log("process", Corvell::kLogNotice, "Loaded.");
    else
        Corvell::CLog::Log("process", Corvell::kLogNotice, "Library not found - Path = ", modulePath);

    if (mModule.mHandle != nullptr)
    {
        // A Linux VST3 host enters the module before it asks for the factory.
        auto entry = reinterpret_cast<ModuleEntryProc>(dlsym(mModule.mHandle, "ModuleEntry"));
        // mEntered records that ModuleEntry both exists and returned true. The factory is
        // requested only then, and the destructor calls ModuleExit only then, so entry and exit
        // stay paired.
        mEntered = entry != nullptr && entry(mModule.mHandle);
        auto getFactory = reinterpret_cast<GetFactoryProc>(dlsym(mModule.mHandle, "GetPluginFactory"));
        if (mEntered && getFactory != nullptr)
            mFactory = getFactory();
    }
    if (mFactory == nullptr)
    {
        Corvell::CLog::Log("bundle", Corvell::kLogError, "Invalid Module ", modulePath);
        return;
    }
    // Must run before Init, which creates the instance from the class id stored here.
    ChooseClass();
    if (!mHasClass)
    {
        // Any other class would be created in its place: the module is refused instead.
        Corvell::CLog::Log("bundle", Corvell::kLogError, "Invalid Module ", modulePath, " (no \"", kAudioModuleClass,
                           "\")");
        mFactory->release();
        mFactory = nullptr;
        return;
    }
    mFactory->addRef();
}

// Walks the factory twice: once for the id that creates the instance, once through IPluginFactory2
// for the extended record that holds the version. In both passes the first class of the audio
// category wins, so both records describe the same class when the factory answers for it in both.
void CFakeHostVST3::ChooseClass()
{
    const int32 count = mFactory->countClasses();
    for (int32 i = 0; i < count; ++i)
    {
        PClassInfo info {};
        if (mFactory->getClassInfo(i, &info) == kResultOk && std::strcmp(info.category, kAudioModuleClass) == 0)
        {
            mClassInfo = info;
            mHasClass = true;
            break;
        }
    }
    // The extended interface is optional. Without it mHasClass still stands and the module stays
    // usable, but mClassInfo2 keeps its initial zeros and GetVersion returns an empty text.
    IPluginFactory2* factory2 = nullptr;
    if (mFactory->queryInterface(IPluginFactory2::iid, reinterpret_cast<void**>(&factory2)) != kResultOk
        || factory2 == nullptr)
    {
        Corvell::CLog::Log("fakehost", Corvell::kLogInfo, "VST3 cast to IPluginFactory2 failed...");
        return;
    }
    for (int32 i = 0; i < count; ++i)
    {
        PClassInfo2 info {};
        if (factory2->getClassInfo2(i, &info) == kResultOk && std::strcmp(info.category, kAudioModuleClass) == 0)
        {
            mClassInfo2 = info;
            break;
        }
    }
    // queryInterface handed over a reference of its own, which is given back here; mFactory keeps
    // its own.
    factory2->release();
}

// The order matters: the instance goes first, then the factory, then ModuleExit, and the library
// last, because each step still runs code inside the loaded file. An open editor is not closed
// here, so Quit or CloseEditor has to come before.
CFakeHostVST3::~CFakeHostVST3()
{
    CORVELL_LOG("fakehost", Corvell::kLogInfo);
    mVst3Loader.reset();
    if (mFactory != nullptr)
        mFactory->release();
    mFactory = nullptr;
    if (mEntered)
        if (auto exit = reinterpret_cast<ModuleExitProc>(dlsym(mModule.mHandle, "ModuleExit")))
            exit();
    FreeModuleLibrary(mModule);
}

void CFakeHostVST3::Init()
{
    if (mFactory == nullptr)
        return;
    mVst3Loader = std::make_unique<CVST3Loader>(mFactory, mClassInfo.cid, mOwner);
    if (mVst3Loader == nullptr)
        Corvell::LogAssertFailure("mVst3Loader!=0", __LINE__, CORVELL_LOG_FILE_NAME, "bundle");
}

// Uses the mode last stored by SetProcessMode, which may have been called before the loader
// existed.
void CFakeHostVST3::Setup()
{
    if (mVst3Loader != nullptr)
        mVst3Loader->setupProcessing(mOffline);
}

// The editor is closed before the loader goes, since its view was created by the loader's edit
// controller. The factory stays, so a later Init can build a new instance.
void CFakeHostVST3::Quit()
{
    CORVELL_LOG("fakehost", Corvell::kLogInfo);
    CloseEditor();
    mVst3Loader.reset();
}

std::string CFakeHostVST3::GetVendor()
{
    if (mFactory == nullptr)
        return {};
    PFactoryInfo info {};
    mFactory->getFactoryInfo(&info);
    // strnlen stops at the end of the fixed array, so a vendor that fills it without a terminating
    // zero is not read past its end.
    return std::string(info.vendor, strnlen(info.vendor, sizeof(info.vendor)));
}

std::string CFakeHostVST3::GetVersion()
{
    if (mFactory == nullptr)
        return {};
    return std::string(mClassInfo2.version, strnlen(mClassInfo2.version, sizeof(mClassInfo2.version)));
}

int32_t CFakeHostVST3::GetParameterCount()
{
    // Having no controller is reported as -1, which callers can tell from a module with 0
    // parameters.
    IEditController* controller = mVst3Loader != nullptr ? mVst3Loader->GetEditController() : nullptr;
    return controller != nullptr ? controller->getParameterCount() : -1;
}

bool CFakeHostVST3::GetParameterInfo(int32_t index, std::string& name, float& normalizedValue, bool& automatable)
{
    IEditController* controller = mVst3Loader != nullptr ? mVst3Loader->GetEditController() : nullptr;
    // Asked only for indexes the module has: its controller may throw for others.
    if (controller == nullptr || index < 0 || index >= controller->getParameterCount())
        return false;
    ParameterInfo info {};
    if (controller->getParameterInfo(index, info) != kResultOk)
        return false;
    // The controller is asked by parameter id, not by index, for its current value.
    normalizedValue = static_cast<float>(controller->getParamNormalized(info.id));
    // VST3 titles are UTF-16; the string is converted in place to UTF-8 before text8 is read.
    String title(info.title);
    title.toMultiByte(kCP_Utf8);
    name = title.text8() != nullptr ? title.text8() : "";
    // AddInputChangeForProcessing and SetControllerParameter cast an index straight to a ParamID,
    // so the two numbers have to agree. Index 3 with id 100 is logged, yet the information is
    // still returned.
    if (index != static_cast<int32_t>(info.id))
    {
        Corvell::LogAssertFailure("inParamIndex == (int)info.id", __LINE__, CORVELL_LOG_FILE_NAME, "fakehost");
        Corvell::CLog::Log("fakehost", Corvell::kLogError, "Bad access to parameters info ", index, " ", info.id, " ",
                           name);
    }
    automatable = (info.flags & ParameterInfo::kCanAutomate) != 0;
    // False here means the parameter is filtered out by its flags; name, value and automatable
    // have been filled in by then, unlike on the earlier returns.
    return (info.flags & (ParameterInfo::kIsReadOnly | 1024)) == 0;
}

void CFakeHostVST3::Process(AAXBridge_RenderContext& context)
{
    if (mVst3Loader == nullptr)
        return;
    // The block is opened first, then the time information and MIDI are filled in, and only then
    // does ProcessBlock run, so the module sees this block's data.
    mVst3Loader->StartBlock();
    if (mVst3Loader->HasProcessContext())
    {
        ProcessContext& processContext = mVst3Loader->GetProcessContext();
        // Assigned rather than combined, which clears the playing flag of the previous block; it
        // is set again below only while the transport runs.
        processContext.state = ProcessContext::kProjectTimeMusicValid | ProcessContext::kTempoValid
            | ProcessContext::kTimeSigValid;
        if (context.mSampleRate != nullptr)
            processContext.sampleRate = *context.mSampleRate;
        AAX_ITransport* transport = context.mTransportNode != nullptr ? context.mTransportNode->GetTransport() : nullptr;
        if (transport != nullptr)
        {
            // These starting values never reach the context by themselves: each field is written
            // only when its call succeeds, and otherwise keeps what it held before.
            double tempo = 120.0;
            int32_t numerator = 4;
            int32_t denominator = 4;
            int64_t ticks = 0;
            int64_t samples = 0;
            bool playing = false;
            if (transport->GetCurrentTempo(&tempo) == AAX_SUCCESS)
                processContext.tempo = tempo;
            if (transport->GetCurrentMeter(&numerator, &denominator) == AAX_SUCCESS)
            {
                processContext.timeSigNumerator = numerator;
                processContext.timeSigDenominator = denominator;
            }
            // AAX counts 960000 ticks per quarter note and VST3 wants quarter notes, so 480000
            // ticks become 0.5 and 1920000 become 2.0.
            if (transport->GetCurrentTickPosition(&ticks) == AAX_SUCCESS)
                processContext.projectTimeMusic = static_cast<double>(ticks) * (1.0 / 960000.0);
            if (transport->GetCurrentNativeSampleLocation(&samples) == AAX_SUCCESS)
                processContext.projectTimeSamples = samples;
            if (transport->IsTransportPlaying(&playing) == AAX_SUCCESS && playing)
                processContext.state |= ProcessContext::kPlaying;
        }
    }
    // Events go into the loader's event list and controller values into its input changes. This
    // host is passed along too, which gives the MIDI code access to QueueMidiParameter.
    CHandleMidi::PushInputMidiEvents(*this, context.mMidiInput, mVst3Loader->GetInputEvents(),
                                     &mVst3Loader->GetInputChanges());
    mVst3Loader->ProcessBlock(context.mInputs, context.mOutputs,
                              context.mBufferLength != nullptr ? *context.mBufferLength : 0);
}

// The mode is stored even without a loader, for Setup to use. With one, the instance is stopped
// and deactivated, set up again, then activated and restarted, because VST3 allows setupProcessing
// only while the component is inactive.
void CFakeHostVST3::SetProcessMode(bool offline)
{
    mOffline = offline;
    if (mVst3Loader == nullptr || mVst3Loader->GetAudioProcessor() == nullptr)
        return;
    IAudioProcessor* processor = mVst3Loader->GetAudioProcessor();
    IComponent* component = nullptr;
    // Processor and component are two interfaces of the module; the reference gained here is
    // released after reactivation.
    processor->queryInterface(IComponent::iid, reinterpret_cast<void**>(&component));
    processor->setProcessing(false);
    if (component != nullptr)
        component->setActive(false);
    mVst3Loader->setupProcessing(offline);
    if (component != nullptr)
    {
        component->setActive(true);
        component->release();
    }
    processor->setProcessing(true);
}

void CFakeHostVST3::AddInputChangeForProcessing(int32_t index, double normalizedValue)
{
    if (mVst3Loader != nullptr)
        mVst3Loader->AddInputChange(static_cast<ParamID>(index), normalizedValue);
}

void CFakeHostVST3::SetControllerParameter(int32_t index, double normalizedValue)
{
    IEditController* controller = mVst3Loader != nullptr ? mVst3Loader->GetEditController() : nullptr;
    if (controller != nullptr)
        controller->setParamNormalized(static_cast<ParamID>(index), normalizedValue);
}

// The view is told to forget its frame before it is removed, and the frame is released only
// afterwards, so the view never holds a dead frame. Both pointers end up null, which makes a
// second call harmless, as when Quit follows an explicit close.
void CFakeHostVST3::CloseEditor()
{
    if (mView != nullptr)
    {
        mView->setFrame(nullptr);
        mView->removed();
        // release returns the references that remain. Anything above 0 means someone still holds
        // the view; this is logged and the pointer is dropped regardless.
        const uint32 ret = mView->release();
        if (ret != 0)
            Corvell::LogAssertFailure("ret == 0", __LINE__, CORVELL_LOG_FILE_NAME, "fakehost");
    }
    if (mPlugFrame != nullptr)
        mPlugFrame->release();
    mPlugFrame = nullptr;
    mView = nullptr;
}

void CFakeHostVST3::CreateGUI(AAX_IViewContainer* container)
{
    mViewContainer = container;
    // Stays null for an unknown container type, which makes the check further down refuse to
    // attach.
    FIDString platformType = nullptr;
    switch (container != nullptr ? container->GetType() : AAX_eViewContainer_Type_NULL)
    {
        case AAX_eViewContainer_Type_X11Window: platformType = kPlatformTypeX11EmbedWindowID; break;
        case AAX_eViewContainer_Type_HWND: platformType = kPlatformTypeHWND; break;
        case AAX_eViewContainer_Type_NSView: platformType = kPlatformTypeNSView; break;
        case AAX_eViewContainer_Type_HIView:
            platformType = kPlatformTypeHIView;
            Corvell::CLog::Log("fakehost", Corvell::kLogError, "View container of type HIView");
            break;
        default: Corvell::CLog::Log("fakehost", Corvell::kLogError, "View container of an unknown type"); break;
    }
    IEditController* controller = mVst3Loader != nullptr ? mVst3Loader->GetEditController() : nullptr;
    // A view left from an earlier call is reused; a new one is created only after CloseEditor has
    // cleared the pointer.
    if (mView == nullptr && controller != nullptr)
        mView = controller->createView(ViewType::kEditor);
    void* window = container != nullptr ? container->GetPtr() : nullptr;
    if (mView == nullptr || window == nullptr || platformType == nullptr)
    {
        Corvell::CLog::Log("gui", Corvell::kLogError, "Standard View not created by Controller");
        return;
    }
    mView->attached(window, platformType);
    // A frame per container: it resizes the window it was made for.
    if (mPlugFrame != nullptr)
        mPlugFrame->release();
    mPlugFrame = new CPlugFrame(container);
    mView->setFrame(mPlugFrame);
    // Only views that also implement the notifier interface get this pointer; through it they can
    // reach HandleParameterMouseEvent. Other VST3 editors work without it.
    if (auto* notifier = dynamic_cast<Corvell::AAXHostNotifier*>(mView))
        notifier->mAAXHost = this;
}

void CFakeHostVST3::GetViewSize(float* width, float* height)
{
    // Without a view the caller's variables are left untouched, so they need sensible values
    // beforehand.
    if (mView == nullptr || width == nullptr || height == nullptr)
        return;
    ViewRect rect {};
    mView->getSize(&rect);
    *width = static_cast<float>(rect.right - rect.left);
    *height = static_cast<float>(rect.bottom - rect.top);
}

int32_t CFakeHostVST3::TimerWakeup()
{
    if (mVst3Loader == nullptr)
        return 0;
    // Collapses the queue to the last value per parameter. Entries (5, 0.1), (7, 0.3), (5, 0.9)
    // lead to two controller calls, 5 with 0.9 and 7 with 0.3, instead of three.
    std::map<int32, double> latest;
    ParamID id = kNoParamId;
    ParamValue value = 0.0;
    int32 offset = 0;
    while (mMidiParamQueue.getNextChange(id, value, offset))
        latest[static_cast<int32>(id)] = value;
    if (IEditController* controller = mVst3Loader->GetEditController())
        for (const auto& [parameter, parameterValue] : latest)
            controller->setParamNormalized(static_cast<ParamID>(parameter), parameterValue);
    // No timer of our own: the processor's output changes reach the controller here.
    mVst3Loader->onTimer();
    return 0;
}

void CFakeHostVST3::QueueMidiParameter(int32_t id, double value) noexcept
{
    // The offset is always 0 because TimerWakeup looks only at the order of the entries, not at
    // their position within a block.
    mMidiParamQueue.addChange(static_cast<ParamID>(id), value, 0);
}

// Works in two calls: with null data it captures the state and reports the size, with data it
// writes that same capture. The buffer gets a four-byte length, low byte first, followed by the
// state bytes. A state of 1000 bytes starts with E8 03 00 00 and is reported as 1060. Calling with
// data before any successful measurement writes nothing.
void CFakeHostVST3::GetState(int32_t* chunkSize, int32_t* chunkData)
{
    IEditController* controller = mVst3Loader != nullptr ? mVst3Loader->GetEditController() : nullptr;
    if (chunkData == nullptr)
    {
        // Measuring keeps the bytes: the chunk then holds exactly what was measured.
        mMeasuredState.clear();
        mStateMeasured = false;
        if (controller != nullptr)
        {
            MemoryStream stream;
            controller->getState(&stream);
            const auto size = static_cast<size_t>(stream.getSize());
            // Copied out because the stream and its memory end with this block.
            mMeasuredState.assign(stream.getData(), stream.getData() + size);
            mStateMeasured = true;
        }
    }
    else if (mStateMeasured)
    {
        const auto length = static_cast<uint32_t>(mMeasuredState.size());
        auto* bytes = reinterpret_cast<unsigned char*>(chunkData);
        for (int shift = 0; shift < 4; ++shift)
            bytes[shift] = static_cast<unsigned char>(length >> (8 * shift));
        std::memcpy(bytes + 4, mMeasuredState.data(), mMeasuredState.size());
    }
    // Reported on both calls, and 60 even when there is no controller and the state is empty.
    if (chunkSize != nullptr)
        *chunkSize = static_cast<int32_t>(mMeasuredState.size()) + 60;
    Corvell::CLog::Log("fakehost", Corvell::kLogDebug, "GetState ", mMeasuredState.size());
}

void CFakeHostVST3::SetState(uint32_t chunkSize, const int32_t* chunkData)
{
    Corvell::CLog::Log("fakehost", Corvell::kLogDebug, "SetState ", chunkSize, " ", static_cast<const void*>(chunkData));
    IEditController* controller = mVst3Loader != nullptr ? mVst3Loader->GetEditController() : nullptr;
    // The minimum of 60 makes the four length bytes readable and keeps the unsigned subtraction
    // below from wrapping: 59 - 60 would give 4294967295 and let nearly any length through.
    if (controller == nullptr || chunkData == nullptr || chunkSize < 60)
        return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(chunkData);
    // Built byte by byte, mirroring GetState, so the result does not depend on the machine's byte
    // order. With a chunk of 1060 bytes a length of 1000 is accepted and 1001 is refused.
    const uint32_t length = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8)
        | (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    // The chunk's own size bounds the length it declares.
    if (length > chunkSize - 60)
        return;
    // Requested only once the chunk has passed both checks, so a refused chunk changes nothing.
    mVst3Loader->RequestClearInputChanges();
    MemoryStream stream;
    int32 written = 0;
    stream.write(const_cast<unsigned char*>(bytes + 4), static_cast<int32>(length), &written);
    // Writing leaves the position at the end of the stream; without the rewind the controller
    // would find nothing to read.
    stream.seek(0, IBStream::kIBSeekSet, nullptr);
    controller->setState(&stream);
}

int32_t CFakeHostVST3::GetChannelConfiguration()
{
    // Stereo in and out is the answer until a loader exists.
    return mVst3Loader != nullptr ? mVst3Loader->GetChannelConfiguration() : kStereoToStereo;
}

int32_t CFakeHostVST3::GetBypassParamIndex()
{
    return mVst3Loader != nullptr ? mVst3Loader->GetBypassParamId() : -1;
}

std::string CFakeHostVST3::GetBypassParamId()
{
    return mVst3Loader != nullptr ? mVst3Loader->GetBypassParamIdText() : std::string();
}

void CFakeHostVST3::HandleParameterMouseEvent(int32_t parameterIndex, int32_t eventKind)
{
    if (mViewContainer == nullptr)
        return;
    uint32_t modifiers = 0;
    mViewContainer->GetModifiers(&modifiers);
    // The AAX container names parameters by text, so the number is sent in decimal: 7 becomes "7".
    const std::string id = std::to_string(static_cast<uint32_t>(parameterIndex));
    switch (eventKind)
    {
        case Corvell::kMouseDown: mViewContainer->HandleParameterMouseDown(id.c_str(), modifiers); break;
        case Corvell::kMouseUp: mViewContainer->HandleParameterMouseUp(id.c_str(), modifiers); break;
        case Corvell::kMouseDrag: mViewContainer->HandleParameterMouseDrag(id.c_str(), modifiers); break;
        default: break;
    }
}

// Does nothing until Init has produced a processor. VST3 expects bus arrangements to be set while
// the component is inactive, so this belongs before activation. The loader is also told the
// layout, which GetChannelConfiguration reads back through it.
void CFakeHostVST3::ConfigureMonoInput(bool stereoOutput)
{
    if (mVst3Loader == nullptr || mVst3Loader->GetAudioProcessor() == nullptr)
        return;
    SpeakerArrangement input = SpeakerArr::kMono;
    SpeakerArrangement output = stereoOutput ? SpeakerArr::kStereo : SpeakerArr::kMono;
    mVst3Loader->GetAudioProcessor()->setBusArrangements(&input, 1, &output, 1);
    mVst3Loader->SetChannelConfiguration(stereoOutput ? kMonoToStereo : kMonoToMono);
}
