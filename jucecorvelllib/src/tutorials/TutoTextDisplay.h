#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/tutorials/TutoTextStyleDefinition.h"
#include "jucecorvelllib/src/tutorials/TutorialRecords.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** The texts and images of the running tutorial step, one block per text stacked from the top,
    each as wide as the display; the display's height follows its blocks.
    @code
    <tuto_text_display title="Tuto_TextDisplay" x="0" y="0" w="280" h="1">
      <title font="Inter-Regular.ttf" fontsize="24" text-color="#FFFFFFFF" text-y="6" uppercase="1"/>
      <body font="Inter-Regular.ttf" fontsize="16" text-color="#FFDDDDDD" text-y="4"/>
    </tuto_text_display>
    @endcode
    A text block is justified across its width and padded by its style's text-y above and
    below; an image block ("bitmap/tutorials/" + path) keeps the image's proportions. The
    tutorial action writes `texts` and calls Layout. Message thread only. */
class TutoTextDisplay : public DeclarativeUI::SmartComponent
{
public:
    explicit TutoTextDisplay(const std::string& name = {});
    ~TutoTextDisplay() override;

    /** The creator of "tuto_text_display"; throws CException for a style child with a missing
        or bad attribute. */
    static std::unique_ptr<TutoTextDisplay> Create(const XmlNode& node, const std::string& title,
                                                   DeclarativeUI::SShared& shared);

    void UpdateChildrenBounds() override;
    /** In a viewport, the text takes the viewport's width: the viewport follows the editor's
        size, its content does not. */
    void parentSizeChanged() override;

    /** Builds the blocks of `texts` again and sets the height; nothing when `texts` is empty. */
    virtual void Layout();

    const TutoTextStyleDefinition& GetStyle(TutoTextStyle style) const { return mStyles.at(static_cast<std::size_t>(style)); }

    std::vector<std::pair<TutoTextStyle, std::string>> texts;

private:
    TutoTextStyles mStyles;
    bool mLayingOut = false;
};

} // namespace Corvell::JuceCorvellLib
