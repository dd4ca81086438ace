/*
 * Ties two XML tag names to the functions that create the preset managers. Each has a function of
 * its own because the two Create calls take different arguments.
 */
#include "jucecorvelllib/src/actions/PresetActionTags.h"

#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/actions/LocalPresetManager.h"
#include "jucecorvelllib/src/actions/VaroPresetManager.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ActionCreation;
using DeclarativeUI::ActionTag;

std::unique_ptr<DeclarativeUI::ISmartComponentListener> CreateVaroPresetManager(const ActionCreation& creation)
{
    return VaroPresetManager::Create(creation.mElement, creation.mTitle, creation.mShared);
}

// Unlike the other manager, this one also takes the builder, together with the preset manager the
// builder returns at creation time.
std::unique_ptr<DeclarativeUI::ISmartComponentListener> CreateLocalPresetManager(const ActionCreation& creation)
{
    return LocalPresetManager::Create(creation.mBuilder, creation.mTitle, creation.mElement,
                                      creation.mBuilder.GetPresetManager());
}

constexpr std::array kPresetActions {
    ActionTag { "varo_preset_manager", &CreateVaroPresetManager },
    ActionTag { "localpresetmanager", &CreateLocalPresetManager },
};
} // namespace

// The table has static storage, so the returned span outlives the call.
std::span<const DeclarativeUI::ActionTag> PresetActionTags()
{
    return kPresetActions;
}

} // namespace Corvell::JuceCorvellLib
