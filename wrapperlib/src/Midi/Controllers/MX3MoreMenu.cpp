/*
 * Fills a list with actions that steer the preset browser, choosing the entries by mIsMulti.
 * Showing the screen reads that flag from the loaded preset, and the SetIsMulti slot can change it
 * while the screen is shown; both rebuild the list through Refresh. SelectElement runs the action
 * stored in the chosen line.
 */
#include "wrapperlib/src/Midi/Controllers/MX3MoreMenu.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/Midi/Controllers/IControllerTreeHost.h"
#include "wrapperlib/src/Midi/Controllers/MidiControllerBrowser.h"

#include <utility>

namespace Corvell::WrapperLib
{

MX3MoreMenu::MX3MoreMenu(std::string name, IControllerTreeHost& manager, bool isMulti)
    : MX3ListView(std::move(name), "Edit preset", manager), mManager(manager), mIsMulti(isMulti)
{
    RegisterSlot<void(int)>("SetIsMulti", std::function<void(int)>([this](int value) {
        // A change that arrives while the menu is hidden can be ignored, since showing it works
        // the flag out again.
        if (!IsShown())
            return;
        mIsMulti = value > 0;
        Refresh(true);
    }));
    mPresetChanged = GetBrowser().BrowserStateUpdated().connect([this] {
        if (IsShown())
            UpdateTitle();
    });
    mShown.connect([this] {
        const std::optional<JuceCorvellLib::PresetDataId> loaded = mManager.GetLoadedPresetRecord();
        mIsMulti = loaded && loaded->IsTwoPartPreset();
        Refresh(true);
        UpdateTitle();
    });
    // A virtual call in a constructor does not reach a further subclass, so this runs the Refresh
    // defined below.
    Refresh(true);
}

MX3MoreMenu::~MX3MoreMenu()
{
    // Cut before the teardown goes on, so that a browser update cannot call UpdateTitle on a
    // half-destroyed menu.
    mPresetChanged.disconnect();
    EndSlotLifetime();
    DestroyChildren();
}

void MX3MoreMenu::UpdateTitle()
{
    std::string title = mManager.GetCurrentPresetName();
    for (char& c : title)
    {
        // Only ASCII letters change; the bytes of accented UTF-8 characters pass through as they
        // are.
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    mList.mTitle = std::move(title);
    Display(false);
}

void MX3MoreMenu::Refresh(bool)
{
    UpdateTitle();
    // The three or four entries all fall inside the seven-line window, so an active list would
    // send a whole page for each one added.
    mList.mActive = false;
    mList.Clear();
    MidiControllerBrowser& browser = GetBrowser();
    using Item = MX3Format::ListItem<std::function<bool()>>;
    // The actions refer to the browser object itself, not to the local reference, so they stay
    // usable after this method returns for as long as the browser lives.
    mList.AddItem(Item("EDIT PRESET", [&browser] {
        browser.EnterEditPreset();
        return true;
    }));
    if (!mIsMulti)
    {
        mList.AddItem(Item("ADD PART 2", [&browser] {
            browser.SetHotswappedSlot(2);
            return true;
        }));
    }
    else
    {
        mList.AddItem(Item("REPLACE PARTS", [&browser] {
            browser.SetHotswappedSlot(1);
            return true;
        }));
        mList.AddItem(Item("REMOVE PART 2", [&browser] {
            browser.EnterRemovingPart2();
            return true;
        }));
    }
    mList.AddItem(Item("KEYBOARD SETTINGS", [&browser] {
        browser.EnterKeyboardSettings();
        return true;
    }));
    mList.mActive = true;
    if (mLoaded)
        Display(false);
}

bool MX3MoreMenu::SelectElement(std::size_t index)
{
    if (index >= mList.mItems.size())
        return false;
    const MX3Format::ListItem<std::function<bool()>>& item = mList.mItems[index];
    CORVELL_LOG_DEBUG("controllers", "Selected element ", index, " => ", item.Text);
    // A copy: the action may rebuild the list.
    const std::function<bool()> action = item.Payload;
    return action ? action() : false;
}

} // namespace Corvell::WrapperLib
