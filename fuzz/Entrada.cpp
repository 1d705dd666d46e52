// The libFuzzer entry of one target (ALVO: its function, see Alvos.h).
#include "Alvos.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho)
{
    return ALVO(dados, tamanho);
}
