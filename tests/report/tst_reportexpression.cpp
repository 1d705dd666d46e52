/*
 * Parses field expressions with ReportExpression::parse, evaluates them against FixedValues and
 * prints the result with ReportFormat::display, so each row checks parsing and printing together.
 * Refused expressions must give the exact message, including the 1-based position where reading
 * failed. aggregateScopes walks the parsed tree with visit to read the scope that each aggregate
 * node carries.
 */
#include "report/ReportExpression.h"
#include "report/ReportFormat.h"
#include "report/ReportValue.h"

#include <QDate>
#include <QTest>

// Field expressions: parsing, evaluation against fixed values, and the
// messages of expressions that cannot be read.
class TestReportExpression : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void evaluates_data();
    void evaluates();
    void refuses_data();
    void refuses();
    void aggregateScopes();
};

namespace {

// Fields answer "pipeline.field"; money and numbers are fixed; aggregates
// answer with their kind and scope.
class FixedValues : public ReportValueSource
{
public:
    // Known field names return money, a whole number, a date or null. Any other field echoes how
    // the bracket was split, with '?' when no pipeline was named, so rows can see the parse result
    // in the printed text.
    QVariant field(const ReportExpressionNode &node) const override
    {
        if (node.field == QLatin1String("VL_DOCUMENTO"))
            return QVariant::fromValue(Money::fromCents(123456));
        if (node.field == QLatin1String("NR_PARCELA"))
            return QVariant(qint64(3));
        if (node.field == QLatin1String("DT_VENCIMENTO"))
            return QDate(2024, 2, 29);
        if (node.field == QLatin1String("TX_VAZIO"))
            return {};
        return QString((node.pipeline.isEmpty() ? QStringLiteral("?") : node.pipeline) + u'.' + node.field);
    }
    // Answers page 2 of 5 and a fixed print date; every other system kind gets the fixed time,
    // which is what PrintTime reaches.
    QVariant system(ReportExpressionNode::Kind kind) const override
    {
        switch (kind) {
        case ReportExpressionNode::Kind::Page:
            return qint64(2);
        case ReportExpressionNode::Kind::PageCount:
            return qint64(5);
        case ReportExpressionNode::Kind::PrintDate:
            return QDate(2024, 3, 15);
        default:
            return QTime(14, 5, 9);
        }
    }
    // Sum answers 15000 units and every other aggregate 20000; in Money units these print as 1,5
    // and 2.
    QVariant aggregate(const ReportExpressionNode &node) const override
    {
        return QVariant::fromValue(Money::fromUnits(node.kind == ReportExpressionNode::Kind::Sum ? 15000 : 20000));
    }
};

} // namespace

void TestReportExpression::evaluates_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("printed");
    QTest::newRow("field") << "[Clientes.TX_NOME]"
                           << "Clientes.TX_NOME";
    // Blanks around the name inside the brackets are ignored, and a field with no pipeline echoes
    // '?'.
    QTest::newRow("band field") << "[ TX_NOME ]"
                                << "?.TX_NOME";
    // Two apostrophes inside a literal stand for one.
    QTest::newRow("literal with quote") << "'Caixa d''água'"
                                        << "Caixa d'água";
    QTest::newRow("concatenation") << "'Cliente: ' + [Clientes.TX_NOME] + '.'"
                                   << "Cliente: Clientes.TX_NOME.";
    // Function and system names match regardless of case, as pagecount and ifequal show, and
    // numbers join text as plain digits.
    QTest::newRow("page of pages") << "'Página ' + [Page] + ' de ' + [pagecount]"
                                   << "Página 2 de 5";
    QTest::newRow("print date and time") << "[PrintDate] + ' ' + [PrintTime]"
                                         << "15/03/2024 14:05:09";
    // 1234,56 + 1 + 0,5 = 1236,06, and display prints money with no grouping separator.
    QTest::newRow("numbers add") << "[VL_DOCUMENTO] + 1 + 0.5"
                                 << "1236,06";
    QTest::newRow("whole numbers") << "[NR_PARCELA] + 1"
                                   << "4";
    // A null operand adds nothing to the text instead of making the whole result null.
    QTest::newRow("null joins as nothing") << "'[' + [TX_VAZIO] + ']'"
                                           << "[]";
    QTest::newRow("format money") << "'R$ ' + Format([VL_DOCUMENTO], '#,##0.00')"
                                  << "R$ 1.234,56";
    QTest::newRow("format date") << "Format([DT_VENCIMENTO], 'dd/mm/yy')"
                                 << "29/02/24";
    // FixedValues answers Sum with 15000 units, which display prints as 1,5.
    QTest::newRow("sum") << "SUM([Recebimentos.VL_DOCUMENTO], Report)"
                         << "1,5";
    QTest::newRow("count") << "'(' + Count() + ')'"
                           << "(2)";
    // The field echoes 'Clientes.TP_CLIENTE', which equals the literal, so the then branch is
    // chosen.
    QTest::newRow("if equal, then") << "IfEqual([Clientes.TP_CLIENTE], 'Clientes.TP_CLIENTE', 'CPF', 'CNPJ')"
                                    << "CPF";
    QTest::newRow("if equal, else") << "ifequal([TP_CLIENTE], 'F', [TX_CPF], [TX_CNPJ])"
                                    << "?.TX_CNPJ";
    QTest::newRow("if equal, null is not F") << "IfEqual([TX_VAZIO], 'F', 'CPF', 'CNPJ')"
                                             << "CNPJ";
    // With no else branch and unequal values, the result prints as nothing.
    QTest::newRow("if equal, without else") << "'<' + IfEqual(1, 2, 'x') + '>'"
                                            << "<>";
    QTest::newRow("if equal, numbers") << "IfEqual([NR_PARCELA], 3, Format([VL_DOCUMENTO], '#,##0.00'))"
                                       << "1.234,56";
    QTest::newRow("parentheses") << "('a' + ('b' + 'c'))"
                                 << "abc";
    QTest::newRow("blank") << "   "
                           << "";
    // 199 levels are accepted; the refusal beyond 200 levels is checked in refuses_data.
    QTest::newRow("199 nested parentheses") << QString(199, u'(') + "'x'" + QString(199, u')') << "x";
}

void TestReportExpression::evaluates()
{
    QFETCH(QString, expression);
    QFETCH(QString, printed);
    const ReportExpression parsed = ReportExpression::parse(expression);
    QVERIFY2(parsed.isValid(), qPrintable(parsed.error()));
    QCOMPARE(ReportFormat::display(parsed.evaluate(FixedValues())), printed);
}

void TestReportExpression::refuses_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("message");
    // Positions are 1-based and point at the token where reading failed, or one past the end when
    // the text ran out, as with 'a' + (5 characters, position 6).
    QTest::newRow("open text") << "'abc"
                               << "texto sem o apóstrofo final (posição 1)";
    QTest::newRow("open bracket") << "'a' + [TX_NOME"
                                  << "falta ']' (posição 7)";
    QTest::newRow("empty field") << "[]"
                                 << "campo vazio (posição 1)";
    QTest::newRow("no field name") << "[Clientes.]"
                                   << "campo incompleto [Clientes.] (posição 1)";
    // This message phrases the position differently from the others, so each row must copy its
    // text exactly.
    QTest::newRow("stray character") << "[A] * 2"
                                     << "caractere inesperado '*' na posição 5";
    QTest::newRow("missing operand") << "'a' +"
                                     << "a expressão terminou antes do esperado (posição 6)";
    QTest::newRow("two values") << "'a' 'b'"
                                << "'b' inesperado (posição 5)";
    QTest::newRow("unknown function") << "Avg([VL])"
                                      << "função desconhecida 'Avg' (posição 1)";
    // Sum([VL] is 8 characters long, so the missing ')' is reported at 9.
    QTest::newRow("unclosed call") << "Sum([VL]"
                                   << "')' esperado (posição 9)";
    QTest::newRow("sum without argument") << "Sum()"
                                          << "argumentos inválidos em Sum; use Sum(expressão [, escopo]) (posição 1)";
    QTest::newRow("format without mask")
        << "Format([VL])"
        << "argumentos inválidos em Format; use Format(expressão, 'máscara') (posição 1)";
    QTest::newRow("if equal without then") << "IfEqual([TP_CLIENTE], 'F')"
                                           << "argumentos inválidos em IfEqual; use IfEqual(valor, valor, então [, "
                                              "senão]) (posição 1)";
    // A 16-digit whole number and a number with five decimal places are both refused, with the
    // number quoted and its own position given.
    QTest::newRow("16-digit whole number") << "1 + 1234567890123456"
                                           << "número inválido ou fora do intervalo: 1234567890123456 (posição 5)";
    QTest::newRow("five decimals") << "0.12345"
                                   << "número inválido ou fora do intervalo: 0.12345 (posição 1)";
    // Nesting without end would run the parser out of stack.
    QTest::newRow("14,000 nested parentheses") << QString(14000, u'(') + "1" + QString(14000, u')')
                                               << "a expressão tem mais de 200 níveis de parênteses (posição 201)";
    // Each Count( is six characters and one nesting level, so the 201st level opens at 6 × 200 + 1
    // = 1201.
    QTest::newRow("nested calls") << QString("Count(").repeated(300) + QString(300, u')')
                                  << "a expressão tem mais de 200 níveis de parênteses (posição 1201)";
}

void TestReportExpression::refuses()
{
    QFETCH(QString, expression);
    QFETCH(QString, message);
    const ReportExpression parsed = ReportExpression::parse(expression);
    // Only the message is compared, so any change of wording breaks these rows.
    QVERIFY(!parsed.isValid());
    QCOMPARE(parsed.error(), message);
}

void TestReportExpression::aggregateScopes()
{
    const ReportExpression parsed
        = ReportExpression::parse(QStringLiteral("Sum([VL], Page) + Count(Group) + Count([X])"));
    QVERIFY2(parsed.isValid(), qPrintable(parsed.error()));
    QList<ReportExpressionNode::Scope> scopes;
    // visit is expected to reach the nodes in source order, so the scopes line up with the three
    // aggregates from left to right. Count([X]), which names no scope, gets Band.
    parsed.visit([&](const ReportExpressionNode &node) {
        if (node.kind == ReportExpressionNode::Kind::Sum || node.kind == ReportExpressionNode::Kind::Count)
            scopes << node.scope;
    });
    const QList<ReportExpressionNode::Scope> expected { ReportExpressionNode::Scope::Page,
        ReportExpressionNode::Scope::Group, ReportExpressionNode::Scope::Band };
    QCOMPARE(scopes, expected);
    // The Page scope on Sum does not count as a Page node, since contains looks at node kinds.
    QVERIFY(!parsed.contains(ReportExpressionNode::Kind::Page));
}

QTEST_MAIN(TestReportExpression)
#include "tst_reportexpression.moc"
