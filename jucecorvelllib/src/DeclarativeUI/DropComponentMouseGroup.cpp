/*
 * Turns the toolkit's drag callbacks into enter, exit and over-group signals. The flag mDragIsOver
 * makes repeated enters or exits emit once, and both leaving and dropping end in EndDragOver.
 */
#include "jucecorvelllib/src/DeclarativeUI/DropComponentMouseGroup.h"

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

DropComponentMouseGroup::DropComponentMouseGroup(const std::string& name) : SmartComponent(name) {}

DropComponentMouseGroup::~DropComponentMouseGroup()
{
    EndSlotLifetime();
}

bool DropComponentMouseGroup::CreateSignal(const std::string& name)
{
    // The chain stops at the first name that matches, and the base class is asked last.
    return CreateOwnSignal<void()>(name, "ItemDragEnterVoid", mEnterVoid)
           || CreateOwnSignal<void()>(name, "ItemDragExitVoid", mExitVoid)
           || CreateOwnSignal<void(int)>(name, "ItemDragIsOverGroup", mIsOverGroup)
           || SmartComponent::CreateSignal(name);
}

void DropComponentMouseGroup::InitAfterAllGUILoaded(SShared&)
{
    // Gives listeners a defined starting state, not hovered, before any drag.
    if (mIsOverGroup != nullptr)
        (*mIsOverGroup)(0);
}

void DropComponentMouseGroup::itemDragEnter(const SourceDetails&)
{
    if (mDragIsOver)
        return;
    mDragIsOver = true;
    if (mEnterVoid != nullptr)
        (*mEnterVoid)();
    if (mIsOverGroup != nullptr)
        (*mIsOverGroup)(1);
}

void DropComponentMouseGroup::itemDragExit(const SourceDetails&)
{
    EndDragOver();
}

void DropComponentMouseGroup::itemDropped(const SourceDetails&)
{
    EndDragOver();
}

void DropComponentMouseGroup::EndDragOver()
{
    if (!mDragIsOver)
        return;
    // Cleared before emitting, so a slot that calls EndDragOver again returns at once.
    mDragIsOver = false;
    if (mExitVoid != nullptr)
        (*mExitVoid)();
    if (mIsOverGroup != nullptr)
        (*mIsOverGroup)(0);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
