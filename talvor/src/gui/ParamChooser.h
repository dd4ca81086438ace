#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::Talvor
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
void ReadParamChoices(const JuceCorvellLib::XmlNode& element, ParamChoice& choice, std::vector<std::int32_t>& listenedIds,
                      JuceCorvellLib::DeclarativeUI::SShared& shared, const std::string& title);

/** An action that follows a tree of selector parameters down to one parameter and emits its
    id: "NewParamId" (index to signal, id) on every change of a selector. GUI XML:
    @code
    <param_chooser title="Osc Param" param="Osc Mode" index-to-signal="0">
      <param name="Osc Sine Level"/>
      <choice param="Osc Shape"> <param name="Osc Saw Level"/> <param name="Osc Square Level"/> </choice>
    </param_chooser>
    @endcode
    A choice with sub-choices has one per discrete value of its parameter. Message thread only. */
class ParamChooser : public JuceCorvellLib::DeclarativeUI::IViewControlled,
                     public JuceCorvellLib::DeclarativeUI::ISmartComponentListener,
                     public JuceCorvellLib::DeclarativeUI::Signals
{
public:
    /** Throws CException for a missing "param", an unknown choice element or a choice whose
        count does not match its parameter's discrete values. */
    static std::unique_ptr<ParamChooser> Create(const JuceCorvellLib::XmlNode& element, const std::string& title,
                                                JuceCorvellLib::DeclarativeUI::SShared& shared);

    ParamChooser(JuceCorvellLib::DeclarativeUI::IParameterControllerGenerator* generator, ParamChoice root,
                 const std::vector<std::int32_t>& listenedIds, std::int32_t indexToSignal, const std::string& title);

    void UpdateViewFromModel(std::int32_t paramId) override;

    /** The id the tree leads to with the selectors' current values. */
    std::int32_t ChosenParamId() const;

    boost::signals2::signal<void(int, int)> mNewParamId;

private:
    void CheckSubChoices(const ParamChoice& choice, const std::string& title) const;
    std::int32_t DiscreteIndexOf(std::int32_t paramId) const;
    /** The controller of the entry bound to `paramId`; null when none is. */
    const JuceCorvellLib::DeclarativeUI::IParameterController* ControllerOf(std::int32_t paramId) const;

    ParamChoice mRoot;
    std::int32_t mIndexToSignal;
};

} // namespace Corvell::Talvor
