#pragma once

#include "jucecorvelllib/src/DeclarativeUI/MouseEnterGroup.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/modulation/IDragSource.h"
#include "jucecorvelllib/src/widgets/modulation/IModulationEditor.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

class DraggableModulationContainer;
class ModulationDragSourceDisplay;

/** The button that stands for one modulation source ("modulation_drag_source"). Hovering it
    opens its destination editor (the destinations this source modulates); a press held with
    any movement starts, 150 ms after the first movement, a drag whose payload is the source
    (its display child when it has one). A click without movement never drags.
    @code
    <draggable_modulation_container>
      <modulation_drag_source title="Lfo1" source-index="0" destination-editor-name="DstEd"/>
    </draggable_modulation_container>
    @endcode
    Signals, created when asked for: "IsDraggedOverByASource"() after another source was held
    over this one for 300 ms, "IsDragging"(1/0), "StartDragging"() and "StopDragging"(); the
    button's own otherwise. The JUCE drag itself is run by the enclosing container; without
    one the signals are still emitted. Message thread only; the delays are timers on it. */
class ModulationDragSource : public Button,
                             public MouseEnterGroup,
                             public juce::MultiTimer,
                             public IDragSource,
                             public IModulationEditor::OwnerComp,
                             public juce::DragAndDropTarget
{
public:
    enum TimerId
    {
        kStartDragTimer = 0,
        kDraggedOverTimer = 1
    };
    static constexpr int kStartDragDelayMs = 150;
    static constexpr int kDraggedOverDelayMs = 300;

    ModulationDragSource(const std::string& name, std::uint8_t sourceIndex, std::string destinationEditorName,
                         bool showDisplayOnHover);
    ~ModulationDragSource() override;

    /** Reads "source-index" (required, at most 255), "destination-editor-name" and
        "show-display-comp-on-hover", and the button attributes; throws CException on bad ones. */
    static std::unique_ptr<DeclarativeUI::SmartComponent> Create(const XmlNode& element, const std::string& title,
                                                                 DeclarativeUI::SShared& shared);

    /** The image every modulation drag shows under the pointer. */
    static juce::Image DragImage();

    /** Set by the container that encloses the source. */
    void SetContainer(DraggableModulationContainer* container);
    DraggableModulationContainer* GetContainer() const noexcept;
    ModulationDragSourceDisplay* GetDisplay() const noexcept;
    IModulationEditor* GetDestinationEditor() const noexcept;
    bool IsDragging() const noexcept { return mDragging; }

    // --- juce::Component / SmartComponent ---
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    /** Claims the single display child and hides it; several throw CException. */
    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    bool CreateSignal(const std::string& name) override;
    /** The table "modulation_drag_source": the button's rows and its own. */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    // --- MouseEnterGroup ---
    void MouseEnteredGroup(const juce::MouseEvent& event) override;
    void MouseExitedGroup(const juce::MouseEvent& event) override;

    // --- juce::MultiTimer ---
    void timerCallback(int timerId) override;

    // --- IDragSource ---
    void OnDragEnded() override;
    std::uint8_t GetSourceIndex() const override { return mSourceIndex; }

    // --- IModulationEditor::OwnerComp ---
    bool IsOwnerHovered() const override { return mGroupHovered; }
    std::int32_t GetOwnerIndex() const override { return mSourceIndex; }
    juce::Rectangle<int> GetOwnerArea() const override;

    // --- juce::DragAndDropTarget: sources held over sources ---
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragEnter(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails&) override {}
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails&) override {}
    bool shouldDrawDragImageWhenOver() override { return true; }

private:
    void StartDrag();
    void ShowDisplay(bool shown);

    using VoidSignal = boost::signals2::signal<void()>;
    using IntSignal = boost::signals2::signal<void(int)>;

    std::uint8_t mSourceIndex;
    std::string mDestinationEditorName;
    bool mShowDisplayOnHover;
    juce::Component::SafePointer<IModulationEditor> mDestinationEditor;
    juce::Component::SafePointer<ModulationDragSourceDisplay> mDisplay;
    juce::Component::SafePointer<DraggableModulationContainer> mContainer;
    bool mDragging = false;
    bool mGroupHovered = false;
    std::unique_ptr<VoidSignal> mDraggedOverSignal;
    std::unique_ptr<IntSignal> mIsDraggingSignal;
    std::unique_ptr<VoidSignal> mStartDraggingSignal;
    std::unique_ptr<VoidSignal> mStopDraggingSignal;
};

} // namespace Corvell::JuceCorvellLib
