#pragma once

// The Hungarian case-insensitive order in plain C++, without Qt and without
// SQLite's headers, so that the program and the loadable SQLite extension
// (libkalmira_hu_ci) compile the very same comparison.

namespace kalmira {

// The collation's name in the books' index definitions and ORDER BY clauses.
inline constexpr char kHuCollationName[] = "HU_CI";

// Hungarian alphabetical order that ignores letter case: "cs" is a letter
// after "c", "ö" after "o", a doubled digraph ("ssz") is two of its letter,
// and a long vowel ties with its short one until every letter has been
// compared. Other accented Latin letters sort with their base letter, after
// it when all else is equal. Returns <0, 0 or >0.
int huCompareUtf8(const char *a, int aLength, const char *b, int bLength);

// The same comparison weighing both texts whole, with no shortcut: the
// measure huCompareUtf8's shortcuts are held to.
int huCompareUtf8Whole(const char *a, int aLength, const char *b, int bLength);

// The comparison in the form SQLite calls a collation (xCompare) of UTF-8
// text; both the program and the extension register this one function.
int huCollate(void *unused, int aLength, const void *a, int bLength, const void *b);

} // namespace kalmira
