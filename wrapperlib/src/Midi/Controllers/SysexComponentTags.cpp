#include "wrapperlib/src/Midi/Controllers/SysexComponentTags.h"

#include "basictools/stlutils/CException.h"
#include "wrapperlib/src/Midi/Controllers/ISysexAction.h"
#include "wrapperlib/src/Midi/Controllers/MX3Browser.h"
#include "wrapperlib/src/Midi/Controllers/MX3Screen2L.h"
#include "wrapperlib/src/Midi/Controllers/SysexComponent.h"
#include "wrapperlib/src/Midi/Controllers/SysexShared.h"
#include "wrapperlib/src/Midi/Controllers/SysexTabGroup.h"

namespace Corvell::WrapperLib
{

namespace
{

std::unique_ptr<SysexComponent> CreateGroup(SysexShared&, const JuceCorvellLib::XmlNode&, const std::string& title)
{
    return std::make_unique<SysexComponent>(title);
}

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
    return std::make_unique<MX3Browser>(title, RequireManager(shared, title));
}

std::unique_ptr<SysexComponent> CreateMX3Screen2L(SysexShared& shared, const JuceCorvellLib::XmlNode& node,
                                                  const std::string& title)
{
    auto screen = std::make_unique<MX3Screen2L>(title, RequireManager(shared, title));
    screen->ReadAttributes(node, shared);
    return screen;
}

std::unique_ptr<ISysexAction> CreateTabGroup(SysexShared& shared, const JuceCorvellLib::XmlNode& node,
                                             const std::string& title)
{
    auto group = std::make_unique<SysexTabGroup>(title);
    group->ReadAttributes(node, shared, [&shared](const std::string& name) { return shared.FindComponent(name); });
    return group;
}

} // namespace

const std::map<std::string_view, SysexComponentCreator>& GetSysexComponentTags()
{
    static const std::map<std::string_view, SysexComponentCreator> tags {
        { "syxcomponent", &CreateGroup },
        { "mx3_browser", &CreateMX3Browser },
        { "mx3_screen2l", &CreateMX3Screen2L },
    };
    return tags;
}

const std::map<std::string_view, SysexActionCreator>& GetSysexActionTags()
{
    static const std::map<std::string_view, SysexActionCreator> tags {
        { "tab_group", &CreateTabGroup },
    };
    return tags;
}

} // namespace Corvell::WrapperLib
