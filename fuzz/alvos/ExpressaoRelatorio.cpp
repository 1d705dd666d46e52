/*
 * Splits the input at its first newline into a mask and a report expression. A valid expression is
 * evaluated against Valores, and its result is formatted with the mask. The same mask then formats
 * fixed extreme values: an empty date, the earliest date, the largest amounts of either sign and
 * the smallest qint64. This way the mask meets them whatever the expression was.
 */
#include "../Alvos.h"

#include "data/Money.h"
#include "report/ReportExpression.h"
#include "report/ReportFormat.h"

#include <QDate>

namespace {

// Fields answer a text, an amount, a whole number, a date or nothing.
class Valores : public ReportValueSource
{
public:
    QVariant field(const ReportExpressionNode &node) const override
    {
        // The kind depends on the field name's length modulo 5. For example, a 7-character name
        // gives 2, the largest qint64.
        switch (node.field.size() % 5) {
        case 0:
            return node.field;
        case 1:
            return QVariant::fromValue(Money::fromUnits(-123456789));
        case 2:
            return QVariant(qint64(9223372036854775807LL));
        case 3:
            return QDate(2024, 2, 29);
        default:
            return {};
        }
    }
    QVariant system(ReportExpressionNode::Kind) const override { return QDate(); }
    QVariant aggregate(const ReportExpressionNode &) const override { return QVariant::fromValue(Money::maximum()); }
};

} // namespace

// The first line is a mask, the rest an expression of a text item.
int alvoExpressaoRelatorio(const std::uint8_t *dados, std::size_t tamanho)
{
    const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    const qsizetype quebra = texto.indexOf(u'\n');
    const QString mascara = quebra < 0 ? QString() : texto.left(quebra);
    // With no newline the mask is empty and the whole text is the expression.
    const ReportExpression expressao = ReportExpression::parse(quebra < 0 ? texto : texto.mid(quebra + 1));
    if (expressao.isValid())
        ReportFormat::format(expressao.evaluate(Valores()), mascara);
    for (const QVariant &v : { QVariant(QDate()), QVariant(QDate(1, 1, 1)), QVariant::fromValue(Money::maximum()),
             QVariant::fromValue(-Money::maximum()), QVariant(qint64(-9223372036854775807LL - 1)) })
        ReportFormat::format(v, mascara);
    return 0;
}
