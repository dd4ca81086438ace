#pragma once

#include "jucecorvelllib/src/debug/DebugComponentEditor.h"

#include <map>
#include <string>

namespace Corvell::JuceCorvellLib::Debug
{

/** The debug tool's view of the selected widget's parameter: rows "param", "val" and
    "display_name". A display name typed for a parameter is shown for it from then on (the
    first one typed stays); nothing else reads it. */
class SmartComponentParamEditor : public DebugComponentEditor
{
public:
    SmartComponentParamEditor();
    ~SmartComponentParamEditor() override;

    void UpdateFromSelection() override;
    void UpdateChildrenBounds() override;
    void SetDisplayNameOverride(const std::string& text);

    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;

    const std::string& GetCurrentParamName() const noexcept { return mCurrentParamName; }

private:
    std::string mCurrentParamName;
    std::map<std::string, std::string> mDisplayNameOverrides;
};

} // namespace Corvell::JuceCorvellLib::Debug
