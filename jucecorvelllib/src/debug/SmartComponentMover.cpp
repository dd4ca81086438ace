/*
 * Keeps five text rows in step with the selected widget's title and bounds, and changes those
 * bounds by mouse, keyboard or typed text. A Shift mouse-down stores the widget's position and
 * takes the keyboard focus; the drags that follow are measured from that position, and the arrow
 * keys step from the current one. Drag and arrow moves are clamped to the parent, while typed
 * values go through expression evaluation and are applied together or not at all.
 */
#include "jucecorvelllib/src/debug/SmartComponentMover.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib::Debug
{

namespace
{
// The names serve as lookup keys as well as captions, and UpdateFromSelection pairs them by index
// with its texts, so both lists must keep the same order.
constexpr const char* kRows[] = { "title", "x", "y", "w", "h" };

// The upper limit first, so a widget larger than its parent lands at 0.
int Limit(int value, int parentSize, int size)
{
    // With a parent of 100 and a size of 30, a value of 90 becomes 70 and -5 becomes 0.
    return std::max(std::min(value, parentSize - size), 0);
}
} // namespace

SmartComponentMover::SmartComponentMover(const std::string& name) : DebugComponentEditor(name)
{
    for (const char* row : kRows)
        AddRow(row, true);
}

SmartComponentMover::~SmartComponentMover()
{
    for (const auto& row : GetRows())
        row->GetEditor().removeListener(this);
}

void SmartComponentMover::UpdateFromSelection()
{
    const DeclarativeUI::SmartComponent* selected = GetComponent();
    const std::string texts[] = {
        selected != nullptr ? selected->getName().toStdString() : std::string(),
        selected != nullptr ? std::to_string(selected->getX()) : std::string(),
        selected != nullptr ? std::to_string(selected->getY()) : std::string(),
        selected != nullptr ? std::to_string(selected->getWidth()) : std::string(),
        selected != nullptr ? std::to_string(selected->getHeight()) : std::string(),
    };
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        SetRowText(kRows[i], texts[i]);
}

void SmartComponentMover::UpdateChildrenBounds()
{
    StackRows();
}

void SmartComponentMover::onSmartComponentMouseDown(DeclarativeUI::SmartComponent*, const juce::MouseEvent& event)
{
    if (DeclarativeUI::SmartComponent* selected = GetComponent())
    {
        if (event.mods.isShiftDown())
        {
            setWantsKeyboardFocus(true);
            grabKeyboardFocus();
            // The drag handler adds the pointer's whole travel to this point, so it has to be
            // stored before the first drag event arrives.
            mDragStart = selected->getPosition();
        }
        else
            setWantsKeyboardFocus(false);
    }
    UpdateFromSelection();
}

void SmartComponentMover::onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component,
                                                    const juce::MouseEvent& event)
{
    if (!event.mods.isShiftDown() || component == nullptr)
        return;
    if (auto* parent = dynamic_cast<DeclarativeUI::SmartComponent*>(component->getParentComponent()))
    {
        // Measured from the press, not from the previous event: a start of 40 and a travel of 25
        // give 65 however many drag events came between, so rounding does not add up.
        const juce::Point<float> offset = event.position - event.mouseDownPosition;
        const int dx = juce::roundToInt(offset.x);
        const int dy = juce::roundToInt(offset.y);
        const int x = Limit(mDragStart.x + dx, parent->getWidth(), component->getWidth());
        const int y = Limit(mDragStart.y + dy, parent->getHeight(), component->getHeight());
        component->setBounds(x, y, component->getWidth(), component->getHeight());
        parent->RepaintArea(component, x, y, component->getWidth(), component->getHeight());
    }
    UpdateFromSelection();
}

bool SmartComponentMover::keyPressed(const juce::KeyPress& key)
{
    DeclarativeUI::SmartComponent* selected = GetComponent();
    if (selected == nullptr)
        return false;
    const juce::Component* parent = selected->getParentComponent();
    // Without a parent the widget's own far edges act as the limit: at x 40 and width 20 the limit
    // is 60, so a step right is clamped back to 40 while a step left gives 39.
    const int parentWidth = parent != nullptr ? parent->getWidth() : selected->getRight();
    const int parentHeight = parent != nullptr ? parent->getHeight() : selected->getBottom();
    int x = selected->getX();
    int y = selected->getY();
    const int code = key.getKeyCode();
    if (code == juce::KeyPress::upKey || code == juce::KeyPress::downKey)
        y = Limit(y + (code == juce::KeyPress::upKey ? -1 : 1), parentHeight, selected->getHeight());
    else if (code == juce::KeyPress::leftKey || code == juce::KeyPress::rightKey)
        x = Limit(x + (code == juce::KeyPress::leftKey ? -1 : 1), parentWidth, selected->getWidth());
    else
        return false;
    selected->setTopLeftPosition(x, y);
    if (auto* smartParent = dynamic_cast<DeclarativeUI::SmartComponent*>(selected->getParentComponent()))
        smartParent->repaint(selected->getBounds());
    // True marks the key as used; keys other than the arrows returned false above and stay
    // available to other handlers.
    return true;
}

void SmartComponentMover::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    DeclarativeUI::SmartComponent* selected = GetComponent();
    const auto& rows = GetRows();
    const auto owner = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return &row->GetEditor() == &editor; });
    if (selected == nullptr || owner == rows.end())
        return;
    // A toolkit key callback must not throw: the faulty field shows the error instead.
    int values[4] = {};
    const char* geometry[] = { "x", "y", "w", "h" };
    bool valid = true;
    // The loop goes on after a failure so that each faulty field shows its own error and each
    // corrected one loses its old mark.
    for (std::size_t i = 0; i < 4; ++i)
    {
        ComponentAttributeEditor* row = FindComponent(geometry[i]);
        try
        {
            values[i] = EvaluateExpressionText(*this, geometry[i]);
            if (row != nullptr)
                row->ShowError({});
        }
        catch (const CException& error)
        {
            valid = false;
            if (row != nullptr)
                row->ShowError(error.what());
        }
    }
    // One bad field holds back all four values, so the widget never takes a half-applied geometry.
    if (valid)
        selected->setBounds(values[0], values[1], values[2], values[3]);
}

} // namespace Corvell::JuceCorvellLib::Debug
