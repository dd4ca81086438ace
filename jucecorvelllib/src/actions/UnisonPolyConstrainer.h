#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class IPresetManager;

/** Keeps the polyphony compatible with unison: with u voices per note and a largest
    polyphony P at most P / u notes sound, so while unison is on the polyphony parameter is
    lowered to the largest allowed choice, the larger choices are greyed out through
    "DisableItem"(item, disabled), and the user's polyphony comes back when unison ends.
    Bound to, in order: voice mode, unison voices, polyphony, unison switch. GUI thread only. */
class UnisonPolyConstrainer : public DeclarativeUI::ISmartComponentListener,
                              public DeclarativeUI::IViewControlled,
                              public DeclarativeUI::Signals
{
public:
    /** Reads the four parameters, "invert-poly-mode" and "poly-voices". */
    static std::unique_ptr<DeclarativeUI::ISmartComponentListener> Create(const DeclarativeUI::ActionCreation& creation);

    /** Throws unless the unison voices parameter is discrete with integer value names. */
    UnisonPolyConstrainer(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                          const std::vector<std::int32_t>& paramIds);

    /** Replaces the polyphony choices (sorted here); an empty list keeps the built-in one. */
    void SetPolyphonyChoices(std::vector<std::int32_t> choices);
    void SetInvertPolyMode(bool invert) noexcept { mInvertPolyMode = invert; }

    void UpdateViewFromModel(std::int32_t paramId) override;
    /** Lowers the polyphony when unison needs it and greys out the choices above the cap. */
    void Apply(bool forced);

    const std::vector<std::int32_t>& GetPolyphonyChoices() const noexcept { return mPolyphonyChoices; }
    const std::vector<std::int32_t>& GetUnisonChoices() const noexcept { return mUnisonChoices; }
    std::int32_t GetPolyphonyApplied() const noexcept { return mPolyphonyApplied; }
    std::int32_t GetPolyphonyRequested() const noexcept { return mPolyphonyRequested; }

private:
    enum Role : std::size_t
    {
        kVoiceMode,
        kUnisonVoices,
        kPolyphony,
        kUnisonSwitch,
    };

    bool IsLoading() const;
    DeclarativeUI::IParameterController& Controller(Role role) const;
    void WritePolyphonyIndex(std::size_t index);

    bool mPolyOn = false;
    bool mInvertPolyMode = false;
    bool mUnisonOn = true;
    std::int32_t mUnisonVoices = 1;
    std::int32_t mPolyphonyApplied = 1;
    std::int32_t mPolyphonyRequested = 1;
    bool mPolyphonyPending = true;
    std::vector<std::int32_t> mParamIds;
    std::vector<std::int32_t> mPolyphonyChoices { 1, 2, 3, 4, 5, 6, 7, 8, 16, 32 };
    std::vector<std::int32_t> mUnisonChoices;
    IPresetManager* mPresetManager = nullptr;
    boost::signals2::signal<void(int, int)> mDisableItem;
};

} // namespace Corvell::JuceCorvellLib
