/*
 * Builds the two byte-to-character tables that RowTextMatch reads, one giving each Windows-1252
 * byte's decoded UTF-16 unit and one giving that unit case-folded. The constructor picks a table
 * and folds the wanted text the same way, so a match compares units directly.
 */
#include "data/RowTextMatch.h"

#include "data/Windows1252.h"

#include <array>

namespace {

using Table = std::array<char16_t, 256>;

char16_t folded(char16_t c)
{
    return char16_t(QChar::toCaseFolded(char32_t(c)));
}

const Table &characters()
{
    // Built once, on first use, by decoding each byte on its own.
    static const Table table = [] {
        Table t {};
        for (int b = 0; b < 256; ++b)
            t[std::size_t(b)] = Windows1252::decode(QByteArray(1, char(b))).at(0).unicode();
        return t;
    }();
    return table;
}

const Table &foldedCharacters()
{
    static const Table table = [] {
        Table t = characters();
        for (char16_t &c : t)
            c = folded(c);
        return t;
    }();
    return table;
}

} // namespace

RowTextMatch::RowTextMatch(const QString &wanted, bool caseInsensitive, bool prefix)
    : m_table(caseInsensitive ? foldedCharacters().data() : characters().data())
    , m_prefix(prefix)
{
    m_wanted.reserve(std::size_t(wanted.size()));
    for (QChar c : wanted)
        m_wanted.push_back(caseInsensitive ? folded(c.unicode()) : c.unicode());
}
