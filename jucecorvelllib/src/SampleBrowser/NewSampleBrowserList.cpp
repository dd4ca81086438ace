/*
 * Keeps a column of named rows for one folder: fills it, lays it out, marks the chosen row, steps
 * through rows and asks before deleting. The list owns the rows and listens to their clicks, while
 * a row draws itself and passes a click on its remove button to its container. Style values read
 * from XML attributes and drawables meet in one style struct, whose colours SelectByName pushes
 * into the rows. The selection is held as a name and an index that must agree.
 * InitAfterAllGUILoaded has to run before deletion or scrolling can work, because it finds the
 * popup and the zoomable parent.
 */
#include "jucecorvelllib/src/SampleBrowser/NewSampleBrowserList.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/SampleBrowser/ListDrawnStyle.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

namespace
{
// Negative means no override, so the marker files decide; 0 forces the mode off and any other
// value forces it on.
int gSoundDesignModeForTests = -1;

juce::Colour ToColour(std::uint32_t argb)
{
    return juce::Colour(argb);
}

// Replaces the top byte and keeps the RGB bits: 0xFF102030 with alpha 26 (0x1A) gives 0x1A102030.
// Alpha must stay within 0 to 255, as higher bits are shifted out.
std::uint32_t WithAlpha(std::uint32_t argb, std::uint32_t alpha)
{
    return (argb & 0x00FFFFFFu) | (alpha << 24);
}
} // namespace

// Brings both separator styles to one form, so names can be split into path parts and compared on
// any platform; "Pianos\Grand.wav" becomes "Pianos/Grand.wav".
std::string NewSampleBrowserSlashes(std::string text)
{
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

//==============================================================================
NewSampleBrowserItem::NewSampleBrowserItem(const std::string& name, bool isProtected_, bool bankLogo,
                                           const NewItemStyle& style, bool isDefault_, bool isFolder_,
                                           bool isExplorerRow_)
    : SmartComponent(name),
      MouseEnterGroup(static_cast<SmartComponent&>(*this)),
      isProtected(isProtected_),
      isDefault(isDefault_),
      isFolder(isFolder_),
      isExplorerRow(isExplorerRow_),
      mName(name)
{
    // The shown text is just the last path part: "Pianos/Grand.wav" shows as "Grand.wav" with
    // showFullName and as "Grand" without it. The full name stays in mName, which the child
    // components' names are built from.
    const std::filesystem::path path = Utf8ToPath(NewSampleBrowserSlashes(name));
    mShownText = ToGenericPath(style.showFullName ? path.filename() : path.stem());
    SmartComponent::SetText(mShownText);

    // Protected rows get a remove button in sound design mode only, and explorer rows get none.
    // For unprotected rows the test short-circuits, so the mode is not looked up.
    if ((!isProtected || IsSoundDesignModeOn()) && !isExplorerRow)
    {
        mRemoveButton = std::make_unique<Button>(name + "_Remove", false);
        mRemoveButton->SetText(kRemoveGlyph);
        mRemoveButton->AddListener(this);
        // Added without being made visible: the button stays hidden until the mouse enters the
        // row.
        addChildComponent(mRemoveButton.get());
    }
    if (style.displayIcon)
    {
        // Explorer rows use two icons, the entry's own and an open/closed folder glyph that is
        // blank for samples. Other rows use a single logo, and the two sets are never created
        // together.
        if (isExplorerRow)
        {
            mExplorerIcon = MakeIcon("_ExplorerIcon", isFolder ? style.folderIcon : style.sampleIcon);
            mFolderIcon = MakeIcon("_FolderIcon", isFolder ? kClosedFolderGlyph : "");
        }
        else
        {
            // A sample shows the sample icon and a folder the folder icon, unless bankLogo asks
            // for a bank glyph, which then depends on whether the bank is protected.
            std::string logo = style.sampleIcon;
            if (isFolder)
                logo = bankLogo ? (isProtected ? kProtectedBankGlyph : kUserBankGlyph) : style.folderIcon;
            mLogo = MakeIcon("_Logo", logo);
        }
    }
}

// Detaches from the button before the members are destroyed, so the button's own destruction does
// not call back into a half-destroyed row.
NewSampleBrowserItem::~NewSampleBrowserItem()
{
    if (mRemoveButton != nullptr)
        mRemoveButton->RemoveListener(this);
}

std::unique_ptr<DeclarativeUI::SmartComponent> NewSampleBrowserItem::MakeIcon(const std::string& suffix,
                                                                               const std::string& text)
{
    auto icon = std::make_unique<SmartComponent>(mName + suffix);
    icon->SetText(text);
    // The icon lets mouse events through, so a click on it counts as a click on the row beneath.
    icon->setInterceptsMouseClicks(false, false);
    // The parent holds a plain child pointer; ownership goes to the caller through the returned
    // unique_ptr.
    addAndMakeVisible(icon.get());
    return icon;
}

bool NewSampleBrowserItem::IsSoundDesignModeOn()
{
    // The test override wins; without it the marker files are read again on each call, so a change
    // takes effect for rows built afterwards.
    if (gSoundDesignModeForTests >= 0)
        return gSoundDesignModeForTests != 0;
    return IPresetManager::ReadModeMarkerFiles().mSoundDesignMode;
}

void NewSampleBrowserItem::SetSoundDesignModeForTests(int mode) noexcept
{
    gSoundDesignModeForTests = mode;
}

std::string NewSampleBrowserItem::GetDisplayedText() const
{
    return mShownText;
}

// Has a visible effect on explorer rows built with icons, as other rows have no mFolderIcon.
void NewSampleBrowserItem::SetFolderGlyph(bool open)
{
    if (mFolderIcon != nullptr)
        mFolderIcon->SetText(open ? kOpenFolderGlyph : kClosedFolderGlyph);
    repaint();
}

void NewSampleBrowserItem::PaintBeforeComponent(juce::Graphics& g)
{
    // kNoColour is a marker for "paint nothing", not a colour. Otherwise the whole rectangle is
    // filled, including the area outside any rounded corners.
    if (mComponentBackground != NewItemStyle::kNoColour)
        g.fillAll(ToColour(mComponentBackground));
}

// Places the square children, each as wide as the row is high, and then the text, whose width
// depends on the remove button's new width.
void NewSampleBrowserItem::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    const int w = getWidth();
    const int h = getHeight();
    const float size = static_cast<float>(h);
    if (mRemoveButton != nullptr)
    {
        mRemoveButton->setBounds(w - h, 0, h, h);
        mRemoveButton->GetTextPart().SetFontSize(size * 0.6f);
    }
    if (mLogo != nullptr)
    {
        mLogo->setBounds(0, 0, h, h);
        mLogo->GetTextPart().SetFontSize(size * 0.6f);
    }
    if (mExplorerIcon != nullptr)
    {
        // In a folder row the icon moves right by half the row height to leave room for the
        // open/closed glyph at the left edge; a sample row has a blank glyph and needs no shift.
        mExplorerIcon->setBounds(isFolder ? h / 2 : 0, 0, h, h);
        mExplorerIcon->GetTextPart().SetFontSize(size * 0.6f);
    }
    if (mFolderIcon != nullptr)
    {
        mFolderIcon->setBounds(0, 0, h, h);
        mFolderIcon->GetTextPart().SetFontSize(size * 0.4f);
    }
    PlaceText();
}

// Fits the text between the icon and the remove button. For a folder row of 200 by 20 with a logo,
// an inset of 4 and a remove button, x is 4 + 18 = 22 and the width is 200 - 18 - 20 - 4 = 158, so
// the text ends at 180, where the button starts.
void NewSampleBrowserItem::PlaceText()
{
    const float h = static_cast<float>(getHeight());
    float iconWidth = 0.0f;
    if (mLogo != nullptr)
        iconWidth = (isFolder ? 0.9f : 0.4f) * h;
    else if (mFolderIcon != nullptr)
        iconWidth = (isFolder ? 0.8f : 0.4f) * h;
    const float removeWidth = mRemoveButton != nullptr ? static_cast<float>(mRemoveButton->getWidth()) : 0.0f;
    const float x = static_cast<float>(mTextInset) + iconWidth;
    // Clamped at zero, because a row narrower than its icon, inset and button would otherwise get
    // a negative width.
    const float width = std::max(0.0f, static_cast<float>(getWidth()) - iconWidth - removeWidth - static_cast<float>(mTextInset));
    GetTextPart().SetBounds(juce::Rectangle<float>(x, 0.0f, width, h));
}

// Copies the list's normal look into the row. Border and rounded corners are switched on for
// positive values but not switched off for zero, so a row that already has them keeps them.
void NewSampleBrowserItem::ApplyStyle(const NewItemStyle& style)
{
    GetBackground().SetColour(ToColour(style.fillColour));
    GetTextPart().SetColour(ToColour(style.textColour));
    GetTextPart().SetFont(style.font);
    GetTextPart().SetFontSize(style.scale * style.fontSize);
    if (GetTextPart().GetJustification() != style.justification)
        GetTextPart().SetJustification(style.justification);
    mComponentBackground = style.backgroundColour;
    if (style.borderThickness > 0.0f)
    {
        GetBorderPart().SetThickness(style.borderThickness);
        SetBorder(true);
    }
    if (style.cornerSize > 0.0f)
    {
        SetRoundedCorners(15);
        // The corner size is divided by the drawing scale, so 8 at scale 2 is set as 4. A scale of
        // zero or less counts as 1, which avoids dividing by zero.
        const float drawableScale = GetScaleFactor() > 0.0f ? GetScaleFactor() : 1.0f;
        SetRoundedCornersSize(style.cornerSize / drawableScale);
    }
    if (mRemoveButton != nullptr)
    {
        mRemoveButton->SetHoverTextColour(ToColour(style.textColour));
        mRemoveButton->SetHoverActiveTextColour(ToColour(style.textColour));
        // The idle remove glyph is drawn at about a tenth of full opacity (26 of 255);
        // SetTextColour later raises it to about 70 percent (178).
        mRemoveButton->SetInactiveTextColour(ToColour(WithAlpha(style.textColour, 26)));
    }
    for (SmartComponent* icon : {mLogo.get(), mExplorerIcon.get(), mFolderIcon.get()})
        if (icon != nullptr)
            icon->GetTextPart().SetColour(ToColour(style.textColour));
    // The inset must be stored before PlaceText, which reads it.
    mTextInset = style.textInset;
    PlaceText();
}

void NewSampleBrowserItem::SetTextColour(std::uint32_t colour)
{
    GetTextPart().SetColour(ToColour(colour));
    for (SmartComponent* icon : {mLogo.get(), mExplorerIcon.get()})
        if (icon != nullptr)
            icon->GetTextPart().SetColour(ToColour(colour));
    if (mRemoveButton != nullptr)
    {
        mRemoveButton->SetHoverTextColour(ToColour(colour));
        mRemoveButton->SetHoverActiveTextColour(ToColour(colour));
        mRemoveButton->SetInactiveTextColour(ToColour(WithAlpha(colour, 178)));
    }
}

// `fill` colours the row's background part, while `background` is the full rectangle painted
// beneath it in PaintBeforeComponent.
void NewSampleBrowserItem::SetColours(std::uint32_t text, std::uint32_t border, std::uint32_t fill,
                                      std::uint32_t background)
{
    SetTextColour(text);
    GetBorderPart().SetColour(ToColour(border));
    GetBackground().SetColour(ToColour(fill));
    mComponentBackground = background;
    repaint();
}

void NewSampleBrowserItem::SetBorderColourOnly(std::uint32_t colour)
{
    GetBorderPart().SetColour(ToColour(colour));
}

void NewSampleBrowserItem::MouseEnteredGroup(const juce::MouseEvent& /*event*/)
{
    if (mRemoveButton != nullptr)
        mRemoveButton->setVisible(true);
    hovered = true;
    repaint();
}

void NewSampleBrowserItem::MouseExitedGroup(const juce::MouseEvent& /*event*/)
{
    if (mRemoveButton != nullptr)
        mRemoveButton->setVisible(false);
    hovered = false;
    repaint();
}

void NewSampleBrowserItem::onSmartComponentClicked(DeclarativeUI::SmartComponent* component,
                                                   const juce::MouseEvent& /*event*/)
{
    // The row does not remove itself; the container decides. Without a container the click does
    // nothing.
    if (component == mRemoveButton.get() && container != nullptr)
        container->OnRemoveRequested(*this);
}

void NewSampleBrowserItem::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    // Runs when the button is being destroyed by someone else. The null test matters because a
    // null component would otherwise equal an empty mRemoveButton. Ownership is released rather
    // than reset, since deleting the button here would destroy it twice.
    if (component == mRemoveButton.get() && mRemoveButton != nullptr)
    {
        mRemoveButton->RemoveListener(this);
        removeChildComponent(mRemoveButton.get());
        (void) mRemoveButton.release();
    }
}

//==============================================================================
NewSampleBrowserList::NewSampleBrowserList(const std::string& name) : SmartComponent(name)
{
    using S = const std::string&;
    // Builds one slot per selected-row colour, with a member pointer naming the field to write.
    // Text that does not parse leaves the old colour; a parsed one is used when SelectByName next
    // marks a row.
    const auto colourSlot = [this](const char* slotName, std::uint32_t NewItemStyle::*field) {
        RegisterSlot<void(S)>(slotName, [this, field](S text) {
            std::uint32_t colour = 0;
            if (AColour::ParseColourValue(text, colour))
                style.*field = colour;
            repaint();
        });
    };
    colourSlot("SetTextColorSelected", &NewItemStyle::selectedTextColour);
    colourSlot("SetBorderColorSelected", &NewItemStyle::selectedBorderColour);
    colourSlot("SetBgColorSelected", &NewItemStyle::selectedBackgroundColour);
}

NewSampleBrowserList::~NewSampleBrowserList()
{
    // Rows are detached first, while the list is still whole; the items vector destroys them after
    // this body ends.
    for (auto& row : items)
    {
        row->RemoveListener(this);
        removeChildComponent(row.get());
    }
}

// Reads attributes from the node, with the predefined style also consulted. Most absent attributes
// leave the current style value in place, but an absent "fontsize" sets 14.
void NewSampleBrowserList::ReadStyleAttributes(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    const XmlNode* predefined = shared.GetPredefinedStyle(&node);
    const auto& constants = shared.mNumericConstants;
    constexpr float kMaxFloat = std::numeric_limits<float>::max();
    const auto colour = [&](const char* name, std::uint32_t& field) {
        if (FindAttributeNode(name, &node, predefined) != nullptr)
            field = AColour::ParseColour(shared, shared.GetRequiredStringAttribute(name, &node, predefined, getName().toStdString()));
    };
    colour("text-color-selected", style.selectedTextColour);
    colour("border-color-selected", style.selectedBorderColour);
    colour("bg-color-selected", style.selectedBackgroundColour);
    const auto number = [&](const char* name, float& field) {
        if (const auto value = GetOptionalAttribute<float>(name, &node, predefined, constants, kMaxFloat))
            field = *value;
    };
    number("item-height", style.itemHeight);
    number("item-padding-x", style.paddingX);
    number("item-padding-y", style.paddingY);
    style.displayIcon = GetBoolAttributeOrDefault("display-icon", &node, predefined, style.displayIcon, constants);
    style.fontSize = GetOptionalAttribute<float>("fontsize", &node, predefined, constants, kMaxFloat).value_or(14.0f);
    style.sampleIcon = shared.GetOptionalStringAttribute("sample-icon", &node, predefined, style.sampleIcon);
    style.folderIcon = shared.GetOptionalStringAttribute("folder-icon", &node, predefined, style.folderIcon);
}

// A missing text colour keeps the previous one, whereas a missing background or fill becomes
// kNoColour, so values from an earlier read do not linger there.
void NewSampleBrowserList::ReadStyleFromDrawables()
{
    const ListDrawnStyle drawn = ReadListDrawnStyle(*this);
    style.justification = drawn.justification;
    // Without a text colour the rows keep the visible default.
    style.textColour = drawn.textColour.value_or(style.textColour);
    style.backgroundColour = drawn.backgroundColour.value_or(NewItemStyle::kNoColour);
    style.borderColour = drawn.borderColour;
    style.fillColour = drawn.fillColour.value_or(NewItemStyle::kNoColour);
    style.font = drawn.font;
    style.textInset = drawn.textOffset;
    style.borderThickness = drawn.borderThickness;
    style.cornerSize = drawn.cornerSize;
}

void NewSampleBrowserList::UpdateAfterChildrenLoading()
{
    ReadStyleFromDrawables();
}

void NewSampleBrowserList::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    popup = dynamic_cast<IMessagePopup*>(shared.FindComponent("MessagePopup"));
    if (popup == nullptr)
        throw std::runtime_error(std::string("Mandatory component ") + "MessagePopup" + " not found");
    // Climbs past plain JUCE components to the nearest SmartComponent, so wrapper components in
    // between are allowed, but that first SmartComponent must itself be the zoomable one.
    juce::Component* parent = getParentComponent();
    while (parent != nullptr && dynamic_cast<DeclarativeUI::SmartComponent*>(parent) == nullptr)
        parent = parent->getParentComponent();
    zoomParent = dynamic_cast<ZoomableComponent*>(parent);
    if (zoomParent == nullptr)
        throw std::runtime_error("Parent of SampleBrowserList \"" + getName().toStdString() + "\" should be a zoomablecomponent");
}

void NewSampleBrowserList::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    // Load and RemoveItemNamed resize the list right after laying it out. The flag keeps that
    // resize from starting a second layout inside the first.
    if (filling)
        return;
    // ReadStyleFromDrawables overwrites the whole drawable part of the style, so the old style is
    // saved, put back, and then given just the fields that depend on size.
    const NewItemStyle before = style;
    ReadStyleFromDrawables();
    // Only the geometry-dependent fields are re-read here; colours stay as the slots set them.
    const NewItemStyle fresh = style;
    style = before;
    style.font = fresh.font;
    style.textInset = fresh.textInset;
    style.borderThickness = fresh.borderThickness;
    style.cornerSize = fresh.cornerSize;
    style.scale = GetScaleFactor();
    (void) LayoutItems();
}

void NewSampleBrowserList::focusLost(FocusChangeType cause)
{
    // Puts back the focus setting saved by TakeNavigationFocus, so the list takes keyboard focus
    // for navigation only as long as it holds it.
    if (holdsNavigationFocus)
    {
        setWantsKeyboardFocus(savedWantsFocus);
        holdsNavigationFocus = false;
    }
    SmartComponent::focusLost(cause);
}

void NewSampleBrowserList::TakeNavigationFocus()
{
    // The old setting is saved on the first call only. A repeated call would otherwise save the
    // `true` set below, and focusLost could not restore the original.
    if (!holdsNavigationFocus)
    {
        savedWantsFocus = getWantsKeyboardFocus();
        holdsNavigationFocus = true;
    }
    setWantsKeyboardFocus(true);
    if (!hasKeyboardFocus(false) && isShowing())
        grabKeyboardFocus();
}

void NewSampleBrowserList::PropagateShownState(bool shown)
{
    // Brings the selected row into view. The bounds test also proves that items is not empty,
    // which items.front() relies on.
    if (zoomParent != nullptr && selectedIndex >= 0 && static_cast<std::size_t>(selectedIndex) < items.size())
    {
        const int h = items.front()->getHeight();
        // The position assumes equal row heights: with rows 20 high, index 10 gives y = 200 and a
        // border of 60, three rows of margin.
        AutoScrollTo(0, h * static_cast<int>(selectedIndex), 3 * h, std::numeric_limits<int>::max());
    }
    SmartComponent::PropagateShownState(shown);
}

void NewSampleBrowserList::AutoScrollTo(int x, int y, int border, int speed) const
{
    if (zoomParent == nullptr)
        return;
    // The point is given in list coordinates and must be converted, because the zoomable parent
    // scrolls in its own.
    const juce::Point<int> point = zoomParent->getLocalPoint(this, juce::Point<int>(x, y));
    zoomParent->AutoScrollToPoint(point.x, point.y, border, speed);
}

void NewSampleBrowserList::onSmartComponentClicked(DeclarativeUI::SmartComponent* component,
                                                   const juce::MouseEvent& /*event*/)
{
    auto* row = dynamic_cast<NewSampleBrowserItem*>(component);
    // Clicking the row that is already selected does nothing, so its sample or bank is not
    // activated again.
    if (row == nullptr || row->GetName() == selectedName)
        return;
    ActivateItem(row, false);
}

void NewSampleBrowserList::OnRemoveRequested(NewSampleBrowserItem& row)
{
    if (popup == nullptr)
        return;
    // The name is copied because the popup answers later, when the row may already be gone; the
    // callbacks must not hold a reference to the row.
    const std::string name = row.GetName();
    popup->Reset();
    popup->SetTitleText("Warning");
    popup->SetMessage(GetDeleteConfirmationText(name));
    // The popup is shared and outlives the list: the list may go before the user answers.
    popup->SetButton(1, "Ok", [self = juce::Component::SafePointer<NewSampleBrowserList>(this), name] {
        if (self != nullptr)
            self->DeleteItem(name);
        return true;
    }, true);
    popup->SetButton(2, "Cancel", [] { return true; }, true);
    if (auto* component = popup->GetComponent())
        component->OpenComponent();
}

// This list keeps a single index, so the mark argument makes no difference here or in SetIndex.
std::int64_t NewSampleBrowserList::GetIndex(bool /*selectionMark*/) const
{
    return selectedIndex;
}

void NewSampleBrowserList::SetIndex(std::int64_t index, bool /*selectionMark*/)
{
    selectedIndex = index;
}

// Returns null for -1 and for indexes past the end, which lets ClearSelection call it without
// first checking for a selection.
NewSampleBrowserItem* NewSampleBrowserList::GetItem(std::int64_t index) const noexcept
{
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        return nullptr;
    return items[static_cast<std::size_t>(index)].get();
}

// Takes ownership of the row. A position beyond the end appends it, and the raw pointer is taken
// first because the move empties `row`.
void NewSampleBrowserList::AddItem(std::unique_ptr<NewSampleBrowserItem> row, std::size_t position)
{
    NewSampleBrowserItem* raw = row.get();
    position = std::min(position, items.size());
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(position), std::move(row));
    addAndMakeVisible(raw);
    raw->AddListener(this);
}

void NewSampleBrowserList::RemoveItemAt(std::size_t index)
{
    if (index >= items.size())
        return;
    NewSampleBrowserItem* row = items[index].get();
    // All references to the row are dropped before the erase, which destroys it.
    ForgetItem(row);
    row->RemoveListener(this);
    removeChildComponent(row);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
}

bool NewSampleBrowserList::ListFolderEntries(const std::string& folderText,
                                             std::vector<std::filesystem::directory_entry>& entries)
{
    // A folder that exists but cannot be read lists as empty instead of throwing out of a
    // slot or key handler.
    std::error_code error;
    std::filesystem::directory_iterator it(Utf8ToPath(folderText), error);
    if (error)
    {
        CLog::Log("sample", kLogError, "Cannot list folder ", folderText, ": ", error.message());
        return false;
    }
    // When increment fails it sets the error and turns the iterator into the end, so the loop
    // stops; the check after the loop is what tells failure from a normal finish. Entries read
    // before the failure stay in the vector.
    for (const std::filesystem::directory_iterator end; it != end; it.increment(error))
    {
        if (error)
            break;
        entries.push_back(*it);
    }
    if (error)
    {
        CLog::Log("sample", kLogError, "Cannot list folder ", folderText, ": ", error.message());
        return false;
    }
    return true;
}

// Rebuilds the rows for a folder. The folder is remembered even if it does not exist, so asking
// for the same one again returns at once; a folder created later needs `force`.
void NewSampleBrowserList::Load(const std::string& newFolder, bool force, bool protectedItems, bool withDefaultItem)
{
    if (newFolder == folder && !force)
        return;
    folder = newFolder;
    for (auto& row : items)
    {
        ForgetItem(row.get());
        row->RemoveListener(this);
        removeChildComponent(row.get());
    }
    items.clear();
    std::error_code error;
    if (!std::filesystem::exists(Utf8ToPath(folder), error))
        return;
    FillItems(protectedItems, withDefaultItem);
    // LayoutItems supplies the height the list must have for its rows, and the resize that follows
    // must not trigger another layout.
    filling = true;
    const int height = LayoutItems();
    SetSizeKeepPosition(getWidth(), height);
    filling = false;
}

// Recolours every row, so the earlier mark disappears without being tracked. Names match whichever
// slash they use; an unknown name leaves nothing selected, and if names repeat the last match
// supplies the index.
void NewSampleBrowserList::SelectByName(const std::string& name, bool /*asCue*/)
{
    if (name.empty())
    {
        ClearSelection();
        return;
    }
    selectedName.clear();
    selectedIndex = -1;
    const std::string wanted = NewSampleBrowserSlashes(name);
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        NewSampleBrowserItem& row = *items[i];
        if (NewSampleBrowserSlashes(row.GetName()) == wanted)
        {
            selectedName = row.GetName();
            selectedIndex = static_cast<std::int64_t>(i);
            row.SetColours(style.selectedTextColour, style.selectedBorderColour, style.selectedBackgroundColour,
                           style.selectedBackgroundColour);
        }
        else
            row.SetColours(style.textColour, style.borderColour, style.fillColour, style.backgroundColour);
        row.repaint();
    }
}

void NewSampleBrowserList::ClearSelection()
{
    // The old row must be recoloured before the index is reset, since the index is how it is
    // found.
    if (NewSampleBrowserItem* row = GetItem(selectedIndex))
        row->SetColours(style.textColour, style.borderColour, style.fillColour, style.backgroundColour);
    selectedIndex = -1;
    selectedName.clear();
    repaint();
}

// Removes the first row with exactly this name and returns false if there is none. Unlike
// SelectByName, it does not convert slashes.
bool NewSampleBrowserList::RemoveItemNamed(const std::string& name)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]->GetName() == name)
        {
            // The selection is cleared while the row still exists, so the index does not go on to
            // point at the row that moves into its place.
            if (static_cast<std::int64_t>(i) == selectedIndex)
                ClearSelection();
            RemoveItemAt(i);
            filling = true;
            SetSizeKeepPosition(getWidth(), LayoutItems());
            filling = false;
            return true;
        }
    return false;
}

// Reads the starting index with one mark and activates the target with the other, so the two can
// differ.
void NewSampleBrowserList::StepSelection(int step, bool selectionMark, bool readMark)
{
    const std::int64_t current = GetIndex(readMark);
    const auto n = static_cast<std::int64_t>(items.size());
    std::int64_t next = 0;
    if (current == -1)
        next = step <= 0 ? 0 : step - 1;
    else if (current == 0)
        next = step == n ? n - 1 : step;
    else if (n > 0)
        next = (n + (step + current) % n) % n;
    else
        return;
    if (next >= 0 && next < n)
    {
        ActivateItem(items[static_cast<std::size_t>(next)].get(), selectionMark);
        // Set after activation, so the index ends at the target whatever ActivateItem did to it.
        SetIndex(next, selectionMark);
    }
}

} // namespace Corvell::JuceCorvellLib
