#pragma once

#include "jucecorvelllib/src/DeclarativeUI/MouseEnterGroup.h"
#include "jucecorvelllib/src/widgets/modulation/IModulationEditor.h"
#include "wrapperlib/src/Undo/UndoTransactionGuard.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SmartComponent;
class SShared;
}

class SourceEditorBase;
class WithModulationDisplay;

/** The drop side of the modulation drag and drop, carried by a component (its owner).
    Hovering the owner opens its source editor (the sources modulating this destination).
    A source dragged over it is assigned tentatively, dropping keeps the assignment and
    leaving removes it again; all routing goes through the source editor, which writes the
    slot or matrix parameters. Each crossing of the destination is one undo transaction (or
    joins one already open), so a destination merely crossed leaves nothing in the history.
    @code
    <modulation_drag_dest dest-index="3" source-editor-name="SrcEd">
      <softknob type="modulation" param="Cutoff"> ... </softknob>
    </modulation_drag_dest>
    @endcode
    Without its source editor a destination ignores drags. Message thread only. */
class ModulationDragDest : public juce::DragAndDropTarget,
                           public MouseEnterGroup,
                           public IModulationEditor::OwnerComp
{
public:
    /** The name of the history step of an assignment by drag and drop. */
    static constexpr const char* kUndoName = "Assign Modulation";

    /** `owner` carries the destination and must outlive it; null throws CException. */
    ModulationDragDest(DeclarativeUI::SmartComponent* owner, std::int32_t destIndex, std::string sourceEditorName);
    ~ModulationDragDest() override;
    ModulationDragDest(const ModulationDragDest&) = delete;
    ModulationDragDest& operator=(const ModulationDragDest&) = delete;

    // --- juce::DragAndDropTarget ---
    bool isInterestedInDragSource(const SourceDetails& details) override;
    /** Assigns the source tentatively when it is not shown yet, and shows the editor. */
    void itemDragEnter(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails&) override {}
    /** Removes the tentative assignment and closes the editor. */
    void itemDragExit(const SourceDetails& details) override;
    /** Keeps the tentative assignment and tells the source's drop observer. */
    void itemDropped(const SourceDetails& details) override;
    bool shouldDrawDragImageWhenOver() override { return true; }
    /** Switches the modulation display of every collected widget off. */
    virtual void HideModulationDisplays();

    /** Binds every collected widget's amount (and, when given, activated) entry to the ids,
        colours it and shows its modulation. */
    void ShowModulationDisplays(std::int32_t amountParamId, std::optional<std::int32_t> secondParamId,
                                juce::Colour colour, bool bipolar);

    /** Once the whole GUI is built: finds the source editor by name (a warning when it is
        missing), collects the modulation displays below the owner and gives them the
        destination index, and registers the destination with the editor. */
    void InitSourceEditorRef(DeclarativeUI::SShared& shared);

    // --- MouseEnterGroup ---
    void MouseEnteredGroup(const juce::MouseEvent& event) override;
    void MouseExitedGroup(const juce::MouseEvent& event) override;

    // --- IModulationEditor::OwnerComp ---
    bool IsOwnerHovered() const override { return mHovered; }
    std::int32_t GetOwnerIndex() const override { return mDestIndex; }
    juce::Rectangle<int> GetOwnerArea() const override;

    std::int32_t GetDestIndex() const noexcept { return mDestIndex; }
    const std::string& GetSourceEditorName() const noexcept { return mSourceEditorName; }
    SourceEditorBase* GetSourceEditor() const noexcept;
    const std::vector<WithModulationDisplay*>& GetModulationDisplays() const noexcept { return mModulationDisplays; }

private:
    /** The source editor when the drag carries a source; null otherwise. */
    SourceEditorBase* EditorForDrag(const SourceDetails& details) const;
    void EndUndoTransaction() noexcept;

    std::int32_t mDestIndex;
    std::string mSourceEditorName;
    DeclarativeUI::SmartComponent* mOwner;
    juce::Component::SafePointer<juce::Component> mSourceEditorComponent;
    SourceEditorBase* mSourceEditor = nullptr;
    bool mHovered = false;
    std::vector<WithModulationDisplay*> mModulationDisplays;
    std::optional<WrapperLib::UndoTransactionGuard> mUndoTransaction;
};

} // namespace Corvell::JuceCorvellLib
