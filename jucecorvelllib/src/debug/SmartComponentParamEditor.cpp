/*
 * Fills three rows from the parameter controller of the selected widget and keeps display names
 * typed by the user in a map keyed by parameter name. UpdateFromSelection remembers the current
 * parameter name, which SetDisplayNameOverride later uses as the key when an edit ends by Return
 * or by loss of focus.
 */
#include "jucecorvelllib/src/debug/SmartComponentParamEditor.h"

#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"

#include <iomanip>
#include <sstream>

namespace Corvell::JuceCorvellLib::Debug
{

SmartComponentParamEditor::SmartComponentParamEditor() : DebugComponentEditor("Component Param Editor")
{
    AddRow("param", false);
    AddRow("val", false);
    AddRow("display_name", true);
}

SmartComponentParamEditor::~SmartComponentParamEditor()
{
    if (ComponentAttributeEditor* row = FindComponent("display_name"))
        row->GetEditor().removeListener(this);
}

void SmartComponentParamEditor::UpdateFromSelection()
{
    std::string param, value, displayName;
    if (auto* view = dynamic_cast<DeclarativeUI::IViewControlled*>(GetComponent()))
    {
        // The controller lookup may throw. The handler need not reset value, because it is filled
        // only after the last controller call.
        try
        {
            const DeclarativeUI::IParameterController& controller = view->GetParameterController(-1);
            param = controller.GetName();
            // A stored name wins over the controller's own title.
            const auto found = mDisplayNameOverrides.find(param);
            displayName = found != mDisplayNameOverrides.end() ? found->second : controller.GetTitle();
            std::ostringstream text;
            // Fixed notation with four decimals shows 0.5 as "0.5000".
            text << std::fixed << std::setprecision(4) << controller.GetValue();
            value = text.str();
            mCurrentParamName = param;
        }
        catch (const std::exception&)
        {
            // A widget with no bound entry shows as unbound.
            param.clear();
            displayName.clear();
        }
    }
    SetRowText("param", param);
    SetRowText("val", value);
    SetRowText("display_name", displayName);
}

void SmartComponentParamEditor::UpdateChildrenBounds()
{
    StackRows();
}

void SmartComponentParamEditor::SetDisplayNameOverride(const std::string& text)
{
    if (GetComponent() == nullptr || mCurrentParamName.empty())
        return;
    // emplace leaves an existing entry untouched, so Return followed by loss of focus stores the
    // name once.
    mDisplayNameOverrides.emplace(mCurrentParamName, text);
}

void SmartComponentParamEditor::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    SetDisplayNameOverride(editor.getText().toStdString());
}

void SmartComponentParamEditor::textEditorFocusLost(juce::TextEditor& editor)
{
    SetDisplayNameOverride(editor.getText().toStdString());
}

} // namespace Corvell::JuceCorvellLib::Debug
