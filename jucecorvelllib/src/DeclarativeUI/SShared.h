#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include "basictools/xml_tools/XmlDocument.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Corvell::JuceCorvellLib
{
class MessageManager;
class TextTooltipManager;
} // namespace Corvell::JuceCorvellLib

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

class ComponentTemplate;
class ParamTooltipManager;

/** The sections of a GUI document that the builder reads itself; the constants and styles
    readers hand them over. */
class IBuilderSections
{
public:
    virtual ~IBuilderSections() = default;

    /** Resets the layout constants and defines the built-in ones. */
    virtual void DefineBuiltInConstants() = 0;
    /** A settings file's "resolutions" section replaces the current resolutions. */
    virtual void ReadResolutions(const XmlNode& section) = 0;
    /** A settings file's "lookandfeel" section, for the main view only. */
    virtual void ReadLookAndFeel(const XmlNode& section) = 0;
    /** A template file's "templates" section. */
    virtual void ReadTemplates(const XmlNode& section) = 0;
    /** A "string" constant named "__SKIN__" that is not defined yet; false leaves it to the
        reader as a plain text constant. */
    virtual bool ReadSkinConstant(const XmlNode& element) { (void) element; return false; }
    /** A "string" constant named "__SIZE__": it names the size parameter; no text constant is
        stored under that name either way. */
    virtual void ReadSizeConstant(const XmlNode& element) { (void) element; }
};

/** The build state of one view: registries of components and actions by title, constants,
    predefined styles and view-wide flags, handed to every reader during the build and kept
    for lookups afterwards.

    It also owns what styles point into: included style and template documents and the
    merged copies of inheriting, looped and arrayed styles, so every style lives as long as
    the view that uses it.
    @code
    shared.RegisterComponent("Volume", &knob);
    auto& popup = shared.GetRequiredComponentAs<MessagePopup>("Popup", "", "");
    @endcode
    GUI thread only.
*/
class SShared : public BasicShared, public ITemplateInstanceExpander
{
public:
    using StylesMap = std::map<std::string, XmlNode*, std::less<>>;
    using ParameterResolver = std::function<std::int32_t(const std::string& componentTitle,
                                                         const std::string& reference, bool internal)>;

    SShared();
    ~SShared() override;

    SShared(const SShared&) = delete;
    SShared& operator=(const SShared&) = delete;

    /** The signals of the component titled `name`, else of the action of that name; throws
        when neither exists or the action emits nothing. */
    Signals* GetSignalSource(const std::string& name) override;
    /** The same for the slots side. */
    Slots* GetSlotTarget(const std::string& name) override;

    /** Entries are never replaced: false when the title is taken. */
    bool RegisterComponent(const std::string& title, SmartComponent* component);
    bool RegisterAction(const std::string& title, ISmartComponentListener* action);

    SmartComponent* FindComponent(std::string_view title) const;
    ISmartComponentListener* FindAction(std::string_view title) const;

    /** Throws "[context] Mandatory component <name> not found. detail" (the brackets and the
        detail only when given). */
    SmartComponent& GetRequiredComponent(const std::string& name, std::string_view context,
                                         std::string_view detail) const;

    /** GetRequiredComponent converted to T; another class throws "... has wrong type." */
    template <typename T>
    T& GetRequiredComponentAs(const std::string& name, std::string_view context, std::string_view detail) const
    {
        SmartComponent& component = GetRequiredComponent(name, context, detail);
        if (auto* typed = dynamic_cast<T*>(&component))
            return *typed;
        ThrowMandatory(name, " has wrong type.", context, detail);
    }

    /** The component named by the element's attribute; none when absent and not required. */
    SmartComponent* GetComponentFromAttribute(const XmlNode* element, std::string_view attributeName,
                                              std::string_view elementName, bool required) const;

    /** The style named by the element's "predefined-style" (macro-expanded); none without it. */
    XmlNode* GetPredefinedStyle(const XmlNode* element) const;
    /** The style named by `attribute` (macro-expanded); none for none. */
    XmlNode* FindStyleNode(const XmlAttribute* attribute) const;

    /** The attribute of the element, else of its style, expanded and split at every separator
        character, empty parts dropped; empty when absent. */
    std::vector<std::string> GetExpandedAttribute(std::string_view name, const XmlNode* element,
                                                  const XmlNode* style, std::string_view separators) const;

    /** Expands a "template:<id>" instance from the template table, its parameters defined
        as constants while the body is expanded. */
    bool ExpandTemplateInstance(const XmlNode& instance, std::string_view id,
                                const std::function<void(const XmlNode&)>& expandContent) override;

    /** Keeps an included document for as long as this state lives; returns it. */
    xml_tools::XmlDocument& KeepDocument(std::unique_ptr<xml_tools::XmlDocument> document);
    /** The pool that owns merged and expanded copies of elements. */
    rapidxml::memory_pool<char>& GetCopyPool() noexcept { return mCopies; }

    // Resolutions and skins
    std::string mCurrentResolutionName;
    float mGuiScale = 1.0f;
    std::string mCurrentSkinName;
    std::string mSizeParamText;
    std::int32_t mSizeParamIndex = -1;

    /** 0 for the main view, 1 and up for the slot views. */
    std::int32_t mBuilderIndex = 0;
    std::string mResourcesFolder;
    SmartComponent* mRootComponent = nullptr;

    StylesMap mPredefinedStyles;
    std::unordered_map<std::string, SmartComponent*> mComponents;
    std::unordered_map<std::string, ISmartComponentListener*> mActions;

    /** True while a template instance's content is expanded. */
    bool mInTemplate = false;
    /** The component templates by id; emptied after each build's components. */
    std::unordered_map<std::string, std::shared_ptr<const ComponentTemplate>> mComponentTemplates;
    /** Deepest nesting of template instances: a template that names itself must end. */
    static constexpr int kMaxTemplateDepth = 64;
    /** The included GUI files being read, outermost first: a file may name itself. */
    std::vector<std::string> mIncludedFiles;
    IParameterControllerGenerator* mParameterControllerGenerator = nullptr;
    IBuilderSections* mBuilderSections = nullptr;
    bool mRecordUsedTags = false;
    std::set<std::string> mUsedTags;
    ParameterResolver mParameterResolver;
    /** With it, a parameter name that does not resolve is an error. */
    bool mStrictParameterNames = false;
    bool mHosted = false;
    bool mStandalone = false;
    /** Microseconds spent reading constants sections. */
    std::int64_t mConstantsTimeUs = 0;
    /** Off: no component's bounds are checked against its parent. */
    bool mCheckBounds = true;

    /** The view-wide services of the "sharedcomponents" section, owned by the builder; none
        when the view declares none. */
    MessageManager* mMessageManager = nullptr;
    ParamTooltipManager* mParamTooltipManager = nullptr;
    TextTooltipManager* mTextTooltipManager = nullptr;
    /** The component that XML dialogs centre their windows around (none: the screen), and
        whether their windows stay off always-on-top. */
    juce::Component* mDialogOwner = nullptr;
    bool mDialogsNotOnTop = false;

private:
    [[noreturn]] static void ThrowMandatory(const std::string& name, std::string_view what, std::string_view context,
                                            std::string_view detail);

    std::vector<std::unique_ptr<xml_tools::XmlDocument>> mKeptDocuments;
    int mTemplateDepth = 0;
    rapidxml::memory_pool<char> mCopies;
};

/** The style named by the element's "predefined-style" attribute, or none. */
XmlNode* GetPredefinedStyleNode(const SShared& shared, const XmlNode* element);

/** The style named by the attribute's value as written (no expansion); throws when unknown. */
XmlNode* GetStyledAttribute(const XmlAttribute* attribute, const SShared::StylesMap& styles);

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
