/*
 * Holds the console's texts as compile-time constants that RemoteController::FillCommandTable
 * copies into its command table when a console is constructed. A command exists only if it has a
 * row here: a handler bound under a name without a row is never registered, while a row without a
 * handler is still listed by help but answers that it is not implemented. Commands that differ
 * only in the slot they act on share one long help text, which is adapted to each name during the
 * copy.
 */
#pragma once

/** The console's command texts: usage lines, descriptions and long help, one row per
    command in the byte-wise order of the names (the order of the help listing). The
    handlers are bound by name in RemoteController.cpp. */

#include <array>
#include <string_view>

namespace Corvell::WrapperLib::RemoteTexts
{

// One row of the table, filled by position, so the order of the fields must match the order of the
// strings in each row. The views don't own their text; they point at string literals, which live
// as long as the program.
struct CommandText
{
    // The word typed to run the command, and the key that joins the row to its handler. The match
    // is exact and case-sensitive, so renaming a command here also means renaming its binding, and
    // for the numbered variants the names tested in SlotOfCommand.
    std::string_view name;
    // May hold several forms separated by line ends, as "click" does. It is printed by help and
    // quoted after a wrong argument count by the set and get commands and by import; the load
    // commands build their own usage line instead.
    std::string_view usage;
    // Printed on its own indented line below the usage, both in the full listing and in the help
    // of a single command.
    std::string_view description;
    // Shown only by "help <command>", never in the full listing, and may be empty. This is the
    // only field in which "%s" is replaced; in a usage line or a description it would be printed
    // as it stands.
    std::string_view help;
};

// Used by set, set1 and set2, so "help set2" shows "Ex: set2 Cutoff 1234.5". The text never serves
// as a printf format: each "%s" is replaced by the same name, however many there are. The quotes
// in the last example make "Master Volume" one word, which keeps the names and values in pairs.
inline constexpr std::string_view kSetHelp =
    "    By default, sets the mapped value.\n    If the values ends with a 'n', set the normalized value instead.\n"
    "    This command accepts as many pairs name/value as you want.\n    Ex: %s Cutoff 1234.5\n"
    "    Ex: %s Cutoff 0.5n\n    Ex: %s Cutoff 0.5n \"Master Volume\" -6\n";
// Used by get, get1 and get2. Lines that begin with ">" are sample replies, so they carry no "%s";
// only the typed lines name the command.
inline constexpr std::string_view kGetHelp =
    "    This command accepts as many parameter names as you want.\n"
    "    Returns for each parameter on a separated line:\n    name: mapped_value (normalized_value)\n"
    "    Ex: %s Cutoff \n    > Cutoff: 441.00 (0.4321)\n    Ex: %s Cutoff \"Master Volume\"\n"
    "    > Cutoff: 441.00 (0.4321)\n    > Master Volume: -6 (0.0000)\n";
// Used by load, load1 and load2. In the last example the empty quotes hold the place of the bank:
// the words are the command, Saw, an empty string and Keystrand, so Keystrand is read as the
// instrument. The "//" remarks are for the reader only; the console has no comment syntax and
// would count them as further words.
inline constexpr std::string_view kLoadHelp =
    "    Usually you can give only the preset name,\n    but for presets that have the same name,\n"
    "    you will need to specify the instrument and/or bank.\n"
    "    Ex: %s \"Warm Grand\" // instrument and bank are deduced\n"
    "    Ex: %s Saw Factory Keystrand // Saw exists also in Keystrand Pads and Keystrand Bass\n"
    "    Ex: %s Saw \"\" Keystrand // the bank is deduced\n";

// The help of set, get and load names the command itself: "%s" stands for it.
inline constexpr std::array<CommandText, 26> kCommands { {
    { "cc", "cc channel number value [number value ...] :", "send one or more MIDI CCs on a channel.",
      "    channel: 0..15, number: 0..127, value: 0..127\n"
      "    This command accepts as many pairs number/value as you want.\n"
      "    Ex: cc 0 64 127 // activate Sustain\n    Ex: cc 0 74 64 71 0 // sets cc 74 to 64 and cc 71 to 0.\n"
      "    Ex: cc 1 74 64 71 0 // same thing on channel 1\n" },
    { "click",
      "click comp_name :\nclick playlist [0-9] :\nclick smartfilled sc_name index :\n"
      "click smartfilledchild sc_name index :\nclick textbox textbox_name text :",
      "Simulate a mouse click on a component.", "" },
    { "debug_repaint", "debug_repaint [0|1] :", "Enable or disable showing repaint zones.", "" },
    { "deletebank", "deletebank bank :", "Delete a bank in the Preset Browser.", "" },
    { "get", "get param [param ...] :", "get a parameter's value in the main slot.", kGetHelp },
    { "get1", "get1 param [param ...] :", "get a parameter's value in Part 1.", kGetHelp },
    { "get2", "get2 param [param ...] :", "get a parameter's value in Part 2.", kGetHelp },
    { "help", "help [command] :", "this help. Type 'help <command>' for more info on a specific commmand.", "" },
    { "import", "import path_to_file :", "Import a preset, bank or playlist.",
      "    path_to_file must be an absolute path to an exported file on the disk.\n"
      "    Ex: import /root/.config/MyBank.qxbx // Import QXV preset or bank\n"
      "    Ex: import /root/MyPlaylist.zvlst // Import playlist" },
    { "is_loading_preset", "is_loading_preset:", "Returns 'true' if we are currently loading a preset or its samples.",
      "" },
    { "list", "list [factory_only]:", "List all presets, with their bank and instrument.", "" },
    { "load", "load preset [bank] [instrument] :", "load a preset in the main slot.", kLoadHelp },
    { "load1", "load1 preset [bank] [instrument] :", "load a preset in Part 1.", kLoadHelp },
    { "load2", "load2 preset [bank] [instrument] :", "load a preset in Part 2.", kLoadHelp },
    { "midi", "midi message :", "Send any kind of MIDI message.",
      "    message : any list of hex digits. spaces are removed.\n"
      "    See also the 'note' and 'cc' commands for simpler midi messages.\n"
      "    Ex: midi 90 3c 40 // note on C3 velo 64\n    Ex: midi b0007f // CC 0 (mod wheel) to 127\n"
      "    Ex: midi f0 ... f7 // sysex \n" },
    { "mouse", "mouse up|down component :\nmouse hover true|false component :",
      "Simulate a mouse event on a component.", "" },
    { "next", "next :", "load the next preset in the main slot.", "" },
    { "note", "note on|off channel note velo [note velo ...] :\nnote off channel all :",
      "Press or release MIDI notes on a channel.",
      "    channel: 0..15, note: 0..127 or A0..C8, velo: 0..127\n    Ex: note on 0 C3 100\n"
      "    Ex: note on 0 60 100 // same as above\n    Ex: note on 0 C3 127 E3 127 G3 127\n"
      "    Ex: note off 0 C3 0 E3 0 G3 0\n    Ex: note off 0 all // All Notes Off\n" },
    { "perf", "perf start [recording name]\n\tperf stop\n\tperf dump [filename] [no_named_dps] [only_named_dps]\tperf clean_named_dps",
      "Controls the recording of performance statistics.",
      "    dump no_named_dps: Do not dump named datapoints\n    dump only_named_dps: Dump only the named datapoints\n"
      "    clean_named_dps: Clean the named datapoints, in case you want to discard previous values.\n"
      "    Example:\n        perf start \"Mucho Bello\"\n        #More commands?\n        perf stop\n"
      "        perf dump \"Perf record - Mucho Bello.json\" no_named_dps\n" },
    { "prev", "prev :", "load the previous preset in the main slot.", "" },
    { "set", "set param value [param value ...] :", "set a parameter's value in the main slot.", kSetHelp },
    { "set1", "set1 param value [param value ...] :", "set a parameter's value in Part 1.", kSetHelp },
    { "set2", "set2 param value [param value ...] :", "set a parameter's value in Part 2.", kSetHelp },
    { "show_macro", "show_macro [param_name] [depth] :",
      "Display the mappings of a macro or mirrored param from the ParamMappingMgr.",
      "    If param_name is not given, shows all the macro parameters.\n"
      "    depth controls the number of nested levels of mappings displayed.\n"
      "    Ex: show_macro __Macro1 \n     __Macro1 \n       |-> _Slot1___Macro1\n       |-> _Slot2___Macro1\n"
      "    Ex: show_macro __Macro1 2\n     __Macro1 \n       |-> _Slot1___Macro1\n"
      "       |     |-> _Slot1_Cutoff\n       |-> _Slot2___Macro1\n             |-> _Slot2_Brightness\n" },
    { "signal", "signal slot_name comp_name :", "Send a signal to the slot slot_name of component comp_name.",
      " Only works with for signals without arguments." },
    { "smooth_preset_transition", "smooth_preset_transition on|off :", "Enabled or disables smooth preset transitions.",
      "" },
} };

} // namespace Corvell::WrapperLib::RemoteTexts
