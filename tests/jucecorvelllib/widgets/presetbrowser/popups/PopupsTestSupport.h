/*
 * Builds popup widgets from XML text over a real controller and gives tests typed access to them.
 * The XML helpers write the children, each of which can be left out by name to provoke a build
 * error. The fixture starts the controller, hands it to the preset manager and keeps a raw pointer
 * to it; Build then makes a new root and a builder that reports that manager, writes the text to a
 * temporary file and loads it. Get looks in the latest build only, so references from an earlier
 * one are no longer valid. MenuTree turns a menu into lines that tests can compare.
 */
#pragma once

// The preset popups over a real database: factory banks "Grand" and "Shared", user banks
// "Mine" and "Shared", a preset manager that owns the browser controller, and a builder whose
// widgets reach that manager.

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/PresetBrowser/BrowserControllerFixture.h"

#include "jucecorvelllib/src/DeclarativeUI/BasicUIBuilder.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** Appends a popup's children to its XML text, leaving out the one named `leftOut`. */
struct PopupChildrenXml
{
    // A reference to the caller's string, which grows in place and must outlive this helper.
    std::string& xml;
    std::string leftOut;

    void Add(const std::string& name, const std::string& element)
    {
        // The whole name must match, so leaving out a combo box also drops the text box and button
        // nested in its element.
        if (name != leftOut)
            xml += element;
    }
    void Box(const std::string& name, int y)
    {
        Add(name, "<textbox title=\"" + name + "\" x=\"10\" y=\"" + std::to_string(y)
                      + "\" w=\"300\" h=\"30\" editable=\"1\"/>");
    }
    void Combo(const std::string& name, const char* items, int y)
    {
        // The inner titles are the combo box's own title plus " text" and " button", as in "Save
        // Pack Selector text". The inner widths, 270 and 30, fill the 300 of the combo box.
        Add(name, "<browsercombobox title=\"" + name + "\" item-type=\"" + items + "\" x=\"10\" y=\"" + std::to_string(y)
                      + "\" w=\"300\" h=\"30\"><textbox title=\"" + name + " text\" x=\"0\" y=\"0\" w=\"270\" h=\"30\""
                      + " editable=\"1\"/><button title=\"" + name + " button\" x=\"270\" y=\"0\" w=\"30\" h=\"30\"/>"
                      + "</browsercombobox>");
    }
};

// Bit flags: 1 | 2 gives 3, so each optional child can be asked for alone or with the other.
constexpr unsigned kArtist = 1;
constexpr unsigned kViewers = 2;
constexpr unsigned kAllOptional = kArtist | kViewers;

/** The popup's children; `leftOut` names one required child to leave out. */
inline std::string SavePopupXml(unsigned optional = kAllOptional, const std::string& leftOut = {})
{
    std::string xml = R"(<preset-save-popup title="PresetSavePopup" x="0" y="0" w="600" h="500" hide="1">)";
    PopupChildrenXml children {xml, leftOut};
    const auto add = [&](const std::string& name, const std::string& element) { children.Add(name, element); };
    const auto box = [&](const std::string& name, int y) { children.Box(name, y); };
    const auto combo = [&](const std::string& name, const char* items, int y) { children.Combo(name, items, y); };
    const auto button = [&](const std::string& name, int x) {
        add(name, "<button title=\"" + name + "\" x=\"" + std::to_string(x) + "\" y=\"450\" w=\"100\" h=\"30\"/>");
    };
    button("Toolbar_Save_Title", 10);
    box("Save Preset Name Editor", 40);
    box("Save Author Name Editor", 80);
    if (optional & kArtist)
        box("Save Artist Name Editor", 120);
    combo("Save Pack Selector", "Packs", 160);
    combo("Save Type Selector", "Types", 200);
    box("Save Comment Name Editor", 240);
    // Appended straight to the text, so only the flag decides on this child; `leftOut` has no
    // effect on it.
    if (optional & kViewers)
        xml += R"(<simplefilledcomponent title="Save Viewer Characteristics Styles" x="10" y="280" w="580" h="40")"
               R"( item-h="30" elem-by-row="3" padding="5"/>)";
    button("Save Buttons Cancel", 200);
    button("Save Buttons Ok", 320);
    return xml + "</preset-save-popup>";
}

inline std::string MessagePopupXml()
{
    return R"(<message-popup title="MessagePopup" x="0" y="0" w="400" h="300" hide="1">)"
           R"(<label title="MessagePopup Title" x="0" y="10" w="400" h="30"/>)"
           R"(<label title="MessagePopup Message" x="20" y="60" w="360" h="100"/>)"
           R"(<button title="MessagePopup Buttons 1" x="20" y="250" w="100" h="30"/>)"
           R"(<button title="MessagePopup Buttons 2" x="150" y="250" w="100" h="30"/>)"
           R"(<button title="MessagePopup Buttons 3" x="280" y="250" w="100" h="30"/>)"
           "</message-popup>";
}

/** The basic builder, its preset manager given by the test (null: none). */
class PresetPopupsBuilder : public Corvell::JuceCorvellLib::DeclarativeUI::BasicUIBuilder
{
public:
    // The manager is borrowed and has to outlive the builder. Null is allowed, and
    // GetPresetManager then returns null to whoever asks.
    PresetPopupsBuilder(SmartComponent* root, Corvell::JuceCorvellLib::IPresetManager* manager)
        : BasicUIBuilder(root), mManager(manager)
    {
    }
    Corvell::JuceCorvellLib::IPresetManager* GetPresetManager() override { return mManager; }

private:
    Corvell::JuceCorvellLib::IPresetManager* mManager;
};

class PresetPopupsTest : public BrowserControllerTest
{
protected:
    void SetUp() override
    {
        BrowserControllerTest::SetUp();
        StartController();
        // The raw pointer is taken before the move, which leaves `mController` empty.
        mBrowser = mController.get();
        mManager.SetPresetBrowserController(std::move(mController));
    }
    // The widgets go before the controller they were built over, and the builder before the root
    // it points to. `mBrowser` must not be used once the manager has let go of the controller.
    void TearDown() override
    {
        mBuilder.reset();
        mViewRoot.reset();
        mManager.SetPresetBrowserController(nullptr);
    }

    /** Builds `components` into a fresh 800 x 600 root; the manager is the fixture's unless
        `withManager` is false. */
    Corvell::JuceCorvellLib::DeclarativeUI::ViewBuildResult Build(const std::string& components, bool withManager = true)
    {
        // The old builder holds a raw pointer to the old root, so it is dropped before the next
        // line destroys that root.
        mBuilder.reset();
        mViewRoot = std::make_unique<SmartComponent>("root");
        mViewRoot->setSize(800, 600);
        mBuilder = std::make_unique<PresetPopupsBuilder>(mViewRoot.get(), withManager ? &mManager : nullptr);
        const fs::path file = MakeTempFolder("popups-view") / "view.xml";
        WriteFile(file, "<rootnode><components>" + components + "</components></rootnode>");
        return Corvell::JuceCorvellLib::DeclarativeUI::TryBuildUI(*mBuilder, file.string());
    }

    template <typename T>
    T& Get(const std::string& title)
    {
        return FindBuilt<T>(*mBuilder, title);
    }

    // Declared before the view and the builder, so JUCE's GUI is running before they exist and
    // stops after they are gone.
    juce::ScopedJuceInitialiser_GUI mJuce;
    PresetBrowserController* mBrowser = nullptr;
    std::unique_ptr<SmartComponent> mViewRoot;
    std::unique_ptr<PresetPopupsBuilder> mBuilder;
};

/** The menu as lines, sub-menus indented under "> title": "id text [ticked]". */
inline std::vector<std::string> MenuTree(const juce::PopupMenu& menu, const std::string& indent = {})
{
    std::vector<std::string> lines;
    // The iterator stays on one level by default, so sub-menus are walked by the recursion below,
    // which adds two spaces of indent per level.
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const juce::PopupMenu::Item& item = it.getItem();
        if (item.subMenu != nullptr)
        {
            // A sub-menu's own line shows its title without an id, which lets a test tell it from
            // an entry.
            lines.push_back(indent + "> " + item.text.toStdString());
            for (const std::string& line : MenuTree(*item.subMenu, indent + "  "))
                lines.push_back(line);
        }
        else
            lines.push_back(indent + std::to_string(item.itemID) + " " + item.text.toStdString()
                            + (item.isTicked ? " ticked" : ""));
    }
    return lines;
}

} // namespace KeystrandTest
