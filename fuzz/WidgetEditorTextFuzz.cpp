// Widget and style texts of the widget editor: typed into its code boxes or read from GUI and
// template files. Previewing never throws but for the XML reader's and substitution's own
// errors, a style chain always ends, a template text splits into pieces that each begin with
// "<", and a file name it accepts stays inside its folder.

#include "basictools/resources/Paths.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/debug/ComponentXmlLookup.h"
#include "jucecorvelllib/src/debug/WidgetPreviewer.h"
#include "jucecorvelllib/src/debug/WidgetTemplateCatalogue.h"
#include "jucecorvelllib/src/debug/WidgetXmlText.h"

#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvell::JuceCorvellLib::Debug;
    const std::string input(reinterpret_cast<const char*>(data), size);
    // As a template file: every style piece begins with "<".
    std::string templateWidget;
    std::vector<std::string> templateStyles;
    SplitTemplateText(input, templateWidget, templateStyles);
    for (const std::string& style : templateStyles)
        if (style.empty() || style.front() != '<')
            std::abort();
    // The widget text, then style texts, separated by NUL bytes.
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at = input.find('\0'); at != std::string::npos; at = input.find('\0', start))
    {
        pieces.push_back(input.substr(start, at - start));
        start = at + 1;
    }
    pieces.push_back(input.substr(start));
    const std::string widget = pieces.front();
    const std::vector<std::string> styles(pieces.begin() + 1, pieces.end());

    // Constants of the running GUI: whole names only, so the text never grows past its
    // values and a short name never reaches into a longer one.
    static const Corvell::NumericConstantsHash constants { { "M", 1.0 }, { "MARGIN", 12.0 }, { "W_1", 1e6 } };
    const std::string replaced = ReplaceConstantsInText(widget, constants, { "MARGIN" });
    if (replaced.size() > widget.size() * 5)
        std::abort();

    static WidgetPreviewer previewer(nullptr, nullptr);
    for (const std::string& style : styles)
    {
        (void) GetStyleAttributesText(style);
        (void) previewer.ExpandPredefinedStyle(GetAttributeValueFromText(style, "title", true), styles);
    }
    try
    {
        (void) previewer.ParsePreviewXml(widget, styles, { { "V", "1" } });
    }
    catch (const Corvell::CException&)
    {
    }

    const std::string folder = "/resources-root/";
    const std::string resolved = ResolveInsideFolder(folder, widget);
    if (!resolved.empty() && !Corvell::IsPathInside(Corvell::Utf8ToPath(resolved), Corvell::Utf8ToPath(folder)))
        std::abort();
    return 0;
}
