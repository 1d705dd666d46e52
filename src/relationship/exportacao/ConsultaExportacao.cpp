/*
 * Builds the SELECT text of the client and prospect exports from the selection conditions of
 * SelecaoClientes or SelecaoPotenciais, which get the dataset so they can put their values there.
 * The e-mail list unions each record's address with its contacts' addresses, both under the
 * record's name. The full registry adds the segment and activity descriptions through outer joins.
 */
#include "relationship/exportacao/ConsultaExportacao.h"

#include "data/Dataset.h"
#include "finance/SelecaoClientes.h"
#include "relationship/SelecaoPotenciais.h"

namespace {

// A filled address: neither null nor blanks.
QString comEmail(const QString &tabela)
{
    // The leading AND lets the test follow any condition list after WHERE 1=1.
    return QStringLiteral(" AND TRIM(COALESCE(%1.TX_EMAIL, '')) <> ''").arg(tabela);
}

// The e-mails of the records and of their contacts; the union drops the
// repeated pairs.
QString listaEmails(const QString &tabela, const QString &contatos, const QString &chave, const QString &condicoes)
{
    // %1 is the table, %2 the contacts table and %3 the shared key. %4 holds the selection
    // conditions, and %5 and %6 test for a non-blank record or contact address. The contact branch
    // repeats the conditions, so only contacts of selected records appear.
    return QStringLiteral("SELECT %1.TX_EMAIL AS EMAIL, %1.TX_NOME AS NOME FROM %1 WHERE 1=1 %4%5"
                          " UNION SELECT %2.TX_EMAIL AS EMAIL, %1.TX_NOME AS NOME FROM %1, %2"
                          " WHERE %1.%3 = %2.%3 %6%4")
        .arg(tabela, contatos, chave, condicoes, comEmail(tabela), comEmail(contatos));
}

// "TABELA.TX_NOME AS NOME": each column under its name without the type
// prefix.
QString colunas(const QString &tabela, const QStringList &origens)
{
    QStringList lista;
    for (const QString &origem : origens)
        lista << QStringLiteral("%1.%2 AS %3").arg(tabela, origem, origem.mid(3));
    return lista.join(QStringLiteral(", "));
}

QString cadastro(const QString &tabela, const QString &campos, const QString &condicoes)
{
    // Left outer joins keep records without a segment or activity; their descriptions come out
    // null.
    return QStringLiteral("SELECT %2, %1.TP_SITUACAO AS SITUACAO, CRM_SEGMENTOS.TX_DESCRICAO AS SEGMENTO, "
                          "CRM_ATIVIDADES.TX_DESCRICAO AS ATIVIDADE FROM %1"
                          " LEFT OUTER JOIN CRM_SEGMENTOS ON (%1.ID_SEGMENTO = CRM_SEGMENTOS.ID_SEGMENTO)"
                          " LEFT OUTER JOIN CRM_ATIVIDADES ON (%1.ID_ATIVIDADE = CRM_ATIVIDADES.ID_ATIVIDADE)"
                          " WHERE 1=1 %3")
        .arg(tabela, campos, condicoes);
}

} // namespace

namespace ConsultaExportacao {

QString Clientes(Tipo tipo, const FiltroClientes &filtro, Dataset &destino)
{
    const QString tabela = QStringLiteral("FSC_CLIENTES");
    // Both export types use the same conditions, qualified by the table name.
    const QString condicoes = SelecaoClientes::Condicoes(filtro, destino, tabela);
    if (tipo == Tipo::ListaEmails)
        return listaEmails(tabela, QStringLiteral("FSC_CLIENTES_CONTATOS"), QStringLiteral("ID_CLIENTE"), condicoes);
    const QStringList origens = { QStringLiteral("TX_NOME"), QStringLiteral("TX_FANTASIA"),
        QStringLiteral("TX_ENDERECO"), QStringLiteral("NR_NUMERO"), QStringLiteral("TX_COMPLEMENTO"),
        QStringLiteral("TX_BAIRRO"), QStringLiteral("TX_CIDADE"), QStringLiteral("TX_ESTADO"), QStringLiteral("TX_CEP"),
        QStringLiteral("TX_TELEFONE"), QStringLiteral("TX_CELULAR"), QStringLiteral("TX_EMAIL"),
        QStringLiteral("TX_WEBSITE"), QStringLiteral("TX_CNPJ"), QStringLiteral("TX_IE") };
    const QString campos = colunas(tabela, origens);
    // Only the full client registry gets an ORDER BY; prospect exports and e-mail lists have none.
    return cadastro(tabela, campos, condicoes) + QStringLiteral(" ORDER BY FSC_CLIENTES.DT_NASCIMENTO");
}

QString Potenciais(Tipo tipo, const FiltroPotenciais &filtro, Dataset &destino)
{
    const QString tabela = QStringLiteral("CRM_POTENCIAIS");
    const QString condicoes = SelecaoPotenciais::Condicoes(filtro, destino, tabela);
    if (tipo == Tipo::ListaEmails)
        return listaEmails(
            tabela, QStringLiteral("CRM_POTENCIAIS_CONTATOS"), QStringLiteral("ID_POTENCIAL"), condicoes);
    const QStringList origens = { QStringLiteral("TX_NOME"), QStringLiteral("TX_FANTASIA"),
        QStringLiteral("TX_ENDERECO"), QStringLiteral("TX_BAIRRO"), QStringLiteral("TX_CIDADE"),
        QStringLiteral("TX_ESTADO"), QStringLiteral("TX_CEP"), QStringLiteral("TX_TELEFONE"),
        QStringLiteral("TX_CELULAR"), QStringLiteral("TX_EMAIL"), QStringLiteral("TX_WEBSITE"),
        QStringLiteral("TX_CNPJ"), QStringLiteral("TX_IE") };
    return cadastro(tabela, colunas(tabela, origens), condicoes);
}

} // namespace ConsultaExportacao
