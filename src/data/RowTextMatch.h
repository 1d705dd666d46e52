#pragma once

#include <QString>

#include <string_view>
#include <vector>

// Compares text kept as Windows-1252 bytes (the rows of a dataset) with a
// text, without decoding the bytes, exactly as QString compares the decoded
// text: equal or starting with it, with or without regard to case (Unicode
// case folding, character by character).
class RowTextMatch
{
public:
    RowTextMatch(const QString &wanted, bool caseInsensitive, bool prefix);
    bool operator()(std::string_view bytes) const
    {
        const std::size_t n = m_wanted.size();
        if (m_prefix ? bytes.size() < n : bytes.size() != n)
            return false;
        for (std::size_t i = 0; i < n; ++i) {
            if (m_table[static_cast<unsigned char>(bytes[i])] != m_wanted[i])
                return false;
        }
        return true;
    }

private:
    std::vector<char16_t> m_wanted; // folded when case does not count
    const char16_t *m_table; // byte -> character (folded likewise)
    bool m_prefix;
};
