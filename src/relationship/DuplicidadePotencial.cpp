#include "relationship/DuplicidadePotencial.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "framework/services/Services.h"
#include "relationship/udtmRelvanta.h"
#include "system/OrdemNome.h"

DuplicidadePotencial::DuplicidadePotencial(TdtmRelvanta &modulo)
    : m_modulo(modulo)
{
}

bool DuplicidadePotencial::VerificarNome()
{
    return Verificar(QStringLiteral("TX_NOME"), QStringLiteral("Nome em DUPLICIDADE: "));
}

bool DuplicidadePotencial::VerificarFantasia()
{
    return Verificar(QStringLiteral("TX_FANTASIA"), QStringLiteral("Nome Fantasia em DUPLICIDADE: "));
}

// Another prospect whose name starts with the typed one, case and accents
// aside (the first in name order): the typed text is a bound parameter of
// STARTING WITH over the name's index, its "%" and "_" plain characters.
bool DuplicidadePotencial::Verificar(const QString &coluna, const QString &mensagem)
{
    const Dataset &ds = *m_modulo.tblPotenciais;
    const QString texto = ds.value(coluna).toString();
    if (ds.state() != Dataset::State::Insert || texto.isEmpty())
        return false;
    const QString sql = QStringLiteral("SELECT FIRST 1 CD_POTENCIAL, %1 FROM CRM_POTENCIAIS WHERE %2 STARTING WITH "
                                       "CAST(? AS VARCHAR(255)) AND ID_POTENCIAL <> ? ORDER BY %2")
                            .arg(coluna, OrdemNome(coluna));
    bool ok = false;
    const QVector<QVariant> linha
        = ds.connection()->selectRow(sql, { texto, ds.value(QStringLiteral("ID_POTENCIAL")) }, &ok);
    if (!ok || linha.isEmpty())
        return false;
    Services::prompter().message(MessageType::Information, mensagem + linha.value(1).toString());
    return true;
}
