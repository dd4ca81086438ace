#include "jucecorvelllib/src/debug/DebugComponentEditor.h"

#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/graphics/AColour.h"

#include <cmath>

namespace Corvell::JuceCorvellLib::Debug
{

ComponentAttributeEditor::ComponentAttributeEditor(const std::string& attribute)
    : SmartComponent(attribute), mLabel(attribute + "_label", attribute), mEditor("")
{
    mLabel.setColour(juce::Label::textColourId, juce::Colour(AColour::GetInstance()->GetColour("popupmenu-text")));
    mLabel.setBounds(0, 0, 100, 40);
    mEditor.setPasswordCharacter(0);
    mEditor.setBounds(100, 10, 250, 20);
    addAndMakeVisible(mLabel);
    addAndMakeVisible(mEditor);
}

void ComponentAttributeEditor::ShowError(const std::string& message)
{
    mError = message;
    const juce::Colour outline = message.empty() ? findColour(juce::TextEditor::outlineColourId, true)
                                                 : juce::Colours::red;
    mEditor.setColour(juce::TextEditor::outlineColourId, outline);
    mEditor.setColour(juce::TextEditor::focusedOutlineColourId, outline);
    mEditor.setTooltip(message);
    mEditor.repaint();
}

DebugComponentEditor::DebugComponentEditor(const std::string& name)
    : ISmartComponentListener(name), SmartComponent(name)
{
}

DebugComponentEditor::~DebugComponentEditor()
{
    if (auto* watched = mWatched.getComponent())
        watched->RemoveListener(this);
}

void DebugComponentEditor::SetComponent(DeclarativeUI::SmartComponent* component)
{
    if (auto* watched = mWatched.getComponent())
        watched->RemoveListener(this);
    mWatched = component;
    if (component != nullptr)
        component->AddListener(this);
    UpdateFromSelection();
}

ComponentAttributeEditor* DebugComponentEditor::FindComponent(const std::string& attribute) const
{
    for (const auto& row : mRows)
        if (row->getName().toStdString() == attribute)
            return row.get();
    return nullptr;
}

void DebugComponentEditor::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    if (component == mWatched.getComponent())
    {
        mWatched = nullptr;
        UpdateFromSelection();
    }
}

ComponentAttributeEditor& DebugComponentEditor::AddRow(const std::string& attribute, bool listen)
{
    auto& row = *mRows.emplace_back(std::make_unique<ComponentAttributeEditor>(attribute));
    addAndMakeVisible(row);
    if (listen)
        row.GetEditor().addListener(this);
    return row;
}

void DebugComponentEditor::SetRowText(const std::string& attribute, const std::string& text)
{
    if (ComponentAttributeEditor* row = FindComponent(attribute))
        row->GetEditor().setText(text, true);
}

void DebugComponentEditor::StackRows()
{
    int y = 0;
    for (const auto& row : mRows)
    {
        row->setBounds(50, y, std::max(row->getWidth(), 350), 40);
        row->setVisible(true);
        y += row->getHeight();
    }
}

int EvaluateExpressionText(const DebugComponentEditor& editor, const std::string& attribute)
{
    const ComponentAttributeEditor* row = editor.FindComponent(attribute);
    const std::string text = row != nullptr ? row->GetFieldText() : std::string();
    if (text.empty())
        return 0;
    double value = 0.0;
    try
    {
        value = ArithmeticExpression::EvaluateOrThrow(text, NumericConstants {});
    }
    catch (const CException&)
    {
        CORVELL_THROW("Unknown character or missing operator");
    }
    if (!std::isfinite(value) || std::abs(value) > 2147483647.0)
        CORVELL_THROW("Unknown character or missing operator");
    return static_cast<int>(std::trunc(value));
}

} // namespace Corvell::JuceCorvellLib::Debug
