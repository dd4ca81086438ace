/*
 * Turns the values of the export and utilities controls into controller tasks. A command first
 * checks its arguments, then captures them by value in a lambda and passes it through Issue to the
 * controller's RunTask for the worker thread. ResetMacrosNow differs: it runs its task in place
 * and so does its own busy check. The two imports also check first, because they change controller
 * state before the task is issued.
 */
#include "jucecorvelllib/src/debug/SoundDesignTabCommands.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/debug/ParameterComparison.h"
#include "jucecorvelllib/src/debug/SoundDesignerModeController.h"

#include <utility>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr std::string_view kCategory = "sounddesign";

using Operation = void (SoundDesignerModeController::*)();

struct ExportButton
{
    std::string_view caption;
    Operation operation;
};

// Captions are compared exactly, so a renamed button has to be renamed here too. The array size is
// written out and must be raised for a new entry.
constexpr std::array<ExportButton, 6> kExportButtons{{
    {"Export to Yaml", &SoundDesignerModeController::ExportPackInfoYaml},
    {"Export to InApp", &SoundDesignerModeController::ExportPresets},
    {"Export to .CSV", &SoundDesignerModeController::ExportCsv},
    {"Export Comments", &SoundDesignerModeController::ExportComments},
    {"Export Artists", &SoundDesignerModeController::ExportArtists},
    {"Spell Issues", &SoundDesignerModeController::ExportSpellIssues},
}};

// The position carries the meaning: FindMacroIndex takes entry 0 as all macros and entry n as
// macro n - 1.
constexpr std::array<std::string_view, 5> kMacroButtons{"All", "1", "2", "3", "4"};

constexpr int kComboSecondId = 2;

// Always returns false, so that a command can log and leave in one statement.
bool Refuse(std::string_view what, std::string_view value)
{
    CLog::Log(kCategory, kLogWarning, "sound-design command ignored: ", what, " \"", value, "\"");
    return false;
}
} // namespace

// The task runs after this call has returned, so it must own copies of its values. True means
// handed over: RunTask can still refuse it while another task is under way.
bool SoundDesignTabCommands::Issue(std::function<void()> task)
{
    mController.RunTask(std::move(task), true);
    return true;
}

// The outer optional says whether the caption is known, the inner one which macro. "3" gives 2,
// "All" gives a set outer value with an empty inner one, and "5" gives no value at all.
std::optional<std::optional<std::uint32_t>> SoundDesignTabCommands::FindMacroIndex(std::string_view button)
{
    for (std::size_t i = 0; i < kMacroButtons.size(); ++i)
    {
        if (kMacroButtons[i] != button)
            continue;
        // Built in place: converting an empty index would copy its unset value, which GCC reports.
        if (i == 0)
            return std::optional<std::optional<std::uint32_t>>(std::in_place);
        return std::optional<std::uint32_t>(static_cast<std::uint32_t>(i - 1));
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Export tab

bool SoundDesignTabCommands::IssueExport(std::string_view caption)
{
    for (const ExportButton& button : kExportButtons)
        if (button.caption == caption)
            return Issue([&controller = mController, operation = button.operation] { (controller.*operation)(); });
    return Refuse("export button", caption);
}

bool SoundDesignTabCommands::IssueImportAsDefault(const std::string& chosenFile)
{
    // The running task may be an import reading the path.
    if (chosenFile.empty() || mController.RefuseWhileBusy())
        return false;
    // Stored only after the busy check, and an empty path returns before that check, so a
    // cancelled chooser leaves no "task is running" message.
    mController.SetImportPath(chosenFile);
    return Issue([&controller = mController] { controller.ImportAsDefault(); });
}

bool SoundDesignTabCommands::IssueImportAsFactory(int bankMenuResult, const std::string& chosenFile)
{
    if (bankMenuResult < 1)
        return false;
    // Ids 1 and 2 select entries 0 and 1 of kFactoryBankNames; 3 is refused. The test above has
    // ruled out ids below 1, so the cast cannot wrap.
    if (static_cast<std::size_t>(bankMenuResult) > kFactoryBankNames.size())
        return Refuse("factory bank menu id", std::to_string(bankMenuResult));
    if (chosenFile.empty() || mController.RefuseWhileBusy())
        return false;
    mController.SetImportPath(chosenFile);
    mController.SetImportBankName(kFactoryBankNames[static_cast<std::size_t>(bankMenuResult - 1)]);
    return Issue([&controller = mController] { controller.ImportAsFactory(); });
}

// ---------------------------------------------------------------------------------------------
// Utilities tab

bool SoundDesignTabCommands::IssueAffix(int positionId, int modeId, const std::string& affix)
{
    if (positionId < 0 || positionId > kComboSecondId)
        return Refuse("affix position id", std::to_string(positionId));
    if (modeId < 0 || modeId > kComboSecondId)
        return Refuse("affix mode id", std::to_string(modeId));
    // Ids 0 and 1 both give the first choice. Position 2 with mode 1 becomes prefix = false, add =
    // true, which adds a suffix.
    const bool prefix = positionId != kComboSecondId;
    const bool add = modeId != kComboSecondId;
    return Issue([&controller = mController, prefix, add, affix] { controller.AddAffix(prefix, add, affix); });
}

bool SoundDesignTabCommands::IssueFormatNames()
{
    return Issue([&controller = mController] { controller.CapitalizePresetNames(); });
}

bool SoundDesignTabCommands::IssueSetInstrumentId(const std::string& instrumentName)
{
    // Key 0 also stands for a name the table lacks; that would file every preset under no
    // instrument.
    const std::uint32_t key = GetInstrumentKeyFromName(instrumentName);
    if (key == 0 || instrumentName.empty())
        return Refuse("instrument name", instrumentName);
    return Issue([&controller = mController, key] { controller.ChangeInstrumentId(key); });
}

bool SoundDesignTabCommands::ResetMacrosNow(std::string_view button)
{
    const auto index = FindMacroIndex(button);
    if (!index)
        return Refuse("reset macros button", button);
    // Needed here because RunTask tests for a running task only on its background path; run in
    // place, it would overwrite the state of the worker's task.
    if (mController.RefuseWhileBusy())
        return false;
    mController.RunTask([&controller = mController, macro = *index] { controller.ResetMacros(macro); }, false);
    return true;
}

bool SoundDesignTabCommands::IssueRenameMacros(std::string_view button)
{
    const auto index = FindMacroIndex(button);
    if (!index)
        return Refuse("rename macros button", button);
    return Issue([&controller = mController, macro = *index] { controller.RenameMacros(macro); });
}

bool SoundDesignTabCommands::IssueParameterAction(std::string_view operatorText, const std::string& parameterName,
                                                  const std::string& valueText)
{
    if (parameterName.empty())
        return Refuse("parameter name", parameterName);
    if (operatorText == "=" || operatorText == "New")
    {
        // Both setting operators pass the value on as text; the float check below applies to
        // comparisons only.
        const bool createMissing = operatorText == "New";
        return Issue([&controller = mController, parameterName, valueText, createMissing]
                     { controller.SetParameterForAll(parameterName, valueText, createMissing); });
    }
    const std::optional<int> comparison = FindParameterComparison(operatorText);
    if (!comparison)
        return Refuse("parameter operator", operatorText);
    const std::optional<float> threshold = ReadParameterValue(valueText);
    if (!threshold)
    {
        // No task runs in this case, so the observers are notified by hand to let them react to
        // the new status.
        mController.SetMessage(SoundDesignerModeController::Error, "Wrong value");
        mController.NotifyTaskFinished();
        return false;
    }
    return Issue([&controller = mController, parameterName, code = *comparison, value = *threshold]
                 { controller.FilterByParameterValue(parameterName, code, value); });
}

bool SoundDesignTabCommands::IssueFilterByDesigner(const std::string& designer)
{
    if (designer.empty())
        return Refuse("designer", designer);
    return Issue([&controller = mController, designer] { controller.FilterByDesigner(designer); });
}

} // namespace Corvell::JuceCorvellLib
