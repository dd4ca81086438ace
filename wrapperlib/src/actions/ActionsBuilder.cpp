/*
 * Turns the XML of an actions file into the objects of one SlotActions. Constants are read first,
 * then each expanded element goes through Dispatch, which finds its creator by tag, and Keep,
 * which files the result by destination. Included files run through the same steps with the same
 * environment and output, so their constants and actions join those of the including file.
 * mIncludeChain is shared by nested reads and stops cycles. An invalid element throws up through
 * all the nested files; LoadActionsFile is where that becomes a log line and false.
 */
#include "wrapperlib/src/actions/ActionsBuilder.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "wrapperlib/src/actions/ActionFileParsingHelper.h"
#include "wrapperlib/src/actions/CustomablePresetParam.h"
#include "wrapperlib/src/actions/DiscreteParamSwapper.h"
#include "wrapperlib/src/actions/EngineCache.h"
#include "wrapperlib/src/actions/ParamInfoModifier.h"
#include "wrapperlib/src/actions/ParamReseter.h"
#include "wrapperlib/src/actions/ParamReseterOnLoad.h"
#include "wrapperlib/src/actions/ParamLinked.h"
#include "wrapperlib/src/actions/LocalPresetReseter.h"
#include "wrapperlib/src/actions/ModMatrixManager.h"
#include "wrapperlib/src/actions/ParamSplitter.h"
#include "wrapperlib/src/actions/PolyLimiter.h"
#include "wrapperlib/src/actions/PresetParametersLock.h"
#include "wrapperlib/src/actions/XMLDataLoader.h"
#include "wrapperlib/src/actions/IActionsController.h"
#include "wrapperlib/src/Samples/SamplesManager.h"

namespace Corvell::WrapperLib
{

namespace
{
std::unique_ptr<IParamAction> CreateSamplesManager(const ActionCreatorContext& context)
{
    // Adapts the resolver to signed ids, so an unknown name, 0xFFFFFFFF, arrives as -1. The lambda
    // holds the context by reference and is valid only while this call runs.
    const auto resolver = [&context](const std::string& name) { return static_cast<int32_t>(context.Resolve(name)); };
    IActionsController* controller = context.Controller();
    return SamplesManager::Create(context.mElement, resolver, context.ParamManager(),
                                  controller != nullptr ? controller->GetSamplesManagerHost() : nullptr,
                                  context.Constants().mTextConstants, context.mEnvironment.mInstrumentKey);
}
} // namespace

// Defaulted here and not in the header, where EngineCache and PresetParametersLock are only
// forward declared: destroying their unique_ptrs needs the complete types.
SlotActions::SlotActions() = default;
SlotActions::SlotActions(SlotActions&&) noexcept = default;
SlotActions& SlotActions::operator=(SlotActions&&) noexcept = default;
SlotActions::~SlotActions() = default;

ActionsBuilder::ActionsBuilder()
{
    // The tags "constants", "xmlfile_actions", "preset_parameters_lock" and "engine_cache" are
    // missing from this table because Dispatch handles them before looking here. Registering a
    // creator for one of them would have no effect.
    RegisterCreator("xml_data_loader", ActionDestination::kActionList, &XMLDataLoader::Create);
    RegisterCreator("customablepresetparam", ActionDestination::kActionList, &CustomablePresetParam::Create);
    RegisterCreator("discrete_param_swapper", ActionDestination::kActionList, &DiscreteParamSwapper::Create);
    RegisterCreator("param_splitter", ActionDestination::kActionList, &ParamSplitter::Create);
    RegisterCreator("modmatrixmanager", ActionDestination::kActionList, &ModMatrixManager::Create);
    RegisterCreator("param_info_modifier", ActionDestination::kActionList, &ParamInfoModifier::Create);
    RegisterCreator("param_reseter", ActionDestination::kActionList, &ParamReseter::Create);
    RegisterCreator("param_reseter_onload", ActionDestination::kActionList, &ParamReseterOnLoad::Create);
    RegisterCreator("local_preset_reseter", ActionDestination::kActionList, &LocalPresetReseter::Create);
    RegisterCreator("param_linked", ActionDestination::kLinkedList, &ParamLinked::Create);
    RegisterCreator("samplesmanager", ActionDestination::kSamplesManager, &CreateSamplesManager);
    RegisterCreator("poly_limiter", ActionDestination::kPolyLimiter, &PolyLimiter::Create);
}

ActionsBuilder::~ActionsBuilder() = default;

void ActionsBuilder::RegisterCreator(const std::string& tag, ActionDestination destination, ActionCreator creator)
{
    mCreators.insert_or_assign(tag, Entry { destination, std::move(creator) });
}

void ActionsBuilder::SetProductCreator(ProductActionCreator creator)
{
    mProductCreator = std::move(creator);
}

void ActionsBuilder::BuildActions(JuceCorvellLib::XmlNode& root, const ActionEnvironment& environment,
                                  SlotActions& out)
{
    if (environment.mConstants == nullptr)
        CORVELL_THROW("Actions parsed without a constants holder");
    // Must precede the expansion, which is given the same holder, as are the creators through
    // their context.
    ActionFileParsingHelper::ParseActionConstants(root, *environment.mConstants);
    JuceCorvellLib::DeclarativeUI::ExpandNodeChildren(
        &root, *environment.mConstants, "",
        [&](JuceCorvellLib::XmlNode& element) { Dispatch(element, environment, out); }, kExpandActionsRoot);
}

void ActionsBuilder::BuildFileActions(const std::string& path, JuceCorvellLib::XmlNode& root,
                                      const ActionEnvironment& environment, SlotActions& out)
{
    // Puts the outermost file on the chain as well. If A includes B and B includes A, the second A
    // is then recognised in IncludeFile; calling BuildActions directly would let A be read once
    // more.
    IncludeChain::Entry entry(mIncludeChain, path);
    BuildActions(root, environment, out);
}

bool ActionsBuilder::LoadActionsFile(const std::string& path, const ActionEnvironment& environment,
                                     SlotActions& out) noexcept
{
    try
    {
        xml_tools::Document document;
        // RapidXML nodes point into the parsed text, so this buffer has to stay alive and
        // unchanged while the document is in use.
        std::string text;
        if (!xml_tools::LoadDocument(path, document, text))
        {
            CLog::LogError("description", "[XML] Could not get file: ", path);
            return false;
        }
        BuildFileActions(path, RequireRootNode(document), environment, out);
        return true;
    }
    catch (const std::exception& error)
    {
        CLog::LogError("description", "Error in actions file ", path, " : ", error.what());
    }
    catch (...)
    {
        CLog::LogError("description", "Error in actions file ", path);
    }
    return false;
}

// The order is fixed: built-in tags, then registered creators, then the product creator. A product
// can therefore add tags but not override one that is already registered; that takes
// RegisterCreator.
void ActionsBuilder::Dispatch(JuceCorvellLib::XmlNode& element, const ActionEnvironment& environment,
                              SlotActions& out)
{
    const std::string tag(element.name(), element.name_size());
    ActionCreatorContext context { &element, tag, environment };

    // Already read by BuildActions. Without this return the element would end as an unknown
    // action.
    if (tag == "constants")
        return;
    if (tag == "xmlfile_actions")
    {
        IncludeFile(element, environment, out);
        return;
    }
    if (tag == "preset_parameters_lock")
    {
        out.mLocks.push_back(PresetParametersLock::Create(context));
        return;
    }
    if (tag == "engine_cache")
    {
        out.mEngineCache = EngineCache::Create(context);
        return;
    }
    if (const auto found = mCreators.find(tag); found != mCreators.end())
    {
        Keep(found->second.mDestination, found->second.mCreator(context), environment, out);
        return;
    }
    if (mProductCreator)
    {
        // Null means the product does not know the tag, and the element is refused below. Null
        // from a registered creator is different: Keep drops it without an error.
        if (auto action = mProductCreator(context))
        {
            out.mActions.push_back(std::move(action));
            return;
        }
    }
    CORVELL_THROW("Unknown action: " + tag);
}

void ActionsBuilder::IncludeFile(JuceCorvellLib::XmlNode& element, const ActionEnvironment& environment,
                                 SlotActions& out)
{
    std::string path;
    if (!IncludeChain::FindIncludedFile(element, path))
        return;
    // Lasts until this function returns, so it covers the nested BuildActions. The same file may
    // be included twice in a row, but not from within itself.
    IncludeChain::Entry entry(mIncludeChain, path);
    if (!entry.IsNew())
    {
        CLog::LogError("description", "[XML] Actions file includes itself, not read again: ", path);
        return;
    }

    xml_tools::Document document;
    std::string text;
    // A file that was found but cannot be loaded throws and so ends the including file too, unlike
    // an include that finds no file, which is skipped above.
    if (!xml_tools::LoadDocument(path, document, text))
        CORVELL_THROW("Node (rootnode) required not defined ");
    // The included file writes to the same holder, so creators of elements after the include see
    // its constants. A constant declared in both files needs ignore-if-exists="1" on the later
    // one.
    BuildActions(RequireRootNode(document), environment, out);
}

void ActionsBuilder::Keep(ActionDestination destination, std::unique_ptr<IParamAction> action,
                          const ActionEnvironment& environment, SlotActions& out)
{
    if (action == nullptr)
        return;
    switch (destination)
    {
        case ActionDestination::kActionList:
            out.mActions.push_back(std::move(action));
            break;
        case ActionDestination::kLinkedList:
            out.mLinkedParams.push_back(std::move(action));
            break;
        case ActionDestination::kSamplesManager:
            out.mSamplesManager = std::move(action);
            break;
        case ActionDestination::kPolyLimiter:
            KeepPolyLimiter(std::move(action), environment, out);
            break;
    }
}

void ActionsBuilder::KeepPolyLimiter(std::unique_ptr<IParamAction> action, const ActionEnvironment& environment,
                                     SlotActions& out)
{
    // A limiter resolves its parameters in the slot it names: it must hear that slot's
    // instrument, not the one of the slot whose file declares it.
    const auto* limiter = dynamic_cast<const PolyLimiter*>(action.get());
    // An action that is not a PolyLimiter, possible when the creator was replaced, counts as one
    // for this slot. Later ones are destroyed on return: in a file for slot 0, limiters for slots
    // 0, 2, 2 and 0 leave the first in mPolyLimiter and the second in mOtherSlotLimiters.
    if (limiter == nullptr || limiter->GetSlot() == environment.mSlot)
    {
        if (out.mPolyLimiter == nullptr)
            out.mPolyLimiter = std::move(action);
        return;
    }
    for (const auto& kept : out.mOtherSlotLimiters)
        if (static_cast<const PolyLimiter&>(*kept).GetSlot() == limiter->GetSlot())
            return;
    out.mOtherSlotLimiters.push_back(std::move(action));
}

JuceCorvellLib::XmlNode& RequireRootNode(rapidxml::xml_document<char>& document)
{
    auto* root = document.first_node("rootnode");
    if (root == nullptr)
        CORVELL_THROW("Node (rootnode) required not defined ");
    // The node belongs to the document, which must outlive the returned reference.
    return *root;
}

} // namespace Corvell::WrapperLib
