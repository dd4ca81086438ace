/*
 * Shows one row, a text box and a button, for each missing sample and lets the user choose a file
 * for it. CollectMissingSamples makes the popup a listener of a manager, whose status reports then
 * add or remove rows, open the popup and close it when no row is left. A click on a row is posted
 * as a message, goes through LocateSample and the file chooser and ends in RelocateRows. With
 * mCopyNoRelocate set, the chosen file is first copied beside the missing one where that is
 * possible. mRows, mRowButtons and mRowTextBoxes run in parallel and must change together.
 */
#include "jucecorvelllib/src/dialogs/SampleMissingPopup.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;
namespace fs = std::filesystem;

namespace
{
constexpr const char* kTitle = "SampleMissingPopup";
constexpr const char* kTopName = "SampleMissingPopup Top";
constexpr const char* kBottomName = "SampleMissingPopup Bottom";
constexpr const char* kOkName = "SampleMissingPopup Ok Button";
constexpr std::uint32_t kUnsetColour = 0x00FFFFFF;

// 0: found, 7: not a sample file, 9: no sample; pointing at another file mends none of them.
bool IsResolvedStatus(int32_t status) noexcept
{
    return status == 0 || status == 7 || status == 9;
}

juce::Colour ReadColour(std::string_view name, const XmlNode& node, const XmlNode* style,
                        const DeclarativeUI::SShared& shared)
{
    const XmlAttribute* attribute = FindAttributeNode(name, &node, style);
    // An absent attribute gives ARGB 0, which is fully transparent black.
    return juce::Colour(attribute != nullptr ? AColour::ColourFromAttribute(attribute, shared) : 0u);
}

// The extensions carry their dot: ".wav" and ".aif" give "*.wav;*.aif". An empty list gives an
// empty string.
std::string JoinPatterns(const std::vector<std::string>& extensions)
{
    std::string patterns;
    for (const std::string& extension : extensions)
        patterns += (patterns.empty() ? "*" : ";*") + extension;
    return patterns;
}

// A name beside the target that no other copy uses, so that the target is replaced only by a
// complete copy.
fs::path TemporaryBeside(const fs::path& target)
{
    // The suffix goes after the whole name, as in "kick.wav.part-<ticks>-0". Staying in the
    // target's folder also keeps both names on one file system, which the hard link and the rename
    // need.
    const auto stamp = std::to_string(juce::Time::getHighResolutionTicks());
    for (int attempt = 0;; ++attempt)
    {
        fs::path candidate = target;
        candidate += ".part-" + stamp + "-" + std::to_string(attempt);
        std::error_code error;
        // exists() returns false when it fails, so an unreadable folder ends the loop too; the
        // copy then reports the error.
        if (!fs::exists(candidate, error))
            return candidate;
    }
}
} // namespace

// Returns the path the sample should use: the copy's path once the copy is complete, or `chosen`
// whenever a step is refused or fails. The copy keeps the chosen file's name, not the missing
// one's: with "/lib/drums/kick.wav" missing, "/home/snare.wav" chosen and "/lib" as a root, the
// result is "/lib/drums/snare.wav".
std::string CopyBesideMissingFile(const std::string& missingPath, const std::string& chosen,
                                  const std::vector<std::string>& sampleRoots)
{
    // A path without any folder has nowhere to copy to: it is not a folder of its own.
    if (missingPath.find('/') == std::string::npos)
        return chosen;
    std::string folder = GetFolderPath(missingPath);
    // A slash was found above, so an empty folder means the file system root. `folder` itself
    // stays empty, which gives the target a single leading slash.
    fs::path folderPath = Utf8ToPath(folder.empty() ? "/" : folder);
    // Creating a missing folder would let a ".." after it reach past the bound: the bound, the
    // existence check and the copy all take the folded folder. A plain path keeps its spelling.
    if (NormalizePath(folderPath) != folderPath)
    {
        // With "/lib" present and "new" absent, "/lib/new/../../other" folds to "/other", and the
        // root test below judges that folder.
        folderPath = WeaklyCanonical(folderPath);
        folder = ToGenericPath(folderPath);
    }
    const std::string target = folder + "/" + GetFileName(chosen);
    // The chosen file already lies where the copy would go, so there is nothing to copy and no
    // root is needed.
    if (target == chosen)
        return target;
    // The path comes from a preset: only a folder of the sample roots is written into.
    if (std::none_of(sampleRoots.begin(), sampleRoots.end(),
                     [&](const std::string& root) { return !root.empty() && IsPathInside(folderPath, Utf8ToPath(root)); }))
    {
        // Also reached without any roots: none_of is true for an empty list, and empty root
        // strings do not count as a match.
        CORVELL_LOG_ERROR("gui", "Not copied: ", folder, " is outside the sample folders, ", chosen, " is used");
        return chosen;
    }

    std::error_code error;
    const fs::path source = Utf8ToPath(chosen);
    const fs::path targetPath = Utf8ToPath(target);
    if (!fs::exists(source, error))
        return chosen;
    // symlink_status does not follow links, so a link that points nowhere also counts as a taken
    // name.
    if (fs::exists(fs::symlink_status(targetPath, error)))
    {
        // Another file of that name stays as it is: the chosen one is used where it lies.
        CORVELL_LOG_ERROR("gui", "Not copied: ", target, " exists, ", chosen, " is used");
        return chosen;
    }
    // For a folder that already exists this returns false without an error, so the error code is
    // tested and not the result.
    fs::create_directories(folderPath, error);
    if (error)
        return chosen;

    const fs::path temporary = TemporaryBeside(targetPath);
    // With copy_options::none an existing file is an error and is not overwritten.
    if (!fs::copy_file(source, temporary, fs::copy_options::none, error) || error)
    {
        fs::remove(temporary, error);
        return chosen;
    }
    // link() refuses a name that appeared meanwhile, where rename() would replace it.
    fs::create_hard_link(temporary, targetPath, error);
    // The rename is tried only when the link failed for another reason than a taken name and the
    // name is still free. It overwrites `error`: success clears the link's failure, and a new
    // failure makes the function return `chosen`.
    if (error && error != std::errc::file_exists && !fs::exists(fs::symlink_status(targetPath)))
        fs::rename(temporary, targetPath, error); // a file system without links
    // A separate code keeps the outcome of the link or the rename for the return below. After a
    // link this removes only the second name, and the data stays under the target; after a rename
    // there is nothing left to remove.
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return error ? chosen : target;
}

SampleMissingPopup::SampleMissingPopup(const std::string& name)
    : ATopLevelComponent(name, kDarkeningParent | kCenterOnOpening)
{
}

SampleMissingPopup::~SampleMissingPopup()
{
    // A manager that outlives the popup must not call it any more.
    for (const ManagerEntry& entry : mManagers)
        entry.mManager->RemoveListener(this);
    mManagers.clear();
    if (mOkButton != nullptr)
        mOkButton->RemoveListener(this);
    for (auto& button : mRowButtons)
        button->RemoveListener(this);
    mRowButtons.clear();
    mRowTextBoxes.clear();
}

std::unique_ptr<SampleMissingPopup> SampleMissingPopup::Create(const XmlNode& node, const std::string& name,
                                                               DeclarativeUI::SShared& shared)
{
    if (name != kTitle)
        CORVELL_THROW(std::string("sample-missing-popup must have title=\"") + kTitle + "\".");
    auto popup = std::make_unique<SampleMissingPopup>(name);
    popup->SetTopLevelAttributes(node, name, shared);
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    const juce::Colour background = ReadColour("sample-bg-color", node, style, shared);
    const juce::Colour text = ReadColour("sample-text-color", node, style, shared);
    popup->mTextBackground = popup->mButtonBackground = background;
    popup->mTextColour = popup->mButtonTextColour = text;
    const XmlAttribute* hover = FindAttributeNode("sample-button-hover", &node, style);
    popup->mButtonHover = juce::Colour(hover != nullptr ? AColour::ColourFromAttribute(hover, shared) : 0u);
    if (const XmlAttribute* font = FindAttributeNode("sample-font", &node, style))
    {
        // The font's own height is the default for both sizes. Without "sample-font" neither size
        // attribute is read and both fonts stay as they were constructed.
        const juce::Font base =
            AFont::GetInstance()->GetFont(shared.ReplaceConstants(std::string_view(font->value(), font->value_size())));
        constexpr float kMaxSize = 1000.0f;
        popup->mTextFont = base.withHeight(
            ::Corvell::JuceCorvellLib::GetAttribute<float>("sample-textbox-fontsize", &node, style, base.getHeight(), shared.mNumericConstants, kMaxSize));
        popup->mButtonFont = base.withHeight(
            ::Corvell::JuceCorvellLib::GetAttribute<float>("sample-button-fontsize", &node, style, base.getHeight(), shared.mNumericConstants, kMaxSize));
    }
    popup->mCopyNoRelocate =
        GetBoolAttributeOrDefault("copy-no-relocate", &node, style, false, shared.mNumericConstants);
    return popup;
}

void SampleMissingPopup::UpdateAfterChildrenLoading()
{
    ATopLevelComponent::UpdateAfterChildrenLoading();
    mTop = FindChildComponent(kTopName, false);
    mBottom = FindChildComponent(kBottomName, false);
    if (mTop == nullptr || mBottom == nullptr)
        CORVELL_THROW("Missing mandatory Top and/or Bottom part in SampleMissingPopup");
    mOkButton = dynamic_cast<Button*>(FindChildComponent(kOkName, true));
    if (mOkButton == nullptr)
        CORVELL_THROW("Missing mandatory Ok Button in SampleMissingPopup");
    mOkButton->AddListener(this);
    // Ratios of the designed width: everything scales with the popup.
    const float width = static_cast<float>(std::max(1, getWidth()));
    // A top part 200 px high in a popup 1600 px wide gives 0.125, so at a width of 800 it becomes
    // 100 px high. The ratios are measured once, here, and later layouts start from them and not
    // from the current sizes, so rounding does not add up over repeated resizes.
    mTopRatio = static_cast<float>(mTop->getHeight()) / width;
    mBottomRatio = static_cast<float>(mBottom->getHeight()) / width;
    mRowRatio = static_cast<float>(kDesignedRowHeight) / width;
    mTextFontRatio = mTextFont.getHeight() / width;
    mButtonFontRatio = mButtonFont.getHeight() / width;
    // Must come after the ratios, since the wanted height and the row layout are computed from
    // them.
    UpdateChildrenBounds();
}

// The height follows from the width and the number of rows. With a width of 1600, a row ratio of
// 0.0625 and top and bottom ratios of 0.125, three rows need 300 + 200 + 200 = 700 px.
int SampleMissingPopup::WantedHeight() const
{
    const float W = static_cast<float>(getWidth());
    return static_cast<int>(static_cast<float>(mRows.size()) * mRowRatio * W) + static_cast<int>(W * mTopRatio) +
           static_cast<int>(W * mBottomRatio);
}

void SampleMissingPopup::ApplyWantedHeight()
{
    // Before its parts are known the popup keeps the size the XML gave it.
    if (mTop == nullptr)
        return;
    const int wanted = WantedHeight();
    if (wanted == getHeight())
        return;
    // While the flag is set UpdateChildrenBounds does not call this method, so a layout caused by
    // setSize cannot start another resize. The previous value is put back afterwards, not simply
    // false.
    const bool was = std::exchange(mRelayouting, true);
    setSize(getWidth(), wanted);
    mRelayouting = was;
}

void SampleMissingPopup::UpdateChildrenBounds()
{
    ATopLevelComponent::UpdateChildrenBounds();
    // The height is settled before it is read below, because the bottom part is placed from the
    // popup's lower edge.
    if (!mRelayouting)
        ApplyWantedHeight();
    const int W = getWidth();
    const int H = getHeight();
    const float w = static_cast<float>(W);
    if (mTop != nullptr)
        mTop->setBounds(mTop->getX(), 0, mTop->getWidth(), static_cast<int>(w * mTopRatio));
    if (mBottom != nullptr)
    {
        const int height = static_cast<int>(w * mBottomRatio);
        mBottom->setBounds(mBottom->getX(), H - height, mBottom->getWidth(), height);
    }
    // Truncated per row, whereas WantedHeight truncates the total: at 62.5 px a row, four rows
    // take 248 px of the 250 reserved, and the rest stays free above the bottom part.
    const int pitch = static_cast<int>(w * mRowRatio);
    const int margin = pitch / 10;
    // At a width of 2400 the side gap is 70, the text box spans 70 to 1990, and the button starts
    // at 2060 and is 270 wide, which leaves 70 on the right.
    const int side = W * 70 / 2400;
    const int rowTop = mTop != nullptr ? mTop->getBottom() : 0;
    for (size_t i = 0; i < mRows.size(); ++i)
    {
        // The margin is kept above and below: a pitch of 100 gives boxes 80 px high with 20 px
        // between neighbours.
        const int y = rowTop + static_cast<int>(i) * pitch + margin;
        TextBox& box = *mRowTextBoxes[i];
        box.setBounds(side, y, W * 4 / 5, pitch - 2 * margin);
        const int buttonX = box.getRight() + side;
        mRowButtons[i]->setBounds(buttonX, y, W - buttonX - side, pitch - 2 * margin);
        box.SetFont(mTextFont.withHeight(w * mTextFontRatio), true);
        mRowButtons[i]->SetFont(mButtonFont.withHeight(w * mButtonFontRatio), true);
    }
}

void SampleMissingPopup::CollectMissingSamples(ISamplesManager* manager)
{
    if (manager == nullptr)
        return;
    // A manager already known is skipped, so it gets one entry and the popup is not added to its
    // listeners again.
    for (const ManagerEntry& entry : mManagers)
        if (entry.mManager == manager)
            return;
    // This makes no rows. The list only records which sample indices belong to the manager, for
    // FindManagerOf and RemoveManager; rows come from AddMissingSample.
    mManagers.push_back({ manager, manager->GetMissingSampleIndices() });
    manager->AddListener(this);
}

void SampleMissingPopup::RemoveManager(ISamplesManager* manager)
{
    const auto found = std::find_if(mManagers.begin(), mManagers.end(),
                                    [manager](const ManagerEntry& entry) { return entry.mManager == manager; });
    if (found == mManagers.end())
        return;
    // Copied because the erase below destroys the entry that holds the list.
    const std::vector<int32_t> missing = found->mMissing;
    mManagers.erase(found);
    // Compared afterwards so that the popup closes only when this manager took the last rows with
    // it; a popup that had no rows before is left open.
    const size_t rows = mRows.size();
    for (const int32_t index : missing)
        RemoveMissingSample(index);
    // As with the last resolved sample: nothing is left to show.
    if (mRows.size() < rows && mRows.empty() && isVisible())
        CloseComponent();
}

void SampleMissingPopup::OnSampleStatusChanged(int32_t index, int32_t status, const std::string& path)
{
    // Tells RelocateRows that the manager has reported the result itself.
    mStatusReceived = true;
    // A manager counts a change before it reports it: each entry keeps what its manager misses
    // now, so that a manager that goes takes the rows of samples it found missing later too.
    for (ManagerEntry& entry : mManagers)
        entry.mMissing = entry.mManager->GetMissingSampleIndices();
    if (IsResolvedStatus(status))
    {
        RemoveMissingSample(index);
        if (mRows.empty() && isVisible())
            CloseComponent();
        return;
    }
    // The row comes before the opening, so the popup already has its new height when it opens and
    // centres itself.
    AddMissingSample(index, path);
    if (!isVisible())
        OpenComponent();
}

void SampleMissingPopup::OnManagerRemoved(ISamplesManager* manager)
{
    RemoveManager(manager);
}

void SampleMissingPopup::OnManagerChanged(ISamplesManager* manager)
{
    // The hand-over names the new manager only: the old one is the one that lost this listener.
    std::vector<ISamplesManager*> gone;
    // Collected first, because RemoveManager erases from the list walked here. The new manager is
    // included if it is already known, so that its old rows go and CollectMissingSamples reads its
    // list afresh.
    for (const ManagerEntry& entry : mManagers)
        if (entry.mManager == manager || !entry.mManager->HasListener(this))
            gone.push_back(entry.mManager);
    for (ISamplesManager* old : gone)
        RemoveManager(old);
    CollectMissingSamples(manager);
}

// Rows are identified by the sample index alone: a second report for the same index replaces the
// path and adds no row.
void SampleMissingPopup::AddMissingSample(int index, const std::string& path)
{
    for (size_t i = 0; i < mRows.size(); ++i)
        if (mRows[i].first == index)
        {
            mRows[i].second = path;
            mRowTextBoxes[i]->SetText(path);
            return;
        }

    // The row buttons all share one name; onSmartComponentClicked tells them apart by their
    // address.
    auto button = std::make_unique<Button>(getName().toStdString() + " Row Button", false);
    button->SetButtonText(mCopyNoRelocate ? "Reimport" : "Locate");
    button->SetInactiveTextColour(mButtonTextColour);
    button->SetInactiveBackgroundColour(mButtonBackground);
    if (mButtonHover != juce::Colour(kUnsetColour))
        button->SetHoverBackgroundColour(mButtonHover);
    button->SetFont(mButtonFont, true);
    button->AddListener(this);

    auto box = std::make_unique<TextBox>(getName().toStdString() + " Row Text");
    box->SetText(path);
    box->SetTextColour(mTextColour);
    box->SetBackgroundColour(mTextBackground);
    box->SetFont(mTextFont, true);

    // addAndMakeVisible takes no ownership in JUCE. The vectors filled below own both components,
    // and erasing them there also takes them off the popup.
    addAndMakeVisible(*box);
    addAndMakeVisible(*button);
    mRows.emplace_back(index, path);
    mRowButtons.push_back(std::move(button));
    mRowTextBoxes.push_back(std::move(box));
    ApplyWantedHeight();
    // Needed even after the line above, which returns early when the height already fits or the
    // parts are not known yet.
    UpdateChildrenBounds();
}

// An index without a row is ignored, so a resolved status may arrive for a sample that was not
// listed. The three vectors lose the same position, and the rows below move up in the new layout.
void SampleMissingPopup::RemoveMissingSample(int index)
{
    for (size_t i = 0; i < mRows.size(); ++i)
        if (mRows[i].first == index)
        {
            mRowButtons[i]->RemoveListener(this);
            mRows.erase(mRows.begin() + static_cast<std::ptrdiff_t>(i));
            mRowButtons.erase(mRowButtons.begin() + static_cast<std::ptrdiff_t>(i));
            mRowTextBoxes.erase(mRowTextBoxes.begin() + static_cast<std::ptrdiff_t>(i));
            ApplyWantedHeight();
            UpdateChildrenBounds();
            return;
        }
}

void SampleMissingPopup::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent& event)
{
    if (component != nullptr && component == mOkButton)
        CloseComponent();
    for (size_t i = 0; i < mRowButtons.size(); ++i)
        if (component != nullptr && mRowButtons[i].get() == component)
        {
            // The chooser runs after the click handling has finished.
            postMessage(new LocateMessage(mRows[i].first, mRows[i].second));
            break;
        }
    ATopLevelComponent::onSmartComponentClicked(component, event);
}

// JUCE delivers a posted message later on the message thread and drops it if the popup has been
// destroyed by then. The rows may have changed since the click, so the message carries the
// sample's index and path and not a row number.
void SampleMissingPopup::handleMessage(const juce::Message& message)
{
    if (const auto* locate = dynamic_cast<const LocateMessage*>(&message))
        LocateSample(locate->mIndex, locate->mPath);
}

ISamplesManager* SampleMissingPopup::FindManagerOf(int index)
{
    const auto holds = [index](const std::vector<int32_t>& list) {
        return std::find(list.begin(), list.end(), index) != list.end();
    };
    // The stored lists are searched first, and the managers are asked again only when none of them
    // holds the index. The first manager that misses the index wins, and null means that none
    // does.
    for (const ManagerEntry& entry : mManagers)
        if (holds(entry.mMissing))
            return entry.mManager;
    // A sample that went missing after the managers were collected.
    for (ManagerEntry& entry : mManagers)
    {
        entry.mMissing = entry.mManager->GetMissingSampleIndices();
        if (holds(entry.mMissing))
            return entry.mManager;
    }
    return nullptr;
}

void SampleMissingPopup::LocateSample(int index, const std::string& missingPath)
{
    ISamplesManager* manager = FindManagerOf(index);
    if (manager == nullptr)
    {
        CORVELL_LOG_ERROR("gui", "no samples manager misses sample ", index);
        return;
    }
    SampleFileRequest request { "Locate Sample " + GetFileName(missingPath), missingPath,
                                JoinPatterns(manager->GetExtensions()) };
    // The chooser answers asynchronously and the popup may be gone by then; the SafePointer turns
    // null when the component is deleted.
    juce::Component::SafePointer<SampleMissingPopup> self(this);
    OpenFileChooser(request, [self, index, missingPath](std::string chosen) {
        // An empty path means that the user chose nothing, and the rows stay as they are.
        if (self == nullptr || chosen.empty())
            return;
        const std::string newPath =
            self->mCopyNoRelocate ? self->CopyIntoSampleRoots(index, missingPath, chosen) : chosen;
        self->RelocateRows(missingPath, newPath);
    });
}

// Looks the manager up again, since the managers may have changed while the chooser was open.
// Without one the chosen file is used where it lies.
std::string SampleMissingPopup::CopyIntoSampleRoots(int index, const std::string& missingPath, const std::string& chosen)
{
    ISamplesManager* manager = FindManagerOf(index);
    return manager == nullptr ? chosen : CopyBesideMissingFile(missingPath, chosen, manager->GetSampleRoots());
}

// One choice serves each row with the same missing path: if samples 3 and 8 both miss "kick.wav"
// in one folder, both are relocated.
void SampleMissingPopup::RelocateRows(const std::string& missingPath, const std::string& newPath)
{
    // The indices are gathered first because a status report during RelocateSample can erase rows,
    // which would invalidate a loop over mRows.
    std::vector<int> indices;
    for (const auto& [index, path] : mRows)
        if (path == missingPath)
            indices.push_back(index);
    for (const int index : indices)
    {
        // Looked up for each index, because the samples may belong to different managers and each
        // relocation refreshes the lists.
        ISamplesManager* manager = FindManagerOf(index);
        if (manager == nullptr)
            continue;
        mStatusReceived = false;
        const int32_t status = manager->RelocateSample(newPath, index, true);
        // A manager that sent no report during the call has its returned status handled here, so
        // the row is updated either way: status 0 removes it, while a status that is not resolved
        // leaves it with the new path.
        if (!mStatusReceived)
            OnSampleStatusChanged(index, status, newPath);
    }
}

void SampleMissingPopup::OpenFileChooser(const SampleFileRequest& request, std::function<void(std::string)> done)
{
    // When mChooser is set it takes the place of the file dialog, and it must call `done` itself
    // with the chosen path, or with an empty one for no choice.
    if (mChooser)
    {
        mChooser(request, std::move(done));
        return;
    }
    // Held in a member because launchAsync returns at once and the chooser has to live until it
    // has answered. The next request replaces it.
    mOpenChooser = std::make_unique<juce::FileChooser>(juce::String::fromUTF8(request.mTitle.c_str()),
                                                       juce::File(juce::String::fromUTF8(request.mStartPath.c_str())),
                                                       juce::String::fromUTF8(request.mPatterns.c_str()), false);
    mOpenChooser->launchAsync(juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                              [done = std::move(done)](const juce::FileChooser& chooser) {
                                  // A cancelled dialog gives a default File, which is passed on as
                                  // the empty string that LocateSample tests for.
                                  const juce::File file = chooser.getResult();
                                  done(file == juce::File() ? std::string() : file.getFullPathName().toStdString());
                              });
}

} // namespace Corvell::JuceCorvellLib
