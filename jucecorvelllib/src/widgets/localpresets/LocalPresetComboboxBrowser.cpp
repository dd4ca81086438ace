/*
 * Shows the presets of one target in a popup menu and turns the chosen entry into a load, save or
 * delete on the manager. Presets share one index range, factory entries first and user entries
 * after them, and a menu id is that index plus one, so BuildMenu and HandleMenuResult must number
 * entries alike. A press on a row's delete glyph leaves a flag in the look shared by the rows,
 * which the menu's answer then reads. A manager must be bound before InitAfterAllGUILoaded runs.
 * The controlled variant differs in taking its target from a stepped parameter.
 */
#include "jucecorvelllib/src/widgets/localpresets/LocalPresetComboboxBrowser.h"

#include "basictools/constants/NameCharacters.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/dialogs/ShowMessagePopup.h"
#include "jucecorvelllib/src/dialogs/TextInputPopup.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/AFont.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/localpresets/LocalPresetComboNames.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include "basictools/log/CLog.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace Names = LocalPresetComboNames;

namespace
{
constexpr const char* kIconFont = "Corvell.ttf";
constexpr std::int32_t kSaveAsMaxLength = 256;

// Zero counts as unset along with the marker value, so a fully transparent black in the layout
// falls back to the look-and-feel colour in MakeMenuLook.
bool IsColourSet(juce::Colour colour)
{
    return colour.getARGB() != ComboboxView::kUnsetColour && colour.getARGB() != 0;
}

juce::Colour ColourOr(const XmlNode& node, const XmlNode* style, std::string_view name,
                      const DeclarativeUI::SShared& shared)
{
    if (const XmlAttribute* attribute = FindAttributeNode(name, &node, style))
        return juce::Colour(AColour::ColourFromAttribute(attribute, shared));
    return juce::Colour(ComboboxView::kUnsetColour);
}

juce::Font IconFont()
{
    // A font that cannot be loaded is logged and replaced by a default one, so the menu still
    // opens, just without the intended glyph shapes.
    try
    {
        return AFont::GetInstance()->GetFont(kIconFont);
    }
    catch (const std::exception& e)
    {
        CORVELL_LOG_ERROR("gui", "Local preset menu icon font not loaded: ", e.what());
        return {};
    }
}

// Font height times this factor gives the size in points. A missing typeface or a factor of zero
// or less yields 1, so callers can divide by the result.
float PointsFactor(const juce::Font& font)
{
    const auto typeface = font.getTypefacePtr();
    const float factor = typeface != nullptr ? typeface->getHeightToPointsFactor() : 1.0f;
    return factor > 0.0f ? factor : 1.0f;
}
} // namespace

// --- LocalPresetPopupItem ---

LocalPresetPopupItem::LocalPresetPopupItem(const std::string& text, bool showDelete, bool current,
                                           std::shared_ptr<LocalPresetMenuLook> look)
    : juce::PopupMenu::CustomComponent(true), mText(text), mShowDelete(showDelete), mCurrent(current),
      mLook(std::move(look))
{
    setName(juce::String::fromUTF8(text.c_str()));
}

namespace
{
// Splits a row into a left margin, the text and a right column, inside a one pixel border. For a
// 100 by 22 row with a glyph, w is 98, h is 20, the margin m is 25 and the column d is 12 + 3 =
// 15, which leaves 58 pixels of text starting at x = 26. The two std::min calls stop the margin
// and column from taking more than a narrow row has.
juce::Rectangle<int> TextAreaOf(int width, int height, bool showDelete)
{
    const int w = width < 3 ? 0 : width - 2;
    const int h = height < 3 ? 0 : height - 2;
    const int m = std::min(w, h * 5 / 4);
    const int d = std::min(showDelete ? static_cast<int>(width * 0.12) + 3 : 3, w - m);
    return {m + 1, 1, w - m - d, h};
}
} // namespace

void LocalPresetPopupItem::getIdealSize(int& idealWidth, int& idealHeight)
{
    const int text = static_cast<int>(std::ceil(mLook->mFont.getStringWidthFloat(juce::String::fromUTF8(mText.c_str()))));
    idealHeight = mLook->mItemHeight;
    // The text starts after a margin that grows with the row's height and ends before the
    // glyph's column, which grows with the width: the row holds both and the whole name.
    const int h = idealHeight < 3 ? 0 : idealHeight - 2;
    // Border, text margin and the fixed part of the right column: an item height of 22 gives 2 +
    // 25 + 3 = 30.
    const int margins = 2 + h * 5 / 4 + 3;
    // Dividing by 0.88 makes room for the glyph column, which takes 12 % of the final width. With
    // a text of 200, margins of 30 and scale 1, the candidates are 250 and 230 / 0.88 rounded up
    // to 262, so 262 is used and the text area comes out at 201.
    int width = std::max(text + static_cast<int>(50.0f * mLook->mScale),
                         mShowDelete ? static_cast<int>(std::ceil((text + margins) / 0.88)) : text + margins);
    // Checks the estimate against the very layout that paint uses, so integer rounding cannot cut
    // the end of a name.
    while (TextAreaOf(width, idealHeight, mShowDelete).getWidth() < text)
        ++width;
    idealWidth = width;
}

juce::Rectangle<int> LocalPresetPopupItem::GetTextArea() const
{
    return TextAreaOf(getWidth(), getHeight(), mShowDelete);
}

juce::Rectangle<int> LocalPresetPopupItem::GetGlyphArea() const
{
    if (!mShowDelete)
        return {};
    const juce::Rectangle<int> text = GetTextArea();
    // The column runs from the end of the text to one pixel before the row's edge: in a 100 by 22
    // row it starts at x = 84 and is 15 wide.
    return {text.getRight(), 1, getWidth() - 1 - text.getRight(), text.getHeight()};
}

juce::Colour LocalPresetPopupItem::GetBackground() const
{
    const juce::Colour base = mLook->mBackgroundColour;
    if (!mCurrent)
        return base;
    const auto lighten = [](juce::uint8 c) {
        // Moves a channel about a sixth of the way to white, so the current preset stands out: 100
        // becomes 125, while 255 stays 255. Alpha is passed on unchanged.
        return static_cast<juce::uint8>(255.0 - (255.0 - c) * 0.8333333);
    };
    return juce::Colour(lighten(base.getRed()), lighten(base.getGreen()), lighten(base.getBlue()), base.getAlpha());
}

juce::Colour LocalPresetPopupItem::GetTextColour() const
{
    return isItemHighlighted() || mCurrent ? mLook->mHighlightedTextColour : mLook->mTextColour;
}

void LocalPresetPopupItem::paint(juce::Graphics& g)
{
    g.fillAll(GetBackground());
    g.setColour(GetTextColour());
    g.setFont(mLook->mFont);
    g.drawText(juce::String::fromUTF8(mText.c_str()), GetTextArea(), juce::Justification::centredLeft, true);
    if (mShowDelete)
    {
        // The glyph is sized in points as three quarters of the row height, then converted back to
        // a font height. A row of 20 gives 15 points, which at a factor of 0.75 is a height of 20.
        const float size = 0.75f * static_cast<float>(mLook->mItemHeight);
        g.setFont(mLook->mGlyphFont.withHeight(size / PointsFactor(mLook->mGlyphFont)));
        g.drawText(juce::String::fromUTF8(kDeleteGlyph), GetGlyphArea(), juce::Justification::centred, false);
    }
}

void LocalPresetPopupItem::HandlePress(int x)
{
    // In a row 200 wide, a press at x = 171 sets the flag and one at 170 does not. The limit is a
    // share of the width and does not depend on GetGlyphArea. The flag is only raised here; the
    // menu callback in the browser's mouseDown clears it.
    if (mShowDelete && static_cast<double>(x) > 0.85 * getWidth())
        mLook->mDeleteRequested = true;
}

void LocalPresetPopupItem::mouseDown(const juce::MouseEvent& event)
{
    // The flag is raised before the base class sees the press, so it is in place when the menu
    // reports the chosen row.
    HandlePress(event.x);
    juce::PopupMenu::CustomComponent::mouseDown(event);
}

// --- LocalPresetComboboxBrowser ---

std::unique_ptr<LocalPresetComboboxBrowser> LocalPresetComboboxBrowser::Create(const XmlNode& node,
                                                                               const std::string& name,
                                                                               DeclarativeUI::SShared& shared)
{
    auto browser = std::make_unique<LocalPresetComboboxBrowser>(name);
    browser->ReadAttributes(node, shared);
    return browser;
}

void LocalPresetComboboxBrowser::ReadAttributes(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    const auto& constants = shared.mNumericConstants;
    mMenuTextColour = ColourOr(node, style, Names::kBrowserTextColor, shared);
    mMenuItemBackground = ColourOr(node, style, Names::kBrowserHoverColor, shared);
    // The header is shown as written: no constants are put in.
    const XmlAttribute* header = FindAttributeNode(Names::kBrowserHeader, &node, style);
    mMenuHeader = header != nullptr ? std::string(header->value(), header->value_size()) : std::string();
    mNoneText = shared.GetOptionalStringAttribute(Names::kNoneText, &node, style, Names::kDefaultNoneText);
    mShowPresetName = GetBoolAttributeOrDefault(Names::kShowPresetName, &node, style, false, constants);
    mShowSave = GetBoolAttributeOrDefault(Names::kShowSave, &node, style, false, constants);
    mCustomItem = shared.GetOptionalStringAttribute(Names::kCustomItem, &node, style, "");
    // A negative target id is raised to 0, so mTarget can be used as an index into the manager's
    // name list once its upper bound is checked.
    mTarget = std::max(0, JuceCorvellLib::GetAttribute<int>(Names::kTargetId, &node, style, 0, constants,
                                                            std::numeric_limits<int>::max()));
    mUseGlobal = GetBoolAttributeOrDefault(Names::kUseGlobal, &node, style, false, constants);
    GetComboboxViewAttribute(*this, node, shared);
}

LocalPresetComboboxBrowser::LocalPresetComboboxBrowser(const std::string& name) : ComboboxView(name)
{
    RegisterSlot<void()>(Names::kUnselectPreset, [this] { UnselectPreset(); });
    RegisterSlot<void()>(Names::kCloseSavePopup, [this] {
        // The popup is looked up in InitAfterAllGUILoaded, so a call before that does nothing.
        if (mSaveAsPopup != nullptr)
            mSaveAsPopup->CloseComponent();
    });
    RegisterSlot<void()>(Names::kReloadCurrentPreset, [this] { ReloadCurrentPreset(); });
    RegisterSlot<void()>(Names::kSaveGlobal, [this] { SaveGlobal(); });
    RegisterSlot<void()>(Names::kLoadGlobal, [this] { LoadGlobal(); });
    RegisterSlot<void()>(Names::kSetNextItem, [this] { SetNextItem(); });
    RegisterSlot<void()>(Names::kSetPreviousItem, [this] { SetPreviousItem(); });
    RegisterSignal<void()>(Names::kCustomItemClicked, &mCustomItemClicked);
    RegisterSignal<void(int)>(Names::kGlobalPresetClicked, &mGlobalPresetClicked);
}

LocalPresetComboboxBrowser::~LocalPresetComboboxBrowser()
{
    // Without this the manager would keep a handler that refers to a destroyed view.
    if (mManager != nullptr)
        mManager->RemoveHandler(*this);
    mManager = nullptr;
}

void LocalPresetComboboxBrowser::UpdateAfterChildrenLoading()
{
    mShownName.clear();
    mCurrentIndex = -1;
    ComboboxView::UpdateAfterChildrenLoading();
}

void LocalPresetComboboxBrowser::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    ComboboxView::InitAfterAllGUILoaded(shared);
    if (mManager == nullptr)
        throw CException("Local Preset Combo Browser : no manager linked.", __FILE__, __LINE__);
    mSaveAsPopup = &shared.GetRequiredComponentAs<TextInputPopup>("TextInputPopup", Names::kTag, "");
    mMessagePopup = &shared.GetRequiredComponentAs<IMessagePopup>("MessagePopup", Names::kTag, "");
    // No preset is selected at this point unless one was reported earlier, so an empty stored name
    // normally shows the "none" text.
    UpdateShownName(false);
}

std::int32_t LocalPresetComboboxBrowser::FindUser(const std::string& name) const
{
    if (mManager == nullptr)
        return -1;
    const auto& users = mManager->GetUserList();
    const auto found = std::find(users.begin(), users.end(), name);
    // The position in the user list is shifted by the factory count: with 10 factory presets, the
    // third user preset has index 12.
    return found == users.end() ? -1
                                : mManager->GetNbFactoryPresets() + static_cast<std::int32_t>(found - users.begin());
}

std::int32_t LocalPresetComboboxBrowser::FindPreset(const std::string& name) const
{
    if (mManager == nullptr)
        return -1;
    const auto& factory = mManager->GetFactoryList();
    if (const auto found = std::find(factory.begin(), factory.end(), name); found != factory.end())
        return static_cast<std::int32_t>(found - factory.begin());
    return FindUser(name);
}

void LocalPresetComboboxBrowser::OnPresetNameChanged(std::int32_t target, const std::string& name)
{
    if (target != mTarget || mManager == nullptr)
        return;
    mShownName = name;
    // The index the manager loaded for this target, else the one this view holds, tells a factory
    // and a user preset of one name apart; only a name from elsewhere is looked up.
    const std::int32_t count = mManager->GetNbFactoryPresets() + mManager->GetNbUserPresets();
    // The range is tested before the manager is asked for a name, so -1 or an index left from a
    // longer list never reaches it.
    const auto names = [&](std::int32_t index) {
        return index >= 0 && index < count && mManager->GetPresetNameFromIdx(index) == name;
    };
    // The manager's index counts only while its current target is this one. If factory index 3 and
    // user index 14 are both called "Lead" and the manager loaded 14, the selection becomes 14,
    // where FindPreset would have returned 3.
    if (mManager->GetCurrentTarget() == mTarget && names(mManager->GetCurrentPresetIndex()))
        mCurrentIndex = mManager->GetCurrentPresetIndex();
    else if (!names(mCurrentIndex))
        mCurrentIndex = FindPreset(name);
    ShowName(name);
}

bool LocalPresetComboboxBrowser::SavePreset(const std::string& name, bool asNew)
{
    if (mManager == nullptr)
        return false;
    // On failure the error is shown and both the selection and the shown name stay as they were.
    if (!mManager->SavePreset(name, mTarget, asNew))
    {
        ShowError();
        return false;
    }
    // Only user presets are searched, because FindPreset would pick a factory preset of the same
    // name instead of the one just saved.
    if (const std::int32_t index = FindUser(name); index >= 0)
        mCurrentIndex = index;
    UpdateShownName(false);
    return true;
}

void LocalPresetComboboxBrowser::UpdateShownName(bool keepStored)
{
    std::string name;
    if (mManager != nullptr)
    {
        // The name the manager holds for the target comes first. If it is empty, the name of the
        // selected preset stands in, unless keepStored is set; the controlled view sets it after a
        // target change, when mCurrentIndex still belongs to the former target.
        const auto& names = mManager->GetPresetNames();
        if (mTarget >= 0 && static_cast<std::size_t>(mTarget) < names.size())
            name = names[static_cast<std::size_t>(mTarget)];
        if (!keepStored && name.empty() && mCurrentIndex >= 0)
            name = mManager->GetPresetNameFromIdx(mCurrentIndex);
    }
    // Kept up to date even when the name is not displayed, since mouseDown compares it and the
    // save entries use it.
    mShownName = name;
    ShowName(name);
}

void LocalPresetComboboxBrowser::ShowName(const std::string& name)
{
    if (mShowPresetName)
        ClipText(name.empty() ? mNoneText : name);
}

void LocalPresetComboboxBrowser::ShowError()
{
    if (mMessagePopup == nullptr || mManager == nullptr)
        return;
    ShowMessagePopup(*mMessagePopup, "Error", mManager->GetLastErrorMessage());
}

bool LocalPresetComboboxBrowser::OnDeleteConfirmed()
{
    if (mIndexToDelete < 0 || mManager == nullptr)
        return true;
    // The pending index is cleared before the delete, so a second confirmation finds nothing to
    // do, whether or not the first one succeeded.
    const std::int32_t index = std::exchange(mIndexToDelete, -1);
    // The selection is adjusted only after a successful delete. With 7 selected, deleting 4 moves
    // it to 6, deleting 9 leaves it at 7 and deleting 7 clears it.
    if (!mManager->DeletePreset(index))
    {
        ShowError();
        return false;
    }
    // The presets after the deleted one move up; a deleted current preset is no longer selected.
    if (index == mCurrentIndex)
        mCurrentIndex = -1;
    else if (index < mCurrentIndex)
        --mCurrentIndex;
    return true;
}

void LocalPresetComboboxBrowser::UnselectPreset()
{
    // Index and stored name must both be cleared: UpdateShownName would otherwise fall back to the
    // name of the selected preset.
    mCurrentIndex = -1;
    if (mManager != nullptr)
        mManager->SetPresetName(mTarget, "");
    UpdateShownName(false);
}

void LocalPresetComboboxBrowser::ReloadCurrentPreset()
{
    if (mCurrentIndex >= 0 && mManager != nullptr)
        mManager->LoadPreset(mCurrentIndex, mTarget);
}

void LocalPresetComboboxBrowser::SaveGlobal()
{
    // The preset is saved as new only while neither list has an entry of that name; after that the
    // flag is false.
    if (mUseGlobal)
        SavePreset(kGlobal, FindPreset(kGlobal) < 0);
}

void LocalPresetComboboxBrowser::LoadGlobal()
{
    if (!mUseGlobal || mManager == nullptr)
        return;
    if (const std::int32_t index = FindPreset(kGlobal); index >= 0)
        mManager->LoadPreset(index, mTarget);
}

void LocalPresetComboboxBrowser::Step(std::int32_t delta)
{
    if (mManager == nullptr)
        return;
    const std::int32_t count = mManager->GetNbFactoryPresets() + mManager->GetNbUserPresets();
    // Nothing to step through.
    if (count <= 0)
        return;
    // The remainder of a negative number is negative or zero in C++, so count is added before the
    // second remainder. With 5 presets, 0 - 1 gives 4, 4 + 1 gives 0, and a first step forward
    // from no selection (-1) gives 0.
    mCurrentIndex = ((mCurrentIndex + delta) % count + count) % count;
    mManager->LoadPreset(mCurrentIndex, mTarget);
    UpdateShownName(false);
}

void LocalPresetComboboxBrowser::SetNextItem()
{
    Step(1);
}

void LocalPresetComboboxBrowser::SetPreviousItem()
{
    if (mManager == nullptr)
        return;
    // Going forward by count - 1 equals one step back around the ring: with 5 presets, index 2
    // becomes 6 % 5 = 1. An empty list passes -1 to Step, which returns before dividing.
    const std::int32_t count = mManager->GetNbFactoryPresets() + mManager->GetNbUserPresets();
    // From no selection the step lands on n - 2 (current + n - 1 with current -1).
    Step(count - 1);
}

std::shared_ptr<LocalPresetMenuLook> LocalPresetComboboxBrowser::MakeMenuLook()
{
    auto look = std::make_shared<LocalPresetMenuLook>();
    juce::LookAndFeel& lookAndFeel = getLookAndFeel();
    look->mFont = lookAndFeel.getPopupMenuFont();
    look->mTextColour = lookAndFeel.findColour(juce::PopupMenu::textColourId);
    look->mHighlightedTextColour =
        IsColourSet(mMenuTextColour) ? mMenuTextColour : lookAndFeel.findColour(juce::PopupMenu::highlightedTextColourId);
    // This colour fills the preset rows whether hovered or not; GetBackground varies it only for
    // the current preset, and hovering changes the text colour.
    look->mBackgroundColour = IsColourSet(mMenuItemBackground)
        ? mMenuItemBackground
        : lookAndFeel.findColour(juce::PopupMenu::highlightedBackgroundColourId);
    // The row is 1.4 times the font's size in points: a height of 20 with a factor of 0.75 gives
    // 21.
    look->mItemHeight = juce::roundToInt(1.4f * look->mFont.getHeight() * PointsFactor(look->mFont));
    look->mGlyphFont = IconFont();
    look->mScale = GetScaleFactor();
    return look;
}

juce::PopupMenu LocalPresetComboboxBrowser::BuildMenu(std::shared_ptr<LocalPresetMenuLook> look)
{
    juce::PopupMenu menu;
    if (mManager == nullptr)
        return menu;
    if (!mMenuHeader.empty())
        menu.addSectionHeader(juce::String::fromUTF8(mMenuHeader.c_str()));
    const std::int32_t factory = mManager->GetNbFactoryPresets();
    // Ids start at 1 because JUCE reports 0 for a menu closed without a choice. They are handed
    // out without gaps, so id - 1 is the preset index.
    int id = 1;
    const auto addGroup = [&](const std::vector<std::string>& names, bool user) {
        std::string lastFolder;
        for (const std::string& name : names)
        {
            // Only the first slash separates a folder: "Bass/Deep/One" is listed as "Deep/One"
            // under the header "Bass".
            const std::size_t slash = name.find('/');
            std::string shown = name;
            if (slash != std::string::npos)
            {
                const std::string folder = name.substr(0, slash);
                shown = name.substr(slash + 1);
                // A header is added when the folder differs from the last one met, so a folder
                // that comes back after another gets a second header. Headers use no id and leave
                // the numbering alone.
                if (folder != lastFolder)
                    menu.addSectionHeader(juce::String::fromUTF8(folder.c_str()));
                lastFolder = folder;
            }
            // While the global preset is in use, its user entry has no delete glyph, so it cannot
            // be removed from this menu. "Live/Global" is a different preset and keeps its glyph.
            const bool deletable = user && !(slash == std::string::npos && mUseGlobal && name == kGlobal);
            const bool current = id - 1 == mCurrentIndex;
            menu.addCustomItem(id, std::make_unique<LocalPresetPopupItem>(shown, deletable, current, look), nullptr,
                               juce::String::fromUTF8(shown.c_str()));
            ++id;
        }
    };
    // Factory names must go first to match the manager's indices. With 3 factory and 2 user
    // presets the ids are 1 to 3 and 4 to 5, then 6 for Save, 7 for Save As and 8 for the custom
    // entry, or 6 for the custom entry when saving is hidden.
    addGroup(mManager->GetFactoryList(), false);
    menu.addSeparator();
    addGroup(mManager->GetUserList(), true);
    if (mShowSave)
    {
        menu.addSeparator();
        // Save needs a selected user preset: with 3 factory presets it is enabled from index 3 on.
        // Disabled, it still takes its id, so the entries after it keep theirs.
        menu.addItem(id++, "Save", mCurrentIndex >= factory);
        menu.addItem(id++, "Save As", true);
    }
    if (!mCustomItem.empty())
    {
        menu.addSeparator();
        menu.addItem(id, juce::String::fromUTF8(mCustomItem.c_str()));
    }
    return menu;
}

void LocalPresetComboboxBrowser::mouseDown(const juce::MouseEvent& event)
{
    if (mManager == nullptr)
        return;
    auto look = MakeMenuLook();
    // The lists are refreshed before the menu is built. An index may then stand for another
    // preset, so the selection is dropped below if its name no longer matches the shown one.
    mManager->RefreshPresetLists();
    if (mCurrentIndex >= 0 && mManager->GetPresetNameFromIdx(mCurrentIndex) != mShownName)
        mCurrentIndex = -1;
    juce::PopupMenu menu = BuildMenu(look);
    menu.setLookAndFeel(&getLookAndFeel());
    // The answer may come after the editor closed.
    juce::Component::SafePointer<LocalPresetComboboxBrowser> self(this);
    // The look and the event are held by value, as both may be needed after this method has
    // returned. The pointer is tested again after HandleMenuResult, because signal listeners run
    // in there and could destroy the view.
    auto done = [self, look, event](int result) {
        if (self == nullptr)
            return;
        const bool deleteRequested = std::exchange(look->mDeleteRequested, false);
        // A failed load keeps the hover look under the error.
        if (self->HandleMenuResult(result, deleteRequested) && self != nullptr)
            self->ComboboxView::mouseExit(event);
    };
    DeclarativeUI::MenuRunner::Show(std::move(menu), juce::PopupMenu::Options().withTargetComponent(this),
                                    std::move(done));
}

bool LocalPresetComboboxBrowser::HandleMenuResult(int result, bool deleteRequested)
{
    if (result <= 0 || mManager == nullptr)
        return true;
    const std::int32_t presets = mManager->GetNbFactoryPresets() + mManager->GetNbUserPresets();
    // Repeats the numbering of BuildMenu; an entry added there needs its id here, in the same
    // place. The counts are read anew, so the lists must not change while the menu is open. An
    // absent entry gets -1, which cannot match because result is positive here.
    int next = presets + 1;
    const int save = mShowSave ? next++ : -1;
    const int saveAs = mShowSave ? next++ : -1;
    const int custom = !mCustomItem.empty() ? next : -1;
    if (result == save)
        SavePreset(mShownName, false);
    else if (result == saveAs)
        OpenSaveAs();
    else if (result == custom)
        mCustomItemClicked();
    else if (result <= presets)
    {
        const std::int32_t index = result - 1;
        // A press on the glyph also selects its row, so the flag is checked before loading; the
        // preset is then only offered for deletion.
        if (deleteRequested)
        {
            AskDelete(index);
            return true;
        }
        // The selection changes only once the load succeeded, so after an error the former preset
        // stays current.
        if (!mManager->LoadPreset(index, mTarget))
        {
            ShowError();
            return false;
        }
        mCurrentIndex = index;
        UpdateShownName(false);
        // Read after the load, so the signal reflects the name the manager now holds for the
        // target and not the text of the menu row.
        const auto& names = mManager->GetPresetNames();
        const bool global = mTarget >= 0 && static_cast<std::size_t>(mTarget) < names.size()
            && names[static_cast<std::size_t>(mTarget)] == kGlobal;
        mGlobalPresetClicked(global ? 1 : 0);
    }
    return true;
}

void LocalPresetComboboxBrowser::OpenSaveAs()
{
    if (mSaveAsPopup == nullptr)
        return;
    TextInputPopup& popup = *mSaveAsPopup;
    // The popup is shared through the GUI, so it is reset before the title, input and callbacks
    // are set for this use.
    popup.Reset();
    popup.SetTitleText("Save As");
    popup.SetTitleIcon(kSaveAsGlyph);
    popup.SetInput(mShownName, kSaveAsMaxLength, std::string(FileNameCharacters));
    juce::Component::SafePointer<LocalPresetComboboxBrowser> self(this);
    // The popup can outlive this view, hence the guarded pointer. The answer is true even when
    // saving fails, since SavePreset shows the error itself.
    popup.SetValidator([self](const std::string& name) {
        if (self != nullptr)
            self->SavePreset(name, true);
        return true;
    });
    // An earlier user's cancel action is not this one's.
    popup.SetCancelCallback(nullptr);
    popup.OpenComponent();
}

void LocalPresetComboboxBrowser::AskDelete(std::int32_t index)
{
    if (mMessagePopup == nullptr)
        return;
    SetUpMessagePopup(*mMessagePopup, "Delete Preset", "Are you sure you want to remove this preset ?");
    juce::Component::SafePointer<LocalPresetComboboxBrowser> self(this);
    // The buttons do not capture the index; they work on mIndexToDelete at the time of the press.
    // If the view is gone, Ok deletes nothing and returns true.
    mMessagePopup->SetButton(1, "Ok", [self] { return self == nullptr || self->OnDeleteConfirmed(); }, true);
    mMessagePopup->SetButton(2, "Cancel", [self] {
        if (self != nullptr)
            self->mIndexToDelete = -1;
        return true;
    }, true);
    mMessagePopup->GetComponent()->OpenComponent();
    // Links the open question to its preset until Ok or Cancel sets it back to -1.
    mIndexToDelete = index;
}

// --- LocalPresetComboboxBrowserControlled ---

std::unique_ptr<LocalPresetComboboxBrowserControlled> LocalPresetComboboxBrowserControlled::Create(
    const XmlNode& node, const std::string& name, DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters = DeclarativeUI::ReadParametersAttributes(node, name, shared, Names::kParam);
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    const std::int32_t offset = JuceCorvellLib::GetAttribute<int>(Names::kTargetIdOffset, &node, style, 0,
                                                                  shared.mNumericConstants,
                                                                  std::numeric_limits<int>::max());
    // A generator named by the element takes precedence over the shared one.
    auto browser = std::make_unique<LocalPresetComboboxBrowserControlled>(
        name, parameters.mGenerator != nullptr ? parameters.mGenerator : shared.mParameterControllerGenerator,
        parameters.mId, offset);
    browser->ReadAttributes(node, shared);
    // The target is derived from the parameter's step index, so a parameter without steps is
    // refused.
    if (!browser->GetParameterController(-1).IsStepped())
        throw CException(std::string(Names::kNotDiscrete), __FILE__, __LINE__);
    // Must follow ReadAttributes, which sets the target from the target id attribute; this call
    // replaces it with the one the parameter selects.
    browser->UpdateViewFromModel(parameters.mId);
    return browser;
}

LocalPresetComboboxBrowserControlled::LocalPresetComboboxBrowserControlled(
    const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t paramId,
    std::int32_t targetOffset)
    : LocalPresetComboboxBrowser(name), IViewControlled(generator, paramId, this), mTargetOffset(targetOffset)
{
}

void LocalPresetComboboxBrowserControlled::UpdateViewFromModel(std::int32_t /*paramId*/)
{
    // With an offset of 2, step 5 selects target 3, and steps 0 to 2 all select target 0.
    const std::int32_t target = std::max(GetParameterController(-1).GetDiscreteIndex() - mTargetOffset, 0);
    // Compared before SetTarget overwrites the old value. On a change, the selected index is not
    // used as a fallback name for the new target.
    const bool changed = target != GetTarget();
    SetTarget(target);
    UpdateShownName(changed);
}

} // namespace Corvell::JuceCorvellLib
