#include "relationship/DuplicidadePotencial.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "finance/VerificacoesCliente.h"
#include "framework/services/Services.h"
#include "relationship/udtmRelvanta.h"

#include <QLocale>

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

// The typed text, upper-cased by the workstation's locale, is a bound
// parameter of the LIKE; its own "%" and "_" are taken literally.
bool DuplicidadePotencial::Verificar(const QString &coluna, const QString &mensagem)
{
    const Dataset &ds = *m_modulo.tblPotenciais;
    const QString texto = ds.value(coluna).toString();
    if (ds.state() != Dataset::State::Insert || texto.isEmpty())
        return false;
    const QString sql = QStringLiteral("SELECT FIRST 1 CD_POTENCIAL, %1 FROM CRM_POTENCIAIS WHERE UPPER(%1 COLLATE "
                                       "PXW_INTL850) LIKE CAST(? AS VARCHAR(255)) ESCAPE '\\' AND ID_POTENCIAL <> ? "
                                       "ORDER BY %1")
                            .arg(coluna);
    bool ok = false;
    const QVector<QVariant> linha = ds.connection()->selectRow(sql,
        { VerificacoesCliente::PadraoInicio(QLocale().toUpper(texto)), ds.value(QStringLiteral("ID_POTENCIAL")) }, &ok);
    if (!ok || linha.isEmpty())
        return false;
    Services::prompter().message(MessageType::Information, mensagem + linha.value(1).toString());
    return true;
}
