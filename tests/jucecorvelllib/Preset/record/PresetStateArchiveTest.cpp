/*
 * Sends the preset state and its manager through the text archive and back. The tests look at the
 * class headers at the start of the text, the modified flag at its end and the values restored
 * from it. Damaged or newer text has to throw rather than give a partly read state.
 */
#include "PresetTestSupport.h"

#include "jucecorvelllib/src/Preset/IPresetManager.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace Corvell::JuceCorvellLib;

namespace
{

template <class Record>
std::string Write(const Record& record)
{
    std::ostringstream out;
    {
        // The inner block destroys the archive before the text is taken, so anything its
        // destructor still writes is included.
        PresetTextOArchive archive(out);
        archive << record;
    }
    return out.str();
}

template <class Record>
void Read(const std::string& text, Record& record)
{
    std::istringstream in(text);
    PresetTextIArchive archive(in);
    archive >> record;
}

PresetState MakeState(bool modified)
{
    PresetState state;
    state.mPreset.mId = PresetDataId("Mine", "Warm", "Keys", "Me");
    state.mPreset.mId.mInstrumentKey = 82;
    state.mPreset.mParameters["Volume"] = 0.5f;
    // The blank inside the value shows that texts are read by length and not up to the next blank.
    state.mPreset.mStringParameters["Sample"] = "a b";
    state.mModified.SetModified(modified);
    return state;
}

} // namespace

TEST(PresetStateArchive, WritesThePresetThenTheBareFlag)
{
    for (const bool modified : {false, true})
    {
        const PresetState state = MakeState(modified);
        const std::string text = Write(state);
        // The state's own class header (version 0), then the preset's (version 7).
        EXPECT_EQ(text.rfind("22 serialization::archive 10 0 0 0 7 ", 0), 0u) << text;
        // The flag ends the archive without a header of its own.
        EXPECT_EQ(text.back() == '1' || text.substr(text.size() - 2) == "1\n", modified) << text;

        PresetState back;
        Read(text, back);
        EXPECT_EQ(back.mPreset.mId, state.mPreset.mId);
        EXPECT_EQ(back.mPreset.mParameters, state.mPreset.mParameters);
        EXPECT_EQ(back.mPreset.mStringParameters, state.mPreset.mStringParameters);
        EXPECT_EQ(back.mModified.IsModified(), modified);
    }
}

TEST(PresetStateArchive, TheManagerArchivesItsEditedStateOnly)
{
    IPresetManager manager;
    PresetData preset = MakeState(false).mPreset;
    manager.SetCurrentPreset(preset, 0);
    // The preset came from an unmodified state, so the flag found after restoring can stem from
    // this call alone.
    manager.MarkCurrentPresetModified();
    const std::string text = Write(manager);
    // Three pairs follow the library version: 0 0 for the manager, 0 0 for the state and 0 7 for
    // the preset.
    EXPECT_EQ(text.rfind("22 serialization::archive 10 0 0 0 0 0 7 ", 0), 0u) << text;

    IPresetManager restored;
    Read(text, restored);
    EXPECT_EQ(restored.GetEditedPreset().mId, preset.mId);
    EXPECT_TRUE(restored.IsCurrentPresetModified());
}

TEST(PresetStateArchive, RefusesATruncatedStateAndANewerPreset)
{
    const std::string text = Write(MakeState(true));
    // Starts behind the archive header and leaves off at least three characters. Losing just a
    // final line end would still leave a complete state.
    for (std::size_t cut = 30; cut + 2 < text.size(); cut += 7)
    {
        PresetState back;
        EXPECT_ANY_THROW(Read(text.substr(0, cut), back)) << cut;
    }
    std::string newer = text;
    // The first " 0 7 " is the preset's class header, so this raises its version from 7 to 10 and
    // leaves the state's header alone.
    newer.replace(newer.find(" 0 7 "), 5, " 0 10 ");
    PresetState back;
    EXPECT_ANY_THROW(Read(newer, back));
}
