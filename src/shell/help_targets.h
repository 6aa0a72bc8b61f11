#pragma once

#include <QString>

namespace kalmira {

// What the commands of the "Súgó" menu hand to Indit.

// The help pages installed beside the program.
QString helpIndexPath();
// The maker's home page.
QString homePageAddress();
// A new mail to the maker's support address, subject "Kalmira program".
QString supportMailAddress();
// The news program beside the main program; it is not part of Kalmira.
QString newsProgramPath();

} // namespace kalmira
