/*
 * Hosts the first audio effect class of a VST3 module: it can print classes and parameters, load a
 * preset, render a note schedule into float channels and save the editor's picture as PNG. The
 * constructor obtains the component, its processor and, if there is one, its edit controller;
 * Shutdown gives these references back. Edits made through the controller collect in
 * mComponentHandler, and Render hands them to the processor at the start of the next block. Render
 * takes the plug-in through setup, activation, processing and deactivation in that order. Failures
 * that end an operation are thrown as std::runtime_error.
 */
#include "tools/keystrand_host/HostSession.h"

#include "platform/vst3/EventList.h"
#include "platform/vst3/IEditorSnapshot.h"
#include "platform/vst3/HostProcessData.h"
#include "platform/vst3/ParameterChanges.h"

#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/gui/iplugview.h"
#include "public.sdk/source/common/memorystream.h"
#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <stdexcept>

namespace Corvell::Tools
{

namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// Encodes each 16-bit unit by its size into one, two or three bytes: the degree sign 0x00B0
// becomes C2 B0, the euro sign 0x20AC becomes E2 82 AC. A null pointer gives an empty string.
std::string ToUtf8(const char16* text)
{
    std::string out;
    for (; text != nullptr && *text != 0; ++text)
    {
        const char16 c = *text;
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
        {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string ClassIdText(const TUID classId)
{
    // Two hex digits for each of the 16 bytes and the terminator. Each snprintf writes its own
    // terminator, which the next pair overwrites.
    char text[33] = {};
    // The cast to unsigned char keeps a byte such as 0xAB from being sign-extended, which would
    // print "FF" in its place.
    for (int index = 0; index < 16; ++index)
        std::snprintf(text + index * 2, 3, "%02X", static_cast<unsigned char>(classId[index]));
    return text;
}

/** Width and height from a PNG file's header chunk; zeros when the bytes are no PNG file. */
PictureSize ReadPngSize(const std::string& bytes)
{
    static constexpr unsigned char kSignature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    // The length is tested first, so the comparisons and the reads up to byte 23 stay inside the
    // string. A PNG file has its signature in bytes 0 to 7, the chunk length in 8 to 11, "IHDR" in
    // 12 to 15, then the width at 16 and the height at 20.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, sizeof(kSignature)) != 0
        || bytes.compare(12, 4, "IHDR") != 0)
        return {};
    // Most significant byte first: 00 00 03 20 gives 800. The cast matters because char may be
    // signed.
    auto bigEndian = [&](size_t at) {
        uint32_t value = 0;
        for (size_t i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        // Capped so that a value past the int range does not turn negative.
        return static_cast<int>(std::min<uint32_t>(value, 0x7FFFFFFF));
    };
    return { bigEndian(16), bigEndian(20) };
}

// Any other result counts as a failure, kNotImplemented included, so calls that a plug-in may
// leave out must not go through here.
void Check(tresult result, const char* call)
{
    if (result != kResultOk && result != kResultTrue)
        throw std::runtime_error(std::string(call) + " failed (result " + std::to_string(result) + ")");
}

} // namespace

HostSession::HostSession(const ModuleLoader& module)
{
    IPluginFactory* factory = module.GetFactory();
    PClassInfo info {};
    bool found = false;
    // The loop ends as soon as a class matches, so info still describes that class afterwards.
    for (int32 index = 0; index < factory->countClasses() && !found; ++index)
        found = factory->getClassInfo(index, &info) == kResultOk && std::string(info.category) == kVstAudioEffectClass;
    if (!found)
        throw std::runtime_error("the module offers no \"" + std::string(kVstAudioEffectClass) + "\"");

    // The factory hands over a reference, which mComponent owns from here on and Shutdown
    // releases.
    void* object = nullptr;
    if (factory->createInstance(info.cid, IComponent::iid, &object) != kResultOk || object == nullptr)
        throw std::runtime_error("the factory could not create \"" + std::string(info.name) + "\"");
    mComponent = static_cast<IComponent*>(object);

    // The destructor does not run for an object whose constructor throws, so what was obtained so
    // far has to be given back here.
    try
    {
        Check(mComponent->initialize(mHostApplication.AsUnknown()), "IComponent::initialize");
        // Set only after initialize succeeded, because Shutdown calls terminate just for what was
        // initialized.
        mComponentInitialized = true;
        // A successful query adds a reference of its own, even when the processor is the same
        // object as the component.
        if (mComponent->queryInterface(IAudioProcessor::iid, reinterpret_cast<void**>(&mProcessor)) != kResultOk
            || mProcessor == nullptr)
            throw std::runtime_error("the component is no IAudioProcessor");

        // When the component is its own controller, it has already been initialized above;
        // mSeparateController then stays false and terminate is not called a second time.
        if (mComponent->queryInterface(IEditController::iid, reinterpret_cast<void**>(&mController)) != kResultOk)
        {
            // A controller of its own class: create and initialize it beside the component.
            mController = nullptr;
            TUID controllerId {};
            // The object variable can be reused, as mComponent already holds the component. If the
            // class id or the instance cannot be had, mController stays null and the session goes
            // on without a controller.
            if (mComponent->getControllerClassId(controllerId) == kResultOk
                && factory->createInstance(controllerId, IEditController::iid, &object) == kResultOk && object)
            {
                mController = static_cast<IEditController*>(object);
                mSeparateController = true;
                Check(mController->initialize(mHostApplication.AsUnknown()), "IEditController::initialize");
                mControllerInitialized = true;
            }
        }
        // From here on the edits the controller performs arrive in mComponentHandler, where Render
        // picks them up.
        if (mController != nullptr)
            mController->setComponentHandler(&mComponentHandler);
    }
    catch (...)
    {
        Shutdown();
        throw;
    }
}

HostSession::~HostSession()
{
    Shutdown();
}

// Gives everything back in the reverse order of the constructor. It copes with a half-built
// session, and since each pointer is cleared after its release, a second call does nothing.
void HostSession::Shutdown() noexcept
{
    if (mController != nullptr)
    {
        // The handler is a member of this session, so the controller must let go of it before the
        // session disappears.
        mController->setComponentHandler(nullptr);
        // A controller that is the component itself is terminated once, through the component
        // below.
        if (mSeparateController && mControllerInitialized)
            mController->terminate();
        mController->release();
        mController = nullptr;
    }
    if (mProcessor != nullptr)
    {
        mProcessor->release();
        mProcessor = nullptr;
    }
    if (mComponent != nullptr)
    {
        if (mComponentInitialized)
            mComponent->terminate();
        mComponent->release();
        mComponent = nullptr;
    }
    mComponentInitialized = mControllerInitialized = false;
}

// Needs the factory alone and creates no instance, so it also works for a module without an audio
// effect class.
void HostSession::PrintClasses(const ModuleLoader& module, std::ostream& out)
{
    IPluginFactory* factory = module.GetFactory();
    PFactoryInfo factoryInfo {};
    factory->getFactoryInfo(&factoryInfo);
    out << "module  " << module.GetLibraryPath().string() << "\n";
    out << "vendor  " << factoryInfo.vendor << " (" << factoryInfo.url << ", " << factoryInfo.email << ")\n";
    // Null when the factory lacks the newer interface. The classes are then printed from the basic
    // info, without version and subcategories; the same happens for a single class whose extended
    // info fails.
    FUnknownPtr<IPluginFactory2> factory2(factory);
    for (int32 index = 0; index < factory->countClasses(); ++index)
    {
        PClassInfo2 info {};
        if (factory2 && factory2->getClassInfo2(index, &info) == kResultOk)
            out << "class   " << index << ": \"" << info.category << "\" " << info.name << " " << info.version << " ["
                << info.subCategories << "] " << ClassIdText(info.cid) << "\n";
        else
        {
            PClassInfo basic {};
            if (factory->getClassInfo(index, &basic) == kResultOk)
                out << "class   " << index << ": \"" << basic.category << "\" " << basic.name << " "
                    << ClassIdText(basic.cid) << "\n";
        }
    }
}

void HostSession::PrintParameters(std::ostream& out, int limit) const
{
    if (mController == nullptr)
    {
        out << "parameters: the plug-in has no edit controller\n";
        return;
    }
    const int32 count = mController->getParameterCount();
    int shown = 0;
    int hidden = 0;
    for (int32 index = 0; index < count; ++index)
    {
        ParameterInfo info {};
        // Such a parameter is neither listed nor counted as hidden, but it is part of the total
        // printed at the end.
        if (mController->getParameterInfo(index, info) != kResultOk)
            continue;
        // The automatable ones are what a DAW shows; the rest are only counted.
        if ((info.flags & ParameterInfo::kIsHidden) != 0 || (info.flags & ParameterInfo::kCanAutomate) == 0
            || shown >= limit)
        {
            // Parameters past the limit count here as well: with a limit of 2 and five automatable
            // ones, two lines are printed and the summary says 5 in all and 3 hidden.
            ++hidden;
            continue;
        }
        ++shown;
        char line[64];
        std::snprintf(line, sizeof(line), "param   %10u  default %.3f  ", info.id, info.defaultNormalizedValue);
        out << line << ToUtf8(info.title);
        const std::string units = ToUtf8(info.units);
        if (!units.empty())
            out << " [" << units << "]";
        // stepCount is one less than the number of values: an on/off switch has 1 and prints "(2
        // steps)", while 0 means continuous and prints nothing.
        if (info.stepCount > 0)
            out << " (" << info.stepCount + 1 << " steps)";
        out << "\n";
    }
    out << "parameters: " << count << " in all";
    if (hidden > 0)
        out << ", " << hidden << " hidden, not automatable or not listed";
    out << "\n";
}

void HostSession::LoadPreset(const std::filesystem::path& file, std::ostream& out)
{
    std::ifstream input(file, std::ios::binary);
    if (!input)
        throw std::runtime_error("cannot read the preset " + file.string());
    // Presets are small text archives; a state larger than this is no preset of ours.
    constexpr std::streamsize kMaxPresetBytes = 64 * 1024 * 1024;
    std::string bytes;
    // Room for one byte more than allowed, so that a file over the limit can be told from one
    // exactly at it.
    bytes.resize(static_cast<size_t>(kMaxPresetBytes) + 1);
    input.read(bytes.data(), kMaxPresetBytes + 1);
    // A short read is the normal case here and puts the stream in a failed state, so gcount, not
    // the stream's state, tells how much arrived.
    bytes.resize(static_cast<size_t>(input.gcount()));
    if (bytes.size() > static_cast<size_t>(kMaxPresetBytes))
        throw std::runtime_error("the preset " + file.string() + " is too large");

    // The values before loading, by parameter index; the wait below compares against them to
    // notice that the state has been applied.
    std::vector<double> before;
    const int32 count = mController != nullptr ? mController->getParameterCount() : 0;
    for (int32 i = 0; i < count; ++i)
    {
        ParameterInfo info {};
        mController->getParameterInfo(i, info);
        before.push_back(mController->getParamNormalized(info.id));
    }

    // The stream is reference counted and starts with one reference, so it is given back with
    // release and not deleted.
    auto* stream = new MemoryStream();
    int32 written = 0;
    stream->write(bytes.data(), static_cast<int32>(bytes.size()), &written);
    // Writing left the position at the end; without the rewind the plug-in would read nothing.
    stream->seek(0, IBStream::kIBSeekSet, nullptr);
    const tresult result = mComponent->setState(stream);
    stream->release();
    if (result != kResultOk)
        throw std::runtime_error("the instrument refused the preset " + file.string());

    // The instrument applies a state on its message thread, after setState returned.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int changed = 0;
    // Polls until one pass finds a difference, and reports the number of differences found in that
    // pass. A preset that equals the current values, or a plug-in without a controller, takes the
    // full three seconds and reports 0.
    while (changed == 0 && std::chrono::steady_clock::now() < until)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (int32 i = 0; i < count; ++i)
        {
            ParameterInfo info {};
            mController->getParameterInfo(i, info);
            if (mController->getParamNormalized(info.id) != before[static_cast<size_t>(i)])
                ++changed;
        }
    }
    out << "preset " << file.string() << ": " << changed << " parameter values changed\n";
}

RenderedAudio HostSession::Render(const NoteSchedule& schedule, const RenderSettings& settings,
                                  const std::function<void(double)>& progress)
{
    const int blockSize = settings.blockSize;
    // The main buses are the ones a plain host plays through.
    if (mComponent->getBusCount(kAudio, kOutput) < 1)
        throw std::runtime_error("the plug-in has no audio output");
    mComponent->activateBus(kAudio, kOutput, 0, true);
    if (mComponent->getBusCount(kEvent, kInput) > 0)
        mComponent->activateBus(kEvent, kInput, 0, true);

    // setBusArrangements takes all buses at once, so the current arrangements are read first and
    // only the main output is changed to stereo.
    std::vector<SpeakerArrangement> inputArrangements(static_cast<size_t>(mComponent->getBusCount(kAudio, kInput)));
    for (size_t bus = 0; bus < inputArrangements.size(); ++bus)
        mProcessor->getBusArrangement(kInput, static_cast<int32>(bus), inputArrangements[bus]);
    std::vector<SpeakerArrangement> outputArrangements(static_cast<size_t>(mComponent->getBusCount(kAudio, kOutput)));
    for (size_t bus = 0; bus < outputArrangements.size(); ++bus)
        mProcessor->getBusArrangement(kOutput, static_cast<int32>(bus), outputArrangements[bus]);
    outputArrangements[0] = SpeakerArr::kStereo;
    // The result is not checked because a plug-in may keep its own layout; the channel count used
    // further down comes from the prepared buffers.
    mProcessor->setBusArrangements(inputArrangements.data(), static_cast<int32>(inputArrangements.size()),
                                   outputArrangements.data(), static_cast<int32>(outputArrangements.size()));

    ProcessSetup setup { kRealtime, kSample32, blockSize, settings.sampleRate };
    Check(mProcessor->canProcessSampleSize(kSample32), "IAudioProcessor::canProcessSampleSize(32-bit)");
    // VST3 wants the setup while the component is inactive, then setActive, then setProcessing;
    // the end of Render undoes the last two in reverse.
    Check(mProcessor->setupProcessing(setup), "IAudioProcessor::setupProcessing");
    Check(mComponent->setActive(true), "IComponent::setActive(true)");
    mProcessor->setProcessing(true); // optional for plug-ins: kNotImplemented is fine

    HostProcessData data;
    if (!data.prepare(*mComponent, blockSize, kSample32))
        throw std::runtime_error("cannot prepare buffers for blocks of " + std::to_string(blockSize) + " samples");
    FUnknownPtr<IMidiMapping> midiMapping(mController);
    ParameterChanges parameterChanges(64);
    EventList events(512);
    // Tempo and time signature hold for the whole run and are set once; processBlock updates the
    // positions for every block.
    ProcessContext& context = data.getContext();
    context.sampleRate = settings.sampleRate;
    // 120 beats a minute are two quarter notes a second, which is the factor 2.0 in the musical
    // positions below. Changing the tempo means changing that factor in both places.
    context.tempo = 120.0;
    context.timeSigNumerator = 4;
    context.timeSigDenominator = 4;
    data.processMode = kRealtime;
    // The process data keeps pointers to these two local objects, so blocks empty and refill them
    // and never replace them.
    data.inputParameterChanges = &parameterChanges;
    data.inputEvents = &events;

    RenderedAudio rendered;
    rendered.sampleRate = settings.sampleRate;
    const int channels = data.outputs[0].numChannels;
    rendered.channels.assign(static_cast<size_t>(channels), {});
    // Rounded up so that the end is not cut: 2 s of notes and a 0.5 s tail at 48000 Hz make 120000
    // samples.
    const auto totalSamples = static_cast<int64>(std::ceil((schedule.length + settings.tailSeconds) * settings.sampleRate));
    for (auto& channel : rendered.channels)
        channel.reserve(static_cast<size_t>(totalSamples));

    // Has to run before a block's messages are queued, since it empties both queues.
    const auto startBlock = [&] {
        events.clear();
        parameterChanges.clearQueue();
        // Each input channel has one silence bit: two channels give (1 << 2) - 1 = 3. From 64
        // channels on all bits are set directly, because shifting a 64-bit value by 64 is
        // undefined.
        data.clearBuffers();
        // Instrument inputs carry nothing: say so, as hosts do.
        for (int32 bus = 0; bus < data.numInputs; ++bus)
            data.inputs[bus].silenceFlags = data.inputs[bus].numChannels >= 64 ? ~uint64(0)
                                                                               : (uint64(1) << data.inputs[bus].numChannels) - 1;
        // What the controller performed (the console's edits among them) reaches the
        // processor through the host, as in any VST3 host.
        for (const ComponentHandler::Edit& edit : mComponentHandler.TakeEdits())
        {
            // Edits carry no time within the block, so they all take effect at its first sample.
            int32 queueIndex = 0;
            int32 pointIndex = 0;
            if (IParamValueQueue* queue = parameterChanges.addParameterData(edit.id, queueIndex))
                queue->addPoint(0, edit.value, pointIndex);
        }
    };
    const auto processBlock = [&](int64 start, int32 frames) {
        // The flags tell the plug-in which context fields it may read, so a field filled in later
        // needs its flag here.
        context.state = ProcessContext::kPlaying | ProcessContext::kTempoValid | ProcessContext::kTimeSigValid
                        | ProcessContext::kProjectTimeMusicValid;
        context.projectTimeSamples = start;
        // In quarter notes: sample 48000 at 48000 Hz is one second and gives 2.0.
        context.projectTimeMusic = start / settings.sampleRate * 2.0;
        context.continousTimeSamples = start;
        data.numSamples = frames;
        Check(mProcessor->process(data), "IAudioProcessor::process");
        for (int channel = 0; channel < channels; ++channel)
        {
            // Infinities are refused along with NaN, before the caller copies the block or takes
            // its peak. The position in the message counts from the start of the render.
            const float* samples = data.getChannel32(kOutput, 0, channel);
            for (int32 index = 0; index < frames; ++index)
                if (!std::isfinite(samples[index]))
                    throw std::runtime_error("the plug-in rendered a sample that is not a number at " +
                                             std::to_string(start + index));
        }
    };

    // Runs on across the blocks, so each message is sent once. The schedule must be in time order,
    // because the inner loop stops at the first message that lies beyond the block.
    size_t next = 0;
    for (int64 start = 0; start < totalSamples; start += blockSize)
    {
        // The last block may be shorter than blockSize.
        const int32 frames = static_cast<int32>(std::min<int64>(blockSize, totalSamples - start));
        startBlock();

        for (; next < schedule.messages.size(); ++next)
        {
            const TimedMidi& message = schedule.messages[next];
            const auto at = static_cast<int64>(std::llround(message.seconds * settings.sampleRate));
            if (at >= start + frames)
                break;
            // With a block starting at 1024, a message at sample 1100 gets offset 76. The clamp
            // puts a message that is already late on the block's first sample.
            const int32 offset = static_cast<int32>(std::clamp<int64>(at - start, 0, frames - 1));
            // The low four bits of the status are the channel and the high four the kind: 0x93 is
            // a note-on for channel 3, counted from 0.
            const int16 channel = static_cast<int16>(message.status & 0x0F);
            const uint8_t kind = message.status & 0xF0;
            if (kind == 0x90 || kind == 0x80)
            {
                Event event {};
                event.busIndex = 0;
                event.sampleOffset = offset;
                event.ppqPosition = (start + offset) / settings.sampleRate * 2.0;
                // By MIDI convention a note-on with velocity 0 is a note-off.
                if (kind == 0x90 && message.data2 > 0)
                {
                    event.type = Event::kNoteOnEvent;
                    // Velocity 127 becomes 1.0. The final -1 means the note has no id, so its
                    // note-off is matched by channel and pitch.
                    event.noteOn = { channel, static_cast<int16>(message.data1), 0.0f, message.data2 / 127.0f, 0, -1 };
                }
                else
                {
                    event.type = Event::kNoteOffEvent;
                    event.noteOff = { channel, static_cast<int16>(message.data1), message.data2 / 127.0f, -1, 0.0f };
                }
                events.addEvent(event);
                continue;
            }
            // Controllers reach a VST3 plug-in as the parameters it maps them to.
            CtrlNumber controller = -1;
            // Kinds that none of the branches below handles, program changes for instance, leave
            // the controller at -1 and are dropped.
            ParamValue value = 0.0;
            if (kind == 0xB0)
            {
                controller = message.data1;
                value = message.data2 / 127.0;
            }
            else if (kind == 0xE0)
            {
                controller = kPitchBend;
                // Pitch bend has 14 bits with the low seven in data1: the centre, data2 = 64 and
                // data1 = 0, is 8192 / 16383, about 0.5.
                value = ((message.data2 << 7) | message.data1) / 16383.0;
            }
            else if (kind == 0xD0)
            {
                controller = kAfterTouch;
                value = message.data1 / 127.0;
            }
            // Asked for event bus 0. A controller that the plug-in maps to no parameter is
            // dropped, as is each one when there is no IMidiMapping.
            ParamID id = 0;
            if (controller >= 0 && midiMapping
                && midiMapping->getMidiControllerAssignment(0, channel, controller, id) == kResultOk)
            {
                int32 queueIndex = 0;
                int32 pointIndex = 0;
                if (IParamValueQueue* queue = parameterChanges.addParameterData(id, queueIndex))
                    queue->addPoint(offset, value, pointIndex);
            }
        }

        processBlock(start, frames);
        // The output buffers are used again for the next block, so the samples must be copied out
        // now. The peak is the largest magnitude over all channels.
        for (int channel = 0; channel < channels; ++channel)
        {
            const float* samples = data.getChannel32(kOutput, 0, channel);
            for (int32 index = 0; index < frames; ++index)
                rendered.peak = std::max(rendered.peak, std::fabs(samples[index]));
            rendered.channels[channel].insert(rendered.channels[channel].end(), samples, samples + frames);
        }
        // Reaches 1.0 with the last block of the schedule and its tail; the hold that follows is
        // not reported.
        if (progress)
            progress(static_cast<double>(start + frames) / static_cast<double>(totalSamples));
    }

    // Each block waits for its time on the clock, as a live host's audio thread does.
    const auto holdSamples = static_cast<int64>(std::ceil(settings.holdSeconds * settings.sampleRate));
    // Every deadline is counted from this one moment, so rounding and processing time do not add
    // up over the blocks. With 512 frames at 48000 Hz they lie about 10.7 ms apart.
    const auto holdStart = std::chrono::steady_clock::now();
    for (int64 held = 0; held < holdSamples; held += blockSize)
    {
        const int32 frames = static_cast<int32>(std::min<int64>(blockSize, holdSamples - held));
        startBlock();
        // The timeline continues where the render ended. The audio is checked but not kept, and
        // edits made meanwhile still reach the processor through startBlock.
        processBlock(totalSamples + held, frames);
        std::this_thread::sleep_until(
            holdStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(static_cast<double>(held + frames) / settings.sampleRate)));
    }

    mProcessor->setProcessing(false);
    mComponent->setActive(false);
    return rendered;
}

PictureSize HostSession::WriteEditorPng(const std::filesystem::path& file, int scalePercent)
{
    if (mController == nullptr)
        throw std::runtime_error("the plug-in has no edit controller, so no editor");
    // The caller owns the returned view and has to release it on every way out.
    IPlugView* view = mController->createView(ViewType::kEditor);
    if (view == nullptr)
        throw std::runtime_error("the plug-in made no editor view (its log says why)");
    Corvell::IEditorSnapshot* snapshot = nullptr;
    if (view->queryInterface(Corvell::IEditorSnapshot::iid, reinterpret_cast<void**>(&snapshot)) != kResultOk
        || snapshot == nullptr)
    {
        view->release();
        throw std::runtime_error("the plug-in's editor view cannot draw itself into a picture (no IEditorSnapshot)");
    }
    auto* stream = new MemoryStream();
    const tresult result = snapshot->writeEditorPng(scalePercent, stream);
    // Both are released before the result is looked at, so the exceptions below leave no reference
    // behind.
    snapshot->release();
    view->release();
    // getData points into the stream's own memory, so the bytes are copied before the stream is
    // released.
    const std::string bytes(stream->getData(), static_cast<size_t>(stream->getSize()));
    stream->release();
    if (result == kInvalidArgument)
        throw std::runtime_error("the editor view refused the scale " + std::to_string(scalePercent) + "%");
    if (result != kResultOk)
        throw std::runtime_error("the editor view drew nothing (its GUI is missing, empty or too large; "
                                 "the plug-in's log says why)");
    // Checked before the file is opened, so a bad picture does not overwrite an existing one.
    const PictureSize size = ReadPngSize(bytes);
    if (size.width <= 0 || size.height <= 0)
        throw std::runtime_error("the editor view handed back no PNG picture");

    // A bare file name has no folder to create. An error here is ignored because writing the file
    // then fails and is reported below.
    if (file.has_parent_path())
    {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
    }
    std::ofstream output(file, std::ios::binary | std::ios::trunc);
    output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the one test below covers a failed open, a failed
    // write and a failed flush.
    output.close();
    if (!output)
        throw std::runtime_error("cannot write " + file.string());
    return size;
}

} // namespace Corvell::Tools
