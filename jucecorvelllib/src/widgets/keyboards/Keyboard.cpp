/*
 * Builds a piano keyboard from a folder of key pictures and turns clicks and drags into values of
 * one parameter per note. The folder is scanned at construction into a map sorted by note; the key
 * components are created from it later, then sized to the keyboard's height at each layout. The
 * keyboard listens to its keys: a press, drag or release ends in a velocity written to the key
 * concerned. A second map, indexed by the key the mouse went down on, remembers which note that
 * press currently holds. State changes reported by a key select its pressed or released bounds.
 */
#include "jucecorvelllib/src/widgets/keyboards/Keyboard.h"

#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/AtoiSaturated.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonKeys.h"
#include "jucecorvelllib/src/widgets/keyboards/KeyboardNames.h"
#include "jucecorvelllib/src/widgets/keyboards/KeyboardSupport.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace
{
namespace Names = KeyboardNames;
using DeclarativeUI::SmartComponent;
using namespace ButtonKeys;

const std::string kErrorA = "Keyboard bitmap name not well formed : key_up_MIDI_bounds_POSXSTART_POSXEND ";
const std::string kErrorB = "Keyboard bitmap name not well formed : key_up_MIDI_bounds_POSXSTART_POSXEND_top ";

std::string OptionalText(const std::string& name, const XmlNode& element, DeclarativeUI::SShared& shared)
{
    return shared.GetOptionalStringAttribute(name, &element, nullptr, "");
}

std::int32_t ReadExpression(const std::string& name, const XmlNode& element, const XmlNode* style,
                            DeclarativeUI::SShared& shared, double defaultValue)
{
    const double value = GetAttribute<double>(name, &element, style, defaultValue, shared.mNumericConstants,
                                              static_cast<double>(INT_MAX));
    // Casting a non-finite double, or one below the int range, is undefined behaviour, so both are
    // refused first. The cast then truncates: 10.9 gives 10.
    if (!std::isfinite(value) || value < static_cast<double>(INT_MIN))
        CORVELL_THROW("Attribute (" + name + ") is not a valid number");
    return static_cast<std::int32_t>(value);
}

// The notes before a white note back to the previous white one.
std::int32_t PreviousWhiteDistance(std::int32_t note) noexcept
{
    // C and F have no black key on their left, so their white neighbour is one note below: 65 (F)
    // gives 64 (E). Other white notes are two above theirs: 62 (D) gives 60 (C). The result has no
    // meaning for a black note; callers filter those out.
    const std::int32_t pitchClass = ((note % 12) + 12) % 12;
    return (pitchClass == 0 || pitchClass == 5) ? 1 : 2;
}

} // namespace

// --- KeyboardKey ---

KeyboardKey::KeyboardKey(const std::string& name, std::int32_t note,
                         DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t paramIndex)
    : ButtonControlled(name, true, generator, paramIndex), mNote(note)
{
    // The keyboard starts a note in its click callback and ends it on mouse up, so the click has
    // to come with the press.
    mClickOnMouseDown = true;
    RefuseDiscreteKeyParameter(*this, "Keyboard");
    // The keyboard re-places its keys from their picture-pixel bounds at the view's scale.
    SetChildResizeMode(DeclarativeUI::ChildResizeMode::ViewScale);
}

// Goes straight to SmartComponent, passing over any handling in ButtonControlled: the keyboard's
// listener callbacks choose the value to write, since a drag can move the note to another key.
// mouseUp does the same.
void KeyboardKey::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
}

void KeyboardKey::mouseUp(const juce::MouseEvent& event)
{
    SmartComponent::mouseUp(event);
}

// --- Keyboard ---

std::unique_ptr<Keyboard> Keyboard::Create(const XmlNode& element, const std::string& title,
                                           DeclarativeUI::SShared& shared)
{
    const std::string rawPath = RequiredKeyboardText(Names::kImgPath, element, shared);
    Settings settings;
    settings.mMidiFirst = AtoiSaturated(RequiredKeyboardText(Names::kMidiFirst, element, shared));
    settings.mNbKeys = AtoiSaturated(RequiredKeyboardText(Names::kNbKeys, element, shared));
    if (const std::string scale = OptionalText(Names::kScaleKeysPosX, element, shared); !scale.empty())
        settings.mScaleKeysPosX = ParseKeyPositionScale(scale);
    settings.mTransparency = AtoiSaturated(OptionalText(Names::kTransparency, element, shared)) > 0;
    settings.mAdjustSpacing = AtoiSaturated(OptionalText(Names::kAdjustSpacing, element, shared)) > 0;
    settings.mMinimalSpacing = ReadExpression(Names::kMinimalSpacing, element, nullptr, shared, 0.0);
    // The drag margin and the picture size option are read with the predefined style as well; the
    // attributes above are read without one.
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    settings.mDragMargin = ReadExpression(Names::kDragMargin, element, style, shared, 10.0);
    const bool only200p =
        GetBoolAttributeOrDefault(Names::kOnly200pImages, &element, style, true, shared.mNumericConstants);

    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    // Keys take consecutive parameters from this index in ascending note order: the third key uses
    // mFirstParamIndex + 2.
    settings.mFirstParamIndex = parameters.mIds.empty() ? parameters.mId : parameters.mIds.front();

    // Pictures are named relative to the resource folders, so the image manager resolves them
    // the same way as every other picture; "__SIZE__" kept unless the folder is fixed.
    const std::string relative = CorvellImageManager::GetInstance()->ReplacePlaceholders(rawPath);
    // If the folder is not found, `folder` stays empty, the scan yields nothing and the
    // constructor's check is given a count of 0.
    std::string root;
    std::string folder;
    if (Resources::GetInstance()->FindFile(relative, root, false))
        folder = root + relative;
    // The prefix only goes into the stored picture paths; the scan reads `folder`. The raw path
    // leaves its placeholders in those stored names.
    const std::string prefix = only200p ? relative : rawPath;
    return std::make_unique<Keyboard>(title, parameters.mGenerator, settings, folder, prefix);
}

Keyboard::Keyboard(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                   const Settings& settings, const std::string& folder, const std::string& prefix)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"), mGenerator(generator), mSettings(settings)
{
    // The scan reads the note range and the position scale from mSettings, which must therefore be
    // set before it runs.
    FillMapKeysInfos(folder, prefix);
    // Scanned notes are distinct and lie within the configured range, so the count alone tells
    // whether one is missing: 25 entries for 25 keys from 48 can only be 48 to 72.
    CheckKeyFolderNotes(mSettings.mNbKeys, mSettings.mMidiFirst, static_cast<std::int32_t>(mKeysInfos.size()),
                        mKeysInfos.empty() ? 0 : mKeysInfos.begin()->first);
}

Keyboard::~Keyboard()
{
    // The keys are owned by the SmartComponent base, which is destroyed after this body, so they
    // must forget this listener while it still exists.
    RemoveKeyListeners();
}

void Keyboard::RemoveKeyListeners()
{
    for (auto& [note, info] : mKeysInfos)
        for (KeyboardKey* key : {info.mKey, info.mBottomKey})
            if (key != nullptr)
                key->RemoveListener(this);
}

// Reads names such as key_up_60_bounds_120_150: the second token is the state, the third the note,
// the fifth the left edge. The right edge is not read, as widths come from the pictures. A seventh
// token, "top" or "bottom", marks one half of a split key. Names with fewer than five tokens are
// skipped; a malformed longer one empties the map and throws.
void Keyboard::FillMapKeysInfos(const std::string& folder, const std::string& prefix)
{
    mKeysInfos.clear();
    if (folder.empty())
        return;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // Given an error code, the iterator yields an empty loop instead of throwing when the folder
    // cannot be opened.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (!entry.is_directory(error))
            files.push_back(entry.path());
    // A stable order, so the same faulty name is reported on every system.
    std::sort(files.begin(), files.end());
    // In 64 bits, because a large first note plus a large count could overflow an int. `last` is
    // exclusive: 48 and 25 keys give 73.
    const std::int64_t first = mSettings.mMidiFirst;
    const std::int64_t last = first + mSettings.mNbKeys;
    for (const auto& file : files)
    {
        const std::vector<std::string> tokens = SplitKeyName(file.stem().string());
        if (tokens.size() < 5)
            continue;
        const std::string path = prefix + "/" + file.filename().string();
        const auto fail = [this, &file](const std::string& text) {
            mKeysInfos.clear();
            CORVELL_THROW(text + file.string());
        };
        if (tokens[0] != "key" || tokens[3] != "bounds")
            fail(kErrorA);
        std::int32_t note = 0;
        std::int32_t x = 0;
        try
        {
            note = ParseKeyboardInteger(tokens[2]);
            // Notes outside the range are skipped before their position is parsed, so a bad
            // position in such a name raises no error.
            if (note < first || note >= last)
                continue;
            // Truncates toward zero: position 121 at scale 0.5 gives 60. The limit below is
            // written as a negated <= so that NaN is refused too.
            const double scaled =
                std::trunc(static_cast<double>(static_cast<float>(ParseKeyboardInteger(tokens[4])) * mSettings.mScaleKeysPosX));
            // Positions are later shifted by the first key's: both must stay well inside int.
            if (!(std::abs(scaled) <= static_cast<double>(INT_MAX / 2)))
                CORVELL_THROW("Keyboard bitmap position out of range : " + file.string());
            x = static_cast<std::int32_t>(scaled);
        }
        catch (...)
        {
            mKeysInfos.clear();
            throw;
        }
        const bool split = tokens.size() == 7;
        const bool top = split && tokens[6] == "top";
        if (split && !top && tokens[6] != "bottom")
            fail(kErrorB);
        if (tokens[1] == "up")
        {
            KeyInfo& info = mKeysInfos[note];
            // A single split "up" picture switches the whole keyboard to split mode, which also
            // changes how drags and releases are handled. "down" pictures do not set it.
            mHasTopBottom = mHasTopBottom || split;
            (split && !top ? info.mUpBottomImage : info.mUpImage) = path;
            // Both halves of a split key write this same field, so the file read last decides.
            info.mUpPosX = x;
        }
        else if (tokens[1] == "down")
        {
            KeyInfo& info = mKeysInfos[note];
            (split && !top ? info.mDownBottomImage : info.mDownImage) = path;
            info.mDownPosX = x;
        }
        else
            fail(kErrorA);
    }
}

// Null for an unknown note, and for a known one whose component has not been created yet. For a
// split key this is the main half; the bottom half is bound to the same parameter, so writing
// through this one is enough.
KeyboardKey* Keyboard::GetKey(std::int32_t note) const
{
    const auto found = mKeysInfos.find(note);
    return found == mKeysInfos.end() ? nullptr : found->second.mKey;
}

// Works in two passes: the first creates the keys and notes their addresses in mKeysInfos, the
// second attaches them and hands over ownership.
void Keyboard::InitAsynchronouslyAtTheEnd()
{
    // mKeysInfos still points to the keys of an earlier run, so the listeners must be removed
    // before those keys are deleted.
    RemoveKeyListeners();
    DeleteAllChildren();
    std::int32_t ordinal = 0;
    std::vector<std::unique_ptr<KeyboardKey>> keys;
    for (auto& [keyNote, info] : mKeysInfos)
    {
        // A copy: a lambda may not capture a structured binding before C++20's later compilers.
        const auto note = keyNote;
        const std::string name = getName().toStdString() + "_" + std::to_string(note);
        const std::int32_t param = mSettings.mFirstParamIndex + ordinal++;
        // The hover pictures repeat the pressed and released ones, so hovering does not change a
        // key's look.
        const auto make = [&](const std::string& keyName, const std::string& down, const std::string& up) {
            auto key = std::make_unique<KeyboardKey>(keyName, note, mGenerator, param);
            key->SetBackgroundImage(kImgOn, down, false);
            key->SetBackgroundImage(kImgHoverOn, down, false);
            key->SetBackgroundImage(kImgOff, up, false);
            key->SetBackgroundImage(kImgHoverOff, up, false);
            return key;
        };
        keys.push_back(make(name, info.mDownImage, info.mUpImage));
        // The raw pointer stays valid when the vector grows or its unique_ptr is moved, because
        // the key itself does not move.
        info.mKey = keys.back().get();
        info.mBottomKey = nullptr;
        if (mHasTopBottom && !info.mDownBottomImage.empty())
        {
            keys.push_back(make(name + "_Bottom", info.mDownBottomImage, info.mUpBottomImage));
            info.mBottomKey = keys.back().get();
        }
    }

    // Shifts the keys so that the first one starts at 0: with its pictures at 118 (down) and 120
    // (up) the offset is 118, leaving 0 and 2. On a second run the smaller is already 0, so
    // nothing moves again.
    if (const auto firstKey = mKeysInfos.find(mSettings.mMidiFirst); firstKey != mKeysInfos.end())
        mXOffset = std::min(firstKey->second.mDownPosX, firstKey->second.mUpPosX);
    for (auto& [note, info] : mKeysInfos)
    {
        info.mDownPosX -= mXOffset;
        info.mUpPosX -= mXOffset;
    }

    const auto count = static_cast<std::int32_t>(mKeysInfos.size());
    auto owned = keys.begin();
    ordinal = 0;
    for (auto& [note, info] : mKeysInfos)
    {
        // In JUCE, -1 inserts a child in front of its siblings and 0 behind them. With
        // transparency and 25 keys, the 12 lowest each go in front of the previous one and the
        // others each go behind, so the overlap runs toward the middle. Without it, each key lies
        // behind its left neighbour.
        const int z = (mSettings.mTransparency && ordinal < count / 2) ? -1 : 0;
        ++ordinal;
        for (KeyboardKey* key : {info.mKey, info.mBottomKey})
        {
            if (key == nullptr)
                continue;
            key->AddListener(this);
            key->setVisible(true);
            addChildComponent(key, z);
            // These first bounds are in picture pixels. They also decide whether a key is laid out
            // at all: without a released picture the width is 0 and UpdateChildrenBounds skips the
            // key.
            const juce::Image off = key->GetNamedImage(kImgOff);
            key->setBounds(info.mUpPosX, 0, off.getWidth(), off.getHeight());
            // `owned` advances in step with this loop because the keys were pushed in the same
            // order, main half then bottom half. Absent halves were never pushed, and the
            // `continue` above leaves the iterator alone for them.
            AddOwnedChild(std::move(*owned++));
        }
    }

    if (mHasTopBottom)
    {
        // Runs once all the keys are attached, as it rearranges the stacking chosen by the
        // insertions above.
        StackSplitKeys(mSettings.mMidiFirst, count, [this](std::int32_t note, bool bottom) { BringToFront(note, bottom); });
    }
    UpdateChildrenBounds();
}

// A note or half that does not exist is ignored, so the caller need not know which keys are split.
void Keyboard::BringToFront(std::int32_t note, bool bottom)
{
    const auto found = mKeysInfos.find(note);
    if (found == mKeysInfos.end())
        return;
    if (KeyboardKey* key = bottom ? found->second.mBottomKey : found->second.mKey; key != nullptr)
        key->toFront(true);
}

void Keyboard::UpdateChildrenBounds()
{
    // The base class runs first because the x positions it gives the keys are read back below;
    // widths and heights are then recomputed from the pictures.
    SmartComponent::UpdateChildrenBounds();
    const auto height = static_cast<float>(getHeight());
    // A missing or unreadable picture has no height to scale by: its key keeps zero size.
    const auto scaled = [height](const juce::Image& image, std::int32_t& w, std::int32_t& h) {
        if (image.getHeight() <= 0)
        {
            w = h = 0;
            return;
        }
        // Fits the picture to the full keyboard height and keeps its proportions: 40 x 200 in a
        // height of 100 becomes 20 x 100.
        const float factor = height / static_cast<float>(image.getHeight());
        w = static_cast<std::int32_t>(static_cast<float>(image.getWidth()) * factor);
        h = static_cast<std::int32_t>(static_cast<float>(image.getHeight()) * factor);
    };
    std::vector<std::int32_t> laidOut;
    for (auto& [note, info] : mKeysInfos)
    {
        if (info.mKey == nullptr || info.mKey->getWidth() <= 0)
            continue;
        // Both states share the x just set by the base class; only their sizes can differ.
        info.mPressedX = info.mReleasedX = info.mKey->getX();
        scaled(info.mKey->GetNamedImage(kImgOn), info.mPressedWidth, info.mPressedHeight);
        scaled(info.mKey->GetNamedImage(kImgOff), info.mReleasedWidth, info.mReleasedHeight);
        ApplyGeometry(info, false);
        laidOut.push_back(note);
    }
    if (!mSettings.mAdjustSpacing)
        return;
    // The pixels between a white key and the right edge of the white key before it, negative when
    // they overlap: a key at 40 after one at 20 that is 18 wide has a gap of 2. There is none for
    // a black key or when the previous white note is not on the keyboard. `previous` is set only
    // when a gap is returned.
    const auto gapBefore = [this](std::int32_t note, KeyInfo*& previous) -> std::optional<std::int32_t> {
        if (!IsWhiteNote(note))
            return std::nullopt;
        // In 64 bits: the lowest note may be the smallest int.
        const std::int64_t previousNote = static_cast<std::int64_t>(note) - PreviousWhiteDistance(note);
        if (previousNote < std::numeric_limits<std::int32_t>::min())
            return std::nullopt;
        const auto found = mKeysInfos.find(static_cast<std::int32_t>(previousNote));
        if (found == mKeysInfos.end())
            return std::nullopt;
        previous = &found->second;
        return mKeysInfos.at(note).mPressedX - (previous->mPressedX + previous->mPressedWidth);
    };
    // Also a ceiling for the smallest gap. It remains when no pair of white keys exists, but then
    // the second loop has nothing to adjust.
    std::int32_t minGap = 1000;
    for (const std::int32_t note : laidOut)
    {
        KeyInfo* previous = nullptr;
        if (const auto gap = gapBefore(note, previous))
            minGap = std::min(minGap, *gap);
    }
    // Gaps of 2, 3 and 4 with a minimal spacing of 0 give a target of 2; a minimal spacing of 3
    // raises it to 3.
    const std::int32_t target = std::max(mSettings.mMinimalSpacing, minGap);
    for (const std::int32_t note : laidOut)
    {
        KeyInfo* previous = nullptr;
        const auto gap = gapBefore(note, previous);
        if (!gap || *gap == target)
            continue;
        // Only the left key's width changes, never a position: a gap of 4 with a target of 2
        // widens it by 2, while a gap below the target narrows it. Each key precedes at most one
        // white key, so one correction does not disturb the other gaps.
        previous->mPressedWidth += *gap - target;
        previous->mReleasedWidth += *gap - target;
        ApplyGeometry(*previous, false);
    }
}

// Gives both halves of a split key the same bounds, with their top at 0. The drag code relies on
// that common top when it compares heights.
void Keyboard::ApplyGeometry(const KeyInfo& info, bool pressed)
{
    const juce::Rectangle<int> bounds =
        pressed ? juce::Rectangle<int>(info.mPressedX, 0, info.mPressedWidth, info.mPressedHeight)
                : juce::Rectangle<int>(info.mReleasedX, 0, info.mReleasedWidth, info.mReleasedHeight);
    if (info.mKey != nullptr)
        info.mKey->setBounds(bounds);
    if (mHasTopBottom && info.mBottomKey != nullptr)
        info.mBottomKey->setBounds(bounds);
}

std::int32_t Keyboard::GetVelocityFromPosition(bool isBlack, bool useWhiteRule, std::int32_t y,
                                               std::int32_t height) const
{
    if (height <= 0)
        return 1;
    const float ratio = static_cast<float>(y) / static_cast<float>(height);
    // A black key reaches full velocity halfway down: at y 30 of 100 a white key gives 38 and a
    // black one 76. A y above the key is negative and is clamped to 1.
    return VelocityFromRatio(isBlack && !useWhiteRule ? 2.0f * ratio : ratio);
}

// `parentKey` is the key the mouse went down on and stays the same during a drag, while `keyNum`
// is the note to sound. After a press on 60 dragged to 62, the entry for 60 holds 62. An unknown
// note is logged and leaves the map unchanged.
void Keyboard::NoteOnMouse(std::int32_t keyNum, std::int32_t velocity, std::int32_t parentKey)
{
    KeyboardKey* key = GetKey(keyNum);
    if (key == nullptr)
    {
        CORVELL_LOG_ERROR("midi", "Midi Note sent not enabled on Keyboard\n[LOG] ## inKeyNum = "
                                      + std::to_string(keyNum) + "\n[LOG] ## inParentKey = "
                                      + std::to_string(parentKey));
        return;
    }
    mPressedNotes[parentKey].mNote = keyNum;
    WriteKeyVelocity(*key, velocity, "Keyboard");
}

// Releases the note that the press holds now, which after a drag is not `parentKey` itself.
void Keyboard::NoteOffMouse(std::int32_t parentKey)
{
    const auto entry = mPressedNotes.find(parentKey);
    KeyboardKey* key = entry == mPressedNotes.end() ? nullptr : GetKey(entry->second.mNote);
    if (key == nullptr)
    {
        CORVELL_LOG_ERROR("midi", "Midi Note sent not enabled on Keyboard\n[LOG] ## inParentKey = "
                                      + std::to_string(parentKey));
        return;
    }
    WriteKeyVelocity(*key, 0, "Keyboard");
    // In split mode the entry outlives the release, because a drag calls this before the next note
    // on and still needs the last position stored there. The mouse up callback erases it.
    if (!mHasTopBottom)
        mPressedNotes.erase(entry);
}

void Keyboard::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent& event)
{
    auto* key = dynamic_cast<KeyboardKey*>(component);
    if (key == nullptr)
        return;
    const std::int32_t note = key->GetNote();
    const juce::Point<int> at = event.getPosition();
    NoteOnMouse(note, GetVelocityFromPosition(!IsWhiteNote(note), false, at.y, key->getHeight()), note);
    // Stores the press position in keyboard coordinates as the reference for the drag margin. The
    // lookup finds nothing if NoteOnMouse refused the note.
    if (mHasTopBottom)
        if (const auto entry = mPressedNotes.find(note); entry != mPressedNotes.end())
        {
            entry->second.mLastX = at.x + key->getX();
            entry->second.mLastY = key->getY() + at.y;
        }
}

void Keyboard::onSmartComponentMouseUp(SmartComponent* component, const juce::MouseEvent& /*event*/)
{
    auto* key = dynamic_cast<KeyboardKey*>(component);
    if (key == nullptr)
        return;
    // The release comes before the erase, since it looks up the held note in that entry.
    NoteOffMouse(key->GetNote());
    if (mHasTopBottom)
        mPressedNotes.erase(key->GetNote());
}

// JUCE keeps sending drag events to the key that was pressed, so the position is converted to
// keyboard coordinates to find the key now under the mouse. Away from the keys, the current note
// simply goes on sounding.
void Keyboard::onSmartComponentMouseDrag(SmartComponent* component, const juce::MouseEvent& event)
{
    auto* key = dynamic_cast<KeyboardKey*>(component);
    if (key == nullptr)
        return;
    const std::int32_t parent = key->GetNote();
    const juce::Point<int> at = event.getPosition();
    const std::int32_t X = at.x + key->getX();
    const std::int32_t Y = key->getY() + at.y;
    auto* target = dynamic_cast<KeyboardKey*>(getComponentAt(X, Y));
    const auto entry = mPressedNotes.find(parent);
    if (target == nullptr || entry == mPressedNotes.end())
        return;
    const std::int32_t cur = entry->second.mNote;
    const std::int32_t tgt = target->GetNote();
    bool retrigger = tgt != cur;
    if (mHasTopBottom)
    {
        // In double: a huge "drag-margin" at a large scale does not fit an int, nor do the bounds
        // it gives around the last position.
        const double margin = std::ceil(static_cast<double>(GetScaleFactor() * static_cast<float>(mSettings.mDragMargin)));
        const double lastX = entry->second.mLastX;
        const double lastY = entry->second.mLastY;
        // Measured from the target's top, yet comparable with lastY because the keys are laid out
        // with their top at 0.
        const double Yt = static_cast<double>(Y) - target->getY();
        // The mouse must travel past the margin in the direction of the new note, which stops
        // notes flickering at a key's edge: with lastX 100 and a margin of 10, a higher note needs
        // X above 110 and a lower one X below 90.
        retrigger = (tgt > cur && X > lastX + margin) || (tgt < cur && X < lastX - margin);
        // A mostly vertical move also counts between colours: down from black to white, or up from
        // white to black. When the target is the current note, both tests fail.
        if (!retrigger)
            retrigger = (IsWhiteNote(tgt) && !IsWhiteNote(cur) && Yt > lastY + margin)
                        || (!IsWhiteNote(tgt) && IsWhiteNote(cur) && Yt < lastY - margin);
        if (retrigger)
        {
            // The reference moves only when the note changes, so small movements add up until they
            // exceed the margin.
            entry->second.mLastX = X;
            entry->second.mLastY = Y;
        }
    }
    if (!retrigger)
        return;
    CLog::Log("gui_event", kLogNotice, "Drag kbd - release note " + std::to_string(cur));
    // Must precede NoteOnMouse, which overwrites the held note. Without split halves this erases
    // the entry, so `entry` may not be used from here on.
    NoteOffMouse(parent);
    // A dragged note follows the white rule even on a black key: halfway down gives 63, where a
    // click there would give 127.
    const std::int32_t velocity = GetVelocityFromPosition(false, true, at.y, target->getHeight());
    CLog::Log("gui_event", kLogNotice, "Drag event from " + std::to_string(parent) + " to " + std::to_string(tgt)
                                           + "(velo:" + std::to_string(velocity) + ")");
    NoteOnMouse(tgt, velocity, parent);
}

void Keyboard::onSmartComponentStateChanged(SmartComponent* component)
{
    auto* key = dynamic_cast<KeyboardKey*>(component);
    if (key == nullptr)
        return;
    // The state is taken from the main key even when the bottom half reports the change, so both
    // halves switch bounds together.
    if (const auto found = mKeysInfos.find(key->GetNote()); found != mKeysInfos.end() && found->second.mKey != nullptr)
        ApplyGeometry(found->second, found->second.mKey->GetToggleState());
}

} // namespace Corvell::JuceCorvellLib
