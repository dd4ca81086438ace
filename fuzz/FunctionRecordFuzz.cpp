// The function editor's stored record as presets and host states hand it over: the record
// reader alone (count, order and range checked, and a write of what it read reads back the
// same), then an editor over a parameter holding the bytes, with a click, a drawn stroke
// and a flip that write it back.
// Input: mode byte, then the parameter's bytes.

#include "fuzz/support/FuzzDataModel.h"
#include "fuzz/support/FuzzHost.h"
#include "fuzz/support/FuzzMouse.h"

#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/editors/functions/FunctionRecord.h"
#include "jucecorvelllib/src/widgets/editors/functions/ParamDataFunctionEditor.h"

#include <cstdlib>
#include <span>
#include <vector>

namespace
{
using namespace Corvell::JuceCorvellLib;
using KeystrandFuzz::MouseAt;


// Each input goes through two stages that share CheckRecord: first the raw bytes, then the block
// left in the model once the editor has handled the gesture, the flip and the duplicate. A broken
// record rule aborts the process, so the fuzzer reports it, while a std::exception thrown in the
// editor stage just ends the input. The editor reaches the parameters through a pointer to the
// model in the shared state, so the model is declared first and outlives both.
void CheckRecord(std::span<const std::uint8_t> bytes)
{
    const FunctionRecord record = FunctionRecord::Read(bytes);
    if (record.GetCount() > FunctionRecord::kMaxPoints)
        std::abort();
    float previous = 0.0f;
    for (const FunctionPointData& point : record.GetPoints())
    {
        // The whole condition is negated so that a NaN, which fails every comparison, aborts too.
        // Equal neighbours pass: x values 0.2, 0.2, 0.7 are accepted, while 0.5 followed by 0.3 is
        // not.
        if (!(point.x >= previous && point.x <= 1.0f && point.y >= 0.0f && point.y <= 1.0f && point.curve >= 0.0f
              && point.curve <= 1.0f))
            std::abort();
        previous = point.x;
    }
    const std::vector<std::uint8_t> written = record.Write(FunctionRecord::kSize);
    // Starts as true, so the check passes only if Read itself clears the flag for bytes that Write
    // produced.
    bool repaired = true;
    const FunctionRecord again = FunctionRecord::Read(written, &repaired);
    if (repaired || again.Write(FunctionRecord::kSize) != written)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = (KeystrandFuzz::StartProcess(), true);
    (void) started;
    // The mode byte is required, but a one-byte input still runs, with an empty record.
    if (size < 1)
        return 0;
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    CheckRecord(bytes);
    KeystrandFuzz::FuzzDataModel model;
    model.mBlocks[1] = std::vector<std::uint8_t>(FunctionRecord::kSize, 0);
    // The low two bits pick 0, 1/3, 2/3 or 1: a mode byte of 6 gives 6 % 4 = 2, so 2/3. Bit 0x10
    // separately picks the XML below.
    model.mValues[2] = static_cast<float>(data[0] % 4) / 3.0f;
    try
    {
        DeclarativeUI::SShared shared;
        shared.mParameterControllerGenerator = &model;
        const auto document = xml_tools::ParseString(
            data[0] & 0x10 ? "<paramdata-functioneditor point-size=\"16\" edge-continuity=\"0\">"
                             "<multiple_params param=\"1\" title=\"function-data\"/>"
                             "<multiple_params param=\"2\" title=\"draw-mode\"/></paramdata-functioneditor>"
                           : "<paramdata-functioneditor point-size=\"16\" points-limit=\"72\">"
                             "<multiple_params param=\"1\" title=\"function-data\"/>"
                             "<multiple_params param=\"2\" title=\"draw-mode\"/></paramdata-functioneditor>",
            false);
        auto editor = ParamDataFunctionEditor::Create(*document->mRoot, "fn", shared);
        editor->setBounds(0, 0, 216, 116);
        editor->UpdateChildrenBounds();
        editor->UpdateAfterChildrenLoading();
        // The editor is built over a zeroed block of the regular size; the input, of whatever
        // length, replaces it only now, so the view has to be updated from the model before the
        // mouse events.
        model.mBlocks[1].assign(bytes.begin(), bytes.end());
        editor->UpdateViewFromModelAll();
        editor->mouseDown(MouseAt(*editor, 60.0f, 30.0f));
        editor->mouseDrag(MouseAt(*editor, 200.0f, 90.0f));
        editor->mouseUp(MouseAt(*editor, 200.0f, 90.0f));
        editor->FlipHorizontal();
        editor->DuplicateFunction();
        CheckRecord(model.mBlocks[1]);
        juce::Image image(juce::Image::ARGB, 216, 116, true, juce::SoftwareImageType());
        juce::Graphics g(image);
        editor->PaintComponent(g);
        editor->PaintOverlay(g);
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
