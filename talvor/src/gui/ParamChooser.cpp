/*
 * Builds a tree of parameter choices from XML, then answers a selector change with a signal
 * carrying the id the tree now leads to. Create resolves names to ids, reads the tree recursively,
 * constructs the chooser and checks it, in that order. Leaves hold just an id, while nodes with
 * sub-choices are the selectors.
 */
#include "talvor/src/gui/ParamChooser.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <climits>

namespace Corvell::JuceCorvellLib::Talvor
{

using namespace DeclarativeUI;
using namespace XMLUtilsInternal;

namespace
{

std::int32_t ResolveParam(SShared& shared, const std::string& title, const std::string& name)
{
    // Without a resolver the id is -1, the value an unset ParamChoice holds.
    return shared.mParameterResolver ? shared.mParameterResolver(title, name, false) : -1;
}

} // namespace

void ReadParamChoices(const XmlNode& element, ParamChoice& choice, std::vector<std::int32_t>& listenedIds, SShared& shared,
                      const std::string& title)
{
    ExpandNodeChildren(&element, shared, "", [&](XmlNode& child) {
        const std::string_view name = NameOf(&child);
        if (name == "param")
        {
            // Sub-choices are picked by position, so document order matters: the first child
            // answers discrete value 0.
            ParamChoice leaf;
            leaf.mParamId = ResolveParam(shared, title, shared.GetRequiredStringAttribute("name", &child, nullptr, title));
            choice.mSubChoices.push_back(std::move(leaf));
        }
        else if (name == "choice")
        {
            ParamChoice sub;
            sub.mParamId = ResolveParam(shared, title, shared.GetRequiredStringAttribute("param", &child, nullptr, title));
            // Nested selectors are listened to but leaves are not, since a leaf's own value has no
            // part in the walk.
            listenedIds.push_back(sub.mParamId);
            ReadParamChoices(child, sub, listenedIds, shared, title);
            choice.mSubChoices.push_back(std::move(sub));
        }
        else
            CORVELL_THROW("[ParamChooser] Unknown choice node [" + title + "]");
    }, 0);
}

std::unique_ptr<ParamChooser> ParamChooser::Create(const XmlNode& element, const std::string& title, SShared& shared)
{
    ParamChoice root;
    root.mParamId = ResolveParam(shared, title, shared.GetRequiredStringAttribute("param", &element, nullptr, title));
    std::vector<std::int32_t> listened { root.mParamId };
    ReadParamChoices(element, root, listened, shared, title);
    const std::int32_t indexToSignal
        = GetAttribute<int>("index-to-signal", &element, nullptr, 0, shared.mNumericConstants, INT_MAX);
    auto chooser = std::make_unique<ParamChooser>(shared.mParameterControllerGenerator, std::move(root), listened,
                                                  indexToSignal, title);
    // Has to follow construction, as the check looks up controllers through the finished view. Two
    // children under a selector with three discrete values throw, and so does an unbound selector
    // with children.
    chooser->checkSubChoices(title);
    return chooser;
}

ParamChooser::ParamChooser(IParameterControllerGenerator* generator, ParamChoice root,
                           const std::vector<std::int32_t>& listenedIds, std::int32_t indexToSignal, const std::string& title)
    : IViewControlled(generator, listenedIds, nullptr),
      ISmartComponentListener(title),
      ParamChoiceHandler<ParamChooser>(std::move(root)),
      mIndexToSignal(indexToSignal)
{
    RegisterSignal<void(int, int)>("NewParamId", &mNewParamId);
}

void ParamChooser::UpdateViewFromModel(std::int32_t)
{
    // With the header's example, Osc Mode at 1 and Osc Shape at 0 emit the id of Osc Saw Level.
    // The id is not compared with the one sent before.
    mNewParamId(mIndexToSignal, ChosenParamId());
}

} // namespace Corvell::JuceCorvellLib::Talvor
