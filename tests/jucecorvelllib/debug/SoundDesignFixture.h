/*
 * Writes presets into a temporary root, lists them through a browser controller over a database
 * there, and lets a fake manager answer what a sound-design controller asks. The order matters:
 * SetUp gives the manager the root, the test writes its presets, and StartBrowser then updates the
 * list and hands the browser to the manager. The fake works from maps, flags and counters that the
 * test fills beforehand and reads afterwards. The end of a background task is picked up by
 * polling, which WaitForTask does while it pumps messages.
 */
#pragma once

// A pack of presets on disk, a browser over them and a preset manager that keeps slot properties
// and lists sample files, for the exports and imports of the sound-design controller.

#include "tests/support/RunMessages.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/PresetBundles.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/debug/SoundDesignerModeController.h"
#include "tests/support/TestEnvironment.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace KeystrandTest
{

class SoundDesignFakeManager : public Corvell::JuceCorvellLib::IPresetManager
{
public:
    bool IsSoundDesignMode() override { return true; }
    bool HasSoundDesignModeFile() override { return marker; }
    bool IsValidatorMode() override { return validator; }

    // A missing entry returns false and leaves `value` untouched, so a caller's preset default
    // survives.
    bool GetSlotProperty(const std::string& key, std::string& value, std::int32_t slot) override
    {
        const auto found = properties.find({slot, key});
        if (found == properties.end())
            return false;
        value = found->second;
        return true;
    }

    // Creates or replaces the entry for this slot and key; the flag has no effect here.
    void SetSlotProperty(const std::string& key, const std::string& value, bool, std::int32_t slot) override
    {
        properties[{slot, key}] = value;
    }

    void CollectPresetSampleFiles(Corvell::JuceCorvellLib::PresetData& preset,
                                  std::vector<Corvell::JuceCorvellLib::FileToExport>& files, bool) override
    {
        // Just counts the call; the list is still filled, so the test judges the thread
        // afterwards.
        if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
            collectedElsewhere.fetch_add(1);
        // Looked up by preset name alone, so presets of the same name in two packs share a list. A
        // name without an entry adds no files.
        const auto found = samples.find(preset.mId.mName);
        if (found != samples.end())
            for (const std::string& sample : found->second)
            {
                const std::filesystem::path source = Corvell::Utf8ToPath(sample);
                // A sample without a known folder goes in with an empty path as its third value.
                const auto folder = sampleFolders.find(sample);
                files.push_back({source, source.filename(),
                                 folder != sampleFolders.end() ? Corvell::Utf8ToPath(folder->second)
                                                               : std::filesystem::path()});
            }
        // The cancel button, pressed while the n-th list is asked for.
        if (++collected == cancelAt && cancelling != nullptr)
            cancelling->RequestCancel();
    }

    void ResolveImportedSampleFiles(Corvell::JuceCorvellLib::PresetData&,
                                    std::vector<Corvell::JuceCorvellLib::FileToImport>&, bool) override
    {
        // Compared with the same `cancelAt` as the sample lists, but with a counter of its own.
        // The files themselves are left as they came.
        if (++resolved == cancelAt && cancelling != nullptr)
            cancelling->RequestCancel();
    }

    std::map<std::pair<std::int32_t, std::string>, std::string> properties;
    bool marker = false;    ///< the sound-design marker file
    bool validator = false; ///< validator mode
    std::map<std::string, std::vector<std::string>> samples; ///< preset name to sample files
    std::map<std::string, std::string> sampleFolders;        ///< sample file to the folder it was found in
    // Not owned; while it is null nothing is cancelled, whatever `cancelAt` says.
    Corvell::JuceCorvellLib::SoundDesignerModeController* cancelling = nullptr;
    // Counted from 1, because the counters go up before the comparison: 2 cancels during the
    // second call and 0 never matches.
    int cancelAt = 0;
    int collected = 0;
    int resolved = 0;
    // Atomic because it goes up on other threads while the test reads it from its own.
    std::atomic<int> collectedElsewhere{0}; ///< sample lists asked for off the message thread
};

class SoundDesignFixture : public ::testing::Test
{
protected:
    // The folder, the preset's instrument key and the browser's instrument name all come from this
    // one value and must agree.
    static constexpr std::uint32_t kKey = 82;
    static constexpr const char* kPack = "Test Pack";

    void SetUp() override
    {
        mManager.SetPresetFolder(mRoot.string());
    }

    // Gives root / instrument folder / "Factory" / pack / name; the name is used as given, with no
    // extension added.
    std::filesystem::path PresetPath(const std::string& name, const std::string& pack = kPack) const
    {
        return mRoot / Corvell::JuceCorvellLib::GetInstrumentFolderName(kKey) / "Factory" / pack / name;
    }

    static Corvell::JuceCorvellLib::PresetData MakePreset(const std::string& name, const std::string& pack = kPack)
    {
        Corvell::JuceCorvellLib::PresetData preset(Corvell::JuceCorvellLib::PresetDataId(pack, name, "Keys", "Adair Amsel"));
        preset.mId.mSubtype = "Bells";
        preset.mId.mInstrumentKey = kKey;
        preset.mId.mVariationIndex = 0;
        preset.mId.mIsFactory = true;
        preset.mId.mComment = "A preset written by the test.";
        preset.mParameters = {{"Volume", 0.5f}};
        return preset;
    }

    // The path always lies under "Factory" and the folder for `kKey`, whatever the preset itself
    // says. A failed assertion leaves just this function, so the calling test runs on.
    void WritePreset(Corvell::JuceCorvellLib::PresetData preset)
    {
        const std::filesystem::path path = PresetPath(preset.mId.mName, preset.mId.mPackName);
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(Corvell::JuceCorvellLib::PresetData::WritePresetFile(path.string(), preset)) << path;
    }

    void StartBrowser()
    {
        using namespace Corvell::JuceCorvellLib;
        auto browser = std::make_unique<PresetBrowserController>(
            (mRoot / "db.db3").string(), &mManager, std::vector<std::string>{GetInstrumentDisplayName(kKey, false)});
        ASSERT_NE(browser->GetModel(), nullptr);
        browser->Init(false);
        // Keeps the keys that Init found and supplies the test's own key if there were none.
        if (browser->GetModel()->instrumentKeys.empty())
            browser->GetModel()->instrumentKeys = {std::to_string(kKey)};
        browser->SetPresetFileExtensions("ksp", "bak");
        browser->UpdatePresetList(true, false);
        // Ownership passes to the manager here; afterwards the browser is reached through
        // Browser().
        mManager.SetPresetBrowserController(std::move(browser));
    }

    Corvell::JuceCorvellLib::PresetBrowserController& Browser() { return mManager.GetPresetBrowserController(); }

    // Pumps the message thread, as the info bar's timer does, until the background task is reported.
    static bool WaitForTask(Corvell::JuceCorvellLib::SoundDesignerModeController& controller)
    {
        // Up to 2000 rounds of about 5 ms, so roughly ten seconds. Polling comes first in each
        // round, so a finished task returns without a wait.
        for (int i = 0; i < 2000; ++i)
        {
            if (controller.PollFinishedTask())
                return true;
            KeystrandTest::RunMessagesFor(5);
        }
        return false;
    }

    // Has the shape of the controller's GetMessage(), so one comparison covers text and level.
    static std::pair<std::string, int> Message(const std::string& text, int level) { return {text, level}; }

    static std::string ReadAll(const std::filesystem::path& path)
    {
        // Binary keeps line endings as they are on disk. A file that cannot be opened reads as an
        // empty string, just like an empty file.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void WriteAll(const std::filesystem::path& path, const std::string& text)
    {
        std::filesystem::create_directories(path.parent_path());
        // Replaces existing content; the temporary stream closes at the end of the statement, so
        // the file is complete on return.
        std::ofstream(path, std::ios::binary) << text;
    }

    // Every entry below `folder`, relative, with "/", sorted; links listed but not entered.
    static std::vector<std::string> ListTree(const std::filesystem::path& folder)
    {
        std::vector<std::string> names;
        // With the error code a missing folder gives an empty list instead of an exception, and a
        // later error ends the listing with what was found so far.
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            names.push_back(it->path().lexically_relative(folder).generic_string());
        // Directory order is unspecified, so sorting makes the result comparable with a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // First member: up before the views of derived fixtures and down after them, so no timer of
    // theirs outlives the message manager.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mRoot = MakeTempFolder("sound-design-root");
    // Destroyed after the members of derived fixtures, whose controllers hold a pointer to it.
    SoundDesignFakeManager mManager;
};

} // namespace KeystrandTest
