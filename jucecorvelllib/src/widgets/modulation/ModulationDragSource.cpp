/*
 * Lets the user drag a modulation source towards a destination and shows pop-ups while the pointer
 * is over it. Hovering asks the destination editor to open and, if enabled, opens a nested
 * display. Moving with the button held starts a timer, and when it fires StartDrag hands the
 * display, or else the source itself, to the container. The source is also a drop target, which it
 * uses to signal that a drag has lingered over it. The display is found once the children are
 * loaded and the editor once the whole GUI is, while the container has to come through
 * SetContainer.
 */
#include "jucecorvelllib/src/widgets/modulation/ModulationDragSource.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/modulation/DestinationEditorBase.h"
#include "jucecorvelllib/src/widgets/modulation/DraggableModulationContainer.h"
#include "jucecorvelllib/src/widgets/modulation/ModulationDragSourceDisplay.h"

#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace
{

// The search continues inside a match, so nested displays are found as well and count towards the
// limit of one.
void CollectDisplays(const juce::Component& component, std::vector<ModulationDragSourceDisplay*>& displays)
{
    for (juce::Component* child : component.getChildren())
    {
        if (auto* display = dynamic_cast<ModulationDragSourceDisplay*>(child))
            displays.push_back(display);
        CollectDisplays(*child, displays);
    }
}

} // namespace

ModulationDragSource::ModulationDragSource(const std::string& name, std::uint8_t sourceIndex,
                                           std::string destinationEditorName, bool showDisplayOnHover)
    : Button(name, false),
      MouseEnterGroup(static_cast<DeclarativeUI::SmartComponent&>(*this)),
      mSourceIndex(sourceIndex),
      mDestinationEditorName(std::move(destinationEditorName)),
      mShowDisplayOnHover(showDisplayOnHover)
{
}

// The editor remembers its last owner even after closing, and the display refers back to this
// source. Both links are cut here, if the other side still exists, so that neither leads to a
// destroyed source.
ModulationDragSource::~ModulationDragSource()
{
    stopTimer(kStartDragTimer);
    stopTimer(kDraggedOverTimer);
    if (mDestinationEditor != nullptr)
        mDestinationEditor->ForgetOwner(this);
    if (mDisplay != nullptr)
        mDisplay->mOwnerSource = nullptr;
}

std::unique_ptr<DeclarativeUI::SmartComponent> ModulationDragSource::Create(const XmlNode& element,
                                                                            const std::string& title,
                                                                            DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    // Read wide: the 8-bit reader wraps 256 to 0 before the bound is checked.
    const auto sourceIndex = static_cast<std::uint8_t>(
        GetRequiredAttribute<unsigned>("source-index", &element, style, shared.mNumericConstants, title, 255u));
    auto source = std::make_unique<ModulationDragSource>(
        title, sourceIndex, shared.GetOptionalStringAttribute("destination-editor-name", &element, style, ""),
        GetBoolAttributeOrDefault("show-display-comp-on-hover", &element, style, false, shared.mNumericConstants));
    source->SetToggleAttributes(GetToggleAttribute(element, shared));
    return source;
}

juce::Image ModulationDragSource::DragImage()
{
    // A small dot: the destination under the pointer shows the assignment itself.
    constexpr int kSize = 14;
    juce::Image image(juce::Image::ARGB, kSize, kSize, true);
    juce::Graphics g(image);
    g.setColour(juce::Colours::white.withAlpha(0.8f));
    // The circle spans 1 to 13 in both directions, 12 pixels across. Its 1 pixel outline reaches
    // half a pixel further, to 0.5 and 13.5, and so stays inside the 14 pixel image.
    g.fillEllipse(1.0f, 1.0f, kSize - 2.0f, kSize - 2.0f);
    g.setColour(juce::Colours::black.withAlpha(0.6f));
    g.drawEllipse(1.0f, 1.0f, kSize - 2.0f, kSize - 2.0f, 1.0f);
    return image;
}

void ModulationDragSource::SetContainer(DraggableModulationContainer* container)
{
    mContainer = container;
}

DraggableModulationContainer* ModulationDragSource::GetContainer() const noexcept
{
    return mContainer.getComponent();
}

ModulationDragSourceDisplay* ModulationDragSource::GetDisplay() const noexcept
{
    return mDisplay.getComponent();
}

IModulationEditor* ModulationDragSource::GetDestinationEditor() const noexcept
{
    return mDestinationEditor.getComponent();
}

// Does nothing when the hover option is off or there is no display, so callers need not check for
// either.
void ModulationDragSource::ShowDisplay(bool shown)
{
    if (!mShowDisplayOnHover || mDisplay == nullptr)
        return;
    if (shown)
        mDisplay->OpenComponent();
    else
        mDisplay->CloseComponent();
}

void ModulationDragSource::mouseEnter(const juce::MouseEvent& event)
{
    setMouseCursor(juce::MouseCursor::DraggingHandCursor);
    Button::mouseEnter(event);
    if (mDestinationEditor != nullptr)
        mDestinationEditor->ShowForOwner(*this);
    ShowDisplay(true);
}

void ModulationDragSource::mouseExit(const juce::MouseEvent& event)
{
    setMouseCursor(juce::MouseCursor::NormalCursor);
    Button::mouseExit(event);
    if (mDestinationEditor != nullptr)
        mDestinationEditor->OwnerLeft();
    ShowDisplay(false);
}

// The timer is left alone while it runs; restarting it on each movement would postpone the drag
// for as long as the pointer keeps moving. Once the drag is on, mDragging blocks a second start
// until OnDragEnded clears it.
void ModulationDragSource::mouseDrag(const juce::MouseEvent& event)
{
    // The drag starts on a delay after the first movement, not on a distance.
    if (!mDragging && !isTimerRunning(kStartDragTimer))
        startTimer(kStartDragTimer, kStartDragDelayMs);
    SmartComponent::mouseDrag(event);
}

// Runs for a plain click too, so IsDragging with 0 and StopDragging can go out without a
// StartDragging before them. The display closed for the drag comes back only if the pointer is
// still over the group.
void ModulationDragSource::mouseUp(const juce::MouseEvent& event)
{
    OnDragEnded();
    if (mIsDraggingSignal != nullptr)
        (*mIsDraggingSignal)(0);
    if (mStopDraggingSignal != nullptr)
        (*mStopDraggingSignal)();
    Button::mouseUp(event);
    if (mGroupHovered)
        ShowDisplay(true);
}

// When there is a nested display, it becomes the dragged component in place of this one, and its
// hover view is closed first.
void ModulationDragSource::StartDrag()
{
    if (mDisplay != nullptr)
    {
        ShowDisplay(false);
        if (mContainer != nullptr)
            mContainer->StartSourceDrag(*mDisplay);
    }
    else if (mContainer != nullptr)
    {
        mContainer->StartSourceDrag(*this);
    }
    mDragging = true;
    setMouseCursor(juce::MouseCursor::DraggingHandCursor);
    if (mIsDraggingSignal != nullptr)
        (*mIsDraggingSignal)(1);
    if (mStartDraggingSignal != nullptr)
        (*mStartDraggingSignal)();
    // The pop-up is closed at once here, without the delay that OwnerLeft applies.
    if (mDestinationEditor != nullptr)
        mDestinationEditor->CloseComponent();
}

// JUCE timers repeat until they are stopped, so each branch stops its own timer in order to act
// once per start.
void ModulationDragSource::timerCallback(int timerId)
{
    if (timerId == kStartDragTimer)
    {
        stopTimer(kStartDragTimer);
        StartDrag();
    }
    else if (timerId == kDraggedOverTimer)
    {
        if (mDraggedOverSignal != nullptr)
            (*mDraggedOverSignal)();
        stopTimer(kDraggedOverTimer);
    }
}

// Stopping the timer first means that a button released before the delay has passed does not turn
// into a drag. The focus is given up only when the pointer is elsewhere; over the source it is
// left as it is.
void ModulationDragSource::OnDragEnded()
{
    stopTimer(kStartDragTimer);
    if (!IsHovered() && mContainer != nullptr)
    {
        setMouseCursor(juce::MouseCursor::NormalCursor);
        mContainer->EmitFocusedSource(-1);
    }
    mDragging = false;
}

// The children have to exist before this search. Finding no display is allowed and leaves mDisplay
// null, a single one is linked in both directions and starts closed, and two or more throw.
void ModulationDragSource::UpdateAfterChildrenLoading()
{
    Button::UpdateAfterChildrenLoading();
    std::vector<ModulationDragSourceDisplay*> displays;
    CollectDisplays(*this, displays);
    if (displays.size() > 1)
        CORVELL_THROW("[ModulationDragSource] Several ModulationDragSourceDisplay have been defined inside the "
                      "dragsource. There must be only one");
    if (displays.empty())
        return;
    mDisplay = displays.front();
    mDisplay->mOwnerSource = this;
    mDisplay->CloseComponent();
}

void ModulationDragSource::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    Button::InitAfterAllGUILoaded(shared);
    // A source without a destination editor simply has no pop-up; a source editor named here
    // would list the sources of a destination numbered like this source.
    mDestinationEditor = mDestinationEditorName.empty()
                             ? nullptr
                             : dynamic_cast<DestinationEditorBase*>(shared.FindComponent(mDestinationEditorName));
}

// The first match ends the chain, and a name that none of the four own signals accepts goes on to
// Button. Code that emits one of these signals tests its pointer for null first.
bool ModulationDragSource::CreateSignal(const std::string& name)
{
    return CreateOwnSignal<void()>(name, "IsDraggedOverByASource", mDraggedOverSignal)
           || CreateOwnSignal<void(int)>(name, "IsDragging", mIsDraggingSignal)
           || CreateOwnSignal<void()>(name, "StartDragging", mStartDraggingSignal)
           || CreateOwnSignal<void()>(name, "StopDragging", mStopDraggingSignal) || Button::CreateSignal(name);
}

const DeclarativeUI::AttributesTable& ModulationDragSource::GetAttributesTable() const
{
    using namespace DeclarativeUI;
    static const AttributesTable table = [this] {
        AttributesTable t = Button::GetAttributesTable();
        t.SetName("modulation_drag_source");
        const auto self = [](const AttributesHolder& h) -> const ModulationDragSource& {
            return dynamic_cast<const ModulationDragSource&>(h);
        };
        // The index and the editor are what the routing and the editor were set up with.
        t.Add(std::string_view("source-index")) = AttributeEntry {AttributeType::Unsigned, AttributeValue(0u),
            [self](const AttributesHolder& h) { return AttributeValue(unsigned {self(h).mSourceIndex}); }, {}, {},
            kAttributeReadOnly | kAttributeNotCopied};
        t.Add(std::string_view("destination-editor-name")) = AttributeEntry {AttributeType::String, AttributeValue(std::string()),
            [self](const AttributesHolder& h) { return AttributeValue(self(h).mDestinationEditorName); }, {}, {},
            kAttributeReadOnly | kAttributeNotCopied};
        // Unlike the two rows above, this one has a setter. A new value takes effect at the next
        // ShowDisplay call, since the flag is read there each time.
        t.Add(std::string_view("show-display-comp-on-hover")) = AttributeEntry {AttributeType::Bool, AttributeValue(false),
            [self](const AttributesHolder& h) { return AttributeValue(self(h).mShowDisplayOnHover); },
            [](AttributesHolder& h, const AttributeValue& v) {
                dynamic_cast<ModulationDragSource&>(h).mShowDisplayOnHover = v.ToBool();
            },
            {}, 0};
        return t;
    }();
    return table;
}

// Reports this source as the focused one. Indices run from 0 to 255, so the -1 sent on leaving
// cannot be mistaken for a source.
void ModulationDragSource::MouseEnteredGroup(const juce::MouseEvent& /*event*/)
{
    setMouseCursor(juce::MouseCursor::DraggingHandCursor);
    mGroupHovered = true;
    if (mContainer != nullptr)
        mContainer->EmitFocusedSource(mSourceIndex);
}

void ModulationDragSource::MouseExitedGroup(const juce::MouseEvent& /*event*/)
{
    if (mContainer != nullptr)
        mContainer->EmitFocusedSource(-1);
    setMouseCursor(juce::MouseCursor::NormalCursor);
    mGroupHovered = false;
}

// Maps the source's bounds into the coordinates of the editor's parent. Without an editor, or a
// parent for it, the bounds are relative to the source's own parent.
juce::Rectangle<int> ModulationDragSource::GetOwnerArea() const
{
    const juce::Component* editorParent =
        mDestinationEditor != nullptr ? mDestinationEditor->getParentComponent() : nullptr;
    if (editorParent == nullptr)
        return getBounds();
    return editorParent->getLocalArea(this, getLocalBounds());
}

// JUCE sends the enter and exit calls only to a target that answers true here.
bool ModulationDragSource::isInterestedInDragSource(const SourceDetails& details)
{
    return dynamic_cast<IDragSource*>(details.sourceComponent.get()) != nullptr;
}

void ModulationDragSource::itemDragEnter(const SourceDetails& details)
{
    // Leaving before kDraggedOverDelayMs has passed stops the timer, so IsDraggedOverByASource is
    // emitted only after an uninterrupted stay, and once for each.
    if (dynamic_cast<IDragSource*>(details.sourceComponent.get()) != nullptr)
        startTimer(kDraggedOverTimer, kDraggedOverDelayMs);
}

void ModulationDragSource::itemDragExit(const SourceDetails& /*details*/)
{
    stopTimer(kDraggedOverTimer);
}

} // namespace Corvell::JuceCorvellLib
