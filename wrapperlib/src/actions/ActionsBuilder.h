#pragma once

#include "wrapperlib/src/actions/ActionCreatorContext.h"
#include "wrapperlib/src/actions/IParamAction.h"
#include "wrapperlib/src/actions/IncludeChain.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

class EngineCache;
class PresetParametersLock;

/** Where the controller keeps the objects one actions file makes for one slot. */
struct SlotActions
{
    std::vector<std::unique_ptr<IParamAction>> mActions;
    std::vector<std::unique_ptr<IParamAction>> mLinkedParams;
    std::vector<std::unique_ptr<PresetParametersLock>> mLocks;
    std::unique_ptr<IParamAction> mSamplesManager; ///< a later one replaces the earlier
    std::unique_ptr<IParamAction> mPolyLimiter;    ///< the first one for this file's own slot
    /** Limiters this file declares for other slots ("slot_id"), the first one per slot. */
    std::vector<std::unique_ptr<IParamAction>> mOtherSlotLimiters;
    std::unique_ptr<EngineCache> mEngineCache;     ///< a later one replaces the earlier

    SlotActions();
    SlotActions(SlotActions&&) noexcept;
    SlotActions& operator=(SlotActions&&) noexcept;
    ~SlotActions();
};

/** Which member of SlotActions keeps what a creator made. */
enum class ActionDestination
{
    kActionList,
    kLinkedList,
    kSamplesManager,
    kPolyLimiter
};

/** Makes one action from its element; throws CException for an invalid declaration. */
using ActionCreator = std::function<std::unique_ptr<IParamAction>(const ActionCreatorContext&)>;

/** The product controller's own actions: null for a tag it does not know. */
using ProductActionCreator = std::function<std::unique_ptr<IParamAction>(const ActionCreatorContext&)>;

/** Reads an actions file ("rootnode", an optional "constants" element, then action elements)
    and dispatches each element by its tag to the creator of that action.
    @code
    ActionsBuilder builder;
    SlotActions actions;
    if (!builder.LoadActionsFile(folder + "Piano_actions.xml", environment, actions))
        ...   // logged; the actions made before the error are kept
    @endcode
    "xmlfile_actions" elements include other files found in the resource folders; a file that
    is already being read further up the include chain is logged and not read again.
    Message thread (or the preset loader preparing a slot); not re-entrant.
*/
class ActionsBuilder
{
public:
    /** Knows every action of the shell, "samplesmanager" and "poly_limiter" included; others
        join through RegisterCreator, the product's own through SetProductCreator. */
    ActionsBuilder();
    ~ActionsBuilder();

    /** Adds or replaces the creator of `tag`. */
    void RegisterCreator(const std::string& tag, ActionDestination destination, ActionCreator creator);
    /** Asked for tags the builder does not know before they are refused. */
    void SetProductCreator(ProductActionCreator creator);

    /** ParseActionConstants on `root`, then every action element in document order.
        Throws CException on the first invalid element ("Unknown action: " + tag for a tag
        nobody knows); what was made before stays in `out`. */
    void BuildActions(JuceCorvellLib::XmlNode& root, const ActionEnvironment& environment, SlotActions& out);
    /** BuildActions on the root of the file at `path`, which stays on the include chain
        meanwhile: an include that leads back to it is refused. */
    void BuildFileActions(const std::string& path, JuceCorvellLib::XmlNode& root, const ActionEnvironment& environment,
                          SlotActions& out);

    /** Reads the file's "rootnode" and builds its actions. Never throws: a missing file, a
        parse error or an invalid element is logged in category "description" and answered
        with false. */
    bool LoadActionsFile(const std::string& path, const ActionEnvironment& environment, SlotActions& out) noexcept;

private:
    struct Entry
    {
        ActionDestination mDestination;
        ActionCreator mCreator;
    };

    void Dispatch(JuceCorvellLib::XmlNode& element, const ActionEnvironment& environment, SlotActions& out);
    void IncludeFile(JuceCorvellLib::XmlNode& element, const ActionEnvironment& environment, SlotActions& out);
    static void Keep(ActionDestination destination, std::unique_ptr<IParamAction> action,
                     const ActionEnvironment& environment, SlotActions& out);
    static void KeepPolyLimiter(std::unique_ptr<IParamAction> action, const ActionEnvironment& environment,
                                SlotActions& out);

    std::map<std::string, Entry, std::less<>> mCreators;
    ProductActionCreator mProductCreator;
    IncludeChain mIncludeChain;
};

/** Fails with "Node (rootnode) required not defined " unless `document` has a "rootnode". */
JuceCorvellLib::XmlNode& RequireRootNode(rapidxml::xml_document<char>& document);

} // namespace Corvell::WrapperLib
