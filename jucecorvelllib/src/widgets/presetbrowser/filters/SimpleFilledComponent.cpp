/*
 * Shows a list of named toggle buttons, lays them out in a grid or in wrapped rows, and reports
 * what is selected through signals. SetEntries is the main way in: SetEntryCount grows a pool of
 * buttons, RenameEntry names and refreshes each one, and UpdateChildrenBounds lays them out.
 * Buttons stay in the pool when the list gets shorter, so mShownCount, not the size of mEntries,
 * tells how many are in use. A click comes back through onSmartComponentClicked to
 * AddOrRemoveName, which records and emits the change. UpdateChildrenBounds places no entries
 * until InitAfterAllGUILoaded has set mLoaded.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SimpleFilledComponent.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/actions/AccessibilityLayer.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/dialogs/TextInputPopup.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"

#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "basictools/log/CLog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;

namespace
{

constexpr const char* kArrowHint = ", use arrow keys to navigate through.";
constexpr const char* kIndexError = "SmartFilledComponent: index out of range";
// 102 of 255 is an opacity of 40 percent, used by RefreshEntry for the text of entries that
// neither match nor are selected.
constexpr std::uint8_t kObscuredAlpha = 102;

// {"A", "B"} gives "A,B" and an empty list gives "". SplitAtCommas reads the same form and neither
// has an escape, so names passed through signals and slots must not contain a comma.
std::string Join(const std::vector<std::string>& names)
{
    std::string joined;
    for (const auto& name : names)
        joined += (joined.empty() ? "" : ",") + name;
    return joined;
}

// Slot texts: split at ",", empty parts dropped, the parts kept as written.
std::vector<std::string> SplitAtCommas(const std::string& text)
{
    std::vector<std::string> parts;
    std::string current;
    // The comma added at the end flushes the last part, so no extra step is needed after the loop.
    // "A,,B " gives "A" and "B ", with the space kept.
    for (const char c : text + ",")
    {
        if (c != ',')
            current += c;
        else if (!current.empty())
            parts.push_back(std::exchange(current, {}));
    }
    return parts;
}

// 0.6 gives 153. Values outside 0 to 1 are limited to 0 or 255 instead of wrapping in the narrow
// type.
std::uint8_t AlphaOf(float alpha)
{
    return static_cast<std::uint8_t>(std::clamp(std::lround(alpha * 255.0f), 0L, 255L));
}

// An entry name becomes part of an image path: names that could leave the image folder get none.
bool IsSafeImageName(const std::string& name)
{
    // Any ".." is refused, even inside a harmless name such as "a..b"; such an entry has no
    // picture of its own and no default one either.
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos
           && name.find("..") == std::string::npos;
}

// Towards zero; sizes built from outsized attributes saturate instead of wrapping.
int Truncate(double value)
{
    return Utils::LayoutPixels(value);
}

} // namespace

//==============================================================================
// Construction

SimpleFilledComponent::SimpleFilledComponent(const std::string& name, const FilterListSettings& settings)
    : SmartComponent(name), ISmartComponentListener(name + "_Listener"), mSettings(settings)
{
    // A row limit turns paging on. LayoutGrid and Scroll recognise it by a first shown index other
    // than -1, so the index has to be set here.
    if (mSettings.mMaxRows != 0)
    {
        mFirstShownIndex = 0;
        mShowAll = false;
    }
    SetArrowKeysNavigation(true);
    SetAccessibilityTitleEnd(kArrowHint);
    // One unscaled row is a provisional height; Relayout replaces it once the GUI is loaded.
    setBounds(getX(), getY(), getWidth(), mSettings.mItemHeight);
}

SimpleFilledComponent::~SimpleFilledComponent()
{
    // This comes first because the slots made in CreateSlot capture this and reach the entries,
    // which are about to go.
    EndSlotLifetime();
    // SetUpEntry registered the list with each entry. Taking it off here keeps an entry from
    // calling a listener that is already half destroyed.
    for (auto& entry : mEntries)
        entry->RemoveListener(this);
}

std::unique_ptr<SimpleFilledComponent> SimpleFilledComponent::Create(const XmlNode& node, const std::string& name,
                                                                     DeclarativeUI::SShared& shared)
{
    // InitFromXml can throw, and then no list has been created yet.
    FilterListSettings settings;
    InitFromXml(settings, node, shared);
    return std::make_unique<SimpleFilledComponent>(name, settings);
}

// The limit is the pool, not mShownCount, so the result can be a hidden spare. A negative index
// cast to size_t becomes huge and gives null, which some callers here rely on.
EditableButton* SimpleFilledComponent::GetEntry(std::size_t index) const noexcept
{
    return index < mEntries.size() ? mEntries[index].get() : nullptr;
}

SmartComponent* SimpleFilledComponent::GetSeparator(std::size_t index) const noexcept
{
    return index < mSeparators.size() ? mSeparators[index].get() : nullptr;
}

// SetEntries appends the extra element after all names, so it is the last entry in use: index 4
// when five are shown.
bool SimpleFilledComponent::IsLastElementEntry(std::size_t index) const noexcept
{
    return mSettings.mLastElement && mShownCount > 0 && index == mShownCount - 1;
}

//==============================================================================
// Names and selection

std::vector<std::string> SimpleFilledComponent::GetSelectedNames() const
{
    std::vector<std::string> names;
    // Both limits are checked because the pool may hold more buttons than are in use; spares must
    // not count as selected.
    for (std::size_t i = 0; i < mShownCount && i < mEntries.size(); ++i)
    {
        const auto& entry = *mEntries[i];
        if (!entry.GetToggleState() || IsLastElementEntry(i))
            continue;
        const std::string text = entry.GetText();
        // The two reserved texts are left out wherever they stand, so they do not reach listeners
        // as names.
        if (text != GetAddEntryText() && !(mSettings.mLastElement && text == mSettings.mLastElementName))
            names.push_back(text);
    }
    // IsSelected searches this result with binary_search and SetEntries intersects it, so it has
    // to stay sorted. Toggled entries "B", "A", "B" give {"A", "B"}.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Gives the texts in entry order, with the last element and the add entry included. Callers that
// pass them back to SetEntries must remove the last element first.
std::vector<std::string> SimpleFilledComponent::GetNames() const
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < mShownCount && i < mEntries.size(); ++i)
        names.push_back(mEntries[i]->GetText());
    return names;
}

// A plain list has no filter, so each name matches and RefreshEntry neither hides nor obscures
// anything on that account.
bool SimpleFilledComponent::IsMatching(const std::string&) const
{
    return true;
}

// The buttons' toggle states are the only record of the selection here, and entries with the same
// text share it. RenameEntry does not clear the state, so whoever fills the list with other names
// should set the selection afterwards, as ApplyNamesAfterSlot does.
bool SimpleFilledComponent::IsSelected(const std::string& name) const
{
    const auto selected = GetSelectedNames();
    return std::binary_search(selected.begin(), selected.end(), name);
}

// One disabled entry with this name is enough; a name that is not in the list counts as not
// disabled.
bool SimpleFilledComponent::IsNameDisabled(const std::string& name) const
{
    for (std::size_t i = 0; i < mShownCount && i < mEntries.size(); ++i)
        if (mEntries[i]->GetText() == name && !mEntries[i]->IsEffectivelyEnabled())
            return true;
    return false;
}

std::set<std::string> SimpleFilledComponent::GetShownNames() const
{
    std::set<std::string> names;
    for (std::size_t i = 0; i < mShownCount && i < mEntries.size(); ++i)
    {
        // The entry's own visible flag is tested, so entries on another page or hidden by a mode
        // are left out, while a closed parent makes no difference.
        if (!mEntries[i]->isVisible() || IsLastElementEntry(i))
            continue;
        const std::string text = mEntries[i]->GetText();
        if (text != GetAddEntryText())
            names.insert(text);
    }
    return names;
}

void SimpleFilledComponent::SetEntries(const std::vector<std::string>& names, std::int32_t mode, bool reset)
{
    std::vector<std::string> all = names;
    // The extra element is added here at each fill. Callers pass the names without it, or it would
    // appear twice.
    if (mSettings.mLastElement)
        all.push_back(mSettings.mLastElementName);
    SetEntryCount(all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        RenameEntry(static_cast<std::int32_t>(i), all[i]);
    // The colour depends on the selection and the layout on the visible flags, so both wait until
    // each entry has been renamed and refreshed.
    EmitListenersColour();
    UpdateChildrenBounds();
    // A mode other than 0 makes AddOrRemoveName keep a record of changes. Records from before
    // survive unless `reset` is set.
    mChangeTracking = mode != 0;
    if (reset)
        mChangeRecords.clear();
    // The signal exists only when the GUI has asked for it, so the work below is skipped for lists
    // nobody listens to.
    if (mComponentChanged != nullptr)
    {
        const auto selected = GetSelectedNames();
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < mShownCount; ++i)
            if (mEntries[i]->isVisible())
                shown.push_back(mEntries[i]->GetText());
        // set_intersection needs both ranges sorted; GetSelectedNames already is. Selected {"A",
        // "B"} and shown {"B", "C"} send "B".
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> both;
        std::set_intersection(selected.begin(), selected.end(), shown.begin(), shown.end(), std::back_inserter(both));
        both.erase(std::unique(both.begin(), both.end()), both.end());
        Emit("ComponentChanged", Join(both));
    }
    // The list's height may just have changed, so a zoomable parent measures its content again,
    // but only while it is on screen.
    if (auto* zoomable = dynamic_cast<ZoomableComponent*>(FindSmartParent()); zoomable != nullptr && zoomable->isShowing())
        zoomable->UpdateContentBounds();
}

void SimpleFilledComponent::RebuildEntries()
{
    std::vector<std::string> names = GetNames();
    // SetEntries appends the last element again, so the old one is taken off first. Mode 0 and the
    // reset also end the change tracking and drop its records.
    if (mSettings.mLastElement && !names.empty())
        names.pop_back();
    SetEntries(names, 0, true);
}

void SimpleFilledComponent::SetSelectedNames(const std::vector<std::string>& names, bool notify)
{
    // Names without an entry are ignored, and entries not named are switched off, so this replaces
    // the selection instead of adding to it.
    for (std::size_t i = 0; i < mShownCount && i < mEntries.size(); ++i)
    {
        auto& entry = *mEntries[i];
        entry.SetToggleState(std::find(names.begin(), names.end(), entry.GetText()) != names.end());
        entry.repaint();
    }
    // Sends what the entries took over, read back from them, not the names that were passed in.
    if (notify)
        Emit("SelectedNames", Join(GetSelectedNames()));
}

// Reports a change that has already happened: the entry's toggle state is not touched here, so
// callers switch the button first. The third argument plays no part in this class.
void SimpleFilledComponent::AddOrRemoveName(bool added, const std::string& name, bool, bool notify)
{
    if (name.empty() || name == GetAddEntryText())
        return;
    if (mChangeTracking)
    {
        // One record is kept per name and the latest state wins: a name switched on and then off
        // leaves a single record with mAdded false.
        const auto found = std::find_if(mChangeRecords.begin(), mChangeRecords.end(),
                                        [&name](const ChangeRecord& record) { return record.mName == name; });
        if (found != mChangeRecords.end())
            found->mAdded = added;
        else
            mChangeRecords.push_back({name, added});
    }
    if (notify)
        Emit("AddOrRemoveNames", name, added ? 1 : 0);
    // The whole selection is sent even without `notify`, which governs just the signal for the
    // single name.
    Emit("SelectedNames", Join(GetSelectedNames()));
}

void SimpleFilledComponent::AddNames(const std::vector<std::string>& names, bool addToSelection, bool notify)
{
    for (const auto& name : names)
        AddOrRemoveName(true, name, addToSelection, notify);
}

void SimpleFilledComponent::AddName(const std::string& name)
{
    // The entry in which a name was typed already carries that name, so it is among these texts;
    // the extra last element is taken off because SetEntries adds it again.
    std::vector<std::string> texts = GetNames();
    if (mSettings.mLastElement && !texts.empty())
        texts.pop_back();
    for (std::size_t i = 0; i < mShownCount; ++i)
        if (mEntries[i]->GetText() == name)
            mEntries[i]->SetToggleState(true);
    if (texts.empty() || texts.back() != GetAddEntryText())
    {
        // The search leaves out the last text, which is the one just typed. After "A", "B" and a
        // typed "C", the add entry is appended behind "C". After a typed "A" the list already has
        // that name, so the typed text turns back into the add entry.
        const bool duplicate = !texts.empty() && std::find(texts.begin(), texts.end() - 1, name) != texts.end() - 1;
        if (duplicate)
            texts.back() = GetAddEntryText();
        else
            texts.push_back(GetAddEntryText());
    }
    // A name typed while several presets are edited is a change like a toggle; the changes
    // recorded before it must survive the refill.
    const bool tracking = mChangeTracking;
    SetEntries(texts, tracking ? 1 : 0, !tracking);
    if (tracking && name != GetAddEntryText())
    {
        // The same rule as in AddOrRemoveName: one record per name, with the last state kept.
        const auto found = std::find_if(mChangeRecords.begin(), mChangeRecords.end(),
                                        [&name](const ChangeRecord& record) { return record.mName == name; });
        if (found != mChangeRecords.end())
            found->mAdded = true;
        else
            mChangeRecords.push_back({name, true});
    }
    Emit("AddOrRemoveNames", name, 1);
}

void SimpleFilledComponent::ClearSelection(bool)
{
    // The spares are cleared too, so that none comes back toggled when the list grows. All states
    // go off before any entry is refreshed, since IsSelected reads them all. No signal is sent.
    for (auto& entry : mEntries)
        entry->SetToggleState(false);
    for (std::size_t i = 0; i < mShownCount; ++i)
        RefreshEntry(static_cast<std::int32_t>(i));
}

void SimpleFilledComponent::SetInputRestrictions(const std::string& allowedCharacters)
{
    // Kept in members as well as applied, so that entries created later get the same limits from
    // SetUpEntry.
    mRenameMaxLength = kRenameLength;
    mRenameCharacters = allowedCharacters;
    for (auto& entry : mEntries)
        entry->SetInputRestriction(mRenameMaxLength, mRenameCharacters);
}

// The refresh applies the mode first and the layout follows, because a layout without paging skips
// hidden entries and closes the gaps they leave.
void SimpleFilledComponent::SetMode(bool onlySelected)
{
    mOnlySelected = onlySelected;
    for (std::size_t i = 0; i < mShownCount; ++i)
        RefreshEntry(static_cast<std::int32_t>(i));
    Relayout();
    repaint();
}

//==============================================================================
// Entries

void SimpleFilledComponent::SetEntryCount(std::size_t count)
{
    const std::size_t before = mEntries.size();
    // The pool only grows here. Going from 8 names to 3 and back to 8 creates no new buttons.
    for (std::size_t k = before; k < count; ++k)
    {
        auto entry = std::make_unique<EditableButton>(getName().toStdString() + " filters button " + std::to_string(k),
                                                      false);
        SetUpEntry(*entry);
        addAndMakeVisible(*entry);
        mEntries.push_back(std::move(entry));
    }
    const std::int32_t n = mSettings.mElemByRow;
    // One separator is made per full row: with 3 per row, 7 entries give 7 / 3 = 2 and 10 entries
    // give 3. They start hidden, and PlaceSeparators decides which are shown.
    if (mSettings.mSeparator && n > 0)
        for (std::size_t r = before / static_cast<std::size_t>(n); r + 1 <= count / static_cast<std::size_t>(n); ++r)
        {
            if (r < mSeparators.size())
                continue;
            auto separator =
                std::make_unique<SmartComponent>(getName().toStdString() + " filters button " + std::to_string(r));
            separator->setSize(getWidth(), std::max(1, Truncate(mScale * 2.0f)));
            separator->SetBackgroundColour(mSettings.mSeparatorColour);
            separator->SetParent(this);
            // The line lies among the entries and must let clicks through to what is under it.
            separator->setInterceptsMouseClicks(false, false);
            addChildComponent(*separator);
            mSeparators.push_back(std::move(separator));
        }

    const std::size_t old = mShownCount;
    if (count > old)
        for (std::size_t i = old; i < std::min(count, mEntries.size()); ++i)
            mEntries[i]->setVisible(true);
    else
        for (std::size_t i = count; i < old && i < mEntries.size(); ++i)
        {
            // Tab moves the focus off an entry that is about to disappear.
            if (count == 0 && !HasArrowKeysNavigation() && GetAccessibilityLayer() != nullptr
                && mEntries[i]->hasKeyboardFocus(true))
                mEntries[i]->keyPressed(juce::KeyPress(juce::KeyPress::tabKey));
            // Goes through SetEntryVisible because a title shown outside its entry does not
            // disappear with it.
            SetEntryVisible(*mEntries[i], false);
        }
    // The new count is set before the signals, so that a slot that asks for names sees the new
    // state.
    mShownCount = count;
    Emit("IsEmpty", count == 0 ? 1 : 0);
    // True when everything fits in a single row: 3 entries at 4 per row need neither a next button
    // nor a way to see all. With wrapped rows, where the setting is 0, it is true only for an
    // empty list.
    const bool oneRow = n >= 0 && static_cast<std::size_t>(n) >= count;
    Emit("DisableNext", oneRow ? 1 : 0);
    Emit("HideSeeAll", oneRow ? 1 : 0);
}

void SimpleFilledComponent::SetUpEntry(EditableButton& entry)
{
    const int height = Truncate(mSettings.mItemHeight * mScale);
    entry.SetParent(this);
    // A square is a starting size. The height is the real one, needed for the icon's share, while
    // the width comes from the layout.
    entry.setSize(height, height);
    if (mSettings.mIcon.mIsIcon)
    {
        // The icon size is read in pixels of the entry height; entries keep it as a share of
        // their height, so the icon follows the height and not the width the layout gives.
        if (!mIconRatioSet)
        {
            // An icon size of 12 in an entry of 24 becomes 0.5. The setting itself is overwritten,
            // so mIconRatioSet keeps the next entry from dividing again.
            if (height > 0 && mSettings.mIcon.mFontSize > 0.0f)
                mSettings.mIcon.mFontSize /= static_cast<float>(height);
            mIconRatioSet = true;
        }
        entry.SetIconFontFollowsWidth(false);
        entry.ApplyIconAttributes(mSettings.mIcon);
        FitEntryIcon(entry);
    }

    ToggleAttributes toggle;
    toggle.mImageOn = mSettings.mItemBgImageOn;
    toggle.mImageOff = mSettings.mItemBgImageOff;
    // A hover image that is not given falls back to the normal image of the same state, so the
    // picture does not vanish under the mouse.
    toggle.mImageHoverOn = mSettings.mItemBgImageOnHover.empty() ? mSettings.mItemBgImageOn
                                                                 : mSettings.mItemBgImageOnHover;
    toggle.mImageHoverOff = mSettings.mItemBgImageOffHover.empty() ? mSettings.mItemBgImageOff
                                                                   : mSettings.mItemBgImageOffHover;
    toggle.mImageDisable = mSettings.mItemBgImageDisable;
    toggle.mLatching = true;
    toggle.mTriggerOnMouseDown = true;
    toggle.mLeftClickOnly = true;
    toggle.mActiveTextColour = mSettings.mTextColourActive;
    toggle.mHoverTextColour = mSettings.mTextColourHover;
    toggle.mActiveBackgroundColour = mSettings.mItemActiveColour;
    toggle.mActiveBorderColour = mSettings.mBorderColourActive;
    toggle.mHoverBorderColour = mSettings.mBorderHoverColour;
    toggle.mHoverActiveColour = mSettings.mHoverActiveColour;
    try
    {
        entry.SetToggleAttributes(toggle);
    }
    catch (const std::exception& error)
    {
        // Entries come and go with the names at any time: a missing image costs the image only.
        CORVELL_LOG_ERROR("gui", getName().toStdString(), ": ", error.what());
        // The second attempt goes without any image, so a failure in loading one cannot repeat and
        // the entry keeps its colours and behaviour.
        toggle.mImageOn = toggle.mImageOff = toggle.mImageHoverOn = toggle.mImageHoverOff = toggle.mImageDisable = {};
        entry.SetToggleAttributes(toggle);
    }
    // This overrides the latching set above: in a preview panel a click does not leave the entry
    // toggled.
    entry.SetLatching(!mSettings.mPreviewPanel);
    entry.setSize(height, height);

    ApplyEntryColours(entry);
    if (mRenameMaxLength > 0)
        entry.SetInputRestriction(mRenameMaxLength, mRenameCharacters);
    entry.SetDisplayLength(mSettings.mNbCharBeforeEllipsize);
    entry.SetBorderOffset(GetBorderOffset());
    entry.GetTextPart().SetJustification(GetTextPart().GetJustification());

    const float thickness = GetBorderPart().GetThickness();
    if (GetBorder() && thickness > 0.0f)
    {
        entry.SetBorder(true);
        // Entries take a toggled border only when the list itself has one. Without a colour of its
        // own it uses the active text colour.
        const juce::Colour toggled = FilterListSettings::IsSet(mSettings.mBorderColourActive)
                                         ? mSettings.mBorderColourActive
                                         : mSettings.mTextColourActive;
        entry.SetActiveBorderColour(toggled);
        // A hover border colour from the settings survives only when an active border colour is
        // given too. In other cases it is the toggled colour at the highlight opacity, by default
        // 153 of 255.
        if (!FilterListSettings::IsSet(mSettings.mBorderColourActive)
            || !FilterListSettings::IsSet(entry.GetHoverBorderColour()))
            entry.SetHoverBorderColour(toggled.withAlpha(AlphaOf(mSettings.mHighlightAlpha)));
    }
    // Each entry owns its copies, since one drawable cannot belong to several buttons. Entries
    // made before a decoration was added do not get it.
    for (const auto& decoration : mDecorations)
        if (auto copy = CopyDrawable(decoration.get()))
            entry.AddExtraDrawable(std::move(copy));
    entry.UpdateDrawableArea();
    entry.AddListener(this);
}

void SimpleFilledComponent::FitEntryIcon(EditableButton& entry) const
{
    IconAttributes& icon = entry.GetIconAttributes();
    if (!mSettings.mIcon.mIsIcon || icon.mFontSize <= 0.0f)
        return;
    // A share of 0.5 in an entry of 30 gives a font height of 15. The limits are those JUCE itself
    // puts on font heights.
    icon.mFont.setHeight(std::clamp(icon.mFontSize * static_cast<float>(entry.getHeight()), 0.1f, 10000.0f));
    entry.RefreshFonts();
}

// Serves both the entries and the title buttons. Most colours are applied only when given, but the
// hover colours are passed on even when unset, so SetUpEntry has to apply its border fallback
// after this call.
void SimpleFilledComponent::ApplyEntryColours(Button& entry)
{
    using S = FilterListSettings;
    entry.SetInactiveTextColour(GetListTextColour());
    if (S::IsSet(mSettings.mTextColourActive))
        entry.SetActiveTextColour(mSettings.mTextColourActive);
    entry.SetHoverTextColour(mSettings.mTextColourHover);
    if (S::IsSet(mSettings.mItemActiveColour))
        entry.SetActiveBackgroundColour(mSettings.mItemActiveColour);
    if (S::IsSet(mSettings.mItemBgColour))
        entry.SetInactiveBackgroundColour(mSettings.mItemBgColour);
    if (S::IsSet(mSettings.mItemDisableColour))
        entry.mDisabledColour = mSettings.mItemDisableColour;
    if (S::IsSet(mSettings.mItemBgDisableColour))
        entry.GetDisabledDrawable().SetBackgroundColour(mSettings.mItemBgDisableColour);
    if (S::IsSet(mSettings.mItemBorderDisableColour))
        entry.GetDisabledDrawable().SetBorderColour(mSettings.mItemBorderDisableColour);
    entry.SetInactiveBorderColour(GetBorderPart().GetColour());
    if (S::IsSet(mSettings.mBorderColourActive))
        entry.SetActiveBorderColour(mSettings.mBorderColourActive);
    entry.SetHoverBorderColour(mSettings.mBorderHoverColour);
    entry.GetBorderPart().SetThickness(static_cast<float>(mSettings.mItemBorderThickness) * mScale);
    // Without a hover colour the entry keeps its look under the mouse.
    entry.SetHoverBackgroundColour(mSettings.mItemHoverColour);
    entry.SetRepaintsOnMouseActivity(S::IsSet(mSettings.mItemHoverColour));
    entry.SetHoverActiveColour(mSettings.mHoverActiveColour);
    entry.SetRoundedCorners(GetRoundedCorners());
    entry.SetRoundedCornersSize(static_cast<float>(mSettings.mItemRoundedCornersSize) * mScale);
    entry.SetTriggerOnMouseDown(true);
    entry.SetLeftClickOnly(true);
}

juce::Colour SimpleFilledComponent::GetListTextColour() const
{
    return GetTextPart().GetColour();
}

void SimpleFilledComponent::SetEntryVisible(SmartComponent& entry, bool visible)
{
    // Titles are owned by the entry but are children of the list on screen, so they do not follow
    // the entry's visibility and are switched one by one.
    entry.setVisible(visible);
    for (std::size_t i = 0; i < entry.GetOwnedChildCount(); ++i)
        if (auto* child = entry.GetOwnedChild(static_cast<int>(i)))
            child->setVisible(visible);
}

void SimpleFilledComponent::RenameEntry(std::int32_t index, const std::string& name)
{
    // The limit is the pool: a hidden spare may be renamed, anything beyond it throws.
    if (index < 0 || static_cast<std::size_t>(index) >= mEntries.size())
        throw std::out_of_range(kIndexError);
    auto& entry = *mEntries[static_cast<std::size_t>(index)];
    if (!entry.GetActiveText().empty())
        entry.SetActiveText({});
    entry.SetText(name);
    entry.SetAccessibilityTexts(name + GetAccessibilityTitleEnd(), "", "", false);
    const bool addEntry = name == GetAddEntryText();
    // A reused entry may still have its text editor open from its time as the add entry; the
    // editor is closed before the entry becomes an ordinary name.
    if (!addEntry && entry.IsRenaming())
        entry.StopEditing();
    entry.SetEditable(addEntry);
    // The cross's room is given again by the next layout.
    const juce::Rectangle<float> text = entry.GetTextPart().GetBounds();
    // LayoutWrappedRows moves the text to make room for the cross. Without this reset, a reused
    // entry that gets no cross would keep the shift.
    if (text.getX() != 0.0f)
        entry.GetTextPart().SetBounds(text.withX(0.0f));
    entry.RefreshFonts();
    entry.GetTextPart().SetJustification(GetTextPart().GetJustification());
    RefreshEntry(index);
}

void SimpleFilledComponent::RefreshEntry(std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= mEntries.size())
        throw std::out_of_range(kIndexError);
    auto& entry = *mEntries[static_cast<std::size_t>(index)];
    const std::string name = entry.GetText();
    // Read before any state is set below, because IsSelected looks at the toggle states this
    // method changes.
    bool selected = IsSelected(name);
    bool matching = IsMatching(name);
    const bool inShown = static_cast<std::size_t>(index) < mShownCount;
    const auto fill = [&](bool on) {
        const juce::Colour colour = GetEntryFillColour(index, on);
        // The qualified call goes straight to ADrawable's version, past any override in the button
        // classes. An unset colour leaves the present background alone.
        if (FilterListSettings::IsSet(colour))
            entry.ADrawable::SetBackgroundColour(colour);
    };

    switch (mSettings.mNotMatching)
    {
        case FilterListSettings::kShow:
            entry.setVisible(inShown);
            entry.SetToggleState(selected);
            fill(selected);
            break;
        case FilterListSettings::kHide:
            entry.setVisible(inShown && matching);
            // In this mode a name that is filtered out also loses its selection, so no hidden
            // entry goes on filtering.
            if (!matching)
                selected = false;
            entry.SetToggleState(selected);
            break;
        default:
            entry.setVisible(inShown);
            entry.SetToggleState(selected);
            entry.SetInactiveTextColour(!matching && !selected ? GetListTextColour().withAlpha(kObscuredAlpha)
                                                               : GetListTextColour());
            // A selected entry stays enabled even when it no longer matches, or the user could not
            // switch it off again.
            entry.setEnabled(matching || selected);
            // From here on a selected entry counts as matching, so its title stays visible and
            // PaintEntry sees the same answer.
            matching = matching || selected;
            fill(selected);
            break;
    }
    if (mSettings.mNotMatching != FilterListSettings::kShow)
    {
        // The only-selected mode comes after the switch because it overrides the visibility set
        // there. With kShow it hides nothing at this point.
        if (mOnlySelected && !entry.GetToggleState())
            entry.setVisible(false);
        else if (mSettings.mNotMatching == FilterListSettings::kObscure)
            entry.setVisible(inShown);
    }
    // Resized elements show their image and leave the text to their title. The rename editor
    // switches the text display itself while it is open.
    if (!entry.IsRenaming())
        entry.SetTextDisplay(!mSettings.mElementResize);
    if (mSettings.mElementResize)
    {
        entry.SetRepaintsOnMouseActivity(false);
        // The default picture is allowed here. If even that is not found, both named images are
        // removed, so a reused entry does not show the picture of its former name.
        const std::string image = GetEntryImage(name, false, true);
        if (!image.empty())
            entry.SetBackgroundImage("bg-image", image, false);
        else
        {
            entry.RemoveNamedImage("bg-image");
            entry.RemoveNamedImage("bg-image-hover");
        }
    }
    if (mSettings.mDisplayTitleOutOfElement)
        UpdateTitle(entry, name, selected, matching);
    PaintEntry(entry, name, selected, matching);
    entry.repaint();
    // Without arrow keys each entry is a stop of its own in the accessibility layer. It goes in
    // once, behind the list: with the list at 5 and an offset of 1 it lands at 6, and the next one
    // at 7. The offset grows only after a successful insertion.
    if (!HasArrowKeysNavigation())
        if (auto* layer = dynamic_cast<AccessibilityLayer*>(GetAccessibilityLayer());
            layer != nullptr && layer->IndexOfComponent(&entry) < 0
            && layer->InsertComponent(&entry, layer->IndexOfComponent(this) + mAccessibilityInsertOffset))
            ++mAccessibilityInsertOffset;
}

// For a list "Types" and the text "Pad" this gives "Types title Pad". onSmartComponentClicked
// recognises titles by the part before the text, so both must change together.
std::string SimpleFilledComponent::TitleName(const std::string& text) const
{
    return getName().toStdString() + " title " + text;
}

SmartComponent* SimpleFilledComponent::GetEntryTitle(std::size_t index) const
{
    if (index >= mEntries.size())
        return nullptr;
    const auto& entry = *mEntries[index];
    // The name is built from the entry's present text, so a title is found only after UpdateTitle
    // has made one for that text.
    const std::string title = TitleName(entry.GetText());
    for (std::size_t i = 0; i < entry.GetOwnedChildCount(); ++i)
        if (auto* child = entry.GetOwnedChild(static_cast<int>(i)); child != nullptr && child->getName() == title.c_str())
            return child;
    return nullptr;
}

void SimpleFilledComponent::UpdateTitle(EditableButton& entry, const std::string& name, bool selected, bool matching)
{
    const std::string title = TitleName(name);
    const std::string zoomable = getName().toStdString() + " subtypes filter zoomable " + name;
    // Runs backwards because deleting a child moves the later ones down. Titles left from the
    // entry's former names are removed, and the current one is kept for reuse.
    for (int i = static_cast<int>(entry.GetOwnedChildCount()) - 1; i >= 0; --i)
        if (auto* child = entry.GetOwnedChild(i))
        {
            const std::string childName = child->getName().toStdString();
            if (childName != title && childName != zoomable)
            {
                child->RemoveListener(this);
                entry.DeleteChild(child);
            }
        }

    SmartComponent* existing = nullptr;
    for (std::size_t i = 0; i < entry.GetOwnedChildCount(); ++i)
        if (auto* child = entry.GetOwnedChild(static_cast<int>(i)); child != nullptr && child->getName() == title.c_str())
            existing = child;

    const auto& bounds = mSettings.mTitleBounds;
    const auto place = [&](SmartComponent& child, int width) {
        // The bounds in the settings are relative to the entry, but the title is a child of the
        // list, so the entry's position is added. An x of 10 at scale 2 for an entry at 100 gives
        // 120.
        if (bounds)
            child.setBounds(Truncate(bounds->getX() * mScale + entry.getX()),
                            Truncate(bounds->getY() * mScale + entry.getY()), width,
                            Truncate(bounds->getHeight() * mScale));
    };
    const auto style = [&](SmartComponent& child) {
        child.SetParent(this);
        child.GetTextPart().SetJustification(mSettings.mTitleJustification);
        juce::Font font = GetTextPart().GetFont();
        font.setHeight(font.getHeight() * mSettings.mTitleFontSizeRatio);
        child.GetTextPart().SetFont(font);
        child.GetTextPart().SetFittedMaxLines(1);
    };

    if (existing == nullptr)
    {
        std::unique_ptr<SmartComponent> created;
        if (mSettings.mIsTitleButton)
        {
            auto button = std::make_unique<Button>(title, true);
            style(*button);
            ApplyEntryColours(*button);
            button->SetActiveBorderColour(mSettings.mBorderColourActive);
            button->SetHoverBorderColour(mSettings.mBorderColourActive.withAlpha(static_cast<std::uint8_t>(153)));
            const float thickness = GetBorderPart().GetThickness();
            button->GetBorderPart().SetThickness(GetBorder() ? std::max(0.1f, thickness) : 0.0f);
            button->SetToggleState(selected);
            // A title button reports its clicks to the list, which treats them like clicks on the
            // entry. The plain title in the other branch lets clicks through instead.
            button->AddListener(this);
            created = std::move(button);
        }
        else
        {
            created = std::make_unique<SmartComponent>(title);
            style(*created);
            created->setInterceptsMouseClicks(false, false);
            created->mDisabledColour = entry.GetTextPart().GetColour();
        }
        existing = created.get();
        // The entry owns the title, which therefore goes when the entry does. Adding it to the
        // list afterwards makes the list its parent on screen, so it can lie outside the entry's
        // bounds.
        entry.AddOwnedChild(std::move(created));
        addAndMakeVisible(*existing);
    }
    else if (auto* button = dynamic_cast<Button*>(existing))
        button->SetToggleState(selected);

    existing->SetText(name);
    // A title button is as wide as its text plus 20; a plain title takes the scaled width from the
    // settings. PlaceEntryExtras uses the same rule, and the two must agree.
    const int width = mSettings.mIsTitleButton ? TextWidth(entry) + 20
                                               : (bounds ? Truncate(bounds->getWidth() * mScale) : 0);
    place(*existing, width);
    existing->GetTextPart().SetColour(selected && FilterListSettings::IsSet(mSettings.mTextColourActive)
                                          ? mSettings.mTextColourActive
                                          : GetListTextColour());
    existing->setEnabled(entry.isEnabled());
    existing->setVisible(matching && entry.isVisible());
}

juce::Colour SimpleFilledComponent::GetEntryFillColour(std::int32_t, bool selected) const
{
    // The active fill is used only in the obscuring mode. In the others a selected entry keeps the
    // normal fill and shows its state through the toggle colours.
    if (mSettings.mNotMatching == FilterListSettings::kObscure && selected)
        return mSettings.mItemActiveColour;
    return mSettings.mItemBgColour;
}

// Does nothing for a plain list. RefreshEntry calls it once the state, image and title are settled
// and just before the repaint.
void SimpleFilledComponent::PaintEntry(EditableButton&, const std::string&, bool, bool) {}

//==============================================================================
// Images

std::string SimpleFilledComponent::GetEntryImage(const std::string& name, bool hover, bool useDefault)
{
    // The normal and the hover picture are cached apart: "Pads" and "Pads_hover".
    const std::string key = name + (hover ? "_hover" : "");
    if (const auto cached = mImagePathCache.find(key); cached != mImagePathCache.end())
        return cached->second;
    if (mSettings.mImagePath.empty() || !IsSafeImageName(name))
        return {};
    // The parts are joined without adding a separator, so the image path has to end in one:
    // "banks/" gives "banks/hover/Pads.png".
    const std::string folder = mSettings.mImagePath + (hover ? "hover/" : "");
    auto* images = CorvellImageManager::GetInstance();
    std::string found;
    if (!images->GetImage(folder + name + "." + mSettings.mImageType, found, true, true))
    {
        found.clear();
        if (!useDefault || !images->GetImage(folder + "default." + mSettings.mImageType, found, true, true))
            return {};
    }
    // A default picture is cached under the entry's own name too, so a picture added later appears
    // only after the key is erased, as the bank list does after an import. A failed search is not
    // cached and is tried again next time.
    if (!found.empty())
        mImagePathCache[key] = found;
    return found;
}

std::string SimpleFilledComponent::GetEntryImage(const std::string& name, bool hovered)
{
    return GetEntryImage(name, hovered, true);
}

std::string SimpleFilledComponent::GetImageFolder() const
{
    // The image path is written like any image reference: placeholders, relative to the resources.
    if (mSettings.mImagePath.empty())
        return {};
    const std::string resolved = CorvellImageManager::GetInstance()->ReplacePlaceholders(mSettings.mImagePath);
    std::string folder;
    if (!Resources::GetInstance()->FindFile(resolved, folder, false))
        return {};
    // The result has forward slashes on every platform. When the search succeeds without naming a
    // folder, the resolved path is returned as it is.
    return folder.empty() ? resolved : (std::filesystem::path(folder) / resolved).generic_string();
}

//==============================================================================
// Layout

int SimpleFilledComponent::TextWidth(const EditableButton& entry) const
{
    const juce::Font font = entry.GetTextPart().GetFont();
    // Rounded up, so that a width with a fraction does not cut the last character.
    return static_cast<int>(std::ceil(font.getStringWidthFloat(juce::String::fromUTF8(entry.GetText().c_str()))));
}

void SimpleFilledComponent::Relayout()
{
    // The setBounds calls below can lead back into UpdateChildrenBounds, which returns at once
    // while this is set. Without it the layout would start itself again.
    mInRelayout = true;
    if (mSettings.mAdaptToChildrenWidth)
    {
        mRowCount = 1;
        // When the list adapts to its children, LayoutWrappedRows returns the width used instead
        // of a number of rows.
        const int width = LayoutWrappedRows();
        const juce::Rectangle<int> area(getX(), getY(), std::max(width, 0),
                                        std::max(Truncate(mSettings.mItemHeight * mScale), 0));
        if (auto* parent = FindSmartParent())
            parent->repaint(area.getUnion(getBounds()));
        setBounds(area);
    }
    else
    {
        mRowCount = mSettings.mElemByRow > 0 ? LayoutGrid() : LayoutWrappedRows();
        // In double: the XML's sizes may be as large as an int, and their sum would wrap.
        double extra = (mRowCount + 1.0) * mSettings.mPadding;
        if (mSettings.mBottomPadding)
            extra = 2.0 * extra + mSettings.mItemHeight / 2;
        // A list without rows keeps the height of one scaled pixel.
        const int height = mRowCount == 0
                               ? Truncate(mScale)
                               : Truncate((mRowCount * (mSettings.mItemHeight + 1.0) + extra) * static_cast<double>(mScale));
        setBounds(getX(), getY(), getWidth(), height);
    }
    if (auto* parent = FindSmartParent())
        parent->repaint(getBounds());
    // Sent while mInRelayout is still set, so a slot that resizes the list from here does not
    // start another layout.
    Emit("Reorganized");
    mInRelayout = false;
}

// Places entries in columns of equal width and returns the number of rows used. The number per row
// must be above 0, which Relayout checks before it calls this.
std::int32_t SimpleFilledComponent::LayoutGrid()
{
    const std::int32_t n = mSettings.mElemByRow;
    const double width = getWidth();
    const double gap = std::max(mSettings.mPadding * static_cast<double>(mScale), 1.0);
    const int entryWidth = Truncate((width - (n - 1) * gap) / n);
    // The pixels lost by rounding go into the gaps. A width of 205 with 3 columns and a gap of 4
    // gives entries of 65 and a real gap of (205 - 195) / 2 = 5, so the last column ends exactly
    // at the right edge.
    const double realGap = n >= 2 ? (width - n * entryWidth) / (n - 1) : gap;
    const bool paging = mFirstShownIndex != -1;
    std::size_t begin = 0;
    std::size_t end = mShownCount;
    if (paging && !mShowAll)
    {
        begin = static_cast<std::size_t>(std::max(mFirstShownIndex, 0));
        // The page is a window on the entries: starting at 4 with 2 rows of 4, it ends before
        // index 12, or earlier when fewer are in use.
        if (mSettings.mMaxRows > 0)
            end = std::min(mShownCount, begin + static_cast<std::size_t>(mSettings.mMaxRows) * static_cast<std::size_t>(n));
    }
    const int height = Truncate(mSettings.mItemHeight * mScale);
    const int corner = GetRoundedCorners() != 0 ? Truncate(GetRoundedCornersSize() * mScale) : 0;

    std::int32_t rows = 0;
    std::int32_t placed = 0;
    for (std::size_t i = begin; i < end && i < mEntries.size(); ++i)
    {
        auto& entry = *mEntries[i];
        // Without paging, hidden entries take no place and the others close up. With paging the
        // flag may be left from another page, so it is ignored here and set again after the loop.
        if (!paging && !entry.isVisible())
            continue;
        const std::int32_t column = placed % n;
        const std::int32_t row = placed / n;
        if (column == 0)
        {
            if (paging && !mShowAll && rows >= mSettings.mMaxRows)
                break;
            ++rows;
        }
        int w = entryWidth;
        if (mSettings.mDynamicWidth)
        {
            // The text decides the width, with 10 pixels and the rounded corner added, but the
            // entry never gets wider than its column. A toggled last entry uses mEditWidth instead
            // when that is not 0.
            int wanted = Truncate(static_cast<double>(corner) + TextWidth(entry) + 10);
            if (i + 1 == end && mEditWidth != 0 && entry.GetToggleState())
                wanted = mEditWidth;
            w = std::min(entryWidth, wanted);
        }
        // The rows use the same real gap as the columns, so the spacing is even in both
        // directions.
        entry.setBounds(Truncate((entryWidth + realGap) * column),
                        Truncate(static_cast<double>(row) * mSettings.mItemHeight * mScale + row * realGap), w, height);
        PlaceEntryExtras(static_cast<std::int32_t>(i));
        ++placed;
    }
    if (paging)
        for (std::size_t i = 0; i < mShownCount && i < mEntries.size(); ++i)
        {
            // The window and the only-selected mode alone decide the visibility here, replacing
            // what RefreshEntry set. Titles are switched along with their entries.
            const bool hiddenByMode = mOnlySelected && !mEntries[i]->GetToggleState();
            SetEntryVisible(*mEntries[i], i >= begin && i < end && !hiddenByMode);
        }
    return rows;
}

// Puts entries side by side at the width of their text and starts a new row when the list is full.
// Returns 0 when nothing was placed, the used width when the list adapts to its children, and
// otherwise the number of rows.
std::int32_t SimpleFilledComponent::LayoutWrappedRows()
{
    const double gap = std::max(mSettings.mPadding * static_cast<double>(mScale), 1.0);
    const double rowHeight = mSettings.mItemHeight * static_cast<double>(mScale);
    const double viewScale = GetScaleFactor();
    const double corner = mSettings.mItemRoundedCornersSize * viewScale;
    const double border = mSettings.mItemBorderThickness * viewScale;
    const bool rounds = GetRoundedCorners() != 0;
    int x = 0;
    std::int32_t rowIndex = 0;
    std::int32_t rows = 1;
    bool placedAny = false;

    for (std::size_t i = 0; i < mShownCount && i < mEntries.size(); ++i)
    {
        auto& entry = *mEntries[i];
        entry.setSize(entry.getWidth(), Truncate(rowHeight));
        const std::string text = entry.GetText();
        // An entry without text would be an empty box, so it is hidden and takes no place in the
        // row.
        if (text.empty())
        {
            entry.setVisible(false);
            continue;
        }
        // Entries that the only-selected mode hid stay hidden, or that mode would do nothing here.
        const bool hiddenByMode = mOnlySelected && !entry.GetToggleState();
        if (!entry.isVisible() && mSettings.mNotMatching != FilterListSettings::kHide && !hiddenByMode)
            entry.setVisible(true);
        if (!entry.isVisible())
            continue;
        // A text of 40 with a corner of 8 gives 58. A text of 10 gives 28, which the minimum of
        // twice the row height below raises to 48 for rows of 24.
        int w = Truncate((rounds ? Truncate(corner) : 0) + static_cast<double>(TextWidth(entry)) + 10);
        if (!entry.GetActiveText().empty())
            w += static_cast<int>(std::ceil(entry.GetTextPart().GetFont().getStringWidthFloat(
                     juce::String::fromUTF8(entry.GetActiveText().c_str()))))
                 + 18;
        if (text == GetAddEntryText())
            w = std::max(w, entry.getWidth());
        w = std::max(w, Truncate(2.0 * Truncate(rowHeight)));
        const bool crossed = mSettings.mCross && !IsLastElementEntry(i);
        if (mSettings.mCross && !crossed)
            entry.RemoveDeleteButton();
        if (crossed)
            w = Truncate(static_cast<double>(w) + Truncate(30.0 * mScale));
        // The gap after the entry counts too: at x = 150, a width of 48 and a gap of 4 reach 202
        // and wrap in a list of 200. A list that adapts to its children never wraps, since its
        // width is the result.
        if (static_cast<double>(x) + w + gap > getWidth() && !mSettings.mAdaptToChildrenWidth)
        {
            ++rowIndex;
            ++rows;
            x = 0;
        }
        entry.setBounds(x, Truncate((rowHeight + gap) * rowIndex), w, Truncate(rowHeight));
        // After the bounds: the text's place is kept as a share of the entry's size.
        if (crossed)
            entry.GetTextPart().SetBounds(entry.GetTextPart().GetBounds().withX(-24.0f * mScale));
        entry.SetRoundedCornersSize(static_cast<float>(corner));
        entry.GetBorderPart().SetThickness(static_cast<float>(border));
        PlaceEntryExtras(static_cast<std::int32_t>(i));
        // The gap is truncated just here, so x stays a whole pixel, while the row position above
        // uses the exact gap.
        x = Truncate(static_cast<double>(x) + w + Truncate(gap));
        placedAny = true;
    }
    if (!placedAny)
        return 0;
    return mSettings.mAdaptToChildrenWidth ? x : rows;
}

void SimpleFilledComponent::PlaceEntryExtras(std::int32_t index)
{
    auto* entry = GetEntry(static_cast<std::size_t>(index));
    if (entry == nullptr)
        return;
    if (mSettings.mElementResize && mSettings.mElementBounds)
    {
        const auto& b = *mSettings.mElementBounds;
        // The element bounds are added to the position the layout has just given. This must run
        // once after each setBounds of the layout; a second run would move the entry again.
        entry->setBounds(Truncate(b.getX() * mScale + entry->getX()), Truncate(b.getY() * mScale + entry->getY()),
                         Truncate(b.getWidth() * mScale), Truncate(b.getHeight() * mScale));
        entry->SetRoundedCornersSize(200.0f * GetScaleFactor());
        const float thickness = GetBorderPart().GetThickness();
        entry->GetBorderPart().SetThickness(GetBorder() ? std::max(0.1f, thickness) : 0.0f);
        entry->SetBorderOffset(GetBorderOffset());
    }
    // The title comes after the resizing above because its position is taken from the entry's
    // final one.
    if (mSettings.mDisplayTitleOutOfElement && mSettings.mTitleBounds)
        if (auto* title = GetEntryTitle(static_cast<std::size_t>(index)))
        {
            const auto& b = *mSettings.mTitleBounds;
            const int width = mSettings.mIsTitleButton ? TextWidth(*entry) + 20 : Truncate(b.getWidth() * mScale);
            title->setBounds(Truncate(b.getX() * mScale + entry->getX()), Truncate(b.getY() * mScale + entry->getY()),
                             width, Truncate(b.getHeight() * mScale));
        }
}

void SimpleFilledComponent::PlaceSeparators()
{
    const std::int32_t n = mSettings.mElemByRow;
    if (!mSettings.mSeparator || n <= 0)
        return;
    // PlaceEntryExtras moved the resized elements down by this amount. Taking it off puts the line
    // at the top of the row and not of the moved element.
    const int offset = mSettings.mElementResize && mSettings.mElementBounds
                           ? Truncate(mSettings.mElementBounds->getY() * mScale)
                           : 0;
    const int thickness = std::max(1, Truncate(mScale * 2.0f));
    std::vector<EditableButton*> visible;
    for (std::size_t i = 0; i < mShownCount && i < mEntries.size(); ++i)
        if (mEntries[i]->isVisible())
            visible.push_back(mEntries[i].get());
    for (std::size_t k = 1; k <= mSeparators.size(); ++k)
    {
        auto& separator = *mSeparators[k - 1];
        // Separator k stands above the visible entry that opens row k. With 3 per row the first
        // lies above index 3 and the second above index 6, so with six visible entries the second
        // stays hidden.
        const std::size_t first = k * static_cast<std::size_t>(n);
        if (first < visible.size())
        {
            separator.setBounds(0, visible[first]->getY() - thickness - offset, getWidth(), thickness);
            separator.setVisible(true);
        }
        else
            separator.setVisible(false);
    }
}

void SimpleFilledComponent::Scroll(bool forward)
{
    const std::int32_t n = mSettings.mElemByRow;
    if (mFirstShownIndex == -1 || mShowAll || n <= 0)
        return;
    const auto shown = static_cast<std::int32_t>(mShownCount);
    // A step is one less than a row, so one entry of the old view stays in sight. With 10 entries
    // at 4 per row the index goes 0, 3, 6 and stops there, since 10 - 4 = 6.
    if (forward)
        mFirstShownIndex = std::min(mFirstShownIndex + n - 1, std::max(shown - n, 0));
    else
        mFirstShownIndex = std::max(mFirstShownIndex - (n - 1), 0);
    // Nothing moves on screen yet; the slots call Relayout after this to show the new window.
    Emit("DisablePrevious", mFirstShownIndex == 0 ? 1 : 0);
    Emit("DisableNext", mFirstShownIndex == shown - n ? 1 : 0);
}

//==============================================================================
// Focus and highlight

void SimpleFilledComponent::FocusFirstVisible(bool fromStart)
{
    const auto count = static_cast<std::int32_t>(std::min(mShownCount, mEntries.size()));
    for (std::int32_t k = 0; k < count; ++k)
    {
        // From the end, k = 0 of five entries gives index 4, so a single loop serves both
        // directions.
        const std::int32_t i = fromStart ? k : count - 1 - k;
        auto& entry = *mEntries[static_cast<std::size_t>(i)];
        if (!entry.isVisible())
            continue;
        // onSmartComponentFocusLost takes this right away from entries, so it has to be given back
        // before the focus is asked for.
        entry.setWantsKeyboardFocus(true);
        mFocusedEntry = i;
        entry.grabKeyboardFocus();
        return;
    }
}

// With the focus on the list itself, the next arrow key enters the entries through
// FocusFirstVisible.
void SimpleFilledComponent::FocusList()
{
    setWantsKeyboardFocus(true);
    grabKeyboardFocus();
}

// Steps over hidden and disabled entries and stops at either end without wrapping. mFocusedEntry
// is not set here: onSmartComponentFocusGained updates it when the focus arrives.
void SimpleFilledComponent::MoveFocus(bool forward)
{
    if (mEntries.empty() || mShownCount == 0)
        return;
    const auto count = static_cast<std::int32_t>(std::min(mShownCount, mEntries.size()));
    const std::int32_t start = mFocusedEntry;
    std::int32_t candidate = start;
    while (true)
    {
        candidate += forward ? 1 : -1;
        if (candidate < 0 || candidate >= count)
            return;
        const auto& entry = *mEntries[static_cast<std::size_t>(candidate)];
        if (entry.isVisible() && entry.IsEffectivelyEnabled())
            break;
    }
    auto& reached = *mEntries[static_cast<std::size_t>(candidate)];
    reached.setWantsKeyboardFocus(true);
    reached.grabKeyboardFocus();
    // When the entry reached did not take the focus, the focus goes back to the entry it came
    // from, so the keyboard user is not left without one.
    if (!reached.hasKeyboardFocus(false) && start >= 0 && start < count)
        mEntries[static_cast<std::size_t>(start)]->grabKeyboardFocus();
}

void SimpleFilledComponent::HighlightEntry(std::int32_t index, std::int32_t)
{
    // An index outside the pool leaves the present highlight where it is.
    if (index < 0 || static_cast<std::size_t>(index) >= mEntries.size())
        return;
    auto& entry = *mEntries[static_cast<std::size_t>(index)];
    entry.mHighlighted = true;
    entry.mSimulatedHover = true;
    entry.repaint();
    // At most one entry stays highlighted. Highlighting the same index twice must not clear it,
    // and the old index is checked against the pool before use.
    if (mHasHighlight && mHighlightedEntry != index && static_cast<std::size_t>(mHighlightedEntry) < mEntries.size())
    {
        auto& previous = *mEntries[static_cast<std::size_t>(mHighlightedEntry)];
        previous.mHighlighted = false;
        previous.mSimulatedHover = false;
        previous.repaint();
    }
    mHighlightedEntry = index;
    mHasHighlight = true;
    ScrollToEntry(index);
}

void SimpleFilledComponent::ScrollToEntry(std::int32_t index)
{
    if (mZoomable == nullptr || index < 0 || static_cast<std::size_t>(index) >= mEntries.size())
        return;
    auto& entry = *mEntries[static_cast<std::size_t>(index)];
    // The entry may be nested several levels below the zoomable, so its top is converted into the
    // zoomable's coordinates first.
    const auto top = mZoomable->getLocalPoint(&entry, juce::Point<int>(0, 0));
    mZoomable->AutoScrollToPoint(0, top.getY(), entry.getHeight(), 10000);
}

bool SimpleFilledComponent::keyPressed(const juce::KeyPress& key)
{
    if (!HasArrowKeysNavigation())
        return SmartComponent::keyPressed(key);
    const auto mods = key.getModifiers();
    const bool plain = !mods.isShiftDown() && !mods.isCtrlDown() && !mods.isAltDown();
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::tabKey)
    {
        if (hasKeyboardFocus(false))
            return SmartComponent::keyPressed(key);
        // Tab on an entry first returns to the list and starts again at entry 0. A true result
        // consumes the key there; false lets JUCE pass it on.
        FocusList();
        mFocusedEntry = 0;
        return mTabReturnsToList;
    }
    // Home and End go straight to the first and last entry in use, without the check for hidden or
    // disabled ones that the arrow keys make.
    if (plain && (code == juce::KeyPress::homeKey || code == juce::KeyPress::endKey))
    {
        mFocusedEntry = code == juce::KeyPress::homeKey || mShownCount == 0 ? 0
                                                                            : static_cast<std::int32_t>(mShownCount) - 1;
        if (auto* entry = GetEntry(static_cast<std::size_t>(mFocusedEntry)))
        {
            entry->setWantsKeyboardFocus(true);
            entry->grabKeyboardFocus();
        }
        return true;
    }
    const bool arrow = code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey
                       || code == juce::KeyPress::upKey || code == juce::KeyPress::downKey;
    if (plain && arrow)
    {
        // Right and down go forward. From the list they enter at the first visible entry, while
        // left and up enter at the last one.
        const bool forward = code == juce::KeyPress::rightKey || code == juce::KeyPress::downKey;
        if (hasKeyboardFocus(false))
            FocusFirstVisible(forward);
        else
            MoveFocus(forward);
        return true;
    }
    return SmartComponent::keyPressed(key);
}

//==============================================================================
// Hooks

void SimpleFilledComponent::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    // The node's drawables decorate each entry, not the list: every new entry draws a copy.
    const std::int32_t n = mSettings.mElemByRow;
    for (auto& drawable : TakeExtraDrawables())
    {
        if (drawable == nullptr)
            continue;
        if (n > 0)
        {
            // The width matches a column of the grid: 200 wide with 3 columns and a padding of 4
            // gives (200 - 8) / 3 = 64.
            const float width = (static_cast<float>(getWidth()) - static_cast<float>(n - 1) * mSettings.mPadding * mScale)
                                / static_cast<float>(n);
            drawable->SetArea({0.0f, 0.0f, width, static_cast<float>(mSettings.mItemHeight)});
            drawable->SetParent(this);
        }
        // SetUpEntry reads these when it makes an entry, so the list has to be filled after this
        // point for its entries to be decorated.
        mDecorations.push_back(std::move(drawable));
    }
}

void SimpleFilledComponent::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    // Looked up by name once the whole view exists. Either pointer is null in a view without that
    // popup, and its users have to check.
    mMessagePopup = dynamic_cast<IMessagePopup*>(shared.FindComponent("MessagePopup"));
    mTextInputPopup = dynamic_cast<TextInputPopup*>(shared.FindComponent("TextInputPopup"));
    mZoomable = nullptr;
    // Takes the nearest zoomable ancestor at any depth; ScrollToEntry does nothing when there is
    // none.
    for (auto* parent = getParentComponent(); parent != nullptr && mZoomable == nullptr;
         parent = parent->getParentComponent())
        mZoomable = dynamic_cast<ZoomableComponent*>(parent);
    mLoaded = true;
    // The index is already 0 at this point, so for a paged grid this call just sends the first
    // states of the previous and next buttons.
    Scroll(false);
}

void SimpleFilledComponent::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    // Before loading, the popups and the final size are not known; during a layout this call comes
    // from the list's own setBounds.
    if (!mLoaded || mInRelayout)
        return;
    // The scale is refreshed before anything below multiplies by it.
    mScale = GetScaleFactor();
    const int height = Truncate(mSettings.mItemHeight * mScale);
    // The spares are resized as well, so that one taken back into use has the right height.
    for (auto& entry : mEntries)
    {
        entry->setSize(entry->getWidth(), height);
        entry->RefreshFonts();
        FitEntryIcon(*entry);
    }
    Relayout();
    // Must follow Relayout, since the lines are placed by the positions of the entries.
    PlaceSeparators();
}

std::unique_ptr<juce::AccessibilityHandler> SimpleFilledComponent::createAccessibilityHandler()
{
    // With arrow keys the list is a single stop that a screen reader announces as a button.
    // Without them it is ignored and its entries are the stops, which RefreshEntry adds to the
    // accessibility layer.
    if (HasArrowKeysNavigation())
        return std::make_unique<SimpleFilledComponentDefaultAH>(*this);
    return std::make_unique<SimpleFilledComponentIgnoredAH>(*this);
}

SimpleFilledComponent::SimpleFilledComponentDefaultAH::SimpleFilledComponentDefaultAH(SimpleFilledComponent& list)
    : SmartComponentAH(list, juce::AccessibilityRole::button)
{
}

SimpleFilledComponent::SimpleFilledComponentIgnoredAH::SimpleFilledComponentIgnoredAH(SimpleFilledComponent& list)
    : juce::AccessibilityHandler(list, juce::AccessibilityRole::ignored)
{
}

void SimpleFilledComponent::OpenOrClose(bool open)
{
    SmartComponent::OpenOrClose(open ? 1 : 0);
}

void SimpleFilledComponent::RemoveFromParent()
{
    // This only detaches the list from its parent on screen. JUCE does not delete a removed child,
    // so whoever owns the list still does.
    if (auto* parent = getParentComponent())
        parent->removeChildComponent(this);
}

//==============================================================================
// Listener

void SimpleFilledComponent::onSmartComponentClicked(SmartComponent* component, const juce::MouseEvent& event)
{
    if (component == nullptr)
        return;
    // The extra last element is a command and not a name: its click is reported by a signal of its
    // own and changes no selection.
    if (mSettings.mLastElement && mShownCount > 0 && component == mEntries[mShownCount - 1].get())
    {
        Emit("LastAdditionalElementClicked");
        return;
    }
    auto* button = dynamic_cast<Button*>(component);
    if (button == nullptr)
        return;
    const bool isTitle = component->getName().toStdString().find(getName().toStdString() + " title ")
                         != std::string::npos;
    const bool isEntry = std::any_of(mEntries.begin(), mEntries.end(),
                                     [component](const auto& entry) { return entry.get() == component; });
    if (!isTitle && !isEntry)
        return;
    // The cast is valid because isEntry proves the component comes from mEntries, which holds
    // nothing but EditableButtons.
    const std::string text = isEntry ? static_cast<EditableButton*>(button)->GetText() : button->ADrawable::GetText();
    const bool addToSelection = mCommandMultiSelect && mSettings.mMultipleSelectionUsingCommand
                                && event.mods.isCommandDown();
    // The state the button has now is taken as the new one, so its toggling must come before this
    // call. The signals for the change go out ahead of those for the click.
    AddOrRemoveName(button->GetToggleState(), text, addToSelection, true);
    Emit("ElementClicked");
    Emit("ElementClickedString", text);
}

void SimpleFilledComponent::onSmartComponentDoubleClicked(SmartComponent*, const juce::MouseEvent& event)
{
    // A copy is walked, so a listener may remove itself during the call. Listeners get the list as
    // the source and not the entry.
    const auto listeners = GetListeners();
    for (auto* listener : listeners)
        listener->onSmartComponentDoubleClicked(this, event);
}

void SimpleFilledComponent::onSmartComponentFocusGained(SmartComponent* component)
{
    // Keeps the index right however the focus came, so that the arrow keys continue from an entry
    // focused by other means.
    for (std::size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].get() == component)
            mFocusedEntry = static_cast<std::int32_t>(i);
}

void SimpleFilledComponent::onSmartComponentFocusLost(SmartComponent* component)
{
    if (HasArrowKeysNavigation() && component != nullptr)
        component->setWantsKeyboardFocus(false);
}

//==============================================================================
// Signals and slots

void SimpleFilledComponent::Emit(const std::string& name) const
{
    // The argument types choose the overload, and each overload knows just its own signals. A name
    // it does not know, or a signal CreateSignal has not made, is dropped silently.
    const std::unique_ptr<VoidSignal>* signal = name == "ElementClicked"                 ? &mElementClicked
                                                : name == "LastAdditionalElementClicked" ? &mLastAdditionalElementClicked
                                                : name == "Reorganized"                  ? &mReorganized
                                                                                         : nullptr;
    if (signal != nullptr && *signal != nullptr)
        (**signal)();
}

void SimpleFilledComponent::Emit(const std::string& name, int value) const
{
    const std::unique_ptr<IntSignal>* signal = name == "IsEmpty"           ? &mIsEmpty
                                               : name == "DisablePrevious" ? &mDisablePrevious
                                               : name == "DisableNext"     ? &mDisableNext
                                               : name == "HideSeeAll"      ? &mHideSeeAll
                                                                           : nullptr;
    if (signal != nullptr && *signal != nullptr)
        (**signal)(value);
}

void SimpleFilledComponent::Emit(const std::string& name, const std::string& value) const
{
    const std::unique_ptr<TextSignal>* signal = name == "SelectedNames"          ? &mSelectedNames
                                                : name == "ElementClickedString" ? &mElementClickedString
                                                : name == "UpdateListenersColor" ? &mUpdateListenersColor
                                                : name == "ComponentChanged"     ? &mComponentChanged
                                                                                 : nullptr;
    if (signal != nullptr && *signal != nullptr)
        (**signal)(value);
}

void SimpleFilledComponent::Emit(const std::string& name, const std::string& text, int value) const
{
    // One signal has this shape: the name that changed, with 1 for added and 0 for removed.
    if (name == "AddOrRemoveNames" && mAddOrRemoveNames != nullptr)
        (*mAddOrRemoveNames)(text, value);
}

void SimpleFilledComponent::EmitListenersColour()
{
    if (mUpdateListenersColor == nullptr)
        return;
    using S = FilterListSettings;
    juce::Colour colour;
    if (GetSelectedNames().empty())
        colour = S::IsSet(mSettings.mTitleTextColour) ? mSettings.mTitleTextColour : GetListTextColour();
    else
        colour = S::IsSet(mSettings.mTitleTextSelectedColour) ? mSettings.mTitleTextSelectedColour
                                                              : mSettings.mTextColourActive;
    // Eight hex digits with the alpha first, such as "FF336699", which is the form
    // SetTextColourActive reads.
    Emit("UpdateListenersColor", colour.toDisplayString(true).toUpperCase().toStdString());
}

void SimpleFilledComponent::SetTextColourActive(const std::string& text)
{
    juce::Colour colour(FilterListSettings::kUnsetColour);
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(begin, &end, 16);
    // strtoull alone would take "12xy" as 12 and wrap "-1" to a huge number, so the end, the sign,
    // errno and the 32-bit limit are checked as well. Text that fails gives the unset colour.
    // "336699" passes, but with an alpha of 0.
    const bool hex = !text.empty() && end != begin && *end == '\0' && errno == 0 && value <= 0xFFFFFFFFull
                     && text.find('-') == std::string::npos;
    if (hex)
        colour = juce::Colour(static_cast<std::uint32_t>(value));
    // The settings change along with the entries, so that entries made later and the colour sent
    // to listeners follow.
    mSettings.mTextColourActive = colour;
    mSettings.mTitleTextSelectedColour = colour;
    const bool border = GetBorder() && GetBorderPart().GetThickness() > 0.0f;
    const juce::Colour toggledBorder =
        FilterListSettings::IsSet(mSettings.mBorderColourActive) ? mSettings.mBorderColourActive : colour;
    for (auto& entry : mEntries)
    {
        entry->SetActiveTextColour(colour);
        if (border)
        {
            entry->SetActiveBorderColour(toggledBorder);
            entry->SetHoverBorderColour(toggledBorder.withAlpha(AlphaOf(mSettings.mHighlightAlpha)));
        }
    }
    EmitListenersColour();
    repaint();
}

// With `fill`, the same names make the list and are then selected, so each entry filled from the
// text ends up toggled. No SelectedNames signal is sent, or one connected back to this slot would
// call it again.
void SimpleFilledComponent::ApplyNamesAfterSlot(const std::string& text, bool fill)
{
    const auto names = SplitAtCommas(text);
    if (fill)
        SetEntries(names, 0, true);
    SetSelectedNames(names, false);
}

bool SimpleFilledComponent::CreateSlot(const std::string& name)
{
    using S = const std::string&;
    // A slot is made when its name is asked for, and a name not listed here goes to the base
    // class. Each lambda captures this, which is why the destructor ends the slots first.
    if (name == "FillWithNames")
        RegisterSlot<void(S)>(name, [this](S text) { ApplyNamesAfterSlot(text, true); });
    else if (name == "SelectedNames")
        RegisterSlot<void(S)>(name, [this](S text) { ApplyNamesAfterSlot(text, false); });
    else if (name == "ClearSelection")
        RegisterSlot<void()>(name, [this] { ClearSelection(false); });
    else if (name == "ClearSelectionAndRefilter")
        RegisterSlot<void()>(name, [this] { ClearSelection(true); });
    else if (name == "SetTextColorActive")
        RegisterSlot<void(S)>(name, [this](S text) { SetTextColourActive(text); });
    else if (name == "ScrollPrevious")
        RegisterSlot<void()>(name, [this] {
            Scroll(false);
            // Scroll moves the index only; this call places the new window.
            Relayout();
        });
    else if (name == "ScrollNext")
        RegisterSlot<void()>(name, [this] {
            Scroll(true);
            Relayout();
        });
    else if (name == "ShowAll")
        RegisterSlot<void(int)>(name, [this](int value) {
            // Ignored without a row limit, as there is nothing to page, and when the state would
            // not change. A value of 1 shows all entries and any other value goes back to pages.
            if (mSettings.mMaxRows == 0 || mShowAll == (value == 1))
                return;
            mShowAll = value == 1;
            Relayout();
        });
    else if (name == "FocusFirstButton")
        RegisterSlot<void(int)>(name, [this](int) { FocusFirstVisible(true); });
    else if (name == "GrabKeyboardFocus")
        RegisterSlot<void(int)>(name, [this](int) { FocusList(); });
    else
        return SmartComponent::CreateSlot(name);
    return true;
}

bool SimpleFilledComponent::CreateSignal(const std::string& name)
{
    // The chain stops at the first call that accepts the name; names none of them accepts go to
    // the base class. Until its signal is made here, Emit for that name does nothing.
    if (CreateOwnSignal(name, "AddOrRemoveNames", mAddOrRemoveNames)
        || CreateOwnSignal(name, "SelectedNames", mSelectedNames)
        || CreateOwnSignal(name, "ElementClicked", mElementClicked)
        || CreateOwnSignal(name, "ElementClickedString", mElementClickedString)
        || CreateOwnSignal(name, "LastAdditionalElementClicked", mLastAdditionalElementClicked)
        || CreateOwnSignal(name, "UpdateListenersColor", mUpdateListenersColor)
        || CreateOwnSignal(name, "IsEmpty", mIsEmpty) || CreateOwnSignal(name, "Reorganized", mReorganized)
        || CreateOwnSignal(name, "ComponentChanged", mComponentChanged)
        || CreateOwnSignal(name, "DisablePrevious", mDisablePrevious)
        || CreateOwnSignal(name, "DisableNext", mDisableNext) || CreateOwnSignal(name, "HideSeeAll", mHideSeeAll))
        return true;
    return SmartComponent::CreateSignal(name);
}

} // namespace Corvell::JuceCorvellLib
