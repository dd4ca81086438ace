#pragma once

#include "jucecorvelllib/src/DeclarativeUI/MouseEnterGroup.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <boost/signals2/signal.hpp>

#include <memory>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** A component whose whole appearance is painted over its children ("smartcomponentover"). */
class SmartComponentOver : public SmartComponent
{
public:
    using SmartComponent::SmartComponent;

    void PaintComponent(juce::Graphics& g) override;
    void PaintOverlay(juce::Graphics& g) override;
};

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

/** Drag-and-drop hover of a group ("dropcomponentmousegroup").
    Signals: "ItemDragEnterVoid" (), "ItemDragExitVoid" (), "ItemDragIsOverGroup" (int).
    Dropping does nothing here; widgets that accept drops subclass it or listen to it. */
class DropComponentMouseGroup : public SmartComponent, public juce::DragAndDropTarget
{
public:
    explicit DropComponentMouseGroup(const std::string& name = {});
    ~DropComponentMouseGroup() override;

    bool CreateSignal(const std::string& name) override;
    void InitAfterAllGUILoaded(SShared& shared) override;

    bool isInterestedInDragSource(const SourceDetails&) override { return true; }
    void itemDragEnter(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails&) override {}
    /** Only an exit reported at (0, 0) ends the hover: the container reports moves onto
        children as exits at their positions. */
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails&) override {}
    bool shouldDrawDragImageWhenOver() override { return true; }

    bool IsDragOver() const noexcept { return mDragIsOver; }

private:
    bool mDragIsOver = false;
    std::unique_ptr<boost::signals2::signal<void()>> mEnterVoid;
    std::unique_ptr<boost::signals2::signal<void()>> mExitVoid;
    std::unique_ptr<boost::signals2::signal<void(int)>> mIsOverGroup;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
