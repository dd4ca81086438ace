#pragma once

/** The commands of the sound-design window's export and utilities tabs. The tab reads its
    controls on the message thread and passes their values here; each call builds one task of
    the controller and hands it to the controller's runner, which starts it on the worker or
    refuses it while another task is under way. Values a control cannot have (an unknown
    caption, operator, menu id or instrument) are logged and issue nothing.
    @code
    SoundDesignTabCommands commands(controller);
    commands.IssueExport("Export to .CSV");
    commands.IssueParameterAction(">=", "Volume", "0.5");
    @endcode
    The controller outlives the commands and their tasks. Message thread only.
*/

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

class SoundDesignerModeController;

class SoundDesignTabCommands
{
public:
    /** The bank menu of "Import As Factory", entry n holding id n + 1. */
    static constexpr std::array<const char*, 2> kFactoryBankNames{"Factory", "Vorizer Factory"};

    explicit SoundDesignTabCommands(SoundDesignerModeController& controller) noexcept : mController(controller) {}

    // Export tab. Each returns true when it handed a task to the runner.
    /** The export buttons, by caption: "Export to Yaml", "Export to InApp", "Export to .CSV",
        "Export Comments", "Export Artists", "Spell Issues". */
    bool IssueExport(std::string_view caption);
    /** "Import As Default" once the file chooser closed; an empty path (cancelled) issues nothing. */
    bool IssueImportAsDefault(const std::string& chosenFile);
    /** "Import As Factory" once the bank menu (result below 1: dismissed) and the file chooser
        closed; the import path and bank change only when the import is issued. */
    bool IssueImportAsFactory(int bankMenuResult, const std::string& chosenFile);

    // Utilities tab
    /** "Add/Remove affix": the position combo's id (2 "Suffix", else prefix) and the mode
        combo's id (2 "Remove", else add); 0 is no selection. */
    bool IssueAffix(int positionId, int modeId, const std::string& affix);
    /** "AAA -> Aaa". */
    bool IssueFormatNames();
    /** "Set Instrument ID" with the name the "Instrument" combo shows. */
    bool IssueSetInstrumentId(const std::string& instrumentName);
    /** A "Reset Macros" button ("All", "1" to "4"): runs at once on the message thread with the
        runner's bookkeeping; refused, as the runner refuses, while a task is under way. True
        when the reset ran. */
    bool ResetMacrosNow(std::string_view button);
    /** A "Rename Macros" button ("All", "1" to "4"). */
    bool IssueRenameMacros(std::string_view button);
    /** The "Get/Set Parameter" action: operator "=" or "New" sets the parameter in every
        preset; a comparison operator ("==", "<=", ">=", "<", ">", "!=") filters the presets
        by it, and needs a value text that reads whole as a float, else the status is
        "Wrong value" and nothing is issued. */
    bool IssueParameterAction(std::string_view operatorText, const std::string& parameterName,
                              const std::string& valueText);
    /** The "Designers" combo: "ALL" or a designer name. */
    bool IssueFilterByDesigner(const std::string& designer);

    /** The macro index of a macro button: "All" every macro (empty), "n" macro n - 1; no
        value for any other caption. */
    static std::optional<std::optional<std::uint32_t>> FindMacroIndex(std::string_view button);

private:
    bool Issue(std::function<void()> task);

    SoundDesignerModeController& mController;
};

} // namespace Corvell::JuceCorvellLib
