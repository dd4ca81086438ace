// GUI XML's layout parts: the "resolutions" section and the common attributes of every
// component node, read for a child of a sized parent as a view's build reads them.

#include "fuzz/support/FuzzHost.h"

#include "basictools/xml_tools/XmlDocument.h"
#include "jucecorvelllib/src/DeclarativeUI/CommonComponentAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/GuiConstants.h"
#include "jucecorvelllib/src/DeclarativeUI/GuiResolutions.h"

namespace
{
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
} // namespace

// Parses the input as XML, then reads its resolutions and its component nodes against one shared
// state and one parent component. Constants are set first, because the later readers take the same
// shared state. Nested handlers keep the stages apart: a std::exception in the resolutions does
// not stop the components, and one in a component does not stop its siblings, while a parse
// failure ends the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try
    {
        auto document = xml_tools::ParseString(KeystrandFuzz::Bytes(data, size), false);
        XmlNode* root = document->mRoot;
        if (root == nullptr)
            return 0;
        SShared shared;
        SetConstants(root->first_node("constants"), false, shared);
        SmartComponent parent("parent");
        parent.setSize(800, 600);
        shared.mRootComponent = &parent;
        GuiResolutions resolutions(shared);
        // A fixed scale of 2.0 keeps a run independent of the display it happens on, so an input
        // behaves the same on every machine.
        resolutions.mDisplayScale = [](const juce::Component&) { return std::optional<double>(2.0); };
        try
        {
            resolutions.BuildResolutionsNode(root->first_node("resolutions"));
            for (const ResolutionEntry& entry : resolutions.GetResolutions())
                resolutions.SetResolution(entry.name);
            resolutions.SelectPreviousResolution();
            resolutions.ApplyResolutionScale(1000.0f, 1000.0f, 1.5f);
        }
        catch (const std::exception&)
        {
        }
        if (XmlNode* components = root->first_node("components"))
            for (XmlNode* node = components->first_node(); node != nullptr; node = node->next_sibling())
            {
                // Text and comments can be siblings of the elements, and only elements are read as
                // components.
                if (node->type() != rapidxml::node_element)
                    continue;
                auto child = std::make_unique<SmartComponent>("child");
                parent.addAndMakeVisible(*child);
                try
                {
                    GetSmartComponentAttribute(node, *child, shared);
                }
                catch (const std::exception&)
                {
                }
                // Reached after a failed read as well, so a child with partly applied attributes
                // stays in the parent while the later siblings are read. The local pointer owns
                // the child until this move.
                parent.AddOwnedChild(std::move(child));
            }
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
