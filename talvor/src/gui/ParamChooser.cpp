#include "talvor/src/gui/ParamChooser.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <charconv>
#include <climits>

namespace Corvell::Talvor
{

using namespace JuceCorvellLib::DeclarativeUI;
using namespace JuceCorvellLib::XMLUtilsInternal;
using JuceCorvellLib::XmlNode;

namespace
{

std::int32_t ResolveParam(SShared& shared, const std::string& title, const std::string& name)
{
    return shared.mParameterResolver ? shared.mParameterResolver(title, name, false) : -1;
}

std::int32_t ReadIndexToSignal(const XmlNode& element, const SShared& shared)
{
    const std::string text = shared.GetOptionalStringAttribute("index-to-signal", &element, nullptr, "0");
    std::int64_t value = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    if (parsed.ec != std::errc() || value > INT_MAX || value < INT_MIN)
        CORVELL_THROW("[ParamChooser] index-to-signal is not an integer: " + text);
    return static_cast<std::int32_t>(value);
}

} // namespace

void ReadParamChoices(const XmlNode& element, ParamChoice& choice, std::vector<std::int32_t>& listenedIds, SShared& shared,
                      const std::string& title)
{
    ExpandNodeChildren(&element, shared, "", [&](XmlNode& child) {
        const std::string_view name = NameOf(&child);
        if (name == "param")
        {
            ParamChoice leaf;
            leaf.mParamId = ResolveParam(shared, title, shared.GetRequiredStringAttribute("name", &child, nullptr, title));
            choice.mSubChoices.push_back(std::move(leaf));
        }
        else if (name == "choice")
        {
            ParamChoice sub;
            sub.mParamId = ResolveParam(shared, title, shared.GetRequiredStringAttribute("param", &child, nullptr, title));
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
    const std::int32_t indexToSignal = ReadIndexToSignal(element, shared);
    auto chooser = std::make_unique<ParamChooser>(shared.mParameterControllerGenerator, std::move(root), listened,
                                                  indexToSignal, title);
    chooser->CheckSubChoices(chooser->mRoot, title);
    return chooser;
}

ParamChooser::ParamChooser(IParameterControllerGenerator* generator, ParamChoice root,
                           const std::vector<std::int32_t>& listenedIds, std::int32_t indexToSignal, const std::string& title)
    : IViewControlled(generator, listenedIds, nullptr),
      ISmartComponentListener(title),
      mRoot(std::move(root)),
      mIndexToSignal(indexToSignal)
{
    RegisterSignal<void(int, int)>("NewParamId", &mNewParamId);
}

const IParameterController* ParamChooser::ControllerOf(std::int32_t paramId) const
{
    const std::int32_t index = !IsBoundParamId(paramId) ? -1 : GetParamIdxFromId(paramId);
    return index < 0 ? nullptr : &GetParameterControllerAt(index);
}

void ParamChooser::CheckSubChoices(const ParamChoice& choice, const std::string& title) const
{
    if (choice.mSubChoices.empty())
        return;
    const IParameterController* controller = ControllerOf(choice.mParamId);
    const std::int32_t values = controller != nullptr ? controller->GetNbDiscreteValues() : 0;
    if (static_cast<std::int32_t>(choice.mSubChoices.size()) != values)
        CORVELL_THROW("[ParamChooser] Nb of choices for parameter : " + (controller != nullptr ? controller->GetName() : "")
                      + " do not match nb of discrete values [" + title + "]");
    for (const ParamChoice& sub : choice.mSubChoices)
        CheckSubChoices(sub, title);
}

std::int32_t ParamChooser::DiscreteIndexOf(std::int32_t paramId) const
{
    const IParameterController* controller = ControllerOf(paramId);
    return controller != nullptr ? controller->GetDiscreteIndex() : 0;
}

std::int32_t ParamChooser::ChosenParamId() const
{
    const ParamChoice* choice = &mRoot;
    while (!choice->mSubChoices.empty())
    {
        const auto position = static_cast<std::size_t>(DiscreteIndexOf(choice->mParamId));
        if (position >= choice->mSubChoices.size())
            break;
        choice = &choice->mSubChoices[position];
    }
    return choice->mParamId;
}

void ParamChooser::UpdateViewFromModel(std::int32_t)
{
    mNewParamId(mIndexToSignal, ChosenParamId());
}

} // namespace Corvell::Talvor
