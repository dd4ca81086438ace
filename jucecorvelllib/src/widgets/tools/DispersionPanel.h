#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/combobox/Combobox.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class DispersionPanel;
class Led;

namespace DeclarativeUI
{
struct ParametersAttributes;
}

/** One voice's bar of a dispersion panel: a value in [-1, 1] that no parameter owns; a drag
    moves it by 0.01 per pixel (up raises it), a double click sets 0. */
class DispersionSlider : public DeclarativeUI::SmartComponent
{
public:
    DispersionSlider(const std::string& name, DispersionPanel* owner);

    float GetValue() const noexcept { return mValue; }
    /** Shows the value with six decimals and, unless the panel is loading, writes the bars back. */
    void SetValue(float value);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void PaintComponent(juce::Graphics& g) override;

private:
    DispersionPanel* mOwner;
    float mValue = 0.0f;
    float mLastY = 0.0f;
};

/** Edits per-voice offsets of several settings ("dispersion_panel"): the selection parameter
    ("Dispersion_ParameterSelection", n values) picks the setting; each of the n data
    parameters holds one float per voice; optional voice parameters drive LEDs. The reset,
    export and import buttons clear the bars, write every setting to a text file
    ("<role> : 0.100000, -0.250000") and read it back. Message thread only. */
class DispersionPanel : public DeclarativeUI::SmartComponent,
                        public DeclarativeUI::IViewControlled,
                        public DeclarativeUI::ISmartComponentListener
{
public:
    static constexpr const char* kSelectionRole = "Dispersion_ParameterSelection";
    /** The most voices "nb-voices" may give. */
    static constexpr int kMaxVoices = 1024;

    /** Asks for a file to save ("Export") or open ("Import"); empty when none is chosen.
        Tests replace it; null restores the toolkit's chooser. */
    using FileChooser = std::function<std::string(const std::string& title, bool save)>;
    static void SetFileChooser(FileChooser chooser);

    static std::unique_ptr<DispersionPanel> Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared);

    /** Throws CException without a discrete selection parameter or with a parameter count
        other than n + 1 or n + 1 + voices. */
    DispersionPanel(const std::string& name, int voices, const std::vector<std::int32_t>& paramIds,
                    const std::vector<std::string>& roles, DeclarativeUI::IParameterControllerGenerator* generator);
    ~DispersionPanel() override;

    void UpdateAfterChildrenLoading() override;
    void UpdateViewFromModel(std::int32_t paramId) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

    /** Writes the bars to the data parameter of the shown setting. */
    void WriteBars();
    void ResetBars();
    /** Ask for a file, then write or read it; nothing when none is chosen. */
    void Export();
    void Import();
    /** The file text of every setting, one line each. */
    std::string ExportText() const;
    /** Reads lines of ExportText's form; a line with a value that is not a number is skipped
        and logged. Returns the number of lines written to parameters. */
    int ImportText(const std::string& text);
    /** "a, b, c" as floats; empty when a piece is not a whole number text. */
    static std::optional<std::vector<float>> ParseValues(const std::string& text);

    bool IsUpdating() const noexcept { return mUpdating; }
    int GetSettingCount() const noexcept { return mSettingCount; }
    const std::vector<std::unique_ptr<DispersionSlider>>& GetSliders() const noexcept { return mSliders; }
    const std::vector<std::unique_ptr<Led>>& GetLeds() const noexcept { return mLeds; }
    Combobox& GetSelection() noexcept { return mSelection; }
    Button& GetResetButton() noexcept { return mReset; }
    Button& GetExportButton() noexcept { return mExport; }
    Button& GetImportButton() noexcept { return mImport; }

private:
    std::vector<float> ReadFloats(int position) const;
    void WriteFloats(int position, std::vector<float> values);
    int ShownDataPosition() const;

    std::vector<std::int32_t> mParamIds;
    std::vector<std::string> mRoles;
    // Checked before the children are made, so that a bad list gives the panel's own error.
    int mSettingCount;
    Combobox mSelection;
    Button mReset;
    Button mExport;
    Button mImport;
    int mVoices;
    std::vector<std::unique_ptr<DispersionSlider>> mSliders;
    std::vector<std::unique_ptr<Led>> mLeds;
    bool mUpdating = false;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

} // namespace Corvell::JuceCorvellLib
