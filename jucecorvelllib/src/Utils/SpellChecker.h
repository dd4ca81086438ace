#pragma once

#include <memory>
#include <string>

class Hunspell;

namespace Corvell::JuceCorvellLib::Utils
{

/** The full path of "dictionary/<fileName>" in the resource folders; without one there, the
    system's copy in `systemFolder` (the product ships no dictionary on Linux); empty when
    neither exists. */
std::string FindDictionary(const std::string& fileName, const std::string& systemFolder = "/usr/share/hunspell");

/** The US English spell checker with the maker's word list added when there is one; none (and
    a logged warning) without the affix or word file. Message thread; never throws. */
std::unique_ptr<Hunspell> OpenSpellChecker(const std::string& systemFolder = "/usr/share/hunspell");

} // namespace Corvell::JuceCorvellLib::Utils
