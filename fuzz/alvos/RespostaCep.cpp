/*
 * Passes the raw input unchanged to LerRespostaCep and ignores what it returns.
 */
#include "../Alvos.h"

#include "relationship/cep/RespostaCep.h"

int alvoRespostaCep(const std::uint8_t *dados, std::size_t tamanho)
{
    LerRespostaCep(QByteArray(reinterpret_cast<const char *>(dados), qsizetype(tamanho)));
    return 0;
}
