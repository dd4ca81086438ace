#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <memory>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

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
