#pragma once

/** The "Validation" tab: the errors and the warnings of the last validation, each a framed,
    scrollable column of groups (one per issue code), and "Export", which writes every finding
    to a CSV file the user chooses.
    @code
    TabPresetValidator tab(controller, 1880, 1040);   // joins the controller's observers
    controller.RunTask(validate, true);               // the info bar reports the end: tab rebuilds
    @endcode
    A rebuild is posted, never run inside the notification: a "Fix" button's line is one of the
    groups it replaces. Message thread only. */

#include "jucecorvelllib/src/Preset/PresetValidationReport.h"
#include "jucecorvelllib/src/debug/SoundDesignManager/GroupPresetToValidate.h"
#include "jucecorvelllib/src/debug/SoundDesignManager/SDLookAndFeel.h"
#include "jucecorvelllib/src/debug/SoundDesignerModeController.h"
#include "jucecorvelllib/src/widgets/files/IFileChooser.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::SoundDesignManager
{

/** The column of groups of one report; it owns them. */
class PresetValidatorContainer : public juce::Component
{
public:
    ~PresetValidatorContainer() override { Clear(); }

    void Add(std::unique_ptr<GroupPresetToValidate> group);
    void Clear();
    bool IsEmpty() const noexcept { return mGroups.empty(); }
    const std::vector<std::unique_ptr<GroupPresetToValidate>>& GetGroups() const noexcept { return mGroups; }

private:
    std::vector<std::unique_ptr<GroupPresetToValidate>> mGroups;
};

class TabPresetValidator : public juce::Component, public juce::Button::Listener, public ObserverSoundDesigner
{
public:
    static constexpr juce::uint32 kBackground = 0xFF27272D;
    static constexpr int kExportHeight = 40;

    TabPresetValidator(SoundDesignerModeController& controller, int width, int height);
    ~TabPresetValidator() override;

    void OnPackLoaded() override {}
    /** Tab 0: posts a rebuild of both sections from the controller's reports. */
    void OnTaskFinished(const int& currentTab) override;
    /** Rebuilds both sections now; skipped while a task runs (it writes the reports). */
    void Rebuild();

    /** Deselects the rows of every group but `group`. */
    void DeselectOtherGroups(GroupPresetToValidate* group);
    /** Asks for a file, then writes the CSV there. */
    void ExportValidationResults();
    /** The whole CSV text, dated `when` (local time). */
    std::string BuildValidationCsv(std::time_t when) const;
    /** Writes the CSV to `path`; false when the file cannot be written. */
    bool WriteValidationCsv(const std::string& path, std::time_t when) const;
    /** One record per finding of `report`, codes ascending. */
    static std::string WriteReportRows(const PresetValidationReport& report);
    static std::string StripCommas(std::string text);

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

    /** The file dialog ("Export"); the toolkit's own unless replaced. */
    void SetFileChooser(std::unique_ptr<IFileChooser> chooser) { mFileChooser = std::move(chooser); }
    /** The width the layout compares with: two sections side by side from half of it on. */
    void SetMainDisplayWidth(int width) noexcept { mMainDisplayWidth = width; }

    PresetValidatorContainer& GetErrors() noexcept { return mErrorsContainer; }
    PresetValidatorContainer& GetWarnings() noexcept { return mWarningsContainer; }
    juce::GroupComponent& GetErrorsFrame() noexcept { return mErrorsFrame; }
    juce::GroupComponent& GetWarningsFrame() noexcept { return mWarningsFrame; }
    juce::Viewport& GetErrorsViewport() noexcept { return mErrorsViewport; }
    juce::Viewport& GetWarningsViewport() noexcept { return mWarningsViewport; }
    juce::TextButton& GetExportButton() noexcept { return mExportButton; }

private:
    void Populate(PresetValidatorContainer& container, const PresetValidationReport& report);
    void LayoutSection(bool isErrors, bool otherEmpty, bool wide);

    SDLookAndFeel mLookAndFeel;
    juce::GroupComponent mWarningsFrame{{}, "Warnings "};
    juce::GroupComponent mErrorsFrame{{}, "Errors "};
    juce::Viewport mWarningsViewport;
    juce::Viewport mErrorsViewport;
    PresetValidatorContainer mWarningsContainer;
    PresetValidatorContainer mErrorsContainer;
    juce::TextButton mExportButton{"Export"};
    SoundDesignerModeController& mController;
    std::unique_ptr<IFileChooser> mFileChooser;
    int mMainDisplayWidth = 0;
};

} // namespace Corvell::JuceCorvellLib::SoundDesignManager
