/*
 * Keeps what the elements of one GUI description share: components and actions by title, named
 * styles, templates, and the documents that must stay loaded. Elements are registered first and
 * found by title later, so a target must be registered before it is looked up. A plain find gives
 * null for an unknown title, whereas resolving a signal end or a style name throws. Expanding a
 * template changes the constants, a flag and a depth count for the length of one callback, then
 * puts them back.
 */
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ComponentTemplate.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

using namespace XMLUtilsInternal;

SShared::SShared() = default;
SShared::~SShared() = default;

// The `what` text brings its own leading space. With context "page", name "knob" and detail
// "here", GetRequiredComponent's message reads "[page] Mandatory component knob not found. here";
// empty parts leave no brackets or spaces behind.
void SShared::ThrowMandatory(const std::string& name, std::string_view what, std::string_view context,
                             std::string_view detail)
{
    std::string message;
    if (!context.empty())
        message += "[" + std::string(context) + "] ";
    message += "Mandatory component " + name + std::string(what);
    if (!detail.empty())
        message += " " + std::string(detail);
    CORVELL_THROW(message);
}

// A title that is already taken keeps its first component, and the false result is the only sign
// of the duplicate.
bool SShared::RegisterComponent(const std::string& title, SmartComponent* component)
{
    return mComponents.emplace(title, component).second;
}

bool SShared::RegisterAction(const std::string& title, ISmartComponentListener* action)
{
    return mActions.emplace(title, action).second;
}

SmartComponent* SShared::FindComponent(std::string_view title) const
{
    const auto found = mComponents.find(std::string(title));
    return found != mComponents.end() ? found->second : nullptr;
}

ISmartComponentListener* SShared::FindAction(std::string_view title) const
{
    const auto found = mActions.find(std::string(title));
    return found != mActions.end() ? found->second : nullptr;
}

SmartComponent& SShared::GetRequiredComponent(const std::string& name, std::string_view context,
                                              std::string_view detail) const
{
    SmartComponent* component = FindComponent(name);
    if (component == nullptr)
        ThrowMandatory(name, " not found.", context, detail);
    return *component;
}

// Components take precedence over an action of the same title. A component converts to Signals
// directly, but an action must be checked at run time, since not every listener can send; the
// result is never null because both failures throw.
Signals* SShared::GetSignalSource(const std::string& name)
{
    if (SmartComponent* component = FindComponent(name))
        return component;
    if (const auto found = mActions.find(name); found != mActions.end())
    {
        if (auto* signals = dynamic_cast<Signals*>(found->second))
            return signals;
        CORVELL_THROW("Action '" + name + "' can't send signals.");
    }
    CORVELL_THROW("'" + name + "' not found in components and actions.");
}

Slots* SShared::GetSlotTarget(const std::string& name)
{
    if (SmartComponent* component = FindComponent(name))
        return component;
    if (const auto found = mActions.find(name); found != mActions.end())
    {
        if (auto* slots = dynamic_cast<Slots*>(found->second))
            return slots;
        CORVELL_THROW("Action '" + name + "' can't receive signals.");
    }
    CORVELL_THROW("'" + name + "' not found in components and actions.");
}

// `required` covers only a missing attribute. Once the attribute is present, a title that names no
// component throws even when the attribute is optional.
SmartComponent* SShared::GetComponentFromAttribute(const XmlNode* element, std::string_view attributeName,
                                                   std::string_view elementName, bool required) const
{
    const XmlAttribute* attribute = FindAttributeNode(attributeName, element, nullptr);
    if (attribute == nullptr)
    {
        if (required)
            CORVELL_THROW(MissingAttributeMessage(attributeName, ""));
        return nullptr;
    }
    const std::string title = ReplaceConstants(ValueOf(attribute));
    SmartComponent* component = FindComponent(title);
    if (component == nullptr)
        CORVELL_THROW("Widget (" + title + ") not found on node " + std::string(elementName));
    return component;
}

// A null attribute means that the element uses no style and gives null; a name that is not defined
// throws instead of being ignored.
XmlNode* SShared::FindStyleNode(const XmlAttribute* attribute) const
{
    if (attribute == nullptr)
        return nullptr;
    const std::string name = ReplaceConstants(ValueOf(attribute));
    const auto found = mPredefinedStyles.find(name);
    if (found == mPredefinedStyles.end())
        CORVELL_THROW("Style " + name + " not existing");
    return found->second;
}

XmlNode* SShared::GetPredefinedStyle(const XmlNode* element) const
{
    return FindStyleNode(FindAttributeNode("predefined-style", element, nullptr));
}

// Constants are expanded before the split, so one constant can supply several parts. Any single
// character of `separators` ends a part and empty parts are dropped: "a,,b," split at "," gives
// "a" and "b". Spaces are kept unless they are separators.
std::vector<std::string> SShared::GetExpandedAttribute(std::string_view name, const XmlNode* element,
                                                       const XmlNode* style, std::string_view separators) const
{
    std::vector<std::string> parts;
    const XmlAttribute* attribute = FindAttributeNode(name, element, style);
    if (attribute == nullptr)
        return parts;
    const std::string value = ReplaceConstants(ValueOf(attribute));
    std::size_t start = 0;
    while (start <= value.size())
    {
        const std::size_t end = value.find_first_of(separators, start);
        const std::size_t stop = end == std::string::npos ? value.size() : end;
        if (stop > start)
            parts.push_back(value.substr(start, stop - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return parts;
}

// An unknown id returns false before any state is touched, leaving the caller to decide what the
// element is.
bool SShared::ExpandTemplateInstance(const XmlNode& instance, std::string_view id,
                                     const std::function<void(const XmlNode&)>& expandContent)
{
    const auto found = mComponentTemplates.find(std::string(id));
    if (found == mComponentTemplates.end())
        return false;
    // Held for the expansion: an included file's templates may be removed meanwhile.
    const std::shared_ptr<const ComponentTemplate> held = found->second;
    const ComponentTemplate& definition = *held;
    // Stops a template that instantiates itself, directly or through others, before the call stack
    // runs out. Nothing has been pushed yet, so throwing here needs no undoing.
    if (mTemplateDepth >= kMaxTemplateDepth)
        CORVELL_THROW("template: instances nested deeper than " + std::to_string(kMaxTemplateDepth) + " (" + std::string(id) + ")");
    ComponentTemplateInstance arguments(instance);
    // The parameters are pushed while mInTemplate still describes the surrounding context, and
    // outside the try block: if this throws, the depth and the flag are unchanged.
    arguments.PushParameters(*this, mInTemplate, definition.GetParameters());
    const bool wasInTemplate = mInTemplate;
    mInTemplate = true;
    ++mTemplateDepth;
    try
    {
        expandContent(definition.GetTemplateNode());
    }
    catch (...)
    {
        // The build fails anyway; the constants and the flag are put back so the state stays usable.
        --mTemplateDepth;
        mInTemplate = wasInTemplate;
        arguments.PopParameters(*this, definition.GetParameters());
        throw;
    }
    // Same undoing as in the catch block; a change to one must be made in the other, or constants
    // would leak out of the instance.
    --mTemplateDepth;
    mInTemplate = wasInTemplate;
    arguments.PopParameters(*this, definition.GetParameters());
    return true;
}

// Takes ownership, so nodes that styles point to stay valid as long as the document is kept. Each
// document sits behind its own pointer, so the returned reference survives later additions. The
// pointer must not be null.
xml_tools::XmlDocument& SShared::KeepDocument(std::unique_ptr<xml_tools::XmlDocument> document)
{
    mKeptDocuments.push_back(std::move(document));
    return *mKeptDocuments.back();
}

XmlNode* GetPredefinedStyleNode(const SShared& shared, const XmlNode* element)
{
    return shared.GetPredefinedStyle(element);
}

// Unlike FindStyleNode, this looks the name up exactly as written, without expanding constants.
XmlNode* GetStyledAttribute(const XmlAttribute* attribute, const SShared::StylesMap& styles)
{
    if (attribute == nullptr)
        return nullptr;
    const std::string name(ValueOf(attribute));
    const auto found = styles.find(name);
    if (found == styles.end())
        CORVELL_THROW("Style " + name + " not existing");
    return found->second;
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
