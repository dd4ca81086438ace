/*
 * Draws one row per named entry of a folder and lets the user select, step through and remove
 * them. The list owns its rows and listens to them: a click or a selection step goes out through
 * ItemSelected, while SelectByName is what records a selection and recolours the rows. A removal
 * starts at a row's button, reaches the list through the row's container and deletes nothing until
 * the popup's Ok. Style values are gathered from the list's own drawables into one shared style,
 * so they have to be read before rows are made from it. Rows can be rebuilt in the middle of a
 * click, so ClearItems keeps the old ones alive until the click has finished.
 */
#include "tincto_shared/gui/wtbrowser/WTBrowserList.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SlotGuard.h"
#include "jucecorvelllib/src/SampleBrowser/ListDrawnStyle.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <system_error>
#include <utility>

namespace Corvell::JuceCorvellLib::TinctoShared
{

namespace fs = std::filesystem;

namespace
{
constexpr const char* kCategory = "gui";
// An alpha out of 255, so about a tenth opaque; shared by the hover wash and the inactive remove
// glyph.
constexpr std::uint32_t kFaintAlpha = 26;

juce::Colour ToColour(std::uint32_t argb)
{
    return juce::Colour(argb);
}

// Drops only the last extension: "Pad.v2.wav" becomes "Pad.v2".
std::string StemOf(const std::string& name)
{
    return ToGenericPath(Utf8ToPath(name).stem());
}

/** Sets the icon font on the glyph's text; without the font file the text keeps its font
    (logged once, not once per row). */
void SetIconFont(DeclarativeUI::SmartComponent& component)
{
    static bool sReported = false;
    try
    {
        if (const std::optional<juce::Font> icons = AFont::GetInstance()->FindFont(WTBrowserItem::kIconFont))
            component.GetTextPart().SetFont(*icons);
    }
    catch (const std::exception& failure)
    {
        // The exchange returns the old flag while setting it, so only the first failure gets past
        // the test.
        if (!std::exchange(sReported, true))
            CLog::LogError(kCategory, "Wavetable browser rows: ", failure.what());
    }
}
} // namespace

//==============================================================================
WTBrowserItem::WTBrowserItem(const std::string& name, bool readOnly, bool withLogo, const ItemStyle& style,
                             bool isDefault)
    : SmartComponent(name),
      MouseEnterGroup(static_cast<SmartComponent&>(*this)),
      mName(name),
      mReadOnly(readOnly),
      mIsDefault(isDefault)
{
    GetTextPart().SetEllipsize(true);
    SmartComponent::SetText(StemOf(name));
    // A row has a remove button or a logo, never both: the logo is considered only for read-only
    // rows, and a read-only row without one has neither.
    if (!readOnly)
    {
        mRemoveButton = std::make_unique<Button>(name + "_Remove", false);
        SetIconFont(*mRemoveButton);
        mRemoveButton->SetText(kRemoveGlyph);
        mRemoveButton->AddListener(this);
        // Shown only while the pointer is over the row.
        addChildComponent(mRemoveButton.get());
    }
    else if (withLogo)
    {
        mLogo = std::make_unique<SmartComponent>(name + "_Logo");
        SetIconFont(*mLogo);
        mLogo->SetText(kLogoGlyph);
        // Lets clicks on the logo fall through to the row, so that they select it like clicks on
        // the text.
        mLogo->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(mLogo.get());
    }
    // Comes last because the style also colours the button and the logo, which must exist by then.
    ApplyStyle(style);
}

WTBrowserItem::~WTBrowserItem()
{
    if (mRemoveButton != nullptr)
    {
        // The button is a member and dies after this body, so the row first stops listening and
        // detaches it from the component tree.
        mRemoveButton->RemoveListener(this);
        removeChildComponent(mRemoveButton.get());
    }
    if (mLogo != nullptr)
        removeChildComponent(mLogo.get());
}

void WTBrowserItem::SetRemoveButtonColour(std::uint32_t colour)
{
    if (mRemoveButton == nullptr)
        return;
    mRemoveButton->GetTextPart().SetColour(ToColour(colour));
    mRemoveButton->SetActiveTextColour(ToColour(colour));
    // Keeps the RGB part and swaps the alpha for the faint one: 0xFF304050 becomes 0x1A304050.
    mRemoveButton->SetInactiveTextColour(ToColour((colour & 0x00FFFFFFu) | (kFaintAlpha << 24)));
}

// Applies the shared style to this row and recomputes the text area. The area depends on the
// current sizes of the row and its button, so a later resize makes it stale until this runs again.
void WTBrowserItem::ApplyStyle(const ItemStyle& style)
{
    auto& text = GetTextPart();
    text.SetColour(ToColour(style.textColour));
    text.SetFont(style.font);
    if (text.GetJustification() != style.justification)
        text.SetJustification(style.justification);

    // With no hover colour the drawable is cleared, which is the condition PaintBeforeComponent
    // tests before it paints its own wash.
    if (style.hoverColour == ItemStyle::kUnset)
    {
        GetHoverDrawable().GetBackground().ClearColour();
        SetRepaintsOnMouseActivity(false);
    }
    else
    {
        GetHoverDrawable().GetBackground().SetColour(ToColour(style.hoverColour));
        SetRepaintsOnMouseActivity(true);
    }
    if (GetRoundedCorners() != style.cornerFlags)
        SetRoundedCorners(style.cornerFlags);
    SmartComponent::SetText(style.showFullName ? mName : StemOf(mName));
    if (style.borderThickness > 0.0f)
    {
        GetBorderPart().SetThickness(style.borderThickness);
        SetBorder(true);
    }
    if (style.cornerSize > 0.0f)
    {
        // A corner size rounds with this value in place of the style's corner flags applied above.
        SetRoundedCorners(15);
        const float scale = GetScaleFactor() > 0.0f ? GetScaleFactor() : 1.0f;
        // Divides the scale out of the size: 6 at scale 2 is stored as 3. A scale of zero or less
        // counts as 1, which avoids dividing by zero.
        SetRoundedCornersSize(style.cornerSize / scale);
    }
    SetRemoveButtonColour(style.textColour);
    if (mLogo != nullptr)
        mLogo->GetTextPart().SetColour(ToColour(style.textColour));

    mTextIndent = style.textIndent;
    const int logoWidth = mLogo != nullptr ? static_cast<int>(getHeight() * 0.9) : 0;
    const int removeWidth = mRemoveButton != nullptr ? mRemoveButton->getWidth() : 0;
    const auto bounds = text.GetBounds();
    // The text gets what the indent, logo and button leave. A 200 by 40 row with a logo and an
    // indent of 8 has its text start at 8 + 36 = 44 and run 156 wide. A row too narrow for its
    // parts, or not yet sized, gets width 0 rather than a negative one.
    const int width = std::max(0, getWidth() - mTextIndent - logoWidth - removeWidth);
    text.SetBounds(juce::Rectangle<float>(static_cast<float>(mTextIndent + logoWidth), bounds.getY(),
                                          static_cast<float>(width), bounds.getHeight()));
}

void WTBrowserItem::SetColours(std::uint32_t text, std::uint32_t border, std::uint32_t background)
{
    GetTextPart().SetColour(ToColour(text));
    if (mLogo != nullptr)
        mLogo->GetTextPart().SetColour(ToColour(text));
    SetRemoveButtonColour(text);
    GetBorderPart().SetColour(ToColour(border));
    GetBackground().SetColour(ToColour(background));
    repaint();
}

void WTBrowserItem::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    const int w = getWidth();
    const int h = getHeight();
    // Glyphs take 60% of the row height, 24 for a row of 40; the lower bound keeps the font size
    // above zero while the row has no height.
    const float fontHeight = std::clamp(0.6f * static_cast<float>(h), 0.1f, 10000.0f);
    if (mRemoveButton != nullptr)
    {
        // A square at the right edge: in a 200 by 40 row it starts at x = 160.
        mRemoveButton->setBounds(w - h, 0, h, h);
        mRemoveButton->GetTextPart().SetFontSize(fontHeight);
    }
    if (mLogo != nullptr)
    {
        mLogo->setBounds(0, 0, h, h);
        mLogo->GetTextPart().SetFontSize(fontHeight);
    }
}

void WTBrowserItem::PaintBeforeComponent(juce::Graphics& g)
{
    // The hovered mark where the style gives no hover colour: a faint wash of the text colour.
    if (mHovered && !GetHoverDrawable().GetBackground().HasOwnColour())
        g.fillAll(GetTextPart().GetColour().withAlpha(static_cast<std::uint8_t>(kFaintAlpha)));
}

void WTBrowserItem::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    if (component != nullptr && component == mRemoveButton.get() && mContainer != nullptr)
        mContainer->RemoveRequested(*this);
}

void WTBrowserItem::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    // The button is already being destroyed elsewhere, so ownership is given up without deleting;
    // keeping the pointer would delete it a second time.
    if (component != nullptr && component == mRemoveButton.get())
        (void) mRemoveButton.release();
}

void WTBrowserItem::MouseEnteredGroup(const juce::MouseEvent&)
{
    if (mRemoveButton != nullptr)
        mRemoveButton->OpenComponent();
    mHovered = true;
    // Needed because ApplyStyle turns off repainting on mouse activity for rows without a hover
    // colour, and those are the rows whose wash depends on mHovered.
    repaint();
}

void WTBrowserItem::MouseExitedGroup(const juce::MouseEvent&)
{
    if (mRemoveButton != nullptr)
        mRemoveButton->CloseComponent();
    mHovered = false;
    repaint();
}

//==============================================================================
WTBrowserList::WTBrowserList(const std::string& name) : SmartComponent(name) {}

WTBrowserList::~WTBrowserList()
{
    ClearItems();
}

// Detaches each row before letting go of it, since the component tree and the listener link hold
// only plain references to rows owned here.
void WTBrowserList::ClearItems()
{
    for (auto& row : mItems)
    {
        row->RemoveListener(this);
        removeChildComponent(row.get());
    }
    // During a row click the rows move to the retired list instead of being destroyed, because the
    // clicked one is still calling its listeners. The clear below then drops only empty pointers.
    if (mInRowClick)
        std::move(mItems.begin(), mItems.end(), std::back_inserter(mRetiredItems));
    mItems.clear();
}

void WTBrowserList::ReadSelectedColours(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    const XmlNode* predefined = shared.GetPredefinedStyle(&node);
    const auto colour = [&](const char* name, std::uint32_t& field) {
        // Looks at the element and its predefined style; when neither has the attribute, the field
        // keeps its present value.
        if (const XmlAttribute* attribute = FindAttributeNode(name, &node, predefined))
            field = AColour::ColourFromAttribute(attribute, shared);
    };
    colour("text-color-selected", mStyle.selectedTextColour);
    colour("border-color-selected", mStyle.selectedBorderColour);
    colour("bg-color-selected", mStyle.selectedBackgroundColour);
}

std::vector<std::string> WTBrowserList::ListEntryNames(const fs::path& folder, bool folders,
                                                       const std::function<bool(const std::string&)>& accepts)
{
    std::vector<std::string> names;
    std::error_code error;
    // The error-code forms are used for opening and advancing, so a missing or unreadable folder
    // ends the loop instead of throwing.
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error))
    {
        if (names.size() >= kMaxScannedEntries)
        {
            CLog::LogError(kCategory, "Folder ", ToGenericPath(folder), " holds more than ", kMaxScannedEntries,
                           " entries: only the first are listed");
            break;
        }
        // Kept apart from the loop's error: an entry whose type cannot be read is skipped and the
        // listing goes on.
        std::error_code typeError;
        const bool isFolder = it->is_directory(typeError);
        const bool isFile = !isFolder && it->is_regular_file(typeError);
        if (!(folders ? isFolder : isFile))
            continue;
        // The bound counts what is listed: entries the list leaves out take no room.
        std::string name = ToGenericPath(it->path().filename());
        if (!accepts || accepts(name))
            names.push_back(std::move(name));
    }
    if (error)
    {
        CLog::LogError(kCategory, "Cannot list folder ", ToGenericPath(folder), ": ", error.message());
        // A listing that breaks off midway returns nothing rather than a partial set of names.
        names.clear();
    }
    // Directory order is unspecified, so sorting gives a stable row order. The comparison is
    // case-sensitive: "Zed" comes before "alpha".
    std::sort(names.begin(), names.end());
    return names;
}

// Takes ownership of the row. The container is the one told of removal requests, while clicks come
// to this list as listener.
void WTBrowserList::AddItem(std::unique_ptr<WTBrowserItem> row, WTBrowserItem::Container* container)
{
    row->SetContainer(container);
    row->AddListener(this);
    addAndMakeVisible(row.get());
    mItems.push_back(std::move(row));
}

void WTBrowserList::Populate(const std::string& folder, bool force, bool readOnly, bool withDefault)
{
    std::error_code error;
    // A path that is not a folder leaves the present rows and the remembered folder untouched.
    if (!fs::is_directory(Utf8ToPath(folder), error))
        return;
    if (folder == mFolder && !force)
        return;
    // Set before CreateItems, which is given no folder of its own.
    mFolder = folder;
    ClearItems();
    CreateItems(readOnly, withDefault);
    // While this is set, UpdateChildrenBounds returns early, so the size changes made here cannot
    // start a second layout.
    mPopulating = true;
    const int height = LayoutItems();
    setBounds(getX(), getY(), getWidth(), height);
    for (auto& row : mItems)
        row->GetTextPart().SetFont(mStyle.font);
    mPopulating = false;
}

// Marks the row with this name and recolours all rows, without calling ItemSelected. An empty or
// unknown name clears the selection and leaves the index at -1. Should several rows share the
// name, all get the selected colours and the index is that of the last.
void WTBrowserList::SelectByName(const std::string& requested)
{
    // A copy: callers may pass the selected name itself, which is cleared first.
    const std::string name = requested;
    mSelectedName.clear();
    mSelectedIndex = -1;
    for (std::size_t i = 0; i < mItems.size(); ++i)
        if (!name.empty() && mItems[i]->GetName() == name)
        {
            mSelectedName = name;
            mSelectedIndex = static_cast<std::int64_t>(i);
        }
    for (auto& row : mItems)
    {
        const bool selected = !mSelectedName.empty() && row->GetName() == mSelectedName;
        row->SetColours(selected ? mStyle.selectedTextColour : mStyle.textColour,
                        selected ? mStyle.selectedBorderColour : mStyle.borderColour,
                        selected ? mStyle.selectedBackgroundColour : mStyle.backgroundColour);
    }
}

void WTBrowserList::MoveSelection(std::int64_t delta)
{
    const auto n = static_cast<std::int64_t>(mItems.size());
    if (n == 0)
        return;
    // Wraps at both ends; adding n first keeps a negative remainder in range. With 5 rows, -1 from
    // row 0 gives (5 - 1) % 5 = 4, and +1 with nothing selected (-1) gives 0.
    const std::int64_t index = (n + ((mSelectedIndex + delta) % n)) % n;
    // Also the case of a single selected row, where each step leads back to itself.
    if (index == mSelectedIndex)
        return;
    ItemSelected(*mItems[static_cast<std::size_t>(index)]);
    if (mViewport != nullptr)
    {
        // The owner's answer may have rebuilt the rows.
        const bool valid = index < static_cast<std::int64_t>(mItems.size());
        const int h = mItems.empty() ? 0 : mItems.front()->getHeight();
        // Takes the rows as stacked with the height of the first: row 7 at height 30 lies at y =
        // 210. If the rebuilt list is too short for the index, it scrolls to the top.
        const int y = valid ? static_cast<int>(index) * h : 0;
        mViewport->AutoScrollToPoint(0, y, 3 * h, std::numeric_limits<int>::max());
    }
}

void WTBrowserList::parentHierarchyChanged()
{
    SmartComponent::parentHierarchyChanged();
    // The zoomable component shows its content inside a viewport: look up the ancestors.
    for (juce::Component* parent = getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (auto* zoomable = dynamic_cast<ZoomableComponent*>(parent))
        {
            // Only the nearest zoomable ancestor is considered, and it is adopted only if it is
            // attached to this list by name.
            if (zoomable->GetAttachedName() == getName().toStdString())
                mViewport = zoomable;
            break;
        }
}

// Split from the colours because these values are read again whenever the bounds are updated,
// whereas colours are read once after loading.
void WTBrowserList::ReadSizesFromDrawables()
{
    const ListDrawnStyle drawn = ReadListDrawnStyle(*this);
    mStyle.font = drawn.font;
    mStyle.textIndent = drawn.textOffset;
    mStyle.borderThickness = drawn.borderThickness;
    mStyle.cornerSize = drawn.cornerSize;
}

void WTBrowserList::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    const ListDrawnStyle drawn = ReadListDrawnStyle(*this);
    mStyle.justification = drawn.justification;
    mStyle.textColour = drawn.textColour.value_or(mStyle.textColour);
    const auto& hover = GetHoverDrawable().GetBackground();
    // Marks "no hover colour" explicitly, so that rows fall back to the faint wash of their text
    // colour.
    mStyle.hoverColour = hover.HasOwnColour() ? hover.GetColour().getARGB() : ItemStyle::kUnset;
    mStyle.borderColour = drawn.borderColour;
    mStyle.backgroundColour = drawn.fillColour.value_or(ItemStyle::kUnset);
    mStyle.cornerFlags = GetRoundedCorners();
    ReadSizesFromDrawables();
}

void WTBrowserList::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    // Until this has run there is no popup, and RemoveRequested logs an error and returns.
    mPopup = &shared.GetRequiredComponentAs<IMessagePopup>("MessagePopup", "", "");
}

void WTBrowserList::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    if (mPopulating)
        return;
    ReadSizesFromDrawables();
    // Guards against re-entry, should the layout change bounds and lead back here.
    mPopulating = true;
    LayoutItems();
    mPopulating = false;
}

bool WTBrowserList::CreateSlot(const std::string& name)
{
    using S = const std::string&;
    if (name == "SetItemsBgColorActive")
    {
        const std::string me = getName().toStdString();
        RegisterSlot<void(S)>(name, DeclarativeUI::GuardSlot<S>(name, me, [this, name, me](S text) {
            // A text that is no colour gives the library's default colour, as an unset drawable has.
            const auto colour = DeclarativeUI::ColourFromSlotText(text, name, me);
            mStyle.selectedBackgroundColour = colour.value_or(juce::Colour()).getARGB();
            // Repaints the selected row in the new colour at once; with no selection the colour
            // waits in the style for the next SelectByName.
            if (mSelectedIndex >= 0)
                SelectByName(mSelectedName);
        }));
        return true;
    }
    return SmartComponent::CreateSlot(name);
}

void WTBrowserList::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    auto* row = dynamic_cast<WTBrowserItem*>(component);
    // Clicks on anything but a row, or on the row already selected, do not reach ItemSelected.
    if (row == nullptr || row->GetName() == mSelectedName)
        return;
    // The owner's answer may rebuild the rows, this one included, while the row is still
    // going through its listeners.
    {
        const juce::ScopedValueSetter<bool> inClick(mInRowClick, true);
        ItemSelected(*row);
    }
    // Destruction is posted to the message loop, so it happens after this click has been fully
    // dispatched. The safe pointer covers the list being deleted in between.
    if (!mRetiredItems.empty())
        juce::MessageManager::callAsync([self = juce::Component::SafePointer<WTBrowserList>(this)] {
            if (self != nullptr)
                self->mRetiredItems.clear();
        });
}

void WTBrowserList::RemoveRequested(WTBrowserItem& row)
{
    if (mPopup == nullptr)
    {
        CLog::LogError(kCategory, "WTBrowserList ", getName().toStdString(), ": no message popup to confirm a removal");
        return;
    }
    // Copied: the rows may be rebuilt, or the list deleted, before the user answers.
    const std::string name = row.GetName();
    mPopup->Reset();
    mPopup->SetTitleText("Warning");
    mPopup->SetMessage(GetDeleteMessage(name));
    // Only this answer leads to a deletion. It looks the list up through a safe pointer and passes
    // the name, not the row, so neither has to outlive the popup.
    mPopup->SetButton(1, "Ok", [self = juce::Component::SafePointer<WTBrowserList>(this), name] {
        if (self != nullptr)
            self->DeleteItem(name);
        return true;
    }, true);
    mPopup->SetButton(2, "Cancel", [] { return true; }, true);
    if (auto* component = mPopup->GetComponent())
        component->OpenComponent();
}

} // namespace Corvell::JuceCorvellLib::TinctoShared
