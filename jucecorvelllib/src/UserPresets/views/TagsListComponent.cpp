/*
 * Shows the preset tags as a column of rows and turns clicks, keys and drops on them into changes
 * of the current tag or of the tag files. The model holds the rows and the current tag, while the
 * controller holds the view mode and the tag the results are filtered by; SetCurrentTag writes to
 * both. Most changes then go through a posted BuildItems, which emits the view signals and lays
 * the rows out again. Index -1 stands for the favourites button, which lives outside the list and
 * is only listened to. File changes are made under a TagFolderLock, and other instances are
 * notified once it is released.
 */
#include "jucecorvelllib/src/UserPresets/views/TagsListComponent.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/AttributesHolder.h"
#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Json/TagFile.h"
#include "jucecorvelllib/src/Json/TagFolderLock.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/BrowsingState.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/presetbrowser/PresetBrowser.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetDragSource.h"

#include <cfloat>
#include <climits>
#include <exception>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kTagIconX = "tag-icon-x";
constexpr const char* kSwitchColour = "switch-color";
constexpr int kDefaultTagIconX = 0;
constexpr std::uint32_t kDefaultSwitchColour = 0;
// Unscaled gap between the switch's knob and its track; UpdateChildrenBounds multiplies it by the
// scale factor, so a scale of 2 gives 10 pixels.
constexpr float kKnobInset = 5.0f;
// The file draws at twice the size it places at: a placed length is twice the drawing scale.
constexpr double kPlacedPerDrawn = 2.0;

IPresetDragSource* DragSourceOf(const juce::DragAndDropTarget::SourceDetails& details)
{
    // Null when the source component has been deleted during the drag or does not implement
    // IPresetDragSource; callers use that as the test for a preset drag.
    return dynamic_cast<IPresetDragSource*>(details.sourceComponent.get());
}

/** Presets a source hands over: its prepared list when valid (taken), else its dragged rows. */
std::vector<PresetData> TakeDraggedPresets(IPresetDragSource& source)
{
    if (source.mPreparedPresetsValid)
    {
        // The flag is cleared before the list is moved out, so a second call does not read the
        // emptied vector but falls through to GetDraggedPresets.
        source.mPreparedPresetsValid = false;
        return std::move(source.mPreparedPresets);
    }
    return source.GetDraggedPresets();
}
} // namespace

//==============================================================================
// Rows

TagDetailComponent::TagDetailComponent(const std::string& componentName, const TagEntry& tag)
    : Button(componentName, true), mTag(tag)
{
    SetAccessibilityTexts(tag.displayName, "Opens the " + tag.displayName + " preset tag", {}, false);
    // The whole row takes the pointer, whether the style gives it a background or not.
    mSkipAlphaHitTest = true;
}

// Changes only this row's copy of the tag. The file and the model's row are updated by
// OnItemSelected before it calls this.
void TagDetailComponent::SetShownInMenu(bool shown)
{
    mTag.shownInMenu = shown;
    repaint();
}

// The row works out none of these values itself: UpdateChildrenBounds pushes them on each layout
// pass, so a change of current tag, scale or edit mode shows once that pass has run.
void TagDetailComponent::SetLayout(const Layout& layout)
{
    mLayout = layout;
    repaint();
}

// Draws the button first, then the tag's dot over it, and in edit mode the switch as well. All
// sizes are shares of the row's size, apart from the icon x and the knob inset, which come from
// the layout already scaled.
void TagDetailComponent::PaintComponent(juce::Graphics& g)
{
    Button::PaintComponent(g);
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    // A tag without a colour sets none here, so its dot is drawn in the colour the graphics
    // context holds after the button has painted.
    if (!mTag.colour.empty())
    {
        // A hand-edited tag file may hold anything here; painting must go on.
        std::uint32_t argb = 0;
        if (!AColour::ParseColourValue(mTag.colour, argb))
        {
            CLog::Log("gui", kLogError, "Attribute color malformed ", mTag.colour, " (tag ", mTag.name, ")");
            argb = kDefaultDotColour;
        }
        g.setColour(juce::Colour(argb));
    }
    // The dot is a third of the row high and starts a third down, which centres it: a row 30 high
    // gives a 10 by 10 dot at y 10. It is filled for the current tag and outlined for the others.
    const int d = getHeight() / 3;
    const juce::Rectangle<float> dot(static_cast<float>(mLayout.iconX), static_cast<float>(d), static_cast<float>(d),
                                     static_cast<float>(d));
    if (mLayout.selected)
        g.fillEllipse(dot);
    else
        g.drawEllipse(dot, 1.0f);
    if (!mLayout.editMode)
        return;
    const float k = mLayout.knobInset;
    // The knob is the track's height less an inset on both sides. For a 200 by 30 row with an
    // inset of 5, the track is 24 by 14.1 at x 160, so the knob is 4.1 wide.
    const float knob = 0.47f * h - 2.0f * k;
    const juce::Rectangle<float> track(0.8f * w, 0.3f * h, 0.12f * w, 0.47f * h);
    g.setColour(mTag.shownInMenu ? mLayout.switchColour : juce::Colour(kSwitchOffColour));
    g.fillRoundedRectangle(track, 0.25f * h);
    // The knob keeps one inset from the end it rests at. In the 200 by 30 example it starts at
    // 174.9 when on, ending 5 short of the track's right edge at 184, and at 165 when off.
    const float knobX = mTag.shownInMenu ? 0.8f * w + (0.12f * w - knob - k) : 0.8f * w + k;
    g.setColour(juce::Colour(0xFFFFFFFFu));
    g.fillEllipse(knobX, 0.3f * h + k, knob, knob);
}

//==============================================================================
// Creation

class TagsListComponent::TagsListAH : public DeclarativeUI::SmartComponent::SmartComponentAH
{
public:
    explicit TagsListAH(TagsListComponent& list) : SmartComponentAH(list, juce::AccessibilityRole::group) {}
};

// A null manager and a manager without a browser controller end in the same exception, because the
// list keeps a reference to the controller and cannot exist without one. Attributes are read after
// construction, when the list is already registered with the model and the controller.
std::unique_ptr<TagsListComponent> TagsListComponent::Create(const XmlNode& node, const std::string& name,
                                                             DeclarativeUI::SShared& shared, IPresetManager* manager)
{
    PresetBrowserController* controller = manager != nullptr ? manager->FindPresetBrowserController() : nullptr;
    if (controller == nullptr)
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    auto list = std::make_unique<TagsListComponent>(name, *controller);
    list->ReadTagsAttributes(node, shared);
    return list;
}

TagsListComponent::TagsListComponent(const std::string& name, PresetBrowserController& controller)
    : UserPresetsViewBase(name), mController(controller), mModel(controller.GetTagsModel())
{
    mSeparators = false;
    // Registering replaces whichever list the model and controller knew before. Posted builds go
    // to the registered list, so this has to happen before anything is posted.
    mModel.SetList(this);
    mController.SetTagsView(this);
    // The view may have changed while no editor was open.
    FollowViewMode();
    // The build is only posted here, so it runs after LoadTags below has filled the rows and after
    // the signals it emits have been registered.
    if (!mModel.currentTag.empty())
        PostBuild(false);
    mModel.LoadTags();

    RegisterSignal<void(const std::string&)>("SelectTag", &mSelectTag);
    RegisterSignal<void()>("OpenTagsView", &mOpenTagsView);
    RegisterSignal<void()>("OpenFavoritesView", &mOpenFavoritesView);
    RegisterSignal<void()>("OpenAllSoundsView", &mOpenAllSoundsView);
    RegisterSignal<void(const std::string&)>("SetEditButtonText", &mSetEditButtonText);
    RegisterSignal<void()>("HideEditButton", &mHideEditButton);
    using Void = std::function<void()>;
    // Leaves the tag at once but redraws later. The posted build finds an empty current tag, so it
    // emits no view signal and only refreshes the layout and row states.
    RegisterSlot<void()>("ExitTagsMode", Void([this] {
        SetCurrentTag({});
        if (mModel.GetList() != nullptr)
            PostBuild(false);
    }));
    RegisterSlot<void()>("ToggleEditMode", Void([this] { ToggleEditMode(); }));
    RegisterSlot<void()>("ShouldHideEditButton", Void([this] {
        if (!mModel.editMode)
            mHideEditButton();
    }));
}

TagsListComponent::~TagsListComponent()
{
    // Another tags list may have taken over since: leave its registrations alone.
    if (mModel.GetList() == this)
        mModel.SetList(nullptr);
    if (mController.GetTagsView() == this)
        mController.SetTagsView(nullptr);
    // The button belongs to the browser and may outlive this list, so it must not keep a pointer
    // to it.
    if (mFavouritesButton != nullptr)
        mFavouritesButton->RemoveListener(this);
}

// Each value is looked up on the element and on its predefined style. The text x and the switch
// colour are touched only when the attribute is present.
void TagsListComponent::ReadTagsAttributes(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    InitFromXml(node, shared);
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    mTagIconX = JuceCorvellLib::GetAttribute<int>(kTagIconX, &node, style, kDefaultTagIconX, shared.mNumericConstants,
                                                  INT_MAX);
    // An absent text-x leaves mTextX unset, which is different from 0: UpdateChildrenBounds then
    // takes the x of the list's own text part instead.
    if (FindAttributeNode("text-x", &node, style) != nullptr)
        mTextX = JuceCorvellLib::GetAttribute<float>("text-x", &node, style, 0.0f, shared.mNumericConstants, FLT_MAX);
    if (const XmlAttribute* attribute = FindAttributeNode(kSwitchColour, &node, style))
        mSwitchColour = juce::Colour(AColour::ColourFromAttribute(attribute, shared));
}

const DeclarativeUI::AttributesTable& TagsListComponent::GetAttributesTable() const
{
    // Built once, on the first call, and shared by all instances afterwards. It holds member
    // pointers and defaults rather than one list's values, so nothing specific to an instance may
    // be added to it.
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName(kTag);
        t.AddField<&TagsListComponent::mTagIconX>(kTagIconX, kDefaultTagIconX);
        t.AddField<&TagsListComponent::mSwitchColour>(kSwitchColour, juce::Colour(kDefaultSwitchColour));
        return t;
    }();
    return table;
}

// The favourites button belongs to the browser view, so it is fetched here, once the whole
// interface exists, and not in the constructor. If the controller's view is not a PresetBrowser,
// the list works without that button.
void TagsListComponent::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    UserPresetsViewBase::InitAfterAllGUILoaded(shared);
    if (auto* browser = dynamic_cast<PresetBrowser*>(mController.GetBrowserView()))
        SetFavouritesButton(browser->GetLikedSoundsButton());
    setVisible(true);
    BuildItems(true);
}

// Accepts null to detach. The old button loses its listener first, so that only one button at a
// time reports clicks and focus as index -1.
void TagsListComponent::SetFavouritesButton(DeclarativeUI::SmartComponent* button)
{
    if (mFavouritesButton != nullptr)
        mFavouritesButton->RemoveListener(this);
    mFavouritesButton = button;
    if (mFavouritesButton == nullptr)
        return;
    mFavouritesButton->AddListener(this);
    mFavouritesButton->setWantsKeyboardFocus(true);
}

void TagsListComponent::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    // Forgetting the dying button keeps the destructor and SetFavouritesButton from calling
    // RemoveListener on a deleted object.
    if (component == mFavouritesButton)
        mFavouritesButton = nullptr;
}

std::unique_ptr<juce::AccessibilityHandler> TagsListComponent::createAccessibilityHandler()
{
    return std::make_unique<TagsListAH>(*this);
}

//==============================================================================
// Rows and layout

void TagsListComponent::BuildItems(bool rebuild)
{
    // A rebuild destroys and recreates all rows from the model, in the model's order, so pointers
    // to rows do not survive it. Without a rebuild the existing rows stay and only the selection
    // and layout are brought up to date.
    if (rebuild)
    {
        ClearItems();
        for (const TagEntry& tag : mModel.rows)
        {
            const std::string rowName = getName().toStdString() + "_Item_" + std::to_string(mItems.size());
            AddItem(std::make_unique<TagDetailComponent>(rowName, tag));
        }
    }
    // An empty display name while a current tag is set means the model no longer knows that tag;
    // with no current tag there is nothing to announce.
    const std::string shown = mModel.GetCurrentTagDisplayName();
    if (!shown.empty())
    {
        // The view is opened before the tag is selected in it. The favourites have a view signal
        // of their own but share the select signal.
        if (shown == kLikedTag)
            mOpenFavoritesView();
        else
            mOpenTagsView();
        mSelectTag(shown);
    }
    else if (!mModel.currentTag.empty())
    {
        // The tag went away (renamed by hand, deleted): back to all sounds.
        SetCurrentTag({});
        // This cannot loop: the current tag is empty by now, so the posted pass takes neither
        // branch and goes straight to the layout.
        if (mModel.GetList() != nullptr)
            PostBuild(false);
        mOpenAllSoundsView();
    }
    UpdateChildrenBounds();
}

// Stacks the visible rows from the top, hands each its paint settings and text style, then fits
// the list's own height to them. It runs at the end of each BuildItems, which is how a new current
// tag or edit mode reaches the rows.
void TagsListComponent::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    const float scale = GetScaleFactor();
    const int rowHeight = Utils::LayoutPixels(static_cast<double>(scale) * mItemHeight);
    const int spacing = Utils::LayoutPixels(static_cast<double>(scale) * mItemSpacing);
    // The list's own text part keeps its x as a share of whichever width it had when it was
    // first sized, before or after the viewport narrowed it for the scroll bar: the rows' names
    // take their x from the size alone.
    const float textX
        = mTextX ? static_cast<float>(kPlacedPerDrawn * scale * *mTextX) : GetTextPart().GetBounds().getX();
    int y = 0;
    std::size_t visible = 0;
    // Counting the visible rows first tells the loop which one is last, so that no spacing follows
    // it. Three rows of 30 pixels with a spacing of 4 start at 0, 34 and 68 and end at 98.
    for (const auto& item : mItems)
        visible += item->isVisible() ? 1 : 0;
    std::size_t placed = 0;
    for (const auto& item : mItems)
    {
        if (!item->isVisible())
            continue;
        item->setBounds(0, y, getWidth(), rowHeight);
        const juce::Rectangle<float> text = item->GetTextPart().GetBounds();
        item->GetTextPart().SetBounds(text.withX(textX));
        if (auto* row = dynamic_cast<TagDetailComponent*>(item.get()))
        {
            TagDetailComponent::Layout layout;
            layout.selected = row->GetTag().name == mModel.currentTag;
            layout.iconX = Utils::LayoutPixels(static_cast<double>(scale) * mTagIconX);
            layout.switchColour = mSwitchColour;
            layout.knobInset = scale * kKnobInset;
            layout.editMode = mModel.editMode;
            row->SetLayout(layout);
            // The list's text font at its size: the font alone keeps the row's default size.
            row->GetTextPart().SetFont(GetTextPart().GetFont());
            row->GetTextPart().SetFontSize(GetTextPart().GetFontSize());
            row->SetButtonText(row->GetTag().displayName);
        }
        y += rowHeight;
        if (++placed < visible)
            y += spacing;
    }
    // An empty list keeps a height of 1 rather than 0. When rows exist but none is visible, y
    // stays 0 and the height is left as it was.
    if (mItems.empty())
        setSize(getWidth(), 1);
    else if (y != getHeight() && y > 0)
        setSize(getWidth(), y);
    RefreshItemStates();
}

// The current tag's row is active whatever else happens. Beyond it, a drag hover hides the
// highlight: with tag 2 current, row 3 highlighted and row 5 hovered, rows 2 and 5 are active, and
// 3 comes back when the hover ends.
bool TagsListComponent::IsItemActive(int index) const
{
    if (index >= 0 && static_cast<std::size_t>(index) < mItems.size())
        if (const auto* row = dynamic_cast<const TagDetailComponent*>(mItems[static_cast<std::size_t>(index)].get());
            row != nullptr && row->GetTag().name == mModel.currentTag)
            return true;
    if (mHovering)
        return index == mHoverIndex;
    return mHighlightedIndex.has_value() && *mHighlightedIndex == index;
}

// Returns -1 for anything that is not a row, null included. The click handler relies on this,
// since -1 is also the index of the favourites.
int TagsListComponent::IndexOfRow(const juce::Component* component) const
{
    for (std::size_t i = 0; i < mItems.size(); ++i)
        if (mItems[i].get() == component)
            return static_cast<int>(i);
    return -1;
}

//==============================================================================
// IBrowserTagsView

void TagsListComponent::ReloadRows()
{
    mModel.LoadTags();
    BuildItems(true);
}

void TagsListComponent::Repaint()
{
    repaint();
}

// Only marks a row; the current tag and the results stay as they are. The index found in the
// model's rows is used on mItems, which holds because BuildItems fills mItems in the same order.
// An unknown name clears the mark.
void TagsListComponent::ShowTag(const std::string& tagName)
{
    mHighlightedIndex.reset();
    for (std::size_t i = 0; i < mModel.rows.size(); ++i)
        if (mModel.rows[i].name == tagName)
            mHighlightedIndex = static_cast<int>(i);
    RefreshItemStates();
}

// Brings the list in line with the controller on a later message. The safe pointer covers a list
// deleted meanwhile, and the build goes to the list registered at that moment, which may be a
// newer one.
void TagsListComponent::PostRefresh()
{
    // The view is read when the refresh runs: a caller may change it right after posting.
    juce::Component::SafePointer<TagsListComponent> self(this);
    juce::MessageManager::callAsync([self] {
        if (self == nullptr || self->mModel.GetList() == nullptr)
            return;
        // The mode is followed before the build, so a tag that was left is already cleared and
        // BuildItems does not emit OpenAllSoundsView itself. The signal then goes out once, after
        // the layout.
        const bool left = self->FollowViewMode();
        self->mModel.GetList()->BuildItems(false);
        if (left)
            self->mOpenAllSoundsView();
    });
}

// Copies the controller's view mode into the model's current tag. The result is true only when a
// set tag was dropped because the controller shows neither a tag nor the liked presets, so an
// already empty list reports no change.
bool TagsListComponent::FollowViewMode()
{
    // The controller moved to another tag, to the liked presets or to neither itself: the list
    // follows its choice.
    switch (mController.GetViewMode())
    {
        case BrowsingState::kViewLiked:
            mModel.currentTag = kLikedTag;
            return false;
        case BrowsingState::kViewTag:
            // In tag mode an empty name from the controller does not erase the tag the model
            // already has.
            if (const std::string& browsed = mController.GetCurrentTagName(); !browsed.empty())
                mModel.currentTag = browsed;
            return false;
        default:
            if (mModel.currentTag.empty())
                return false;
            SetCurrentTag({});
            return true;
    }
}

//==============================================================================
// Selection

void TagsListComponent::SetCurrentTag(const std::string& name)
{
    mModel.currentTag = name;
    // The favourites are a view mode of their own, not a tag the result list filters by.
    mController.SetCurrentTagName(name == kLikedTag ? std::string() : name);
}

// Posting lets the calling handler finish before rows are destroyed, which matters when the call
// comes from one of those rows or its signals. Nothing happens if this list has been deleted or no
// list is registered by then.
void TagsListComponent::PostBuild(bool rebuild)
{
    juce::Component::SafePointer<TagsListComponent> self(this);
    juce::MessageManager::callAsync([self, rebuild] {
        if (self != nullptr && self->mModel.GetList() != nullptr)
            self->mModel.GetList()->BuildItems(rebuild);
    });
}

// Like PostBuild without a rebuild, but it then gives the keyboard to the results. That order lets
// BuildItems open the right view before the focus moves into it.
void TagsListComponent::PostSelectionRefresh()
{
    juce::Component::SafePointer<TagsListComponent> self(this);
    juce::MessageManager::callAsync([self] {
        if (self == nullptr || self->mModel.GetList() == nullptr)
            return;
        self->mModel.GetList()->BuildItems(false);
        if (IPresetBrowserView* browser = self->mController.GetBrowserView())
            browser->FocusResultList();
    });
}

void TagsListComponent::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    auto* button = dynamic_cast<Button*>(component);
    if (button == nullptr)
        return;
    // A button that is not a row gives -1, which OnItemSelected reads as the favourites. A left
    // click that turned into a drag selects nothing, so dragging from a row leaves the current tag
    // alone.
    const int index = IndexOfRow(button);
    // Only rows have a menu: a right click on the favourites button selects them as a left one does.
    if (event.mods.isRightButtonDown() && index >= 0)
        OnItemRightClicked(*button);
    else if (!event.mouseWasDraggedSinceMouseDown())
        OnItemSelected(index);
    mHighlightedIndex.reset();
    RefreshItemStates();
}

// Takes -1 for the favourites and 0 up to the last row; other indexes are ignored. In edit mode a
// click on a row flips the tag's menu switch instead of opening the tag.
void TagsListComponent::OnItemSelected(int index)
{
    if (index < -1 || index >= static_cast<int>(mItems.size()))
        return;
    if (index == -1)
    {
        SelectFavourites();
        return;
    }
    auto* row = dynamic_cast<TagDetailComponent*>(mItems[static_cast<std::size_t>(index)].get());
    if (row == nullptr)
        return;
    // A copy, so the name stays valid for the file, the model lookup and the log whatever happens
    // to the row in between.
    const TagEntry tag = row->GetTag();
    if (mModel.editMode)
    {
        try
        {
            bool shown = false;
            {
                // The lock spans reading, flipping and writing, so another holder of it cannot
                // change the file in between. Its scope ends before the other instances are
                // notified, which leaves the folder free when they react.
                const TagFolderLock lock(&mController);
                TagFile file(tag.name, &mController);
                // The new state is the opposite of the file's record, not of the row. If the row
                // shows on but the file already says off, the click writes on and the row stays
                // on.
                shown = !file.GetRecord().show_in_menu;
                file.GetRecord().show_in_menu = shown;
                if (PresetBrowserModel* model = mController.GetModel())
                    model->SetTagShowInMenu(file.GetTagKey(), shown);
                TagFile::SerializeJsonFile(file.GetPath(), file.GetRecord());
            }
            mController.NotifyOtherInstances();
            if (const auto found = mModel.FindTag(tag.name))
                mModel.rows[*found].shownInMenu = shown;
            row->SetShownInMenu(shown);
        }
        catch (const std::exception& error)
        {
            // A click must never throw into the host; the row stays as it was.
            CLog::Log("gui", kLogError, "Tag ", tag.name, ": ", error.what());
        }
        return;
    }
    // The name is set before the view mode, so a controller that refreshes on the mode change
    // already filters by the new tag.
    SetCurrentTag(tag.name);
    mController.SetViewMode(BrowsingState::kViewTag, true);
    row->grabKeyboardFocus();
    mCurrentIndex = index;
    if (mModel.GetList() != nullptr)
        PostSelectionRefresh();
}

// Sets no view mode itself. The posted build emits OpenFavoritesView when the model gives the
// liked tag as the one shown.
void TagsListComponent::SelectFavourites()
{
    SetCurrentTag(kLikedTag);
    if (mModel.GetList() != nullptr)
        PostSelectionRefresh();
    mCurrentIndex = -1;
}

// Offers no menu in edit mode, where rows act as switches. The choice arrives later, so both the
// list and the row are held by safe pointers: a row rebuilt meanwhile or a dismissed menu only
// refreshes the row states.
void TagsListComponent::OnItemRightClicked(Button& item)
{
    if (mModel.editMode)
        return;
    juce::PopupMenu menu;
    menu.addItem(kRenameItem, "Rename");
    juce::Component::SafePointer<TagsListComponent> self(this);
    juce::Component::SafePointer<Button> row(&item);
    DeclarativeUI::MenuRunner::Show(std::move(menu), juce::PopupMenu::Options().withTargetComponent(&item),
                                    [self, row](int choice) {
                                        if (self == nullptr)
                                            return;
                                        auto* tagRow = dynamic_cast<TagDetailComponent*>(row.getComponent());
                                        if (choice == kRenameItem && tagRow != nullptr)
                                            self->OpenRenamePopup(*tagRow);
                                        else
                                            self->RefreshItemStates();
                                    });
}

void TagsListComponent::OpenRenamePopup(TagDetailComponent& row)
{
    // The tag is copied into the callback because the popup can stay open while the rows are
    // rebuilt, and the row reference would then dangle.
    const TagEntry tag = row.GetTag();
    juce::Component::SafePointer<TagsListComponent> self(this);
    OpenNameEntryPopup("Rename " + GetTagWord(), kRenameGlyph, tag.displayName,
                       [self, tag](const std::string& typed) {
                           if (self == nullptr)
                               return true;
                           std::string error;
                           // The rename gets the name as it was when the popup opened. On success
                           // the typed name is announced as selected; on failure the model's error
                           // text is shown in a message popup.
                           if (self->mModel.RenameTag(tag, tag.displayName, typed, error))
                               self->mSelectTag(typed);
                           else
                               self->ShowMessagePopup("Error", error);
                           return true;
                       });
}

// The flag is flipped before the tags are loaded, so loading sees the new mode. The rows are then
// recreated by a posted build, and the layout pass that ends it shows or hides their switches.
void TagsListComponent::ToggleEditMode()
{
    mModel.editMode = !mModel.editMode;
    mSetEditButtonText(mModel.editMode ? "Done" : "Edit");
    mModel.LoadTags();
    PostBuild(true);
    mController.BuildFavoritesNode();
}

//==============================================================================
// Keys

bool TagsListComponent::FocusItem(int index)
{
    if (index < -1 || index >= static_cast<int>(mItems.size()))
        return false;
    mCurrentIndex = index;
    if (index == -1)
    {
        if (mFavouritesButton != nullptr)
            mFavouritesButton->grabKeyboardFocus();
    }
    else
        mItems[static_cast<std::size_t>(index)]->grabKeyboardFocus();
    return true;
}

bool TagsListComponent::keyPressed(const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    // Tab from a row first brings the focus back to the list itself; only a Tab pressed while the
    // list holds it goes on to the base class.
    if (code == juce::KeyPress::tabKey && !hasKeyboardFocus(false))
    {
        grabKeyboardFocus();
        return true;
    }
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
    {
        if (hasKeyboardFocus(false))
            return FocusItem(-1);
        const int count = static_cast<int>(mItems.size());
        // The favourites and the rows form one ring. With three rows, down from row 2 tries 3,
        // fails and lands on -1; up from -1 tries -2, fails and lands on row 2. Without rows both
        // keys end on -1.
        if (code == juce::KeyPress::downKey)
            return FocusItem(mCurrentIndex + 1) || FocusItem(-1);
        return FocusItem(mCurrentIndex - 1) || FocusItem(count - 1);
    }
    return UserPresetsViewBase::keyPressed(key);
}

void TagsListComponent::onSmartComponentFocusGained(DeclarativeUI::SmartComponent* component)
{
    // The null check matters: without it, a null component would equal an unset favourites button.
    // Focus gained by mouse or Tab is recorded too, so the arrow keys continue from where the
    // focus really is.
    if (component != nullptr && component == mFavouritesButton)
        mCurrentIndex = -1;
    else if (const int index = IndexOfRow(component); index >= 0)
        mCurrentIndex = index;
}

bool TagsListComponent::onSmartComponentArrowKey(DeclarativeUI::SmartComponent* component, bool up)
{
    if (component == nullptr || component != mFavouritesButton || mItems.empty())
        return false;
    // Continues the ring from the favourites button, which is outside the list: up goes to the
    // last row and down to the first. An empty list leaves the key unhandled.
    return FocusItem(up ? static_cast<int>(mItems.size()) - 1 : 0);
}

//==============================================================================
// Dropping presets

bool TagsListComponent::isInterestedInDragSource(const SourceDetails& details)
{
    return DragSourceOf(details) != nullptr;
}

void TagsListComponent::ClearHover()
{
    mHovering = false;
    mHoverIndex = -1;
    mDragSource = nullptr;
}

// The cursor is set on the drag's source component, not on this list, and is skipped if that
// component is gone.
void TagsListComponent::ShowCopyCursor(const SourceDetails& details, bool copying)
{
    if (juce::Component* source = details.sourceComponent.get())
        source->setMouseCursor(copying ? juce::MouseCursor::CopyingCursor : juce::MouseCursor::NormalCursor);
}

// Works in the list's own coordinates, as the row bounds do. A point in the spacing between two
// rows belongs to neither and gives -1.
int TagsListComponent::RowAt(juce::Point<int> position) const
{
    for (std::size_t i = 0; i < mItems.size(); ++i)
        if (dynamic_cast<const TagDetailComponent*>(mItems[i].get()) != nullptr && mItems[i]->isVisible()
            && mItems[i]->getBounds().contains(position))
            return static_cast<int>(i);
    return -1;
}

void TagsListComponent::itemDragEnter(const SourceDetails&)
{
    ClearHover();
}

// Does its work only when the hovered row changes, since moves arrive continuously. The source is
// remembered with the row, so that the drop can check that it still comes from the same one.
void TagsListComponent::itemDragMove(const SourceDetails& details)
{
    const int row = RowAt(details.localPosition);
    if (row >= 0)
    {
        if (mHovering && row == mHoverIndex)
            return;
        mHoverIndex = row;
        mHovering = true;
        RefreshItemStates();
        mDragSource = DragSourceOf(details);
        ShowCopyCursor(details, true);
        return;
    }
    // The index may keep its old value here because mHovering decides whether it counts. Coming
    // back to the same row therefore starts a new hover.
    mHovering = false;
    RefreshItemStates();
}

void TagsListComponent::itemDragExit(const SourceDetails& details)
{
    ShowCopyCursor(details, false);
    ClearHover();
    RefreshItemStates();
}

void TagsListComponent::itemDropped(const SourceDetails& details)
{
    // The drop goes to the row last hovered, not to one looked up from the drop position. The
    // bounds check covers rows rebuilt into a shorter list during the drag.
    ShowCopyCursor(details, false);
    const auto* row = mHovering && mHoverIndex >= 0 && static_cast<std::size_t>(mHoverIndex) < mItems.size()
                          ? dynamic_cast<const TagDetailComponent*>(mItems[static_cast<std::size_t>(mHoverIndex)].get())
                          : nullptr;
    // The source must still be the one the hover saw; a drag that changed source adds nothing.
    if (row != nullptr && mDragSource != nullptr && mDragSource == DragSourceOf(details))
    {
        const TagEntry tag = row->GetTag();
        try
        {
            // File paths are resolved before the lock is taken, which keeps the time it is held
            // short. Presets without a path are left out.
            std::vector<std::string> paths;
            for (const PresetData& preset : TakeDraggedPresets(*mDragSource))
                if (std::string path = mController.GetPresetFilePath(preset.mId, false); !path.empty())
                    paths.push_back(std::move(path));
            {
                const TagFolderLock lock(&mController);
                TagFile file(tag.name, &mController);
                for (const std::string& path : paths)
                    file.AddPreset(path);
                // The file is written only if UpdateDatabase returns true, and still under the
                // lock that was held when it was opened.
                if (file.UpdateDatabase())
                    TagFile::SerializeJsonFile(file.GetPath(), file.GetRecord());
            }
            mController.NotifyOtherInstances();
            // Only a tag view can show the effect of the drop, so other views keep their list as
            // it is.
            if (mController.GetViewMode() == BrowsingState::kViewTag)
                mController.UpdatePresetList(true, true);
        }
        catch (const std::exception& error)
        {
            CLog::Log("gui", kLogError, "Drop on tag ", tag.name, ": ", error.what());
        }
    }
    // Comes last because the drop reads both the hovered row and the remembered source; it also
    // runs after a failed or ignored drop, so no row stays marked.
    ClearHover();
    RefreshItemStates();
}

} // namespace Corvell::JuceCorvellLib
