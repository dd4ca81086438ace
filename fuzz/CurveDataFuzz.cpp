// The curve views' and the rhythmic pattern editor's data blocks as a host or a state hands
// them over: blocks of any size after the views took their sizes, then a drag with one of the
// curve editor's tools, its undo and redo, and a paint.
// Input: block choice, tool, tracking byte, then the block.

#include "fuzz/support/FuzzDataModel.h"
#include "fuzz/support/FuzzHost.h"
#include "fuzz/support/FuzzMouse.h"

#include "jucecorvelllib/src/widgets/editors/curves/CurveEditor.h"
#include "jucecorvelllib/src/widgets/editors/curves/RhythmicPatternEditor.h"

#include <boost/any.hpp>

#include <functional>
#include <vector>

namespace
{
using namespace Corvell::JuceCorvellLib;
using KeystrandFuzz::MouseAt;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;

constexpr std::size_t kCurveFloats = 64;
constexpr std::size_t kRemanenceSamples = 4;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = (KeystrandFuzz::StartProcess(), true);
    (void) started;
    if (size < 3)
        return 0;
    KeystrandFuzz::FuzzDataModel model;
    // Ids 1 .. 5: curve, tracking, remanence, quantization, active; 6 and 7 the pattern and its length.
    model.mBlocks[1] = std::vector<std::uint8_t>(kCurveFloats * 4, 0);
    model.mBlocks[3] = std::vector<std::uint8_t>(CurveSmallView::kRemanenceVoices * kRemanenceSamples * 4, 0);
    model.mBlocks[6] = std::vector<std::uint8_t>(RhythmicPatternEditor::kRecordSize, 0);
    model.mValues[2] = static_cast<float>(data[2]) - 128.0f;
    model.mValues[4] = static_cast<float>(data[2] % 8) / 7.0f;
    model.mValues[5] = 1.0f;
    try
    {
        CurveEditor editor("curve", {1, 2, 3, 4, 5}, {"Curve", "Tracking", "Remanence", "Quantization", "Active"}, {},
                           &model);
        editor.setSize(128, 64);
        editor.UpdateAfterChildrenLoading();
        const std::int32_t block = data[0] % 3 == 0 ? 1 : data[0] % 3 == 1 ? 3 : 6;
        model.mBlocks[block].assign(data + 3, data + size);
        editor.UpdateViewFromModelAll();
        RegistryEntry entry;
        if (editor.GetSlot("SetActive", entry))
            if (const auto* setActive = boost::any_cast<std::function<void(int)>>(&entry.value))
                (*setActive)(data[1] % 9);
        editor.mouseDown(MouseAt(editor, 10.0f, 10.0f));
        editor.mouseDrag(MouseAt(editor, 100.0f, 50.0f));
        editor.mouseUp(MouseAt(editor, 100.0f, 50.0f));
        editor.Undo();
        editor.Redo();
        juce::Image image(juce::Image::ARGB, 128, 64, true, juce::SoftwareImageType());
        juce::Graphics g(image);
        editor.PaintComponent(g);

        RhythmicPatternEditor pattern("pattern", &model, ParamListDeclaration {{"pattern", "length"}, {"pattern", "length"}, {6, 7}});
        pattern.UpdateAfterChildrenLoading();
        pattern.UpdateViewFromModelAll();
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
