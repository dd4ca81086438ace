#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

class SShared;
class UIBuilder;

/** What a widget creator receives for one component element. */
struct ComponentCreation
{
    const XmlNode& mElement;
    /** The element name; creators shared by several tags tell them apart by it. */
    std::string_view mTag;
    /** The macro-expanded "title": the component's name. */
    const std::string& mTitle;
    SShared& mShared;
    UIBuilder& mBuilder;
};

using ComponentCreator = std::unique_ptr<SmartComponent> (*)(const ComponentCreation& creation);

/** The creator of a widget whose own Create reads everything from its element. */
template <typename T>
std::unique_ptr<SmartComponent> CreateFromElement(const ComponentCreation& creation)
{
    return T::Create(creation.mElement, creation.mTitle, creation.mShared);
}

/** One row of a subsystem's tag table: the tag text, its creator, and whether the builder
    builds the element's children into the widget (false for widgets that read them). */
struct ComponentTag
{
    std::string_view mTag;
    ComponentCreator mCreate;
    bool mBuildChildren = true;
};

/** The creator of `tag` in the component tables, by the tag's text; none when unknown. */
const ComponentTag* FindComponentTag(std::string_view tag);

/** The tags of the declarative UI core itself. */
std::span<const ComponentTag> DeclarativeUIComponentTags();

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
