#pragma once

/** The editor view in the AAX bridge: the plain editor view plus the record in which the
    bridge leaves its host interface after `attached`, so that parameter gestures in the editor
    can reach the AAX host. */

#include "platform/aax/AAXHostNotifier.h"
#include "wrapperlib/src/VST3/EditorPlugView.h"

namespace Corvell::WrapperLib
{

class AAXJucedBaseView final : public EditorPlugView, public Corvell::AAXHostNotifier
{
public:
    using EditorPlugView::EditorPlugView;
};

} // namespace Corvell::WrapperLib
