#include "wrapperlib/src/Midi/Controllers/SysexComponentTags.h"

#include "wrapperlib/src/Midi/Controllers/ISysexAction.h"
#include "wrapperlib/src/Midi/Controllers/SysexComponent.h"
#include "wrapperlib/src/Midi/Controllers/SysexShared.h"

namespace Corvell::WrapperLib
{

namespace
{

std::unique_ptr<SysexComponent> CreateGroup(SysexShared&, const JuceCorvellLib::XmlNode&, const std::string& title)
{
    return std::make_unique<SysexComponent>(title);
}

} // namespace

const std::map<std::string_view, SysexComponentCreator>& GetSysexComponentTags()
{
    static const std::map<std::string_view, SysexComponentCreator> tags {
        { "syxcomponent", &CreateGroup },
    };
    return tags;
}

const std::map<std::string_view, SysexActionCreator>& GetSysexActionTags()
{
    static const std::map<std::string_view, SysexActionCreator> tags {};
    return tags;
}

} // namespace Corvell::WrapperLib
