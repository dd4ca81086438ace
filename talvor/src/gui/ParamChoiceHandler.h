#pragma once

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::Talvor
{

/** A node of a choice tree: a parameter, and the sub-choices its discrete value selects
    between (none: a leaf). */
struct ParamChoice
{
    std::int32_t mParamId = -1;
    std::vector<ParamChoice> mSubChoices;
};

/** Reads the "param" and "choice" children of `element` into `choice`; the ids of nested
    "choice" elements are appended to `listenedIds`. Throws CException
    "[ParamChooser] Unknown choice node [" + title + "]" for any other element. */
void ReadParamChoices(const XmlNode& element, ParamChoice& choice, std::vector<std::int32_t>& listenedIds,
                      DeclarativeUI::SShared& shared, const std::string& title);

/** Holds a choice tree for a view (`Derived`, an IViewControlled bound to the tree's
    selectors) and walks it with the selectors' current values. */
template <typename Derived>
class ParamChoiceHandler
{
public:
    explicit ParamChoiceHandler(ParamChoice choices = {}) : mChoices(std::move(choices)) {}

    const ParamChoice& GetChoices() const noexcept { return mChoices; }

    /** The id the tree leads to with the selectors' current values; a selector value past
        its choices stops the walk there. */
    std::int32_t ChosenParamId() const
    {
        const ParamChoice* choice = &mChoices;
        while (!choice->mSubChoices.empty())
        {
            const auto* controller = ControllerOf(choice->mParamId);
            const auto position = static_cast<std::size_t>(controller != nullptr ? controller->GetDiscreteIndex() : 0);
            if (position >= choice->mSubChoices.size())
                break;
            choice = &choice->mSubChoices[position];
        }
        return choice->mParamId;
    }

    /** Every choice with sub-choices has one per discrete value of its parameter; throws
        CException otherwise. */
    void checkSubChoices(const std::string& title) const { CheckSubChoices(mChoices, title); }

private:
    const DeclarativeUI::IParameterController* ControllerOf(std::int32_t paramId) const
    {
        const auto& view = static_cast<const Derived&>(*this);
        const std::int32_t index = !DeclarativeUI::IsBoundParamId(paramId) ? -1 : view.GetParamIdxFromId(paramId);
        return index < 0 ? nullptr : &view.GetParameterControllerAt(index);
    }

    void CheckSubChoices(const ParamChoice& choice, const std::string& title) const
    {
        if (choice.mSubChoices.empty())
            return;
        const auto* controller = ControllerOf(choice.mParamId);
        const std::int32_t values = controller != nullptr ? controller->GetNbDiscreteValues() : 0;
        if (static_cast<std::int32_t>(choice.mSubChoices.size()) != values)
            CORVELL_THROW("[ParamChooser] Nb of choices for parameter : "
                          + (controller != nullptr ? controller->GetName() : std::string()) + " do not match nb of discrete values ["
                          + title + "]");
        for (const ParamChoice& sub : choice.mSubChoices)
            CheckSubChoices(sub, title);
    }

    ParamChoice mChoices;
};

} // namespace Corvell::JuceCorvellLib::Talvor
