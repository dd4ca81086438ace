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
    /** The toolkit's exit carries the drag's start point, whatever the drag left for: every
        exit ends the hover. Moving onto a child target is an exit here and an enter forwarded
        by the child (DropPresetComponent does so). */
    void itemDragExit(const SourceDetails& details) override;
    /** A drop sends no exit: it ends the hover too. */
    void itemDropped(const SourceDetails& details) override;
    bool shouldDrawDragImageWhenOver() override { return true; }
    /** Leaves the hover, with its signals, when the drag is over. */
    void EndDragOver();

    bool IsDragOver() const noexcept { return mDragIsOver; }

private:
    bool mDragIsOver = false;
    std::unique_ptr<boost::signals2::signal<void()>> mEnterVoid;
    std::unique_ptr<boost::signals2::signal<void()>> mExitVoid;
    std::unique_ptr<boost::signals2::signal<void(int)>> mIsOverGroup;
};

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
