/*
 * Maps the tag names of a screen description to functions that build the matching components and
 * actions. Each creator takes the shared build state, the description node and a title, and hands
 * ownership of the new object to its caller. What a tag depends on, such as the controller manager
 * or the parameter host, is fetched from the shared state and checked before construction, so a
 * missing one ends in an exception that names the title. Supporting a new tag takes a creator with
 * the same signature and an entry in one of the two tables.
 */
#include "wrapperlib/src/Midi/Controllers/SysexComponentTags.h"

#include "basictools/stlutils/CException.h"
#include "wrapperlib/src/Midi/Controllers/ISysexAction.h"
#include "wrapperlib/src/Midi/Controllers/MX3BackButton.h"
#include "wrapperlib/src/Midi/Controllers/MX3BrowseFiltersScreen.h"
#include "wrapperlib/src/Midi/Controllers/MX3BrowsePresetsScreen.h"
#include "wrapperlib/src/Midi/Controllers/MX3Browser.h"
#include "wrapperlib/src/Midi/Controllers/MX3EditPresetScreen.h"
#include "wrapperlib/src/Midi/Controllers/MX3KeyboardSettingsScreen.h"
#include "wrapperlib/src/Midi/Controllers/MX3MoreMenu.h"
#include "wrapperlib/src/Midi/Controllers/MX3PlaylistView.h"
#include "wrapperlib/src/Midi/Controllers/MX3Popup.h"
#include "wrapperlib/src/Midi/Controllers/MX3Screen2L.h"
#include "wrapperlib/src/Midi/Controllers/MX3SysexButton.h"
#include "wrapperlib/src/Midi/Controllers/MX3SysexButtonControlled.h"
#include "wrapperlib/src/Midi/Controllers/SysexComponent.h"
#include "wrapperlib/src/Midi/Controllers/SysexShared.h"
#include "wrapperlib/src/Midi/Controllers/SysexTabGroup.h"
#include "wrapperlib/src/VST3/BaseController.h"

namespace Corvell::WrapperLib
{

namespace
{

// The base class itself serves as the group: its DisplayImpl produces nothing, yet it passes
// displays and events to its children, and hiding it hides them all.
std::unique_ptr<SysexComponent> CreateGroup(SysexShared&, const JuceCorvellLib::XmlNode&, const std::string& title)
{
    return std::make_unique<SysexComponent>(title);
}

// The screens and the browser take the manager by reference, so a null pointer has to be caught
// here, before it is dereferenced.
IControllerTreeHost& RequireManager(const SysexShared& shared, const std::string& title)
{
    IControllerTreeHost* manager = shared.GetManager();
    if (manager == nullptr)
        CORVELL_THROW("[SYXML] No controller manager for " + title);
    return *manager;
}

std::unique_ptr<SysexComponent> CreateMX3Browser(SysexShared& shared, const JuceCorvellLib::XmlNode&,
                                                 const std::string& title)
{
    // The node is ignored, so attributes written on this tag have no effect here.
    return std::make_unique<MX3Browser>(title, RequireManager(shared, title));
}

// A screen of the description: created with the manager, then its screen attributes read.
template <typename Screen>
std::unique_ptr<SysexComponent> CreateScreen(SysexShared& shared, const JuceCorvellLib::XmlNode& node,
                                             const std::string& title)
{
    // `Screen` needs a constructor taking the title and the manager, plus a ReadAttributes that
    // accepts the node and the shared state. If reading throws, the unique_ptr destroys the partly
    // set up screen and the caller gets nothing.
    auto screen = std::make_unique<Screen>(title, RequireManager(shared, title));
    screen->ReadAttributes(node, shared);
    return screen;
}

// A screen that reads nothing of its node.
template <typename Screen>
std::unique_ptr<SysexComponent> CreatePlainScreen(SysexShared& shared, const JuceCorvellLib::XmlNode&,
                                                  const std::string& title)
{
    // Attributes on such a tag are silently ignored; a screen that gains a ReadAttributes has to
    // move to CreateScreen in the table for it to be called.
    return std::make_unique<Screen>(title, RequireManager(shared, title));
}

std::unique_ptr<SysexComponent> CreateMX3Button(SysexShared& shared, const JuceCorvellLib::XmlNode& node,
                                                const std::string& title)
{
    // Buttons are built without RequireManager, so this tag does not fail when the shared state
    // has no manager.
    auto button = std::make_unique<MX3SysexButton>(title);
    button->ReadAttributes(node, shared);
    return button;
}

std::unique_ptr<SysexComponent> CreateMX3BackButton(SysexShared& shared, const JuceCorvellLib::XmlNode& node,
                                                    const std::string& title)
{
    return MX3BackButton::Create(node, title, shared);
}

std::unique_ptr<SysexComponent> CreateMX3ButtonControlled(SysexShared& shared, const JuceCorvellLib::XmlNode& node,
                                                          const std::string& title)
{
    IControlledParamHost* host = shared.GetParamHost();
    BaseController* controller = shared.GetController();
    // Both are needed: the host is handed to the button, and the controller resolves parameter
    // names in the function passed below.
    if (host == nullptr || controller == nullptr)
        CORVELL_THROW("[SYXML] No controller parameters for " + title);
    // The controller pointer is captured by value, so the function does not depend on this call's
    // locals, but it may be called only while the controller lives.
    return MX3SysexButtonControlled::Create(node, title, *host, shared, [controller](const std::string& name) {
        return controller->FindSlotParamIdByName(name, 0);
    });
}

std::unique_ptr<SysexComponent> CreateMX3Popup(SysexShared& shared, const JuceCorvellLib::XmlNode& node,
                                               const std::string& title)
{
    // RequireManager runs while the arguments are evaluated, so without a manager it throws before
    // any part of the popup is created.
    return MX3Popup::Create(node, title, shared, RequireManager(shared, title));
}

std::unique_ptr<ISysexAction> CreateTabGroup(SysexShared& shared, const JuceCorvellLib::XmlNode& node,
                                             const std::string& title)
{
    auto group = std::make_unique<SysexTabGroup>(title);
    // The group finds components by name through the shared state, so a component has to be known
    // there by the time its name is looked up. The function holds `shared` by reference and must
    // not be called after that object is gone.
    group->ReadAttributes(node, shared, [&shared](const std::string& name) { return shared.FindComponent(name); });
    return group;
}

} // namespace

const std::map<std::string_view, SysexComponentCreator>& GetSysexComponentTags()
{
    // Built on the first call and then reused, so the returned reference stays valid until the
    // program's statics are destroyed. The string_view keys point at literals and cannot dangle.
    // Keys are compared exactly, with case, and a key listed twice would silently keep only one of
    // its entries.
    static const std::map<std::string_view, SysexComponentCreator> tags {
        { "syxcomponent", &CreateGroup },
        { "mx3_browser", &CreateMX3Browser },
        { "mx3_button", &CreateMX3Button },
        { "mx3_back_button", &CreateMX3BackButton },
        { "mx3_buttoncontrolled", &CreateMX3ButtonControlled },
        { "mx3_screen2l", &CreateScreen<MX3Screen2L> },
        { "mx3_edit_preset", &CreateScreen<MX3EditPresetScreen> },
        { "mx3_keyboard_settings", &CreateScreen<MX3KeyboardSettingsScreen> },
        { "mx3_browse_presets", &CreateScreen<MX3BrowsePresetsScreen> },
        { "mx3_browse_filters", &CreatePlainScreen<MX3BrowseFiltersScreen> },
        { "mx3_playlist_view", &CreatePlainScreen<MX3PlaylistView> },
        { "mx3_more_menu", &CreatePlainScreen<MX3MoreMenu> },
        { "mx3_popup", &CreateMX3Popup },
    };
    return tags;
}

const std::map<std::string_view, SysexActionCreator>& GetSysexActionTags()
{
    // Kept apart from the component tags because these creators return an ISysexAction, which the
    // other table's function type cannot hold.
    static const std::map<std::string_view, SysexActionCreator> tags {
        { "tab_group", &CreateTabGroup },
    };
    return tags;
}

} // namespace Corvell::WrapperLib
