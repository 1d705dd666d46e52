/*
 * Passes the raw input to TextoArquivo::decodificar and discards the decoded text.
 */
#include "../Alvos.h"

#include "data/TextoArquivo.h"

int alvoTextoArquivo(const std::uint8_t *dados, std::size_t tamanho)
{
    TextoArquivo::decodificar(QByteArray(reinterpret_cast<const char *>(dados), qsizetype(tamanho)));
    return 0;
}
