// One tutorial file opened in the tutorial editor: every screen read into its step model and
// written back, and the zone elements of the raw text rewritten for a placed zone.

#include "fuzz/support/FuzzHost.h"

#include "basictools/xml_tools/XmlNesting.h"
#include "jucecorvelllib/src/tutorials/editor/StepController.h"
#include "jucecorvelllib/src/tutorials/editor/TutoZonePlacement.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = (KeystrandFuzz::StartProcess(), true);
    (void) started;
    using namespace Corvell::JuceCorvellLib;

    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string text = input;
    xml_tools::Document document;
    try
    {
        // As the product reads a tutorial file: nesting past the readers' depth is refused.
        xml_tools::RefuseDeepNesting(text, "tutorial");
        document.parse<xml_tools::kParseDefault>(text.data());
    }
    catch (const std::exception&)
    {
        return 0;
    }
    xml_tools::Element* root = document.first_node("rootnode");
    if (root == nullptr)
        return 0;
    std::int32_t number = 0;
    for (xml_tools::Element* screen = root->first_node("screen"); screen != nullptr;
         screen = screen->next_sibling("screen"), ++number)
    {
        try
        {
            TutoEditor::StepController step(number, screen, nullptr);
            step.WriteComponentsAndListeners(document);
        }
        catch (const std::exception&)
        {
            // A zone coordinate that is no number: the editor leaves that step out.
        }
    }
    (void) xml_tools::PrintNode(root);

    juce::Component parent("Main Viewport");
    TutoZone zone;
    zone.area = { 1, 2, 3, 4 };
    zone.id = "a&\"<";
    zone.parentComponent = &parent;
    std::string raw = input;
    TutoEditor::RewriteZoneElements(raw, raw.size() / 2, { zone, zone });
    TutoEditor::RewriteZoneElements(raw, 0, { zone });
    return 0;
}
