#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class Dataset;
class TdtmRelvanta;

// What "Potenciais - Registro de Ação" records for a group: the date, and
// the action, attendant and situation when chosen (null otherwise), and the
// remarks when typed.
struct AcaoGrupo
{
    QDate data;
    QVariant idAcao;
    QVariant idFuncionario;
    QVariant idSituacao;
    QString observacoes;
};

// "Registrar": one history row for every record of the current list
// (prospects, or clients), in the history dataset that is its detail. The
// whole run is one unit of work: every record gets its row, or none does.
class RegistroAcaoGrupo
{
public:
    // The prospect list and its history.
    explicit RegistroAcaoGrupo(TdtmRelvanta &modulo);
    RegistroAcaoGrupo(Dataset &lista, Dataset &historico);

    inline static const QString MensagemSemData = QStringLiteral("Informe a Data do registro.");

    // False when nothing was written: without a date (MensagemSemData is
    // shown) or when a row was refused. The history list is read again and
    // the prospect list ends on its first row.
    bool Registrar(const AcaoGrupo &acao);

private:
    bool Incluir(const AcaoGrupo &acao);

    Dataset &m_lista;
    Dataset &m_historico;
};
