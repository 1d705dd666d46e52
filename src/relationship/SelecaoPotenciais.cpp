/*
 * Builds the SQL of the prospect list from the filter or from a fixed menu item and opens
 * dtmRelvanta.tblPotenciais with it. Filtrar collects " AND ..." conditions and their bound values
 * in a Consulta; Condicoes hands them to another dataset for statements that join tables, while
 * Selecionar and Aplicar put Base in front and pass the result to Abrir. Abrir adds the current
 * ordering from PotenciaisRelvanta::ComOrdem, binds the values, stores the panel text and opens
 * the list.
 */
#include "relationship/SelecaoPotenciais.h"

#include "data/Dataset.h"
#include "finance/VerificacoesCliente.h"
#include "relationship/PotenciaisRelvanta.h"
#include "relationship/udtmRelvanta.h"

#include <QLocale>

namespace {

// Ends with "WHERE ", so each caller must append a first condition before any " AND ..." piece.
const QString Base = QStringLiteral("SELECT * FROM CRM_POTENCIAIS WHERE ");
// Nearly every prospect is active: the index of the situation would be read
// whole at every page and name search of the list (TP_SITUACAO || '' keeps
// the database from it).
const QString Ativo = QStringLiteral("TP_SITUACAO || '' = 'A'");

// A text counts as filled when it has more than blanks.
QString preenchido(const QString &coluna)
{
    // preenchido("TX_EMAIL") gives "(TX_EMAIL IS NOT NULL AND TRIM(TX_EMAIL) <> '')"; SemEmail
    // negates it with NOT.
    return QStringLiteral("(%1 IS NOT NULL AND TRIM(%1) <> '')").arg(coluna);
}

} // namespace

// The conditions of the filter, their columns written with the table prefix
// given; each value a bound parameter named after its column.
struct SelecaoPotenciais::Consulta
{
    // Starts empty and only grows by " AND ..." pieces, so it must follow an existing condition.
    QString sql;
    // Each parameter is named after its column; Filtrar uses each column once, so names do not
    // repeat.
    QList<QPair<QString, QVariant>> parametros;
    // Empty or the table name followed by a dot, as "CRM_POTENCIAIS.".
    QString prefixo;

    // "... AND coluna COLLATE WIN_PTBR LIKE :coluna": the typed text
    // anywhere in the column, case and accents aside, its own "%" and "_"
    // taken literally.
    void contendo(const QString &coluna, const QString &texto)
    {
        // An empty text adds no condition.
        if (texto.isEmpty())
            return;
        sql += QStringLiteral(" AND %1%2 COLLATE WIN_PTBR LIKE CAST(:%2 AS VARCHAR(255)) ESCAPE '\\'")
                   .arg(prefixo, coluna);
        // The leading "%" lets the match start anywhere in the column; the rest is
        // VerificacoesCliente::PadraoInicio applied to the text upper-cased in the current locale.
        parametros.append(
            { coluna, QVariant(QLatin1Char('%') + VerificacoesCliente::PadraoInicio(QLocale().toUpper(texto))) });
    }
    void igual(const QString &coluna, const QString &expressao, const QVariant &valor)
    {
        // Takes the whole left-hand expression, so the caller writes the prefix and any COLLATE
        // itself, unlike contendo and chave.
        sql += QStringLiteral(" AND %1 = CAST(:%2 AS VARCHAR(255))").arg(expressao, coluna);
        parametros.append({ coluna, valor });
    }
    void chave(const QString &coluna, int id)
    {
        // A zero key adds no condition.
        if (id == 0)
            return;
        sql += QStringLiteral(" AND %1%2 = :%2").arg(prefixo, coluna);
        parametros.append({ coluna, QVariant(id) });
    }
};

SelecaoPotenciais::SelecaoPotenciais(TdtmRelvanta &modulo)
    : m_modulo(modulo)
{
}

SelecaoPotenciais::Consulta SelecaoPotenciais::Filtrar(const FiltroPotenciais &filtro, const QString &tabela)
{
    // Example: tabela "CRM_POTENCIAIS" makes every column read "CRM_POTENCIAIS.TX_NOME" and so on;
    // an empty tabela leaves columns bare.
    Consulta c { {}, {}, tabela.isEmpty() ? QString() : tabela + QLatin1Char('.') };
    const QString &t = c.prefixo;
    // Only "A", "I" and "B" filter by situation; "T" or any other value takes every situation.
    if (filtro.situacao == QLatin1String("A") || filtro.situacao == QLatin1String("I")
        || filtro.situacao == QLatin1String("B"))
        c.igual(QStringLiteral("TP_SITUACAO"), t + QStringLiteral("TP_SITUACAO"), filtro.situacao);
    c.contendo(QStringLiteral("TX_NOME"), filtro.nome);
    c.contendo(QStringLiteral("TX_BAIRRO"), filtro.bairro);
    c.contendo(QStringLiteral("TX_CIDADE"), filtro.cidade);
    // The state is compared whole, upper-cased, not with LIKE.
    if (!filtro.estado.isEmpty())
        c.igual(QStringLiteral("TX_ESTADO"), QStringLiteral("%1TX_ESTADO COLLATE WIN_PTBR").arg(t),
            QLocale().toUpper(filtro.estado));
    c.contendo(QStringLiteral("TX_FORNECEDOR"), filtro.fornecedor);
    c.chave(QStringLiteral("ID_SEGMENTO"), filtro.idSegmento);
    c.chave(QStringLiteral("ID_ATIVIDADE"), filtro.idAtividade);
    c.chave(QStringLiteral("ID_PERFIL"), filtro.idPerfil);
    return c;
}

QString SelecaoPotenciais::Condicoes(const FiltroPotenciais &filtro, Dataset &destino, const QString &tabela)
{
    const Consulta c = Filtrar(filtro, tabela);
    // Only the values go into destino; the caller places the returned text after its own WHERE.
    for (const auto &[nome, valor] : c.parametros)
        destino.setParam(nome, valor);
    return c.sql;
}

bool SelecaoPotenciais::Selecionar(const FiltroPotenciais &filtro)
{
    Consulta c = Filtrar(filtro, {});
    // Yields, for a name filter, "SELECT * FROM CRM_POTENCIAIS WHERE 1=1 AND TX_NOME COLLATE ...".
    c.sql.prepend(Base + QStringLiteral("1=1"));
    return Abrir(c, QStringLiteral("Selecionados"));
}

bool SelecaoPotenciais::Aplicar(Item item)
{
    // Correlates on CRM_POTENCIAIS.ID_POTENCIAL, which resolves because Base reads that table
    // without an alias.
    const QString emailContato = QStringLiteral("EXISTS (SELECT 1 FROM CRM_POTENCIAIS_CONTATOS C WHERE "
                                                "C.ID_POTENCIAL = CRM_POTENCIAIS.ID_POTENCIAL AND %1)")
                                     .arg(preenchido(QStringLiteral("C.TX_EMAIL")));
    switch (item) {
    case Item::Ativos:
        return Abrir({ Base + Ativo, {} }, QStringLiteral("Ativos"));
    case Item::Inativos:
        return Abrir({ Base + QStringLiteral("TP_SITUACAO = 'I'"), {} }, QStringLiteral("Inativos"));
    case Item::SemEmail:
        return Abrir({ Base + Ativo + QStringLiteral(" AND NOT ") + preenchido(QStringLiteral("TX_EMAIL")), {} },
            QStringLiteral("Sem E-Mail"));
    // Active prospects with an e-mail of their own or on any of their contacts.
    case Item::ComEmail:
        return Abrir(
            { Base + Ativo
                    + QStringLiteral(" AND (%1 OR %2)").arg(preenchido(QStringLiteral("TX_EMAIL")), emailContato),
                {} },
            QStringLiteral("Com E-Mail"));
    case Item::SemHistorico:
        return Abrir({ Base + Ativo
                             + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM CRM_POTENCIAIS_HISTORICO H WHERE "
                                              "H.ID_POTENCIAL = CRM_POTENCIAIS.ID_POTENCIAL)"),
                         {} },
            QStringLiteral("Sem Histórico"));
    }
    // Reached only by a value outside the listed items.
    return false;
}

bool SelecaoPotenciais::Abrir(const Consulta &consulta, const QString &painel)
{
    Dataset *ds = m_modulo.tblPotenciais;
    PotenciaisRelvanta &potenciais = m_modulo.potenciais();
    // ComOrdem strips any trailing ORDER BY and adds the window's current order.
    ds->setSql(potenciais.ComOrdem(consulta.sql));
    for (const auto &[nome, valor] : consulta.parametros)
        ds->setParam(nome, valor);
    m_painel = painel;
    // A failed open and an empty result both return false.
    return ds->open() && !ds->isEmpty();
}
