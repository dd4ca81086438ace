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
    std::string& xml;
    std::string leftOut;

    void Add(const std::string& name, const std::string& element)
    {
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
        Add(name, "<browsercombobox title=\"" + name + "\" item-type=\"" + items + "\" x=\"10\" y=\"" + std::to_string(y)
                      + "\" w=\"300\" h=\"30\"><textbox title=\"" + name + " text\" x=\"0\" y=\"0\" w=\"270\" h=\"30\""
                      + " editable=\"1\"/><button title=\"" + name + " button\" x=\"270\" y=\"0\" w=\"30\" h=\"30\"/>"
                      + "</browsercombobox>");
    }
};

/** The basic builder, its preset manager given by the test (null: none). */
class PresetPopupsBuilder : public Corvell::JuceCorvellLib::DeclarativeUI::BasicUIBuilder
{
public:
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
        mBrowser = mController.get();
        mManager.SetPresetBrowserController(std::move(mController));
    }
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

    juce::ScopedJuceInitialiser_GUI mJuce;
    PresetBrowserController* mBrowser = nullptr;
    std::unique_ptr<SmartComponent> mViewRoot;
    std::unique_ptr<PresetPopupsBuilder> mBuilder;
};

/** The menu as lines, sub-menus indented under "> title": "id text [ticked]". */
inline std::vector<std::string> MenuTree(const juce::PopupMenu& menu, const std::string& indent = {})
{
    std::vector<std::string> lines;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const juce::PopupMenu::Item& item = it.getItem();
        if (item.subMenu != nullptr)
        {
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
