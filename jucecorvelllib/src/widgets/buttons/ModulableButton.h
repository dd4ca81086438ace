#pragma once

#include "jucecorvelllib/src/widgets/buttons/ButtonControlled.h"
#include "jucecorvelllib/src/widgets/sliders/features/ModulationManagerDest.h"

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** An on/off parameter button that is also a modulation destination. Without a modulation
    source it is a parameter button; once a source is assigned a click switches that
    modulation (the on/off "mod amount" parameter) instead, and the button is filled with the
    modulation colour while it is on. An optional four-state feedback parameter tells that an
    external ASSIGN source drives the value: in its states 1 and 2 the button shows its own
    images and is disabled (unless a modulation is assigned).
    @code
    <modbutton title="Retrig" param="Retrig" mod-color="FFE88723"
               img-assigned-on="RetrigAssignedOn.png" img-assigned-off="RetrigAssignedOff.png">
      <multiple_params param="Retrig"/> <multiple_params param="RetrigModOn"/> <multiple_params param="RetrigFeedback"/>
    </modbutton>
    @endcode
    Signal "HasModulation"(int): the mod amount's state while a modulation is assigned, 0 when
    it is removed. Message thread only. */
class ModulableButton : public ButtonControlled, public ModulationManagerDest
{
public:
    static constexpr std::uint32_t kDefaultModColour = 0xFFE88723u;
    static constexpr std::int32_t kValueIndex = 0;
    static constexpr std::int32_t kModAmountIndex = 1;
    static constexpr std::int32_t kFeedbackIndex = 2;

    /** The feedback parameter's states. */
    enum FeedbackState : std::int32_t
    {
        kFeedbackOff = 0,
        kFeedbackNotAssignedOff = 1,
        kFeedbackAssignedOn = 2,
        kFeedbackOn = 3
    };

    /** Throws CException unless the parameters are: the value, an on/off mod amount and
        optionally a feedback parameter of four values. */
    ModulableButton(const std::string& name, bool latching, DeclarativeUI::IParameterControllerGenerator* generator,
                    const std::vector<std::int32_t>& paramIds);
    ~ModulableButton() override;

    /** The creator of "modbutton"; throws on faulty attributes. */
    static std::unique_ptr<ModulableButton> Create(const XmlNode& node, const std::string& name,
                                                   MidiConfigManager* midi, DeclarativeUI::SShared& shared);

    bool HasModulation() const noexcept { return mHasModulation; }
    bool HasFeedback() const noexcept { return mHasFeedback; }
    std::int32_t GetFeedbackState() const noexcept { return mFeedbackState; }
    juce::Colour GetModColour() const noexcept { return mModColour; }

    // --- ModulationManagerDest ---
    std::int32_t GetAmountParamIndex() const override { return -1; }
    std::int32_t GetActivatedParamIndex() const override { return -1; }
    std::int32_t GetDestParamIndex() const override { return -1; }
    void SetDestIndex(std::int32_t) override {}
    void ShowModulation(bool) override {}
    void SetHasModulation(bool assigned) override;

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;
    void GetParamInfo(std::vector<DeclarativeUI::ParamInfoRecord>& list) const override;

    // --- SmartComponent ---
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void PaintComponent(juce::Graphics& g) override;
    void UpdateAfterChildrenLoading() override;
    /** The parameter button's table under "modbutton", with the colour and the two images. */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

private:
    DeclarativeUI::IParameterController* ControllerAt(std::int32_t index) const noexcept;
    bool IsModulationOn() const;
    void ToggleModulation();
    /** Enabled while a modulation is assigned or the feedback does not drive the value. */
    void UpdateEnablement();

    bool mPressTaken = false;
    bool mHasModulation = false;
    bool mHasFeedback = false;
    juce::Colour mModColour {kDefaultModColour};
    std::int32_t mFeedbackState = kFeedbackOff;
    boost::signals2::signal<void(int)> mHasModulationSignal;
};

} // namespace Corvell::JuceCorvellLib
