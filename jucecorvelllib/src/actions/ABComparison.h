#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class IUndoSystem;

/** Keeps two sound states, A and B, over a range of parameters: the one heard follows every
    parameter change, the other is stored. "SwitchStates" writes the stored one into the
    parameters, "DuplicateState" copies the heard one over the stored one; both are one undo
    entry each. The last bound parameter ("ABView") shows which state is heard.
    @code
    <abcomparison title="ab">
      <multiple_params title="LastVSTParam" param="40"/>
      <multiple_params title="LastInternalParam" param="-1"/>
      <multiple_params title="ABView" param="41"/>
    </abcomparison>
    @endcode
    GUI thread only. */
class ABComparison : public DeclarativeUI::IViewControlled,
                     public DeclarativeUI::ISmartComponentListener,
                     public DeclarativeUI::Signals,
                     public DeclarativeUI::Slots
{
public:
    static std::unique_ptr<DeclarativeUI::ISmartComponentListener> Create(const DeclarativeUI::ActionCreation& creation);

    /** `paramIds`: the compared parameters, then the ABView parameter. */
    ABComparison(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                 const std::vector<std::int32_t>& paramIds);
    ~ABComparison() override;

    void UpdateViewFromModel(std::int32_t paramId) override;
    void onAllGUILoaded() override;

    void SwitchStates();
    void DuplicateState();

    const std::map<std::int32_t, float>& GetCurrentValues() const noexcept { return mCurrentValues; }
    const std::map<std::int32_t, float>& GetOtherValues() const noexcept { return mOtherValues; }
    const std::map<std::int32_t, std::vector<std::uint8_t>>& GetCurrentData() const noexcept { return mCurrentData; }
    const std::map<std::int32_t, std::vector<std::uint8_t>>& GetOtherData() const noexcept { return mOtherData; }

private:
    IUndoSystem* GetUndoSystem() const;
    DeclarativeUI::IParameterController& Controller(std::int32_t paramId) const;
    /** The parameter's bytes, cut or zero-filled to its data size. */
    std::vector<std::uint8_t> ReadData(std::int32_t paramId) const;
    void FlipABView();

    std::int32_t mABViewParamId = -1;
    std::map<std::int32_t, float> mCurrentValues;
    std::map<std::int32_t, float> mOtherValues;
    // Sized to each parameter's own data size: no block is cut or overrun.
    std::map<std::int32_t, std::vector<std::uint8_t>> mOtherData;
    std::map<std::int32_t, std::vector<std::uint8_t>> mCurrentData;
    bool mSwitching = false;
    boost::signals2::signal<void(int)> mStartSwitchingStates;
    /** Recorded changes hold a weak copy: an undo after the view closed does nothing. */
    std::shared_ptr<ABComparison*> mAlive;
};

} // namespace Corvell::JuceCorvellLib
