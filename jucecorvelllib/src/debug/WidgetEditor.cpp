/*
 * Opens a window whose content is built from an XML file and holds two panels, one shown at a
 * time. The window's constructor works out the file path and calls BuildGUI, which creates the
 * content component first and then a builder that fills it. The content's InitAfterAllGUILoaded
 * finds the named parts, creates both panels and listens to the two buttons that switch between
 * them. BuildGUI takes an existing advanced panel as the sign that this step ran, and attaches the
 * content to the window after that. Teardown runs the other way: content detached, panels and
 * listeners gone, builder last.
 */
#include "jucecorvelllib/src/debug/WidgetEditor.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/debug/WidgetEditorPanels.h"
#include "jucecorvelllib/src/debug/WidgetPreviewer.h"
#include "jucecorvelllib/src/debug/WidgetTemplateCatalogue.h"

namespace Corvell::JuceCorvellLib::Debug
{

namespace
{
// Layout area given to the content before the GUI file is built; the window later takes its size
// from the content.
constexpr int kDefaultWidth = 1200;
constexpr int kDefaultHeight = 800;

// Turns a failed lookup into an exception, so callers can bind a reference and need no null check
// of their own.
DeclarativeUI::SmartComponent& Required(DeclarativeUI::SShared& shared, const std::string& name)
{
    DeclarativeUI::SmartComponent* found = shared.FindComponent(name);
    if (found == nullptr)
        CORVELL_THROW("Component \"" + name + "\" not found.");
    return *found;
}
} // namespace

WidgetEditor::WidgetEditor(WidgetEditorWindow* window, IPresetManager* presetManager)
    : SmartComponent("Widget Editor Panel"), ISmartComponentListener("Widget Editor Panel Listener"), mWindow(window),
      mPresetManager(presetManager)
{
}

WidgetEditor::~WidgetEditor()
{
    // Both pointers stay null when initialisation threw before the panels were ready, hence the
    // null check.
    for (DeclarativeUI::SmartComponent* button : { mOpenTemplatesButton, mOpenAdvancedEditorButton })
        if (button != nullptr)
            button->RemoveListener(this);
    mAdvancedPanel.reset();
    mCatalogPanel.reset();
}

void WidgetEditor::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    SmartComponent::InitAfterAllGUILoaded(shared);
    // Must be set before either panel's Init, because the panels look up their components through
    // GetShared.
    mShared = &shared;
    // All four parts are looked up before a panel is created. A missing one throws while
    // GetAdvancedPanel still returns null, so no half-wired panel is left behind.
    DeclarativeUI::SmartComponent& templates = Required(shared, "open-templates-panel-button");
    DeclarativeUI::SmartComponent& advanced = Required(shared, "open-advanced-editor-panel-button");
    DeclarativeUI::SmartComponent& advancedPanel = Required(shared, "advanced-editor-panel");
    DeclarativeUI::SmartComponent& catalogPanel = Required(shared, "catalog-panel");
    mAdvancedPanel = std::make_unique<WidgetEditorAdvancedPanel>(mPresetManager, &advancedPanel, this);
    mAdvancedPanel->Init();
    mCatalogPanel = std::make_unique<WidgetEditorCatalogPanel>(mPresetManager, &catalogPanel, this);
    mCatalogPanel->Init();
    // Stored after both Init calls have succeeded, so the destructor removes this listener just
    // from buttons that were reached.
    mOpenTemplatesButton = &templates;
    mOpenAdvancedEditorButton = &advanced;
    templates.AddListener(this);
    advanced.AddListener(this);
    mCatalogPanel->Show(true);
    mAdvancedPanel->Show(false);
}

void WidgetEditor::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    if (component == nullptr || mAdvancedPanel == nullptr || mCatalogPanel == nullptr)
        return;
    // The sender is compared by address; a click from another component changes nothing.
    if (component == mOpenTemplatesButton)
    {
        mCatalogPanel->Show(true);
        mAdvancedPanel->Show(false);
    }
    else if (component == mOpenAdvancedEditorButton)
    {
        mAdvancedPanel->Show(true);
        mCatalogPanel->Show(false);
    }
}

WidgetEditorWindow::WidgetEditorWindow(bool flag, IPresetManager* presetManager)
    : juce::DocumentWindow("Widget Editor", juce::Colour(0xFF1B1B20), juce::DocumentWindow::allButtons, false),
      mPresetManager(presetManager)
{
    // Without a display (tests, headless tools) the window is never placed on a desktop.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
        addToDesktop();
    setAlwaysOnTop(!flag);
    // Without a resources folder there is no file to build: never a path of the current directory.
    const std::string resources = Resources::GetInstance()->GetResourcesFolder();
    // The folder and the relative path are joined as they are, so the folder string must already
    // end with a separator.
    if (!resources.empty())
        mGuiFilePath = resources + "gui_xml/gui-widget-editor-generated.xml";
    BuildGUI();
}

WidgetEditorWindow::~WidgetEditorWindow()
{
    // The window does not own its content, so this drops the pointer before the editor behind it
    // is destroyed.
    clearContentComponent();
    // The panels hold pointers into the built tree: the content goes before its builder.
    mWidgetEditor.reset();
    mUIBuilder.reset();
}

void WidgetEditorWindow::closeButtonPressed()
{
    if (mCloseCallback)
        mCloseCallback();
}

bool WidgetEditorWindow::BuildGUI()
{
    mWidgetEditor = std::make_unique<WidgetEditor>(this, mPresetManager);
    // The GUI file lays its components out in this area; the window then fits it.
    mWidgetEditor->setSize(kDefaultWidth, kDefaultHeight);
    // The builder receives a raw pointer to the editor, which therefore has to exist first and
    // keep its address.
    mUIBuilder = std::make_unique<DeclarativeUI::BasicUIBuilder>(mWidgetEditor.get());
    bool built = false;
    try
    {
        // The tests short-circuit: an empty path never reaches the builder, and a build that
        // reports success without having created the advanced panel still counts as failed.
        built = !mGuiFilePath.empty() && mUIBuilder->BuildUIFromXML(mGuiFilePath, nullptr) && mWidgetEditor->GetAdvancedPanel() != nullptr;
    }
    catch (const std::exception& error)
    {
        // An exception ends here as a log entry; built stays false and the failure branch below
        // runs.
        CLog::Log("gui", kLogError, error.what());
    }
    mGuiBuilt = built;
    if (built)
    {
        AttachGUI();
        // Centring asks the main display, which a headless run does not have.
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr)
            centreWithSize(getWidth(), getHeight());
        return true;
    }
    CLog::Log("gui", kLogError, "assert fail  => isGuiXmlOK");
    CLog::Log("gui", kLogError, "at file : ", __FILE__, " line ", __LINE__);
    CLog::Log("gui", kLogError, "Build ui failed for file ", mGuiFilePath);
    // During construction the callback is still empty, so this call can take effect just when
    // BuildGUI is run again later.
    if (mCloseCallback)
        mCloseCallback();
    return false;
}

void WidgetEditorWindow::AttachGUI()
{
    if (mWidgetEditor == nullptr)
    {
        CLog::Log("gui", kLogError, "can not attach because of nullptr");
        return;
    }
    // Without a display the window was never added to the desktop, and it is then left hidden.
    if (isOnDesktop())
        setVisible(true);
    // The second argument resizes the window to fit the content; deleting the content remains the
    // job of mWidgetEditor.
    setContentNonOwned(mWidgetEditor.get(), true);
    mWidgetEditor->setBounds(0, 0, getWidth(), getHeight());
}

} // namespace Corvell::JuceCorvellLib::Debug
