#pragma once

namespace kalmira {

// Where a report goes, as the output choice answers.
enum NyomKimenet
{
    Megszakitva = -1, // cancelled
    Nyomtataskep = 0, // preview
    Nyomtatas = 1,    // the default printer
    Excelbe = 2       // a CSV file through the delimited export
};

// Asks where the report goes ("Nyomtatás típusa"); -1 when cancelled.
int InputNyomValaszt();

} // namespace kalmira
