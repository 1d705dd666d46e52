/*
 * Builds the prospects dataset and its contacts detail on the module, and switches the prospects'
 * ordering. The constructor creates tblPotenciais with a default SQL and a record rule that fills
 * new rows, hooks a code generator into its beforePost, adds activity and segment lookups from the
 * module's tblAtividades and tblSegmentos, and ties tblPotenciaisContatos to it by ID_POTENCIAL.
 * Ordenar stores the chosen item and direction, then asks ComOrdem to swap the trailing ORDER BY
 * of the current SQL, reopening only an open dataset whose SQL really changed.
 */
#include "relationship/PotenciaisRelvanta.h"

#include "data/Dataset.h"
#include "data/ListaLonga.h"
#include "framework/services/Services.h"
#include "relationship/NumeracaoPotenciais.h"
#include "relationship/udtmRelvanta.h"
#include "system/OrdemNome.h"
#include "system/RegrasRegistro.h"

#include <QRegularExpression>

#include <memory>

namespace {

// Installed as the record rule's defaults, so every new prospect row starts with status "A" and
// the service clock's current time as its entry date.
void novoPotencial(Dataset &ds)
{
    ds.setValue(QStringLiteral("TP_SITUACAO"), QStringLiteral("A"));
    ds.setValue(QStringLiteral("DT_CADASTRO"), Services::clock().now());
}

// Indexed by m_ordem - 1: item 1 gives TX_NOME, 2 TX_FANTASIA, 3 CD_POTENCIAL; ComOrdem relies on
// Ordenar keeping m_ordem within 1 to 3.
const char *const Ordens[] = { "TX_NOME", "TX_FANTASIA", "CD_POTENCIAL" };

} // namespace

QString PotenciaisRelvanta::SqlPadrao()
{
    // Matches item 1 ascending, the initial m_ordem and m_descendente, so Ordenar(1) on a dataset
    // still holding this SQL builds the same text and is not read again.
    return QStringLiteral("SELECT * FROM CRM_POTENCIAIS\nORDER BY ") + OrdemNome(QStringLiteral("TX_NOME"));
}

PotenciaisRelvanta::PotenciaisRelvanta(TdtmRelvanta &modulo)
    : m_modulo(modulo)
{
    TdtmRelvanta &m = m_modulo;
    RegraTabela regra { QStringLiteral("ID_POTENCIAL"), QStringLiteral("CRM_POTENCIAIS") };
    regra.padroes = novoPotencial;
    m.tblPotenciais = m.NovaTabela(QStringLiteral("tblPotenciais"), SqlPadrao(), regra);
    ListaLonga::Configurar(*m.tblPotenciais); // a list of any length in bounded memory
    // A new prospect posted without a code gets the next of the prospects'
    // numbering (the one the import uses); one that cannot is not posted.
    // The greatest code is read once for the session, not at every prospect
    // saved (it reads every prospect); codes taken meanwhile are passed over.
    auto numeracao = std::make_shared<NumeracaoPotenciais>(m.sistema());
    // The lambda holds the shared numbering, so it lives as long as the connection; the dataset as
    // context object ends the connection with it.
    QObject::connect(m.tblPotenciais, &Dataset::beforePost, m.tblPotenciais, [numeracao](Dataset *ds) {
        const QString campo = QStringLiteral("CD_POTENCIAL");
        // Only inserts whose code is blank after trimming are numbered; edits and typed codes pass
        // untouched.
        if (ds->state() != Dataset::State::Insert || !ds->value(campo).toString().trimmed().isEmpty())
            return;
        const QString codigo = numeracao->Proximo();
        if (codigo.isEmpty())
            ds->abort();
        else
            ds->setValue(campo, codigo);
    });
    // Shows TX_DESCRICAO of the tblAtividades row whose ID_ATIVIDADE matches the prospect's, as
    // TX_ATIVIDADE; the segment lookup below works the same way.
    m.tblPotenciais->addLookupField(QStringLiteral("TX_ATIVIDADE"), QStringLiteral("ID_ATIVIDADE"), m.tblAtividades,
        QStringLiteral("ID_ATIVIDADE"), QStringLiteral("TX_DESCRICAO"));
    m.tblPotenciais->addLookupField(QStringLiteral("TX_SEGMENTO"), QStringLiteral("ID_SEGMENTO"), m.tblSegmentos,
        QStringLiteral("ID_SEGMENTO"), QStringLiteral("TX_DESCRICAO"));

    // The :ID_POTENCIAL parameter is fed by the master link set just after; TP_PRINCIPAL DESC puts
    // the main contact first.
    m.tblPotenciaisContatos = m.NovaTabela(QStringLiteral("tblPotenciaisContatos"),
        QStringLiteral("SELECT * FROM CRM_POTENCIAIS_CONTATOS\nWHERE ID_POTENCIAL = :ID_POTENCIAL\n"
                       "ORDER BY TP_PRINCIPAL DESC"),
        { QStringLiteral("ID_CONTATO"), QStringLiteral("CRM_POTENCIAIS_CONTATOS") });
    m.tblPotenciaisContatos->setMaster(
        m.tblPotenciais, { { QStringLiteral("ID_POTENCIAL"), QStringLiteral("ID_POTENCIAL") } });
}

QString PotenciaisRelvanta::ComOrdem(const QString &sql) const
{
    // Matches only a final ORDER BY running to the end with no parentheses, so an ORDER BY inside
    // a subquery is kept; compiled once. Example: "SELECT * FROM T\nORDER BY X DESC" with item 2
    // becomes "SELECT * FROM T\nORDER BY " plus OrdemNome("TX_FANTASIA").
    static const QRegularExpression ordemAtual(
        QStringLiteral("\\s*ORDER\\s+BY\\s+[^()]*$"), QRegularExpression::CaseInsensitiveOption);
    QString ordenada = sql;
    ordenada.remove(ordemAtual);
    return ordenada
        + QStringLiteral("\nORDER BY %1%2")
              .arg(OrdemNome(QLatin1String(Ordens[m_ordem - 1])), m_descendente ? QStringLiteral(" DESC") : QString());
}

bool PotenciaisRelvanta::Ordenar(int item, bool descendente)
{
    // An item outside 1 to 3 changes nothing and returns false.
    if (item < 1 || item > 3)
        return false;
    m_ordem = item;
    m_descendente = descendente;
    Dataset *ds = m_modulo.tblPotenciais;
    const QString sql = ComOrdem(ds->sql());
    const bool aberto = ds->isActive();
    // A closed dataset always gets the new SQL; an open one is left alone when its SQL is already
    // in this order.
    if (aberto && sql == ds->sql())
        return true;
    // Read before the SQL changes, so the same prospect can be found after reopening.
    const QVariant atual = ds->value(QStringLiteral("ID_POTENCIAL"));
    ds->setSql(sql);
    if (!aberto)
        return true;
    // On a failed open the new order stays stored and false is returned.
    if (!ds->open())
        return false;
    // A null key, as on an empty list, skips the search for the previous row.
    if (!atual.isNull())
        ds->locate(QStringLiteral("ID_POTENCIAL"), atual);
    return true;
}
