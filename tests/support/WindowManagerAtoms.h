#pragma once

// The atoms the toolkit expects a window manager to have interned. No window manager runs on
// the virtual X server, and the toolkit looks them up with only-if-exists, so the window tests
// intern them before it starts.

namespace KeystrandTest
{

inline constexpr const char* kWindowManagerAtoms[] = {
    "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_STATE", "WM_TAKE_FOCUS", "WM_CHANGE_STATE", "_MOTIF_WM_HINTS",
    "_NET_WM_NAME", "_NET_WM_PID", "_NET_WM_PING", "_NET_WM_STATE", "_NET_WM_STATE_ABOVE",
    "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_MAXIMIZED_HORZ",
    "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_WINDOW_TYPE_COMBO",
    "_NET_WM_ICON", "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_RESIZE",
    "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_FULLSCREEN",
    "_NET_ACTIVE_WINDOW", "_NET_FRAME_EXTENTS", "_NET_REQUEST_FRAME_EXTENTS", "_NET_SUPPORTED",
    "_NET_WORKAREA", "_NET_CURRENT_DESKTOP", "_NET_WM_BYPASS_COMPOSITOR", "_XEMBED", "_XEMBED_INFO",
    "XdndAware", "XdndEnter", "XdndLeave", "XdndPosition", "XdndStatus", "XdndDrop", "XdndFinished",
    "XdndSelection", "XdndTypeList", "XdndActionList", "XdndActionDescription", "XdndActionCopy",
    "XdndActionPrivate", "CLIPBOARD", "TARGETS", "UTF8_STRING", "_JUCE_RECENTLY_CREATED", "_XSETTINGS_SETTINGS",
};

} // namespace KeystrandTest
