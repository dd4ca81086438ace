// The console's preset commands: loading by name, completion of preset, bank and instrument
// names, import of files, and the commands that act on the preset browser.

#include "wrapperlib/src/Remote/RemoteController.h"

#include "basictools/constants/LegacyPlaylistImport.h"
#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/PresetBundles.h"
#include "jucecorvelllib/src/UserPresets/PlaylistController.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
#include "wrapperlib/src/Preset/PresetManager.h"
#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/VST3/BaseControllerSlots.h"
#include "wrapperlib/src/actions/EngineCache.h"

#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace Corvell::WrapperLib
{

namespace
{
constexpr const char* kLog = "zrc";
// The browser's "any instrument" key.
constexpr int32_t kAnyInstrument = 102;
// Presets of this instrument hold a whole two-part set-up: never loaded into a part.
constexpr int32_t kPatcheryInstrument = 60;
// The browser's load mode of a console load.
constexpr int kConsoleLoadMode = 3;
// The pointer carries no length and ImportFile compares it as a C string, so the characters it
// points to must end with a null.
constexpr const char* kPlaylistExtension = JuceCorvellLib::UserPresets::PlaylistFileExtension.data();

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (i > 0)
            out += '\n';
        out += lines[i];
    }
    return out;
}

// A null controller and a missing preset manager end in the same exception, so a caller either
// gets a usable reference or doesn't continue. The commands here let the exception pass on to
// their own caller.
JuceCorvellLib::PresetBrowserController& GetBrowser(BaseController* controller)
{
    JuceCorvellLib::IPresetManager* presets = controller != nullptr ? controller->GetPresetManager() : nullptr;
    if (presets == nullptr)
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    return presets->GetPresetBrowserController();
}

// Tries the instrument's name first and its display name second. Zero means neither lookup knew
// the text: LoadPresetCommand turns that into an error, while the completions go on as if no
// instrument had been given.
int32_t InstrumentKeyOf(const std::string& text)
{
    uint32_t key = JuceCorvellLib::GetInstrumentKeyFromName(text);
    if (key == 0)
        key = JuceCorvellLib::GetInstrumentKeyFromDisplayName(text);
    return static_cast<int32_t>(key);
}

bool EqualsNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    // std::toupper is undefined for negative values other than EOF, and a plain char can be
    // negative for non-ASCII bytes, hence the casts.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Imports read absolute paths only: nothing is looked up in the current directory.
bool IsRegularFile(const std::filesystem::path& path)
{
    // The error_code overload reports a failed lookup as false instead of throwing, so ImportFile
    // can call this outside its try block.
    std::error_code error;
    return path.is_absolute() && std::filesystem::is_regular_file(path, error);
}
} // namespace

//==============================================================================
std::string RemoteController::LoadPresetCommand(uint32_t slot, const std::string& preset, const std::string& bank,
                                                const std::string& instrument)
{
    auto& browser = GetBrowser(mController);
    int32_t key = 0;
    if (!instrument.empty())
    {
        // A mistyped instrument has to end here. Otherwise key would stay 0 and, with no preset
        // and no bank named, the request would fall into the branch below that empties the part.
        key = InstrumentKeyOf(instrument);
        if (key == 0)
            return "Error: unknown instrument " + instrument;
    }
    if (!bank.empty() && !browser.BankExists(bank))
        return "Error: unknown bank " + bank;

    if (slot >= 1 && preset.empty() && bank.empty() && key == 0)
    {
        // Empties the part.
        browser.LoadPresetFromPath(0, static_cast<int>(slot), std::string(), kConsoleLoadMode);
        return {};
    }

    std::vector<JuceCorvellLib::PresetFileEntry> matches;
    // The load needs exactly one match: none is an error, and several are listed by path, one to a
    // line, so the user can narrow the request.
    browser.FindPresetFile(matches, preset, bank, key);
    if (matches.empty())
        return "Error: preset not found.";
    if (matches.size() > 1)
    {
        std::vector<std::string> paths;
        for (const auto& match : matches)
            paths.push_back(match.filePath);
        return "Error: ambiguous preset. Could be:\n" + JoinLines(paths);
    }
    // Tested on the match found, not on the instrument argument, so a preset requested without its
    // instrument is caught too. Slot 0 accepts such a preset.
    if (matches.front().instrumentKey == kPatcheryInstrument && slot >= 1)
        return "Error: can't load an Patchery preset in a part.";
    if (!browser.LoadPresetFromPath(0, static_cast<int>(slot), matches.front().filePath, kConsoleLoadMode))
        return "Error: failed to load preset";
    return {};
}

std::string RemoteController::CompletePresetName(const std::string& preset, const std::string& bank,
                                                 const std::string& instrument)
{
    auto& browser = GetBrowser(mController);
    const int32_t key = instrument.empty() ? 0 : InstrumentKeyOf(instrument);
    // The preset text is being completed and goes to the search as typed. A bank that doesn't
    // exist is passed as empty, so a half-typed one doesn't end the completion with an error as it
    // does in LoadPresetCommand.
    const std::string knownBank = !bank.empty() && browser.BankExists(bank) ? bank : std::string();
    std::vector<std::string> names;
    browser.SearchPresetNames(names, preset, knownBank, key);
    return JoinLines(names);
}

std::string RemoteController::CompleteBankName(const std::string& preset, const std::string& bank,
                                               const std::string& instrument)
{
    auto& browser = GetBrowser(mController);
    const int32_t key = instrument.empty() ? 0 : InstrumentKeyOf(instrument);
    const std::string knownPreset = !preset.empty() && browser.PresetNameExists(preset) ? preset : std::string();
    std::vector<std::string> names;
    browser.SearchBankNames(names, bank, knownPreset, key);
    return JoinLines(names);
}

std::string RemoteController::CompleteInstrumentName(const std::string& preset, const std::string& bank,
                                                     const std::string& instrument)
{
    auto& browser = GetBrowser(mController);
    const std::string knownPreset = !preset.empty() && browser.PresetNameExists(preset) ? preset : std::string();
    const std::string knownBank = !bank.empty() && browser.BankExists(bank) ? bank : std::string();
    std::vector<std::string> names;
    // Both filters are existing names or empty; the instrument stays raw text because a partial
    // word may not resolve to a key.
    browser.SearchInstrumentNames(names, instrument, knownPreset, knownBank);
    return JoinLines(names);
}

std::string RemoteController::ImportFile(const std::string& path)
{
    // Everything from the last dot on names the kind of file; without a dot there is none.
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        throw std::out_of_range("invalid string_view position");
    // The dot stays in the extension: "/x/lead.SYX" gives ".SYX". The playlist test below compares
    // it exactly, the sysex test ignores case, and anything else goes to the general import.
    const std::string extension = path.substr(dot);
    const std::filesystem::path file(path);

    JuceCorvellLib::IPresetManager* presets = mController != nullptr ? mController->GetPresetManager() : nullptr;
    if (presets == nullptr)
        return "Error: no preset manager";
    auto& browser = GetBrowser(mController);

    if (extension == kPlaylistExtension)
    {
        // The playlist controller's import checks every entry of the archive.
        auto* playlists = dynamic_cast<JuceCorvellLib::PlaylistController*>(browser.GetPlaylistController());
        // The conditions run left to right, so StartImport is called only with a playlist
        // controller of the expected type and an absolute path to an existing file. Each refusal
        // ends in the same log line and error text.
        if (playlists != nullptr && IsRegularFile(file) && playlists->StartImport(file))
            return {};
        CLog::LogWarning(kLog, "Playlist import refused: ", path);
        return "Error: Couldn't import playlist";
    }

    if (EqualsNoCase(extension, ".syx"))
    {
        std::vector<JuceCorvellLib::PresetData> converted;
        if (IsRegularFile(file))
        {
            presets->AddStatisticsEvent("Preset", "Import Sysex", std::nullopt, false);
            presets->ImportSysEx(path, converted, "User");
        }
        // Success is judged by what ImportSysEx put in the vector. A path that isn't a regular
        // file skips the conversion and leaves the vector empty, so it gives the same error as a
        // failed one.
        return converted.empty() ? "Error: The Sysex file could not be converted." : std::string();
    }

    const std::string failure = "Error: An error occured while importing " + path;
    // Recorded before the file check, so an attempt on a missing file counts as well; the sysex
    // branch records its event once the file is found.
    presets->AddStatisticsEvent("Preset", "Import Files", std::nullopt, false);
    if (!IsRegularFile(file))
        return failure;
    try
    {
        std::vector<JuceCorvellLib::PresetData> imported;
        std::vector<JuceCorvellLib::PresetDataId> failures;
        // A file that holds no preset (not a bundle at all, say) imported nothing.
        // The attached files go where the preset manager puts the samples of imported presets.
        const auto attachedFiles = [presets](JuceCorvellLib::PresetData& preset,
                                             std::vector<JuceCorvellLib::FileToImport>& files) {
            presets->ResolveImportedSampleFiles(preset, files, false);
        };
        if (!JuceCorvellLib::Import(file, imported, failures, attachedFiles) || imported.empty())
            return failure;
        // Reached only after Import has succeeded with at least one preset, so a refused file adds
        // nothing through this call. The vector is moved from and not used again.
        presets->AddPresetsToDataBase(std::move(imported), true);
        return {};
    }
    catch (const std::exception& e)
    {
        CLog::LogError(kLog, "Import of ", path, " failed: ", e.what());
        return failure;
    }
}

//==============================================================================
std::string RemoteController::NextPrevCommand(const Tokens& tokens)
{
    const int step = tokens.Get(0) == "next" ? 1 : -1;
    auto& browser = GetBrowser(mController);
    const int count = static_cast<int>(browser.GetCurrentResults().size());
    // An empty list has to leave here, because count is the divisor below.
    if (count == 0)
        return "Error: no preset in the current list";
    const int current = browser.GetCurrentPosition();
    // Wraps at both ends: with 5 presets, "next" from 4 gives (4 + 5 + 1) % 5 = 0, and a step back
    // from 0 gives 4. A remainder can be negative in C++, so the second + count brings even a
    // position far below zero into range.
    const int position = ((current + count + step) % count + count) % count;
    if (!browser.LoadPresetAtPosition(position))
        return "Error: failed to load preset";
    return "Loaded preset: " + browser.GetCurrentPresetName();
}

std::string RemoteController::IsLoadingPresetCommand(const Tokens&)
{
    JuceCorvellLib::IPresetManager* presets = mController != nullptr ? mController->GetPresetManager() : nullptr;
    if (presets == nullptr)
        return "Error: no access to preset manager.";
    PresetManager* own = mController->GetOwnPresetManager();
    const bool loaderBusy = own != nullptr && own->GetLoader().IsBusy();
    // The || operators bind tighter than ?:, so any one of the three busy sources yields "true".
    return loaderBusy || presets->IsControllerLoadingPreset() || presets->IsEngineLoading() ? "true" : "false";
}

std::string RemoteController::SmoothPresetTransitionCommand(const Tokens& tokens)
{
    const std::string& argument = tokens.Get(1);
    PlugInsManager* engines = mController != nullptr ? mController->GetPlugInsManager() : nullptr;
    if (argument == "on")
    {
        if (engines != nullptr)
        {
            // The main slot's engine-cache settings say how; without them the transition is automatic.
            const EngineCache* cache = mController->GetSlotLookup(0).mSlot->mActions.mEngineCache.get();
            const int32_t kind = cache != nullptr ? cache->GetTransitionKind() : EngineCache::kNoTransition;
            // A kind of zero or below, whether from the cache or from the fallback, is replaced by
            // kAuto.
            engines->SetTransitionKind(static_cast<uint32_t>(kind > 0 ? kind : EngineCache::kAuto));
            engines->SetWaitForAsyncLoad(cache != nullptr && cache->GetWaitForAsyncLoad());
        }
        return "Successfully enabled smooth preset transition";
    }
    if (argument == "off")
    {
        if (engines != nullptr)
        {
            // Both settings are reset without asking the cache, so a wait enabled by an earlier
            // "on" doesn't outlast it.
            engines->SetTransitionKind(EngineCache::kNoTransition);
            engines->SetWaitForAsyncLoad(false);
        }
        return "Successfully disabled smooth preset transition";
    }
    return "Error: invalid parameter, please use 'on' or 'off'";
}

std::string RemoteController::ListCommand(const Tokens& tokens)
{
    auto& browser = GetBrowser(mController);
    const int32_t factoryFilter = tokens.Get(1) == "factory_only" ? 0 : 2;
    std::string out;
    for (const std::string& keyText : browser.GetInstrumentKeys())
    {
        // Keys arrive as text; an empty one counts as 0, and strtol also gives 0 for text that
        // doesn't start with a number.
        const int32_t key = keyText.empty() ? 0 : static_cast<int32_t>(std::strtol(keyText.c_str(), nullptr, 10));
        const std::string instrument = key < kAnyInstrument ? mController->GetInstrumentDisplayName(key, false) : "";
        for (const auto& preset : browser.GetFilteredPresets(2, "", factoryFilter, "", key, "", {}, false))
            out += "\"" + preset.mName + "\" \"" + preset.mPackName + "\" \"" + instrument + "\"\n";
    }
    return out;
}

std::string RemoteController::DeleteBankCommand(const Tokens& tokens)
{
    // The command word counts as a token, so one bank name makes two. The test also has to come
    // before tokens[1] is read.
    if (tokens.size() != 2)
        return "Error: incorrect number of arguments in command 'deletebank'.\n";
    auto& browser = GetBrowser(mController);
    if (!browser.DeleteBank(tokens[1]))
        return "Error: can't delete bank " + tokens[1];
    return "Deleted bank " + tokens[1];
}

} // namespace Corvell::WrapperLib
