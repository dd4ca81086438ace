/*
 * Keeps a column of owned item buttons that take their look from the list's attributes.
 * InitFromXml stores the style, AddItem copies it onto each button and starts listening to it, and
 * ClearItems detaches and destroys the buttons before a rebuild. A row pressed during a rebuild is
 * parked in mHeldItem and released by a later ClearItems once the mouse is up. Rows are known by
 * their position, so the active set and the current index are valid for one build only.
 */
#include "jucecorvelllib/src/UserPresets/views/UserPresetsViewBase.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/dialogs/TextInputPopup.h"
#include "jucecorvelllib/src/dialogs/TextInputPrompt.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

UserPresetsViewBase::UserPresetsViewBase(const std::string& name)
    : SmartComponent(name),
      ISmartComponentListener(name + "_Listener"),
      mDraggingLine(std::make_unique<SmartComponent>(name + "_DraggingLine"))
{
    RegisterSignal<void(int)>("IsEmpty", &mIsEmpty);
    // addChildComponent does not change visibility, so the line stays hidden until
    // ShowDraggingLine.
    mDraggingLine->setVisible(false);
    addChildComponent(*mDraggingLine);
}

UserPresetsViewBase::~UserPresetsViewBase()
{
    for (const auto& item : mItems)
        item->RemoveListener(this);
    mItems.clear();
    mHeldItem.reset();
}

void UserPresetsViewBase::InitFromXml(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&node);
    // An absent attribute leaves the field as it is, so colours set before this call survive.
    const auto colour = [&](const char* name, juce::Colour& field) {
        if (const XmlAttribute* attribute = FindAttributeNode(name, &node, style))
            field = juce::Colour(AColour::ColourFromAttribute(attribute, shared));
    };
    if (const XmlAttribute* attribute = FindAttributeNode("minimum-height-component", &node, style))
        mMinimumHeightComponentName = shared.ReplaceConstants(XMLUtilsInternal::ValueOf(attribute));
    colour("item-hover-color", mItemHoverColour);
    colour("item-active-color", mItemActiveColour);
    colour("text-color-hover", mTextHoverColour);
    colour("text-color-active", mTextActiveColour);
    colour("text-color-grey", mGreyTextColour);
    colour("separator-color", mSeparatorColour);
    // The check keeps a height that was set earlier; without it an absent attribute would reset
    // the field to the 85 passed here.
    if (FindAttributeNode("item-h", &node, style) != nullptr)
        mItemHeight = JuceCorvellLib::GetAttribute<int>("item-h", &node, style, 85, shared.mNumericConstants, INT_MAX);
    // The line has no colour field of its own, so its present background is the starting value and
    // is written back unchanged when the attribute is absent.
    juce::Colour line = mDraggingLine->GetBackground().GetColour();
    colour("dragging-line-color", line);
    mDraggingLine->SetBackgroundColour(line);
    mItemCornerSize = JuceCorvellLib::GetAttribute<float>("item-rounded-corners-size", &node, style, mItemCornerSize,
                                                          shared.mNumericConstants, FLT_MAX);
    mItemSpacing = JuceCorvellLib::GetAttribute<float>("item-spacing", &node, style, mItemSpacing,
                                                       shared.mNumericConstants, FLT_MAX);
}

void UserPresetsViewBase::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    // The component is looked up by name only now because it may be created after this list.
    mMinimumHeightComponent =
        mMinimumHeightComponentName.empty() ? nullptr : shared.FindComponent(mMinimumHeightComponentName);
    PopupsHelper::Init(shared);
}

void UserPresetsViewBase::AddItem(std::unique_ptr<Button> item)
{
    // The reference is taken before the move below and stays valid, as only ownership changes
    // hands.
    Button& placed = *item;
    placed.SetRenderState(GetRenderState());
    ApplyItemStyle(placed);
    addAndMakeVisible(placed);
    placed.AddListener(this);
    placed.setWantsKeyboardFocus(true);
    mItems.push_back(std::move(item));
    // Sent once per row: a rebuild with three rows sends 1 from ClearItems and then 0 three times,
    // so handlers must accept repeats.
    EmitIsEmpty(false);
}

void UserPresetsViewBase::ApplyItemStyle(Button& item)
{
    const int justification = GetTextPart().GetJustification();
    if (item.GetTextPart().GetJustification() != justification)
        item.GetTextPart().SetJustification(justification);
    item.SetActiveBackgroundColour(mItemActiveColour);
    // Only the exact value kNoHoverColour means no hover colour; the field's default, 0x00000000,
    // differs from it and is passed on as a colour.
    item.SetHoverBackgroundColour(mItemHoverColour.getARGB() == kNoHoverColour ? juce::Colour(Button::kUnsetColour)
                                                                             : mItemHoverColour);
    const juce::Colour text = GetTextPart().GetColour();
    item.GetTextPart().SetColour(text);
    item.SetInactiveTextColour(text);
    item.SetActiveTextColour(mTextActiveColour);
    item.SetHoverTextColour(mTextHoverColour);
    // Runs after the setters so that the colours just stored are the ones applied.
    item.ApplyStateColours(item.GetToggleState());
    if (mItemCornerSize > 0.0f)
    {
        // The corner size is scaled by the list and divided by the item's own scale: list scale 2,
        // size 6 and item scale 1.5 give 8. A scale of zero or less counts as 1, which avoids
        // dividing by zero.
        const float own = item.GetScaleFactor() > 0.0f ? item.GetScaleFactor() : 1.0f;
        item.SetRoundedCorners(15);
        item.SetRoundedCornersSize(GetScaleFactor() * mItemCornerSize / own);
    }
    // Item texts line up with the list's own text.
    const juce::Rectangle<float> itemText = item.GetTextPart().GetBounds();
    item.GetTextPart().SetBounds(itemText.withX(GetTextPart().GetBounds().getX()));
    item.setVisible(true);
}

// Nothing here watches mActiveSet, so this must be called after changing it. IsItemActive is
// virtual, and a subclass may decide without the set.
void UserPresetsViewBase::RefreshItemStates()
{
    for (std::size_t index = 0; index < mItems.size(); ++index)
        mItems[index]->SetToggleState(IsItemActive(static_cast<int>(index)));
}

bool UserPresetsViewBase::IsItemActive(int index) const
{
    return mActiveSet.count(index) != 0;
}

void UserPresetsViewBase::ClearItems()
{
    juce::MouseInputSource mouse = juce::Desktop::getInstance().getMainMouseSource();
    // With the mouse released, the held row rejoins the list only so that the loop below detaches
    // it and clear() destroys it with the others.
    if (!mouse.isDragging() && mHeldItem != nullptr)
        mItems.push_back(std::move(mHeldItem));
    else if (mouse.isDragging() && mHeldItem == nullptr)
    {
        // The row a running drag started on must outlive the rebuild, or the drag loses its source.
        juce::Component* under = mouse.getComponentUnderMouse();
        // The mouse may be over a child of the row, hence isParentOf. With nothing under the mouse
        // no row is held.
        const auto held = std::find_if(mItems.begin(), mItems.end(), [under](const auto& item) {
            return under != nullptr && (item.get() == under || item->isParentOf(under));
        });
        if (held != mItems.end())
        {
            mHeldItem = std::move(*held);
            // The move left a null pointer in the vector, which must go before the loop below
            // dereferences every entry.
            mItems.erase(held);
            // The held row stays a hidden child and keeps its listener. Further rebuilds while the
            // button is down skip both branches and leave it alone.
            mHeldItem->setVisible(false);
        }
    }
    for (const auto& item : mItems)
    {
        item->RemoveListener(this);
        removeChildComponent(item.get());
    }
    mItems.clear();
    mActiveSet.clear();
    mCurrentIndex = -1;
    // No layout here: every caller adds the new rows and lays them out at once, and an empty
    // list laid out in between would shrink inside its viewport and lose its scroll position.
    EmitIsEmpty(mItems.empty());
}

void UserPresetsViewBase::PaintOverlay(juce::Graphics& g)
{
    PaintSeparators(g);
}

void UserPresetsViewBase::PaintSeparators(juce::Graphics& g)
{
    if (!mSeparators)
        return;
    // The scale is truncated, with a minimum of one pixel: 0.5 and 1.5 both give 1, 2 gives 2. The
    // line lies inside the row's bottom edge.
    const int thickness = std::max(1, static_cast<int>(GetScaleFactor()));
    g.setColour(mSeparatorColour);
    for (const auto& item : mItems)
        if (item->isVisible())
            g.fillRect(0, item->getBottom() - thickness, getWidth(), thickness);
}

void UserPresetsViewBase::ShowDraggingLine(int y)
{
    mDraggingLine->setVisible(true);
    // In a list 100 pixels high, y = 0 gives a top of 0 and y = 100 gives 97, so the whole line
    // stays visible at both ends.
    mDraggingLine->setBounds(0, std::min(getHeight() - 3, std::max(0, y - 1)), getWidth(), 3);
    // Raised on each call because rows added later lie above it; false leaves the keyboard focus
    // where it is.
    mDraggingLine->toFront(false);
}

void UserPresetsViewBase::OpenNameEntryPopup(const std::string& title, juce::juce_wchar glyph,
                                             const std::string& initialText,
                                             std::function<bool(const std::string&)> callback)
{
    // The entry popup is shared and may answer after this view is gone: then the name closes it
    // and changes nothing.
    juce::Component::SafePointer<UserPresetsViewBase> self(this);
    OpenNameEntryPopup(mTextInputPopup, title, glyph, initialText,
                       [self, callback = std::move(callback)](const std::string& name) {
                           // The null test comes first, since the callback may use the view that
                           // is gone.
                           return self == nullptr || callback(name);
                       });
}

void UserPresetsViewBase::OpenNameEntryPopup(TextInputPopup* target, const std::string& title, juce::juce_wchar glyph,
                                             const std::string& initialText,
                                             std::function<bool(const std::string&)> callback)
{
    if (target == nullptr)
        return;
    OpenTextInput(*target, title, juce::String::charToString(glyph).toStdString(), initialText, kNameMaxLength,
                  kNameCharacters, std::move(callback));
}

} // namespace Corvell::JuceCorvellLib
