#pragma once

#include "jucecorvelllib/src/debug/DebugComponentEditor.h"

namespace Corvell::JuceCorvellLib::Debug
{

/** Shows the selected widget's title and bounds and moves the live widget: Shift-drag, the
    arrow keys (once a Shift mouse-down gave it the focus) or x, y, w, h typed and confirmed
    with Return. Nothing is written to a GUI file. A field that is no valid expression is
    marked with the error and moves nothing. */
class SmartComponentMover : public DebugComponentEditor
{
public:
    explicit SmartComponentMover(const std::string& name = "Component Mover");
    ~SmartComponentMover() override;

    void UpdateFromSelection() override;
    void UpdateChildrenBounds() override;
    bool keyPressed(const juce::KeyPress& key) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void onSmartComponentMouseDown(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

    juce::Point<int> GetDragStart() const noexcept { return mDragStart; }

private:
    juce::Point<int> mDragStart;
};

} // namespace Corvell::JuceCorvellLib::Debug
