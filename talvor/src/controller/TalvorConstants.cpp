/*
 * Holds the product's shared strings and assembles the widget preview from them. Longer names are
 * joined from shorter ones during static initialisation, so a static initializer in another source
 * file must not read them: the order between files is not fixed.
 */
#include "talvor/src/controller/TalvorConstants.h"

namespace Corvell::Talvor
{

// The composed names follow their pieces in this file, so they are built after them.
const std::string kShadowWord = "shadow";
const std::string kShadowColourAttribute = kShadowWord + "-color";
const std::string kShadowRadiusAttribute = kShadowWord + "-radius";
const std::string kShadowOffsetAttribute = kShadowWord + "-offset";
const std::string kDropPrefix = "drop-";
const std::string kInnerPrefix = "inner-";
// These two suffixes carry no leading hyphen, unlike the endings joined on above.
const std::string kEffectCacheSuffix = "use-cache";
const std::string kEffectOnSuffix = "on";
const std::string kDropShadowElement = kDropPrefix + kShadowWord;
const std::string kDropShadowApproximationAttribute = kDropShadowElement + "-allow-approximation";
const std::string kInnerShadowElement = kInnerPrefix + kShadowWord;
const std::string kInnerShadowOverChildrenAttribute = kInnerShadowElement + "-over-children";
const std::string kInnerShadowApproximationAttribute = kInnerShadowElement + "-allow-approximation";
const std::string kDualInnerShadowElement = "dual-" + kInnerPrefix + kShadowWord;
const std::string kDualInnerShadowOverChildrenAttribute = kDualInnerShadowElement + "-over-children";
// Builds on a composed name: "dual-" + "inner-" + "shadow" gives "dual-inner-shadow", and the
// ending makes it "dual-inner-shadow-allow-approximation".
const std::string kDualInnerShadowApproximationAttribute = kDualInnerShadowElement + "-allow-approximation";

const std::string kLikedTagName = "Liked";

const std::string kProductPagesAddress = "https://www.corvell.example/products/";
const std::string kProductWebName = "keystrand";

// Opens an element that only kWidgetPreviewTail closes, so the two must be used as a pair. PW and
// PH stay in the text as written; nothing here replaces them.
const std::string kWidgetPreviewHead = "<components title=\"GUI\" x=\"0\" y=\"0\" w=\"PW\" h=\"PH\">";
const std::string kWidgetPreviewTail =
    "<smartcomponent title=\"Toolbar_bottom_BG\" x=\"0\" y=\"0\" w=\"PW\" h=\"PH\" hide=\"1\" /> </components>";
// Left unclosed with a trailing space, so that a text attribute and kElementClose can follow
// directly.
const std::string kWidgetPreviewMessageElement =
    "<smartcomponent title=\"message\" center-x=\"PW/2\" center-y=\"PH/2\" w=\"FILL\" h=\"20\" "
    "text-color=\"BABABA\" font-size=\"20\" ";
const std::string kElementClose = "/>";
const std::string kWidgetPreviewTextAttribute = "text=\"No widget to show\"";
const std::string kWidgetPreviewText = "No widget to show";

std::string MakeWidgetPreviewXml(const std::string& widgetXml)
{
    if (widgetXml.empty())
        return kWidgetPreviewHead + kWidgetPreviewMessageElement + kWidgetPreviewTextAttribute + kElementClose
               + kWidgetPreviewTail;
    // The widget's XML goes in verbatim, so it must be complete elements for the result to parse.
    return kWidgetPreviewHead + widgetXml + kWidgetPreviewTail;
}

} // namespace Corvell::Talvor
