#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::Debug
{

/** One labelled field of a debug editor, named after its attribute. */
class ComponentAttributeEditor : public DeclarativeUI::SmartComponent
{
public:
    explicit ComponentAttributeEditor(const std::string& attribute);

    juce::Label& GetLabel() noexcept { return mLabel; }
    juce::TextEditor& GetEditor() noexcept { return mEditor; }
    const juce::TextEditor& GetEditor() const noexcept { return mEditor; }
    std::string GetFieldText() const { return mEditor.getText().toStdString(); }

    /** Marks the field red with `message` as its tooltip; an empty message clears the mark. */
    void ShowError(const std::string& message);
    const std::string& GetError() const noexcept { return mError; }

private:
    juce::Label mLabel;
    juce::TextEditor mEditor;
    std::string mError;
};

/** The base of the debug tool's editors: it watches one widget and shows it in its rows.
    The watched widget is held by a safe pointer, so a widget that goes away unwatched leaves
    nothing dangling. Message thread only. */
class DebugComponentEditor : public DeclarativeUI::ISmartComponentListener,
                             public DeclarativeUI::SmartComponent,
                             public juce::TextEditor::Listener
{
public:
    explicit DebugComponentEditor(const std::string& name);
    ~DebugComponentEditor() override;

    /** Watches `component` (none: nothing), then refreshes the rows. */
    void SetComponent(DeclarativeUI::SmartComponent* component);
    DeclarativeUI::SmartComponent* GetComponent() const noexcept { return mWatched.getComponent(); }

    /** The first row of that attribute, or none. */
    ComponentAttributeEditor* FindComponent(const std::string& attribute) const;
    const std::vector<std::unique_ptr<ComponentAttributeEditor>>& GetRows() const noexcept { return mRows; }

    /** Fills the rows from the watched widget. */
    virtual void UpdateFromSelection() {}

    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

protected:
    /** Appends a visible row on top of the others; the editor listens to its field when asked. */
    ComponentAttributeEditor& AddRow(const std::string& attribute, bool listen);
    /** Sets the row's text with a change notification; nothing for an unknown row. */
    void SetRowText(const std::string& attribute, const std::string& text);
    /** Stacks the rows from the top: x 50, 40 high, at least 350 wide. */
    void StackRows();

private:
    std::vector<std::unique_ptr<ComponentAttributeEditor>> mRows;
    juce::Component::SafePointer<DeclarativeUI::SmartComponent> mWatched;
};

/** The row's text as an integer: 0 when empty or absent, else its arithmetic value truncated
    towards zero. Throws CException "Unknown character or missing operator" for a text the
    evaluator cannot read to its end. */
int EvaluateExpressionText(const DebugComponentEditor& editor, const std::string& attribute);

} // namespace Corvell::JuceCorvellLib::Debug
