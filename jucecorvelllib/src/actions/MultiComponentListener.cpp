/*
 * Reports which of several components comes first in the list among those that are visible. Create
 * expands the element's alias copies, looks up the named components and passes them to Watch,
 * which both records them and registers this object as their listener. A later show or hide
 * notification triggers a fresh scan of that list. The recorded order is therefore the meaning of
 * the emitted index.
 */
#include "jucecorvelllib/src/actions/MultiComponentListener.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;
using XMLUtilsInternal::NameOf;

MultiComponentListener::MultiComponentListener(const std::string& title) : ISmartComponentListener(title)
{
    RegisterSignal<void(int)>("sendfirstvisible", &mSendFirstVisible);
}

MultiComponentListener::~MultiComponentListener()
{
    EndSlotLifetime();
    // The list holds raw pointers, so one is dereferenced only while the base class still counts
    // it among the listened components.
    for (SmartComponent* component : mWatched)
        if (GetListenedComponents().count(component) != 0)
            component->RemoveListener(this);
}

std::unique_ptr<MultiComponentListener> MultiComponentListener::Create(const XmlNode& node, const std::string& title,
                                                                       DeclarativeUI::SShared& shared)
{
    auto listener = std::make_unique<MultiComponentListener>(title);
    const AliasMapList list = ReplaceNodeGetListOfAliasMap(&node, shared);
    // Each copy's overrides accumulate on one working copy of the constants; the builder's come back.
    const juce::ScopedValueSetter<TextConstants> restore(shared.mTextConstants, shared.mTextConstants);
    for (const AliasMapEntry& entry : list)
    {
        // The aliases must be in the constants before this copy's children are read, since the
        // titles below are resolved through the same shared object.
        ApplyAliasesToConstants(entry.mAliases, shared.mTextConstants, shared.mReferenceSyntax);
        for (const XmlNode* child = XMLUtilsInternal::FirstChildElement(entry.mElement, ""); child != nullptr;
             child = XMLUtilsInternal::NextSiblingElement(child))
        {
            const std::string_view name = NameOf(child);
            // The "replace" children belong to the alias expansion; without this skip they would
            // be thrown out as unknown nodes.
            if (name == "replace")
                continue;
            if (name != "smartcomponent")
                CORVELL_THROW("[MultiComponentListener] Unknown node " + std::string(name));
            const std::string componentTitle = shared.GetRequiredStringAttribute("title", child, nullptr, "");
            SmartComponent* component = shared.FindComponent(componentTitle);
            if (component == nullptr)
                CORVELL_THROW("The component " + componentTitle + " has not been found.");
            listener->Watch(component);
        }
    }
    return listener;
}

void MultiComponentListener::Watch(SmartComponent* component)
{
    if (component == nullptr)
        return;
    mWatched.push_back(component);
    component->AddListener(this);
}

void MultiComponentListener::onSmartComponentShown(SmartComponent* component, bool shown)
{
    (void) component;
    (void) shown;
    // The arguments are not needed, as the whole list is rescanned: with the first component
    // hidden and the second and third visible, 1 is sent, whichever of them changed.
    for (std::size_t i = 0; i < mWatched.size(); ++i)
        if (mWatched[i]->isVisible())
        {
            mSendFirstVisible(static_cast<int>(i));
            return;
        }
}

void MultiComponentListener::onSmartComponentDeleted(SmartComponent* component)
{
    (void) component;
    // The other components stay alive: stop listening to them too.
    const std::vector<SmartComponent*> watched = std::move(mWatched);
    // A moved-from vector has no specified content, so it is emptied explicitly. The loop below
    // then works on the local list while the member is already empty.
    mWatched.clear();
    for (SmartComponent* other : watched)
        if (other != component && GetListenedComponents().count(other) != 0)
            other->RemoveListener(this);
}

} // namespace Corvell::JuceCorvellLib
