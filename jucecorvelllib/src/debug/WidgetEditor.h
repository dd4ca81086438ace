#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{
class IPresetManager;
namespace DeclarativeUI
{
class BasicUIBuilder;
class SShared;
} // namespace DeclarativeUI
} // namespace Corvell::JuceCorvellLib

namespace Corvell::JuceCorvellLib::Debug
{

class WidgetEditorAdvancedPanel;
class WidgetEditorPanel;
class WidgetEditorWindow;

/** The widget editor's content, built from its own GUI file: the advanced panel and the
    template catalogue panel, one shown at a time. */
class WidgetEditor : public DeclarativeUI::SmartComponent, public DeclarativeUI::ISmartComponentListener
{
public:
    WidgetEditor(WidgetEditorWindow* window, IPresetManager* presetManager);
    ~WidgetEditor() override;

    /** Creates the panels; throws "Component "<name>" not found." for a missing part. */
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

    DeclarativeUI::SShared* GetShared() const noexcept { return mShared; }
    WidgetEditorAdvancedPanel* GetAdvancedPanel() const noexcept { return mAdvancedPanel.get(); }
    WidgetEditorPanel* GetCatalogPanel() const noexcept { return mCatalogPanel.get(); }

private:
    WidgetEditorWindow* mWindow = nullptr;
    IPresetManager* mPresetManager = nullptr;
    DeclarativeUI::SShared* mShared = nullptr;
    DeclarativeUI::SmartComponent* mOpenTemplatesButton = nullptr;
    DeclarativeUI::SmartComponent* mOpenAdvancedEditorButton = nullptr;
    std::unique_ptr<WidgetEditorAdvancedPanel> mAdvancedPanel;
    std::unique_ptr<WidgetEditorPanel> mCatalogPanel;
};

/** The widget editor's window, "Widget Editor". Its content is built from
    "gui_xml/gui-widget-editor-generated.xml" of the resources; when that fails the error is
    logged and the window stays hidden. The close button calls mCloseCallback. */
class WidgetEditorWindow : public juce::DocumentWindow
{
public:
    /** `alwaysOnTop` is the negation of `flag`. */
    WidgetEditorWindow(bool flag, IPresetManager* presetManager);
    ~WidgetEditorWindow() override;

    void closeButtonPressed() override;
    bool BuildGUI();
    void AttachGUI();

    WidgetEditor* GetWidgetEditor() const noexcept { return mWidgetEditor.get(); }
    const std::string& GetGuiFilePath() const noexcept { return mGuiFilePath; }
    bool IsGuiBuilt() const noexcept { return mGuiBuilt; }

    std::function<void()> mCloseCallback;

private:
    std::string mGuiFilePath;
    IPresetManager* mPresetManager = nullptr;
    std::unique_ptr<WidgetEditor> mWidgetEditor;
    std::unique_ptr<DeclarativeUI::BasicUIBuilder> mUIBuilder;
    bool mGuiBuilt = false;
};

} // namespace Corvell::JuceCorvellLib::Debug
