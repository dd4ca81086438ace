/*
 * Builds a list of types in which every titled entry gets its own scrollable subtype list.
 * Painting an entry creates the nested list on first need and binds it to the subtypes filter,
 * while placing it later sets the sizes. The nested parts are found again by names made from this
 * list's name and the type, so creation and lookup must use the same strings. Entries own the
 * containers, but these are displayed as direct children of this list, hence their list
 * coordinates. The current type index links focus changes and Tab to the subtype list that the
 * arrow keys enter.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledTypes.h"

#include "jucecorvelllib/src/PresetBrowser/FilterListOwner.h"
#include "jucecorvelllib/src/PresetBrowser/FilterSubtypesController.h"
#include "jucecorvelllib/src/PresetBrowser/SmartFilledController.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;

namespace
{
constexpr float kSubtypeFontSize = 29.0f;
constexpr int kCentredJustification = 36;
constexpr int kAllCorners = 15;

int Truncate(float value)
{
    // Cuts toward zero: 139.8 becomes 139.
    return static_cast<int>(value);
}

/** An owned child named `name`, first among the direct children, then deeper. */
SmartComponent* FindOwned(const SmartComponent& parent, const std::string& name, bool recursive)
{
    const juce::String wanted(name);
    for (std::size_t i = 0; i < parent.GetOwnedChildCount(); ++i)
        if (auto* child = parent.GetOwnedChild(static_cast<int>(i)); child != nullptr && child->getName() == wanted)
            return child;
    // The first pass has compared the direct children, so this one searches their descendants,
    // depth first. A shallow match therefore wins over a deeper one of the same name.
    if (recursive)
        for (std::size_t i = 0; i < parent.GetOwnedChildCount(); ++i)
            if (auto* child = parent.GetOwnedChild(static_cast<int>(i)))
                if (auto* found = FindOwned(*child, name, true))
                    return found;
    return nullptr;
}

FilterListSettings SubtypeSettingsOf(FilterListSettings settings)
{
    // The settings arrive by value, so these changes do not touch the type list's own. Fields not
    // set here carry over, such as the hover colour.
    settings.mElemByRow = 0;
    settings.mPadding = 6;
    settings.mItemHeight = 40;
    settings.mElementResize = false;
    settings.mDisplayTitleOutOfElement = false;
    settings.mBottomPadding = false;
    return settings;
}
} // namespace

SmartFilledTypes::SmartFilledTypes(const std::string& name, const FilterListSettings& settings)
    : SmartFilledComponent(name, settings), mSubtypeSettings(SubtypeSettingsOf(settings))
{
    SetFocusToResults(true);
    // keyPressed uses the arrows to enter the subtypes, so the inherited arrow navigation between
    // entries is turned off.
    SetArrowKeysNavigation(false);
    SetAccessibilityTitleEnd(kTypeHint);
}

std::unique_ptr<SmartFilledTypes> SmartFilledTypes::Create(const XmlNode& node, const std::string& name,
                                                           DeclarativeUI::SShared& shared)
{
    FilterListSettings settings;
    InitFromXml(settings, node, shared);
    return std::make_unique<SmartFilledTypes>(name, settings);
}

SmartComponent* SmartFilledTypes::FindTitle(const EditableButton& entry, const std::string& type) const
{
    // For a list named "Types" and the type "Bass" this looks for "Types title Bass", among direct
    // children only.
    return FindOwned(entry, getName().toStdString() + " title " + type, false);
}

ZoomableComponent* SmartFilledTypes::FindContainer(const EditableButton& entry, const std::string& type) const
{
    return dynamic_cast<ZoomableComponent*>(FindOwned(
        entry, getName().toStdString() + " subtypes filter zoomable " + type, true));
}

SmartFilledComponent* SmartFilledTypes::FindSubtypeList(const EditableButton& entry, const std::string& type) const
{
    // The search has to be recursive because the list is owned by the container, one level below
    // the entry. The cast gives null for a child of another class.
    return dynamic_cast<SmartFilledComponent*>(
        FindOwned(entry, getName().toStdString() + " subtypes filter " + type, true));
}

SmartFilledComponent* SmartFilledTypes::GetSubtypeList(std::size_t index) const
{
    const EditableButton* entry = GetEntry(index);
    return entry != nullptr ? FindSubtypeList(*entry, entry->GetText()) : nullptr;
}

ZoomableComponent* SmartFilledTypes::GetSubtypeContainer(std::size_t index) const
{
    const EditableButton* entry = GetEntry(index);
    return entry != nullptr ? FindContainer(*entry, entry->GetText()) : nullptr;
}

// Builds the list fully before handing it over, then puts it into a new or existing container and
// finally binds it to the subtypes filter. PaintEntry calls this only when no list with that name
// is found, as nothing here checks for a duplicate.
void SmartFilledTypes::CreateSubtypeList(EditableButton& entry, const std::string& type, const SmartComponent& title)
{
    const std::string base = getName().toStdString();
    const float scale = GetListScale();

    auto list = std::make_unique<SmartFilledComponent>(base + " subtypes filter " + type, mSubtypeSettings);
    list->SetParent(this);
    list->GetTextPart().SetColour(GetListTextColour());
    juce::Font font = entry.GetTextPart().GetFont();
    font.setHeight(kSubtypeFontSize * scale);
    list->GetTextPart().SetFont(font);
    list->GetTextPart().SetJustification(kCentredJustification);
    list->SetRoundedCorners(kAllCorners);
    // Provisional bounds; PlaceEntryExtras replaces them.
    list->setBounds(0, 0, 200, 100);
    const float thickness = GetBorderPart().GetThickness();
    // With a border on, the thickness is at least 0.1, so a thickness of 0 gives 0.1 and 2 stays
    // 2. With it off, the thickness is 0.
    list->GetBorderPart().SetThickness(GetBorder() ? std::max(0.1f, thickness) : 0.0f);
    list->SetBorder(true);
    list->MarkLoaded();
    list->SetTabReturnsToList(false);
    list->SetFocusToResults(true);
    list->SetAccessibilityTitleEnd(kSubtypeHint);
    // The unique_ptr is moved away below, so this plain pointer is what remains for the later
    // calls.
    SmartFilledComponent* subtypes = list.get();

    ZoomableComponent* zoomable = FindContainer(entry, type);
    if (zoomable == nullptr)
    {
        auto created = std::make_unique<ZoomableComponent>(base + " subtypes filter zoomable " + type,
                                                           subtypes->getName().toStdString(), "", true, false, true,
                                                           true);
        created->SetRepaintsOnMouseActivity(false);
        // The container starts halfway down the entry: an entry at y 100 with height 40 puts it at
        // 120. With item height 200, scale 1 and a title 30 high, its height is 200 - 60 = 140.
        created->setBounds(title.getX(), entry.getHeight() / 2 + entry.getY(), entry.getWidth() - 65,
                           Truncate(scale * static_cast<float>(mSettings.mItemHeight)
                                    - 2.0f * static_cast<float>(title.getHeight())));
        created->AddOwnedChild(std::move(list));
        subtypes->SetZoomableContainer(created.get());
        zoomable = created.get();
        // Ownership goes to the entry, while addChildComponent below makes this list the display
        // parent. The plain pointer was taken before the move, which empties created.
        entry.AddOwnedChild(std::move(created));
        zoomable->setVisible(true);
        addChildComponent(*zoomable);
        zoomable->UpdateAfterChildrenLoading();
    }
    else
    {
        // A container that lost its list takes the new one as its content.
        zoomable->AddOwnedChild(std::move(list));
        subtypes->SetZoomableContainer(zoomable);
        zoomable->UpdateAfterChildrenLoading();
    }

    // Without a controller or owner there is no subtypes filter to bind, and the new list works
    // from its own state.
    if (mController == nullptr || mController->GetOwner() == nullptr)
        return;
    if (FilterSubtypesController* filter = mController->GetOwner()->GetSubtypesFilter())
    {
        subtypes->SetFilterController(filter);
        // Registers the list under its type, the key by which CurrentSubtypeList asks the filter
        // for it.
        filter->AddTypedListener(type, subtypes);
    }
}

void SmartFilledTypes::PaintEntry(EditableButton& entry, const std::string& type, bool, bool matching)
{
    const SmartComponent* title = FindTitle(entry, type);
    // The title supplies the container's position and height, so nothing is built for an entry
    // that has none.
    if (title == nullptr)
        return;
    if (FindSubtypeList(entry, type) == nullptr)
        CreateSubtypeList(entry, type, *title);
    // Looked up again because the list may have just been created. List and container follow the
    // matching state together.
    if (auto* list = FindSubtypeList(entry, type))
        list->setVisible(matching);
    if (auto* zoomable = FindContainer(entry, type))
        zoomable->setVisible(matching);
}

void SmartFilledTypes::PlaceEntryExtras(std::int32_t index)
{
    SmartFilledComponent::PlaceEntryExtras(index);
    EditableButton* entry = GetEntry(static_cast<std::size_t>(index));
    if (entry == nullptr)
        return;
    const std::string type = entry->GetText();
    const SmartComponent* title = FindTitle(*entry, type);
    ZoomableComponent* zoomable = FindContainer(*entry, type);
    if (title == nullptr || zoomable == nullptr)
        return;
    const float scale = GetListScale();
    const int y = entry->getHeight() / 2 + entry->getY();
    if (auto* list = FindSubtypeList(*entry, type))
    {
        // The width follows the scale, not the entry: 750 at scale 1, 1125 at 1.5. Position and
        // height use the same formula as at creation.
        zoomable->setBounds(title->getX(), y, Truncate(static_cast<float>(kSubtypeContainerWidth) * scale),
                            Truncate(scale * static_cast<float>(mSettings.mItemHeight)
                                     - 2.0f * static_cast<float>(title->getHeight())));
        // The list takes its size from the container, so the container must be placed first. It
        // stays 15 narrower, for example 735 in 750.
        list->setBounds(0, 0, zoomable->getWidth() - 15, zoomable->getHeight());
        list->Relayout();
        list->GetBorderPart().SetThickness(2.0f * scale);
        list->SetRoundedCornersSize(10.0f * scale);
        zoomable->UpdateChildrenBounds();
    }
    else
        zoomable->setBounds(title->getX(), y, entry->getWidth() - 80, 4 * entry->getHeight());
}

void SmartFilledTypes::SetHoverLook(SmartComponent& component, bool hovered)
{
    component.mHighlighted = hovered;
    component.mSimulatedHover = hovered;
    component.repaint();
}

void SmartFilledTypes::HighlightEntry(std::int32_t index, std::int32_t number)
{
    // Read before the base call, so the old title can still be found if that call changes the
    // highlighted index.
    const std::int32_t previous = GetHighlightedEntry();
    SmartFilledComponent::HighlightEntry(index, number);
    // The base class has already had the call; an index outside the entries just leaves the titles
    // alone.
    if (index < 0 || static_cast<std::size_t>(index) >= GetEntryCount())
        return;
    if (previous != -1 && previous != index)
        if (auto* title = GetEntryTitle(static_cast<std::size_t>(previous)))
            SetHoverLook(*title, false);
    if (auto* title = GetEntryTitle(static_cast<std::size_t>(index)))
        SetHoverLook(*title, true);
}

SimpleFilledComponent* SmartFilledTypes::CurrentSubtypeList() const
{
    if (mController == nullptr || mController->GetOwner() == nullptr)
        return nullptr;
    const EditableButton* entry = GetEntry(static_cast<std::size_t>(mCurrentType));
    FilterSubtypesController* filter = mController->GetOwner()->GetSubtypesFilter();
    if (entry == nullptr || filter == nullptr)
        return nullptr;
    return dynamic_cast<SimpleFilledComponent*>(filter->GetTypedList(entry->GetText()));
}

bool SmartFilledTypes::keyPressed(const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    const auto mods = key.getModifiers();
    if (code == juce::KeyPress::tabKey)
    {
        // The neighbour becomes current only if it already holds the focus itself, not through a
        // child. From type 0, Shift+Tab gives -1, which the range check refuses.
        const std::int32_t candidate = mCurrentType + (mods.isShiftDown() ? -1 : 1);
        if (candidate >= 0 && static_cast<std::size_t>(candidate) < GetShownCount())
            if (const EditableButton* entry = GetEntry(static_cast<std::size_t>(candidate));
                entry != nullptr && entry->hasKeyboardFocus(false))
                mCurrentType = candidate;
        if (EditableButton* current = GetEntry(static_cast<std::size_t>(mCurrentType)))
        {
            current->setWantsKeyboardFocus(true);
            current->grabKeyboardFocus();
        }
        // Reporting the key as handled keeps JUCE's own Tab traversal from moving the focus again.
        return true;
    }
    const bool arrow = code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey
                       || code == juce::KeyPress::upKey || code == juce::KeyPress::downKey;
    // Right and down pass true, left and up false. A plain arrow counts as handled even when the
    // current type has no list; one with a modifier goes to the base class.
    if (arrow && !mods.isAnyModifierKeyDown())
    {
        if (SimpleFilledComponent* list = CurrentSubtypeList())
            list->FocusFirstVisible(code == juce::KeyPress::rightKey || code == juce::KeyPress::downKey);
        return true;
    }
    return SmartFilledComponent::keyPressed(key);
}

void SmartFilledTypes::onSmartComponentFocusGained(SmartComponent* component)
{
    // Keeps the current type in step with focus gained by other means, such as a click. A
    // component that is not a shown entry leaves the index unchanged.
    for (std::size_t i = 0; i < GetShownCount() && i < GetEntryCount(); ++i)
        if (GetEntry(i) == component)
            mCurrentType = static_cast<std::int32_t>(i);
    SmartFilledComponent::onSmartComponentFocusGained(component);
}

} // namespace Corvell::JuceCorvellLib
