#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/debug/ComponentXmlLookup.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{
class Button;
class CodeBox;
class IPresetManager;
namespace DeclarativeUI
{
class SmartComponent;
}
} // namespace Corvell::JuceCorvellLib

namespace Corvell::JuceCorvellLib::Debug
{

class WidgetEditor;
class WidgetPreviewer;

/** One panel of the widget editor: a component of the editor's GUI that it opens and closes. */
class WidgetEditorPanel : public DeclarativeUI::ISmartComponentListener
{
public:
    WidgetEditorPanel(IPresetManager* presetManager, DeclarativeUI::SmartComponent* panelComponent,
                      WidgetEditor* widgetEditor);
    ~WidgetEditorPanel() override;

    /** Finds the side panel; throws CException when it is missing. */
    virtual void Init();
    /** Closes the side panel, then opens or closes the panel's component. */
    virtual void Show(bool shown);

    /** The named component of the editor's GUI; throws "Component "<name>" not found.". */
    DeclarativeUI::SmartComponent& FindGUIComponent(const std::string& name) const;
    template <typename T>
    T& FindGUIComponentAs(const std::string& name) const
    {
        if (auto* typed = dynamic_cast<T*>(&FindGUIComponent(name)))
            return *typed;
        ThrowNotFound(name);
    }

    DeclarativeUI::SmartComponent* GetPanelComponent() const noexcept { return mPanelComponent; }

protected:
    [[noreturn]] static void ThrowNotFound(const std::string& name);

    std::string mModuleName;
    IPresetManager* mPresetManager = nullptr;
    DeclarativeUI::SmartComponent* mPanelComponent = nullptr;
    WidgetEditor* mWidgetEditor = nullptr;
    DeclarativeUI::SmartComponent* mSidePanel = nullptr;
};

/** The panel that edits one widget of the plug-in's GUI and the predefined styles it uses, with
    a live preview; it saves a component or a style back into the GUI file it came from.
    Saving writes only inside the resources folder, and reports a refusal or a failed write in
    the file-name field. */
class WidgetEditorAdvancedPanel : public WidgetEditorPanel, public juce::TextEditor::Listener
{
public:
    using WidgetEditorPanel::WidgetEditorPanel;
    ~WidgetEditorAdvancedPanel() override;

    void Init() override;
    void Clear();
    void LoadComponent(const std::string& name);
    void ShowLoadedComponent();
    /** True saves the shown style, false the component; false when nothing was written. */
    bool SaveEditedNode(bool style);
    void CollectPredefinedStyles(const rapidxml::xml_node<char>& node);
    void CollectPredefinedStylesInTree(const rapidxml::xml_node<char>& node);

    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;

    WidgetPreviewer& GetPreviewer() const noexcept { return *mPreviewer; }

    ComponentXmlLookup mLoadedComponent;
    std::vector<ComponentXmlLookup> mStyleRecords;
    std::string mComponentXml;
    std::vector<std::string> mStyleXmls;
    std::size_t mStyleIndex = 0;

private:
    void ShowStyle();
    ComponentXmlLookup Find(const std::string& title, const std::string& section,
                            std::vector<std::unique_ptr<xml_tools::XmlDocument>>& documents) const;

    std::unique_ptr<WidgetPreviewer> mPreviewer;
    DeclarativeUI::SmartComponent* mPreview = nullptr;
    CodeBox* mComponentEditor = nullptr;
    DeclarativeUI::SmartComponent* mComponentFileName = nullptr;
    Button* mComponentSave = nullptr;
    CodeBox* mStyleEditor = nullptr;
    DeclarativeUI::SmartComponent* mStyleCount = nullptr;
    DeclarativeUI::SmartComponent* mStyleFileName = nullptr;
    Button* mStylePrevious = nullptr;
    Button* mStyleNext = nullptr;
    Button* mStyleSave = nullptr;
    Button* mEraseAll = nullptr;
};

} // namespace Corvell::JuceCorvellLib::Debug
