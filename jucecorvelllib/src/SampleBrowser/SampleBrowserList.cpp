/*
 * Builds and shows a selectable list of files as rows, and passes the user's choices on to an
 * owner. Load reads a folder, recreates the rows and lays them out from one shared style. Clicks
 * and arrow keys both end in ActivateItem, which for samples tells the owner first and then
 * scrolls the row into view; the highlight itself is set by SelectByName. A row's remove button
 * goes through a confirmation popup before the owner is asked to delete. Popup and scrolling
 * parent are looked up in InitAfterAllGUILoaded, so removal and scrolling have no effect before it
 * has run.
 */
#include "jucecorvelllib/src/SampleBrowser/SampleBrowserList.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/SampleBrowser/ListDrawnStyle.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

namespace fs = std::filesystem;

namespace
{
constexpr const char* kCategory = "sample";
// About 10 percent opacity (26 of 255), used for the unlit separator bars and for the remove glyph
// after ApplyStyle.
constexpr std::uint8_t kFaintAlpha = 26;

// The result is UTF-8, so a single glyph outside ASCII becomes several bytes.
std::string GlyphText(juce::juce_wchar glyph)
{
    return juce::String::charToString(glyph).toStdString();
}

// About 70 percent opacity (178 of 255), which the remove glyph takes once SetColours has run.
constexpr std::uint8_t kRemoveButtonAlpha = 178;
constexpr const char* kIconFont = "Corvell.ttf";

juce::Colour WithAlpha(std::uint32_t argb, std::uint8_t alpha)
{
    return juce::Colour(argb).withAlpha(alpha);
}

/** The remove button draws its glyph faint in `alpha` until the pointer is over it. */
void SetRemoveButtonColours(Button& button, std::uint32_t textColour, std::uint8_t alpha)
{
    button.SetHoverTextColour(juce::Colour(textColour));
    button.SetHoverActiveTextColour(juce::Colour(textColour));
    button.SetActiveTextColour(juce::Colour(textColour));
    button.SetInactiveTextColour(WithAlpha(textColour, alpha));
}

std::string FileNameOf(const std::string& text)
{
    return ToGenericPath(Utf8ToPath(text).filename());
}

// Cuts the folder and the last extension only: "Bank/Kick.v2.wav" gives "Kick.v2".
std::string StemOf(const std::string& text)
{
    return ToGenericPath(Utf8ToPath(text).stem());
}
} // namespace

//==============================================================================
// SampleBrowserItem

SampleBrowserItem::SampleBrowserItem(const std::string& text, bool isProtected, bool withLogo,
                                     const SampleItemStyle& style, bool isDefault, bool soundDesignMode)
    : SmartComponent(text), mText(text), mProtected(isProtected), mDefault(isDefault), mStyle(style),
      mTextColour(style.mTextColour), mBorderColour(style.mBorderColour)
{
    SetText(GetDisplayText());
    // Sound-design mode overrides protection, so protected rows can be removed there as well.
    const bool withRemoveButton = !isProtected || soundDesignMode;
    std::optional<juce::Font> iconFont;
    if (withRemoveButton || (isProtected && withLogo))
    {
        // A missing icon font must not cost the user the row: the failure is logged, and the
        // button and logo are still created with the font they have by default.
        try
        {
            iconFont = AFont::GetInstance()->FindFont(kIconFont);
        }
        catch (const std::exception& error)
        {
            CLog::LogError(kCategory, "Sample list row ", text, ": ", error.what());
        }
    }
    if (withRemoveButton)
    {
        auto button = std::make_unique<Button>(text + "_Remove", false);
        button->SetText(GlyphText(kRemoveGlyph));
        if (iconFont)
            button->GetTextPart().SetFont(*iconFont);
        button->AddListener(this);
        // The raw pointer is just for access, as ownership moves to the child list on the next
        // line. It has to be taken before the move empties the unique_ptr.
        mRemoveButton = button.get();
        AddOwnedChild(std::move(button));
    }
    if (isProtected && withLogo)
    {
        auto logo = std::make_unique<SmartComponent>(text + "_Logo");
        logo->SetText(GlyphText(kLogoGlyph));
        if (iconFont)
            logo->GetTextPart().SetFont(*iconFont);
        logo->setVisible(true);
        mLogo = logo.get();
        AddOwnedChild(std::move(logo));
    }
}

// The button is held by the base class and can outlive this body, so it must drop its pointer to
// the row first. onSmartComponentDeleted nulls mRemoveButton if the button went earlier.
SampleBrowserItem::~SampleBrowserItem()
{
    if (mRemoveButton != nullptr)
        mRemoveButton->RemoveListener(this);
}

std::string SampleBrowserItem::GetDisplayText() const
{
    return mStyle.mShowFullName ? FileNameOf(mText) : StemOf(mText);
}

// Puts the row back to the style's plain colours, replacing whatever SetColours gave it. The text
// is set again because mShowFullName may differ in the new style.
void SampleBrowserItem::ApplyStyle(const SampleItemStyle& style)
{
    mStyle = style;
    mTextColour = style.mTextColour;
    mBorderColour = style.mBorderColour;
    SetText(GetDisplayText());
    if (mRemoveButton != nullptr)
        SetRemoveButtonColours(*mRemoveButton, style.mTextColour, kFaintAlpha);
    if (mLogo != nullptr)
        mLogo->GetTextPart().SetColour(juce::Colour(style.mTextColour));
    repaint();
}

// Changes the colours in use but not mStyle, which keeps the plain ones. SelectByName calls this
// for every row, highlighted or not.
void SampleBrowserItem::SetColours(std::uint32_t textColour, std::uint32_t borderColour)
{
    mTextColour = textColour;
    mBorderColour = borderColour;
    if (mRemoveButton != nullptr)
        SetRemoveButtonColours(*mRemoveButton, textColour, kRemoveButtonAlpha);
    if (mLogo != nullptr)
        mLogo->GetTextPart().SetColour(juce::Colour(textColour));
    repaint();
}

// Button and logo are squares as high as the row, at its right and left ends. For a row of 200 by
// 30 the button starts at x 170 and both glyphs get a font size of 18.
void SampleBrowserItem::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    const int h = getHeight();
    const float glyphSize = static_cast<float>(h) * 0.6f;
    if (mRemoveButton != nullptr)
    {
        mRemoveButton->setBounds(getWidth() - h, 0, h, h);
        mRemoveButton->GetTextPart().SetFontSize(glyphSize);
    }
    if (mLogo != nullptr)
    {
        mLogo->setBounds(0, 0, h, h);
        mLogo->GetTextPart().SetFontSize(glyphSize);
    }
}

void SampleBrowserItem::PaintComponent(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    if (mStyle.mBackgroundColour)
    {
        g.setColour(juce::Colour(*mStyle.mBackgroundColour));
        g.fillRoundedRectangle(bounds, mStyle.mCornerSize);
    }
    if (mStyle.mBorderThickness > 0)
    {
        g.setColour(juce::Colour(mBorderColour));
        g.drawRoundedRectangle(bounds, mStyle.mCornerSize, mStyle.mBorderThickness);
    }
    // The text starts after the logo and stops before the remove button.
    const int logoWidth = mLogo != nullptr ? static_cast<int>(0.9 * getHeight()) : 0;
    // The logo reserves 0.9 of the height and the button all of it: at height 30 the text starts
    // 27 pixels after the text offset and ends 30 before the right edge. A row too narrow for both
    // gets a text width of 0, not a negative one.
    const int removeWidth = mRemoveButton != nullptr ? getHeight() : 0;
    const int left = static_cast<int>(mStyle.mTextOffset) + logoWidth;
    g.setColour(juce::Colour(mTextColour));
    if (mStyle.mFont)
        g.setFont(*mStyle.mFont);
    else
        g.setFont(static_cast<float>(getHeight()) * 0.6f);
    g.drawText(juce::String::fromUTF8(GetDisplayText().c_str()),
               juce::Rectangle<int>(left, 0, std::max(0, getWidth() - left - removeWidth), getHeight()),
               juce::Justification(mStyle.mJustification), true);
}

// The row under the pointer takes the keyboard focus. JUCE offers a key the focused component does
// not use to its parents, so the arrow keys can still reach the list.
void SampleBrowserItem::mouseEnter(const juce::MouseEvent& event)
{
    SmartComponent::mouseEnter(event);
    mHovered = true;
    mSavedWantsFocus = getWantsKeyboardFocus();
    setWantsKeyboardFocus(true);
    // JUCE expects a component to be on screen when it grabs the focus.
    if (isShowing())
        grabKeyboardFocus();
    repaint();
}

void SampleBrowserItem::mouseExit(const juce::MouseEvent& event)
{
    SmartComponent::mouseExit(event);
    mHovered = false;
    repaint();
}

// Undoes the change made in mouseEnter, so the row accepts focus no more than it did before the
// pointer came.
void SampleBrowserItem::focusLost(FocusChangeType cause)
{
    SmartComponent::focusLost(cause);
    setWantsKeyboardFocus(mSavedWantsFocus);
}

// The null test matters because mRemoveButton is null on rows without a button, and a null
// component would otherwise match it.
void SampleBrowserItem::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    if (component != nullptr && component == mRemoveButton && mContainer != nullptr)
        mContainer->OnRemoveRequested(*this);
}

void SampleBrowserItem::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    if (component != nullptr && component == mRemoveButton)
        mRemoveButton = nullptr;
}

//==============================================================================
// SampleBrowserList

SampleBrowserList::SampleBrowserList(const std::string& name)
    : SmartComponent(name), mSoundDesignMode(IPresetManager::ReadModeMarkerFiles().mSoundDesignMode)
{
    setWantsKeyboardFocus(true);
}

// The rows belong to mItems and not to the JUCE parent, so they are detached before the vector
// frees them.
SampleBrowserList::~SampleBrowserList()
{
    for (auto& item : mItems)
        removeChildComponent(item.get());
}

// An empty colour attribute leaves the default already in mStyle. mTypeWord is the noun that the
// delete confirmation uses for an item.
void SampleBrowserList::ReadListAttributes(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    mTypeWord = shared.GetOptionalStringAttribute("sample-type", &node, style, "sample");
    const std::string selectedText = shared.GetOptionalStringAttribute("text-color-selected", &node, style, "");
    if (!selectedText.empty())
        mStyle.mSelectedTextColour = AColour::ParseColour(shared, selectedText);
    const std::string selectedBorder = shared.GetOptionalStringAttribute("border-color-selected", &node, style, "");
    if (!selectedBorder.empty())
        mStyle.mSelectedBorderColour = AColour::ParseColour(shared, selectedBorder);
}

// Returns the direct subfolders when `folders` is true, otherwise the regular files, without
// descending further. The order is whatever the file system gives, so callers must sort.
std::vector<fs::path> SampleBrowserList::ListEntries(const fs::path& folder, bool folders)
{
    std::vector<fs::path> entries;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    // A folder that exists but cannot be read lists as empty: this runs in slots and key handlers.
    for (; !error && it != fs::directory_iterator(); it.increment(error))
    {
        // Kept apart from `error` so that one entry whose type cannot be read is skipped without
        // ending the loop.
        std::error_code typeError;
        const bool isFolder = it->is_directory(typeError);
        const bool isFile = !isFolder && it->is_regular_file(typeError);
        if (folders ? isFolder : isFile)
            entries.push_back(it->path());
    }
    if (error)
    {
        CLog::LogError(kCategory, "Cannot list folder ", ToGenericPath(folder), ": ", error.message());
        // A failure half way drops what was found so far: the caller gets the whole folder or
        // nothing.
        entries.clear();
    }
    return entries;
}

// Listening to the row brings its clicks to onSmartComponentClicked, and the container link brings
// its removal requests to OnRemoveRequested. addAndMakeVisible takes no ownership of a raw
// pointer; mItems does, and the row's address stays the same when the vector grows.
void SampleBrowserList::AddItem(std::unique_ptr<SampleBrowserItem> item)
{
    item->setVisible(true);
    item->AddListener(this);
    item->SetContainer(this);
    addAndMakeVisible(item.get());
    mItems.push_back(std::move(item));
}

// A folder that does not exist leaves the old rows and mFolder untouched. The current folder is
// read again only with `force`, which is needed after files were added or deleted in it.
void SampleBrowserList::Load(const std::string& folder, bool force, bool protectedItems, bool withDefaultItem)
{
    std::error_code error;
    if (!fs::exists(Utf8ToPath(folder), error))
        return;
    if (folder == mFolder && !force)
        return;
    mFolder = folder;
    for (auto& item : mItems)
        removeChildComponent(item.get());
    mItems.clear();
    FillItems(protectedItems, withDefaultItem);
    // setSize can lead back into UpdateChildrenBounds, which would lay the rows out a second time;
    // the flag makes it skip that.
    mLayingOut = true;
    const int height = LayoutItems();
    setSize(getWidth(), height);
    mLayingOut = false;
}

void SampleBrowserList::SelectByName(const std::string& name, bool wholeFileName)
{
    if (name.empty())
    {
        ClearSelection();
        return;
    }
    mSelectedName.clear();
    mSelectedIndex = -1;
    for (size_t i = 0; i < mItems.size(); ++i)
    {
        SampleBrowserItem& item = *mItems[i];
        if ((wholeFileName ? FileNameOf(item.GetItemText()) : KeyOf(item)) == name)
        {
            // Several matches: the last one wins, and only it keeps the selected colours.
            if (mSelectedIndex >= 0)
                mItems[static_cast<size_t>(mSelectedIndex)]->SetColours(mStyle.mTextColour, mStyle.mBorderColour);
            // Stores the row's key and not the argument, so after a search for "Kick.aif" the
            // selected name is "Kick" when stems are shown.
            mSelectedName = KeyOf(item);
            mSelectedIndex = static_cast<std::int64_t>(i);
            item.SetColours(mStyle.mSelectedTextColour, mStyle.mSelectedBorderColour);
        }
        else
            item.SetColours(mStyle.mTextColour, mStyle.mBorderColour);
    }
    // The whole list is redrawn because a subclass may paint the selection outside the rows, as
    // SampleList does with its bars.
    repaint();
}

std::string SampleBrowserList::KeyOf(const SampleBrowserItem& item) const
{
    return mStyle.mShowFullName ? FileNameOf(item.GetItemText()) : StemOf(item.GetItemText());
}

// Load does not reset the index, so it can point past the end of a shorter list; the range check
// turns that into null.
SampleBrowserItem* SampleBrowserList::SelectedItem() const noexcept
{
    if (mSelectedIndex < 0 || static_cast<size_t>(mSelectedIndex) >= mItems.size())
        return nullptr;
    return mItems[static_cast<size_t>(mSelectedIndex)].get();
}

// The colours go back first, while the index still leads to the highlighted row.
void SampleBrowserList::ClearSelection()
{
    if (SampleBrowserItem* selected = SelectedItem())
        selected->SetColours(mStyle.mTextColour, mStyle.mBorderColour);
    mSelectedIndex = -1;
    mSelectedName.clear();
    repaint();
}

void SampleBrowserList::TakeNavigationFocus()
{
    mSavedWantsFocus = getWantsKeyboardFocus();
    setWantsKeyboardFocus(true);
    if (isShowing())
        grabKeyboardFocus();
}

void SampleBrowserList::focusLost(FocusChangeType cause)
{
    SmartComponent::focusLost(cause);
    setWantsKeyboardFocus(mSavedWantsFocus);
}

// Scrolls by the row's centre, converted to the parent's coordinates. The list then takes the
// focus back from the row that got it in mouseEnter.
void SampleBrowserList::RevealItem(SampleBrowserItem& item)
{
    if (mZoomParent != nullptr)
    {
        const auto centre = mZoomParent->getLocalPoint(&item, item.getLocalBounds().getCentre());
        mZoomParent->AutoScrollToPoint(0, centre.y, item.getHeight() / 2, getHeight());
    }
    TakeNavigationFocus();
}

// Up and down wrap around: with 3 rows, down from 2 gives 0 and up from 0 gives 2. Without a
// selection either key starts at row 0, and an empty list gives -1. Any key other than up counts
// as down.
std::int64_t SampleBrowserList::StepIndex(int keyCode) const
{
    const auto count = static_cast<std::int64_t>(mItems.size());
    if (count == 0)
        return -1;
    if (mSelectedIndex < 0)
        return 0;
    if (keyCode == juce::KeyPress::upKey)
        return mSelectedIndex == 0 ? count - 1 : mSelectedIndex - 1;
    return mSelectedIndex + 1 >= count ? 0 : mSelectedIndex + 1;
}

void SampleBrowserList::MoveSelection(int keyCode)
{
    const std::int64_t index = StepIndex(keyCode);
    if (index < 0)
        return;
    ActivateItem(*mItems[static_cast<size_t>(index)]);
    // Set after ActivateItem, whose owner callback may have moved the selection to another row of
    // the same name. The next step then starts from the row just activated.
    mSelectedIndex = index;
}

void SampleBrowserList::OnRemoveRequested(SampleBrowserItem& item)
{
    if (mPopup == nullptr)
        return;
    const std::string text = item.GetItemText();
    mPopup->Reset();
    mPopup->SetTitleText("Warning");
    mPopup->SetMessage(GetDeleteConfirmationText(text));
    // The text is copied: the rows may be rebuilt, or the list deleted, before the user answers.
    mPopup->SetButton(1, "Ok", [self = juce::Component::SafePointer<SampleBrowserList>(this), text] {
        // The popup can still hold this callback after the list is gone; the SafePointer is null
        // by then and the answer does nothing.
        if (self != nullptr)
            self->DeleteItem(text);
        return true;
    }, true);
    mPopup->SetButton(2, "Cancel", [] { return true; }, true);
    if (auto* component = mPopup->GetComponent())
        component->OpenComponent();
}

void SampleBrowserList::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    mPopup = &shared.GetRequiredComponentAs<IMessagePopup>("MessagePopup", "", "");
    // RevealItem scrolls through this parent, so a list placed directly in anything else is
    // refused here with an exception.
    mZoomParent = dynamic_cast<ZoomableComponent*>(FindSmartParent());
    if (mZoomParent == nullptr)
        throw std::runtime_error("Parent of SampleBrowserList \"" + getName().toStdString()
                                 + "\" should be a zoomablecomponent");
}

// Fills mStyle, from which new rows are built and which LayoutItems hands to the existing ones.
void SampleBrowserList::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    const ListDrawnStyle drawn = ReadListDrawnStyle(*this);
    mStyle.mFont = drawn.font;
    // Without a colour of its own the rows keep white.
    mStyle.mTextColour = drawn.textColour.value_or(mStyle.mTextColour);
    mStyle.mJustification = drawn.justification;
    mStyle.mTextOffset = static_cast<float>(drawn.textOffset);
    mStyle.mBackgroundColour = drawn.backgroundColour;
    mStyle.mBorderColour = drawn.borderColour;
    mStyle.mBorderThickness = drawn.borderThickness;
    mStyle.mCornerSize = drawn.cornerSize;
}

void SampleBrowserList::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    if (!mLayingOut)
    {
        // The scale may have changed: the sizes are read again, the colours stay as set.
        const ListDrawnStyle drawn = ReadListDrawnStyle(*this);
        mStyle.mFont = drawn.font;
        mStyle.mTextOffset = static_cast<float>(drawn.textOffset);
        mStyle.mBorderThickness = drawn.borderThickness;
        mStyle.mCornerSize = drawn.cornerSize;
        mLayingOut = true;
        // The returned height is ignored here: rows are fitted to the size the list has now, and
        // only Load sizes the list from its content.
        LayoutItems();
        mLayingOut = false;
    }
}

void SampleBrowserList::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    auto* item = dynamic_cast<SampleBrowserItem*>(component);
    // Only the highlighted row itself: Kick.wav and Kick.aif share the name the list selects by.
    if (item == nullptr || item == SelectedItem())
        return;
    // Sent before the row is activated, with 1 for the additional element and 0 for any other row.
    // The signal exists only once CreateSignal was asked for it. Arrow keys go straight to
    // ActivateItem and do not send it.
    if (!item->GetItemText().empty() && mIsAdditionalElementClick)
        (*mIsAdditionalElementClick)(item->GetItemText() == mAdditionalElementName ? 1 : 0);
    ActivateItem(*item);
}

bool SampleBrowserList::CreateSignal(const std::string& name)
{
    return CreateOwnSignal(name, "IsAdditionalElementClick", mIsAdditionalElementClick)
        || SmartComponent::CreateSignal(name);
}

//==============================================================================
// SampleList

SampleList::SampleList(const std::string& name) : SampleBrowserList(name) {}

// Turns a wildcard into lower-case extensions with their dot: "*.WAV;;*.aif" gives ".wav" and
// ".aif", and "*.wav;" gives ".wav" and an empty piece. Spaces are kept, so "; *.aif" yields "
// .aif" with its leading space.
std::vector<std::string> SampleList::ReadExtensions(const std::string& wildcard)
{
    std::string text;
    for (const char c : wildcard)
        if (c != '*')
            text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A run of ";" is one separator; an empty piece at either end stays and accepts files
    // without extension.
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true)
    {
        const size_t end = text.find(';', start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = text.find_first_not_of(';', end);
        // Nothing but separators is left, so the text ended in ";" and the closing empty piece is
        // added here.
        if (start == std::string::npos)
        {
            pieces.emplace_back();
            break;
        }
    }
    return pieces;
}

std::unique_ptr<SampleList> SampleList::Create(const XmlNode& node, const std::string& name,
                                               DeclarativeUI::SShared& shared)
{
    auto list = std::make_unique<SampleList>(name);
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    list->mItemHeight = JuceCorvellLib::GetAttribute<float>("item-height", &node, style, 30.0f, shared.mNumericConstants, 10000.0f);
    list->mExtensions = ReadExtensions(shared.GetOptionalStringAttribute("wildcard", &node, style, "*.wav"));
    list->ReadListAttributes(node, shared);
    return list;
}

void SampleList::FillItems(bool protectedItems, bool withDefaultItem)
{
    std::vector<std::string> paths;
    for (const fs::path& file : ListEntries(Utf8ToPath(mFolder), false))
    {
        const std::string extension = GetLowerExtension(file);
        if (std::find(mExtensions.begin(), mExtensions.end(), extension) != mExtensions.end())
            paths.push_back(ToGenericPath(file));
    }
    // Byte order, so in one folder "Zap.wav" comes before "kick.wav".
    std::sort(paths.begin(), paths.end());
    // Added after the sort to stay at index 0, which moves every file down by one. It carries the
    // default sample's name instead of a path and is protected whatever protectedItems says.
    if (withDefaultItem)
        AddItem(std::make_unique<SampleBrowserItem>(mDefaultSampleName, true, false, mStyle, true, mSoundDesignMode));
    for (const std::string& path : paths)
        AddItem(std::make_unique<SampleBrowserItem>(path, protectedItems, false, mStyle, false, mSoundDesignMode));
}

// Stacks the rows from the top and returns the height the list needs, one row more than it holds.
// With h at 45 and 10 rows, the last row starts at 405 and the result is 495; an empty list still
// gets 45.
int SampleList::LayoutItems()
{
    mStyle.mShowFullName = false;
    // "item-height" may be "0/0": a height that is not a number lays the rows out at 0.
    const int h = Utils::LayoutPixels(static_cast<double>(GetScaleFactor()) * mItemHeight);
    // Leaves about 3 percent free at the right: a list 400 wide has rows of 387.
    const int w = static_cast<int>(getWidth() * 0.969);
    for (size_t i = 0; i < mItems.size(); ++i)
    {
        // The product is computed in 64 bits and then clamped, so a very long list cannot overflow
        // int.
        mItems[i]->setBounds(0, Utils::ClampLayoutToInt(static_cast<std::int64_t>(i) * h), w, h);
        mItems[i]->ApplyStyle(mStyle);
    }
    return Utils::ClampLayoutToInt((static_cast<std::int64_t>(mItems.size()) + 1) * h);
}

// Runs once the user has confirmed. The row stays until the list is loaded again.
void SampleList::DeleteItem(const std::string& text)
{
    if (mOwner != nullptr)
        mOwner->OnDeleteSample(text);
}

// The row is used again after the owner returns, so OnSampleSelected must not rebuild this list
// before returning.
void SampleList::ActivateItem(SampleBrowserItem& item)
{
    if (mOwner != nullptr)
        mOwner->OnSampleSelected(item.GetItemText(), item.IsDefault());
    RevealItem(item);
}

std::string SampleList::GetDeleteConfirmationText(const std::string& text) const
{
    std::string name = StemOf(text);
    std::replace(name.begin(), name.end(), '\\', '/');
    return "Are you sure you want to delete " + mTypeWord + " " + name + " ? This will affect all presets using this "
         + mTypeWord + ".\nIf this " + mTypeWord + " was used in the current preset, it will be removed as well.";
}

// Returning true consumes the key. Left and return are consumed even when there is no owner or no
// selection to act on, so they do not travel on to the parents.
bool SampleList::keyPressed(const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
    {
        MoveSelection(code);
        return true;
    }
    if (code == juce::KeyPress::leftKey)
    {
        if (mOwner != nullptr)
            mOwner->OnFocusBankList();
        return true;
    }
    if (code == juce::KeyPress::returnKey)
    {
        if (mSelectedIndex >= 0 && mOwner != nullptr)
            mOwner->OnSampleValidated(mSelectedName);
        return true;
    }
    return false;
}

void SampleList::PaintComponent(juce::Graphics& g)
{
    SmartComponent::PaintComponent(g);
    // The loop below runs once even for zero rows and would then read the row before the first.
    if (mItems.empty())
        return;
    // Truncated to whole pixels: a border thinner than 1 draws no bars.
    const int thickness = static_cast<int>(mStyle.mBorderThickness);
    const auto faint = WithAlpha(mStyle.mTextColour, kFaintAlpha);
    const auto selected = juce::Colour(mStyle.mSelectedTextColour);
    // Bar k lies above row k; bar count lies below the last row. The two around the selection light up.
    for (size_t k = 0; k <= mItems.size(); ++k)
    {
        const bool last = k == mItems.size();
        const auto& row = *mItems[last ? k - 1 : k];
        const int y = last ? row.getBottom() - thickness : row.getY();
        // With row 1 of 3 selected, bars 1 and 2 are lit. The test for a selection is needed
        // because an index of -1 would otherwise light bar 0.
        const bool lit = mSelectedIndex >= 0
                      && (static_cast<std::int64_t>(k) == mSelectedIndex || static_cast<std::int64_t>(k) == mSelectedIndex + 1);
        g.setColour(lit ? selected : faint);
        g.fillRect(row.getX(), y, row.getWidth(), thickness);
    }
}

} // namespace Corvell::JuceCorvellLib
