#pragma once

#include "jucecorvelllib/src/Preset/PresetData.h"

#include <set>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The part of the preset browser controller that reloads a stored preset. */
class PresetBrowserController
{
public:
    virtual ~PresetBrowserController() = default;

    /** Loads the preset file at `path` as the current preset; the undo passes (0, 0, path, 3, true). */
    virtual bool LoadPresetFromPath(int slot, int part, const std::string& path, int mode, bool notify) = 0;
};

/** Base of every preset manager: the edited preset, the temporary preset files and the set of
    listeners told about preset events.

    Only what its callers use so far is declared; listeners are never owned.

        struct Panel : IPresetManager::IListener { ... };
        manager.AddListener(&panel);     // and RemoveListener(&panel) before panel goes away
*/
class IPresetManager
{
public:
    /** The edited preset and whether it differs from its file. */
    struct SPresetState
    {
        PresetData mPreset;
        PresetDataFactoryModified mModified;
    };

    /** Told about preset events, on the message thread. */
    class IListener
    {
    public:
        virtual ~IListener() = default;

        /** The list of presets the browser shows has changed. */
        virtual void OnPresetListChanged() = 0;
        /** A loaded or converted preset has been applied. */
        virtual void OnPresetLoaded() = 0;
        /** The manager has left its loading state. */
        virtual void OnPresetLoadingFinished() {}
        /** A part or child of the edited preset changed; child -1 is the part itself. */
        virtual void OnPresetModified(const PresetDataId& element, int part, int child)
        {
            (void) element;
            (void) part;
            (void) child;
        }
    };

    virtual ~IPresetManager() = default;

    /** Registers `listener` once; a second add does nothing. */
    void AddListener(IListener* listener)
    {
        if (listener != nullptr)
            mListeners.insert(listener);
    }
    void RemoveListener(IListener* listener) { mListeners.erase(listener); }
    bool HasListener(IListener* listener) const { return mListeners.count(listener) != 0; }

    /** Calls `OnPresetListChanged` on every listener, synchronously. */
    void NotifyPresetListChanged()
    {
        for (IListener* listener : SnapshotListeners())
            if (HasListener(listener))
                listener->OnPresetListChanged();
    }
    /** Calls `OnPresetLoaded` on every listener, synchronously. */
    void NotifyPresetLoaded()
    {
        for (IListener* listener : SnapshotListeners())
            if (HasListener(listener))
                listener->OnPresetLoaded();
    }

    /** Throws std::runtime_error "The preset Browser Controller hasn't been created yet" when
        there is none. */
    virtual PresetBrowserController& GetPresetBrowserController() = 0;
    /** Writes `preset` below the "tmp" folder of the presets root; the path is given back. */
    virtual bool WriteTemporaryPresetDataFile(std::string& outPath, const PresetData& preset) = 0;
    /** Removes the "tmp" folder with all its content; true when something was removed. */
    virtual bool ClearTemporaryPresetFolder() = 0;
    /** The flag set while an undo or redo reloads a stored preset. */
    virtual void SetLoadFlag(bool flag) = 0;
    virtual bool GetLoadFlag() const = 0;
    /** Marks the current preset as modified and tells the listeners. */
    virtual void MarkCurrentPresetModified() = 0;

protected:
    const std::set<IListener*>& GetListeners() const { return mListeners; }

private:
    // A listener may remove itself (or another) while being told, so the loop walks a copy
    // and skips whoever left meanwhile.
    std::vector<IListener*> SnapshotListeners() const { return {mListeners.begin(), mListeners.end()}; }

    std::set<IListener*> mListeners;
};

} // namespace Corvell::JuceCorvellLib
