#pragma once

#include "basictools/stlutils/ConstantSubstitution.h"
#include "basictools/xml_tools/XmlDocument.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{
class IPresetManager;
namespace DeclarativeUI
{
class SmartComponent;
class UIBuilder;
} // namespace DeclarativeUI
} // namespace Corvell::JuceCorvellLib

namespace Corvell::JuceCorvellLib::Debug
{

/** Builds a live preview of one widget's XML text, with the predefined styles it uses
    inlined, inside a preview component, with a builder of the running GUI (through the
    preset manager). Without a widget it shows "No widget to show"; a preview the builder
    cannot build shows "Preview not available"; a text that does not parse shows the reader's
    error. Message thread only.
    @code
    WidgetPreviewer previewer(presetManager, &previewComponent);
    previewer.ShowPreview(R"(<button title="b" x="0" y="0" w="20" h="20"/>)", {}, {});
    @endcode */
class WidgetPreviewer
{
public:
    WidgetPreviewer(IPresetManager* presetManager, DeclarativeUI::SmartComponent* previewComponent);
    ~WidgetPreviewer();

    void ShowPreview(const std::string& widgetXml, const std::vector<std::string>& styleXmls,
                     const TextConstants& variables);
    /** The stand-alone GUI description of the widget; empty for an empty widget text. */
    std::string BuildPreviewXml(const std::string& widgetXml, const std::vector<std::string>& styleXmls,
                                const TextConstants& variables) const;
    /** The attributes of the named style and then of its parents; a parent chain that comes
        back to a style already expanded stops there. */
    std::string ExpandPredefinedStyle(const std::string& styleName, const std::vector<std::string>& styleXmls) const;
    /** The parsed description, or none after showing the parse error. */
    std::unique_ptr<xml_tools::XmlDocument> ParsePreviewXml(const std::string& widgetXml,
                                                           const std::vector<std::string>& styleXmls,
                                                           const TextConstants& variables) const;

    const std::string& GetModuleName() const noexcept { return mModuleName; }
    DeclarativeUI::UIBuilder* GetPreviewBuilder() const noexcept { return mPreviewBuilder.get(); }

    /** The layout names the builder evaluates itself. */
    static const std::set<std::string, std::less<>>& LayoutNames();

private:
    std::string ExpandStyle(const std::string& styleName, const std::vector<std::string>& styleXmls,
                            std::set<std::string>& visited) const;

    std::string mModuleName;
    IPresetManager* mPresetManager = nullptr;
    std::unique_ptr<DeclarativeUI::UIBuilder> mPreviewBuilder;
    DeclarativeUI::SmartComponent* mPreviewComponent = nullptr;
};

/** Centres the previewed widget (the root's first child): its first "x" and "y" after its
    first attribute become "center-x"="PW/2" and "center-y"="PH/2". */
void CentreWidgetNode(rapidxml::xml_node<char>& root);

} // namespace Corvell::JuceCorvellLib::Debug
