#pragma once

namespace kalmira {

class Database;
class LedgerOutputs;
class WindowHost;

// What a ledger window needs from the program around it: the books, a place
// for the windows it opens, and the outputs other parts of the program make
// for it. The main window hands it over; a test builds its own.
struct LedgerContext
{
    Database &db;
    WindowHost &host;
    LedgerOutputs &outputs;
};

} // namespace kalmira
