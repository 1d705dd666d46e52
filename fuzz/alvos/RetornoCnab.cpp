/*
 * Feeds the raw bytes to the CNAB return reader and aborts the process whenever the result breaks
 * the rules checked below, so the fuzzer keeps that input.
 */
#include "../Alvos.h"

#include "billing/cnab/ArquivoCnab.h"

#include <cstdlib>

namespace {

void verificar(bool condicao)
{
    if (!condicao)
        std::abort();
}

} // namespace

// A bank's return file: read whole or refused whole, naming the line.
int alvoRetornoCnab(const std::uint8_t *dados, std::size_t tamanho)
{
    // fromRawData wraps the fuzzer's buffer without copying it, so it is valid only during this
    // call.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    const Cnab::LeituraRetorno leitura = Cnab::LerRetorno(bytes);
    if (leitura.ok()) {
        verificar(leitura.linhaErro == 0);
        for (const Cnab::TituloRetorno &t : leitura.retorno.titulos)
            verificar(t.linha > 1 && t.valorPago >= Money() && t.valorTitulo <= Money::maximum());
    } else {
        verificar(leitura.retorno.titulos.isEmpty());
        // A refusal names its line as the message prefix, unless the line number is zero.
        verificar(
            leitura.erro.startsWith(QStringLiteral("Linha %1: ").arg(leitura.linhaErro)) || leitura.linhaErro == 0);
    }
    return 0;
}
