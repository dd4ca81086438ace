/*
 * Writes a small resources folder to a temporary place, opens a real widget editor window over it,
 * and lets tests drive that window by component name. The GUI texts are built or held here, so a
 * test can leave out one part or compare a saved file with its exact source. The fixture's
 * constructor writes the files, and Open then creates the window. Open must come before the
 * accessors, which go through the window without checking it.
 */
#pragma once

#include "tests/jucecorvelllib/debug/DebugToolTestSupport.h"
#include "tests/support/ScopedResourcesFolder.h"
#include "tests/support/TestEnvironment.h"

#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/debug/WidgetEditor.h"
#include "jucecorvelllib/src/debug/WidgetEditorPanels.h"
#include "jucecorvelllib/src/debug/WidgetTemplateCatalogue.h"
#include "jucecorvelllib/src/widgets/text/CodeBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** A resources folder with the widget editor's GUI file (all its named parts), a main GUI file
    "<module>_gui.xml" (components "styled" with style a:b over b, "plain", an include
    "gui_xml/sub.xml" with "included", and an include that climbs out to "escaped"). */
namespace WidgetEditorTesting
{
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::Debug;
using DeclarativeUI::SmartComponent;
namespace fs = std::filesystem;

// The main GUI file is named after the running binary: its path is cut down to the file name, the
// extension is dropped and "_gui.xml" is added, so "tests.dll" would give "tests_gui.xml".
inline std::string ModuleGuiFile()
{
    return Corvell::RemoveExtension(Corvell::GetFileName(Corvell::GetDyLibFullPath())) + "_gui.xml";
}

// EditorGui writes these as plain components, except "catalog-panel", which is listed for lookups
// but written separately because it needs a child.
inline const char* const kNamed[] = { "open-templates-panel-button", "open-advanced-editor-panel-button", "advanced-editor-panel",
                               "catalog-panel", "side-panel", "widget-previewer", "component-editor-filename",
                               "style-editor-button-notifications", "style-editor-filename" };
const char* const kButtons[] = { "component-editor-save", "style-editor-previous", "style-editor-next",
                                 "style-editor-save", "erase-all-button", "catalog-templates-previous-button",
                                 "catalog-templates-next-button", "catalog-templates-back-button" };

// Builds the editor's GUI text without the one named part; the empty default leaves everything in.
// The two code boxes are written in any case, so naming one of them changes nothing.
inline std::string EditorGui(const std::string& without = "")
{
    std::string gui = "<rootnode><components>";
    for (const char* name : kNamed)
        if (name != without && std::string(name) != "catalog-panel")
            gui += std::string(R"(<smartcomponent x="0" y="0" w="50" h="20" title=")") + name + "\"/>";
    // The templates container is nested in the panel, so leaving out the panel drops both.
    if (without != "catalog-panel")
        gui += R"(<smartcomponent title="catalog-panel" x="0" y="0" w="500" h="500">)"
               R"(<smartcomponent title="catalog-templates" x="0" y="0" w="400" h="400" check-bounds="0"/></smartcomponent>)";
    for (const char* name : kButtons)
        if (name != without)
            gui += std::string(R"(<button x="0" y="0" w="50" h="20" title=")") + name + "\"/>";
    for (const char* name : { "component-editor", "style-editor" })
        gui += std::string(R"(<codebox x="0" y="0" w="200" h="40" title=")") + name + "\"/>";
    return gui + "</components></rootnode>";
}

// Tests search this text for whole lines, so spacing and attribute order matter. The style
// reference "a" is met by the title "a:b", whose second half names the parent "b". The include
// that climbs out stands before sub.xml, so refusing it must not end the search for "included".
inline const std::string kMainGui = "<rootnode>\n<components>\n"
                             "\t<smartcomponent title=\"styled\" x=\"1\" y=\"2\" w=\"3\" h=\"4\" predefined-style=\"a\"/>\n"
                             "\t<smartcomponent title=\"plain\" x=\"1\" y=\"2\" w=\"3\" h=\"4\"/>\n"
                             "\t<xmlfile_component filename=\"../outside.xml\"/>\n"
                             "\t<xmlfile_component filename=\"gui_xml/sub.xml\"/>\n"
                             "</components>\n<predefined-styles>\n"
                             "\t<predefined-style title=\"a:b\" w=\"10\"/>\n"
                             "\t<predefined-style title=\"b\" h=\"20\"/>\n"
                             "</predefined-styles>\n</rootnode>\n";
inline const std::string kSubGui = "<rootnode>\n<components>\n\t<smartcomponent title=\"included\" x=\"5\" y=\"6\" w=\"7\" h=\"8\"/>\n"
                            "</components>\n</rootnode>\n";
inline const std::string kOutsideGui = "<rootnode><components><smartcomponent title=\"escaped\" x=\"0\" y=\"0\"/></components></rootnode>";

// Binary mode keeps line ends as they are on disk, which the exact comparisons need. A file that
// cannot be opened gives an empty text and no error.
inline std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces an existing file. The stream is a temporary, so the text is flushed and the file closed
// when the statement ends, before the caller goes on to read it.
inline void Write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

struct EditorFixture
{
    explicit EditorFixture(const std::string& gui = EditorGui())
        : mRoot(MakeTempFolder("widgeteditor")), mFolder(mRoot / "resources"), mResources(mFolder)
    {
        Write(mFolder / "gui_xml/gui-widget-editor-generated.xml", gui);
        Write(mFolder / ModuleGuiFile(), kMainGui);
        Write(mFolder / "gui_xml/sub.xml", kSubGui);
        // This file goes beside the resources folder and not into it, so it exists and can be
        // reached by "../", but lies outside.
        Write(mRoot / "outside.xml", kOutsideGui);
    }

    // Returns the window even when its GUI failed to build. The fixture keeps ownership, and a
    // second call destroys the earlier window and ends references to it.
    WidgetEditorWindow& Open()
    {
        mWindow = std::make_unique<WidgetEditorWindow>(true, nullptr);
        return *mWindow;
    }
    WidgetEditorAdvancedPanel& Panel() { return *mWindow->GetWidgetEditor()->GetAdvancedPanel(); }
    // Needs a built GUI and an existing name, since neither pointer is checked. Where a part may
    // be missing, test GetShared and FindComponent first.
    SmartComponent& Named(const std::string& name) { return *mWindow->GetWidgetEditor()->GetShared()->FindComponent(name); }
    // Reads the component's own visible flag, so a part inside a hidden panel can still count as
    // shown.
    bool Shown(const std::string& name) { return Named(name).isVisible(); }
    // Calls the listeners directly instead of sending a mouse event through JUCE, so it works on a
    // component that is hidden or covered.
    void Click(const std::string& name)
    {
        SmartComponent& component = Named(name);
        for (auto* listener : component.GetListeners())
            listener->onSmartComponentClicked(&component, DebugMouse(component, {}));
    }
    std::string CodeText(const std::string& name)
    {
        // The cast to a reference throws std::bad_cast when the named component is not a code box.
        return dynamic_cast<CodeBox&>(Named(name)).GetEditor().getText().toStdString();
    }
    void SetCode(const std::string& name, const std::string& text)
    {
        // The false argument stops JUCE from sending a text change message, so listeners are not
        // told of the new text.
        dynamic_cast<CodeBox&>(Named(name)).GetEditor().setText(text, false);
    }
    WidgetEditorCatalogPanel& Catalog() { return dynamic_cast<WidgetEditorCatalogPanel&>(*mWindow->GetWidgetEditor()->GetCatalogPanel()); }
    /** The catalogue's tiles on show, in the container's order. */
    std::vector<WidgetTemplateComponent*> ShownTiles()
    {
        std::vector<WidgetTemplateComponent*> tiles;
        for (juce::Component* child : Catalog().GetTemplatesContainer()->getChildren())
            if (auto* tile = dynamic_cast<WidgetTemplateComponent*>(child); tile != nullptr && tile->isVisible())
                tiles.push_back(tile);
        return tiles;
    }

    // First in, last out: JUCE's timer thread, started by the windows' timers, must stop
    // before the program's statics go.
    juce::ScopedJuceInitialiser_GUI mJuce;
    fs::path mRoot;
    // Members are initialised in this order, each path from the one before, so mRoot, mFolder and
    // mResources must keep their places.
    fs::path mFolder;
    ScopedResourcesFolder mResources;
    // Declared last and so destroyed first, while the resources folder and JUCE are still in
    // place.
    std::unique_ptr<WidgetEditorWindow> mWindow;
};

} // namespace WidgetEditorTesting

} // namespace KeystrandTest
