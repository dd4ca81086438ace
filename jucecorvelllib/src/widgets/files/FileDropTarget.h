#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponentOver.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <boost/signals2/signal.hpp>

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <regex>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SShared;
}

/** What a drop target accepts and how it looks while a drag hovers it. */
struct FileDropTargetAttributes
{
    bool mAcceptFile = true;
    bool mAcceptFolder = false;
    bool mAcceptMultiple = false;
    /** The drag colour replaces the background colour instead of the foreground one. */
    bool mUseBgColor = false;
    std::string mWildcard;
    std::string mRegex;
    /** Compiled from the wildcard or the regex; whole paths must match it. */
    std::regex mFilter;
    bool mHasFilter = false;
    juce::Colour mFgColorDrag {0x00000000};
    std::string mDragText;
};

/** The wildcard as a regular expression: ";" separates alternatives, "*" and "?" match any
    run and any one character, and the characters special to a regex are escaped. */
std::string WildcardToRegex(const std::string& wildcard);

/** An area that takes files or folders dropped from the desktop, filters them by kind, count
    and name, shows "fg-color-drag" and "drag-text" while a drag hovers, and reports the drop.
    @code
    <filedroptarget title="Drop" x="0" y="0" w="200" h="100" accept-folder="1" wildcard="*.WAV;*.aif"
                    fg-color-drag="40ffffff" drag-text="Drop samples here"/>
    @endcode
    Signals, in this order for one drop: "FileDropped"(path) and "FileDroppedCoords"(path, x, y)
    for each path, then "FileDroppedVoid"() and "MultipleFilesDropped"(the paths joined by ";").
    Message thread only. */
class FileDropTarget : public DeclarativeUI::SmartComponentOver,
                       public FileDropTargetAttributes,
                       public juce::FileDragAndDropTarget
{
public:
    FileDropTarget(const std::string& name, const FileDropTargetAttributes& attributes);
    ~FileDropTarget() override;

    /** Throws on a wildcard together with a regex, and on a pattern that does not compile. */
    static std::unique_ptr<FileDropTarget> Create(const XmlNode& element, const std::string& title,
                                                  DeclarativeUI::SShared& shared);

    /** Whether one path passes the kind and name tests; never throws. */
    bool AcceptsPath(const std::string& path) const;

    // --- SmartComponent ---
    void UpdateAfterChildrenLoading() override;
    bool CreateSignal(const std::string& name) override;
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    // --- juce::FileDragAndDropTarget ---
    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void fileDragEnter(const juce::StringArray& files, int x, int y) override;
    void fileDragMove(const juce::StringArray&, int, int) override {}
    void fileDragExit(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;

private:
    /** The colour a drag replaces: background or foreground. */
    FilledDrawable& DragColourPart();
    void RestoreLook();

    juce::Colour mSavedColour;
    std::string mSavedText;
    std::unique_ptr<boost::signals2::signal<void(const std::string&)>> mFileDropped;
    std::unique_ptr<boost::signals2::signal<void(const std::string&, int, int)>> mFileDroppedCoords;
    std::unique_ptr<boost::signals2::signal<void()>> mFileDroppedVoid;
    std::unique_ptr<boost::signals2::signal<void(const std::string&)>> mMultipleFilesDropped;
};

} // namespace Corvell::JuceCorvellLib
