#pragma once

#include <cstddef>
#include <cstdint>

// The parsers of outside input, one function each: an input of any bytes
// goes through the parser the way the program uses it. A finding is a crash,
// a sanitizer report or abort() on a broken promise (an amount shown that
// does not read back). Built as libFuzzer targets by scripts/fuzz and run
// over the seed corpora and the regression inputs by the test suite.
int alvoPlanilhaXlsx(const std::uint8_t *dados, std::size_t tamanho);
int alvoPlanilhaXls(const std::uint8_t *dados, std::size_t tamanho);
int alvoTabelaTexto(const std::uint8_t *dados, std::size_t tamanho);
int alvoTextoArquivo(const std::uint8_t *dados, std::size_t tamanho);
int alvoRespostaCep(const std::uint8_t *dados, std::size_t tamanho);
int alvoArquivoIni(const std::uint8_t *dados, std::size_t tamanho);
int alvoModeloRelatorio(const std::uint8_t *dados, std::size_t tamanho);
int alvoExpressaoRelatorio(const std::uint8_t *dados, std::size_t tamanho);
int alvoValorDigitado(const std::uint8_t *dados, std::size_t tamanho);
int alvoRetornoCnab(const std::uint8_t *dados, std::size_t tamanho);

struct AlvoFuzz
{
    const char *nome; // the folder of its seeds and regression inputs
    int (*executar)(const std::uint8_t *, std::size_t);
};

inline constexpr AlvoFuzz AlvosFuzz[] = {
    { "planilha_xlsx", alvoPlanilhaXlsx },
    { "planilha_xls", alvoPlanilhaXls },
    { "tabela_texto", alvoTabelaTexto },
    { "texto_arquivo", alvoTextoArquivo },
    { "resposta_cep", alvoRespostaCep },
    { "arquivo_ini", alvoArquivoIni },
    { "modelo_relatorio", alvoModeloRelatorio },
    { "expressao_relatorio", alvoExpressaoRelatorio },
    { "valor_digitado", alvoValorDigitado },
    { "retorno_cnab", alvoRetornoCnab },
};
