/*
 * Builds a keyboard from a folder of key pictures and turns mouse gestures on it into key
 * velocities. Create reads the attributes, the constructor scans the folder into mKeysInfos, and
 * InitAsynchronouslyAtTheEnd makes the key components from that map, so the scan has to come
 * first. A key chooses among eight pictures by its own toggle state and two flags about the keys
 * to its left, so a state change also refreshes a neighbour on the right. The click, drag and
 * mouse-up handlers share mPressedNotes, keyed by the note where the press began, whose entry
 * holds the note sounding now.
 */
#include "jucecorvelllib/src/widgets/keyboards/EightPositionsKeyboard.h"

#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/AtoiSaturated.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/widgets/keyboards/KeyboardNames.h"
#include "jucecorvelllib/src/widgets/keyboards/KeyboardSupport.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace Corvell::JuceCorvellLib
{

namespace
{
namespace Names = KeyboardNames;
using DeclarativeUI::SmartComponent;

// Gives an invalid image for an empty path or one the manager refuses. A picture missing from the
// cache is reloaded once and looked up again, which may still fail, so callers have to cope with
// an invalid result.
juce::Image LoadPicture(const std::string& path)
{
    if (path.empty())
        return {};
    CorvellImageManager* images = CorvellImageManager::GetInstance();
    std::string name;
    if (!images->GetImage(path, name, false, true))
        return {};
    juce::Image image = images->FindCachedImage(name);
    if (!image.isValid())
    {
        images->ReloadImage(name);
        image = images->FindCachedImage(name);
    }
    return image;
}

// Directory iteration has no specified order, so the sort makes the scan repeatable. With the
// error_code form, a folder that cannot be opened gives an empty list instead of an exception.
template <typename Range>
std::vector<std::filesystem::path> SortedEntries(const std::filesystem::path& folder, bool folders)
{
    std::error_code error;
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : Range(folder, error))
        if (entry.is_directory(error) == folders)
            entries.push_back(entry.path());
    std::sort(entries.begin(), entries.end());
    return entries;
}

} // namespace

// --- EightPositionsKeyboardKey ---

EightPositionsKeyboardKey::EightPositionsKeyboardKey(const std::string& name, std::int32_t note,
                                                     DeclarativeUI::IParameterControllerGenerator* generator,
                                                     std::int32_t paramIndex)
    : ButtonControlled(name, true, generator, paramIndex), mNote(note)
{
    mClickOnMouseDown = true;
    RefuseDiscreteKeyParameter(*this, "EightPositionsKeyboard");
}

// Three bits form an index from 0 to 7. A pressed key with the white key on its left also pressed
// gives 1 + 4 = 5, which is the picture named pos_6, as file names count from 1.
std::int32_t EightPositionsKeyboardKey::ComputePosition() const noexcept
{
    return (GetToggleState() ? 1 : 0) + (mLeftBlackKeyPressed ? 2 : 0) + (mLeftWhiteKeyPressed ? 4 : 0);
}

void EightPositionsKeyboardKey::UpdatePosition()
{
    const std::int32_t position = ComputePosition();
    // The second test makes the first load happen even when the computed position equals the
    // stored one.
    if (position != mPosition || !mCurrentImage.isValid())
    {
        mPosition = position;
        ReloadPositionImage();
    }
}

std::string EightPositionsKeyboardKey::GetKeyPositionImagePath(std::int32_t position) const
{
    // The list holds just the pictures added to this key, which can be fewer than eight. An index
    // past its end is logged and gives an empty path, which LoadPicture turns into an invalid
    // image.
    if (position >= 0 && position < static_cast<std::int32_t>(mPositionPaths.size()))
    {
        const std::string& path = mPositionPaths[static_cast<std::size_t>(position)];
        if (path.empty())
            CORVELL_LOG_ERROR("internal", "[EightPositionsKeyboard] Position path is an empty string");
        // Placeholders are replaced at each call rather than once, so a reload after a size change
        // picks the picture for the new size.
        return CorvellImageManager::GetInstance()->ReplacePlaceholders(path);
    }
    CORVELL_LOG_ERROR("internal",
                      "[EightPositionsKeyboard] Trying to access an element at an invalid position, mPositionPaths size : "
                          + std::to_string(mPositionPaths.size()) + " , position : " + std::to_string(position));
    return {};
}

void EightPositionsKeyboardKey::ReloadPositionImage()
{
    mCurrentImage = LoadPicture(GetKeyPositionImagePath(mPosition));
    repaint();
}

void EightPositionsKeyboardKey::mouseDown(const juce::MouseEvent& event)
{
    // Goes straight to SmartComponent, past whatever the button base would do with the press; the
    // keyboard, as the key's listener, writes the velocity instead.
    SmartComponent::mouseDown(event);
}

void EightPositionsKeyboardKey::mouseUp(const juce::MouseEvent& event)
{
    SmartComponent::mouseUp(event);
}

bool EightPositionsKeyboardKey::hitTest(int x, int y)
{
    // Every pointer move asks: the site keeps a silenced line cheap.
    CORVELL_LOG_AT("gui_event", kLogNotice, "Down  on component ", getName().toRawUTF8());
    // Without a picture the background colour decides: a fully transparent one lets the pointer
    // through to what lies behind.
    if (!mCurrentImage.isValid())
        return GetCurrentDrawable().GetBackground().GetColour().getAlpha() > 0;
    if (getWidth() <= 0 || getHeight() <= 0)
        return false;
    // Maps the point from component size to picture size: x = 5 in a key 20 wide with a picture 40
    // wide reads column 10. The size test above keeps the division from a zero divisor.
    const int px = x * mCurrentImage.getWidth() / getWidth();
    const int py = y * mCurrentImage.getHeight() / getHeight();
    if (px < 0 || py < 0 || px >= mCurrentImage.getWidth() || py >= mCurrentImage.getHeight())
        return false;
    // Pixels with alpha 0 to 63 do not count as the key, so a faint edge leaves the press to the
    // key underneath.
    return mCurrentImage.getPixelAt(px, py).getAlpha() > 63;
}

void EightPositionsKeyboardKey::PaintComponent(juce::Graphics& g)
{
    if (mCurrentImage.isValid())
        g.drawImage(mCurrentImage, getLocalBounds().toFloat());
}

// --- EightPositionsKeyboard ---

std::unique_ptr<EightPositionsKeyboard> EightPositionsKeyboard::Create(const XmlNode& element,
                                                                       const std::string& title,
                                                                       DeclarativeUI::SShared& shared)
{
    const std::string rawPath = RequiredKeyboardText(Names::kImgPath, element, shared);
    Settings settings;
    settings.mMidiFirst = AtoiSaturated(RequiredKeyboardText(Names::kMidiFirst, element, shared));
    settings.mNbKeys = AtoiSaturated(RequiredKeyboardText(Names::kNbKeys, element, shared));
    const auto optional = [&](const std::string& name) {
        return shared.GetOptionalStringAttribute(name, &element, nullptr, "");
    };
    if (const std::string scale = optional(Names::kScaleKeysPosX); !scale.empty())
        settings.mScaleKeysPosX = ParseKeyPositionScale(scale);
    settings.mTransparency = AtoiSaturated(optional(Names::kTransparency)) > 0;
    // Presence is tested apart from the value, so a height that reads as 0 still counts as given
    // and turns off the measuring of a picture.
    if (FindAttributeNode(Names::kBlackKeyHeight, &element, nullptr) != nullptr)
    {
        settings.mHasBlackKeyHeight = true;
        settings.mBlackKeyHeight = AtoiSaturated(optional(Names::kBlackKeyHeight));
    }
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    // The first parameter of a list, or the single one. Keys take consecutive indices from here in
    // InitAsynchronouslyAtTheEnd.
    settings.mFirstParamIndex = parameters.mIds.empty() ? parameters.mId : parameters.mIds.front();

    const std::string relative = CorvellImageManager::GetInstance()->ReplacePlaceholders(rawPath);
    std::string root;
    std::string folder;
    // The search is for info.txt, and it yields the root under which the picture folder lies. When
    // it fails, folder stays empty and the scan finds no keys.
    if (Resources::GetInstance()->FindFile(relative + "/info.txt", root, false))
        folder = root + relative;
    // The scan stores paths that start with folder. Cutting off folder.size() characters leaves a
    // tail such as /key_60/pos_1_x_0.png, which is then put behind the raw path.
    auto keyboard = std::make_unique<EightPositionsKeyboard>(title, parameters.mGenerator, settings, folder);
    // Pictures are stored with the size placeholder, so they follow later size changes.
    for (auto& [note, info] : keyboard->mKeysInfos)
        for (auto* paths : {&info.mLowerPaths, &info.mUpperPaths})
            for (std::string& path : *paths)
                if (!path.empty())
                    path = rawPath + path.substr(folder.size());
    return keyboard;
}

EightPositionsKeyboard::EightPositionsKeyboard(const std::string& name,
                                               DeclarativeUI::IParameterControllerGenerator* generator,
                                               const Settings& settings, const std::string& folder)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"), mGenerator(generator), mSettings(settings),
      mTransformed(name + "_Transformed")
{
    // A declared height gives the ratio in UpdateAfterChildrenLoading, so the first click on a
    // black key must not replace it with a measured one.
    mHasBlackKeyRatio = settings.mHasBlackKeyHeight;
    FillMapKeysInfos(folder);
    CheckKeyFolderNotes(mSettings.mNbKeys, mSettings.mMidiFirst, static_cast<std::int32_t>(mKeysInfos.size()),
                        mKeysInfos.empty() ? 0 : mKeysInfos.begin()->first);
    SetChildResizeMode(DeclarativeUI::ChildResizeMode::ViewScale);
}

EightPositionsKeyboard::~EightPositionsKeyboard()
{
    RemoveKeyListeners();
}

// The map only borrows its key pointers; mTransformed owns the components. This therefore has to
// run before those children are deleted.
void EightPositionsKeyboard::RemoveKeyListeners()
{
    for (auto& [note, info] : mKeysInfos)
        for (EightPositionsKeyboardKey* key : {info.mLowerKey, info.mUpperKey})
            if (key != nullptr)
                key->RemoveListener(this);
}

void EightPositionsKeyboard::FillMapKeysInfos(const std::string& folder)
{
    mKeysInfos.clear();
    if (folder.empty())
        return;
    // In 64 bits: a range at the top of the int range ends past it.
    const std::int64_t first = mSettings.mMidiFirst;
    // The end is exclusive: a first note of 36 with 49 keys accepts notes 36 to 84.
    const std::int64_t last = first + mSettings.mNbKeys;
    for (const auto& keyFolder : SortedEntries<std::filesystem::directory_iterator>(folder, true))
    {
        const std::string folderName = keyFolder.filename().string();
        const std::vector<std::string> folderTokens = SplitKeyName(folderName);
        // A folder named "key" alone has no note to read: it is no key either.
        if (folderTokens[0] != "key" || folderTokens.size() < 2)
        {
            // A folder that is no key ends the whole scan, not just its own turn: keys sorted
            // before it stay in the map, those after it are not read.
            CORVELL_LOG_ERROR("gui", "Folder found in EightPositionsKeyboard path is not a key : " + folderName);
            return;
        }
        const std::int32_t note = ParseKeyboardInteger(folderTokens[1]);
        if (note < first || note >= last)
            continue;
        for (const auto& file : SortedEntries<std::filesystem::directory_iterator>(keyFolder, false))
        {
            // Two name forms are accepted. lower_pos_3_x_120 is position 3 of the lower part at x
            // 120, and pos_3_x_120 is the same for the upper part. In the longer form, a first
            // word other than lower also means the upper part.
            const std::vector<std::string> tokens = SplitKeyName(file.stem().string());
            bool lower = false;
            std::string number;
            std::string x;
            if (tokens.size() >= 5 && tokens[1] == "pos" && tokens[3] == "x")
            {
                lower = tokens[0] == "lower";
                number = tokens[2];
                x = tokens[4];
            }
            else if (tokens.size() >= 4 && tokens[0] == "pos" && tokens[2] == "x")
            {
                number = tokens[1];
                x = tokens[3];
            }
            // Zero marks a name that could not be read. It stays for a name of neither form and is
            // set again when either number fails to parse, so a bad x rejects the file too.
            std::int32_t position = 0;
            std::int32_t left = 0;
            try
            {
                position = number.empty() ? 0 : ParseKeyboardInteger(number);
                left = x.empty() ? 0 : ParseKeyboardInteger(x);
            }
            catch (const std::exception&)
            {
                position = 0;
            }
            // Positions outside 1..8 would index past the eight pictures of a key.
            if (position < 1 || position > kPositions)
            {
                // The map is emptied first, so no half-read keyboard remains. A stray file inside
                // a key folder ends here as well, since its name gives no position.
                mKeysInfos.clear();
                CORVELL_THROW("EightPositionsKeyboard picture name not well formed : pos_N_x_X with N in 1..8 "
                              + file.string());
            }
            // The entry appears with the first picture, so an empty key folder makes no key. Both
            // parts share mPositionX: as pos_ sorts after lower_, the x of the upper picture is
            // the one that stays.
            PositionKeyInfo& info = mKeysInfos[note];
            const auto index = static_cast<std::size_t>(position - 1);
            (lower ? info.mLowerPaths : info.mUpperPaths)[index] = file.string();
            info.mPositionX[index] = left;
        }
    }
}

EightPositionsKeyboardKey* EightPositionsKeyboard::GetUpperKey(std::int32_t note) const
{
    const auto found = mKeysInfos.find(note);
    return found == mKeysInfos.end() ? nullptr : found->second.mUpperKey;
}

// Null also for black notes and for white ones without a first lower picture, so callers must test
// the result.
EightPositionsKeyboardKey* EightPositionsKeyboard::GetLowerKey(std::int32_t note) const
{
    const auto found = mKeysInfos.find(note);
    return found == mKeysInfos.end() ? nullptr : found->second.mLowerKey;
}

void EightPositionsKeyboard::UpdateAfterChildrenLoading()
{
    // The ratio is the declared height over the keyboard's height at this moment: 60 in a keyboard
    // 100 high gives 0.6.
    if (mSettings.mHasBlackKeyHeight && getHeight() > 0)
        mBlackKeyRatio = static_cast<float>(mSettings.mBlackKeyHeight) / static_cast<float>(getHeight());
}

void EightPositionsKeyboard::InitAsynchronouslyAtTheEnd()
{
    // The listeners come off while the old keys still exist. After the deletion the pointers in
    // the map are stale until the loop below replaces them, so nothing may follow them in between.
    RemoveKeyListeners();
    mTransformed.DeleteAllChildren();
    DeleteAllChildren();
    std::int32_t ordinal = 0;
    mKeysWidth = 0;
    const auto count = static_cast<std::int32_t>(mKeysInfos.size());
    addAndMakeVisible(mTransformed, -1);
    for (auto& [note, info] : mKeysInfos)
    {
        const std::string name = getName().toStdString() + "_" + std::to_string(note) + "_";
        // Parameters are counted by place in the map, not by note: with a first index of 10, the
        // third key uses 12 even if notes are skipped between the keys.
        const std::int32_t param = mSettings.mFirstParamIndex + ordinal;
        std::unique_ptr<EightPositionsKeyboardKey> lower;
        if (IsWhiteNote(note) && !info.mLowerPaths[0].empty())
            lower = std::make_unique<EightPositionsKeyboardKey>(name + "Lower", note, mGenerator, param);
        auto upper = std::make_unique<EightPositionsKeyboardKey>(name + "Upper", note, mGenerator, param);
        // Stops at the first missing upper picture, so list indices stay equal to position
        // indices; pictures after a gap are not used.
        for (std::size_t j = 0; j < info.mUpperPaths.size() && !info.mUpperPaths[j].empty(); ++j)
        {
            upper->AddPositionPath(info.mUpperPaths[j]);
            const juce::Image picture = LoadPicture(upper->GetKeyPositionImagePath(static_cast<std::int32_t>(j)));
            info.mPositionWidth[j] = picture.getWidth();
            info.mUpperHeight[j] = picture.getHeight();
            // The total width is the furthest right edge of any loaded picture: one at x 700 that
            // is 24 wide makes it at least 724.
            mKeysWidth = std::max(mKeysWidth, info.mPositionX[j] + picture.getWidth());
            if (lower != nullptr && !info.mLowerPaths[j].empty())
            {
                lower->AddPositionPath(info.mLowerPaths[j]);
                info.mLowerHeight[j] = picture.getHeight();
            }
        }
        // In JUCE, -1 adds a child in front and 0 adds it at the back. With transparency and 8
        // keys, the first four each go in front of the ones before and the last four each go
        // behind, so the fourth key ends on top. Without it, earlier keys cover later ones.
        const int z = (mSettings.mTransparency && ordinal < count / 2) ? -1 : 0;
        ++ordinal;
        // Stored before UpdateNotePosition, which finds the keys through the map and returns at
        // once while the upper pointer is null.
        info.mUpperKey = upper.get();
        info.mLowerKey = lower.get();
        for (auto* part : {&upper, &lower})
        {
            if (*part == nullptr)
                continue;
            (*part)->AddListener(this);
            (*part)->setVisible(true);
            mTransformed.addChildComponent(part->get(), z);
        }
        UpdateNotePosition(note);
        mTransformed.AddOwnedChild(std::move(upper));
        if (lower != nullptr)
            mTransformed.AddOwnedChild(std::move(lower));
    }
    // The height is taken back to unscaled units: 200 at a scale of 2 gives 100. A scale of zero
    // or less counts as 1.
    const float scale = GetScaleFactor();
    mTransformed.setBounds(0, 0, mKeysWidth,
                           static_cast<int>(static_cast<float>(getHeight()) / (scale > 0.0f ? scale : 1.0f)));
    Layout();
    // StackSplitKeys chooses the notes and parts; a note that lacks the wanted part is passed
    // over. This runs after the keys are added, as it changes their stacking.
    const auto toFront = [this](std::int32_t note, bool lowerPart) {
        if (auto* key = lowerPart ? GetLowerKey(note) : GetUpperKey(note))
            key->toFront(true);
    };
    StackSplitKeys(mSettings.mMidiFirst, count, toFront);
    // Once its keys are placed the keyboard follows its parent's size.
    SetChildResizeMode(DeclarativeUI::ChildResizeMode::Proportional);
}

void EightPositionsKeyboard::UpdateChildrenBounds()
{
    Layout();
}

void EightPositionsKeyboard::Layout()
{
    // No width means that no picture was loaded or the keys are not built yet. It also protects
    // the division below.
    if (mKeysWidth <= 0)
        return;
    for (auto& [note, info] : mKeysInfos)
    {
        UpdateNotePosition(note);
        for (EightPositionsKeyboardKey* key : {info.mUpperKey, info.mLowerKey})
            if (key != nullptr)
                key->ReloadPositionImage();
    }
    // A view 600 wide over keys 1200 wide gives 0.5. The same factor is applied to both axes, so
    // the height follows the width.
    mKeysScale = static_cast<float>(getWidth()) / static_cast<float>(mKeysWidth);
    const float k = mKeysScale * mSettings.mScaleKeysPosX;
    mTransformed.setTransform(juce::AffineTransform::scale(k, k));
    mTransformed.repaint();
    repaint();
}

void EightPositionsKeyboard::UpdateNotePosition(std::int32_t note)
{
    const auto found = mKeysInfos.find(note);
    if (found == mKeysInfos.end() || found->second.mUpperKey == nullptr)
        return;
    PositionKeyInfo& info = found->second;
    // Positions are refreshed before the bounds, since x, width and height are looked up by
    // position. The upper key's position serves both parts, which keeps them aligned.
    for (EightPositionsKeyboardKey* key : {info.mUpperKey, info.mLowerKey})
        if (key != nullptr)
            key->UpdatePosition();
    const auto p = static_cast<std::size_t>(std::clamp(info.mUpperKey->GetPosition(), 0, kPositions - 1));
    info.mUpperKey->setBounds(info.mPositionX[p], 0, info.mPositionWidth[p], info.mUpperHeight[p]);
    if (info.mLowerKey != nullptr)
        info.mLowerKey->setBounds(info.mPositionX[p], 0, info.mPositionWidth[p], info.mLowerHeight[p]);
}

void EightPositionsKeyboard::SetNeighbourFlag(std::int32_t note, bool black, bool pressed)
{
    const auto found = mKeysInfos.find(note);
    if (found == mKeysInfos.end())
        return;
    // The flag named by black is set on both parts, as each works out its own position. A
    // neighbour outside the keyboard was skipped above.
    for (EightPositionsKeyboardKey* key : {found->second.mUpperKey, found->second.mLowerKey})
        if (key != nullptr)
            black ? key->SetLeftBlackKeyPressed(pressed) : key->SetLeftWhiteKeyPressed(pressed);
    UpdateNotePosition(note);
}

void EightPositionsKeyboard::onSmartComponentStateChanged(SmartComponent* component)
{
    auto* key = dynamic_cast<EightPositionsKeyboardKey*>(component);
    if (key == nullptr)
        return;
    const std::int32_t note = key->GetNote();
    const bool pressed = key->GetToggleState();
    UpdateNotePosition(note);
    // The flag goes to the next white key. Black 61 reports to 62 as its left black key; white 60
    // skips 61 and reports to 62 as its left white key; white 64 reports directly to 65.
    if (!IsWhiteNote(note))
        SetNeighbourFlag(note + 1, true, pressed);
    else
        SetNeighbourFlag(IsWhiteNote(note + 1) ? note + 1 : note + 2, false, pressed);
}

// Finds how far down its picture a black key reaches, by looking for the first fully transparent
// row after an opaque one. In a picture 200 high with row 120 clear, the ratio is 0.6. The search
// begins at row 10, and the ratio stays 1 if no such row or no picture exists. The flag is set
// first, so the measurement is made once, and its result serves all black keys.
void EightPositionsKeyboard::MeasureBlackKeyRatio(const EightPositionsKeyboardKey& key)
{
    mHasBlackKeyRatio = true;
    mBlackKeyRatio = 1.0f;
    const juce::Image& picture = key.GetCurrentImage();
    if (!picture.isValid())
        return;
    bool opaqueSeen = false;
    for (int row = 10; row < picture.getHeight(); ++row)
    {
        bool opaque = false;
        for (int column = 0; column < picture.getWidth() && !opaque; ++column)
            opaque = picture.getPixelAt(column, row).getAlpha() > 0;
        if (opaque)
            opaqueSeen = true;
        else if (opaqueSeen)
        {
            mBlackKeyRatio = static_cast<float>(row) / static_cast<float>(picture.getHeight());
            return;
        }
    }
}

std::int32_t EightPositionsKeyboard::GetVelocityFromPosition(bool isBlack, bool useWhiteRule, std::int32_t y,
                                                             std::int32_t height) const
{
    // Gives 1 rather than 0, because 0 is the value NoteOffMouse writes to release a key.
    if (height <= 0)
        return 1;
    const float ratio = static_cast<float>(y) / static_cast<float>(height);
    if (!isBlack || useWhiteRule)
        return VelocityFromRatio(ratio);
    // Stretches the visible part of a black key over the full range: y 60 of 200 is 0.3, and with
    // a ratio of 0.6 it becomes 0.5. A ratio of zero counts as the far end.
    return VelocityFromRatio(mBlackKeyRatio > 0.0f ? ratio / mBlackKeyRatio : 1.0f);
}

void EightPositionsKeyboard::NoteOnMouse(std::int32_t keyNum, std::int32_t velocity, std::int32_t parentKey)
{
    EightPositionsKeyboardKey* key = GetUpperKey(keyNum);
    if (key == nullptr)
    {
        CLog::Log("midi", kLogError, "Midi Note sent not enabled on EightPositionsKeyboard\n[LOG] ## inKeyNum = "
                                         + std::to_string(keyNum) + "\n[LOG] ## inParentKey = "
                                         + std::to_string(parentKey));
        return;
    }
    // Keyed by the note where the press began, while mNote is the note sounding now; the two
    // differ once a drag has reached another key. A note without a key was refused above and
    // leaves the entry as it was.
    mPressedNotes[parentKey].mNote = keyNum;
    WriteKeyVelocity(*key, velocity, "EightPositionsKeyboard");
}

// Releases the note the entry holds, which need not be parentKey. The entry itself stays, so that
// a drag can put its next note there.
void EightPositionsKeyboard::NoteOffMouse(std::int32_t parentKey)
{
    const auto entry = mPressedNotes.find(parentKey);
    const std::int32_t note = entry == mPressedNotes.end() ? -1 : entry->second.mNote;
    EightPositionsKeyboardKey* key = GetUpperKey(note);
    if (key == nullptr)
    {
        CLog::Log("midi", kLogError,
                  "Midi Note sent not enabled on EightPositionsKeyboard\n[LOG] ## key = " + std::to_string(note));
        return;
    }
    WriteKeyVelocity(*key, 0, "EightPositionsKeyboard");
}

void EightPositionsKeyboard::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent& event)
{
    auto* key = dynamic_cast<EightPositionsKeyboardKey*>(component);
    if (key == nullptr)
        return;
    const std::int32_t note = key->GetNote();
    const bool black = !IsWhiteNote(note);
    // Measured at the first click on a black key, when its picture is needed for the velocity.
    if (black && !mHasBlackKeyRatio)
        MeasureBlackKeyRatio(*key);
    const juce::Point<int> at = event.getPosition();
    NoteOnMouse(note, GetVelocityFromPosition(black, false, at.y, key->getHeight()), note);
    // Looked up after NoteOnMouse, which creates the entry. The position is stored in the unscaled
    // coordinates of mTransformed, the ones the drag handler compares.
    if (const auto entry = mPressedNotes.find(note); entry != mPressedNotes.end())
    {
        entry->second.mLastX = at.x + key->getX();
        entry->second.mLastY = key->getY() + at.y;
    }
}

void EightPositionsKeyboard::onSmartComponentMouseUp(SmartComponent* component, const juce::MouseEvent& /*event*/)
{
    auto* key = dynamic_cast<EightPositionsKeyboardKey*>(component);
    if (key == nullptr)
        return;
    // The release reads the entry, so it has to come before the erase.
    NoteOffMouse(key->GetNote());
    mPressedNotes.erase(key->GetNote());
}

void EightPositionsKeyboard::onSmartComponentMouseDrag(SmartComponent* component, const juce::MouseEvent& event)
{
    auto* key = dynamic_cast<EightPositionsKeyboardKey*>(component);
    if (key == nullptr)
        return;
    const std::int32_t parent = key->GetNote();
    const juce::Point<int> at = event.getPosition();
    // JUCE sends drag events to the component where the press began, so the point is relative to
    // that key. Adding the key's origin gives unscaled coordinates, and k turns them into the
    // keyboard's own for the lookup: with k = 0.5, X = 300 is looked up at 150.
    const std::int32_t X = key->getX() + at.x;
    const std::int32_t Y = at.y + key->getY();
    const float k = mKeysScale * mSettings.mScaleKeysPosX;
    auto* target = dynamic_cast<EightPositionsKeyboardKey*>(
        getComponentAt(static_cast<int>(static_cast<float>(X) * k), static_cast<int>(static_cast<float>(Y) * k)));
    const auto entry = mPressedNotes.find(parent);
    if (target == nullptr || entry == mPressedNotes.end())
        return;
    const std::int32_t cur = entry->second.mNote;
    const std::int32_t tgt = target->GetNote();
    // The same height measured from the top of the target key, as its velocity needs.
    const std::int32_t Yt = at.y - target->getY() + key->getY();
    // A new note needs movement in its own direction since the last trigger: right for a higher
    // note, left for a lower one. This stops two overlapping keys from alternating under a still
    // pointer. Staying on the same note fails this test and the next.
    bool retrigger = (tgt > cur && X > entry->second.mLastX) || (tgt < cur && X < entry->second.mLastX);
    // Vertical movement counts when the colour changes: down from a black key to a white one, or
    // up from white to black.
    if (!retrigger)
        retrigger = (IsWhiteNote(tgt) && !IsWhiteNote(cur) && Yt > entry->second.mLastY)
                    || (!IsWhiteNote(tgt) && IsWhiteNote(cur) && Yt < entry->second.mLastY);
    if (!retrigger)
        return;
    entry->second.mLastX = X;
    entry->second.mLastY = Y;
    CLog::Log("gui_event", kLogNotice, "Drag kbd - release note " + std::to_string(cur));
    // The old note is released first, because NoteOnMouse overwrites the entry that tells which
    // note to release.
    NoteOffMouse(parent);
    const std::int32_t velocity = GetVelocityFromPosition(!IsWhiteNote(tgt), false, Yt, target->getHeight());
    CLog::Log("gui_event", kLogNotice, "Drag event from " + std::to_string(parent) + " to " + std::to_string(tgt)
                                           + "(velo:" + std::to_string(velocity) + ")");
    // The entry stays under the key where the press began, so later drag events and the mouse-up
    // still find it.
    NoteOnMouse(tgt, velocity, parent);
}

} // namespace Corvell::JuceCorvellLib
