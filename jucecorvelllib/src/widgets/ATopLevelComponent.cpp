/*
 * Shows, places and hides a panel above its siblings, working out the place from
 * mReferencePosition before the panel becomes visible.
 */
#include "jucecorvelllib/src/widgets/ATopLevelComponent.h"

namespace Corvell::JuceCorvellLib
{

ATopLevelComponent::ATopLevelComponent(const std::string& name) : SmartComponent(name) {}

ATopLevelComponent::~ATopLevelComponent() = default;

void ATopLevelComponent::PlaceByReference()
{
    juce::Component* parent = getParentComponent();
    DeclarativeUI::ReferencePosition& position = mReferencePosition;
    if (parent == nullptr || !position.mChangeComponentPosition)
        return;
    // Fractions, not pixels: 0.25 in a parent 800 wide puts the left edge at 200.
    if (position.mX >= 0.0f && position.mY >= 0.0f)
    {
        // Stored as fractions of the parent's size by the first placement.
        setTopLeftPosition(static_cast<int>(static_cast<float>(parent->getWidth()) * position.mX),
                           static_cast<int>(static_cast<float>(parent->getHeight()) * position.mY));
        return;
    }
    if (position.mReference == nullptr || position.mAlignment == DeclarativeUI::ReferencePosition::kNoAlignment)
        return;
    // Computed on a copy, because the results are used as pixels while the branch above reads
    // mReferencePosition's values as fractions.
    DeclarativeUI::ReferencePosition placed = position;
    placed.ComputeRefBounds(*this);
    setTopLeftPosition(static_cast<int>(placed.mX), static_cast<int>(placed.mY));
}

void ATopLevelComponent::OpenComponent()
{
    PlaceByReference();
    setVisible(true);
    // False leaves the keyboard focus where it is.
    toFront(false);
}

void ATopLevelComponent::CloseComponent()
{
    setVisible(false);
}

} // namespace Corvell::JuceCorvellLib
