#pragma once

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/Preset/PresetMappingValue.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace ConvertTest
{

using Corvell::JuceCorvellLib::PresetData;
using Corvell::JuceCorvellLib::PresetDataId;

/** Switches a fresh process log on (categories "preset" and "common" at every level) for the
    lifetime of the object and keeps every line, with standard output held back. */
class ScopedPresetLog : public Corvell::CLog::Output
{
public:
    ScopedPresetLog()
    {
        mPreviousCout = std::cout.rdbuf(mConsole.rdbuf());
        Corvell::DestroyLogSingleton();
        const auto conf = KeystrandTest::MakeTempFolder("convertlog") / "log.conf";
        std::ofstream(conf) << "LogInRelease 1\nLogOutputColors 0\npreset debug\ncommon debug\n";
        auto* log = Corvell::CLog::GetInstance();
        {
            std::lock_guard<std::mutex> lock(log->GetMutex());
            log->InitLog(conf.string(), {}, false);
        }
        log->SetOutput(this);
    }

    ~ScopedPresetLog() override
    {
        Corvell::CLog::GetInstance()->SetOutput(nullptr);
        Corvell::DestroyLogSingleton();
        std::cout.rdbuf(mPreviousCout);
    }

    void Write(const std::string& line) override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mLines.push_back(line);
    }

    /** The lines of the category at the level whose message holds the text. */
    std::vector<std::string> Find(std::string_view category, std::string_view level, std::string_view text)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        std::vector<std::string> found;
        for (const auto& line : mLines)
            if (line.find("| " + std::string(category) + " ") != std::string::npos
                && line.find("| " + std::string(level) + " ") != std::string::npos && line.find(text) != std::string::npos)
                found.push_back(line);
        return found;
    }

    bool Has(std::string_view category, std::string_view level, std::string_view text)
    {
        return !Find(category, level, text).empty();
    }

    /** A located error line of category "preset": "PresetData:<line> [<method>] <text>". */
    bool HasLocatedError(std::string_view method, std::string_view text)
    {
        for (const auto& line : Find("preset", "error", text))
        {
            const auto start = line.find("PresetData:");
            const auto place = line.find(" [" + std::string(method) + "] " + std::string(text));
            if (start != std::string::npos && place != std::string::npos && start < place)
                return true;
        }
        return false;
    }

    std::size_t Count()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mLines.size();
    }

private:
    std::stringstream mConsole;
    std::streambuf* mPreviousCout = nullptr;
    std::mutex mMutex;
    std::vector<std::string> mLines;
};

inline std::string Int32(std::int32_t value)
{
    return Corvell::JuceCorvellLib::MakeMappingValue(value);
}

inline std::int32_t Int32Of(const std::string& value)
{
    return Corvell::JuceCorvellLib::ReadMappingValue(value).value_or(-12345);
}

inline PresetDataId MakeId(std::string name, std::uint32_t key, std::string version = {}, std::int32_t variation = -1)
{
    PresetDataId id("Mine", std::move(name));
    id.mInstrumentKey = key;
    id.mInstrumentVersion = std::move(version);
    id.mVariationIndex = variation;
    return id;
}

/** Every member of an identifier that the operations under test may touch. */
inline auto IdFields(const PresetDataId& id)
{
    return std::tie(id.mName, id.mPackName, id.mInstrumentKey, id.mInstrumentVersion, id.mVariationIndex, id.mMode,
                    id.mType, id.mSubtype, id.mLegacyType, id.mLegacyCharacteristics, id.mCharacteristics,
                    id.mInstrumentKeyPart1, id.mInstrumentKeyPart2, id.mVariationIndexPart1, id.mVariationIndexPart2,
                    id.mInstrumentVersionPart1, id.mInstrumentVersionPart2, id.mIsFactory);
}

inline bool SameId(const PresetDataId& a, const PresetDataId& b)
{
    return IdFields(a) == IdFields(b);
}

inline bool SameIds(const std::vector<PresetDataId>& a, const std::vector<PresetDataId>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameId(a[i], b[i]))
            return false;
    return true;
}

/** Whole-record comparison: maps, identifier, children and per-slot children. */
inline bool SameRecord(const PresetData& a, const PresetData& b)
{
    if (a.mParameters != b.mParameters || a.mStringParameters != b.mStringParameters || !SameId(a.mId, b.mId)
        || !SameIds(a.mChildren, b.mChildren) || a.mSlotChildren.size() != b.mSlotChildren.size())
        return false;
    for (std::size_t i = 0; i < a.mSlotChildren.size(); ++i)
        if (!SameIds(a.mSlotChildren[i], b.mSlotChildren[i]))
            return false;
    return true;
}

} // namespace ConvertTest
