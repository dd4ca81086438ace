/*
 * Turns edited widget text into a small GUI document and builds it inside a preview component.
 * ShowPreview drives the steps: BuildPreviewXml expands styles and constants and adds a wrapper,
 * ParsePreviewXml parses the result, CentreWidgetNode moves the widget to the middle, and a
 * builder from the preset manager creates the components. Failures in these steps end as text in
 * the preview component. The builder is kept as a member after the call and replaced at the next
 * preview.
 */
#include "jucecorvelllib/src/debug/WidgetPreviewer.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/debug/WidgetXmlText.h"

#include <cstring>

namespace Corvell::JuceCorvellLib::Debug
{

namespace
{
// Opening half of the wrapper; kTail closes the same element, so the two must be used together.
constexpr std::string_view kHead = R"(<components title="GUI" x="0" y="0" w="PW" h="PH">)";
constexpr std::string_view kTail = R"(<smartcomponent title="Toolbar_bottom_BG" x="0" y="0" w="PW" h="PH" hide="1" /> </components>)";
constexpr std::string_view kMessageStart =
    R"(<smartcomponent title="message" center-x="PW/2" center-y="PH/2" w="FILL" h="20" text-color="BABABA" font-size="20" )";
constexpr std::string_view kMessageText = R"(text="No widget to show")";
constexpr std::string_view kMessageEnd = "/>";
// The leading space separates it from whatever precedes the end of the tag.
constexpr std::string_view kBoundsAttribute = R"( check-bounds="0")";
constexpr std::string_view kStyleReference = R"(predefined-style=")";
constexpr const char* kNoWidget = "No widget to show";
constexpr const char* kNotAvailable = "Preview not available";
constexpr std::string_view kMainGuiSuffix = "_gui.xml";

void ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    // An empty search text matches at every position, so the loop would not end.
    if (what.empty())
        return;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
    {
        text.replace(at, what.size(), with);
        // Skips the inserted text. Replacing "a" with "aa" would otherwise find its own output
        // again and never finish.
        at += with.size();
    }
}

void ClearPreview(DeclarativeUI::SmartComponent& preview, const std::string& text)
{
    preview.DeleteAllChildren();
    preview.SetText(text);
}
} // namespace

// The transparent comparator allows lookup by string view without building a string.
const std::set<std::string, std::less<>>& WidgetPreviewer::LayoutNames()
{
    static const std::set<std::string, std::less<>> names { "PW", "PH", "PXE", "PYE", "FILL" };
    return names;
}

WidgetPreviewer::WidgetPreviewer(IPresetManager* presetManager, DeclarativeUI::SmartComponent* previewComponent)
    : mModuleName(RemoveExtension(GetFileName(GetDyLibFullPath()))), mPresetManager(presetManager),
      mPreviewComponent(previewComponent)
{
}

WidgetPreviewer::~WidgetPreviewer() = default;

std::string WidgetPreviewer::ExpandPredefinedStyle(const std::string& styleName,
                                                   const std::vector<std::string>& styleXmls) const
{
    std::set<std::string> visited;
    return ExpandStyle(styleName, styleXmls, visited);
}

// Puts a style's own attributes first and its parent's after them. With styles titled "a:b" and
// "b", expanding "a" gives the attributes of a followed by those of b. An unknown name gives an
// empty text.
std::string WidgetPreviewer::ExpandStyle(const std::string& styleName, const std::vector<std::string>& styleXmls,
                                         std::set<std::string>& visited) const
{
    // A chain that comes back to a style on it (a:b with b:a) would never end.
    if (!visited.insert(styleName).second)
    {
        CLog::Log("gui", kLogError, "Predefined style chain loops back to ", styleName);
        return {};
    }
    std::string result;
    for (const std::string& style : styleXmls)
    {
        if (GetAttributeValueFromText(style, "title", true) != styleName)
            continue;
        result += GetStyleAttributesText(style);
        const std::string title = GetAttributeValueFromText(style, "title", false);
        const std::size_t colon = title.find(':');
        // A title that ends in a colon names no parent, so the chain stops there.
        if (colon != std::string::npos && colon + 1 < title.size())
            result += ExpandStyle(title.substr(colon + 1), styleXmls, visited);
    }
    // Removed on the way out, so visited holds just the current chain. Two styles may then share a
    // parent without being taken for a loop.
    visited.erase(styleName);
    return result;
}

std::string WidgetPreviewer::BuildPreviewXml(const std::string& widgetXml, const std::vector<std::string>& styleXmls,
                                             const TextConstants& variables) const
{
    if (widgetXml.empty())
        return {};
    std::string text = widgetXml;
    const std::size_t close = text.find('>');
    const std::size_t selfClose = text.find("/>");
    // Finds the end of the first tag. In <w x="1"/> the ">" is at 9 and "/>" at 8, so the
    // attribute goes in at 8, before the slash; in <w><c/></w> they are at 2 and 5, so 2 is used.
    // A missing match is npos, the largest value, and loses the comparison.
    const std::size_t insertAt = std::min(close, selfClose);
    if (insertAt != std::string::npos)
        text.insert(insertAt, kBoundsAttribute);
    for (const std::string& style : styleXmls)
    {
        const std::string name = GetAttributeValueFromText(style, "title", true);
        const std::string reference = std::string(kStyleReference) + name + "\"";
        // The whole reference attribute gives way to the style's attributes. This precedes the
        // constant replacement, so constants inside styles are replaced too.
        ReplaceAll(text, reference, ExpandPredefinedStyle(name, styleXmls));
    }
    const DeclarativeUI::UIBuilder* running = mPresetManager != nullptr ? mPresetManager->GetMainUIBuilder() : nullptr;
    // Numeric constants and the choice of reference syntax come from the running GUI; without one,
    // just the variables are substituted, by name.
    if (running != nullptr)
    {
        const DeclarativeUI::SShared& shared = running->GetShared();
        text = ReplaceConstantsInText(text, shared.mNumericConstants, LayoutNames());
        text = shared.mReferenceSyntax ? ReplaceConstantsInAttribute(text, variables)
                                       : ReplaceConstantNamesInAttribute(text, variables);
    }
    else
        text = ReplaceConstantNamesInAttribute(text, variables);
    if (!text.empty())
        return std::string(kHead) + text + std::string(kTail);
    // Keeps the document well formed when substitution has left no widget text.
    return std::string(kHead) + std::string(kMessageStart) + std::string(kMessageText) + std::string(kMessageEnd)
        + std::string(kTail);
}

std::unique_ptr<xml_tools::XmlDocument> WidgetPreviewer::ParsePreviewXml(const std::string& widgetXml,
                                                                        const std::vector<std::string>& styleXmls,
                                                                        const TextConstants& variables) const
{
    // Stands outside the try block, so an exception from substitution passes to ShowPreview, which
    // shows it.
    std::string text = BuildPreviewXml(widgetXml, styleXmls, variables);
    try
    {
        return xml_tools::ParseString(std::move(text), false);
    }
    catch (const CException& error)
    {
        if (mPreviewComponent != nullptr)
        {
            const std::string message = error.what();
            // An exception without text still leaves something readable in the preview.
            ClearPreview(*mPreviewComponent, message.empty() ? kNoWidget : message);
        }
        return nullptr;
    }
}

void CentreWidgetNode(rapidxml::xml_node<char>& root)
{
    rapidxml::xml_node<char>* widget = root.first_node();
    // The root is the wrapper, so its first child is the edited widget. The search below starts
    // from the second attribute and needs a first one to exist.
    if (widget == nullptr || widget->first_attribute() == nullptr)
        return;
    const auto rename = [widget](const char* from, const char* to, const char* value) {
        // Names are compared by length because rapidxml does not promise a terminating zero. The
        // first attribute is passed over, and a widget without a match is left unchanged.
        for (auto* attribute = widget->first_attribute()->next_attribute(); attribute != nullptr;
             attribute = attribute->next_attribute())
            if (attribute->name_size() == std::strlen(from) && std::strncmp(attribute->name(), from, attribute->name_size()) == 0)
            {
                // rapidxml stores the pointer and makes no copy; the string literals passed in
                // live as long as the program.
                attribute->name(to);
                attribute->value(value);
                return;
            }
    };
    rename("x", "center-x", "PW/2");
    rename("y", "center-y", "PH/2");
}

void WidgetPreviewer::ShowPreview(const std::string& widgetXml, const std::vector<std::string>& styleXmls,
                                  const TextConstants& variables)
{
    if (mPreviewComponent == nullptr)
        return;
    // Earlier children and messages go first, so an early return leaves no outdated widget on
    // view.
    ClearPreview(*mPreviewComponent, "");
    if (widgetXml.empty())
        return mPreviewComponent->SetText(kNoWidget);
    std::unique_ptr<xml_tools::XmlDocument> document;
    try
    {
        document = ParsePreviewXml(widgetXml, styleXmls, variables);
    }
    catch (const CException& error)
    {
        // A strict substitution that fails: shown in the preview, never raised into the editor.
        return ClearPreview(*mPreviewComponent, error.what());
    }
    // With a null document, ParsePreviewXml has already written its message to the preview.
    if (document == nullptr || document->mRoot == nullptr)
        return;
    // The tree must be changed before the build, which reads positions from it.
    CentreWidgetNode(*document->mRoot);
    // The old builder is released before another one is created for the same component.
    mPreviewBuilder.reset();
    if (mPresetManager != nullptr)
        mPreviewBuilder = mPresetManager->CreateUIBuilder(0, mPreviewComponent);
    bool built = false;
    if (mPreviewBuilder != nullptr)
    {
        const std::string viewPath = Resources::GetInstance()->GetResourcesFolder() + mModuleName + std::string(kMainGuiSuffix);
        try
        {
            // Receives the root parsed above; document stays in scope until the build has
            // finished.
            built = mPreviewBuilder->BuildUI(viewPath, "", "", false, document->mRoot);
        }
        catch (const std::exception& error)
        {
            CLog::Log("gui", kLogError, "Widget preview: ", error.what());
        }
    }
    // Covers a missing preset manager, no builder, a false result and an exception alike, and
    // removes children left by a partial build.
    if (!built)
        ClearPreview(*mPreviewComponent, kNotAvailable);
}

} // namespace Corvell::JuceCorvellLib::Debug
