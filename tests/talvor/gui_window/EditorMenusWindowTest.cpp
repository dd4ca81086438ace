// The product's editor's menus and lists in the toolkit's own menu windows, over the editor
// drawn through OpenGL and in software: what a user sees in them, and that a click on an entry
// closes them; and the browser after another copy of the bundle indexed its presets.

#include "tests/support/TestEnvironment.h"
#include "tests/talvor/gui_window/EditorWindowTest.h"

#include "basictools/resources/Resources.h"
#include "basictools/stlutils/ScopeExit.h"
#include "jucecorvelllib/src/DeclarativeUI/GuiResolutions.h"
#include "jucecorvelllib/src/DeclarativeUI/MenuRunner.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/editors/adsr/ADSREnvelope.h"
#include "jucecorvelllib/src/widgets/files/IFileChooser.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SimpleFilledComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultList.h"
#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"
#include "jucecorvelllib/src/widgets/text/MessageManagerControlled.h"
#include "jucecorvelllib/src/widgets/text/TextTooltipManager.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace KeystrandTest
{
namespace
{

using Corvell::JuceCorvellLib::BrowserToolbarPreset;
using Corvell::JuceCorvellLib::FileChooserRequest;
using Corvell::JuceCorvellLib::IFileChooser;
using Corvell::JuceCorvellLib::PresetsResultList;
using Corvell::JuceCorvellLib::DeclarativeUI::MenuRunner;
using Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent;

float Brightness(juce::Colour c) { return c.getPerceivedBrightness(); }

/** Writes `picture` to "<folder>/<name>.png" when KEYSTRAND_PICTURES names a folder: to look
    at what the window showed. */
void Keep(const Picture& picture, const std::string& name)
{
    const char* folder = std::getenv("KEYSTRAND_PICTURES");
    if (folder == nullptr || picture.pixels.empty())
        return;
    juce::Image image(juce::Image::RGB, picture.width, picture.height, false);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            image.setPixelAt(x, y, picture.At(picture.origin + juce::Point<int>(x, y)));
    juce::String file = juce::String(name).replaceCharacters(" /.%", "____") + ".png";
    juce::File out = juce::File(folder).getChildFile(file);
    juce::FileOutputStream stream(out);
    stream.setPosition(0);
    stream.truncate();
    juce::PNGImageFormat().writeImageToStream(image, stream);
}

/** One row of an open menu window. */
struct MenuEntry
{
    std::string text;
    juce::Rectangle<int> area; ///< on the screen
    bool separator = false;
    bool header = false;
    bool enabled = false; ///< picked by a click, or opens its submenu
    bool subMenu = false;
    bool ticked = false;
};

/** An open menu window of the toolkit, as the message thread sees it. */
struct OpenMenu
{
    const juce::Component* window = nullptr;
    juce::Rectangle<int> area; ///< on the screen
    juce::Colour background;   ///< what its look-and-feel fills it with
    juce::Image drawn;         ///< what it paints
    std::vector<MenuEntry> entries;

    const MenuEntry* Entry(const std::string& text) const
    {
        for (const MenuEntry& entry : entries)
            if (entry.text == text)
                return &entry;
        return nullptr;
    }
};

/** The toolkit's menu windows on the desktop, in the order they opened. Message thread. */
std::vector<OpenMenu> OpenMenus()
{
    std::vector<OpenMenu> menus;
    juce::Desktop& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        juce::Component* window = desktop.getComponent(i);
        if (window == nullptr || window->getName() != "menu" || !window->isVisible())
            continue;
        OpenMenu menu;
        menu.window = window;
        menu.area = window->getScreenBounds();
        menu.background = window->findColour(juce::PopupMenu::backgroundColourId);
        menu.drawn = window->createComponentSnapshot(window->getLocalBounds(), false);
        for (juce::Component* row : window->getChildren())
        {
            if (!row->isVisible())
                continue;
            MenuEntry entry;
            entry.area = row->getScreenBounds();
            // The rows are the toolkit's own; their accessibility handlers tell what they hold.
            if (juce::AccessibilityHandler* handler = row->getAccessibilityHandler())
            {
                entry.text = handler->getTitle().toStdString();
                const juce::AccessibleState state = handler->getCurrentState();
                entry.subMenu = state.isExpandable();
                entry.ticked = state.isChecked();
                entry.enabled = handler->getRole() == juce::AccessibilityRole::menuItem;
            }
            auto* custom = dynamic_cast<juce::PopupMenu::CustomComponent*>(row->getChildComponent(0));
            entry.header = custom != nullptr && !custom->isTriggeredAutomatically();
            if (entry.header)
                entry.enabled = false;
            entry.separator = entry.text.empty() && custom == nullptr;
            menu.entries.push_back(entry);
        }
        menus.push_back(menu);
    }
    return menus;
}

/** The pixels of `area` brighter than `ground` by `above`, and the rows that hold one. */
struct Ink
{
    int pixels = 0;
    int rows = 0;
};

Ink InkOf(const Picture& picture, juce::Rectangle<int> area, juce::Colour ground, float above)
{
    Ink ink;
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        bool inked = false;
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (Brightness(picture.At({ x, y })) > Brightness(ground) + above)
            {
                ++ink.pixels;
                inked = true;
            }
        ink.rows += inked ? 1 : 0;
    }
    return ink;
}

std::string Joined(const std::vector<std::string>& path)
{
    std::string text;
    for (const std::string& part : path)
        text += (text.empty() ? "" : " > ") + part;
    return text.empty() ? "the menu" : text;
}

/** A file dialog the user closes at once. */
class CancellingChooser : public IFileChooser
{
public:
    void Choose(const FileChooserRequest& request, Done done) override
    {
        mTitles.push_back(request.mTitle);
        done({});
    }
    std::vector<std::string> mTitles;
};

class EditorMenusWindowTest : public UserPointerWindowTest
{
protected:
    void TearDown() override
    {
        if (mWindow != 0)
        {
            LeftButton(false);
            RunOnMessageThread([] { juce::PopupMenu::dismissAllActiveMenus(); });
            Eventually([this] { return Menus().empty(); });
        }
        UserPointerWindowTest::TearDown();
    }

    std::vector<OpenMenu> Menus() const
    {
        return RunOnMessageThread([] { return OpenMenus(); });
    }

    /** The menus open once `count` windows show, the last one laid out with its rows. */
    std::vector<OpenMenu> WaitForMenus(std::size_t count)
    {
        std::vector<OpenMenu> menus;
        Eventually([&] {
            menus = Menus();
            return menus.size() == count && !menus.back().entries.empty();
        });
        mMenuOpened = std::chrono::steady_clock::now();
        return menus;
    }

    /** Whether the row of `entry` in an open menu is highlighted. */
    bool Highlighted(const MenuEntry& entry) const
    {
        return RunOnMessageThread([&] {
            for (const OpenMenu& menu : OpenMenus())
                for (juce::Component* row : menu.window->getChildren())
                    if (row->getScreenBounds() == entry.area)
                        if (juce::AccessibilityHandler* handler = row->getAccessibilityHandler())
                            return handler->getCurrentState().isFocused();
            return false;
        });
    }

    /** Opens the menu of `button` with a click on it, then each submenu of `path` as a user
        does: the pointer rests on its entry. The menu windows open then, the last one `path`'s. */
    std::vector<OpenMenu> OpenMenuAlong(const std::string& button, const std::vector<std::string>& path)
    {
        const juce::Rectangle<int> area = ScreenAreaOf(button);
        EXPECT_FALSE(area.isEmpty()) << button;
        UserClick(area.getCentre());
        std::vector<OpenMenu> menus = WaitForMenus(1);
        if (menus.size() != 1)
        {
            ADD_FAILURE() << "the click on " << button << " opened " << menus.size() << " menu windows";
            return {};
        }
        for (const std::string& step : path)
        {
            const MenuEntry* entry = menus.back().Entry(step);
            if (entry == nullptr || !entry->subMenu)
            {
                ADD_FAILURE() << "no submenu " << step << " in " << Joined(path);
                return {};
            }
            MovePointer(entry->area.getCentre());
            const std::size_t count = menus.size() + 1;
            menus = WaitForMenus(count);
            if (menus.size() != count)
            {
                ADD_FAILURE() << "resting on " << step << " opened no submenu";
                return {};
            }
        }
        return menus;
    }

    /** The user picks `entry` of the last menu opened with a click on its row. */
    void Pick(const MenuEntry& entry)
    {
        MovePointer(entry.area.getCentre());
        ASSERT_TRUE(Eventually([&] { return Highlighted(entry); })) << entry.text << " is not highlighted under the pointer";
        // The toolkit takes no click in the first quarter second of a menu, which is the
        // release of the click that opened it: a user takes that long to aim anyway.
        WaitUntil([this] { return std::chrono::steady_clock::now() > mMenuOpened + std::chrono::milliseconds(400); });
        UserClick(entry.area.getCentre());
        // The pick reaches its owner once the toolkit has the pointer again.
        EXPECT_TRUE(Eventually([] { return !RunOnMessageThread([] { return MenuRunner::HasPendingPick(); }); }))
            << entry.text << " never reached its owner";
    }

    /** Checks what a user sees of `menu` on the screen: its dark ground over the editor, light
        text on each entry (dimmer on disabled ones, but there), the text of section titles no
        taller than the entries'. */
    void ExpectLightOnDark(const OpenMenu& menu, const std::string& name)
    {
        SCOPED_TRACE(name);
        const juce::Point<int> groundAt(menu.area.getRight() - 3, menu.area.getCentreY());
        const juce::Colour background = menu.background.withAlpha(1.0f);
        const auto lit = [&](const Picture& p, const MenuEntry& entry) {
            return InkOf(p, entry.area, background, entry.enabled || entry.header ? 0.3f : 0.1f).pixels;
        };
        // What the menu paints, wherever it differs from what the screen shows there.
        const auto apart = [&](const Picture& p) {
            int count = 0;
            for (int y = 0; y < menu.drawn.getHeight(); ++y)
                for (int x = 0; x < menu.drawn.getWidth(); ++x)
                {
                    const juce::Colour want = menu.drawn.getPixelAt(x, y);
                    const juce::Colour seen = p.At(menu.area.getPosition() + juce::Point<int>(x, y));
                    if (std::abs(want.getRed() - seen.getRed()) + std::abs(want.getGreen() - seen.getGreen())
                            + std::abs(want.getBlue() - seen.getBlue()) > 24)
                        ++count;
                }
            return count;
        };
        const auto painted = [&](const Picture& p) {
            return apart(p) == 0 && p.At(groundAt) == background
                && std::all_of(menu.entries.begin(), menu.entries.end(),
                               [&](const MenuEntry& entry) { return entry.separator || lit(p, entry) > 20; });
        };
        Picture picture;
        Eventually([&] {
            picture = Picture::OfScreen(menu.area);
            return painted(picture);
        });
        Keep(picture, name + " " + Renderer());
        const juce::Colour ground = picture.At(groundAt);
        EXPECT_EQ(apart(picture), 0) << "pixels of the " << menu.area.toString() << " where the screen does not show the menu";
        EXPECT_EQ(ground, background) << "the menu's ground reaches the screen, over the editor";
        for (const juce::Point<int> corner : { menu.area.getTopLeft(), menu.area.getTopRight().translated(-1, 0),
                                               menu.area.getBottomLeft().translated(0, -1),
                                               menu.area.getBottomRight().translated(-1, -1) })
            EXPECT_EQ(picture.At(corner), background) << "the corner at " << corner.toString();
        EXPECT_LT(Brightness(ground), 0.25f) << "the ground is dark: " << ground.toDisplayString(false);
        int itemInk = 0;
        for (const MenuEntry& entry : menu.entries)
        {
            if (entry.separator)
                continue;
            EXPECT_GT(lit(picture, entry), 20) << "light text on " << entry.text;
            if (!entry.header)
                itemInk = std::max(itemInk, InkOf(picture, entry.area, ground, 0.1f).rows);
        }
        // The toolkit gives a title's row half an entry more above it; its text is what shows.
        for (const MenuEntry& entry : menu.entries)
            if (entry.header)
            {
                EXPECT_LE(InkOf(picture, entry.area, ground, 0.1f).rows, itemInk) << "the title " << entry.text;
            }
    }

    struct Walked
    {
        std::size_t menus = 0; ///< the menu and its submenus
        std::size_t picks = 0; ///< the entries that do something
    };

    /** Opens the menu of `button` and each of its submenus, as a user does, and checks what each
        shows; then picks each enabled entry with a click on its row, one opening each: the menu
        closes, and `cleanUp` puts away what the entry opened. */
    Walked WalkEveryEntry(const std::string& button, const std::string& name, const std::function<void()>& cleanUp)
    {
        std::vector<std::vector<std::string>> menus { {} };
        std::vector<std::vector<std::string>> picks;
        for (std::size_t k = 0; k < menus.size(); ++k)
        {
            const std::vector<std::string> path = menus[k];
            const std::vector<OpenMenu> open = OpenMenuAlong(button, path);
            if (open.empty())
                return {};
            ExpectLightOnDark(open.back(), name + " " + Joined(path));
            for (const MenuEntry& entry : open.back().entries)
            {
                if (entry.separator || entry.header)
                    continue;
                EXPECT_FALSE(entry.text.empty()) << "an entry without its text in " << Joined(path);
                std::vector<std::string> next = path;
                next.push_back(entry.text);
                if (entry.subMenu)
                    menus.push_back(next);
                else if (entry.enabled)
                    picks.push_back(next);
            }
            RunOnMessageThread([] { juce::PopupMenu::dismissAllActiveMenus(); });
            if (!Eventually([this] { return Menus().empty(); }))
            {
                ADD_FAILURE() << Joined(path) << " stays open";
                return {};
            }
        }
        for (const std::vector<std::string>& pick : picks)
        {
            SCOPED_TRACE(Joined(pick));
            const std::vector<std::string> parents(pick.begin(), pick.end() - 1);
            const std::vector<OpenMenu> open = OpenMenuAlong(button, parents);
            const MenuEntry* entry = open.empty() ? nullptr : open.back().Entry(pick.back());
            if (entry == nullptr)
            {
                ADD_FAILURE() << "the entry is gone";
                continue;
            }
            Pick(*entry);
            EXPECT_TRUE(Eventually([this] { return Menus().empty(); })) << "the menu closes";
            cleanUp();
            EXPECT_TRUE(RunOnMessageThread([this] { return Root().isShowing(); })) << "the editor still shows";
            RunOnMessageThread([] { juce::PopupMenu::dismissAllActiveMenus(); });
            if (!Eventually([this] { return Menus().empty(); }))
                return {};
        }
        return { menus.size(), picks.size() };
    }

    BrowserToolbarPreset* Toolbar() const { return dynamic_cast<BrowserToolbarPreset*>(Find("Preset Toolbar")); }

    /** "Save Preset As..." picked with the pointer from the toolbar's settings menu; the form is open. */
    void PickSaveAsFromTheSettingsMenu()
    {
        const std::vector<OpenMenu> open = OpenMenuAlong("Toolbar_Settings_Button", {});
        ASSERT_EQ(open.size(), 1u);
        const MenuEntry* saveAs = open.back().Entry("Save Preset As...");
        ASSERT_NE(saveAs, nullptr);
        ASSERT_NO_FATAL_FAILURE(Pick(*saveAs));
        ASSERT_TRUE(Eventually([this] { return Shown("PresetSavePopup"); })) << "the form opens";
    }

    /** Saves a preset of one's own through the Save As form and loads it; its file's path. */
    std::string SaveOwnPreset(const std::string& name)
    {
        OpenSaveAsForm(name, "Test Player");
        EXPECT_TRUE(Click("Save Buttons Ok"));
        std::string saved;
        EXPECT_TRUE(WaitUntil([&] {
            saved = RunOnMessageThread([&] {
                Corvell::JuceCorvellLib::IPresetManager* presets = mController->GetPresetManager();
                const Corvell::JuceCorvellLib::PresetDataId id = presets->GetCurrentPresetState().mPreset.mId;
                return id.mName == name ? presets->FindPresetBrowserController()->GetPresetFilePath(id, true)
                                        : std::string();
            });
            return !saved.empty() && std::filesystem::exists(saved);
        })) << "the preset is saved and loaded";
        return saved;
    }

    /** Deletes it as the browser deletes a preset: the tests that follow list the factory presets only. */
    void DeleteOwnPreset(const std::string& saved)
    {
        RunOnMessageThread([&] {
            auto* browser = mController->GetPresetManager()->FindPresetBrowserController();
            EXPECT_TRUE(browser->DeletePreset(browser->GetModel()->GetPresetKeyFromPath(saved), saved));
        });
    }

    /** Closes the panels and forms an entry opened and puts the editor's size back. */
    void CloseWhatOpened(const std::string& resolution)
    {
        RunOnMessageThread([&] {
            for (const char* title : { "PresetSavePopup", "MessagePopup", "TextInputPopup", "AboutPanel",
                                       "Tutorial List Panel" })
                if (auto* panel = dynamic_cast<SmartComponent*>(Find(title)); panel != nullptr && panel->isVisible())
                    panel->CloseComponent();
            Corvell::JuceCorvellLib::DeclarativeUI::UIBuilder* builder = mController->GetJucedUIBuilder();
            if (builder->GetShared().mCurrentResolutionName != resolution)
                builder->GetGuiResolutions()->SetResolution(resolution);
        });
        WaitForMessageThread();
        // The root follows its content's size on a timer, and the server takes the window's new
        // size after that: clicks go where it shows.
        EXPECT_TRUE(WaitUntil([this] {
            return RunOnMessageThread([this] {
                const juce::Component* content = mController->GetRootViewComponent()->GetContent();
                return content != nullptr && content->getLocalBounds() == Root().getLocalBounds();
            });
        })) << "the editor takes its size back";
        EXPECT_TRUE(WaitForWindowArea()) << "the window takes its size back";
    }

    /** A menu the user dismisses with a click into another window, another program's or another
        of this process, leaves the keys with that window. */
    void ExpectAClickIntoAnotherWindowToKeepTheFocus()
    {
        SCOPED_TRACE(Renderer());
        ASSERT_TRUE(WaitForWindowArea());
        const juce::Rectangle<int> screen =
            RunOnMessageThread([] { return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea; });
        // A corner of the screen that neither the toolbar nor its menu covers.
        const juce::Rectangle<int> corner(screen.getRight() - 60, screen.getBottom() - 60, 50, 50);
        for (const bool ownProcess : { false, true })
        {
            SCOPED_TRACE(ownProcess ? "a window of this process" : "another program's window");
            std::optional<OtherProgramWindow> program;
            std::unique_ptr<juce::Component> editor;
            unsigned long other = 0;
            if (ownProcess)
                other = RunOnMessageThread([&] {
                    editor = std::make_unique<juce::Component>("Another editor");
                    editor->setOpaque(true);
                    editor->setBounds(corner);
                    editor->addToDesktop(0);
                    editor->setVisible(true);
                    return reinterpret_cast<unsigned long>(editor->getWindowHandle());
                });
            else
                other = program.emplace(corner.getX(), corner.getY(), corner.getWidth(), corner.getHeight()).Id();
            ASSERT_NE(other, 0u);
            // The user comes back to this editor afterwards: the next cases start with its window focused.
            const Corvell::ScopeExit comeBack([&] {
                FocusWindow(mWindow);
                RunOnMessageThread([&] { editor.reset(); });
            });
            // The keys are this editor's, as after a click into it.
            RunOnMessageThread([this] { Find("Volume Knob")->grabKeyboardFocus(); });
            const std::vector<OpenMenu> open = OpenMenuAlong("Toolbar_Settings_Button", {});
            ASSERT_EQ(open.size(), 1u);
            // The hand passes over the menu on its way to the other window.
            MovePointer(open.back().area.getCentre());
            ASSERT_TRUE(PointerTaken(mPointer));
            MovePointer(corner.getCentre());
            // Over a window of this process the toolkit takes the move in before the press: a
            // press it took in first landed where it had the pointer, in the menu, which stayed.
            if (ownProcess)
                ASSERT_TRUE(PointerTaken(mPointer));
            else
                ASSERT_TRUE(Eventually([&] { return RunOnMessageThread([&] { return juce::Desktop::getMousePosition() == mPointer; }); }));
            // The window manager gives the window its focus at the press. The toolkit hears of a
            // button in another window only when it asks the server, as the menu does on its timer.
            const auto buttonDown = [] {
                return RunOnMessageThread([] { return juce::ComponentPeer::getCurrentModifiersRealtime().isLeftButtonDown(); });
            };
            FocusWindow(other);
            LeftButton(true);
            const bool pressed = Eventually(buttonDown);
            // The button stays down for a few of the menu's turns.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            LeftButton(false);
            ASSERT_TRUE(pressed);
            // Asked again once released: a button the toolkit last knew as down makes every later
            // move a drag.
            ASSERT_TRUE(Eventually([&] { return !buttonDown(); }));
            ASSERT_TRUE(Eventually([this] { return Menus().empty(); })) << "the click dismisses the menu";
            WaitForMessageThread();
            // The dismissed menu's own steps have had their time.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            WaitForMessageThread();
            EXPECT_EQ(FocusedWindow(), other) << "the focus went to " << FocusedWindow() << ", the editor's window is " << mWindow;
        }
    }

    std::chrono::steady_clock::time_point mMenuOpened;
};

TEST_F(EditorMenusWindowTest, EveryEntryOfTheSettingsMenuIsLightOnDarkAndAClickOnItClosesTheMenu)
{
    SCOPED_TRACE(Renderer());
    const std::string resolution =
        RunOnMessageThread([this] { return mController->GetJucedUIBuilder()->GetShared().mCurrentResolutionName; });
    // A preset of one's own, loaded: its bank is one to export.
    std::string saved;
    ASSERT_NO_FATAL_FAILURE(saved = SaveOwnPreset("Window Menu Keys"));
    ASSERT_FALSE(saved.empty());

    CancellingChooser chooser;
    std::vector<std::string> links;
    RunOnMessageThread([&] { Toolbar()->SetFileChooser(&chooser); });
    SmartComponent::SetLinkOpener([&links](const std::string& address) { links.push_back(address); });

    const Walked walked = WalkEveryEntry("Toolbar_Settings_Button", "settings", [&] { CloseWhatOpened(resolution); });
    EXPECT_GE(walked.menus, 5u) << "the menu, and the submenus Export, Export Bank, Resize Window and Help";
    EXPECT_GE(walked.picks, 13u);
    SmartComponent::SetLinkOpener(nullptr);
    RunOnMessageThread([&] { Toolbar()->SetFileChooser(nullptr); });
    EXPECT_EQ(links.size(), 2u) << "the manual and the FAQ";
    EXPECT_GE(chooser.mTitles.size(), 3u) << "import, and the export of the preset and of its bank, ask for a file";
    DeleteOwnPreset(saved);
}

TEST_F(EditorMenusWindowTest, EveryEntryOfThePresetNamesMenuIsLightOnDarkAndAClickOnItClosesTheMenu)
{
    SCOPED_TRACE(Renderer());
    // Its entries load presets, each in its turn.
    const Walked walked = WalkEveryEntry("Toolbar_Preset_Preset", "presets", [this] { WaitForMessageThread(); });
    EXPECT_GE(walked.menus, 3u);
    EXPECT_GE(walked.picks, 6u) << "each factory preset at least once";
}

TEST_F(EditorMenusWindowTest, TheWaveformListIsLightOnDarkWithItsValueMarkedAndAClickPicksAnother)
{
    SCOPED_TRACE(Renderer());
    const juce::Rectangle<int> box = ScreenAreaOf("Waveform Combobox");
    ASSERT_FALSE(box.isEmpty());
    const std::string before = RunOnMessageThread([this] { return dynamic_cast<SmartComponent*>(Find("Waveform Combobox"))->GetText(); });
    ASSERT_NO_FATAL_FAILURE(UserClick(box.getCentre()));
    const std::vector<OpenMenu> open = WaitForMenus(1);
    ASSERT_EQ(open.size(), 1u) << "a click opens the list";
    const OpenMenu& list = open.front();
    ASSERT_GE(list.entries.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(ExpectLightOnDark(list, "waveform list"));

    const auto current = std::find_if(list.entries.begin(), list.entries.end(), [](const MenuEntry& e) { return e.ticked; });
    ASSERT_NE(current, list.entries.end()) << "the list marks its value";
    EXPECT_EQ(current->text, before);
    const auto other = std::find_if(list.entries.begin(), list.entries.end(),
                                    [](const MenuEntry& e) { return !e.ticked && e.enabled; });
    ASSERT_NE(other, list.entries.end());
    // The value's row carries a mark left of the texts, which the other rows lack.
    const Picture picture = Picture::OfScreen(list.area);
    const juce::Colour ground = list.background.withAlpha(1.0f);
    const auto inkFrom = [&](const MenuEntry& entry, int left, int right) {
        return InkOf(picture, entry.area.withLeft(left).withRight(right), ground, 0.3f).pixels;
    };
    int textStart = other->area.getRight();
    for (int x = other->area.getX(); x < other->area.getRight() && textStart == other->area.getRight(); ++x)
        if (inkFrom(*other, x, x + 1) > 0)
            textStart = x;
    EXPECT_GT(inkFrom(*current, current->area.getX(), textStart - 1), 10) << "the mark of " << current->text;
    EXPECT_EQ(inkFrom(*other, other->area.getX(), textStart - 1), 0) << other->text;

    ASSERT_NO_FATAL_FAILURE(Pick(*other));
    EXPECT_TRUE(Eventually([this] { return Menus().empty(); })) << "the list closes";
    EXPECT_TRUE(Eventually([&] {
        return RunOnMessageThread([this] { return dynamic_cast<SmartComponent*>(Find("Waveform Combobox"))->GetText(); }) == other->text;
    })) << "the picked waveform shows";
}

/** Holds the message thread inside the load of a preset, as a slow machine does, until the test
    lets it go. */
class StallOnPresetLoad : public Corvell::JuceCorvellLib::IPresetManager::IListener
{
public:
    void OnPresetListChanged() override {}
    void OnPresetLoaded() override
    {
        std::unique_lock<std::mutex> lock(mMutex);
        if (mLetGo)
            return;
        mStalled = true;
        // Bounded, so a test that fails does not hang the editor.
        mWake.wait_for(lock, std::chrono::seconds(5), [this] { return mLetGo; });
    }
    bool Stalled()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mStalled;
    }
    void LetGo()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mLetGo = true;
        }
        mWake.notify_all();
    }

private:
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mStalled = false;
    bool mLetGo = false;
};

TEST_F(EditorMenusWindowTest, AClickWhileThePickOfAPresetStillLoadsLandsWhereItWasPressed)
{
    SCOPED_TRACE(Renderer());
    // The user picks a preset from the names menu and keeps the pointer still; the load holds
    // the editor a moment; meanwhile the user moves to the names button and presses it.
    Corvell::JuceCorvellLib::IPresetManager* presets = mController->GetPresetManager();
    // An indexing that ends while the menu is open takes its entries away.
    ASSERT_TRUE(WaitUntil([&] {
        return RunOnMessageThread([&] {
            const auto* browser = presets->FindPresetBrowserController();
            return !browser->IsPopulating() && !browser->IsDatabaseTaskRunning();
        });
    }));
    // Its end tells the listeners through a message of its own.
    WaitForMessageThread();
    std::vector<OpenMenu> open = OpenMenuAlong("Toolbar_Preset_Preset", {});
    ASSERT_FALSE(open.empty());
    std::vector<std::string> path;
    const MenuEntry* preset = nullptr;
    for (int depth = 0; depth < 3 && preset == nullptr; ++depth)
    {
        for (const MenuEntry& entry : open.back().entries)
            if (entry.enabled && !entry.subMenu && !entry.ticked)
            {
                preset = &entry;
                break;
            }
        if (preset != nullptr)
            break;
        const auto sub = std::find_if(open.back().entries.begin(), open.back().entries.end(),
                                      [](const MenuEntry& e) { return e.subMenu && e.enabled; });
        ASSERT_NE(sub, open.back().entries.end()) << "a submenu of presets";
        path.push_back(sub->text);
        RunOnMessageThread([] { juce::PopupMenu::dismissAllActiveMenus(); });
        ASSERT_TRUE(Eventually([this] { return Menus().empty(); }));
        open = OpenMenuAlong("Toolbar_Preset_Preset", path);
        ASSERT_FALSE(open.empty());
    }
    ASSERT_NE(preset, nullptr) << "a preset to pick";
    const MenuEntry picked = *preset;

    StallOnPresetLoad stall;
    RunOnMessageThread([&] { presets->AddListener(&stall); });

    MovePointer(picked.area.getCentre());
    ASSERT_TRUE(Eventually([&] { return Highlighted(picked); })) << picked.text;
    WaitUntil([this] { return std::chrono::steady_clock::now() > mMenuOpened + std::chrono::milliseconds(400); });
    LeftButton(true);
    ASSERT_TRUE(Eventually([] {
        return RunOnMessageThread([] { return juce::ModifierKeys::currentModifiers.isLeftButtonDown(); });
    }));
    // Released, and from here the pointer rests: no tremble while the load starts.
    LeftButton(false);
    const bool stalled = WaitUntil([&] { return stall.Stalled(); });

    const juce::Point<int> target = RunOnMessageThread([this] { return Find("Toolbar_Preset_Preset")->getScreenBounds().getCentre(); });
    // A hand's move: its first step is still where the menu was.
    PointerTo(picked.area.getCentreX() + 4, picked.area.getCentreY() - 2);
    PointerTo((picked.area.getCentreX() + target.x) / 2, (picked.area.getCentreY() + target.y) / 2);
    PointerTo(target.x, target.y);
    mPointer = target;
    LeftButton(true);
    stall.LetGo();
    // The editor takes the press in while the button is still down, as a hand's click.
    const bool pressed = WaitUntil([] {
        return RunOnMessageThread([] { return juce::ModifierKeys::currentModifiers.isLeftButtonDown(); });
    });
    LeftButton(false);
    RunOnMessageThread([&] { presets->RemoveListener(&stall); });
    ASSERT_TRUE(stalled) << "the load of " << picked.text << " never reached the editor";
    ASSERT_TRUE(pressed);
    const std::vector<OpenMenu> after = WaitForMenus(1);
    EXPECT_EQ(after.size(), 1u) << "the press on the names button opens its menu";
}

// The popups opened from a menu's entry take the keys once the menu's window is gone: a
// user's Escape closes them, whatever had the keys before.
TEST_F(EditorMenusWindowTest, EscapeClosesThePopupsAClickOnTheirMenuEntryOpened)
{
    SCOPED_TRACE(Renderer());
    ASSERT_TRUE(WaitForWindowArea());
    const struct
    {
        const char* entry;
        const char* popup;
    } rows[] = { { "About", "AboutPanel" }, { "Tutorials", "Tutorial List Panel" } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.entry);
        // The keys with the Volume knob first, as a user's Tab gives them.
        RunOnMessageThread([this] { Find("Volume Knob")->grabKeyboardFocus(); });
        const std::vector<OpenMenu> open = OpenMenuAlong("Toolbar_Settings_Button", {});
        ASSERT_EQ(open.size(), 1u);
        const MenuEntry* entry = open.back().Entry(row.entry);
        ASSERT_NE(entry, nullptr);
        ASSERT_NO_FATAL_FAILURE(Pick(*entry));
        ASSERT_TRUE(Eventually([this] { return Menus().empty(); })) << "the menu closes";
        ASSERT_TRUE(Eventually([&] { return Shown(row.popup); })) << "the entry opens its popup";
        EXPECT_TRUE(Eventually([&] {
            return RunOnMessageThread([&] {
                juce::Component* focused = juce::Component::getCurrentlyFocusedComponent();
                juce::Component* popup = Find(row.popup);
                return focused != nullptr && (focused == popup || popup->isParentOf(focused));
            });
        })) << "the popup takes the keys";
        PressEscape();
        EXPECT_TRUE(Eventually([&] { return !Shown(row.popup); })) << "Escape closes it";
    }
}

// A control's tooltip ends with the menu it opened: the toolkit tells the control nothing of
// the pointer while its menu is modal, and the pointer may be anywhere once the menu is gone.
TEST_F(EditorMenusWindowTest, TheTooltipOfAControlEndsWithTheMenuItOpened)
{
    SCOPED_TRACE(Renderer());
    ASSERT_TRUE(WaitForWindowArea());
    const auto shownTooltip = [this] {
        return RunOnMessageThread([this] {
            auto* messages = dynamic_cast<Corvell::JuceCorvellLib::MessageManagerControlled*>(Find("Message Manager"));
            return messages != nullptr && messages->GetPopup().isVisible() ? messages->GetPopup().GetShownText()
                                                                            : std::string();
        });
    };
    // A corner of the editor that carries no tooltip.
    const juce::Point<int> empty = RunOnMessageThread([this] { return Root().getScreenPosition().translated(4, 4); });
    const struct
    {
        const char* control;
        const char* tooltip;
        const char* entry; ///< the entry picked; none: the menu is dismissed
        const char* popup; ///< what the entry opens, closed with Escape
    } rows[] = { { "Toolbar_Settings_Button", "Save, Save As, Import, Export", "About", "AboutPanel" },
                 { "Toolbar_Preset_Preset", "Banks and types", nullptr, nullptr } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.control);
        MovePointer(empty);
        ASSERT_TRUE(Eventually([&] { return shownTooltip().empty(); })) << "shows " << shownTooltip();
        MovePointer(ScreenAreaOf(row.control).getCentre());
        ASSERT_TRUE(Eventually([&] { return shownTooltip().rfind(row.tooltip, 0) == 0; }))
            << "the pointer's rest shows the tooltip, not '" << shownTooltip() << "'";

        const std::vector<OpenMenu> open = OpenMenuAlong(row.control, {});
        ASSERT_EQ(open.size(), 1u);
        // A component tells its listeners in the order of their addresses: where the menu's owner
        // comes first, the tooltips hear of the click once the menu is open, and follow the
        // control again.
        RunOnMessageThread([&] {
            auto* control = dynamic_cast<SmartComponent*>(Find(row.control));
            const juce::Point<float> centre = control->getLocalBounds().getCentre().toFloat();
            mController->GetJucedUIBuilder()->GetShared().mTextTooltipManager->onSmartComponentClicked(
                control, LeftButtonAt(*control, centre, centre));
        });
        EXPECT_TRUE(Eventually([&] { return shownTooltip().empty(); })) << "the open menu blocks the control";
        if (row.entry != nullptr)
        {
            const MenuEntry* entry = open.back().Entry(row.entry);
            ASSERT_NE(entry, nullptr);
            ASSERT_NO_FATAL_FAILURE(Pick(*entry));
            ASSERT_TRUE(Eventually([this] { return Menus().empty(); }));
            ASSERT_TRUE(Eventually([&] { return Shown(row.popup); }));
            PressEscape();
            ASSERT_TRUE(Eventually([&] { return !Shown(row.popup); }));
        }
        else
        {
            MovePointer(open.back().area.getCentre());
            ASSERT_TRUE(PointerTaken(mPointer));
            RunOnMessageThread([] { juce::PopupMenu::dismissAllActiveMenus(); });
            ASSERT_TRUE(Eventually([this] { return Menus().empty(); }));
        }

        MovePointer(empty);
        EXPECT_TRUE(Eventually([&] { return shownTooltip().empty(); })) << "shows '" << shownTooltip() << "'";
        // The manager's refreshes, every 50 ms, have had their turns.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(shownTooltip(), "") << "no refresh brings it back";
    }
}

// A text box clicked once right after a pick from a menu with the mouse takes what is typed
// next: the editor's window has the keys back before that click, so the toolkit's late hand-back
// to what had them before the menu does not take them from the box.
TEST_F(EditorMenusWindowTest, ATextBoxClickedOnceAfterAMousePickTakesTheTyping)
{
    SCOPED_TRACE(Renderer());
    ASSERT_TRUE(WaitForWindowArea());
    using Corvell::JuceCorvellLib::TextBox;
    const auto boxText = [this](const char* box) {
        return RunOnMessageThread([&] {
            auto* text = dynamic_cast<TextBox*>(Find(box));
            return text != nullptr ? text->GetText() : std::string("<no box>");
        });
    };
    // Opens the menu of `button` with a click and picks its first plain entry with another.
    const auto pickFirstEntry = [&](const char* button) {
        const std::vector<OpenMenu> open = OpenMenuAlong(button, {});
        ASSERT_EQ(open.size(), 1u) << button;
        const auto entry = std::find_if(open.back().entries.begin(), open.back().entries.end(), [](const MenuEntry& e) {
            return e.enabled && !e.subMenu && !e.header && !e.separator;
        });
        ASSERT_NE(entry, open.back().entries.end()) << "no entry to pick in the menu of " << button;
        ASSERT_NO_FATAL_FAILURE(Pick(*entry));
        ASSERT_TRUE(Eventually([this] { return Menus().empty(); })) << "the menu closes";
    };
    const auto clickOnceAndType = [&](const char* box, const char* typed) {
        const juce::Rectangle<int> area = ScreenAreaOf(box);
        ASSERT_FALSE(area.isEmpty()) << box << " is not showing";
        ASSERT_NO_FATAL_FAILURE(UserClick(area.getCentre()));
        TypeText(typed);
        EXPECT_TRUE(Eventually([&] { return boxText(box).find(typed) != std::string::npos; }))
            << box << " holds \"" << boxText(box) << "\" after \"" << typed << "\" was typed";
    };

    // Save As, from the settings menu with a click; then the bank list, with a click, before
    // each of the form's two text boxes. A preset of one's own first: its bank is in the list.
    std::string saved;
    ASSERT_NO_FATAL_FAILURE(saved = SaveOwnPreset("My Reed 01"));
    ASSERT_FALSE(saved.empty());
    {
        SCOPED_TRACE("the Save As form");
        ASSERT_NO_FATAL_FAILURE(PickSaveAsFromTheSettingsMenu());
        const struct
        {
            const char* box;
            const char* typed;
        } rows[] = { { "Save Preset Name Editor", "Stage Reed" }, { "Save Author Name Editor", "Ann Player" } };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.box);
            ASSERT_NO_FATAL_FAILURE(pickFirstEntry("Save Pack Selector button"));
            ASSERT_NO_FATAL_FAILURE(clickOnceAndType(row.box, row.typed));
        }
        RunOnMessageThread([this] { dynamic_cast<SmartComponent*>(Find("PresetSavePopup"))->CloseComponent(); });
    }

    // The search bar of the open browser, after a preset picked from the names menu.
    {
        SCOPED_TRACE("the search bar");
        ASSERT_NO_FATAL_FAILURE(UserClick(ScreenAreaOf("Toolbar_Preset_Lib").getCentre()));
        ASSERT_TRUE(Eventually([this] { return Shown("Preset Browser"); })) << "the browser opens";
        const std::vector<OpenMenu> open = OpenMenuAlong("Toolbar_Preset_Preset", {});
        ASSERT_FALSE(open.empty());
        const auto bank = std::find_if(open.back().entries.begin(), open.back().entries.end(),
                                       [](const MenuEntry& e) { return e.subMenu; });
        ASSERT_NE(bank, open.back().entries.end()) << "the names menu lists its banks";
        const std::string bankName = bank->text;
        RunOnMessageThread([] { juce::PopupMenu::dismissAllActiveMenus(); });
        ASSERT_TRUE(Eventually([this] { return Menus().empty(); }));
        const std::vector<OpenMenu> presets = OpenMenuAlong("Toolbar_Preset_Preset", { bankName });
        ASSERT_EQ(presets.size(), 2u);
        const auto preset = std::find_if(presets.back().entries.begin(), presets.back().entries.end(),
                                         [](const MenuEntry& e) { return e.enabled && !e.subMenu; });
        ASSERT_NE(preset, presets.back().entries.end());
        ASSERT_NO_FATAL_FAILURE(Pick(*preset));
        ASSERT_TRUE(Eventually([this] { return Menus().empty(); })) << "the menu closes";
        WaitForMessageThread();
        ASSERT_NO_FATAL_FAILURE(clickOnceAndType("searchbar", "pad"));
    }
    DeleteOwnPreset(saved);
}

// A menu the user dismisses with a click into another window leaves the keys with that window:
// the space bar pressed next is the host's, or the other editor's, not this editor's.
TEST_F(EditorMenusWindowTest, AMenuDismissedByAClickIntoAnotherWindowLeavesTheFocusThere)
{
    ExpectAClickIntoAnotherWindowToKeepTheFocus();
}

/** The editor in a host's window, another program's, as a host embeds it through the view's
    attached: the host's frame spans the screen and holds the editor's window at its top-left. */
class EditorInAHostWindowMenusWindowTest : public EditorMenusWindowTest
{
protected:
    void SetUp() override
    {
        std::string problem;
        int width = 0;
        int height = 0;
        if (EditorWindowDisplayReady(problem) && ScreenSize(width, height))
        {
            mFrame.emplace(0, 0, width, height);
            mHostWindow = mFrame->Id();
            ASSERT_NE(mHostWindow, 0u) << "the host's window";
        }
        ASSERT_NO_FATAL_FAILURE(EditorMenusWindowTest::SetUp());
    }

    void TearDown() override
    {
        EditorMenusWindowTest::TearDown();
        mFrame.reset();
    }

    /** A window manager that gives the host's frame the focus as a menu window it watches goes,
        before the editor hears of the menu's end. */
    class FrameTakesTheFocusAsTheMenuGoes : public juce::ComponentListener
    {
    public:
        /** Message thread. */
        void Watch(const OpenMenu& menu, unsigned long frame)
        {
            mFrame = frame;
            mFocusedFrame = false;
            const_cast<juce::Component*>(menu.window)->addComponentListener(this);
        }

        void componentBeingDeleted(juce::Component&) override
        {
            FocusWindow(mFrame);
            mFocusedFrame = FocusedWindow() == mFrame;
        }

        std::atomic<bool> mFocusedFrame { false };

    private:
        unsigned long mFrame = 0;
    };

    std::optional<OtherProgramWindow> mFrame;
    // Outlives the menus TearDown closes.
    FrameTakesTheFocusAsTheMenuGoes mWindowManager;
};

TEST_F(EditorInAHostWindowMenusWindowTest, AMenuDismissedByAClickIntoAnotherWindowLeavesTheFocusThere)
{
    ExpectAClickIntoAnotherWindowToKeepTheFocus();
}

// The host's frame that holds the editor takes the focus as a menu picked with the mouse closes:
// the editor takes it back from its frame, so a text box clicked once next takes the typing.
TEST_F(EditorInAHostWindowMenusWindowTest, ATextBoxClickedOnceAfterAMousePickTakesTheTypingWhenTheFrameTookTheFocus)
{
    SCOPED_TRACE(Renderer());
    ASSERT_TRUE(WaitForWindowArea());
    using Corvell::JuceCorvellLib::TextBox;
    const auto boxText = [this](const char* box) {
        return RunOnMessageThread([&] {
            auto* text = dynamic_cast<TextBox*>(Find(box));
            return text != nullptr ? text->GetText() : std::string("<no box>");
        });
    };
    // A preset of one's own: its bank is in the bank list of the Save As form.
    std::string saved;
    ASSERT_NO_FATAL_FAILURE(saved = SaveOwnPreset("My Framed Reed"));
    ASSERT_FALSE(saved.empty());
    ASSERT_NO_FATAL_FAILURE(PickSaveAsFromTheSettingsMenu());

    const struct
    {
        const char* box;
        const char* typed;
    } rows[] = { { "Save Preset Name Editor", "Framed Reed" }, { "Save Author Name Editor", "Ann Framer" } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.box);
        // A bank picked from the form's bank list with a click, the frame taking the focus as the
        // list closes.
        const std::vector<OpenMenu> open = OpenMenuAlong("Save Pack Selector button", {});
        ASSERT_EQ(open.size(), 1u);
        const auto entry = std::find_if(open.back().entries.begin(), open.back().entries.end(), [](const MenuEntry& e) {
            return e.enabled && !e.subMenu && !e.header && !e.separator;
        });
        ASSERT_NE(entry, open.back().entries.end()) << "no bank to pick";
        RunOnMessageThread([&] { mWindowManager.Watch(open.back(), mHostWindow); });
        ASSERT_NO_FATAL_FAILURE(Pick(*entry));
        ASSERT_TRUE(Eventually([this] { return Menus().empty(); })) << "the list closes";
        WaitForMessageThread();
        ASSERT_TRUE(mWindowManager.mFocusedFrame) << "the frame had the focus as the list closed";
        EXPECT_TRUE(Eventually([this] { return FocusedWindow() == mWindow; }))
            << "the focus is in " << FocusedWindow() << ", the editor's window is " << mWindow << ", its frame "
            << mHostWindow;

        const juce::Rectangle<int> area = ScreenAreaOf(row.box);
        ASSERT_FALSE(area.isEmpty()) << row.box << " is not showing";
        ASSERT_NO_FATAL_FAILURE(UserClick(area.getCentre()));
        TypeText(row.typed);
        EXPECT_TRUE(Eventually([&] { return boxText(row.box).find(row.typed) != std::string::npos; }))
            << row.box << " holds \"" << boxText(row.box) << "\" after \"" << row.typed << "\" was typed";
    }
    RunOnMessageThread([this] { dynamic_cast<SmartComponent*>(Find("PresetSavePopup"))->CloseComponent(); });
    DeleteOwnPreset(saved);
}

/** The toolkit's file dialog on the desktop, as the message thread sees it; null when none shows. */
juce::FileChooserDialogBox* OpenFileDialog()
{
    juce::Desktop& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* dialog = dynamic_cast<juce::FileChooserDialogBox*>(desktop.getComponent(i)); dialog != nullptr && dialog->isShowing())
            return dialog;
    return nullptr;
}

/** The first component of `T` under `parent`, depth first. */
template <typename T>
T* FindInside(juce::Component& parent)
{
    for (juce::Component* child : parent.getChildren())
    {
        if (auto* found = dynamic_cast<T*>(child))
            return found;
        if (T* found = FindInside<T>(*child))
            return found;
    }
    return nullptr;
}

// A text box clicked once right after a file dialog opened from a menu takes what is typed next:
// the dialog's window had the keys, and the editor's window takes them back as the dialog goes,
// however the dialog is answered.
TEST_F(EditorMenusWindowTest, ATextBoxClickedOnceAfterAFileDialogTakesTheTyping)
{
    namespace fs = std::filesystem;
    SCOPED_TRACE(Renderer());
    ASSERT_TRUE(WaitForWindowArea());
    const std::string resolution =
        RunOnMessageThread([this] { return mController->GetJucedUIBuilder()->GetShared().mCurrentResolutionName; });
    // A preset of one's own, in a bank of one's own: its info takes a comment, its bank a picture.
    const std::string saved = SaveOwnPreset("Chooser Keys 01");
    ASSERT_FALSE(saved.empty());
    const std::string bank = RunOnMessageThread(
        [this] { return mController->GetPresetManager()->GetCurrentPresetState().mPreset.mId.mPackName; });
    // The picture waits where the dialog opens.
    const fs::path documents(Corvell::JuceCorvellLib::GetProductDocumentsFolder().getFullPathName().toStdString());
    const fs::path picture = documents / "cover.png";
    std::vector<fs::path> made { picture };
    // However the case ends, the next one finds none of what it made.
    const Corvell::ScopeExit cleanUp([&] {
        CloseWhatOpened(resolution);
        for (const fs::path& path : made)
            KeystrandTest::RemoveTestPath(path);
        DeleteOwnPreset(saved);
    });
    {
        fs::create_directories(documents);
        juce::Image image(juce::Image::ARGB, 40, 30, true);
        juce::Graphics(image).fillAll(juce::Colours::red);
        juce::FileOutputStream stream(juce::File(picture.string()));
        ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, stream));
    }
    ASSERT_NO_FATAL_FAILURE(UserClick(ScreenAreaOf("Toolbar_Preset_Lib").getCentre()));
    ASSERT_TRUE(Eventually([this] { return Shown("Preset Browser"); })) << "the browser opens";

    const auto bankTile = [&] {
        return RunOnMessageThread([&] {
            if (auto* banks = dynamic_cast<Corvell::JuceCorvellLib::SimpleFilledComponent*>(Find("List Packs Filter")))
                for (std::size_t k = 0; k < banks->GetEntryCount(); ++k)
                    if (auto* entry = banks->GetEntry(k); entry != nullptr && entry->isShowing() && entry->GetText() == bank)
                        return entry->getScreenBounds();
            return juce::Rectangle<int>();
        });
    };
    // The open dialog's browser; null while none shows. Message thread.
    const auto dialogBrowser = []() -> juce::FileBrowserComponent* {
        juce::FileChooserDialogBox* dialog = OpenFileDialog();
        return dialog != nullptr ? FindInside<juce::FileBrowserComponent>(*dialog) : nullptr;
    };
    // Its list once it has read the whole folder: rows arriving later move the others, and the
    // file a save proposes is selected, its name written over the one typed, once it is listed.
    const auto dialogList = [&]() -> juce::FileListComponent* {
        juce::FileBrowserComponent* browser = dialogBrowser();
        auto* list = browser != nullptr ? dynamic_cast<juce::FileListComponent*>(browser->getDisplayComponent()) : nullptr;
        return list != nullptr && !list->directoryContentsList.isStillLoading() ? list : nullptr;
    };
    // The dialog's row of the picture as it shows, or its button `text`, on the screen.
    const auto pictureRow = [&] {
        return RunOnMessageThread([&] {
            juce::FileListComponent* list = dialogList();
            if (list == nullptr)
                return juce::Rectangle<int>();
            auto& box = static_cast<juce::ListBox&>(*list);
            juce::ListBoxModel* rows = box.getModel();
            for (int row = 0; rows != nullptr && row < rows->getNumRows(); ++row)
                if (juce::Component* shown = box.getComponentForRowNumber(row);
                    shown != nullptr && shown->isShowing() && rows->getNameForRow(row) == "cover.png")
                    return shown->getScreenBounds().getIntersection(list->getScreenBounds());
            return juce::Rectangle<int>();
        });
    };
    const auto chosenInDialog = [&] {
        return RunOnMessageThread([&] {
            juce::FileBrowserComponent* browser = dialogBrowser();
            return browser != nullptr && browser->getNumSelectedFiles() == 1
                     ? fs::path(browser->getSelectedFile(0).getFullPathName().toStdString())
                     : fs::path();
        });
    };
    const auto dialogButton = [&](const char* text) {
        return RunOnMessageThread([&] {
            juce::FileChooserDialogBox* dialog = OpenFileDialog();
            for (juce::Component* child = dialog; child != nullptr;)
            {
                juce::Component* next = nullptr;
                for (juce::Component* c : child->getChildren())
                    if (auto* button = dynamic_cast<juce::TextButton*>(c); button != nullptr && button->getButtonText() == text)
                        return button->getScreenBounds();
                    else if (next == nullptr && dynamic_cast<juce::FileBrowserComponent*>(c) == nullptr)
                        next = c;
                child = next;
            }
            return juce::Rectangle<int>();
        });
    };
    const auto commentText = [this] {
        return RunOnMessageThread([this] {
            auto* box = dynamic_cast<Corvell::JuceCorvellLib::TextBox*>(Find("Preset Comments Editor"));
            return box != nullptr ? box->GetText() : std::string("<no box>");
        });
    };

    // The export's question whether to replace a file: its Cancel, on the screen.
    const auto questionCancel = [&] {
        return RunOnMessageThread([&] {
            juce::Desktop& desktop = juce::Desktop::getInstance();
            for (int i = 0; i < desktop.getNumComponents(); ++i)
                if (auto* alert = dynamic_cast<juce::AlertWindow*>(desktop.getComponent(i)); alert != nullptr && alert->isShowing())
                    for (juce::Component* child : alert->getChildren())
                        if (auto* button = dynamic_cast<juce::TextButton*>(child); button != nullptr && button->getButtonText() == "Cancel")
                            return button->getScreenBounds();
            return juce::Rectangle<int>();
        });
    };

    const auto dialogClosed = [] { return RunOnMessageThread([] { return OpenFileDialog() == nullptr; }); };
    // The dialog reads its folder again once its window has come to the front: a click that
    // lands while it does so selects nothing, and the user clicks again. Waits at most `limit`.
    const auto waitAtMost = [&](std::chrono::seconds limit, const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    };

    enum class Answer
    {
        DoubleClick,
        Open,
        Cancel,
        CancelTheReplace
    };
    const struct
    {
        const char* entry;
        Answer answer;
        const char* name;
    } answers[] = { { nullptr, Answer::CancelTheReplace, "an export's name whose file exists, then Cancel its question" },
                    { "Import image", Answer::DoubleClick, "a double click on the picture" },
                    { "Import image", Answer::Open, "the picture, then Open" },
                    { "Import image", Answer::Cancel, "Cancel" } };
    int round = 0;
    for (const char* size : { "100%", "125%", "150%" })
        for (const auto& a : answers)
        {
            SCOPED_TRACE(std::string(size) + ", " + a.name);
            ++round;
            ASSERT_NO_FATAL_FAILURE(CloseWhatOpened(size));

            // The bank's menu, with a right click on its tile; Import image, with a click.
            const juce::Rectangle<int> tile = bankTile();
            ASSERT_FALSE(tile.isEmpty()) << "no tile for the bank " << bank;
            ASSERT_NO_FATAL_FAILURE(UserClick(tile.getCentre(), true));
            const std::vector<OpenMenu> menus = WaitForMenus(1);
            ASSERT_EQ(menus.size(), 1u) << "the bank's menu opens";
            const MenuEntry* entry = menus.back().Entry(a.entry != nullptr ? a.entry : "Export bank " + bank);
            ASSERT_NE(entry, nullptr);
            ASSERT_NO_FATAL_FAILURE(Pick(*entry));
            ASSERT_TRUE(Eventually([this] { return Menus().empty(); })) << "the menu closes";
            ASSERT_TRUE(Eventually([] { return RunOnMessageThread([] { return OpenFileDialog() != nullptr; }); }))
                << "the dialog opens";
            if (a.answer != Answer::CancelTheReplace)
            {
                ASSERT_TRUE(Eventually([&] { return !pictureRow().isEmpty(); })) << "the dialog lists the picture";
            }

            switch (a.answer)
            {
            case Answer::DoubleClick:
                for (int attempt = 0; attempt < 3 && !dialogClosed(); ++attempt)
                {
                    ASSERT_TRUE(Eventually([&] { return !pictureRow().isEmpty(); })) << "the dialog lists the picture";
                    const juce::Point<int> at = pictureRow().getCentre();
                    MovePointer(at);
                    ASSERT_TRUE(PointerTaken(at));
                    LeftDoubleClick();
                    waitAtMost(std::chrono::seconds(3), dialogClosed);
                }
                break;
            case Answer::Open:
                for (int attempt = 0; attempt < 3 && chosenInDialog() != picture; ++attempt)
                {
                    ASSERT_TRUE(Eventually([&] { return !pictureRow().isEmpty(); })) << "the dialog lists the picture";
                    ASSERT_NO_FATAL_FAILURE(UserClick(pictureRow().getCentre()));
                    waitAtMost(std::chrono::seconds(3), [&] { return chosenInDialog() == picture; });
                }
                ASSERT_EQ(chosenInDialog(), picture) << "the click selects the picture";
                ASSERT_NO_FATAL_FAILURE(UserClick(dialogButton("Open").getCentre()));
                break;
            case Answer::Cancel:
                ASSERT_NO_FATAL_FAILURE(UserClick(dialogButton("Cancel").getCentre()));
                break;
            case Answer::CancelTheReplace:
            {
                // The proposed name without its extension, where the name with it exists.
                ASSERT_TRUE(Eventually([&] { return RunOnMessageThread([&] { return dialogList() != nullptr; }); }))
                    << "the dialog reads its folder";
                const fs::path proposed = chosenInDialog();
                ASSERT_TRUE(proposed.has_extension()) << proposed;
                made.push_back(proposed);
                std::ofstream(proposed) << "an earlier export";
                const fs::path typed = fs::path(proposed).replace_extension();
                ASSERT_TRUE(RunOnMessageThread([&] {
                    juce::FileBrowserComponent* browser = dialogBrowser();
                    auto* name = browser != nullptr ? FindInside<juce::TextEditor>(*browser) : nullptr;
                    if (name == nullptr)
                        return false;
                    name->setText(typed.filename().string(), true);
                    return true;
                }));
                ASSERT_TRUE(Eventually([&] { return chosenInDialog() == typed; })) << "the name is " << chosenInDialog();
                ASSERT_NO_FATAL_FAILURE(UserClick(dialogButton("Save").getCentre()));
                ASSERT_TRUE(Eventually([&] { return !questionCancel().isEmpty(); })) << "the dialog asks before replacing";
                ASSERT_NO_FATAL_FAILURE(UserClick(questionCancel().getCentre()));
                ASSERT_TRUE(Eventually([&] { return questionCancel().isEmpty(); })) << "the question closes";
                break;
            }
            }
            ASSERT_TRUE(Eventually(dialogClosed)) << "the dialog closes; it has \"" << chosenInDialog().string() << "\" chosen";
            WaitForMessageThread();
            EXPECT_FALSE(Shown("MessagePopup")) << "the answer went through";
            if (a.answer == Answer::DoubleClick || a.answer == Answer::Open)
            {
                // The picture chosen is the bank's now.
                const fs::path bankPicture = fs::path(Corvell::Resources::GetImagesPacksFolder()) / (bank + ".png");
                EXPECT_TRUE(Eventually([&] { return fs::is_regular_file(bankPicture); })) << bankPicture;
                KeystrandTest::RemoveTestPath(bankPicture);
            }

            // One click on the comment, then the typing.
            const std::string typed = "take " + std::to_string(round);
            const juce::Rectangle<int> comment = ScreenAreaOf("Preset Comments Editor");
            ASSERT_FALSE(comment.isEmpty()) << "the comment is not showing";
            ASSERT_NO_FATAL_FAILURE(UserClick(comment.getCentre()));
            TypeText(typed.c_str());
            EXPECT_TRUE(Eventually([&] { return commentText().find(typed) != std::string::npos; }))
                << "the comment holds \"" << commentText() << "\" after \"" << typed << "\" was typed";
        }
}

// The envelope's value ends once the pointer has left it: a drag of one of its points ends
// with no exit of the envelope itself, and its value took over the next control's tooltip and
// stayed there through that control's menu.
TEST_F(EditorMenusWindowTest, TheEnvelopesValueEndsWhenThePointerLeavesItAndWithAMenuPick)
{
    SCOPED_TRACE(Renderer());
    ASSERT_TRUE(WaitForWindowArea());
    // A preset of one's own, loaded: Save Preset saves it.
    std::string saved;
    ASSERT_NO_FATAL_FAILURE(saved = SaveOwnPreset("Window Envelope Tip"));
    ASSERT_FALSE(saved.empty());
    const auto shownTooltip = [this] {
        return RunOnMessageThread([this] {
            auto* messages = dynamic_cast<Corvell::JuceCorvellLib::MessageManagerControlled*>(Find("Message Manager"));
            return messages != nullptr && messages->GetPopup().isVisible() ? messages->GetPopup().GetShownText()
                                                                            : std::string();
        });
    };
    const auto leftButtonDown = [] {
        return RunOnMessageThread([] { return juce::ModifierKeys::currentModifiers.isLeftButtonDown(); });
    };

    // The user drags the sustain point a little, as a hand does.
    const juce::Point<int> point = RunOnMessageThread([this] {
        auto* envelope = dynamic_cast<Corvell::JuceCorvellLib::ADSREnvelope*>(Find("Envelope"));
        return envelope != nullptr ? envelope->GetPointHandle(2).getScreenBounds().getCentre() : juce::Point<int>();
    });
    ASSERT_NE(point, juce::Point<int>()) << "the envelope and its sustain point";
    MovePointer(point);
    ASSERT_TRUE(PointerTaken(mPointer));
    LeftButton(true);
    ASSERT_TRUE(Eventually(leftButtonDown)) << "the press on the point";
    for (int step = 1; step <= 6; ++step)
    {
        MovePointer(point.translated(3 * step, 2 * step));
        ASSERT_TRUE(Eventually([this] { return RunOnMessageThread([this] { return juce::Desktop::getMousePosition() == mPointer; }); }));
    }
    LeftButton(false);
    ASSERT_TRUE(Eventually([&] { return !leftButtonDown(); })) << "the release";
    WaitForMessageThread();

    // The control the pointer then rests on shows its own tooltip, and only that.
    const char* const tooltip = "Save, Save As, Import, Export";
    MovePointer(ScreenAreaOf("Toolbar_Settings_Button").getCentre());
    ASSERT_TRUE(Eventually([&] { return shownTooltip().rfind(tooltip, 0) == 0; }))
        << "the pointer's rest shows the button's tooltip, not '" << shownTooltip() << "'";
    // The refreshes of both tooltip managers have had their turns.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(shownTooltip().rfind(tooltip, 0), 0u) << "shows '" << shownTooltip() << "' over Like";

    const std::vector<OpenMenu> open = OpenMenuAlong("Toolbar_Settings_Button", {});
    ASSERT_EQ(open.size(), 1u);
    const MenuEntry* entry = open.back().Entry("Save Preset");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->enabled) << "the edited preset of one's own can be saved";
    ASSERT_NO_FATAL_FAILURE(Pick(*entry));
    ASSERT_TRUE(Eventually([this] { return Menus().empty(); }));
    EXPECT_TRUE(Eventually([&] { return shownTooltip().empty(); })) << "shows '" << shownTooltip() << "' after the pick";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(shownTooltip(), "") << "no refresh brings a tooltip back";

    DeleteOwnPreset(saved);
}

class SecondBundleCopyWindowTest : public EditorWindowTest
{
protected:
    void TearDown() override
    {
        EditorWindowTest::TearDown();
        if (!mCopy.empty())
        {
            // The rows go back to this bundle before the copy goes, as this bundle's next
            // indexing would do: the tests after this one load presets from them.
            Index(mDatabase, mBundled);
            KeystrandTest::RemoveTestPath(mCopy);
        }
    }

    static void Index(const std::string& database, const std::filesystem::path& bundled)
    {
        Corvell::JuceCorvellLib::PresetBrowserModel model(database, {});
        model.SetBundledPresetsRoot(bundled);
        Corvell::JuceCorvellLib::PopulationSettings settings;
        settings.instrumentKey = Corvell::JuceCorvellLib::kProductInstrumentKey;
        std::atomic<bool> stop { false };
        model.PopulateDatabase(stop, settings);
    }

    std::filesystem::path mCopy;
    std::filesystem::path mBundled;
    std::string mDatabase;
};

TEST_F(SecondBundleCopyWindowTest, TheBrowserListsEachFactoryPresetOnce)
{
    namespace fs = std::filesystem;
    using Corvell::JuceCorvellLib::PresetBrowserController;
    using Corvell::JuceCorvellLib::PresetBrowserModel;
    SCOPED_TRACE(Renderer());
    PresetBrowserController* browser = RunOnMessageThread([this] { return mController->GetPresetManager()->FindPresetBrowserController(); });
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return !browser->IsPopulating(); })) << "this copy indexed its presets";
    const fs::path bundled = browser->GetModel()->GetBundledPresetsRoot();
    ASSERT_FALSE(bundled.empty());
    std::set<std::string> names;
    for (const auto& file : fs::recursive_directory_iterator(bundled / "Keystrand" / "Factory"))
        if (file.is_regular_file())
            names.insert(file.path().filename().string());
    ASSERT_FALSE(names.empty());

    // Another copy of the bundle, at the same places below its own folders, indexes its presets
    // into the same database, as a second install run by a host would.
    mCopy = MakeTempFolder("other-bundle-copy");
    mBundled = bundled;
    mDatabase = browser->GetDatabasePath();
    const fs::path copy = mCopy / "Contents" / bundled.parent_path().filename() / bundled.filename();
    fs::create_directories(copy);
    fs::copy(bundled, copy, fs::copy_options::recursive);
    Index(mDatabase, copy);

    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Shown("Preset Browser"));
    std::vector<std::string> rows;
    const auto listed = [&] {
        rows = RunOnMessageThread([this] {
            std::vector<std::string> shown;
            if (auto* list = dynamic_cast<PresetsResultList*>(Find("PRL Body")))
                for (const auto& row : list->GetRows())
                    shown.push_back(row.mName);
            return shown;
        });
        return rows.size() >= names.size();
    };
    ASSERT_TRUE(WaitUntil(listed)) << rows.size() << " rows";
    // Any second run of the rows' listing has had its time.
    WaitForMessageThread();
    listed();
    std::multiset<std::string> counted(rows.begin(), rows.end());
    for (const std::string& name : names)
        EXPECT_EQ(counted.count(name), 1u) << name;
    EXPECT_EQ(rows.size(), names.size());

    // On the screen: a row of text for each preset, nothing below the last one.
    const juce::Rectangle<int> body = AreaOf("PRL Body");
    // The result list's "row-height" at the editor's size.
    const int rowHeight = RunOnMessageThread([&] {
        auto* list = dynamic_cast<PresetsResultList*>(Find("PRL Body"));
        return list != nullptr ? list->GetRowHeight() : 0;
    });
    ASSERT_GT(rowHeight, 0);
    const auto drawn = [&](const Picture& p) {
        // The list's own ground, below its rows: the first row may be the loaded preset's,
        // highlighted.
        const juce::Colour ground = p.At(body.getBottomRight().translated(-2, -2));
        std::vector<int> inks;
        for (int k = 0; k * rowHeight < body.getHeight(); ++k)
        {
            const juce::Rectangle<int> row = body.withY(body.getY() + k * rowHeight).withHeight(rowHeight).getIntersection(body);
            int ink = 0;
            for (int y = row.getY(); y < row.getBottom(); ++y)
                for (int x = row.getX(); x < row.getRight(); ++x)
                    if (std::abs(p.At({ x, y }).getBrightness() - ground.getBrightness()) > 0.3f)
                        ++ink;
            inks.push_back(ink);
        }
        return inks;
    };
    const Picture shown = GrabWhen([&](const Picture& p) {
        const std::vector<int> inks = drawn(p);
        return inks.size() > rows.size() && std::all_of(inks.begin(), inks.begin() + static_cast<long>(rows.size()), [](int i) { return i > 30; });
    });
    Keep(shown, std::string("browser after a second copy ") + Renderer());
    const std::vector<int> inks = drawn(shown);
    ASSERT_GT(inks.size(), rows.size()) << "the list has room below its rows";
    for (std::size_t k = 0; k < rows.size(); ++k)
        EXPECT_GT(inks[k], 30) << "the name of row " << k << ", " << rows[k];
    for (std::size_t k = rows.size(); k < inks.size(); ++k)
        EXPECT_LT(inks[k], 5) << "row " << k << " below the last preset";
}

} // namespace
} // namespace KeystrandTest
