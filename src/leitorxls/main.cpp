// relvanta-leitor-xls: reads the first sheet of a binary Excel workbook
// (".xls") with libfreexl and writes its cells to standard output. The
// program runs it as a short-lived child with memory and time limits, so
// that a fault of the library on a crafted file cannot harm the program.
//
// Output, records of native byte order, row by row:
//   'D' u32 rows, u16 columns            the sheet's dimensions, first
//   'N' u32 row, u16 column, f64 value   a number
//   'T' u32 row, u16 column, u8 kind, u32 length, bytes
//                                        a text (kind 0), date (1),
//                                        date-time (2) or time (3), UTF-8
//   'X' u32 row, u16 column              a cell the library could not read
//   'F'                                  the end of the sheet
// Exit codes: 0 read (or a cell refused), 2 not a workbook the library
// reads, 3 out of memory, 1 wrong use.
#include <freexl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void escrever(const void *dados, std::size_t tamanho)
{
    if (std::fwrite(dados, 1, tamanho, stdout) != tamanho)
        std::_Exit(1);
}

template <typename T> void valor(T v)
{
    escrever(&v, sizeof v);
}

void celula(char tipo, std::uint32_t linha, std::uint16_t coluna)
{
    valor(tipo);
    valor(linha);
    valor(coluna);
}

void texto(std::uint32_t linha, std::uint16_t coluna, std::uint8_t tipo, const char *texto)
{
    const std::uint32_t tamanho = texto ? std::uint32_t(std::strlen(texto)) : 0;
    celula('T', linha, coluna);
    valor(tipo);
    valor(tamanho);
    escrever(texto, tamanho);
}

int falha(int codigo)
{
    return codigo == FREEXL_INSUFFICIENT_MEMORY ? 3 : 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return 1;
    const void *arquivo = nullptr;
    int r = freexl_open(argv[1], &arquivo);
    unsigned int linhas = 0;
    unsigned short colunas = 0;
    if (r == FREEXL_OK)
        r = freexl_select_active_worksheet(arquivo, 0);
    if (r == FREEXL_OK)
        r = freexl_worksheet_dimensions(arquivo, &linhas, &colunas);
    if (r != FREEXL_OK)
        return falha(r);
    valor('D');
    valor(std::uint32_t(linhas));
    valor(std::uint16_t(colunas));
    for (unsigned int l = 0; l < linhas; ++l) {
        for (unsigned short c = 0; c < colunas; ++c) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(arquivo, l, c, &v) != FREEXL_OK) {
                celula('X', l, c);
                l = linhas;
                break;
            }
            switch (v.type) {
            case FREEXL_CELL_INT:
                celula('N', l, c);
                valor(double(v.value.int_value));
                break;
            case FREEXL_CELL_DOUBLE:
                celula('N', l, c);
                valor(v.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                texto(l, c, 0, v.value.text_value);
                break;
            case FREEXL_CELL_DATE:
                texto(l, c, 1, v.value.text_value);
                break;
            case FREEXL_CELL_DATETIME:
                texto(l, c, 2, v.value.text_value);
                break;
            case FREEXL_CELL_TIME:
                texto(l, c, 3, v.value.text_value);
                break;
            default:
                break;
            }
        }
    }
    valor('F');
    freexl_close(arquivo);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
