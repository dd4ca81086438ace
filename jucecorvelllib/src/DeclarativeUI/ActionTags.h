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

/** What an action creator receives for one element of an "actions" section. */
struct ActionCreation
{
    const XmlNode& mElement;
    std::string_view mTag;
    /** The "title" with constants put in: the action's name in the registry. */
    const std::string& mTitle;
    SShared& mShared;
    UIBuilder& mBuilder;
};

using ActionCreator = std::unique_ptr<ISmartComponentListener> (*)(const ActionCreation& creation);

/** One row of a subsystem's action table. */
struct ActionTag
{
    std::string_view mTag;
    ActionCreator mCreate;
};

/** The creator of `tag` in the action tables, by the tag's text; none when unknown. */
const ActionTag* FindActionTag(std::string_view tag);

/** Creates a discrete converter ("discrete_param_converter" when `paramVariant`) and wires its
    "signal"/"src" input and "slot"/"dest" output; a refused connection throws. */
std::unique_ptr<ISmartComponentListener> ConnectDiscreteConverter(const ActionCreation& creation, bool paramVariant);

/** "param_changed_notifier": a ParamChangedNotifier over the element's parameters. */
std::unique_ptr<ISmartComponentListener> CreateParamChangedNotifier(const ActionCreation& creation);

/** The actions the declarative UI core creates itself: the discrete converters and the
    parameter-change notifier. */
std::span<const ActionTag> DeclarativeUIActionTags();

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
