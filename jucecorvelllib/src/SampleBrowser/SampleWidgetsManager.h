#pragma once

namespace Corvell::JuceCorvellLib
{

class ISamplesManager;
namespace DeclarativeUI
{
class SShared;
}

/** The samples manager the sample widgets of the view built with `shared` use; the product's
    builder sets it before the build and clears it (null) when the view goes. */
void SetSampleWidgetsManager(const DeclarativeUI::SShared& shared, ISamplesManager* manager);
ISamplesManager* GetSampleWidgetsManager(const DeclarativeUI::SShared& shared);

} // namespace Corvell::JuceCorvellLib
