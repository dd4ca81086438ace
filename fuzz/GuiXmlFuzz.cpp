// GUI XML through the constants, styles and expansion readers, as a view's build reads them.

#include "fuzz/support/FuzzHost.h"

#include "basictools/xml_tools/XmlDocument.h"
#include "jucecorvelllib/src/DeclarativeUI/ExpandNodeChildren.h"
#include "jucecorvelllib/src/DeclarativeUI/FlexLayout.h"
#include "jucecorvelllib/src/DeclarativeUI/GuiConstants.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/PredefinedStyles.h"
#include "jucecorvelllib/src/DeclarativeUI/ReferencePosition.h"
#include "jucecorvelllib/src/DeclarativeUI/WindowResizer.h"

namespace
{
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;

// Runs one parsed document through the readers in dependency order, with a single shared state
// carrying constants and styles from one step to the next. Constants come first, then styles, then
// the expansion of the components, whose callback reads parameter, position, resizer, flex and
// word attributes from the elements it is handed. Section returns null for a null root or an
// absent section. A std::exception from any step, the callback included, ends the whole input.
XmlNode* Section(XmlNode* root, const char* name)
{
    return root != nullptr ? root->first_node(name) : nullptr;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The comma expression makes both setup calls part of a static initialiser, so they run once
    // per process, before the first input is parsed.
    static const bool started = (KeystrandFuzz::StartProcess(), KeystrandFuzz::UseGuiIncludeFolders(), true);
    (void) started;
    try
    {
        auto document = xml_tools::ParseString(KeystrandFuzz::Bytes(data, size), false);
        SShared shared;
        // Ranges and titled lists need the index constant a GUI file's constants declare.
        shared.mTextConstants["PARAM_IDX"] = "";
        XmlNode* root = document->mRoot;
        SetConstants(Section(root, "constants"), false, shared);
        if (XmlNode* styles = Section(root, "predefined-styles"))
            BuildPredefinedStylesNode(*styles, shared);
        ExpandNodeChildren(Section(root, "components"), shared, "", [&](XmlNode& element) {
            const ParametersAttributes attributes = ReadParametersAttributes(element, "fuzz", shared, "param");
            (void) attributes;
            ReferencePosition position;
            position.ParseRefPositionAttributes(element, shared.GetPredefinedStyle(&element), "fuzz", shared);
            (void) ReadResizerAttributes(element, shared);
            FlexSettings flex;
            // The parity of the element name's length stands in for a flag, so the input reaches
            // both settings: a name of four letters passes true, one of five passes false.
            ReadFlexSettings(element, shared.GetPredefinedStyle(&element), shared, element.name_size() % 2 == 0, flex);
            (void) shared.GetExpandedAttribute("words", &element, shared.GetPredefinedStyle(&element), " ,");
        }, kExpandNumericConstants | kExpandTimeArrays);
        // Comes after the expansion because the callback still looks styles up through the shared
        // state.
        if (XmlNode* styles = Section(root, "predefined-styles"))
            RemoveIncludedPredefinedStyles(*styles, shared);
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
