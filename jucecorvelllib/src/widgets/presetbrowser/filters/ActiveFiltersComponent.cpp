/*
 * Shows the active filters as a row of entries and turns clicks and keys into removals or moves of
 * the focus. Names arrive from the bound ActiveFilterList through SetNames, and a click goes back
 * to it as the position to remove, so the entries must stay in the list's order. The settings can
 * add a last entry that is not a filter, which the index code has to treat apart. With no list
 * bound, keys go straight to the base class and clicks on filter entries do nothing.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/filters/ActiveFiltersComponent.h"

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserViews.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"

#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace
{
/** The icon font's cross. */
constexpr juce::juce_wchar kCrossGlyph = 0xE905;
} // namespace

ActiveFiltersComponent::ActiveFiltersComponent(const std::string& name, const FilterListSettings& settings)
    : SimpleFilledComponent(name, settings)
{
    SetAccessibilityTitleEnd(kAccessibilityHint);
}

ActiveFiltersComponent::~ActiveFiltersComponent()
{
    // The list may have been given another view since. Only a list that still points here is
    // reset, so that a newer view keeps its binding. The list must outlive this component or be
    // unbound with SetActiveFilterList(nullptr) first.
    if (mActiveFilterList != nullptr && mActiveFilterList->GetView() == this)
        mActiveFilterList->ResetView();
}

std::unique_ptr<ActiveFiltersComponent> ActiveFiltersComponent::Create(const XmlNode& node, const std::string& name,
                                                                       DeclarativeUI::SShared& shared)
{
    FilterListSettings settings;
    InitFromXml(settings, node, shared);
    return std::make_unique<ActiveFiltersComponent>(name, settings);
}

void ActiveFiltersComponent::SetNames(const std::vector<std::string>& names)
{
    SetEntries(names, 0, true);
}

// The names pass through a set, so they come back sorted and without duplicates. Their positions
// are not entry indices and must not be used for RemoveAt.
std::vector<std::string> ActiveFiltersComponent::GetShownNames() const
{
    const std::set<std::string> shown = SimpleFilledComponent::GetShownNames();
    return { shown.begin(), shown.end() };
}

// The extra last entry does not count as a filter: with two filters and "Clear all", the count
// drops from 3 to 2 and last picks index 1. False means there is no filter to focus. True is also
// returned when the entry is not showing, and then the focus has not moved.
bool ActiveFiltersComponent::FocusEntry(bool last)
{
    std::size_t count = GetShownCount();
    if (mSettings.mLastElement && count > 0)
        --count;
    if (count == 0)
        return false;
    EditableButton* entry = GetEntry(last ? count - 1 : 0);
    if (entry == nullptr)
        return false;
    entry->setWantsKeyboardFocus(true);
    if (entry->isShowing())
        entry->grabKeyboardFocus();
    return true;
}

bool ActiveFiltersComponent::IsMatching(const std::string&) const
{
    return true;
}

// As in IsMatching, the name is ignored: being in the strip is what makes a filter active.
bool ActiveFiltersComponent::IsSelected(const std::string&) const
{
    return true;
}

void ActiveFiltersComponent::PaintEntry(EditableButton& entry, const std::string&, bool, bool)
{
    entry.SetToggleState(false);
    if (FilterListSettings::IsSet(mSettings.mTextColourActive))
        entry.SetHoverTextColour(mSettings.mTextColourActive);
    // The entry's index is not passed in, so it is found by address. If it is not found, index
    // ends up equal to GetEntryCount().
    std::size_t index = 0;
    while (index < GetEntryCount() && GetEntry(index) != &entry)
        ++index;
    if (IsLastElementEntry(index))
    {
        const juce::Colour colour = GetListTextColour();
        entry.SetInactiveTextColour(colour);
        entry.SetActiveTextColour(colour);
        // A count of 1 means that only this extra entry is left, with no filter for it to act on,
        // so it is hidden.
        if (GetShownCount() <= 1)
            entry.setVisible(false);
        return;
    }
    if (FilterListSettings::IsSet(mSettings.mTitleTextColour))
    {
        entry.SetInactiveTextColour(mSettings.mTitleTextColour);
        entry.SetActiveTextColour(mSettings.mTitleTextColour);
    }
    // Painting can happen many times for one entry, so the cross is created only when there is
    // none yet.
    if (mSettings.mCross && entry.GetDeleteButton() == nullptr)
        entry.CreateDeleteButton(juce::String::charToString(kCrossGlyph).toStdString());
}

// Does nothing unless the list, its controller and the controller's view are all there. The caret
// moves only when the focus has really landed in a juce::TextEditor.
void ActiveFiltersComponent::ReturnToSearchBar(bool selectAll)
{
    PresetBrowserController* controller = mActiveFilterList != nullptr ? mActiveFilterList->GetController() : nullptr;
    IPresetBrowserView* browser = controller != nullptr ? controller->GetBrowserView() : nullptr;
    if (browser == nullptr)
        return;
    browser->ResetPanels();
    if (!browser->FocusSearchBar() || selectAll)
        return;
    // Tab only moves to the bar: its text stays as it is, the caret after it.
    if (auto* editor = dynamic_cast<juce::TextEditor*>(juce::Component::getCurrentlyFocusedComponent()))
        editor->moveCaretToEnd(false);
}

bool ActiveFiltersComponent::keyPressed(const juce::KeyPress& key)
{
    if (mActiveFilterList == nullptr)
        return SimpleFilledComponent::keyPressed(key);
    const auto mods = key.getModifiers();
    const bool plain = !mods.isShiftDown() && !mods.isCtrlDown() && !mods.isAltDown();
    const int code = key.getKeyCode();
    std::size_t shown = GetShownCount();
    // A hidden last entry cannot take the focus. Counting it would put the end one place too far,
    // and the right arrow on the last visible chip would not leave the strip.
    if (mSettings.mLastElement && shown > 0 && !GetEntry(shown - 1)->isVisible())
        --shown;
    std::int64_t focused = -1;
    for (std::size_t i = 0; i < shown; ++i)
        if (GetEntry(i)->hasKeyboardFocus(true))
            focused = static_cast<std::int64_t>(i);
    // With 3 chips shown, the right arrow leaves from index 2. The test for shown > 0 is needed
    // because focused is -1 when no chip has the focus, which would equal shown - 1 in an empty
    // strip.
    const bool pastEnd = plain && code == juce::KeyPress::rightKey && shown > 0
                         && focused == static_cast<std::int64_t>(shown) - 1;
    const bool beforeStart = plain && code == juce::KeyPress::leftKey && focused == 0;
    // Tab leaves from any chip and with any modifier, Shift included, while the arrows must be
    // pressed without Shift, Ctrl or Alt.
    if (pastEnd || beforeStart || code == juce::KeyPress::tabKey)
    {
        // The arrows select the bar's text to replace it; Tab only moves there.
        ReturnToSearchBar(code != juce::KeyPress::tabKey);
        return true;
    }
    return SimpleFilledComponent::keyPressed(key);
}

void ActiveFiltersComponent::onSmartComponentClicked(DeclarativeUI::SmartComponent* component,
                                                     const juce::MouseEvent& event)
{
    if (component == nullptr)
        return;
    const std::size_t shown = GetShownCount();
    // The extra last entry has no counterpart in the filter list, so its click is left to the base
    // class.
    if (mSettings.mLastElement && shown > 0 && component == GetEntry(shown - 1))
    {
        SimpleFilledComponent::onSmartComponentClicked(component, event);
        return;
    }
    auto* clicked = dynamic_cast<EditableButton*>(component);
    if (clicked == nullptr || mActiveFilterList == nullptr)
        return;
    for (std::size_t i = 0; i < shown; ++i)
    {
        EditableButton* entry = GetEntry(i);
        // Two chips can carry the same text, so the position is compared as well to find the one
        // clicked.
        if (entry->GetText() == clicked->GetText() && entry->getPosition() == clicked->getPosition())
        {
            // Returns right after the removal, which can change the entries and make the loop's
            // count stale.
            mActiveFilterList->RemoveAt(i, true);
            return;
        }
    }
}

void ActiveFiltersComponent::onSmartComponentFocusGained(DeclarativeUI::SmartComponent* component)
{
    // The arrows move on from the chip that has the focus, or never past the second one.
    SimpleFilledComponent::onSmartComponentFocusGained(component);
    if (mActiveFilterList == nullptr || component == nullptr)
        return;
    component->mHighlighted = true;
    component->repaint();
    // In a row that scrolls sideways the focused chip comes into sight, whole when it fits.
    ZoomableComponent* zoomable = GetZoomableContainer();
    DeclarativeUI::SmartComponent* content = zoomable != nullptr ? zoomable->GetContent() : nullptr;
    if (content == nullptr)
        return;
    const juce::Rectangle<int> area = content->getLocalArea(component, component->getLocalBounds());
    // The centre and half the width describe the whole chip: one at x 200 that is 80 wide gives
    // 240 and 40, so it spans 200 to 280.
    zoomable->AutoScrollToPoint(area.getCentreX(), area.getCentreY(), area.getWidth() / 2,
                                std::numeric_limits<int>::max());
}

void ActiveFiltersComponent::onSmartComponentFocusLost(DeclarativeUI::SmartComponent* component)
{
    if (mActiveFilterList != nullptr && component != nullptr)
    {
        component->mHighlighted = false;
        component->repaint();
    }
    SimpleFilledComponent::onSmartComponentFocusLost(component);
}

} // namespace Corvell::JuceCorvellLib
