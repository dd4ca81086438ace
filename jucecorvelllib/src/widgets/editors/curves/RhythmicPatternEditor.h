#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class Button;

/** A step pattern of up to 16 steps in one data parameter, edited through the toggle buttons
    declared inside it; a discrete parameter whose value texts are integers picks the length.
    @code
    <rhythmic-pattern-editor title="Rhythm">
      <multiple_params param="30" title="pattern"/>   (17 bytes: length, then 16 steps of 0 or 1)
      <multiple_params param="31" title="length"/>    (value texts "4", "8", "16")
      <button title="Step1" .../> <button title="Step2" .../> ...
    </rhythmic-pattern-editor>
    @endcode
    A click on step button i writes the pattern when i is below the length; a new length
    enables the buttons below it and writes the pattern. GUI thread only. */
class RhythmicPatternEditor : public DeclarativeUI::SmartComponent,
                              public DeclarativeUI::IViewControlledWithParamList,
                              public DeclarativeUI::ISmartComponentListener
{
public:
    static constexpr std::size_t kMaxSteps = 16;
    static constexpr std::size_t kRecordSize = 1 + kMaxSteps;
    using Record = std::array<std::uint8_t, kRecordSize>;

    /** The creator of "rhythmic-pattern-editor"; throws CException. */
    static std::unique_ptr<RhythmicPatternEditor> Create(const XmlNode& element, const std::string& title,
                                                         DeclarativeUI::SShared& shared);
    /** Throws CException without a data "pattern" parameter, without a discrete "length" one
        and when a length text is no integer of 0 to 255. */
    RhythmicPatternEditor(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                          const DeclarativeUI::ParamListDeclaration& declaration);
    ~RhythmicPatternEditor() override;

    /** The Button descendants of `root`, depth-first (a child before its own children). */
    static std::vector<Button*> CollectButtons(DeclarativeUI::SmartComponent& root);

    void UpdateAfterChildrenLoading() override;
    void UpdateViewFromModel(std::int32_t paramId) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

private:
    DeclarativeUI::IParameterController& LengthController() const;
    /** Copies the pattern parameter's bytes (at most the record's) into the record. */
    std::size_t LoadRecord();
    void WriteRecord();
    /** A new length: stored in the record, written, and the buttons below it enabled. */
    void ApplyLength(std::uint8_t length);
    void ApplyEnablement();

    std::vector<Button*> mButtons;
    std::vector<std::uint8_t> mAllowedLengths;
    Record mRecord {};
};

} // namespace Corvell::JuceCorvellLib
