/*
 * Shows the controller's errors and warnings as two columns of groups and writes the same reports
 * out as CSV. A finished task on tab 0 posts Rebuild(), which empties both containers, has
 * Populate() make one group per issue code, and calls resized() to place them. resized() decides
 * which sections are visible and leaves the geometry to LayoutSection(); a group that changes its
 * size comes back through resized(). The export reads the reports, not the groups, so both paths
 * first check that the controller is idle.
 */
#include "jucecorvelllib/src/debug/SoundDesignManager/TabPresetValidator.h"

#include "basictools/resources/Paths.h"
#include "basictools/stlutils/CsvText.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/debug/ValidationIssueTexts.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <locale>
#include <sstream>

namespace Corvell::JuceCorvellLib::SoundDesignManager
{

void PresetValidatorContainer::Add(std::unique_ptr<GroupPresetToValidate> group)
{
    // Added as a child before the move, since `group` is null afterwards. mGroups is the owner;
    // the JUCE parent link is not.
    addAndMakeVisible(*group);
    mGroups.push_back(std::move(group));
}

void PresetValidatorContainer::Clear()
{
    // A JUCE component leaves its parent when it is destroyed, so emptying the vector also takes
    // the groups off the screen.
    mGroups.clear();
}

TabPresetValidator::TabPresetValidator(SoundDesignerModeController& controller, int width, int height)
    : mController(controller), mFileChooser(std::make_unique<JuceFileChooser>())
{
    for (juce::GroupComponent* frame : {&mWarningsFrame, &mErrorsFrame})
    {
        frame->setColour(juce::GroupComponent::outlineColourId, juce::Colour(0xFF808080));
        frame->setColour(juce::GroupComponent::textColourId, juce::Colours::white);
        frame->setTextLabelPosition(juce::Justification::centred);
        addChildComponent(*frame);
    }
    mExportButton.addListener(this);
    addAndMakeVisible(mExportButton);

    // Read before setSize() below, because that runs resized(), which compares with this width.
    // Without a display it stays 0, and then every tab width counts as wide.
    if (const juce::Displays::Display* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        mMainDisplayWidth = display->userArea.getWidth();

    setSize(width, height);
    mErrorsViewport.setBounds(mErrorsContainer.getBounds());
    mWarningsViewport.setBounds(mWarningsContainer.getBounds());
    // The false means that the viewports do not own the containers, which are members of the tab.
    mErrorsViewport.setViewedComponent(&mErrorsContainer, false);
    mWarningsViewport.setViewedComponent(&mWarningsContainer, false);
    for (juce::Viewport* viewport : {&mErrorsViewport, &mWarningsViewport})
    {
        viewport->setLookAndFeel(&mLookAndFeel);
        viewport->setScrollBarThickness(10);
        addAndMakeVisible(*viewport);
    }
    mController.AddObserver(this);
}

TabPresetValidator::~TabPresetValidator()
{
    // Leaves the observers first, so no notification reaches a tab that is being taken apart. The
    // groups go next, as they hold a callback into it. The viewports then let go of the containers
    // and of mLookAndFeel, which they only point to.
    mController.RemoveObserver(this);
    mErrorsContainer.Clear();
    mWarningsContainer.Clear();
    mErrorsViewport.setViewedComponent(nullptr, false);
    mWarningsViewport.setViewedComponent(nullptr, false);
    mErrorsViewport.setLookAndFeel(nullptr);
    mWarningsViewport.setLookAndFeel(nullptr);
}

void TabPresetValidator::OnTaskFinished(const int& currentTab)
{
    if (currentTab != 0)
        return;
    // The posted call may run after the tab is gone; the SafePointer is then null and nothing
    // happens.
    juce::MessageManager::callAsync([safe = juce::Component::SafePointer<TabPresetValidator>(this)] {
        if (safe != nullptr)
            safe->Rebuild();
    });
}

void TabPresetValidator::Rebuild()
{
    // A task may have started between the post and this call. The old groups then stay as they
    // are.
    if (mController.GetTaskState() != SoundDesignerModeController::Idle)
        return;
    mErrorsContainer.Clear();
    mWarningsContainer.Clear();
    if (!mController.mWarnings.IsEmpty())
        Populate(mWarningsContainer, mController.mWarnings);
    if (!mController.mErrors.IsEmpty())
        Populate(mErrorsContainer, mController.mErrors);
    if (!mController.mWarnings.IsEmpty() || !mController.mErrors.IsEmpty())
        resized();
}

void TabPresetValidator::Populate(PresetValidatorContainer& container, const PresetValidationReport& report)
{
    const int w = getWidth();
    int y = 0;
    for (const auto& [code, issues] : report.mIssues)
    {
        auto group = std::make_unique<GroupPresetToValidate>(code, issues, HasAutomaticFix(code), &mController,
                                                             static_cast<float>(w - 30),
                                                             static_cast<float>(getHeight()) * 0.5f, this);
        // Groups are stacked by their own heights: with heights of 100 and 60 they start at 0 and
        // 100, and the container becomes 160 high.
        group->setBounds(0, y, w - 30, group->getHeight());
        group->mOnSizeChanged = [this] { resized(); };
        y += group->getHeight();
        container.Add(std::move(group));
    }
    container.setSize(w, y);
}

// Places one section. In a tab of 1880 by 1040 with both sections filled, the wide layout gives
// each 940 by 1000, with the warnings at x 940. The narrow layout stacks them, each 1880 by 500,
// with the warnings at y 500. A section alone gets 1880 by 1000 at the origin.
void TabPresetValidator::LayoutSection(bool isErrors, bool otherEmpty, bool wide)
{
    const int w = getWidth();
    const int h = getHeight();
    int x = !isErrors && wide ? w / 2 : 0;
    int y = 0;
    int width = w;
    int height = h - kExportHeight;
    if (otherEmpty)
        x = 0;
    else if (wide)
        width = w / 2;
    else
    {
        x = 0;
        // The 20 is half of kExportHeight: two sections of this height leave the export button its
        // 40 pixels.
        height = h / 2 - 20;
        y = isErrors ? 0 : h / 2 - 20;
    }
    PresetValidatorContainer& container = isErrors ? mErrorsContainer : mWarningsContainer;
    int running = 0;
    for (const auto& group : container.GetGroups())
    {
        group->setBounds(0, running, width - 30, group->getHeight());
        running += group->getHeight();
    }
    (isErrors ? mErrorsFrame : mWarningsFrame).setBounds(x, y, width, height);
    (isErrors ? mErrorsViewport : mWarningsViewport).setBounds(x + 15, y + 15, width - 15, height - 30);
    container.setBounds(15, 15, width - 30, running);
}

void TabPresetValidator::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // On a display 1920 wide, the sections stand side by side from a tab width of 960 on.
    const bool wide = w >= mMainDisplayWidth / 2;
    const bool hasErrors = !mErrorsContainer.IsEmpty();
    const bool hasWarnings = !mWarningsContainer.IsEmpty();

    mErrorsFrame.setVisible(hasErrors);
    mErrorsViewport.setVisible(hasErrors);
    mErrorsContainer.setVisible(hasErrors);
    if (hasErrors)
        LayoutSection(true, !hasWarnings, wide);
    mWarningsFrame.setVisible(hasWarnings);
    mWarningsViewport.setVisible(hasWarnings);
    mWarningsContainer.setVisible(hasWarnings);
    if (hasWarnings)
        LayoutSection(false, !hasErrors, wide);
    mExportButton.setBounds(0, h - kExportHeight, w, kExportHeight);
}

void TabPresetValidator::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(kBackground));
}

void TabPresetValidator::buttonClicked(juce::Button* button)
{
    if (button == &mExportButton)
        ExportValidationResults();
}

void TabPresetValidator::DeselectOtherGroups(GroupPresetToValidate* group)
{
    // Goes through both sections, so a selection in one column also clears the other; a null
    // `group` clears them all.
    for (PresetValidatorContainer* container : {&mErrorsContainer, &mWarningsContainer})
        for (const auto& other : container->GetGroups())
            if (other.get() != group)
                other->GetList().deselectAllRows();
}

void TabPresetValidator::ExportValidationResults()
{
    // The reports are a running task's to write.
    if (mController.RefuseWhileBusy() || mFileChooser == nullptr)
        return;
    FileChooserRequest request;
    request.mMode = FileChooserRequest::Mode::SaveFile;
    request.mTitle = "Export validation results";
    request.mPatterns = "*.csv";
    mFileChooser->Choose(request, [safe = juce::Component::SafePointer<TabPresetValidator>(this)](
                                      const std::vector<std::string>& paths) {
        // By the time the dialog answers, the tab may be gone or a task may be writing the
        // reports, so the check made before opening it is repeated.
        if (safe == nullptr || paths.empty() || safe->mController.GetTaskState() != SoundDesignerModeController::Idle)
            return;
        safe->WriteValidationCsv(WithExtension(paths.front(), ".csv"), std::time(nullptr));
    });
}

std::string TabPresetValidator::StripCommas(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    return text;
}

std::string TabPresetValidator::WriteReportRows(const PresetValidationReport& report)
{
    std::string text;
    for (const auto& [code, issues] : report.mIssues)
        for (const PresetValidationIssue& issue : issues)
        {
            const PresetDataId& id = issue.mPreset.mId;
            // Eight fixed cells, in the order of the first eight captions in BuildValidationCsv();
            // a cell added here needs its caption at the same place.
            std::vector<std::string> cells {id.mName,
                                            id.mSoundDesigner,
                                            id.mPackName,
                                            GetInstrumentTableName(id.mInstrumentKey),
                                            id.mType,
                                            StripCommas(id.mComment),
                                            StripCommas(std::string(GetValidationIssueMessage(code))),
                                            StripCommas(issue.mDetail)};
            // Each style follows in a column of its own, after ", ", category by category.
            for (const auto& [category, names] : id.mCharacteristics)
            {
                // A category without names still takes one cell. Categories holding A and B,
                // nothing, and C continue the record with " A", " B", " " and " C" from the ninth
                // column on.
                if (names.empty())
                    cells.emplace_back(" ");
                for (const std::string& name : names)
                    cells.push_back(" " + name);
            }
            text += FormatCsvRecord(cells, kCsvTextFileLineEnd);
        }
    return text;
}

std::string TabPresetValidator::BuildValidationCsv(std::time_t when) const
{
    // localtime_r fills the caller's own tm instead of a shared static one. The classic locale
    // keeps the date's wording the same whatever the global locale is.
    std::tm local{};
    localtime_r(&when, &local);
    std::ostringstream date;
    date.imbue(std::locale::classic());
    date << std::put_time(&local, "%c");

    const std::string end(kCsvTextFileLineEnd);
    std::string text = "Validation of bank " + mController.GetSelectedPack() + " on " + date.str() + end + end;
    text += FormatCsvRecord(
        {"Preset", "Designer", "Bank", "Instrument", "Type", "Comment", "Error Type", "Error Message", "Styles"},
        kCsvTextFileLineEnd);
    // Errors come first, then warnings, under one header. Each block is closed by a line end even
    // when it has no rows.
    text += WriteReportRows(mController.mErrors) + end;
    text += WriteReportRows(mController.mWarnings) + end;
    return text;
}

bool TabPresetValidator::WriteValidationCsv(const std::string& path, std::time_t when) const
{
    std::ofstream out(Utf8ToPath(path),
                      std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out << BuildValidationCsv(when);
    // Flushing here brings out write errors, such as a full disk, that buffered output could
    // otherwise show only on closing.
    return static_cast<bool>(out.flush());
}

} // namespace Corvell::JuceCorvellLib::SoundDesignManager
