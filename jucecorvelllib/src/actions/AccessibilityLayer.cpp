#include "jucecorvelllib/src/actions/AccessibilityLayer.h"

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/actions/AccessibilityLayersManager.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

AccessibilityLayer::AccessibilityLayer(AccessibilityLayersManager& manager, const std::string& name, std::int32_t order)
    : ISmartComponentListener(name), mManager(manager), mOrder(order)
{
}

AccessibilityLayer::~AccessibilityLayer()
{
    for (DeclarativeUI::SmartComponent* member : mMembers)
        if (member->GetAccessibilityLayer() == this)
            member->SetAccessibilityLayer(nullptr);
}

void AccessibilityLayer::AddMember(DeclarativeUI::SmartComponent& member)
{
    if (std::find(mMembers.begin(), mMembers.end(), &member) != mMembers.end())
        return;
    mMembers.push_back(&member);
    member.SetAccessibilityLayer(this);
    member.AddListener(this);
}

void AccessibilityLayer::AddShortcut(const std::string& key, DeclarativeUI::SmartComponent& member)
{
    mShortcuts[juce::KeyPress::createFromDescription(key).getTextDescription().toLowerCase().toStdString()] = &member;
    member.AddListener(this);
}

void AccessibilityLayer::AddSubLayer(AccessibilityLayer& layer)
{
    layer.mParent = this;
    mSubLayers.push_back(&layer);
}

DeclarativeUI::SmartComponent* AccessibilityLayer::StepMember(bool forwards)
{
    const auto count = static_cast<std::int32_t>(mMembers.size());
    const std::int32_t next = mCurrent < 0 ? (forwards ? 0 : count - 1) : mCurrent + (forwards ? 1 : -1);
    if (next < 0 || next >= count)
        return nullptr;
    mCurrent = next;
    return mMembers[static_cast<std::size_t>(next)];
}

void AccessibilityLayer::SetCurrentMember(DeclarativeUI::SmartComponent* member)
{
    const auto found = std::find(mMembers.begin(), mMembers.end(), member);
    if (found != mMembers.end())
        mCurrent = static_cast<std::int32_t>(found - mMembers.begin());
}

DeclarativeUI::SmartComponent* AccessibilityLayer::FindShortcut(const juce::KeyPress& key)
{
    const auto found = mShortcuts.find(key.getTextDescription().toLowerCase().toStdString());
    return found != mShortcuts.end() ? found->second : nullptr;
}

DeclarativeUI::SmartComponent* AccessibilityLayer::GetFirstFocusableOfCurrentLayer()
{
    return mManager.GetEdgeComponent(true);
}

void AccessibilityLayer::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    const auto found = std::find(mMembers.begin(), mMembers.end(), component);
    if (found != mMembers.end())
    {
        const auto index = static_cast<std::int32_t>(found - mMembers.begin());
        mMembers.erase(found);
        if (mCurrent >= index)
            --mCurrent;
    }
    std::erase_if(mShortcuts, [component](const auto& entry) { return entry.second == component; });
}

} // namespace Corvell::JuceCorvellLib
