#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <boost/signals2/signal.hpp>

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The place of an embedded web page (XML tag "webbrowser"): an opaque white area showing
    "Loading...". This build embeds no web view; the widget only remembers where the web-view
    runtime would be and declares the signals "newurl" and "newurlfinished" (one text each)
    so that connections to them can be made. It emits neither.
    @code
    auto browser = WebBrowser::Create(node, "Help");   // logs when the runtime folder is absent
    @endcode
    Message thread only.
*/
class WebBrowser : public DeclarativeUI::SmartComponent
{
public:
    WebBrowser(const std::string& name, std::string webViewFolder);
    ~WebBrowser() override;

    /** The "webbrowser" tag; it reads no attribute of its own. */
    static std::unique_ptr<WebBrowser> Create(const XmlNode& node, const std::string& name);
    /** Where the web-view runtime is looked for: "<program data>/Corvell/Shared/x64/webview2",
        program data being the folder of "__PROGRAM_DATA__"; empty when it is unknown. */
    static std::string GetWebViewCandidateFolder();

    /** The runtime folder when it exists, else empty. */
    const std::string& GetWebViewFolder() const noexcept { return mWebViewFolder; }

private:
    std::string mWebViewFolder;
    boost::signals2::signal<void(const std::string&)> mNewUrlSignal;
    boost::signals2::signal<void(const std::string&)> mNewUrlFinishedSignal;
};

} // namespace Corvell::JuceCorvellLib
