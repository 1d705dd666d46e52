/*
 * Builds the personnel product's job-function dataset, ordered by description, and gives it the
 * registry rules for key ID_FUNCAO of TLV_FUNCOES. It also hooks the delete check, so a function
 * still named elsewhere is kept.
 */
#include "suite/udtmTalvo.h"

#include "data/Dataset.h"
#include "system/ApagarEmUso.h"
#include "system/RegrasRegistro.h"
#include "system/udtmSistema.h"

TdtmTalvo::TdtmTalvo(TdtmSistema &sistema, QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("dtmTalvo"));
    tblFuncoes = sistema.NovoDataset(
        this, QStringLiteral("tblFuncoes"), QStringLiteral("SELECT * FROM TLV_FUNCOES\nORDER BY TX_DESCRICAO"));
    AplicarRegras(sistema, *tblFuncoes, { QStringLiteral("ID_FUNCAO"), QStringLiteral("TLV_FUNCOES") });
    // A function with employees, or the attendants' function, stays.
    RecusarApagarEmUso(*tblFuncoes, QStringLiteral("ID_FUNCAO"),
        { { QStringLiteral("TLV_FUNCIONARIOS"), QStringLiteral("ID_FUNCAO") },
            { QStringLiteral("CRM_CONFIGURACAO"), QStringLiteral("ID_FUNCAO_ATENDENTE") } });
}
