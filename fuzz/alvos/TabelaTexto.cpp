#include "../Alvos.h"

#include "data/TabelaTexto.h"

// A tab-separated import file with a text, a whole number, a date and a
// limited text column.
int alvoTabelaTexto(const std::uint8_t *dados, std::size_t tamanho)
{
    using T = TabelaTexto::Tipo;
    TabelaTexto tabela({ { QStringLiteral("CD_POTENCIAL"), 8, T::Texto }, { QStringLiteral("TX_NOME"), 0, T::Texto },
        { QStringLiteral("NR_QUANTIDADE"), 0, T::Inteiro }, { QStringLiteral("DT_CADASTRO"), 0, T::Data } });
    tabela.ler(QByteArray(reinterpret_cast<const char *>(dados), qsizetype(tamanho)));
    return 0;
}
