#include "foundation/hu_collation_core.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

namespace kalmira {
namespace {

// Primary weights: punctuation and digits by code point, then the Hungarian
// letters (four slots per letter so that digraphs and the umlauted vowels sit
// right after their first letter), then everything else by code point.
constexpr int kLetterBase = 0x200;
constexpr int kOtherBase = 0x400;

struct Weight
{
    int primary;
    int secondary; // 0 plain, 1 acute, 2 double acute or umlaut, 3 other marks
};

// Upper- to lower-case for the Latin, Greek and Cyrillic letters: the code
// points first, first+step, ... up to last lower-case to code point + delta.
struct CaseRange
{
    char32_t first;
    char32_t last;
    int delta;
    int step;
};

constexpr CaseRange kCaseRanges[] = {
    {0x00C0, 0x00D6, 32, 1},   {0x00D8, 0x00DE, 32, 1},    {0x0100, 0x012E, 1, 2},
    {0x0132, 0x0136, 1, 2},    {0x0139, 0x0147, 1, 2},     {0x014A, 0x0176, 1, 2},
    {0x0178, 0x0178, -121, 1}, {0x0179, 0x017D, 1, 2},     {0x0181, 0x0181, 210, 1},
    {0x0182, 0x0184, 1, 2},    {0x0186, 0x0186, 206, 1},   {0x0187, 0x0187, 1, 1},
    {0x0189, 0x018A, 205, 1},  {0x018B, 0x018B, 1, 1},     {0x018E, 0x018E, 79, 1},
    {0x018F, 0x018F, 202, 1},  {0x0190, 0x0190, 203, 1},   {0x0191, 0x0191, 1, 1},
    {0x0193, 0x0193, 205, 1},  {0x0194, 0x0194, 207, 1},   {0x0196, 0x0196, 211, 1},
    {0x0197, 0x0197, 209, 1},  {0x0198, 0x0198, 1, 1},     {0x019C, 0x019C, 211, 1},
    {0x019D, 0x019D, 213, 1},  {0x019F, 0x019F, 214, 1},   {0x01A0, 0x01A4, 1, 2},
    {0x01A6, 0x01A6, 218, 1},  {0x01A7, 0x01A7, 1, 1},     {0x01A9, 0x01A9, 218, 1},
    {0x01AC, 0x01AC, 1, 1},    {0x01AE, 0x01AE, 218, 1},   {0x01AF, 0x01AF, 1, 1},
    {0x01B1, 0x01B2, 217, 1},  {0x01B3, 0x01B5, 1, 2},     {0x01B7, 0x01B7, 219, 1},
    {0x01B8, 0x01B8, 1, 1},    {0x01BC, 0x01BC, 1, 1},     {0x01C4, 0x01C4, 2, 1},
    {0x01C5, 0x01C5, 1, 1},    {0x01C7, 0x01C7, 2, 1},     {0x01C8, 0x01C8, 1, 1},
    {0x01CA, 0x01CA, 2, 1},    {0x01CB, 0x01DB, 1, 2},     {0x01DE, 0x01EE, 1, 2},
    {0x01F1, 0x01F1, 2, 1},    {0x01F2, 0x01F4, 1, 2},     {0x01F6, 0x01F6, -97, 1},
    {0x01F7, 0x01F7, -56, 1},  {0x01F8, 0x021E, 1, 2},     {0x0220, 0x0220, -130, 1},
    {0x0222, 0x0232, 1, 2},    {0x023A, 0x023A, 10795, 1}, {0x023B, 0x023B, 1, 1},
    {0x023D, 0x023D, -163, 1}, {0x023E, 0x023E, 10792, 1}, {0x0241, 0x0241, 1, 1},
    {0x0243, 0x0243, -195, 1}, {0x0244, 0x0244, 69, 1},    {0x0245, 0x0245, 71, 1},
    {0x0246, 0x024E, 1, 2},    {0x0370, 0x0372, 1, 2},     {0x0376, 0x0376, 1, 1},
    {0x037F, 0x037F, 116, 1},  {0x0386, 0x0386, 38, 1},    {0x0388, 0x038A, 37, 1},
    {0x038C, 0x038C, 64, 1},   {0x038E, 0x038F, 63, 1},    {0x0391, 0x03A1, 32, 1},
    {0x03A3, 0x03AB, 32, 1},   {0x03CF, 0x03CF, 8, 1},     {0x03D8, 0x03EE, 1, 2},
    {0x03F4, 0x03F4, -60, 1},  {0x03F7, 0x03F7, 1, 1},     {0x03F9, 0x03F9, -7, 1},
    {0x03FA, 0x03FA, 1, 1},    {0x03FD, 0x03FF, -130, 1},  {0x0400, 0x040F, 80, 1},
    {0x0410, 0x042F, 32, 1},   {0x0460, 0x0480, 1, 2},     {0x048A, 0x04BE, 1, 2},
    {0x04C0, 0x04C0, 15, 1},   {0x04C1, 0x04CD, 1, 2},     {0x04D0, 0x052E, 1, 2},
    {0x1E00, 0x1E94, 1, 2},    {0x1E9E, 0x1E9E, -7615, 1}, {0x1EA0, 0x1EFE, 1, 2},
    {0xFF21, 0xFF3A, 32, 1},
};

// The base letter of the precomposed Latin letters and ligatures, one
// character per code point from first on ('.': none), upper and lower case
// alike; what remains of a letter once its marks are taken away.
struct FoldBlock
{
    char32_t first;
    std::string_view letters;
};

constexpr FoldBlock kFoldBlocks[] = {
    {0x00A0,
     "..........a...............o.....aaaaaa.ceeeeiiii.nooooo..uuuuy.." // U+00A0
     "aaaaaa.ceeeeiiii.nooooo..uuuuy.yaaaaaaccccccccdd..eeeeeeeeeegggg" // U+00E0
     "gggghh..iiiiiiiii.iijjkk.llllllll..nnnnnn...oooooo..rrrrrrssssss" // U+0120
     "sstttt..uuuuuuuuuuuuwwyyyzzzzzzs................................" // U+0160
     "oo.............uu...................dddlllnnnaaiioouuuuuuuuuu.aa" // U+01A0
     "aa....ggkkoooo..jdddgg..nnaa....aaaaeeeeiiiioooorrrruuuusstt..hh" // U+01E0
     "......aaeeooooooooyy............................"},               // U+0220
    {0x1E00,
     "aabbbbbbccddddddddddeeeeeeeeeeffgghhhhhhhhhhiiiikkkkkkllllllllmm"   // U+1E00
     "mmmmnnnnnnnnoooooooopppprrrrrrrrssssssssssttttttttuuuuuuuuuuvvvv"   // U+1E40
     "wwwwwwwwwwxxxxyyzzzzzzhtwyas....aaaaaaaaaaaaaaaaaaaaaaaaeeeeeeee"   // U+1E80
     "eeeeeeeeiiiioooooooooooooooooooooooouuuuuuuuuuuuuuyyyyyyyy......"}, // U+1EC0
    {0xFB00, "fffffss"},                                                  // U+FB00
};

char32_t lower(char32_t c)
{
    if (c < 0x80)
        return (c >= U'A' && c <= U'Z') ? c + 32 : c;
    const auto *range =
        std::upper_bound(std::begin(kCaseRanges), std::end(kCaseRanges), c,
                         [](char32_t v, const CaseRange &r) { return v < r.first; });
    if (range == std::begin(kCaseRanges))
        return c;
    --range;
    if (c > range->last || (c - range->first) % char32_t(range->step) != 0)
        return c;
    return char32_t(int(c) + range->delta);
}

// The base letter a-z of an accented Latin letter, or 0.
char32_t baseLetter(char32_t c)
{
    if (c >= 0xFF41 && c <= 0xFF5A) // full-width a-z
        return U'a' + (c - 0xFF41);
    for (const FoldBlock &block : kFoldBlocks) {
        if (c < block.first)
            break;
        const std::size_t at = c - block.first;
        if (at < block.letters.size())
            return block.letters[at] == '.' ? 0 : char32_t(block.letters[at]);
    }
    return 0;
}

int letterSlot(char32_t lower)
{
    if (lower >= U'a' && lower <= U'z')
        return kLetterBase + int(lower - U'a') * 4;
    return -1;
}

// Folds a lower-case code point into its Hungarian letter and accent level.
Weight single(char32_t c)
{
    switch (c) {
    case U'á':
        return {letterSlot(U'a'), 1};
    case U'é':
        return {letterSlot(U'e'), 1};
    case U'í':
        return {letterSlot(U'i'), 1};
    case U'ó':
        return {letterSlot(U'o'), 1};
    case U'ö':
        return {letterSlot(U'o') + 2, 0};
    case U'ő':
        return {letterSlot(U'o') + 2, 1};
    case U'ú':
        return {letterSlot(U'u'), 1};
    case U'ü':
        return {letterSlot(U'u') + 2, 0};
    case U'ű':
        return {letterSlot(U'u') + 2, 1};
    default:
        break;
    }
    if (const int slot = letterSlot(c); slot >= 0)
        return {slot, 0};
    if (c < 0x80)
        return {int(c), 0};
    // Other accented Latin letters sort with their base letter.
    if (const char32_t base = baseLetter(c))
        return {letterSlot(base), 3};
    return {kOtherBase + int(c), 0};
}

// The second letters of the digraphs: c+s, d+z, d+zs, g+y, l+y, n+y, s+z, t+y, z+s.
int digraphLength(const char32_t *s, std::size_t n)
{
    if (n < 2)
        return 1;
    const char32_t a = s[0], b = s[1];
    if (a == U'd' && b == U'z')
        return (n >= 3 && s[2] == U's') ? 3 : 2;
    const bool two = (a == U'c' && b == U's') || (a == U'g' && b == U'y') ||
                     (a == U'l' && b == U'y') || (a == U'n' && b == U'y') ||
                     (a == U's' && b == U'z') || (a == U't' && b == U'y') ||
                     (a == U'z' && b == U's');
    return two ? 2 : 1;
}

Weight digraphWeight(const char32_t *s, int length)
{
    const int slot = letterSlot(s[0]);
    return {slot + (length == 3 ? 2 : 1), 0};
}

void weigh(const std::vector<char32_t> &text, std::vector<Weight> &out)
{
    out.clear();
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const char32_t *at = text.data() + i;
        // A doubled digraph is written with its first letter doubled: "ssz" = "sz" + "sz".
        if (i + 2 < n && at[0] == at[1] && digraphLength(at + 1, n - i - 1) > 1) {
            const int length = digraphLength(at + 1, n - i - 1);
            const Weight w = digraphWeight(at + 1, length);
            out.push_back(w);
            out.push_back(w);
            i += std::size_t(length) + 1;
            continue;
        }
        const int length = digraphLength(at, n - i);
        out.push_back(length > 1 ? digraphWeight(at, length) : single(at[0]));
        i += std::size_t(length);
    }
}

// The bytes a character takes after its first, as the decoder reads them.
int extraBytes(unsigned char first)
{
    return first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : 0;
}

// Decodes the text lower-cased; malformed bytes are read as they come,
// never skipped.
void decodeUtf8(const char *s, int length, std::vector<char32_t> &out)
{
    out.clear();
    const auto *p = reinterpret_cast<const unsigned char *>(s);
    const auto *end = p + length;
    while (p < end) {
        char32_t c = *p++;
        int extra = extraBytes(static_cast<unsigned char>(c));
        if (extra)
            c &= (0x3F >> extra);
        while (extra-- > 0 && p < end)
            c = (c << 6) | (*p++ & 0x3F);
        out.push_back(lower(c));
    }
}

// The letters a digraph is written with: a multi-letter weight never spans
// a character outside these.
bool digraphLetter(char32_t lower)
{
    switch (lower) {
    case U'c':
    case U'd':
    case U'g':
    case U'l':
    case U'n':
    case U's':
    case U't':
    case U'y':
    case U'z':
        return true;
    default:
        return false;
    }
}

// Where the two texts part in a way that matters: the end of their common
// beginning, cut back to just after a whole character no digraph holds.
// Both texts weigh the same up to there, and what follows weighs the same
// on its own as within the whole text, so the rest alone decides.
int sharedStart(const unsigned char *a, int aLength, const unsigned char *b, int bLength)
{
    const int n = std::min(aLength, bLength);
    int same = 0;
    while (same < n && a[same] == b[same])
        ++same;
    int start = 0;
    for (int i = 0; i < same;) {
        char32_t c = a[i];
        const int extra = extraBytes(a[i]);
        if (i + 1 + extra > same) // the character runs on past the common part
            break;
        if (extra) {
            c &= (0x3F >> extra);
            for (int k = 1; k <= extra; ++k)
                c = (c << 6) | (a[i + k] & 0x3F);
        }
        i += 1 + extra;
        if (!digraphLetter(lower(c)))
            start = i;
    }
    return start;
}

int compareWeights(const std::vector<Weight> &a, const std::vector<Weight> &b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a[i].primary != b[i].primary)
            return a[i].primary < b[i].primary ? -1 : 1;
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < n; ++i)
        if (a[i].secondary != b[i].secondary)
            return a[i].secondary < b[i].secondary ? -1 : 1;
    return 0;
}

// The weights of a text one at a time, as weigh gives them all: a weight is
// decided by at most four characters ("ddzs"), so four are read ahead.
class WeightStream
{
public:
    WeightStream(const char *text, int length)
        : m_p(reinterpret_cast<const unsigned char *>(text)), m_end(m_p + length)
    {
    }

    bool next(Weight &weight)
    {
        if (m_pending) {
            m_pending = false;
            weight = m_repeat;
            return true;
        }
        while (m_have < 4 && m_p < m_end)
            m_ahead[m_have++] = decodeOne();
        if (m_have == 0)
            return false;
        int used = 0;
        const std::size_t have = std::size_t(m_have);
        if (have >= 3 && m_ahead[0] == m_ahead[1] && digraphLength(m_ahead + 1, have - 1) > 1) {
            // A doubled digraph: two weights of its letter.
            const int length = digraphLength(m_ahead + 1, have - 1);
            weight = digraphWeight(m_ahead + 1, length);
            m_repeat = weight;
            m_pending = true;
            used = length + 1;
        } else {
            const int length = digraphLength(m_ahead, have);
            weight = length > 1 ? digraphWeight(m_ahead, length) : single(m_ahead[0]);
            used = length;
        }
        std::copy(m_ahead + used, m_ahead + m_have, m_ahead);
        m_have -= used;
        return true;
    }

private:
    // One character as decodeUtf8 reads it.
    char32_t decodeOne()
    {
        char32_t c = *m_p++;
        int extra = extraBytes(static_cast<unsigned char>(c));
        if (extra)
            c &= (0x3F >> extra);
        while (extra-- > 0 && m_p < m_end)
            c = (c << 6) | (*m_p++ & 0x3F);
        return lower(c);
    }

    const unsigned char *m_p;
    const unsigned char *m_end;
    char32_t m_ahead[4] = {};
    int m_have = 0;
    bool m_pending = false;
    Weight m_repeat{};
};

struct Scratch
{
    std::vector<char32_t> textA, textB;
    std::vector<Weight> weightA, weightB;
};

Scratch &scratch()
{
    thread_local Scratch s;
    return s;
}

} // namespace

int huCompareUtf8(const char *a, int aLength, const char *b, int bLength)
{
    // Equal bytes are equal text: indexes compare a repeated value with
    // itself far more often than with another.
    if (aLength == bLength && std::equal(a, a + aLength, b))
        return 0;
    const int start = sharedStart(reinterpret_cast<const unsigned char *>(a), aLength,
                                  reinterpret_cast<const unsigned char *>(b), bLength);
    a += start;
    b += start;
    aLength -= start;
    bLength -= start;

    // Weighed letter by letter, so that the first letter that differs ends
    // the comparison; only texts equal in their letters are weighed through.
    WeightStream x(a, aLength), y(b, bLength);
    int accents = 0; // the first difference of accents, for texts equal in letters
    for (;;) {
        Weight wa{}, wb{};
        const bool moreA = x.next(wa), moreB = y.next(wb);
        if (!moreA || !moreB)
            return moreA != moreB ? (moreA ? 1 : -1) : accents;
        if (wa.primary != wb.primary)
            return wa.primary < wb.primary ? -1 : 1;
        if (accents == 0 && wa.secondary != wb.secondary)
            accents = wa.secondary < wb.secondary ? -1 : 1;
    }
}

int huCompareUtf8Whole(const char *a, int aLength, const char *b, int bLength)
{
    Scratch &s = scratch();
    decodeUtf8(a, aLength, s.textA);
    decodeUtf8(b, bLength, s.textB);
    weigh(s.textA, s.weightA);
    weigh(s.textB, s.weightB);
    return compareWeights(s.weightA, s.weightB);
}

int huCollate(void *, int aLength, const void *a, int bLength, const void *b)
{
    return huCompareUtf8(static_cast<const char *>(a), aLength, static_cast<const char *>(b),
                         bLength);
}

} // namespace kalmira
