#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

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

// "Registrar": one history row for every prospect of the current list. The
// whole run is one unit of work: every prospect gets its row, or none does.
class RegistroAcaoGrupo
{
public:
    explicit RegistroAcaoGrupo(TdtmRelvanta &modulo);

    inline static const QString MensagemSemData = QStringLiteral("Informe a Data do registro.");

    // False when nothing was written: without a date (MensagemSemData is
    // shown) or when a row was refused. The history list is read again and
    // the prospect list ends on its first row.
    bool Registrar(const AcaoGrupo &acao);

private:
    bool Incluir(const AcaoGrupo &acao);

    TdtmRelvanta &m_modulo;
};
