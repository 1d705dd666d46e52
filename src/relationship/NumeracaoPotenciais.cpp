/*
 * Hands out the next prospect code from the CRM_POTENCIAIS counter of the system module. The first
 * call reads the greatest purely numeric code and creates the counter with it when missing. Each
 * call then reserves codes until one is not yet used by any prospect.
 */
#include "relationship/NumeracaoPotenciais.h"

#include "data/Connection.h"
#include "system/udtmSistema.h"

namespace {

const QString ContadorPotenciais = QStringLiteral("CRM_POTENCIAIS");
const QString DescricaoContador = QStringLiteral("Código dos Clientes Potenciais");

} // namespace

QString NumeracaoPotenciais::Proximo()
{
    Connection &banco = m_sistema.IBODatabase;
    if (m_ultimoCodigo < 0) {
        // Only codes of 1 to 15 digits are cast, so codes holding letters are ignored. "00123" and
        // "45" give 123. No numeric code gives NULL, which becomes 0.
        const QVector<QVariant> maior
            = banco.selectRow(QStringLiteral("SELECT MAX(CAST(CD_POTENCIAL AS DOUBLE PRECISION)) FROM CRM_POTENCIAIS "
                                             "WHERE CD_POTENCIAL SIMILAR TO '[0-9]{1,15}'"));
        m_ultimoCodigo = qint64(maior.value(0).toDouble());
        const QString ultimo = QString::number(m_ultimoCodigo);
        // The lambda hands over the greatest code as the counter's starting value. On failure the
        // cache is reset so the next call reads the table again.
        if (!m_sistema.CriarNumeracao(ContadorPotenciais, DescricaoContador, [&ultimo] { return ultimo; })) {
            m_ultimoCodigo = -1;
            return {};
        }
    }
    for (;;) {
        // The reservation is given the greatest code known, so the counter never hands out a code
        // at or below it.
        const QString codigo = m_sistema.ReservarNumeracao(ContadorPotenciais, m_ultimoCodigo);
        if (codigo.isEmpty())
            return {};
        bool ok = false;
        const QVector<QVariant> uso = banco.selectRow(
            QStringLiteral("SELECT COUNT(*) FROM CRM_POTENCIAIS WHERE CD_POTENCIAL = ?"), { codigo }, &ok);
        // A failed count returns empty rather than hand out a code that might already be taken.
        if (!ok)
            return {};
        // A used code, such as one typed by hand, loops back to reserve the next one.
        if (uso.value(0).toInt() == 0)
            return codigo;
    }
}
