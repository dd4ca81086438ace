// The free piano roll's "Data" block as a host or a state hands it over: any bytes, padded or cut
// to the block's size or given as they come, then the edits that hover, select, sort, delete
// and write the list, and one paint of the roll and of the velocity lane that follows it.
// Input: a flag byte, two edit coordinates, then the block.

#include "fuzz/support/FuzzDataModel.h"
#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/widgets/rolls/FreePianoRoll.h"
#include "jucecorvelllib/src/widgets/rolls/FreeVelocityRoll.h"

#include <vector>

namespace
{
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;

constexpr std::uint32_t kRows = 12;
constexpr std::uint32_t kSteps = 16;
constexpr std::int32_t kDataId = 1;
constexpr std::int32_t kLengthId = 2;

using Model = KeystrandFuzz::FuzzDataModel;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = (KeystrandFuzz::StartProcess(), true);
    (void) started;
    if (size < 3)
        return 0;
    Model model;
    model.mBlocks[kDataId] = std::vector<std::uint8_t>(sizeof(FreeRollNoteBlock), 0);
    model.mValues[kLengthId] = 0.5f;
    model.mDiscreteValues = static_cast<std::int32_t>(kSteps);
    try
    {
        // Titled parameters bind to their roles by name, as the builder binds them.
        FreePianoRoll<1024> roll("roll", &model,
                                 ParamListDeclaration {FreePianoRoll<1024>::Roles(), {"Data", "TrackLength"},
                                                       {kDataId, kLengthId}},
                                 kRows, kSteps);
        roll.setSize(160, 120);
        FreeVelocityRoll<1024> lane("lane", &model,
                                    ParamListDeclaration {FreeVelocityRoll<1024>::Roles(), {"TrackLength"}, {kLengthId}},
                                    "roll", kSteps);
        lane.setSize(160, 100);
        lane.mPianoRoll = &roll;
        roll.AddListener(&lane);

        std::vector<std::uint8_t>& block = model.mBlocks[kDataId];
        block.assign(data + 3, data + size);
        // Mostly a block of the right size, so that its notes are taken in.
        if ((data[0] & 1) == 0)
            block.resize(sizeof(FreeRollNoteBlock), 0);
        roll.UpdateViewFromModel(kDataId);
        roll.UpdateViewFromModel(kLengthId);
        lane.UpdateViewFromModel(kLengthId);

        const float x = static_cast<float>(data[1] % 161);
        const float y = static_cast<float>(data[2] % 121);
        roll.UpdateHover(x, y);
        roll.SelectNotesInRectangle(x / 10.0f, y / 10.0f, 4.0f, 3.0f);
        roll.mDragNotes = roll.mNotes;
        if (roll.mNotes.LiveCount() > 0)
            roll.ResolveOverlaps(data[1] % roll.mNotes.LiveCount());
        roll.RemoveMarkedNotes(data[2] % 4);
        roll.keyPressed(juce::KeyPress('a', juce::ModifierKeys::ctrlModifier, 0));
        roll.keyPressed(juce::KeyPress(juce::KeyPress::deleteKey));
        roll.WriteNotes();
        (void) lane.NoteAtPosition(x, y);

        juce::Image image(juce::Image::ARGB, 160, 120, true, juce::SoftwareImageType());
        juce::Graphics g(image);
        roll.PaintComponent(g);
        lane.PaintComponent(g);
        roll.RemoveListener(&lane);
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
