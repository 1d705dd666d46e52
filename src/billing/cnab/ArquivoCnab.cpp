/*
 * Dispatches remittance generation and return-file reading by layout and bank code. Only CNAB 240
 * is handled, so any other layout, and any 240 bank without an entry, ends in an error result.
 */
#include "billing/cnab/ArquivoCnab.h"

#include "billing/cnab/Febraban240.h"
#include "billing/cnab/LinhasArquivo.h"

namespace Cnab {

bool BancoSuportado(Layout layout, const QString &banco)
{
    if (layout == Layout::Cnab240)
        return Banco240PorCodigo(banco) != nullptr;
    return false;
}

ArquivoGerado GerarRemessa(const Remessa &remessa)
{
    const QString &codigo = remessa.beneficiario.banco;
    if (remessa.layout == Layout::Cnab240) {
        if (const Banco240 *banco = Banco240PorCodigo(codigo))
            return GerarRemessa240(remessa, *banco);
    }
    // The failure result leaves the first two members empty and names the bank code and the layout
    // in its message.
    return { {}, {},
        QStringLiteral("O banco %1 não tem remessa no layout CNAB %2.")
            .arg(codigo, QLatin1String(remessa.layout == Layout::Cnab240 ? "240" : "400")) };
}

LeituraRetorno LerRetorno(const QByteArray &bytes)
{
    // The size check comes before splitting; the message shows the limit in MB by shifting it
    // right 20 bits.
    if (bytes.size() > LimiteBytes)
        return { {}, QStringLiteral("O arquivo tem mais de %1 MB: não é um arquivo de retorno.").arg(LimiteBytes >> 20),
            0 };
    const LinhasArquivo linhas = SepararLinhas(bytes);
    if (!linhas.erro.isEmpty())
        return { {}, linhas.erro, linhas.linhaErro };
    const qsizetype largura = linhas.linhas.first().size();
    if (largura == 240)
        return LerRetorno240(linhas.linhas);
    return { {},
        NaLinha(
            1, QStringLiteral("o registro tem %1 caracteres; um retorno tem registros de 240 ou 400.").arg(largura)),
        1 };
}

} // namespace Cnab
