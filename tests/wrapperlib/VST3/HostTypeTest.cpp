// The host type from the file name of the host's executable.

#include "wrapperlib/src/CorvellProcessor/ContentLoader/ReservedParameters.h"
#include "wrapperlib/src/VST3/HostType.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using Corvell::WrapperLib::HostTypeFromExecutableName;

struct HostCase
{
    // Points at a string literal, so it stays valid while gtest keeps the case until the test
    // runs.
    const char* mFileName;
    // An index into kHostTypeNames, or 0 when no host matches.
    int32_t mType;
};

class HostTypeFromName : public testing::TestWithParam<HostCase>
{
};

TEST_P(HostTypeFromName, MatchesTheHostNames)
{
    // The name is streamed because gtest would print a HostCase as raw bytes.
    EXPECT_EQ(HostTypeFromExecutableName(GetParam().mFileName), GetParam().mType) << GetParam().mFileName;
}

// Case and separators must not matter: "bitwig-studio" and "BitwigStudio" both give 10. A more
// specific name must win over a shorter one: "Cubase5" gives 23, but "Cubase 5 Bridged" gives 24.
INSTANTIATE_TEST_SUITE_P(
    Executables, HostTypeFromName,
    testing::Values(HostCase { "reaper", 21 }, HostCase { "REAPER", 21 }, HostCase { "bitwig-studio", 10 },
                    HostCase { "BitwigStudio", 10 }, HostCase { "ardour8", 8 }, HostCase { "ardour-8.4.0", 8 },
                    HostCase { "Mixbus", 43 }, HostCase { "Waveform13", 47 }, HostCase { "tracktion", 40 },
                    HostCase { "Tracktion 3", 39 }, HostCase { "Ableton Live 8.exe", 3 },
                    HostCase { "Ableton Live 11 Suite.exe", 4 }, HostCase { "Ableton Live 6", 1 },
                    HostCase { "Cubase7", 26 }, HostCase { "Cubase5", 23 }, HostCase { "Cubase 5 Bridged", 24 },
                    HostCase { "Cubase12", 27 }, HostCase { "Nuendo4", 29 }, HostCase { "WaveLab8", 35 },
                    HostCase { "Studio One", 38 }, HostCase { "Logic", 7 }, HostCase { "Sonar8", 11 },
                    HostCase { "Standalone Corvell", 9 }, HostCase { "Komplete Kontrol", 45 },
                    HostCase { "Reason", 44 }, HostCase { "Maschine 2", 46 }));

// Names with nothing left to match, such as "-_ " or a bare ".exe", give 0, and so does "studio",
// which is only a part of "Studio One".
INSTANTIATE_TEST_SUITE_P(Unknown, HostTypeFromName,
                         testing::Values(HostCase { "", 0 }, HostCase { "carla", 0 }, HostCase { "test_wrapperlib_VST3", 0 },
                                         HostCase { "lmms", 0 }, HostCase { "Unknown Host", 0 }, HostCase { ".exe", 0 },
                                         HostCase { "studio", 0 }, HostCase { "-_ ", 0 }));

TEST(HostType, EveryHostNameFindsItsOwnType)
{
    const auto& names = Corvell::WrapperLib::ContentLoading::kHostTypeNames;
    // Starts at 1 because 0 is the result for no match. An entry that resolves to another entry's
    // index fails here.
    for (size_t type = 1; type < names.size(); ++type)
        EXPECT_EQ(HostTypeFromExecutableName(names[type]), static_cast<int32_t>(type)) << names[type];
}

TEST(HostType, ThisTestProgramIsAnUnknownHost)
{
    // Depends on the name of the test executable: one that matched a host would fail here.
    EXPECT_EQ(Corvell::WrapperLib::GetHostType(), Corvell::WrapperLib::kHostTypeUnknown);
}

} // namespace
