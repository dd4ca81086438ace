#pragma once

#include "jucecorvelllib/src/DeclarativeUI/MouseEnterGroup.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <memory>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** Hover of a whole group of components ("smartcomponentmousegroup").
    Signals: "MouseEnterVoid" (), "MouseExitVoid" (), "MouseIsOverGroup" (int); slot
    "DisableMouseEvents" (int): the group reports only while its value is 0. */
class SmartComponentMouseGroup : public SmartComponent, public MouseEnterGroup
{
public:
    explicit SmartComponentMouseGroup(const std::string& name = {});
    ~SmartComponentMouseGroup() override;

    bool CreateSignal(const std::string& name) override;
    bool CreateSlot(const std::string& name) override;
    void InitAfterAllGUILoaded(SShared& shared) override;
    void MouseEnteredGroup(const juce::MouseEvent& event) override;
    void MouseExitedGroup(const juce::MouseEvent& event) override;

    bool AreMouseEventsEnabled() const noexcept { return mMouseEventsEnabled; }

private:
    bool mMouseEventsEnabled = true;
    std::unique_ptr<boost::signals2::signal<void()>> mEnterVoid;
    std::unique_ptr<boost::signals2::signal<void()>> mExitVoid;
    std::unique_ptr<boost::signals2::signal<void(int)>> mIsOverGroup;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
