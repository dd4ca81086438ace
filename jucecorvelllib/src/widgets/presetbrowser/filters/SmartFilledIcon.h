#pragma once

#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledComponent.h"

#include <map>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A controller-bound filter list whose entries show the image file their name is the path of,
    each as wide as that image's aspect ratio makes it at the entry's height.
    @code
    <smartfilledicon title="Icons" item-h="40" padding="4"/>
    @endcode
    Message thread only. */
class SmartFilledIcon : public SmartFilledComponent
{
public:
    using SmartFilledComponent::SmartFilledComponent;

    /** The creator of "smartfilledicon". */
    static std::unique_ptr<SmartFilledIcon> Create(const XmlNode& node, const std::string& name,
                                                   DeclarativeUI::SShared& shared);

    void PaintEntry(EditableButton& entry, const std::string& name, bool selected, bool matching) override;
    /** Only the aspect-ratio width: no element resize and no title. */
    void PlaceEntryExtras(std::int32_t index) override;

private:
    /** Keeps the entry's position and height; 0 wide for an image without pixels. */
    static void FitWidthToImage(EditableButton& entry);

    /** The name each entry shows the image of; the image manager may store another path. */
    std::map<const EditableButton*, std::string> mIconPaths;
};

} // namespace Corvell::JuceCorvellLib
