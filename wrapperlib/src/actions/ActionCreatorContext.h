#pragma once

#include "jucecorvelllib/src/Utils/BasicShared.h"
#include "wrapperlib/src/Params/GlobalParamId.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Corvell::WrapperLib
{

class IActionsController;
class IParamManager;

/** Parameter name -> global id in the slot being built; 0xFFFFFFFF for an unknown name. */
using ParamNameResolver = std::function<uint32_t(const std::string&)>;

/** What every action creator of one actions file shares: the resolver, the controller's two
    faces (both may be null in tools and tests) and the constants holder of the parse. */
struct ActionEnvironment
{
    ParamNameResolver mResolver;
    IParamManager* mParamManager = nullptr;
    IActionsController* mController = nullptr;
    JuceCorvellLib::BasicShared* mConstants = nullptr;
    uint32_t mSlot = 0;          ///< processor slot whose actions file is read
    int32_t mInstrumentKey = 0;  ///< instrument of that slot (the one being loaded, when loading)
};

/** What the builder hands each creator: the action element, its tag and the environment.
    @code
    const uint32_t src = context.ResolveAttribute("src");
    @endcode
*/
struct ActionCreatorContext
{
    JuceCorvellLib::XmlNode* mElement = nullptr;
    std::string mTag;
    ActionEnvironment mEnvironment;

    JuceCorvellLib::BasicShared& Constants() const;
    IParamManager* ParamManager() const noexcept { return mEnvironment.mParamManager; }
    IActionsController* Controller() const noexcept { return mEnvironment.mController; }

    /** `text` with the holder's string constants put in. */
    std::string Substitute(std::string_view text) const;
    /** The resolver's answer for `name` as given; 0xFFFFFFFF without a resolver. */
    uint32_t Resolve(const std::string& name) const;
    /** The substituted value of the element's attribute, empty when absent. */
    std::string OptionalAttribute(std::string_view name) const;
    /** The substituted value of the element's attribute; throws the required-attribute error. */
    std::string RequiredAttribute(std::string_view name) const;
    /** Resolve(RequiredAttribute(name)). */
    uint32_t ResolveRequiredAttribute(std::string_view name) const;

    /** The same context for another element of the same file. */
    ActionCreatorContext ForElement(JuceCorvellLib::XmlNode& element) const;
};

/** The substituted value of an attribute of `element`; throws the required-attribute error. */
std::string RequiredSubstitutedAttribute(const JuceCorvellLib::XmlNode& element, std::string_view name,
                                         const JuceCorvellLib::BasicShared& constants);

/** Options of the child expansion: children of an action, of a data loader, of a root. */
inline constexpr int32_t kExpandActionChildren = 0;
inline constexpr int32_t kExpandDataLoaderChildren = 1;
inline constexpr int32_t kExpandActionsRoot = 5;

} // namespace Corvell::WrapperLib
