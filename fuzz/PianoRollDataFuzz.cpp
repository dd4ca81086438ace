// The piano roll's data parameters as a host or a state hands them over: a block of any size
// for any role, then the grid edits and one paint over what the roll took in.
// Input: role index, two edit coordinates, then the block.

#include "fuzz/support/FuzzDataModel.h"
#include "fuzz/support/FuzzHost.h"

#include "jucecorvelllib/src/widgets/rolls/PianoRoll/PianoRoll.h"

#include <map>
#include <vector>

namespace
{
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;

constexpr std::int32_t kRows = 4;
constexpr std::int32_t kSteps = 8;

using Model = KeystrandFuzz::FuzzDataModel;

std::vector<std::uint8_t> Zeros(std::size_t floats)
{
    return std::vector<std::uint8_t>(floats * sizeof(float), 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = (KeystrandFuzz::StartProcess(), true);
    (void) started;
    if (size < 3)
        return 0;
    Model model;
    // Ids 1 .. 9 stand for the roles in order; the play head, grids and track lengths are blocks.
    for (const std::int32_t id : {2, 3, 7})
        model.mBlocks[id] = Zeros(kRows);
    for (const std::int32_t id : {4, 5, 6})
        model.mBlocks[id] = Zeros(kRows * kSteps);
    model.mValues[8] = 1.0f;
    model.mValues[9] = 1.0f;
    const ParamListDeclaration declaration {PianoRoll::RoleNames(), PianoRoll::RoleNames(), {1, 2, 3, 4, 5, 6, 7, 8, 9}};
    try
    {
        PianoRoll roll("roll", &model, declaration, kRows, kSteps, true, true);
        roll.setSize(160, 40);
        const std::int32_t id = 1 + data[0] % 9;
        model.mBlocks[id].assign(data + 3, data + size);
        roll.UpdateViewFromModelAll();
        const std::int32_t row = data[1] % (kRows + 1);
        const std::int32_t step = data[2] % (kSteps + 1);
        roll.AddNote(row, step);
        roll.MoveNote(row, step, (row + 1) % kRows, (step + 3) % kSteps, (data[1] & 0x80) != 0, 0.0f);
        roll.ResizeNote(row, step, step + data[2] % 4);
        roll.MoveNoteStart(row, step, step - 1);
        roll.SetParam1OfNote(row, step, 0.25f);
        roll.SelectNotesInRect(0, 0, kSteps, kRows);
        roll.DeleteNote(row, step, true);
        roll.NotifyEditedNote();
        roll.WriteModel();
        juce::Image image(juce::Image::ARGB, 160, 40, true, juce::SoftwareImageType());
        juce::Graphics g(image);
        roll.PaintComponent(g);
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
