// What the controller tells NKS hosts: the metadata of its parameters, the performance page,
// the key colours of the host's light guide, and the link to a VST3 host's NKS interface.

#include "wrapperlib/src/VST3/BaseController.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/FileNameCheck.h"
#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "wrapperlib/src/NKS/KeyboardLightGuide.h"
#include "wrapperlib/src/NKS/NKSFileMenu.h"
#include "wrapperlib/src/VST3/BaseControllerGuard.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include "pluginterfaces/base/ibstream.h"

#include <array>
#include <fstream>
#include <limits>

namespace Corvell::WrapperLib
{

using namespace Steinberg;

namespace
{

/** The knobs of the small controller, in page order, on channel 0. */
constexpr std::array<int32_t, 8> kPerformanceControllers = { 74, 71, 76, 77, 93, 18, 19, 16 };
// Looked up by name in GetDefaultPerformanceAssignments; when no configuration has this name the
// performance page is empty.
constexpr const char* kPerformanceConfigName = "Quillo 3";
// Equal to the length of kPerformanceControllers, so the limit takes effect only if that list
// grows.
constexpr size_t kMaxPerformanceKnobs = 8;

} // namespace

//==============================================================================
// The plug-in faces

int32 PLUGIN_API BaseController::handleNKSRequest(int32 code, int64 value, void* data)
{
    return GuardHostCall("handleNKSRequest", int32(0),
                         [&] { return mNKSHostNotifier.HandleNKSRequest(code, value, data); });
}

// The lower-case method is the face the host calls; the upper-case one does the work inside the
// guard.
tresult PLUGIN_API BaseController::writeNKSMetadata(IBStream* stream)
{
    return GuardHostCall("writeNKSMetadata", tresult(kResultFalse), [&] { return WriteNKSMetadata(stream); });
}

//==============================================================================
// The metadata

std::vector<const ParameterDescriptor*> BaseController::GetHostParamDescriptors() const
{
    // The container's count is what the host sees; its ids are the indexes.
    const int32 count = std::max<int32>(0, const_cast<BaseController*>(this)->parameters.getParameterCount());
    // Position and id are the same number here: the descriptor at place n belongs to parameter n.
    // The count is held at zero or above first, because a negative one would become a huge size in
    // reserve. The list owns nothing; it keeps the addresses of the descriptors.
    std::vector<const ParameterDescriptor*> descriptors;
    descriptors.reserve(static_cast<size_t>(count));
    for (int32 index = 0; index < count; ++index)
        descriptors.push_back(&GetParamDescriptor(static_cast<uint32_t>(index)));
    return descriptors;
}

std::vector<NKSGroup> BaseController::BuildNKSSections() const
{
    // The namespace is spelled out to reach the free function; the bare name would find this
    // member, which takes no arguments.
    return WrapperLib::BuildNKSSections(GetHostParamDescriptors());
}

tresult BaseController::WriteNKSMetadata(IBStream* stream)
{
    if (stream == nullptr)
        return kResultFalse;

    // Fetched once and used for both the sections and the record, so the two describe the same set
    // of parameters.
    const std::vector<const ParameterDescriptor*> descriptors = GetHostParamDescriptors();
    const nks::metadata::v1::Metadata record =
        BuildNKSMetadata(GetDefaultPerformanceAssignments(), WrapperLib::BuildNKSSections(descriptors), descriptors);
    std::vector<uint8_t> bytes;
    // The record is encoded in memory first, so a failed encoding returns before a byte has
    // reached the host's stream.
    const nks::metadata::v1::Result result = nks::metadata::v1::Write(record, bytes);
    if (result.code != nks::metadata::v1::kSuccess)
    {
        CLog::LogError("parameters", "[NKS] Failed to write");
        CLog::Log("parameters", kLogDebug, "[NKS] ", result.message);
        return kResultFalse;
    }
    // One write of the whole encoding; a stream that takes less is reported, never taken as
    // a record (the host would read a cut one).
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32>::max()))
    {
        // The stream counts in int32. A size of 2147483648 would turn negative in the cast below,
        // so it is refused before the write.
        CLog::LogError("parameters", "[NKS] Failed to write: ", bytes.size(), " bytes are more than one write takes");
        return kResultFalse;
    }
    const auto size = static_cast<int32>(bytes.size());
    // Starts at zero so that a stream which reports success without setting the count is treated
    // as a short write.
    int32 written = 0;
    if (stream->write(bytes.data(), size, &written) != kResultOk || written != size)
    {
        CLog::LogError("parameters", "[NKS] Failed to write: the stream took ", written, " of ", size, " bytes");
        return kResultFalse;
    }
    return kResultOk;
}

bool BaseController::WriteNKSFile()
{
    const NKSPerformanceAssignments performance = GetDefaultPerformanceAssignments();
    const std::vector<NKSGroup> groups = BuildNKSSections();
    // Two separate results: opened decides whether the menu has content, written is what the
    // caller gets. A disk that fills up during the listing still shows the full menu but returns
    // false.
    bool opened = false;
    bool written = false;
    std::string desktop;
    if (!GetKnownFolderPath(KnownFolder::Desktop, desktop) || desktop.empty())
        CLog::LogError("parameters", "[NKS] No desktop folder for the parameter listing");
    else
    {
        // The name comes from the instrument catalogue: it must stay one file in that folder.
        const std::string fileName = NKSTextFileName(GetInstrumentDisplayName(mSlots[0].mInstrumentKey, false));
        // Tested before the name is joined to the folder, since a path separator in it could lead
        // the file elsewhere.
        if (!IsSafeFileName(fileName))
            CLog::LogError("parameters", "[NKS] Refused parameter listing name: ", fileName);
        else if (std::ofstream file(Utf8ToPath(desktop) / fileName, std::ios::out | std::ios::trunc); file)
        {
            opened = true;
            WriteNKSTextFile(file, performance, groups);
            // Buffered text can fail as late as the moment it is written out, so the stream is
            // flushed before its state is read.
            file.flush();
            written = static_cast<bool>(file);
        }
    }
    // The listing is shown as a menu too; the choice means nothing. Without a file the menu is
    // empty, which is all the user learns of the failure.
    JuceCorvellLib::DeclarativeUI::MenuRunner::Show(
        opened ? BuildNKSFileMenu(performance, groups) : juce::PopupMenu(),
        juce::PopupMenu::Options().withMousePosition(), [](int) {});
    return written;
}

NKSPerformanceAssignments BaseController::GetDefaultPerformanceAssignments() const
{
    NKSPerformanceAssignments knobs;
    const JuceCorvellLib::MidiAssignmentConfig* found = FindConfigNamed(kPerformanceConfigName);
    if (found == nullptr)
        return knobs;
    const JuceCorvellLib::MidiAssignmentConfig config = *found;
    for (const int32_t controller : kPerformanceControllers)
    {
        if (knobs.size() >= kMaxPerformanceKnobs)
            break;
        // A controller that is unassigned, or assigned to a negative id, is left out and the later
        // ones move up. If 71 has no parameter, 76 becomes the second knob; the page has no gaps.
        if (!config.IsAssigned(controller, 0))
            continue;
        const int32_t id = config.GetParamId(controller, 0);
        if (id < 0)
            continue;
        const ParameterDescriptor& descriptor = GetParamDescriptor(static_cast<uint32_t>(id));
        // The short name is preferred for the knob, with the parameter's full name as the fallback
        // when there is none.
        knobs.emplace_back(static_cast<uint32_t>(id),
                           descriptor.mShortDisplayName.empty() ? descriptor.mName : descriptor.mShortDisplayName);
    }
    return knobs;
}

//==============================================================================
// The light guide

void BaseController::UpdateKeyboardLightGuide(int32_t paramId)
{
    if (!mNKSHostNotifier.IsNKSHost())
        return;
    // Pairs a reserved parameter's id with its present normalised value. An instrument that lacks
    // the parameter yields an empty optional, which is how Compute learns that it is absent.
    auto param = [this](uint32_t index) -> std::optional<KeyboardLightGuide::Param> {
        const auto id = GetReservedParamId(index, 0);
        if (!id)
            return std::nullopt;
        return KeyboardLightGuide::Param { *id, GetParamNormalizedValue(*id) };
    };

    KeyboardLightGuide::Inputs inputs;
    inputs.mFirstPlayableNote = param(kReservedFirstPlayableNote);
    // The normalised value of a list parameter says nothing without the length of its list, so the
    // item count goes along with it.
    if (inputs.mFirstPlayableNote)
        inputs.mFirstPlayableNoteNames =
            static_cast<int32_t>(GetParamDescriptor(inputs.mFirstPlayableNote->mId).GetItemList().mItems.size());
    inputs.mNoteColor1 = GetReservedParamId(kReservedNoteColor1, 0);
    // One unsigned comparison covers both ends of the 128 note colours. With the first colour at
    // id 500, id 627 gives 127 and passes, 628 gives 128 and fails, and 499 wraps to 4294967295
    // and fails. kAllParams is ruled out first because it stands for no single parameter.
    if (inputs.mNoteColor1 && paramId != KeyboardLightGuide::kAllParams
        && static_cast<uint32_t>(paramId) - *inputs.mNoteColor1 < 128)
        inputs.mNoteColorValue = GetParamNormalizedValue(static_cast<uint32_t>(paramId));
    inputs.mSplitMode = param(kReservedSplitMode);
    inputs.mSplitPoint = param(kReservedSplitPoint);
    inputs.mBassOnOff = param(kReservedBassOnOff);
    inputs.mGreyKeys = param(kReservedGreyKeys);
    inputs.mLowerSplit = param(kReservedLowerSplit);
    inputs.mUpperSplit = param(kReservedUpperSplit);
    inputs.mMidiMode = param(kReservedMidiMode);

    // Compute decides which keys the change touches; the keys it does not return are not sent.
    for (const KeyboardLightGuide::KeyState& key : KeyboardLightGuide::Compute(paramId, inputs))
        mNKSHostNotifier.SendKeyColor(key.mKey, key.mState);
}

void BaseController::ShowOnHostKeyboard(uint32_t id, const ParamValue& value)
{
    // A call from another thread is dropped here, not handed over.
    if (!IsMessageThread() || !mNKSHostNotifier.IsNKSHost())
        return;
    // The subtraction wraps for ids below the first note, as in UpdateKeyboardLightGuide, so one
    // test bounds both ends. A keyboard note reports a key press and returns without touching the
    // colours.
    if (const auto firstNote = GetReservedParamId(kReservedKeyboardNote1, 0); firstNote && id - *firstNote < 128)
    {
        // Data values count as released, as does a float of zero or less.
        const bool pressed = value.IsFloat() && value.GetFloat() > 0.0f;
        mNKSHostNotifier.SendKeyPress(static_cast<uint8_t>(id - *firstNote), pressed ? 1 : 0);
        return;
    }
    UpdateKeyboardLightGuide(static_cast<int32_t>(id));
}

//==============================================================================
// A VST3 host's NKS interface

void BaseController::AttachNKSHost(FUnknown* context)
{
    // Leaves the interface held so far untouched; it is replaced only when a plain VST3 host is
    // asked.
    if (!IsPlainVst3Host())
        return;
    nks::INKSHost* host = nullptr;
    // A null context or a refused query ends with a null host, which clears the earlier interface
    // below instead of keeping it.
    if (context == nullptr
        || context->queryInterface(nks::INKSHost::iid, reinterpret_cast<void**>(&host)) != kResultOk)
        host = nullptr;
    // The answer replaces what we held; queryInterface gave us its reference.
    mNKSHostNotifier.SetHostInterface(host);
    // owned() takes over the reference without adding another, so it is released once. The
    // notifier got the new pointer first: this assignment may release the old interface, and
    // nothing should still point to it by then.
    mNKSHost = owned(host);
}

void BaseController::ReleaseNKSHost() noexcept
{
    // Same order as in AttachNKSHost: the notifier lets go of the pointer before the reference
    // behind it is dropped.
    mNKSHostNotifier.SetHostInterface(nullptr);
    mNKSHost = nullptr;
}

} // namespace Corvell::WrapperLib
