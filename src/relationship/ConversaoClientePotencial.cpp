/*
 * Turns the current finance client into a prospect. It first checks that no prospect already has
 * the client's CPF or CNPJ. Then, inside one UnidadeTrabalho, it creates the prospect from the
 * client's columns, copies the contact and history rows into the prospect's datasets, and marks
 * the client inactive. Converter drives these steps in that order and stops at the first that
 * fails, so the unit is confirmed only after all of them succeed. The static texts and Normalizar
 * serve the window and the duplicate check.
 */
#include "relationship/ConversaoClientePotencial.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/UnidadeTrabalho.h"
#include "finance/udtmFiscaloria.h"
#include "framework/services/Services.h"
#include "relationship/udtmRelvanta.h"

#include <QSet>

namespace {

// False for a null dataset. An active one is used as it is, and an inactive one is opened.
bool abrir(Dataset *ds)
{
    return ds && (ds->isActive() || ds->open());
}

// Each row of origem, from the first, appended to destino with the columns
// named, and posted.
bool copiarLinhas(Dataset &origem, Dataset &destino, const QStringList &colunas)
{
    // Walks origem with its cursor, so origem ends past its last row. A failed append or post
    // stops the copy, with the earlier rows already posted inside the caller's unit.
    if (!abrir(&origem) || !abrir(&destino))
        return false;
    for (origem.first(); !origem.eof(); origem.next()) {
        if (!destino.append())
            return false;
        for (const QString &coluna : colunas)
            destino.setValue(coluna, origem.value(coluna));
        if (!destino.post())
            return false;
    }
    return true;
}

QStringList nomes(std::initializer_list<const char *> colunas)
{
    QStringList lista;
    for (const char *c : colunas)
        lista << QLatin1String(c);
    return lista;
}

} // namespace

ConversaoClientePotencial::ConversaoClientePotencial(TdtmFiscaloria &fiscaloria, TdtmRelvanta &relvanta)
    : m_fiscaloria(fiscaloria)
    , m_relvanta(relvanta)
{
}

QString ConversaoClientePotencial::Pergunta(const QString &nomeCliente)
{
    // The name is trimmed: "ACME  " gives "Converter o cliente ACME para potencial?".
    return QStringLiteral("Converter o cliente %1 para potencial?").arg(nomeCliente.trimmed());
}

QString ConversaoClientePotencial::MensagemDuplicado(const QString &nomePotencial)
{
    return QStringLiteral("O potencial %1 já tem o CPF/CNPJ deste cliente. O cliente não foi convertido.")
        .arg(nomePotencial.trimmed());
}

QString ConversaoClientePotencial::Normalizar(const QString &documento)
{
    QString d;
    // Keeps only letters and digits, in upper case: "12.345.678/0001-9x" gives "1234567800019X".
    for (const QChar c : documento) {
        if (c.isLetterOrNumber())
            d += c.toUpper();
    }
    return d;
}

// The documents are compared without their punctuation, so the prospects
// that have one are read and compared here.
int ConversaoClientePotencial::PotencialComMesmoDocumento(QString *nome) const
{
    const Dataset &cliente = *m_fiscaloria.tblClientes;
    QSet<QString> documentos;
    // The client's CPF and CNPJ go into one set, so a prospect matches when either of its numbers
    // equals either of the client's. Blank numbers are left out.
    for (const char *coluna : { "TX_CPF", "TX_CNPJ" }) {
        const QString d = Normalizar(cliente.value(QLatin1String(coluna)).toString());
        if (!d.isEmpty())
            documentos.insert(d);
    }
    // A client with neither number cannot collide, so no query runs.
    if (documentos.isEmpty())
        return 0;
    Dataset potenciais(cliente.connection());
    potenciais.setReadOnly(true);
    potenciais.setSql(QStringLiteral("SELECT ID_POTENCIAL, TX_NOME, TX_CPF, TX_CNPJ FROM CRM_POTENCIAIS "
                                     "WHERE TX_CPF IS NOT NULL OR TX_CNPJ IS NOT NULL ORDER BY ID_POTENCIAL"));
    // A query that cannot be opened is treated as no duplicate.
    if (!potenciais.open())
        return 0;
    // Prospects are read in key order, so the lowest key with a matching number is returned. A
    // blank prospect number normalises to an empty string, which the set never holds.
    for (potenciais.first(); !potenciais.eof(); potenciais.next()) {
        if (documentos.contains(Normalizar(potenciais.value(QStringLiteral("TX_CPF")).toString()))
            || documentos.contains(Normalizar(potenciais.value(QStringLiteral("TX_CNPJ")).toString()))) {
            if (nome)
                *nome = potenciais.value(QStringLiteral("TX_NOME")).toString();
            return potenciais.value(QStringLiteral("ID_POTENCIAL")).toInt();
        }
    }
    return 0;
}

int ConversaoClientePotencial::Converter()
{
    Dataset *cliente = m_fiscaloria.tblClientes;
    // Nothing is converted when there is no client row, or while the client is being edited,
    // because InativarCliente later has to edit it.
    if (!cliente->isActive() || cliente->isEmpty() || cliente->isEditing())
        return 0;
    QString nome;
    if (PotencialComMesmoDocumento(&nome) != 0) {
        Services::prompter().message(MessageType::Warning, MensagemDuplicado(nome));
        return 0;
    }
    TdtmRelvanta &r = m_relvanta;
    // Every dataset the steps below write joins the unit. The ledger account dataset joins only
    // when the finance module has one.
    QList<Dataset *> datasets = { r.tblPotenciais, r.tblPotenciaisContatos, r.tblPotenciaisHistorico, cliente,
        m_fiscaloria.tblClientesContatos, r.tblClientesHistorico };
    if (m_fiscaloria.tblContaCliente)
        datasets.append(m_fiscaloria.tblContaCliente);
    UnidadeTrabalho unidade(*cliente->connection(), datasets);
    // The unit must be started before the first write. If it fails to start, or the prospect
    // cannot be created, 0 is returned with nothing confirmed.
    if (!unidade.iniciada() || !CriarPotencial())
        return 0;
    // Read after the post, while the new prospect is still the current row.
    const int id = r.tblPotenciais->value(QStringLiteral("ID_POTENCIAL")).toInt();
    if (!CopiarContatos() || !CopiarHistorico() || !InativarCliente() || !unidade.confirmar())
        return 0;
    return id;
}

bool ConversaoClientePotencial::CriarPotencial()
{
    Dataset &potencial = *m_relvanta.tblPotenciais;
    const Dataset &cliente = *m_fiscaloria.tblClientes;
    if (!abrir(&potencial) || !potencial.append())
        return false;
    // The client's columns are copied under the same names. Only the type changes name, from
    // TP_CLIENTE to TP_POTENCIAL.
    for (const QString &coluna : nomes({ "TX_NOME", "TX_FANTASIA", "TX_ENDERECO", "TX_BAIRRO", "TX_CIDADE", "TX_ESTADO",
             "TX_PAIS", "TX_CEP", "TX_CONTATO", "TX_TELEFONE", "TX_CELULAR", "TX_FAX", "TX_EMAIL", "TX_WEBSITE",
             "TX_CNPJ", "TX_IE", "TX_CPF", "TX_CI", "ID_ATIVIDADE", "ID_SEGMENTO" }))
        potencial.setValue(coluna, cliente.value(coluna));
    potencial.setValue(QStringLiteral("TP_POTENCIAL"), cliente.value(QStringLiteral("TP_CLIENTE")));
    return potencial.post();
}

bool ConversaoClientePotencial::CopiarContatos()
{
    return copiarLinhas(*m_fiscaloria.tblClientesContatos, *m_relvanta.tblPotenciaisContatos,
        nomes({ "TX_NOME", "TX_SETOR", "TX_COMERCIAL", "TX_CELULAR", "TX_EMAIL", "DT_NASCIMENTO", "TP_IMPRESSAO",
            "TP_PRINCIPAL" }));
}

bool ConversaoClientePotencial::CopiarHistorico()
{
    return copiarLinhas(*m_relvanta.tblClientesHistorico, *m_relvanta.tblPotenciaisHistorico,
        nomes({ "DT_HISTORICO", "HR_HISTORICO", "ID_ACAO", "ID_FUNCIONARIO", "TX_CONTATO", "ID_SITUACAO",
            "TL_OBSERVACOES" }));
}

bool ConversaoClientePotencial::InativarCliente()
{
    Dataset &cliente = *m_fiscaloria.tblClientes;
    // When the post fails, the edit is cancelled so the client dataset does not stay in edit
    // state.
    if (!cliente.edit())
        return false;
    cliente.setValue(QStringLiteral("TP_SITUACAO"), QStringLiteral("I"));
    if (cliente.post())
        return true;
    cliente.cancel();
    return false;
}
