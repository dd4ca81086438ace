/*
 * Reads the counts a modulation editor declares and opens or closes the editor as the pointer
 * moves between it and its owner. Entering the owner starts an open timer and leaving starts a
 * close timer. The decision falls when a timer fires, from the hover state at that moment, so the
 * pointer can cross from owner to editor without closing it.
 */
#include "jucecorvelllib/src/widgets/modulation/IModulationEditor.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include <algorithm>
#include <limits>

namespace Corvell::JuceCorvellLib
{

ModulationEditorAttributes ModulationEditorAttributes::Read(const XmlNode& element, const std::string& name,
                                                            const DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const auto& constants = shared.mNumericConstants;
    constexpr unsigned kNoMaximum = std::numeric_limits<unsigned>::max();
    ModulationEditorAttributes attributes;
    // Without src-limit, nb-src is the default, capped to the int range: 3000000000 would
    // otherwise turn into -1294967296 and be refused as negative.
    attributes.mNbSrc = GetRequiredAttribute<unsigned>("nb-src", &element, style, constants, name, kNoMaximum);
    // Read signed: a negative count would turn into billions of slots.
    const int srcLimit = GetAttribute<int>("src-limit", &element, style,
                                           static_cast<int>(std::min<unsigned>(attributes.mNbSrc, std::numeric_limits<int>::max())),
                                           constants, std::numeric_limits<int>::max());
    if (srcLimit < 0)
        CORVELL_THROW(name + ": attribute src-limit must not be negative: " + std::to_string(srcLimit));
    // The cast is sound only after the negative check above. The default passes through here too,
    // so a large nb-src without src-limit can also throw.
    if (static_cast<std::uint32_t>(srcLimit) > kMaxSrcLimit)
        CORVELL_THROW(name + ": attribute src-limit must be at most " + std::to_string(kMaxSrcLimit) + ", not "
                      + std::to_string(srcLimit));
    attributes.mSrcLimit = static_cast<std::uint32_t>(srcLimit);
    attributes.mNbDest = GetRequiredAttribute<unsigned>("nb-dest", &element, style, constants, name, kNoMaximum);
    return attributes;
}

DeclarativeUI::ParamListDeclaration ReadModulationEditorParams(const XmlNode& element, const std::string& name,
                                                               DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, name, shared, "param");
    return DeclarativeUI::ParamListDeclaration {{}, parameters.mNames, parameters.mIds};
}

IModulationEditor::IModulationEditor(const XmlNode& element, const std::string& name,
                                     const DeclarativeUI::SShared& shared)
    : ModulationEditorAttributes(Read(element, name, shared)),
      OpenGLRenderedSmartComponent(name),
      MouseEnterGroup(static_cast<DeclarativeUI::SmartComponent&>(*this))
{
}

IModulationEditor::~IModulationEditor()
{
    stopTimer(kOpenTimer);
    stopTimer(kCloseTimer);
}

// Takes a snapshot of the owner's index and area; a later move of the owner is not seen until this
// or SetOwner runs again. Calling it again during the delay restarts the wait.
void IModulationEditor::ShowForOwner(OwnerComp& owner)
{
    if (isTimerRunning(kCloseTimer))
        stopTimer(kCloseTimer);
    mOwner = &owner;
    mOwnerIndex = owner.GetOwnerIndex();
    mOwnerArea = owner.GetOwnerArea();
    startTimer(kOpenTimer, kHoverDelayMs);
}

void IModulationEditor::OwnerLeft()
{
    if (isTimerRunning(kOpenTimer))
        stopTimer(kOpenTimer);
    startTimer(kCloseTimer, kHoverDelayMs);
}

void IModulationEditor::SetOwner(OwnerComp* owner, juce::Rectangle<int> area, std::int32_t index)
{
    mOwner = owner;
    mOwnerArea = area;
    mOwnerIndex = index;
}

// Clears only the current owner, so a late call for an earlier one changes nothing. Afterwards a
// pending open does nothing, and a pending close treats the owner as not hovered.
void IModulationEditor::ForgetOwner(const OwnerComp* owner) noexcept
{
    if (owner != nullptr && mOwner == owner)
        mOwner = nullptr;
}

juce::Point<int> IModulationEditor::PositionInParent(const juce::MouseEvent& event) const
{
    // The event may come from a child, so its position is first converted to the editor's
    // coordinates. With the editor at (100, 50) and a child at (10, 5), an event at (3, 2) gives
    // (13, 7), then (113, 57).
    const juce::Point<int> local =
        getLocalPoint(event.eventComponent, event.getPosition());
    return local + getPosition();
}

void IModulationEditor::MouseEnteredGroup(const juce::MouseEvent& /*event*/)
{
    mEditorHovered = true;
    OpenComponent();
}

void IModulationEditor::MouseExitedGroup(const juce::MouseEvent& event)
{
    // Cleared before the early return, so that the owner's hover state alone decides from here on.
    // The area test works in the parent's coordinates, which mOwnerArea must therefore use.
    mEditorHovered = false;
    // Back onto the owner: its own enter handling follows.
    if (mOwnerArea.contains(PositionInParent(event)))
        return;
    OwnerLeft();
}

void IModulationEditor::timerCallback(int timerId)
{
    if (timerId == kOpenTimer)
    {
        if (mOwner != nullptr && (mOwner->IsOwnerHovered() || mEditorHovered))
            Refresh();
        // JUCE timers repeat until stopped, so each branch stops its own timer, whether or not it
        // acted, to make it fire once.
        stopTimer(kOpenTimer);
    }
    else if (timerId == kCloseTimer)
    {
        if ((mOwner == nullptr || !mOwner->IsOwnerHovered()) && !mEditorHovered && isVisible())
            CloseComponent();
        stopTimer(kCloseTimer);
    }
}

} // namespace Corvell::JuceCorvellLib
