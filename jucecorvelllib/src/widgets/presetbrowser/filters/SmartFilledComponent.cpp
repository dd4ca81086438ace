/*
 * Puts a filter controller behind a filter list: while one is bound, questions about names,
 * selection and matching are answered by it, and otherwise the base class answers from its own
 * state. Clicks take one of two routes, either to the controller's preview or through its click
 * handling and then the base class. After a normal click the keyboard focus can move on to the
 * browser's results. The controller pointer is shared by every one of these paths and may be null,
 * so the public methods test it before use.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledComponent.h"

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserViews.h"
#include "jucecorvelllib/src/PresetBrowser/SmartFilledController.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

namespace
{
/** The hover fill of the controller's keyboard position when the list sets none. */
constexpr std::uint32_t kScrollPositionFill = 0x66FFFFFFu;
} // namespace

SmartFilledComponent::SmartFilledComponent(const std::string& name, const FilterListSettings& settings)
    : SimpleFilledComponent(name, settings)
{
}

SmartFilledComponent::~SmartFilledComponent()
{
    // Its filter list stays with the browser controller after the page closed.
    if (mController != nullptr)
        mController->RemoveListener(this);
}

std::unique_ptr<SmartFilledComponent> SmartFilledComponent::Create(const XmlNode& node, const std::string& name,
                                                                   DeclarativeUI::SShared& shared)
{
    FilterListSettings settings;
    InitFromXml(settings, node, shared);
    return std::make_unique<SmartFilledComponent>(name, settings);
}

// Stores a plain pointer without taking ownership, and neither adds nor removes a listener. The
// destructor calls through this pointer, so the controller must outlive the list or be replaced by
// null first.
void SmartFilledComponent::SetFilterController(SmartFilledController* controller)
{
    mController = controller;
}

std::vector<std::string> SmartFilledComponent::GetSelectedNames() const
{
    return mController != nullptr ? mController->GetSelectedNames() : SimpleFilledComponent::GetSelectedNames();
}

std::vector<std::string> SmartFilledComponent::GetNames() const
{
    return mController != nullptr ? mController->GetNames() : SimpleFilledComponent::GetNames();
}

bool SmartFilledComponent::IsMatching(const std::string& name) const
{
    return mController != nullptr ? mController->IsMatching(name) : SimpleFilledComponent::IsMatching(name);
}

bool SmartFilledComponent::IsSelected(const std::string& name) const
{
    if (mController == nullptr)
        return SimpleFilledComponent::IsSelected(name);
    // Kept in a local so that begin() and end() surely belong to the same container. The
    // comparison is exact, including case.
    const auto selected = mController->GetSelectedNames();
    return std::find(selected.begin(), selected.end(), name) != selected.end();
}

void SmartFilledComponent::ClearSelection(bool refilter)
{
    if (mController != nullptr)
        mController->ClearSelection(refilter);
    else
        SimpleFilledComponent::ClearSelection(refilter);
}

void SmartFilledComponent::AddName(const std::string& name)
{
    // With a controller bound the typed name goes to it alone, and the base class does not get it.
    if (mController == nullptr)
    {
        SimpleFilledComponent::AddName(name);
        return;
    }
    mController->AddTypedName(name);
}

void SmartFilledComponent::AddOrRemoveName(bool added, const std::string& name, bool addToSelection, bool notify)
{
    // Neither an empty name nor the caption of the add entry may become a filter, so both stop
    // here before the controller or the base class sees them.
    if (name.empty() || name == GetAddEntryText())
        return;
    if (mController != nullptr)
        mController->ToggleSelection(name, addToSelection, true);
    SimpleFilledComponent::AddOrRemoveName(added, name, addToSelection, notify);
}

void SmartFilledComponent::AddNames(const std::vector<std::string>& names, bool addToSelection, bool notify)
{
    // Going through AddOrRemoveName name by name applies its check for empty and add-entry names
    // to each one. An empty vector changes nothing.
    for (const std::string& name : names)
        AddOrRemoveName(true, name, addToSelection, notify);
}

juce::Colour SmartFilledComponent::GetEntryFillColour(std::int32_t index, bool selected) const
{
    // The keyboard position is tested before the selection, so a focused entry shows the hover
    // fill even when selected. The fallback 0x66FFFFFF is white at 0x66 / 0xFF = 102 / 255, or 40
    // % opacity.
    if (mController != nullptr && index == mController->GetFocusedIndex())
        return FilterListSettings::IsSet(mSettings.mItemHoverColour) ? mSettings.mItemHoverColour
                                                                      : juce::Colour(kScrollPositionFill);
    return SimpleFilledComponent::GetEntryFillColour(index, selected);
}

void SmartFilledComponent::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SimpleFilledComponent::InitAfterAllGUILoaded(shared);
    if (!mSettings.mDefaultSelected.empty() && mController != nullptr)
    {
        // The default can be applied only once a controller is bound. The names are then read back
        // instead of reusing the setting, so the event carries what the controller reports; "A"
        // and "B" are sent as "A,B".
        mController->SetSelectedNames({ mSettings.mDefaultSelected }, true);
        std::string joined;
        for (const std::string& name : GetSelectedNames())
            joined += (joined.empty() ? "" : ",") + name;
        Emit("SelectedNames", joined);
    }
    Relayout();
    if (GetShownCount() == 0)
        Emit("IsEmpty", 1);
}

// Needs a bound controller, as the last line calls it unchecked; the click handler tests this
// beforehand. The entry's index is found by its text, and with duplicate texts the first match
// counts.
void SmartFilledComponent::ShowPreview(DeclarativeUI::SmartComponent& clicked)
{
    const std::string text = clicked.ADrawable::GetText();
    std::int32_t k = -1;
    for (std::size_t i = 0; i < GetShownCount(); ++i)
        if (GetEntry(i)->GetText() == text)
        {
            k = static_cast<std::int32_t>(i);
            break;
        }
    const std::int32_t n = mSettings.mElemByRow;
    const std::int32_t d = GetFirstShownIndex();
    bool first = false;
    bool last = false;
    // Finds out whether the entry opens or closes a row; zero per row is kept out because of the
    // modulo. Without a first shown index, rows count from 0: with n = 3, entry 3 is first and
    // entry 5 is last. With d = 2 and n = 3, entry 2 is first and entry 4 is last.
    if (n > 0)
    {
        if (d == -1)
        {
            first = k == 0 || k % n == 0;
            last = (k + 1) % n == 0;
        }
        else
        {
            first = k == d;
            last = k + 1 == d + n;
        }
    }
    FilterEntryView view;
    view.text = text;
    // Converts the clicked component's bounds into this list's coordinates, whatever its direct
    // parent is.
    const auto bounds = getLocalArea(&clicked, clicked.getLocalBounds());
    view.x = bounds.getX();
    view.y = bounds.getY();
    view.width = bounds.getWidth();
    view.height = bounds.getHeight();
    const float x = mSettings.mElementResize ? 100.0f : GetScaleFactor() * 10.0f;
    // The view lives on this stack frame, so the pointer is valid only during the call. A scale of
    // 1.5 without element resize passes 15.
    mController->ShowEntryDescription(&view, static_cast<std::int32_t>(x), first, last);
}

void SmartFilledComponent::onSmartComponentClicked(DeclarativeUI::SmartComponent* component,
                                                   const juce::MouseEvent& event)
{
    if (mController != nullptr && !mSettings.mPreviewPanel)
        mController->EntryClicked(mSettings.mCloseOnClick, 0, 0);
    // In preview mode the click ends here even for a null component: the base class does not
    // handle it and the focus stays where it is.
    if (mController != nullptr && mSettings.mPreviewPanel)
    {
        if (component != nullptr)
            ShowPreview(*component);
        return;
    }
    SimpleFilledComponent::onSmartComponentClicked(component, event);
    if (mFocusToResults && mController != nullptr)
        FocusResults();
}

void SmartFilledComponent::FocusResults()
{
    // Callers must have checked mController. A null further along the chain, from owner to browser
    // view, just leaves the focus unchanged.
    FilterListOwner* owner = mController->GetOwner();
    PresetBrowserController* browserController = owner != nullptr ? owner->GetBrowserController() : nullptr;
    if (IPresetBrowserView* browser = browserController != nullptr ? browserController->GetBrowserView() : nullptr)
        browser->FocusResultList();
}

} // namespace Corvell::JuceCorvellLib
