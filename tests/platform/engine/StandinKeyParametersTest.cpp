// The stand-in engine's key parameters: a written key plays its note, 0 lets it go, and a
// note that MIDI plays is published on its key (once, and not played again when the shown
// value comes back as an edit).

#include "platform/engine/ProcessorInterface.h"
#include "tests/platform/engine/StandinProcessorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::Processor;
using KeystrandTest::Midi;

class StandinKeyParameters : public KeystrandTest::StandinProcessorTest
{
protected:
    int32_t Key (int note) const { return FindId ("Key_" + std::to_string (note)); }

    std::vector<ParameterPacket> Published()
    {
        ParameterPacket* list = nullptr;
        uint32_t count = 0;
        EXPECT_TRUE (mProcessor->GetOutputParameters (list, count));
        // The output level is published after every block; only the keys matter here.
        std::vector<ParameterPacket> keys;
        for (uint32_t i = 0; i < count; ++i)
            if (list[i].id >= Key (36) && list[i].id <= Key (96))
                keys.push_back (list[i]);
        return keys;
    }
};

TEST_F (StandinKeyParameters, TheKeysCoverNotes36To96AndNothingElse)
{
    EXPECT_NE (Key (36), -1);
    EXPECT_NE (Key (96), -1);
    EXPECT_EQ (Key (96) - Key (36), 60);
    for (const int outside : { 35, 97 })
    {
        const std::string name = "Key_" + std::to_string (outside);
        for (uint32_t i = 0; i < mProcessor->GetInfo().mParameterNumber; ++i)
        {
            ParameterInfo info;
            int32_t id = -1;
            ASSERT_TRUE (mProcessor->GetParameterInfo (i, id, info));
            EXPECT_NE (name, info.mName);
        }
    }
}

TEST_F (StandinKeyParameters, AWrittenKeyPlaysItsNoteUntilItGoesBackTo0)
{
    ASSERT_EQ (Block(), 0.0f);
    ASSERT_TRUE (mProcessor->SetParameterValue (Key (60), 100.0f / 127.0f));
    EXPECT_GT (Block(), 0.0f);
    EXPECT_TRUE (Published().empty()) << "the editor's own key is not sent back";
    ASSERT_TRUE (mProcessor->SetParameterValue (Key (60), 0.0f));
    EXPECT_TRUE (FadesOut());
}

TEST_F (StandinKeyParameters, AMidiNoteIsPublishedOnItsKeyAndItsEchoPlaysNothing)
{
    struct Case
    {
        MIDIPacket packet;
        int note;
        float shown;
    };
    const Case cases[] = {
        { Midi (0x90, 64, 127), 64, 1.0f },
        { Midi (0x80, 64, 0), 64, 0.0f },
        { Midi (0x90, 36, 1), 36, 1.0f / 127.0f },
        { Midi (0x90, 36, 0), 36, 0.0f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.note);
        Block ({ c.packet });
        const std::vector<ParameterPacket> shown = Published();
        ASSERT_EQ (shown.size(), 1u);
        EXPECT_EQ (shown[0].id, Key (c.note));
        EXPECT_FLOAT_EQ (shown[0].value, c.shown);
        float value = -1.0f;
        ASSERT_TRUE (mProcessor->GetParameterValue (Key (c.note), value));
        EXPECT_FLOAT_EQ (value, c.shown);
        // The host's echo of the shown value is no new edit.
        ASSERT_TRUE (mProcessor->SetParameterValue (Key (c.note), c.shown));
        Block();
        EXPECT_TRUE (Published().empty());
    }
    EXPECT_TRUE (FadesOut());
    Block ({ Midi (0x90, 20, 100), Midi (0x90, 100, 100) });
    EXPECT_TRUE (Published().empty()) << "notes without a key are not published";
}

} // namespace
