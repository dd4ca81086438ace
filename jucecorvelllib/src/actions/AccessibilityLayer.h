#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IAccessibilityLayer.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class AccessibilityLayersManager;

/** One keyboard-navigation layer: an ordered list of member components (set on them as
    their layer), a current member, nested layers and a map of shortcut keys (in the
    toolkit's text form) to members. Owned by the layers manager. */
class AccessibilityLayer : public DeclarativeUI::ISmartComponentListener, public DeclarativeUI::IAccessibilityLayer
{
public:
    AccessibilityLayer(AccessibilityLayersManager& manager, const std::string& name, std::int32_t order);
    ~AccessibilityLayer() override;

    void AddMember(DeclarativeUI::SmartComponent& member);
    void AddShortcut(const std::string& key, DeclarativeUI::SmartComponent& member);
    void AddSubLayer(AccessibilityLayer& layer);

    const std::vector<DeclarativeUI::SmartComponent*>& GetMembers() const noexcept { return mMembers; }
    const std::vector<AccessibilityLayer*>& GetSubLayers() const noexcept { return mSubLayers; }
    AccessibilityLayer* GetParentLayer() const noexcept { return mParent; }
    std::int32_t GetOrder() const noexcept { return mOrder; }

    DeclarativeUI::SmartComponent* StepMember(bool forwards) override;
    void SetCurrentMember(DeclarativeUI::SmartComponent* member) override;
    DeclarativeUI::SmartComponent* FindShortcut(const juce::KeyPress& key) override;
    DeclarativeUI::SmartComponent* GetFirstFocusableOfCurrentLayer() override;

    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

private:
    AccessibilityLayersManager& mManager;
    std::int32_t mOrder = 0;
    std::vector<DeclarativeUI::SmartComponent*> mMembers;
    /** -1 before the first step. */
    std::int32_t mCurrent = -1;
    std::map<std::string, DeclarativeUI::SmartComponent*> mShortcuts;
    std::vector<AccessibilityLayer*> mSubLayers;
    AccessibilityLayer* mParent = nullptr;
};

} // namespace Corvell::JuceCorvellLib
