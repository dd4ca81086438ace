/*
 * Ties the element names of the layout family to the functions that build their listeners. Each
 * row pairs a name with a creator that takes an ActionCreation and hands back an owned listener,
 * and the table leaves this unit as a read-only span.
 */
#include "jucecorvelllib/src/actions/LayoutActionTags.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/actions/AnimatedLayout.h"
#include "jucecorvelllib/src/actions/Layout.h"
#include "jucecorvelllib/src/actions/MultiComponentListener.h"

#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
using DeclarativeUI::ActionCreation;
using DeclarativeUI::ActionTag;

// The attributes are read before the Layout is constructed, so a reading error thrown as
// CException leaves no layout behind.
std::unique_ptr<DeclarativeUI::ISmartComponentListener> CreateLayout(const ActionCreation& creation)
{
    return std::make_unique<Layout>(creation.mTitle, Layout::GetLayoutAttribute(creation.mElement, creation.mShared));
}

// The returned span points into this array, which stays valid because it has static storage.
constexpr std::array kLayoutActions {
    ActionTag { "layout", &CreateLayout },
    ActionTag { "animated-layout",
                [](const ActionCreation& c) -> std::unique_ptr<DeclarativeUI::ISmartComponentListener> {
                    return AnimatedLayout::Create(c.mElement, c.mTitle, c.mShared);
                } },
    ActionTag { "multicomponentlistener",
                [](const ActionCreation& c) -> std::unique_ptr<DeclarativeUI::ISmartComponentListener> {
                    return MultiComponentListener::Create(c.mElement, c.mTitle, c.mShared);
                } },
};
} // namespace

std::span<const DeclarativeUI::ActionTag> LayoutActionTags()
{
    return kLayoutActions;
}

} // namespace Corvell::JuceCorvellLib
