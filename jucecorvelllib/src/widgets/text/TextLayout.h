#pragma once

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** One piece of a text layout with its style; unset parts take the component's text style. */
struct TextLayoutRun
{
    /** A text, or the index of a parameter in the component's list. */
    std::variant<std::string, std::size_t> mContent;
    juce::Colour mColour;
    bool mHasColour = false;
    juce::Font mFont;
    bool mHasFont = false;
    float mFontSize = 0.0f;
    bool mHasFontSize = false;
};

/** Rich text written in the GUI XML: runs with their own font, size and colour, line breaks
    and live parameter values, laid out inside the component's text area.
    @code
    <text-layout title="Info" x="0" y="0" w="200" h="60" text-color="ffffffff" font="Inter.ttf" fontsize="12">
      <content>Volume: <font text-color="ffff8000" fontsize="14"><param param="Volume"/></font><br/>
        Press play</content>
    </text-layout>
    @endcode
    Text over several XML lines becomes one line; "br" breaks it. Message thread only. */
class TextLayout : public DeclarativeUI::SmartComponent, public DeclarativeUI::IViewControlled
{
public:
    TextLayout(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
               const std::vector<std::int32_t>& paramIds, std::vector<TextLayoutRun> runs);
    ~TextLayout() override;

    /** Parses the "content" children; throws on unknown elements and on children of "br" or
        "param". */
    static std::unique_ptr<TextLayout> Create(const XmlNode& element, const std::string& title,
                                              DeclarativeUI::SShared& shared);
    /** The runs of the node's "content" children, the parameters they show appended to `paramIds`. */
    static std::vector<TextLayoutRun> ParseContent(const XmlNode& element, DeclarativeUI::SShared& shared,
                                                   std::vector<std::int32_t>& paramIds);

    /** Lays the runs out again with the parameters' current texts. */
    void RebuildLayout();
    const std::vector<TextLayoutRun>& GetRuns() const noexcept { return mRuns; }
    const juce::AttributedString& GetAttributedText() const noexcept { return mText; }

    void UpdateAfterChildrenLoading() override;
    void PaintComponent(juce::Graphics& g) override;
    void UpdateChildrenBounds() override;
    void UpdateViewFromModel(std::int32_t paramId) override;
    /** The SmartComponent table under the name "text-layout". */
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

private:
    std::vector<TextLayoutRun> mRuns;
    juce::AttributedString mText;
    juce::TextLayout mLayout;
};

} // namespace Corvell::JuceCorvellLib
