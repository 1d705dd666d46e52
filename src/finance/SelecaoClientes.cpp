#include "finance/SelecaoClientes.h"

#include "data/Dataset.h"
#include "data/SqlShape.h"
#include "finance/VerificacoesCliente.h"
#include "finance/udtmFiscaloria.h"
#include "framework/services/Services.h"
#include "system/OrdemNome.h"

#include <QLocale>
#include <QRegularExpression>

const QString SelecaoClientes::SemRegistros = QStringLiteral("NÃO EXISTEM REGISTROS PARA ESTA SELEÇÃO");

namespace {

// A whole number from minimo to maximo, or an empty text (not filled).
bool numeroEntre(const QString &texto, int minimo, int maximo)
{
    if (texto.trimmed().isEmpty())
        return true;
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok && n >= minimo && n <= maximo;
}

struct Condicao
{
    QString sql;
    QString parametro;
    QVariant valor;
};

// The typed text anywhere in the column, case and accents aside (the
// columns are compared in the WIN_PTBR collation, which the query names:
// the columns keep theirs); its own "%", "_" and "\" taken literally.
QVariant contem(const QString &texto)
{
    return QString(QLatin1Char('%') + VerificacoesCliente::PadraoInicio(QLocale().toUpper(texto)));
}

QString situacao(FiltroClientes::Situacao s)
{
    switch (s) {
    case FiltroClientes::Situacao::Ativos:
        return QStringLiteral("A");
    case FiltroClientes::Situacao::Inativos:
        return QStringLiteral("I");
    case FiltroClientes::Situacao::Bloqueados:
        return QStringLiteral("B");
    case FiltroClientes::Situacao::Todos:
        break;
    }
    return {};
}

QList<Condicao> textos(const FiltroClientes &f, const QString &t)
{
    QList<Condicao> c;
    const auto like = [&c, &t](const QString &texto, const char *coluna, const char *parametro) {
        if (!texto.isEmpty())
            c.append({ QStringLiteral(" AND %1%2 COLLATE WIN_PTBR LIKE CAST(:%3 AS VARCHAR(255)) ESCAPE '\\'")
                           .arg(t, QLatin1String(coluna), QLatin1String(parametro)),
                QLatin1String(parametro), contem(texto) });
    };
    like(f.nome, "TX_NOME", "NOME");
    like(f.endereco, "TX_ENDERECO", "ENDERECO");
    like(f.telefone, "TX_TELEFONE", "TELEFONE");
    like(f.bairro, "TX_BAIRRO", "BAIRRO");
    like(f.cidade, "TX_CIDADE", "CIDADE");
    if (!f.estado.isEmpty())
        c.append({ QStringLiteral(" AND %1TX_ESTADO COLLATE WIN_PTBR = :ESTADO").arg(t), QStringLiteral("ESTADO"),
            QLocale().toUpper(f.estado) });
    return c;
}

// The typed texts and the width of their columns in FSC_CLIENTES: a text
// wider than its column could only be cut, and is refused instead. The
// patterns go to the database as wider texts (CAST), so the "%" around a
// text as wide as its column are not cut off either.
struct TextoDigitado
{
    QString FiltroClientes::*campo;
    const char *rotulo;
    int largura;
};
const TextoDigitado TextosDigitados[] = {
    { &FiltroClientes::nome, "Nome", 60 },
    { &FiltroClientes::endereco, "Endereço", 60 },
    { &FiltroClientes::telefone, "Telefone", 40 },
    { &FiltroClientes::bairro, "Bairro", 60 },
    { &FiltroClientes::cidade, "Cidade", 60 },
    { &FiltroClientes::estado, "Estado", 2 },
};

QString textoLongo(const FiltroClientes &f)
{
    for (const TextoDigitado &t : TextosDigitados) {
        const QString &texto = f.*t.campo;
        if (texto.size() > t.largura)
            return QStringLiteral("O texto digitado em %1 tem %2 caracteres; o campo guarda no máximo %3.")
                .arg(QString::fromUtf8(t.rotulo))
                .arg(texto.size())
                .arg(t.largura);
    }
    return {};
}

QList<Condicao> nascimento(const FiltroClientes &f)
{
    QList<Condicao> c;
    const auto parte = [&c](const QString &texto, const char *condicao, const char *parametro) {
        if (!texto.trimmed().isEmpty())
            c.append({ QLatin1String(condicao), QLatin1String(parametro), texto.trimmed().toInt() });
    };
    parte(f.diaInicio, " AND EXTRACT(DAY FROM FSC_CLIENTES.DT_NASCIMENTO) >= :DIA_INICIO", "DIA_INICIO");
    parte(f.diaTermino, " AND EXTRACT(DAY FROM FSC_CLIENTES.DT_NASCIMENTO) <= :DIA_TERMINO", "DIA_TERMINO");
    parte(f.mesNascimento, " AND EXTRACT(MONTH FROM FSC_CLIENTES.DT_NASCIMENTO) = :MES_NASCIMENTO", "MES_NASCIMENTO");
    return c;
}

QList<Condicao> chaves(const FiltroClientes &f, const QString &t)
{
    QList<Condicao> c;
    const auto chave = [&c, &t](int id, const char *coluna, const char *parametro) {
        if (id != 0)
            c.append({ QStringLiteral(" AND %1%2 = :%3").arg(t, QLatin1String(coluna), QLatin1String(parametro)),
                QLatin1String(parametro), id });
    };
    chave(f.idPerfil, "ID_PERFIL", "PERFIL");
    chave(f.idVendedor, "ID_VENDEDOR", "VENDEDOR");
    chave(f.idLoja, "ID_CENTROCUSTO", "LOJA");
    chave(f.idSegmento, "ID_SEGMENTO", "SEGMENTO");
    return c;
}

} // namespace

SelecaoClientes::SelecaoClientes(TdtmFiscaloria &modulo)
    : m_modulo(modulo)
{
}

QString SelecaoClientes::Validar(const FiltroClientes &f)
{
    if (const QString longo = textoLongo(f); !longo.isEmpty())
        return longo;
    if (!numeroEntre(f.diaInicio, 1, 31))
        return QStringLiteral("Dia Inicio inválido: informe um dia de 1 a 31.");
    if (!numeroEntre(f.diaTermino, 1, 31))
        return QStringLiteral("Dia Término inválido: informe um dia de 1 a 31.");
    if (!numeroEntre(f.mesNascimento, 1, 12))
        return QStringLiteral("Mês Nascimento inválido: informe um mês de 1 a 12.");
    if (f.vendaInicio.isValid() != f.vendaFim.isValid())
        return QStringLiteral("Informe as duas datas do Período de Venda.");
    if (f.vendaInicio.isValid() && f.vendaInicio > f.vendaFim)
        return QStringLiteral("A data inicial do Período de Venda é posterior à data final.");
    return {};
}

// The conditions in the order of the page; a sale on the last day of the
// period counts whatever its time.
QString SelecaoClientes::Condicoes(const FiltroClientes &f, Dataset &destino, const QString &tabela)
{
    const QString t = tabela.isEmpty() ? QString() : tabela + QLatin1Char('.');
    QList<Condicao> condicoes;
    const QString s = situacao(f.situacao);
    if (!s.isEmpty())
        condicoes.append({ QStringLiteral(" AND %1TP_SITUACAO = :SITUACAO").arg(t), QStringLiteral("SITUACAO"), s });
    condicoes += textos(f, t) + nascimento(f) + chaves(f, t);
    QString sql;
    for (const Condicao &c : std::as_const(condicoes)) {
        sql += c.sql;
        destino.setParam(c.parametro, c.valor);
    }
    if (f.vendaInicio.isValid() && f.vendaFim.isValid()) {
        sql += QStringLiteral(" AND %1ID_CLIENTE IN (SELECT ID_CLIENTE FROM MRK_CLIENTES_MOVIMENTO WHERE "
                              " DT_VENDA >= :VENDA_INICIO AND DT_VENDA < :VENDA_DEPOIS)")
                   .arg(t);
        destino.setParam(QStringLiteral("VENDA_INICIO"), QDateTime(f.vendaInicio, QTime(0, 0)));
        destino.setParam(QStringLiteral("VENDA_DEPOIS"), QDateTime(f.vendaFim.addDays(1), QTime(0, 0)));
    }
    return sql;
}

QString SelecaoClientes::Montar(const FiltroClientes &f, Dataset &destino)
{
    QString sql = QStringLiteral("SELECT * FROM FSC_CLIENTES WHERE 1=1 ") + Condicoes(f, destino);
    if (!f.mesNascimento.trimmed().isEmpty())
        sql += QStringLiteral(" ORDER BY DT_NASCIMENTO ");
    return sql;
}

SelecaoClientes::Resultado SelecaoClientes::Selecionar(const FiltroClientes &filtro)
{
    const QString erro = Validar(filtro);
    if (!erro.isEmpty()) {
        Services::prompter().message(MessageType::Warning, erro);
        return Resultado::Recusada;
    }
    return Abrir(Montar(filtro, *m_modulo.tblClientes), QStringLiteral("Selecionados"));
}

SelecaoClientes::Resultado SelecaoClientes::SelecionarSituacao(const QString &situacao)
{
    static const QHash<QString, QString> Paineis = { { QStringLiteral("A"), QStringLiteral("Ativos") },
        { QStringLiteral("I"), QStringLiteral("Inativos") }, { QStringLiteral("B"), QStringLiteral("Bloqueados") } };
    if (!Paineis.contains(situacao))
        return Resultado::Recusada;
    m_modulo.tblClientes->setParam(QStringLiteral("SITUACAO"), situacao);
    // Nearly every client is active: the index of the situation would be
    // read whole at every page and name search of the list (TP_SITUACAO ||
    // '' keeps the database from it); the few others are found by it.
    return Abrir(situacao == QLatin1String("A")
            ? QStringLiteral("SELECT * FROM FSC_CLIENTES WHERE TP_SITUACAO || '' = :SITUACAO")
            : QStringLiteral("SELECT * FROM FSC_CLIENTES WHERE TP_SITUACAO = :SITUACAO"),
        Paineis.value(situacao));
}

SelecaoClientes::Resultado SelecaoClientes::SemCodigoIbge()
{
    return Abrir(QStringLiteral("SELECT * FROM FSC_CLIENTES WHERE CD_CIDADE IS NULL"), m_painel);
}

SelecaoClientes::Resultado SelecaoClientes::SemEmail()
{
    // The condition joins the selection's own in the query (a long list is
    // then read by key as any other); a query of another shape is filtered
    // over its rows.
    Dataset &ds = *m_modulo.tblClientes;
    if (!ds.isActive())
        return Resultado::Falhou;
    static const QRegularExpression clientes(
        QStringLiteral("^\\s*SELECT\\s+\\*\\s+FROM\\s+FSC_CLIENTES\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression onde(QStringLiteral("^\\s*WHERE\\s"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ordenada(
        QStringLiteral("\\bORDER\\s+BY\\b"), QRegularExpression::CaseInsensitiveOption);
    const QString semEmail = QStringLiteral("(TX_EMAIL IS NULL OR TRIM(TX_EMAIL) = '')");
    const QString sql = SqlShape::withoutFinalOrder(ds.sql());
    const QString ordem = ds.sql().mid(sql.size()); // the selection's order stays
    const QRegularExpressionMatch tabela = clientes.match(sql);
    const QString resto = sql.mid(tabela.capturedEnd());
    const QRegularExpressionMatch where = onde.match(resto);
    if (tabela.hasMatch() && (resto.trimmed().isEmpty() || where.hasMatch())
        && (!ordem.isEmpty() || !ordenada.match(sql).hasMatch())) {
        const QString condicoes = resto.trimmed().isEmpty()
            ? semEmail
            : QStringLiteral("(%1) AND %2").arg(resto.mid(where.capturedEnd()), semEmail);
        return Abrir(tabela.captured(0) + QStringLiteral(" WHERE ") + condicoes + QLatin1Char('\n') + ordem,
            QStringLiteral("Sem E-Mail"));
    }
    ds.setFilter(
        [](const RecordView &r) { return r.value(QStringLiteral("TX_EMAIL")).toString().trimmed().isEmpty(); });
    ds.setFiltered(true);
    ds.first();
    m_painel = QStringLiteral("Sem E-Mail");
    return Contar();
}

// A new selection replaces the rows, and with them the e-mail filter.
// A selection without an order of its own keeps the list's (the "Procurar
// por" choice), or takes the name order after a list by birthday.
QString SelecaoClientes::ComOrdem(const QString &sql, const QString &anterior)
{
    static const QRegularExpression ordem(
        QStringLiteral("\\s*ORDER\\s+BY\\s+[^()]*$"), QRegularExpression::CaseInsensitiveOption);
    if (ordem.match(sql).hasMatch())
        return sql;
    const QString atual = ordem.match(anterior).captured(0);
    if (atual.isEmpty() || atual.contains(QLatin1String("DT_NASCIMENTO")))
        return sql + QStringLiteral("\nORDER BY ") + OrdemNome(QStringLiteral("TX_NOME"));
    return sql + atual;
}

SelecaoClientes::Resultado SelecaoClientes::Abrir(const QString &sql, const QString &painel)
{
    Dataset &ds = *m_modulo.tblClientes;
    if (ds.isEditing())
        ds.cancel();
    ds.setFiltered(false);
    ds.setSql(ComOrdem(sql, ds.sql()));
    if (!ds.open())
        return Resultado::Falhou;
    m_painel = painel;
    return Contar();
}

SelecaoClientes::Resultado SelecaoClientes::Contar() const
{
    return m_modulo.tblClientes->isEmpty() ? Resultado::Vazia : Resultado::ComRegistros;
}
