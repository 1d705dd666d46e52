/*
 * Fills a client row from a postal-code search. BuscarCepCliente asks the user and checks the
 * digits itself, so a bad code never reaches BuscaCep. It then waits for the search and shows the
 * result's message by severity. AplicarCep writes a found address into the row.
 */
#include "relationship/cep/CepCliente.h"

#include "data/Dataset.h"
#include "framework/services/Services.h"
#include "funcoes/uFuncoes.h"
#include "relationship/cep/BuscaCep.h"

namespace {

void Gravar(Dataset &clientes, const char *coluna, const QString &valor)
{
    // An empty service item writes null rather than an empty text.
    clientes.setValue(QLatin1String(coluna), valor.isEmpty() ? QVariant() : QVariant(valor));
}

} // namespace

bool AplicarCep(Dataset &clientes, const EnderecoCep &endereco)
{
    // A row already in editing is written as it is; otherwise an empty dataset or a refused edit
    // stops before any column changes.
    if (!clientes.isEditing() && (clientes.isEmpty() || !clientes.edit()))
        return false;
    Gravar(clientes, "TX_CEP", endereco.cep);
    Gravar(clientes, "TX_ENDERECO", endereco.logradouro);
    // Blank after trimming counts as empty, so a complement made only of spaces is replaced.
    if (clientes.value(QStringLiteral("TX_COMPLEMENTO")).toString().trimmed().isEmpty())
        Gravar(clientes, "TX_COMPLEMENTO", endereco.complemento);
    Gravar(clientes, "TX_BAIRRO", endereco.bairro);
    Gravar(clientes, "TX_CIDADE", endereco.localidade);
    Gravar(clientes, "TX_ESTADO", endereco.uf);
    Gravar(clientes, "CD_CIDADE", endereco.ibge);
    return true;
}

bool BuscarCepCliente(BuscaCep &busca, Dataset &clientes)
{
    const QString digitado = Services::prompter().input(
        QStringLiteral("Busca de CEP"), QStringLiteral("Informe o CEP (somente números)"), QString());
    if (digitado.trimmed().isEmpty())
        return false;
    const QString digitos = SomenteNumeros(digitado);
    if (digitos.size() != 8) {
        Services::prompter().message(MessageType::Information, MensagemCepInvalido);
        return false;
    }
    const ResultadoCep resultado = busca.BuscarEAguardar(digitos);
    switch (resultado.situacao) {
    case ResultadoCep::Situacao::Encontrado:
        return AplicarCep(clientes, resultado.endereco);
    case ResultadoCep::Situacao::NaoEncontrado:
    case ResultadoCep::Situacao::Invalido:
        Services::prompter().message(MessageType::Information, resultado.mensagem);
        return false;
    // Service failures are shown as errors, while not-found and invalid codes only inform.
    case ResultadoCep::Situacao::Falha:
        Services::prompter().message(MessageType::Error, resultado.mensagem);
        return false;
    }
    return false;
}
