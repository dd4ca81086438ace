#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class ButtonBase;
class ISlider;

/** One built-in scale: bit i of the mask is pitch class i (C = bit 0 ... B = bit 11), and a
    weight 1 ... 6 per pitch class, C first. */
struct ScaleDescriptor
{
    std::uint32_t mNoteMask = 0;
    std::array<std::uint8_t, 12> mWeights {};
};

/** The built-in scales by name, the same for the whole process. */
class ScaleTable
{
public:
    static const ScaleTable& Get();

    /** Null when the table has no scale of that name. */
    const ScaleDescriptor* Find(std::string_view name) const;
    const std::map<std::string, ScaleDescriptor, std::less<>>& GetScales() const noexcept { return mScales; }

private:
    ScaleTable();
    std::map<std::string, ScaleDescriptor, std::less<>> mScales;
};

/** The musical-scale selector ("scales"): twelve note buttons "<name>_C" ... "<name>_B", found
    among its children, switch pitch classes of a 12-bit mask stored in "user-scale-data" (a
    parameter of exactly 4096 values). An optional "scale-preset" parameter selects one of the
    offered built-in scales, which the buttons then show and whose weights go to the twelve
    optional weight sliders (SoftBars below the component, C first):
    @code
    <scales title="Scale" scales-to-use="Major,Blues">
      <multiple_params param="ScaleMask" title="user-scale-data"/>
      <multiple_params param="ScalePreset" title="scale-preset"/>
      <button title="Scale_C" .../> ... <button title="Scale_B" .../>
    </scales>
    @endcode
    C is always part of the scale. With a preset parameter, touching a button or a weight
    slider switches to the user scale (the preset's last value) with what is shown then.
    GUI thread only.
*/
class Scales : public DeclarativeUI::SmartComponent,
               public DeclarativeUI::IViewControlledWithParamList,
               public DeclarativeUI::ISmartComponentListener
{
public:
    static constexpr std::size_t kNoteCount = 12;
    static constexpr std::int32_t kMaskValueCount = 4096;
    static constexpr std::int32_t kWeightValueCount = 6;

    static const std::array<std::string_view, kNoteCount>& NoteNames();
    static const std::vector<std::string>& DeclaredParamNames();

    static std::unique_ptr<Scales> Create(const XmlNode& element, const std::string& title,
                                          DeclarativeUI::SShared& shared);
    static DeclarativeUI::ParamListDeclaration BuildParamListSpec(const DeclarativeUI::ParametersAttributes& parameters);

    /** Throws without "user-scale-data", on one not of 4096 values and on an unknown scale. */
    Scales(const std::string& name, const XmlNode& element, DeclarativeUI::SShared& shared,
           const DeclarativeUI::ParamListDeclaration& declaration);
    ~Scales() override;

    /** Finds and checks the note buttons and weight sliders, then shows the mask. */
    void UpdateAfterChildrenLoading() override;

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;

    // --- the buttons and sliders ---
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    /** "user-scale-data" := the note flags as a mask, told to the host as one edit. */
    void WriteNoteMask();

    bool HasPresetParam() const noexcept { return mParamIds.size() > 1 && DeclarativeUI::IsBoundParamId(mParamIds[1]); }
    const std::array<bool, kNoteCount>& GetNoteFlags() const noexcept { return mNoteFlags; }
    const std::array<std::uint8_t, kNoteCount>& GetCustomWeights() const noexcept { return mCustomWeights; }
    const std::vector<std::string>& GetOfferedScaleNames() const noexcept { return mOfferedNames; }
    const std::array<ButtonBase*, kNoteCount>& GetNoteButtons() const noexcept { return mButtons; }
    const std::vector<ISlider*>& GetWeightSliders() const noexcept { return mSliders; }

private:
    int ButtonIndex(const DeclarativeUI::SmartComponent* component) const;
    int SliderIndex(const DeclarativeUI::SmartComponent* component) const;
    /** The offered scale the preset parameter selects, null for the user scale. */
    const ScaleDescriptor* SelectedOfferedScale() const;
    void CaptureCustomWeight(std::size_t k);
    /** Every custom weight := what its slider shows. */
    void CaptureCustomWeights();
    /** Weight slider k := step (0 ... 5), as one gesture. */
    void WriteWeight(std::size_t k, int step);
    void ShowButton(std::size_t k, bool on);

    std::array<ButtonBase*, kNoteCount> mButtons {};
    std::vector<ISlider*> mSliders;
    std::array<bool, kNoteCount> mNoteFlags {};
    std::array<std::uint8_t, kNoteCount> mCustomWeights {};
    /** What the preset parameter selected when last shown: the user scale or an offered one. */
    bool mUserScaleShown = true;
    std::vector<ScaleDescriptor> mOfferedScales;
    std::vector<std::string> mOfferedNames;
};

} // namespace Corvell::JuceCorvellLib
