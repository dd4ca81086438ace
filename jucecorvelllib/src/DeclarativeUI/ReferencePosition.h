#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace juce
{
class Component;
}

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** How a component is placed against another one, its reference: a popup beside the
    component it belongs to, a combo box's list below the box.

    Read from the node's "rf-" attributes ("rf-x", "rf-y", "rf-alignment",
    "rf-padding-alignment", "rf-change-comp-pos"; the older "custom-comp-" names still work,
    with a warning). An alignment text is a vertical part then a horizontal part: "C" centres,
    "T"/"B"/"L"/"R" followed by "O" anchors outside the reference's near edge, followed by any
    other character on its far edge; "0" means no alignment.
    @code
    record.ParseRefPositionAttributes(node, style, "Popup", shared);  // rf-alignment="BOC"
    record.FindReference(root);
    record.InitRefPosition(popup);   // x and y are now fractions of the parent's size
    @endcode
    A plain copyable value; message thread only.
*/
class ReferencePosition
{
public:
    static constexpr std::int32_t kNoAlignment = 128;

    virtual ~ReferencePosition() = default;

    /** Reads the record from the node, then its style. */
    void ParseRefPositionAttributes(const XmlNode& node, const XmlNode* style, const std::string& componentName,
                                    const SShared& shared);
    /** The attribute under `newName`, else under `oldName` (logged as an old name); the flag
        says whether the old one was taken. */
    static std::pair<const XmlAttribute*, bool> ReplaceOldAttributes(const XmlNode& node, const XmlNode* style,
                                                                     const std::string& componentName,
                                                                     std::string_view oldName, std::string_view newName);
    /** The alignment code of a text; malformed text throws
        "bad alignment syntax for reference position: \"<text>\"". */
    static std::int32_t ParseAlignment(std::string_view text);
    static std::int32_t ParseAlignmentLetter(char letter, char next);

    /** Finds the reference by name among the descendants of `root`; throws
        "The parent reference component <name> has not been found." */
    void FindReference(juce::Component& root);
    /** Places `placed` once: pixels against the reference, checked against the parent, then
        stored as fractions of the parent's size. Nothing without reference or parent. */
    void InitRefPosition(juce::Component& placed);
    /** The pixel position of `placed` for the alignment, clamped into its parent. */
    void ComputeRefBounds(juce::Component& placed);

    bool mChangeComponentPosition = true;
    /** Not owned. */
    juce::Component* mReference = nullptr;
    std::int32_t mAlignment = kNoAlignment;
    std::int32_t mHorizontalPadding = 0;
    std::int32_t mVerticalPadding = 0;
    float mX = -1.0f;
    float mY = -1.0f;
    std::string mReferenceName;
    bool mFixedPosition = false;
};

/** What components that are placed against a reference derive from. */
class ReferencePositionHandler
{
public:
    virtual ~ReferencePositionHandler() = default;

    ReferencePosition mReferencePosition;
};

/** The GUI scale of `component` (a SmartComponent's scale factor), 1 for other components. */
float ComponentScaleFactor(const juce::Component& component);

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
