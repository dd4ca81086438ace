#pragma once

// User presets saved through the product's own preset manager, as Save As saves them: more
// results and banks than the browser's lists show at once.

#include "tests/talvor/controller/RunOnMessageThread.h"

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "wrapperlib/src/Preset/PresetManager.h"

#include <gtest/gtest.h>

#include <string>

namespace KeystrandTest
{

/** "User Keys 01" to "User Keys <count>", of the type Keys, five to a bank ("Bank A", "Bank B", …). */
inline void SaveUserPresets(Corvell::WrapperLib::PresetManager& presets, int count)
{
    for (int k = 0; k < count; ++k)
    {
        const std::string number = (k < 9 ? "0" : "") + std::to_string(k + 1);
        const std::string bank = std::string("Bank ") + static_cast<char>('A' + k / 5);
        Corvell::JuceCorvellLib::PresetData info(
            Corvell::JuceCorvellLib::PresetDataId(bank, "User Keys " + number, "Keys", "Tester"));
        info.mId.mInstrumentKey = Corvell::JuceCorvellLib::kProductInstrumentKey;
        ASSERT_TRUE(RunOnMessageThread([&] { return presets.SavePreset(info, 0, false); })) << info.mId.mName;
    }
}

/** Deletes the banks `SaveUserPresets` made, with their presets, as the browser's bank menu
    does: the data root is the test program's, and its next case meets the shipped presets only. */
inline void DeleteSavedUserPresets(Corvell::WrapperLib::PresetManager& presets, int count)
{
    RunOnMessageThread([&] {
        auto* browser = presets.FindPresetBrowserController();
        for (int k = 0; browser != nullptr && k < count; k += 5)
            browser->DeleteBank(std::string("Bank ") + static_cast<char>('A' + k / 5));
        return true;
    });
}

} // namespace KeystrandTest
