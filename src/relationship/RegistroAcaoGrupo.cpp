/*
 * Writes one history row for each row of a list dataset, all in one unit of work over both
 * datasets. Registrar checks the date, opens either dataset if needed, walks the list from its
 * first row calling Incluir for each, and confirms the unit only when every row was posted.
 * Afterwards the list returns to its first row, its controls are enabled again and the history is
 * refreshed, whether or not the run succeeded.
 */
#include "relationship/RegistroAcaoGrupo.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/UnidadeTrabalho.h"
#include "framework/services/Services.h"
#include "relationship/udtmRelvanta.h"

#include <QDateTime>

// Uses the module's prospect list and its history dataset.
RegistroAcaoGrupo::RegistroAcaoGrupo(TdtmRelvanta &modulo)
    : RegistroAcaoGrupo(*modulo.tblPotenciais, *modulo.tblPotenciaisHistorico)
{
}

RegistroAcaoGrupo::RegistroAcaoGrupo(Dataset &lista, Dataset &historico)
    : m_lista(lista)
    , m_historico(historico)
{
}

bool RegistroAcaoGrupo::Registrar(const AcaoGrupo &acao)
{
    if (!acao.data.isValid()) {
        Services::prompter().message(MessageType::Warning, MensagemSemData);
        return false;
    }
    Dataset *potenciais = &m_lista;
    Dataset *historico = &m_historico;
    // Either dataset failing to open returns false before any row is written.
    if ((!potenciais->isActive() && !potenciais->open()) || (!historico->isActive() && !historico->open()))
        return false;
    // Paired with enableControls after the run, which is reached on success and failure alike.
    potenciais->disableControls();
    bool ok = true;
    {
        // The block ends the unit of work before the list is moved back and the history refreshed;
        // the loop stops at the first refused row and confirmar is then skipped.
        UnidadeTrabalho unidade(*potenciais->connection(), { potenciais, historico });
        for (potenciais->first(); ok && !potenciais->eof(); potenciais->next())
            ok = Incluir(acao);
        ok = ok && unidade.confirmar();
    }
    potenciais->first();
    potenciais->enableControls();
    historico->refresh();
    return ok;
}

// The new row takes its record from the list's current row.
bool RegistroAcaoGrupo::Incluir(const AcaoGrupo &acao)
{
    Dataset *historico = &m_historico;
    if (!historico->append())
        return false;
    // The history date is the chosen day at midnight.
    historico->setValue(QStringLiteral("DT_HISTORICO"), QDateTime(acao.data, QTime(0, 0)));
    // Null choices leave their column as the new row had it.
    for (const auto &[coluna, valor] : { std::pair { "ID_ACAO", acao.idAcao },
             std::pair { "ID_FUNCIONARIO", acao.idFuncionario }, std::pair { "ID_SITUACAO", acao.idSituacao } })
        if (!valor.isNull())
            historico->setValue(QLatin1String(coluna), valor);
    if (!acao.observacoes.isEmpty())
        historico->setValue(QStringLiteral("TL_OBSERVACOES"), acao.observacoes);
    if (historico->post())
        return true;
    // A refused row is cancelled so the history does not stay in insert state.
    historico->cancel();
    return false;
}
