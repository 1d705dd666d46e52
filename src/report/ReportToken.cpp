/*
 * Splits a field expression into tokens with a lexer that walks the source by index. Before each
 * token it skips whitespace, then dispatches on the first character: apostrophe, bracket, digit,
 * letter or underscore, or one of the four single-character operators. Each token records its
 * 1-based start column. A successful run always ends with an End token. The first error stops the
 * run and leaves the tokens read so far.
 */
#include "report/ReportToken.h"

namespace {

class Lexer
{
public:
    explicit Lexer(const QString &source)
        : m_src(source)
    {
    }

    bool run(std::vector<ReportToken> &tokens, QString &error)
    {
        while (true) {
            while (m_pos < m_src.size() && m_src.at(m_pos).isSpace())
                ++m_pos;
            if (m_pos >= m_src.size()) {
                // End is placed one column past the last character: for "a + b" (5 characters) it
                // is at 6.
                tokens.push_back({ ReportToken::Kind::End, {}, int(m_pos) + 1 });
                return true;
            }
            ReportToken token;
            if (!next(token, error))
                return false;
            tokens.push_back(token);
        }
    }

private:
    bool next(ReportToken &token, QString &error)
    {
        // The position is recorded before the token is read, so it marks the token's first column.
        token.position = int(m_pos) + 1;
        const QChar c = m_src.at(m_pos);
        if (c == u'\'')
            return quoted(token, error);
        if (c == u'[')
            return bracket(token, error);
        if (c.isDigit())
            return number(token);
        if (c.isLetter() || c == u'_')
            return name(token);
        static const QString singles = QStringLiteral("+,()");
        const qsizetype single = singles.indexOf(c);
        if (single >= 0) {
            // The kinds are listed in the same order as the characters in singles, so the index
            // found there selects the kind.
            static const ReportToken::Kind kinds[] = { ReportToken::Kind::Plus, ReportToken::Kind::Comma,
                ReportToken::Kind::Open, ReportToken::Kind::Close };
            token.kind = kinds[single];
            token.text = c;
            ++m_pos;
            return true;
        }
        error = QStringLiteral("caractere inesperado '%1' na posição %2").arg(c).arg(token.position);
        return false;
    }

    bool quoted(ReportToken &token, QString &error)
    {
        token.kind = ReportToken::Kind::Text;
        for (++m_pos; m_pos < m_src.size(); ++m_pos) {
            if (m_src.at(m_pos) != u'\'') {
                token.text += m_src.at(m_pos);
            } else if (m_pos + 1 < m_src.size() && m_src.at(m_pos + 1) == u'\'') {
                token.text += u'\'';
                ++m_pos;
            } else {
                ++m_pos;
                return true;
            }
        }
        error = QStringLiteral("texto sem o apóstrofo final (posição %1)").arg(token.position);
        return false;
    }

    bool bracket(ReportToken &token, QString &error)
    {
        // The closing bracket is the first ']' after the opening one, so brackets do not nest; the
        // text between them is trimmed.
        const qsizetype close = m_src.indexOf(u']', m_pos);
        if (close < 0) {
            error = QStringLiteral("falta ']' (posição %1)").arg(token.position);
            return false;
        }
        token.kind = ReportToken::Kind::Bracket;
        token.text = m_src.mid(m_pos + 1, close - m_pos - 1).trimmed();
        m_pos = close + 1;
        if (token.text.isEmpty()) {
            error = QStringLiteral("campo vazio (posição %1)").arg(token.position);
            return false;
        }
        return true;
    }

    bool number(ReportToken &token)
    {
        token.kind = ReportToken::Kind::Number;
        bool point = false;
        while (m_pos < m_src.size()) {
            const QChar c = m_src.at(m_pos);
            // A point is taken once, and only when a digit follows it. "1.5.2" gives 1.5 and stops
            // at the second point, which then fails as an unexpected character. "3." gives 3 and
            // leaves the point.
            const bool decimal = c == u'.' && !point && m_pos + 1 < m_src.size() && m_src.at(m_pos + 1).isDigit();
            if (!c.isDigit() && !decimal)
                break;
            point = point || decimal;
            token.text += c;
            ++m_pos;
        }
        return true;
    }

    bool name(ReportToken &token)
    {
        token.kind = ReportToken::Kind::Name;
        while (m_pos < m_src.size() && (m_src.at(m_pos).isLetterOrNumber() || m_src.at(m_pos) == u'_'))
            token.text += m_src.at(m_pos++);
        return true;
    }

    // This is a reference, so the source must outlive the lexer; tokenizeReportExpression uses the
    // lexer only within one expression.
    const QString &m_src;
    qsizetype m_pos = 0;
};

} // namespace

bool tokenizeReportExpression(const QString &source, std::vector<ReportToken> &tokens, QString &error)
{
    // The list is cleared first, so after a failure it holds only the tokens read before the
    // error.
    tokens.clear();
    return Lexer(source).run(tokens, error);
}
