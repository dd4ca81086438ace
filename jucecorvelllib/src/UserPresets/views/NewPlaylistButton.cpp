/*
 * Turns a click, a toolbar command or a drop of presets into a new playlist. All three ways gather
 * a list of presets, empty for a click, and meet in OpenNewPlaylistPopup, which proposes a free
 * name and hands the typed one to ConfirmNewPlaylist. The playlist controller then creates the
 * playlist, and a refused name leaves the popup open for another try. Drag hover is kept in two
 * flags, because the text keeps its hover colour after the pointer has left, while a drop counts
 * only with the pointer over the button.
 */
#include "jucecorvelllib/src/UserPresets/views/NewPlaylistButton.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/UserPresets/IPlaylistController.h"
#include "jucecorvelllib/src/UserPresets/views/UserPresetsViewBase.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetDragSource.h"

#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kIsIcon = "is-icon";
constexpr const char* kNoBrowserController = "The preset Browser Controller hasn't been created yet";

// Null when the dragged component is gone or does not offer presets; both cases count as a drag of
// no interest.
IPresetDragSource* DragSourceOf(const juce::DragAndDropTarget::SourceDetails& details)
{
    return dynamic_cast<IPresetDragSource*>(details.sourceComponent.get());
}

// The cursor is set on the dragged component rather than on this button, because the component
// where the press began keeps the mouse during a drag.
void SetSourceCursor(const juce::DragAndDropTarget::SourceDetails& details, bool copying)
{
    if (juce::Component* source = details.sourceComponent.get())
        source->setMouseCursor(copying ? juce::MouseCursor::CopyingCursor : juce::MouseCursor::NormalCursor);
}
} // namespace

std::unique_ptr<NewPlaylistButton> NewPlaylistButton::Create(const XmlNode& node, const std::string& name,
                                                             DeclarativeUI::SShared& shared, IPresetManager* manager)
{
    // A null manager and a manager without a browser controller end in the same exception, so the
    // manager can be dereferenced below.
    PresetBrowserController* browser = manager != nullptr ? manager->FindPresetBrowserController() : nullptr;
    if (browser == nullptr)
        throw std::runtime_error(kNoBrowserController);
    auto button = std::make_unique<NewPlaylistButton>(name, *manager, browser->GetPlaylistController());
    const ToggleAttributes toggle = GetToggleAttribute(node, shared);
    button->SetLatching(toggle.mLatching);
    button->SetToggleAttributes(toggle);
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    // The node's own attribute wins over the predefined style, and without either the button is no
    // icon.
    if (GetBoolAttributeOrDefault(kIsIcon, &node, style, false, shared.mNumericConstants))
        button->ApplyIconAttributes(GetIconAttribute(node, shared));
    return button;
}

NewPlaylistButton::NewPlaylistButton(const std::string& name, IPresetManager& manager, IPlaylistController* controller)
    : Button(name, false), ISmartComponentListener(name + "_Listener"), mManager(manager), mController(controller)
{
    // The button listens to itself, so its own click arrives in onSmartComponentClicked; the
    // destructor takes the listener off again.
    AddListener(this);
    using Void = std::function<void()>;
    RegisterSlot<void()>("NewPlaylistFromToolbar", Void([this] {
        try
        {
            CreateFromToolbar();
        }
        catch (const std::exception& error)
        {
            // A slot runs from a click or a key: nothing may reach the host.
            CLog::Log("gui", kLogError, "[NewPlaylistButton] ", error.what());
        }
    }));
    RegisterSlot<void()>("DragEnded", Void([this] { ShowDragHover(false); }));
}

NewPlaylistButton::~NewPlaylistButton()
{
    RemoveListener(this);
}

void NewPlaylistButton::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    Button::InitAfterAllGUILoaded(shared);
    PopupsHelper::Init(shared);
    setVisible(true);
}

void NewPlaylistButton::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    if (component == this)
        OpenNewPlaylistPopup({});
}

void NewPlaylistButton::CreateFromToolbar()
{
    PresetBrowserController* browser = mManager.FindPresetBrowserController();
    if (browser == nullptr)
        throw std::runtime_error(kNoBrowserController);
    IPresetBrowserView* view = browser->GetBrowserView();
    // Without a view there is no selection, which leads to the current preset below.
    const std::vector<std::int32_t> rows = view != nullptr ? view->GetSelectedRows() : std::vector<std::int32_t> {};
    std::vector<PresetData> presets;
    const PresetBrowserModel* model = browser->GetModel();
    // One selected row is not enough: the current preset is taken then, as it is with no
    // selection.
    if (rows.size() > 1 && model != nullptr)
    {
        for (const std::int32_t row : rows)
        {
            // A selection may outlive the rows it was made on.
            if (row < 0 || static_cast<std::size_t>(row) >= model->results.size())
                continue;
            // Presets without a path or that cannot be read are left out. If none remains, the
            // popup still opens and the playlist is made like an empty one.
            const std::string path = browser->GetPresetFilePath(model->results[static_cast<std::size_t>(row)], true);
            PresetData preset;
            if (!path.empty()
                && PresetData::ReadPresetFile(path, preset, kPresetReadCheckFileSystem | kPresetReadConvertLegacy))
                presets.push_back(std::move(preset));
        }
    }
    else
        presets.push_back(mManager.GetCurrentPresetState().mPreset);
    OpenNewPlaylistPopup(std::move(presets));
}

std::string NewPlaylistButton::ProposeName() const
{
    // With "Playlist 1" and "Playlist 2" taken, the loop stops at n = 3 and proposes "Playlist 3".
    // A gap is filled first: with only 1 and 3 taken it proposes 2.
    const std::string word = mController->GetPlaylistWord(false);
    for (int n = 1;; ++n)
        if (std::string name = word + " " + std::to_string(n); !mController->PlaylistExists(name))
            return name;
}

void NewPlaylistButton::OpenNewPlaylistPopup(std::vector<PresetData> presets)
{
    if (mController == nullptr)
        return;
    // The popup can outlive the button, so the callback checks the pointer and simply lets the
    // popup close when the button is gone. It only reads its presets, so they are still there when
    // a refused name is typed again.
    juce::Component::SafePointer<NewPlaylistButton> self(this);
    UserPresetsViewBase::OpenNameEntryPopup(mTextInputPopup, "New " + mController->GetPlaylistWord(false), kNewGlyph,
                                            ProposeName(),
                                            [self, presets = std::move(presets)](const std::string& typed) {
                                                return self == nullptr || self->ConfirmNewPlaylist(typed, presets);
                                            });
}

bool NewPlaylistButton::ConfirmNewPlaylist(const std::string& typed, const std::vector<PresetData>& presets)
{
    if (mController == nullptr)
        return true;
    std::string name = typed;
    std::string error;
    // False keeps the name popup open under the error message, so the user can correct the name.
    if (!mController->CreatePlaylist(name, error, true, presets))
    {
        ShowMessagePopup("Error", error);
        return false;
    }
    // A playlist made without presets gets a first song, such as "Song 1". The playlist exists by
    // now, so a failure here is shown but still closes the popup.
    if (presets.empty() && !mController->AddSong(name, mController->GetSongWord(false) + " 1", error, true))
        ShowMessagePopup("Error", error);
    return true;
}

bool NewPlaylistButton::isInterestedInDragSource(const SourceDetails& details)
{
    return DragSourceOf(details) != nullptr;
}

void NewPlaylistButton::ShowDragHover(bool hover)
{
    mDragHover = hover;
    // The normal colour is read only while the text does not show the hover colour. Repeated calls
    // during a drag would otherwise store the hover colour as the normal one.
    if (hover && !mShowingHoverText)
        mNormalTextColour = GetTextPart().GetColour();
    // Without a hover before or now there is no stored colour to restore, so the text is left
    // alone.
    if (hover || mShowingHoverText)
        GetTextPart().SetColour(hover ? GetHoverTextColour() : mNormalTextColour);
    mShowingHoverText = hover;
    repaint();
}

void NewPlaylistButton::itemDragEnter(const SourceDetails&)
{
    ShowDragHover(true);
}

void NewPlaylistButton::itemDragMove(const SourceDetails& details)
{
    // Repeated on each move, which also brings the hover back after the drag left and returned.
    ShowDragHover(true);
    SetSourceCursor(details, true);
}

void NewPlaylistButton::itemDragExit(const SourceDetails& details)
{
    SetSourceCursor(details, false);
    // The hover colour stays until "DragEnded" or a drop: the drag may come back.
    mDragHover = false;
}

void NewPlaylistButton::itemDropped(const SourceDetails& details)
{
    if (mController == nullptr || mController->HasFixedLayout())
        return;
    SetSourceCursor(details, false);
    IPresetDragSource* source = DragSourceOf(details);
    if (mDragHover && source != nullptr)
    {
        std::vector<PresetData> presets;
        // Presets the source has prepared are moved out, so the flag is cleared first to keep the
        // emptied list from being used again. Otherwise the source gathers them now.
        if (source->mPreparedPresetsValid)
        {
            source->mPreparedPresetsValid = false;
            presets = std::move(source->mPreparedPresets);
        }
        else
            presets = source->GetDraggedPresets();
        OpenNewPlaylistPopup(std::move(presets));
    }
    ShowDragHover(false);
}

} // namespace Corvell::JuceCorvellLib
