/*
 * Recursive descent turning the token list into a ReportExpressionNode tree. parse reads one sum
 * and then requires the end token; sum reads primaries joined by '+', and primary dispatches on
 * the token to literals, bracketed fields or system values, function calls and parenthesised sums.
 * call reads the arguments, taking a trailing scope name, and checkArguments enforces each
 * function's argument count, moving a Format mask into the node's value. Only the first failure is
 * recorded, with its token's position, and each method returns false so its callers unwind at
 * once.
 */
#include "report/ReportExpressionParser.h"

#include "data/Money.h"

using Node = ReportExpressionNode;
using Kind = ReportToken::Kind;

namespace {

// Matches the four system names whatever the case, so [pagecount] gives PageCount.
bool systemValue(const QString &name, Node::Kind &kind)
{
    static const std::pair<const char *, Node::Kind> names[]
        = { { "Page", Node::Kind::Page }, { "PageCount", Node::Kind::PageCount },
              { "PrintDate", Node::Kind::PrintDate }, { "PrintTime", Node::Kind::PrintTime } };
    for (const auto &[text, k] : names) {
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0) {
            kind = k;
            return true;
        }
    }
    return false;
}

// There is no "Band" name: Band is the default scope and is never written.
bool scopeName(const QString &name, Node::Scope &scope)
{
    static const std::pair<const char *, Node::Scope> names[]
        = { { "Group", Node::Scope::Group }, { "Page", Node::Scope::Page }, { "Report", Node::Scope::Report } };
    for (const auto &[text, s] : names) {
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0) {
            scope = s;
            return true;
        }
    }
    return false;
}

// Nothing when the number lies outside the range of amounts.
QVariant numberValue(const QString &text)
{
    // Integers stay whole numbers but must lie in the amount range; "12" gives qlonglong 12, and
    // text that does not convert gives null.
    if (!text.contains(u'.')) {
        bool ok = false;
        const qlonglong whole = text.toLongLong(&ok);
        return ok && Money::tryFromWhole(whole) ? QVariant(whole) : QVariant();
    }
    // Text with a dot is passed to Money::parse with ',' in place of '.', so "12.5" is parsed as
    // "12,5"; a failed parse gives null.
    QString decimal = text;
    decimal.replace(u'.', u',');
    const std::optional<Money> amount = Money::parse(decimal);
    return amount ? QVariant::fromValue(*amount) : QVariant();
}

} // namespace

bool ReportExpressionParser::parse(Node &root, QString &error)
{
    // Tokens left after a complete sum are an error: in "1 2" the sum ends after 1 and the parse
    // fails at '2'.
    const bool ok = sum(root) && (peek().kind == Kind::End || fail(QStringLiteral("'%1' inesperado"), peek()));
    error = m_error;
    return ok;
}

bool ReportExpressionParser::sum(Node &node)
{
    // The guard raises m_depth on entry and lowers it on every return, failures included, so
    // nesting through parentheses and call arguments is counted.
    struct Level
    {
        int &depth;
        explicit Level(int &d)
            : depth(++d)
        {
        }
        ~Level() { --depth; }
    } level(m_depth);
    // Checked before any further recursion, so MaximumDepth + 1 nested levels stop here with an
    // error instead of exhausting the stack.
    if (m_depth > MaximumDepth)
        return fail(QStringLiteral("a expressão tem mais de %1 níveis de parênteses").arg(MaximumDepth), peek());
    Node first;
    if (!primary(first))
        return false;
    // A single operand is returned as it is, not wrapped in a one-child Concat.
    if (peek().kind != Kind::Plus) {
        node = std::move(first);
        return true;
    }
    node = Node { Node::Kind::Concat };
    node.children.push_back(std::move(first));
    // Chains stay flat: a + b + c becomes one Concat with three children, evaluated left to right.
    while (peek().kind == Kind::Plus) {
        take();
        Node next;
        if (!primary(next))
            return false;
        node.children.push_back(std::move(next));
    }
    return true;
}

bool ReportExpressionParser::primary(Node &node)
{
    // The token is consumed before dispatch, so bracket and call see the tokens after it, and
    // errors from here still point at it.
    const ReportToken &token = take();
    switch (token.kind) {
    case Kind::Text:
        node = Node { Node::Kind::Literal, QVariant(token.text) };
        return true;
    case Kind::Number:
        node = Node { Node::Kind::Literal, numberValue(token.text) };
        // numberValue gives an invalid variant for a number it cannot hold, which becomes this
        // error.
        return node.value.isValid() || fail(QStringLiteral("número inválido ou fora do intervalo: %1"), token);
    case Kind::Bracket:
        return bracket(token, node);
    case Kind::Name:
        return call(token, node);
    case Kind::Open:
        // Parentheses re-enter sum, so their nesting is counted towards MaximumDepth.
        return sum(node) && expect(Kind::Close, ")");
    case Kind::End:
        return fail(QStringLiteral("a expressão terminou antes do esperado"), token);
    default:
        return fail(QStringLiteral("'%1' inesperado"), token);
    }
}

bool ReportExpressionParser::bracket(const ReportToken &token, Node &node)
{
    const qsizetype dot = token.text.indexOf(u'.');
    // A bracket without a dot is tried first as a system value, so [Page] can never name a field
    // of the band's own pipeline.
    if (dot < 0 && systemValue(token.text, node.kind))
        return true;
    node.kind = Node::Kind::Field;
    node.pipeline = dot < 0 ? QString() : token.text.left(dot).trimmed();
    // Without a dot, dot + 1 is 0 and the whole text is the field; [Clientes.VL_DOCUMENTO] gives
    // pipeline Clientes and field VL_DOCUMENTO, while [Empresa.] fails as incomplete.
    node.field = token.text.mid(dot + 1).trimmed();
    if (node.field.isEmpty() || (dot >= 0 && node.pipeline.isEmpty()))
        return fail(QStringLiteral("campo incompleto [%1]").arg(token.text), token);
    return true;
}

bool ReportExpressionParser::call(const ReportToken &name, Node &node)
{
    static const std::pair<const char *, Node::Kind> functions[] = { { "Sum", Node::Kind::Sum },
        { "Count", Node::Kind::Count }, { "Format", Node::Kind::Format }, { "IfEqual", Node::Kind::IfEqual } };
    bool known = false;
    // Matching ignores case, so SUM, sum and Sum all give Kind::Sum.
    for (const auto &[text, kind] : functions) {
        if (name.text.compare(QLatin1String(text), Qt::CaseInsensitive) == 0) {
            node.kind = kind;
            known = true;
        }
    }
    if (!known)
        return fail(QStringLiteral("função desconhecida '%1'"), name);
    // A scope argument is written straight into node.scope, so children hold only the real
    // arguments.
    if (!expect(Kind::Open, "(") || !arguments(node.children, node.scope))
        return false;
    return checkArguments(name, node);
}

bool ReportExpressionParser::arguments(std::vector<Node> &args, Node::Scope &scope)
{
    if (peek().kind == Kind::Close) {
        take();
        return true;
    }
    while (true) {
        const ReportToken &token = peek();
        // A name counts as a scope only when it is followed by the closing parenthesis, so
        // Count(Report) is a scoped count with no argument, while in Sum(Page, x) Page is parsed
        // as an expression and fails as an unknown function.
        const bool last = m_pos + 1 < m_tokens.size() && m_tokens[m_pos + 1].kind == Kind::Close;
        if (token.kind == Kind::Name && last && scopeName(token.text, scope)) {
            take();
        } else {
            Node arg;
            if (!sum(arg))
                return false;
            args.push_back(std::move(arg));
        }
        // After each argument only ',' continues the list; anything else must be the ')'.
        if (peek().kind != Kind::Comma)
            return expect(Kind::Close, ")");
        take();
    }
}

bool ReportExpressionParser::checkArguments(const ReportToken &name, Node &node)
{
    const size_t count = node.children.size();
    // Only Sum and Count accept a scope; a scope given to IfEqual or Format makes the call
    // invalid.
    const bool scoped = node.scope != Node::Scope::Band;
    switch (node.kind) {
    case Node::Kind::Sum:
        if (count == 1)
            return true;
        break;
    case Node::Kind::Count:
        if (count <= 1)
            return true;
        break;
    case Node::Kind::IfEqual:
        if ((count == 3 || count == 4) && !scoped)
            return true;
        break;
    default:
        // Format accepts only a literal mask, as in Format([VALOR], '#,##0.00'); the mask moves
        // into node.value as text and the value stays the only child.
        if (count == 2 && !scoped && node.children[1].kind == Node::Kind::Literal) {
            node.value = node.children[1].value.toString();
            node.children.pop_back();
            return true;
        }
        break;
    }
    static const QString usage[] = { QStringLiteral("Sum(expressão [, escopo])"),
        QStringLiteral("Count([expressão] [, escopo])"), QStringLiteral("Format(expressão, 'máscara')"),
        QStringLiteral("IfEqual(valor, valor, então [, senão])") };
    // Picks the usage line for the kind; IfEqual is the remaining case.
    const int which = node.kind == Node::Kind::Sum ? 0
        : node.kind == Node::Kind::Count           ? 1
        : node.kind == Node::Kind::Format          ? 2
                                                   : 3;
    return fail(QStringLiteral("argumentos inválidos em %1; use ").arg(name.text) + usage[which], name);
}

bool ReportExpressionParser::expect(Kind kind, const char *what)
{
    if (peek().kind == kind) {
        take();
        return true;
    }
    return fail(QStringLiteral("'%1' esperado").arg(QLatin1String(what)), peek());
}

bool ReportExpressionParser::fail(const QString &message, const ReportToken &at)
{
    // Only the first failure is kept, so the outer callers that fail while unwinding do not
    // replace its message or position.
    if (m_error.isEmpty()) {
        // A message with %1 takes the token's text, so "'%1' inesperado" at ')' becomes "')'
        // inesperado", followed by the token's position.
        const QString text = message.contains(QLatin1String("%1")) ? message.arg(at.text) : message;
        m_error = text + QStringLiteral(" (posição %1)").arg(at.position);
    }
    return false;
}
