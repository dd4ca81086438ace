// The note curve editor's curve block as a preset or a host hands it over: a block of any
// size read alone, then loaded by an editor that a drag edits and a paint draws.
// Input: the editor's max points, then the block.

#include "fuzz/support/FuzzDataModel.h"
#include "fuzz/support/FuzzHost.h"
#include "fuzz/support/FuzzMouse.h"

#include "basictools/xml_tools/XmlDocument.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/NoteCurveData.h"
#include "jucecorvelllib/src/widgets/editors/envelopes/NoteCurveEditor.h"

#include <string>
#include <vector>

namespace
{
using KeystrandFuzz::MouseAt;
using namespace Corvell::JuceCorvellLib;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = (KeystrandFuzz::StartProcess(), true);
    (void) started;
    if (size < 1)
        return 0;
    NoteCurveData::Read(data + 1, size - 1);

    // Notes 1 .. 128, the curve 129, the sampled curve 130.
    KeystrandFuzz::FuzzDataModel model;
    model.mBlocks[129] = std::vector<std::uint8_t>(NoteCurveData::kSize, 0);
    model.mBlocks[130] = std::vector<std::uint8_t>(NoteCurveEditor::kNoteCount * 4, 0);
    std::string params;
    for (int id = 1; id <= 130; ++id)
        params += "<multiple_params param=\"" + std::to_string(id) + "\"/>";
    const auto document = xml_tools::ParseString("<notecurveeditor max-points=\"" + std::to_string(2 + data[0] % 31)
                                                  + "\" segment-color=\"FFFF8800\">" + params + "</notecurveeditor>",
                                                  false);
    DeclarativeUI::SShared shared;
    shared.mParameterControllerGenerator = &model;
    try
    {
        const auto editor = NoteCurveEditor::Create(*document->mRoot, "notes", shared);
        editor->setSize(254, 164);
        editor->UpdateAfterChildrenLoading();
        model.mBlocks[129].assign(data + 1, data + size);
        editor->UpdateViewFromModel(129);
        model.mValues[64] = 1.0f;
        editor->UpdateViewFromModel(64);
        editor->mouseDown(MouseAt(*editor, 100.0f, 80.0f));
        editor->mouseDrag(MouseAt(*editor, 140.0f, 20.0f));
        editor->mouseUp(MouseAt(*editor, 140.0f, 20.0f));
        juce::Image image(juce::Image::ARGB, 254, 164, true, juce::SoftwareImageType());
        juce::Graphics g(image);
        editor->PaintComponent(g);
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
