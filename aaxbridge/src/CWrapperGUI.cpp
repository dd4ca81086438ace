/*
 * Relays the host's view calls to the fake host of the instance's data model. CreateViewContainer
 * picks up that pointer, and the size and timer calls use it from then on; until then they report
 * success without reaching a module. The pointer is borrowed, so nothing here deletes it.
 */
#include "aaxbridge/src/CWrapperGUI.h"

#include "aaxbridge/src/AAXBridge_Parameters.h"
#include "basictools/log/AudioThreadLog.h"
#include "basictools/log/CLog.h"
#include "wrapperlib/src/VST3/BaseControllerGuard.h"

using Corvell::CLog;
using Corvell::WrapperLib::GuardHostCall;
using Corvell::WrapperLib::GuardHostCallVoid;

CWrapperGUI::CWrapperGUI()
{
    CLog::Log("gui", Corvell::kLogDebug, "CWrapperGUI::CTOR");
}

CWrapperGUI::~CWrapperGUI()
{
    CLog::Log("gui", Corvell::kLogDebug, "CWrapperGUI::DTOR");
    mFakeHost = nullptr;
}

AAX_CEffectGUI* CWrapperGUI::Create()
{
    return GuardHostCall("CWrapperGUI::Create", static_cast<AAX_CEffectGUI*>(nullptr), [] {
        CLog::Log("gui", Corvell::kLogDebug, "create gui aax callback");
        return static_cast<AAX_CEffectGUI*>(new CWrapperGUI());
    });
}

void CWrapperGUI::CreateViewContents()
{
    CLog::Log("gui", Corvell::kLogDebug, "CWrapperGUI::CreateViewContents");
}

void CWrapperGUI::CreateViewContainer()
{
    GuardHostCallVoid("CWrapperGUI::CreateViewContainer", [&] {
        CLog::Log("gui", Corvell::kLogDebug, "CWrapperGUI::CreateViewContainer");
        // The only data model this module registers.
        auto* parameters = static_cast<AAXBridge_Parameters*>(GetEffectParameters());
        // Looked up again for each new container; without a data model it becomes null and the
        // later relays do nothing.
        mFakeHost = parameters != nullptr ? parameters->GetFakeHost() : nullptr;
        if (mFakeHost != nullptr)
            mFakeHost->CreateGUI(GetViewContainer());
    });
}

// Closes the editor but keeps mFakeHost, so TimerWakeup still reaches the module between a close
// and the next open.
void CWrapperGUI::DeleteViewContainer()
{
    GuardHostCallVoid("CWrapperGUI::DeleteViewContainer", [&] {
        CLog::Log("gui", Corvell::kLogDebug, "CWrapperGUI::DeleteViewContainer");
        if (mFakeHost != nullptr)
            mFakeHost->CloseEditor();
    });
}

AAX_Result CWrapperGUI::GetViewSize(AAX_Point* size) const
{
    return GuardHostCall("CWrapperGUI::GetViewSize", AAX_SUCCESS, [&] {
        CLog::Log("gui", Corvell::kLogDebug, "CWrapperGUI::GetViewSize");
        // Without a fake host the caller's size stays as it was, although the result is still
        // AAX_SUCCESS.
        if (mFakeHost != nullptr && size != nullptr)
            mFakeHost->GetViewSize(&size->horz, &size->vert);
        return AAX_SUCCESS;
    });
}

AAX_Result CWrapperGUI::TimerWakeup()
{
    return GuardHostCall("CWrapperGUI::TimerWakeup", AAX_SUCCESS, [&] {
        // Only the relay depends on the fake host; the log below is drained either way.
        if (mFakeHost != nullptr)
            mFakeHost->TimerWakeup();
        // What the render thread logged is written here, on the UI thread.
        Corvell::AudioThreadLog::GetProcessLog().DrainToLog();
        return AAX_SUCCESS;
    });
}
